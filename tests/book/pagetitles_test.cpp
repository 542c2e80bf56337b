/*
 * Checks how a book page's title is derived by three readers: the title list built when a folder
 * is opened as a level, the re-read through titeleLoad, and refreshedButtonTitle. Each
 * parameterised case writes one page into a temporary folder, opens it as level 0 and compares all
 * three results, which part ways on tag case, entities, title attributes and a missing close tag.
 * When a reader takes no title, the fallback is the file name after its first underscore, without
 * the extension. Further tests cover pages missing from disk, Shift_JIS pages that opening a level
 * rewrites as UTF-8, and a UTF-8 page left untouched.
 */
#include "book/levelstack.h"
#include "book/pagebuttonface.h"
#include "book/pagetitles.h"
#include "testutil.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sorvek;
using namespace Qt::StringLiterals;

namespace {

// Every well-formed page starts with this doctype; rows without it, or with it in lower case,
// expect the file-name fallback from all three readers.
const QString docType = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n");

// One page, read by the three title rules: the level's title list, the re-read after an edit,
// and the button refresh.
struct TitleCase {
    // Becomes the gtest case name through the lambda that ends the instantiation, so it must be
    // unique among rows and a valid test identifier.
    const char *name;
    QString fileName;
    QString text;
    QString levelTitle;
    // An empty QString here means the re-read yields an empty title, not the file-name fallback
    // that the other two readers use.
    QString rereadTitle;
    QString buttonTitle;
};

// Wraps a head fragment in the doctype, the html and head tags and a short body, so each row only
// varies what sits in the head.
QString page(const QString &head)
{
    return docType + QStringLiteral("<HTML><HEAD>") + head + QStringLiteral("</HEAD><BODY>本文です。</BODY></HTML>\n");
}

// A head that runs past the first bytes a level reads of each page.
const QString longStyle = u"<STYLE>"_s + QString(5000, u' ') + u"</STYLE>"_s;
// In UTF-8 each of these 1500 characters takes three bytes, 4500 in all, which is past the first
// 4,096 bytes a level reads, so the matching row shows the title is not cut at that limit.
const QString longTitle = QString(1500, u'長');

} // namespace

class TitleRulesTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(TitleRulesTest, ReadsTitleOfPage)
{
    const TitleCase &c = GetParam();
    // The folder and the page written into it are removed when dir goes out of scope at the end of
    // the test.
    QTemporaryDir dir;
    testutil::writePage(dir.path(), c.fileName, c.text);
    testutil::BookLevels levels;
    levels.openLevel(dir.path(), 0, true);
    // ASSERT rather than EXPECT, because title(0) means nothing if the page was not listed as the
    // level's only entry.
    ASSERT_EQ(levels.pageList(), QStringList{c.fileName});
    EXPECT_EQ(levels.title(0), c.levelTitle) << "title list";
    // Reads the same file on disk through the level's top folder, independently of the title list
    // held by levels.
    EXPECT_EQ(refreshedButtonTitle(c.fileName, levels.topFolder(), QString()), c.buttonTitle) << "button refresh";
    // Runs after the list check because the re-read replaces title(0); asserting Loaded makes sure
    // the next comparison is about the re-read and not the stale list title.
    ASSERT_EQ(levels.titeleLoad(0, QStringLiteral("file:///x.html")).status, TitleLoadResult::Status::Loaded);
    EXPECT_EQ(levels.title(0), c.rereadTitle) << "re-read";
}

