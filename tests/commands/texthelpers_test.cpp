/*
 * Tests the string helpers from texthelpers.h with tables. One-argument transforms share the
 * TextCase table, which names each helper by function pointer. padCaption has its own table on
 * where a caption is padded and cut. decodePageBytes is checked for its text, the encoding it
 * reports, whether the page declares another charset, and whether the reading is certain. Single
 * tests cover repeatText, the address checks, resolveLinkPath and declareUtf8.
 */
#include "commands/texthelpers.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace sorvek;

namespace {

// The row holds the helper as a function pointer, so one parameterized test covers every
// one-argument transform.
struct TextCase {
    const char *name;
    QString (*op)(const QString &);
    const char *input;
    const char *expected;
};

class TextHelperTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextHelperTest, GivesTheExpectedText)
{
    const TextCase &c = GetParam();
    EXPECT_EQ(c.op(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected));
}

// Gives urlToLocalPath the exact QString(const QString &) shape that TextCase::op holds.
QString urlToLocal(const QString &s) { return urlToLocalPath(s); }

// safeFileName swaps each of ' * ? " | / < > for _ but keeps : and backslash. decodeSpaces turns
// only %20 into a blank, so %2520 stays. unescapeAngles matches case exactly, leaving &LT;.
// urlToLocal decodes file URLs, gives empty text for http and https, and leaves plain and
// drive-letter paths as they are.
INSTANTIATE_TEST_SUITE_P(
    Helpers, TextHelperTest,
    ::testing::Values(
        TextCase{"SafeFileNameKeepsColonAndBackslash", &safeFileName, "a/b:c\\d", "a_b:c\\d"},
        TextCase{"SafeFileNameReplacesEveryUnsafeCharacter", &safeFileName, "'*?\"|/<>x", "________x"},
        TextCase{"DecodeSpacesOnlyDecodesBlank", &decodeSpaces, "a%20%20b", "a  b"},
        TextCase{"DecodeSpacesLeavesOtherEscapes", &decodeSpaces, "%2520", "%2520"},
        TextCase{"UrlFileNameAfterLastSlash", &urlFileName, "a/b/c.html", "c.html"},
        TextCase{"UrlFileNameOfFolderIsEmpty", &urlFileName, "a/b/", ""},
        TextCase{"UrlFileNameWithoutSlash", &urlFileName, "c.html", "c.html"},
        TextCase{"FolderPartKeepsSlash", &folderPart, "/a/b/c.html", "/a/b/"},
        TextCase{"FolderPartOfBareName", &folderPart, "name.html", ""},
        TextCase{"FolderNameOfFile", &folderName, "/a/b/c.html", "b"},
        TextCase{"FolderNameOfFolder", &folderName, "/a/b/", "b"},
        TextCase{"FolderNameWithoutSlash", &folderName, "c.html", ""},
        TextCase{"EscapeAngles", &escapeAngles, "<a>&", "&lt;a&gt;&"},
        TextCase{"UnescapeAnglesExactCase", &unescapeAngles, "&lt;b&gt; &LT;", "<b> &LT;"},
        TextCase{"ToSlashes", &toSlashes, "a\\b\\c", "a/b/c"},
        TextCase{"LocalFileUrl", &urlToLocal, "file:///home/ann/my%20page.html", "/home/ann/my page.html"},
        TextCase{"JapaneseFileUrl", &urlToLocal, "file:///home/ann/%E6%9C%AC/a.html", "/home/ann/本/a.html"},
        TextCase{"HttpIsNoLocalPath", &urlToLocal, "http://example.test/a.html", ""},
        TextCase{"HttpsIsNoLocalPath", &urlToLocal, "https://example.test/a.html", ""},
        TextCase{"PlainPathUnchanged", &urlToLocal, "/home/ann/x.html", "/home/ann/x.html"},
        TextCase{"DriveLetterPathUnchanged", &urlToLocal, "C:\\x.html", "C:\\x.html"}),
    [](const auto &row) { return std::string(row.param.name); });

// A count of zero or below gives an empty string.
TEST(TextHelpers, RepeatText)
{
    EXPECT_EQ(repeatText(QStringLiteral("ab"), 3), QStringLiteral("ababab"));
    EXPECT_EQ(repeatText(QStringLiteral("ab"), 0), QString());
    EXPECT_EQ(repeatText(QStringLiteral("ab"), -2), QString());
}

// The scheme is matched without regard to case. file: URLs, absolute paths and a drive letter such
// as C: do not count as web addresses.
TEST(TextHelpers, WebAddressIsAnySchemeButFile)
{
    EXPECT_TRUE(isWebAddress(QStringLiteral("http://a.test/")));
    EXPECT_TRUE(isWebAddress(QStringLiteral("https://a.test/")));
    EXPECT_TRUE(isWebAddress(QStringLiteral("HTTPS://a.test/")));
    EXPECT_FALSE(isWebAddress(QStringLiteral("file:///a.html")));
    EXPECT_FALSE(isWebAddress(QStringLiteral("/home/a.html")));
    EXPECT_FALSE(isWebAddress(QStringLiteral("C:\\a.html")));
    EXPECT_FALSE(isWebAddress(QStringLiteral("a.html")));
}