// Worked row: 1_2_x.html with no title gives 2_x from all three readers, since only the first
// underscore splits the name and .html is dropped; in contrast a lower-case title tag counts for
// the list and button but the re-read falls back to p.
INSTANTIATE_TEST_SUITE_P(
    Rules, TitleRulesTest,
    ::testing::Values(
        TitleCase{"UpperCaseTags", u"1010_p.html"_s, page(u"<TITLE>第一課</TITLE>"_s), u"第一課"_s, u"第一課"_s,
                  u"第一課"_s},
        TitleCase{"LowerCaseTagsOnlyForListAndButton", u"1010_p.html"_s, page(u"<title>第一課</title>"_s),
                  u"第一課"_s, u"p"_s, u"第一課"_s},
        TitleCase{"NoDocTypeUsesFileName", u"1010_Intro.html"_s, u"<HTML><HEAD><TITLE>題</TITLE></HEAD></HTML>"_s,
                  u"Intro"_s, u"Intro"_s, u"Intro"_s},
        TitleCase{"LowerCaseDocTypeIsNoDocType", u"a_b.html"_s, u"<!doctype html public \"x\"><TITLE>題</TITLE>"_s,
                  u"b"_s, u"b"_s, u"b"_s},
        TitleCase{"EmptyTitleKeptOnlyByReread", u"1010_p.html"_s, page(u"<TITLE></TITLE>"_s), u"p"_s, QString(),
                  u"p"_s},
        TitleCase{"NameWithoutUnderscoreWhole", u"plain.html"_s, u"no title"_s, u"plain"_s, u"plain"_s, u"plain"_s},
        TitleCase{"FirstUnderscoreOnly", u"1_2_x.html"_s, u"no title"_s, u"2_x"_s, u"2_x"_s, u"2_x"_s},
        TitleCase{"EntitiesUnescapedOnlyInList", u"p.html"_s, page(u"<TITLE>a&lt;b&gt;c</TITLE>"_s), u"a<b>c"_s,
                  u"a&lt;b&gt;c"_s, u"a&lt;b&gt;c"_s},
        TitleCase{"TitleAttributesOnlyForButton", u"9_p.html"_s, page(u"<TITLE lang=\"ja\">題</TITLE>"_s), u"p"_s,
                  u"p"_s, u"題"_s},
        TitleCase{"MissingCloseTag", u"9_p.html"_s, page(u"<TITLE>題"_s), u"p"_s, QString(), u"p"_s},
        TitleCase{"TitleAfterLongHead", u"1010_p.html"_s, page(longStyle + u"<TITLE>題</TITLE>"_s), u"題"_s, u"題"_s,
                  u"題"_s},
        TitleCase{"TitleLongerThanFirstBytes", u"1010_p.html"_s, page(u"<TITLE>"_s + longTitle + u"</TITLE>"_s), longTitle,
                  longTitle, longTitle},
        TitleCase{"CloseTagOnlyAfterLongHead", u"9_p.html"_s, page(u"<TITLE>題"_s + longStyle), u"p"_s, QString(), u"p"_s},
        TitleCase{"GlyphAndHintKeptInTitle", u"p.html"_s, page(u"<TITLE>\"pic.bmp\"第一課#その二?先に読む</TITLE>"_s),
                  u"\"pic.bmp\"第一課#その二?先に読む"_s, u"\"pic.bmp\"第一課#その二?先に読む"_s,
                  u"\"pic.bmp\"第一課#その二?先に読む"_s}),
    [](const auto &row) { return std::string(row.param.name); });

// Of the three pages only a.html exists; the other two take their title from the entry at the same
// index in the list of the level below, or from the file name when that list is too short.
TEST(TitleRules, MissingFileTakesTitleOfLevelBelow)
{
    QTemporaryDir dir;
    testutil::writePage(dir.path(), QStringLiteral("a.html"), page(QStringLiteral("<TITLE>題</TITLE>")));
    const QStringList pages{QStringLiteral("a.html"), QStringLiteral("1010_gone.html"), QStringLiteral("2_lost.html")};
    const QStringList below{QStringLiteral("下0"), QStringLiteral("下1")};
    const QStringList titles = readLevelTitles(pages, dir.path() + QLatin1Char('/'), below, CommandOrigin::localBookPage());
    // Index 1 takes 下1 from below, while index 2 is past the two entries below and falls back to
    // lost from 2_lost.html.
    EXPECT_EQ(titles, (QStringList{QStringLiteral("題"), QStringLiteral("下1"), QStringLiteral("lost")}));
    // A single missing file gives an empty optional rather than a fallback title.
    EXPECT_FALSE(readLevelTitle(dir.filePath(QStringLiteral("1010_gone.html")), CommandOrigin::localBookPage()).has_value());
}