// /$NEXT begins with a slash yet is not taken as absolute, while a drive-letter path is.
TEST(TextHelpers, AbsoluteOrUrl)
{
    EXPECT_TRUE(isAbsoluteOrUrl(QStringLiteral("/home/a.html")));
    EXPECT_TRUE(isAbsoluteOrUrl(QStringLiteral("https://a.test")));
    EXPECT_TRUE(isAbsoluteOrUrl(QStringLiteral("C:\\old.html")));
    EXPECT_FALSE(isAbsoluteOrUrl(QStringLiteral("/$NEXT")));
    EXPECT_FALSE(isAbsoluteOrUrl(QStringLiteral("a.html")));
}

TEST(TextHelpers, ResolveLinkPath)
{
    const QString book = QStringLiteral("/home/ann/Book");
    EXPECT_EQ(resolveLinkPath(QStringLiteral("file:///home/ann/Book/a.png"), book), QStringLiteral("/home/ann/Book/a.png"));
    EXPECT_EQ(resolveLinkPath(QStringLiteral("file:///tmp/x.png"), book), QStringLiteral("/tmp/x.png"));
    EXPECT_EQ(resolveLinkPath(QStringLiteral("file:///tmp/a/../my%20x.png"), book), QStringLiteral("/tmp/my x.png"));
    EXPECT_EQ(resolveLinkPath(QStringLiteral("/img.png"), book), QStringLiteral("/home/ann/Book/img.png"));
    EXPECT_EQ(resolveLinkPath(QStringLiteral("./x.png"), book), QStringLiteral("/home/ann/Book/x.png"));
    EXPECT_EQ(resolveLinkPath(QStringLiteral("../x.png"), book), QStringLiteral("/home/ann/x.png"));
    EXPECT_EQ(resolveLinkPath(QStringLiteral("pics\\x.png"), book), QStringLiteral("pics/x.png"));
}

// One caption row: the text, the n given to padCaption, and the expected result.
struct PadCase {
    const char *name;
    QString text;
    int n;
    QString expected;
};

class PadCaptionTest : public ::testing::TestWithParam<PadCase> {};

TEST_P(PadCaptionTest, PadsAndCuts)
{
    const PadCase &c = GetParam();
    EXPECT_EQ(padCaption(c.text, c.n), c.expected);
}

// With n = 16, ABC gets ten blanks while a ten-letter text gets none. Text past 20 units is cut to
// 20, or to 21 when the 20th unit's low byte is a code page 932 lead byte. In LowByteE0IsLead,
// nineteen x and U+30E0 fill 20 units, so y is kept and z dropped; U+30A0 is not a lead, so the
// cut falls right after it.
INSTANTIATE_TEST_SUITE_P(
    Captions, PadCaptionTest,
    ::testing::Values(
        PadCase{"ShortTextPadded", QStringLiteral("ABC"), 16, QStringLiteral("ABC") + QString(10, QLatin1Char(' '))},
        PadCase{"LongTextNoPad", QStringLiteral("ABCDEFGHIJ"), 16, QStringLiteral("ABCDEFGHIJ")},
        PadCase{"CutAtTwentyWhenNotLead", QStringLiteral("0123456789012345678A01234"), 16,
                QStringLiteral("0123456789012345678A")},
        // U+3081 has the low byte 0x81, a code page 932 lead byte: one more unit is kept.
        PadCase{"LeadByteKeepsOneMore", QStringLiteral("0123456789012345678") + QChar(0x3081) + QStringLiteral("B1234"), 16,
                QStringLiteral("0123456789012345678") + QChar(0x3081) + QStringLiteral("B")},
        PadCase{"LowByteE0IsLead", QString(19, QLatin1Char('x')) + QChar(0x30E0) + QStringLiteral("yz"), 0,
                QString(19, QLatin1Char('x')) + QChar(0x30E0) + QStringLiteral("y")},
        PadCase{"LowByteA0IsNotLead", QString(19, QLatin1Char('x')) + QChar(0x30A0) + QStringLiteral("yz"), 0,
                QString(19, QLatin1Char('x')) + QChar(0x30A0)}),
    [](const auto &row) { return std::string(row.param.name); });

// Page bytes as the editor reads them: the encoding from the bytes and the declaration, and
// whether that reading is sure enough to write the page back without asking.
struct DecodeCase {
    const char *name;
    QByteArray bytes;
    QString text;
    // True when the page declares a charset other than UTF-8, even when its bytes turn out to be
    // UTF-8.
    bool declaresOther;
    // The encoding as reported: a declared name keeps its own spelling, such as Windows-31J, while
    // an undeclared page gets a detected name such as Shift_JIS.
    const char *encoding;
    // False where the choice rests on too little text, as with the two-kanji EUC-JP page.
    bool certain;
};

// The ASCII head goes in as raw bytes and only the body is encoded, so the tag reads the same
// whatever the body's encoding.
QByteArray encoded(const char *encoding, const char *head, const char16_t *body)
{
    QStringEncoder encoder(encoding);
    return QByteArray(head) + QByteArray(encoder.encode(QString::fromUtf16(body)));
}

// Unlike the page-file tests' sjis, this one takes a raw head and a UTF-16 body.
QByteArray sjis(const char *head, const char16_t *body)
{
    return encoded("windows-31j", head, body);
}

QByteArray euc(const char *head, const char16_t *body)
{
    return encoded("EUC-JP", head, body);
}

class DecodePageBytes : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodePageBytes, ReadsTheTextAndTheDeclaration)
{
    const DecodedPage page = decodePageBytes(GetParam().bytes);
    EXPECT_EQ(page.text, GetParam().text);
    EXPECT_EQ(page.declaresOther, GetParam().declaresOther);
    EXPECT_EQ(page.encoding, QLatin1StringView(GetParam().encoding));
    EXPECT_EQ(page.certain, GetParam().certain);
    // Every row is expected to decode with no bytes left undecodable.
    EXPECT_TRUE(page.clean);
}

// utf8_declared_shift_jis shows that the bytes win over the declaration: UTF-8 is reported though
// the tag names Shift_JIS, and declaresOther stays true. Undeclared pages are told apart by their
// bytes, and plain ASCII counts as UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Pages, DecodePageBytes,
    ::testing::Values(
        DecodeCase{"x_sjis", sjis("<META charset=x-sjis>", u"日本"), QString::fromUtf16(u"<META charset=x-sjis>日本"), true, "x-sjis", true},
        DecodeCase{"quoted_windows_31j", sjis("<META charset=\"Windows-31J\">", u"語"), QString::fromUtf16(u"<META charset=\"Windows-31J\">語"), true, "Windows-31J", true},
        DecodeCase{"undeclared_shift_jis_bytes", sjis("<P>", u"かな"), QString::fromUtf16(u"<P>かな"), false, "Shift_JIS", true},
        DecodeCase{"utf8_declared_shift_jis", QByteArray("<META charset=Shift_JIS>\xE6\x97\xA5"), QString::fromUtf16(u"<META charset=Shift_JIS>日"), true, "UTF-8", true},
        DecodeCase{"bom_is_utf8", QByteArray("\xEF\xBB\xBF" "<META charset=UTF-8>\xE6\x97\xA5"), QString::fromUtf16(u"<META charset=UTF-8>日"), false, "UTF-8", true},
        DecodeCase{"declared_euc_jp_is_redeclared", QByteArray("<META charset=EUC-JP>a"), QStringLiteral("<META charset=EUC-JP>a"), true, "EUC-JP", true},
        // Undeclared: as a browser guesses a Japanese page.
        DecodeCase{"undeclared_euc_jp_kana_only", euc("<P>", u"あいうえお"), QString::fromUtf16(u"<P>あいうえお"), false, "EUC-JP", true},
        DecodeCase{"undeclared_euc_jp_kanji", euc("<P>", u"漢字の読み方です"), QString::fromUtf16(u"<P>漢字の読み方です"), false, "EUC-JP", true},
        DecodeCase{"undeclared_shift_jis_kana", sjis("<P>", u"あいうえお"), QString::fromUtf16(u"<P>あいうえお"), false, "Shift_JIS", true},
        DecodeCase{"undeclared_iso_2022_jp", encoded("ISO-2022-JP", "<P>", u"日本語です"), QString::fromUtf16(u"<P>日本語です"), false, "ISO-2022-JP", true},
        DecodeCase{"undeclared_plain_ascii", QByteArray("<P>This is a pen.</P>"), QStringLiteral("<P>This is a pen.</P>"), false, "UTF-8", true},
        DecodeCase{"undeclared_short_kanji_is_a_guess", euc("<P>", u"先生"), QString::fromUtf16(u"<P>先生"), false, "EUC-JP", false}),
    [](const auto &row) { return std::string(row.param.name); });

// Only the charset value changes and the rest of the META tag stays; text with no charset comes
// back unchanged.
TEST(DeclareUtf8, ReplacesTheCharsetValueOnly)
{
    EXPECT_EQ(declareUtf8(QStringLiteral("<META content=\"text/html; charset=MS932\">")), QStringLiteral("<META content=\"text/html; charset=UTF-8\">"));
    EXPECT_EQ(declareUtf8(QStringLiteral("<P>")), QStringLiteral("<P>"));
}

} // namespace