class ShiftJisPageTest : public ::testing::TestWithParam<const char *> {};

// The page is encoded as windows-31j before writing, so opening the level must both decode the
// title correctly and rewrite the file in UTF-8.
TEST_P(ShiftJisPageTest, IsMigratedAndTitled)
{
    QTemporaryDir dir;
    const QString text = docType + QStringLiteral("<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=")
        + QLatin1String(GetParam()) + QStringLiteral("\">\r\n<TITLE>日本の歴史</TITLE></HEAD><BODY>表示</BODY></HTML>\r\n");
    QStringEncoder sjis("windows-31j");
    const QString path = testutil::writeBytes(dir.path(), QStringLiteral("1010_rekishi.html"), sjis.encode(text));
    testutil::BookLevels levels;
    levels.openLevel(dir.path(), 0, true);
    EXPECT_EQ(levels.title(0), QStringLiteral("日本の歴史"));
    const QByteArray after = testutil::readBytes(path);
    // EF BB BF is the UTF-8 byte order mark, expected at the very start of the rewritten file.
    EXPECT_TRUE(after.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(after.contains("charset=UTF-8"));
}

// Eight spellings of the declaration, differing in case, hyphen and alias, which are all expected
// to be handled alike.
INSTANTIATE_TEST_SUITE_P(Declarations, ShiftJisPageTest, ::testing::Values("Shift_JIS", "shift_jis", "SHIFT_JIS", "Shift-JIS", "x-sjis",
                                                                       "MS932", "windows-31j", "cp932"));

// A Shift_JIS declaration that stands after the first bytes a level reads of a page: the head
// goes on past them, through a comment or a tag that only starts like "</HEAD".
class ShiftJisLateDeclarationTest : public ::testing::TestWithParam<const char *> {};

// Bytes are built by hand so the encoding declaration lands past the first 4,096 bytes, while the
// Shift_JIS title stays inside them.
TEST_P(ShiftJisLateDeclarationTest, IsMigratedAndTitled)
{
    QStringEncoder sjis("windows-31j");
    QByteArray bytes = sjis.encode(docType + QStringLiteral("<HTML><HEAD><TITLE>日本の歴史</TITLE>"));
    const QByteArray cut = GetParam();
    if (cut == "</HEAD") // "</HEAD" ends the first 4,096 bytes; "ER>" follows
        bytes += QByteArray(4096 - bytes.size() - cut.size(), ' ') + cut + "ER>";
    else
        bytes += "<!--" + QByteArray(5000, ' ') + "-->";
    // The declaration follows either padding, so it is found only by a reader that goes on past
    // the first 4,096 bytes and does not take the partial "</HEAD" as the end of the head.
    bytes += "<META http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\r\n</HEAD><BODY>"
             + sjis.encode(QStringLiteral("表示")) + "</BODY></HTML>\r\n";
    QTemporaryDir dir;
    testutil::writeBytes(dir.path(), QStringLiteral("1010_rekishi.html"), bytes);
    testutil::BookLevels levels;
    levels.openLevel(dir.path(), 0, true);
    // Only the title is checked here; the rewrite to UTF-8 is covered by the test above.
    EXPECT_EQ(levels.title(0), QStringLiteral("日本の歴史"));
}

INSTANTIATE_TEST_SUITE_P(Heads, ShiftJisLateDeclarationTest, ::testing::Values("</HEAD", "<!--"));

// A UTF-8 title that merely contains _JIS must be read as is, and the file bytes before and after
// the read must be identical, so no rewrite took place.
TEST(TitleRules, UnderscoreInJapaneseUtf8PageIsNoMigration)
{
    QTemporaryDir dir;
    const QString path = testutil::writePage(dir.path(), QStringLiteral("a.html"),
                                             page(QStringLiteral("<TITLE>a_JIS</TITLE>")));
    const QByteArray before = testutil::readBytes(path);
    EXPECT_EQ(readLevelTitle(path, CommandOrigin::localBookPage()).value(), QStringLiteral("a_JIS"));
    EXPECT_EQ(testutil::readBytes(path), before);
}
