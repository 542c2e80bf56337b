#include "commands/texthelpers.h"

#include "commands/headcharset.h"
#include "commands/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

#include <algorithm>

namespace sorvek {

QString repeatText(const QString &text, int n)
{
    return n > 0 ? text.repeated(n) : QString();
}

QString safeFileName(const QString &text)
{
    static const QString unsafe = QStringLiteral("'*?\"|/<>");
    QString result = text;
    for (QChar &c : result) {
        if (unsafe.contains(c))
            c = QLatin1Char('_');
    }
    return result;
}

QString decodeSpaces(const QString &text)
{
    QString result = text;
    return result.replace(QStringLiteral("%20"), QStringLiteral(" "));
}

QString urlFileName(const QString &text)
{
    return text.mid(text.lastIndexOf(QLatin1Char('/')) + 1);
}

QString folderPart(const QString &path)
{
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString folderName(const QString &path)
{
    const qsizetype last = path.lastIndexOf(QLatin1Char('/'));
    if (last < 0)
        return QString();
    const qsizetype before = last > 0 ? path.lastIndexOf(QLatin1Char('/'), last - 1) : -1;
    return path.mid(before + 1, last - before - 1);
}

QString escapeAngles(const QString &text)
{
    QString result = text;
    result.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    return result.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
}

QString unescapeAngles(const QString &text)
{
    QString result = text;
    result.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    return result.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
}

namespace {

// The scheme of a URL ("http", "file", ...) or "" when the text does not start with one.
// A single letter before ":" is an old drive letter, not a scheme.
QString schemeOf(const QString &text)
{
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]+):"));
    const QRegularExpressionMatch m = scheme.match(text);
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}

bool isDriveLetterPath(const QString &text)
{
    return text.size() >= 2 && text.at(0).isLetter() && text.at(1) == QLatin1Char(':');
}

} // namespace

bool isWebAddress(const QString &text)
{
    const QString scheme = schemeOf(text.trimmed());
    return !scheme.isEmpty() && scheme != QLatin1String("file");
}

bool isHttpAddress(const QString &text)
{
    const QString scheme = schemeOf(text.trimmed());
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool isDesktopAddress(const QString &text)
{
    static const QStringList shownInPage = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"),
                                            QStringLiteral("about"), QStringLiteral("data"), QStringLiteral("blob")};
    const QString scheme = schemeOf(text.trimmed());
    return !scheme.isEmpty() && !shownInPage.contains(scheme);
}

bool isAbsoluteOrUrl(const QString &text)
{
    if (!schemeOf(text).isEmpty() || isDriveLetterPath(text))
        return true;
    return text.startsWith(QLatin1Char('/')) && !text.startsWith(QLatin1String("/$"));
}

QString toSlashes(const QString &text)
{
    QString result = text;
    return result.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString urlToLocalPath(const QString &url)
{
    if (isWebAddress(url))
        return QString();
    const qsizetype at = url.indexOf(QLatin1String("file:"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return url;
    const QString local = QUrl(url.mid(at)).toLocalFile();
    return local.isEmpty() ? url : local;
}

QString resolveLinkPath(const QString &link, const QString &bookFolder)
{
    QString text = toSlashes(link);
    const qsizetype fileAt = text.indexOf(QLatin1String("file:"), 0, Qt::CaseInsensitive);
    if (fileAt >= 0) {
        text = urlToLocalPath(text.mid(fileAt));
        if (QDir::isAbsolutePath(text))  // a file URL names its file wherever it lies
            return QDir::cleanPath(text);
    }
    if (text.contains(QLatin1String("./")))  // "./x" and "../x" are taken relative to the book folder
        return QDir::cleanPath(bookFolder + QLatin1Char('/') + text);
    if (text.startsWith(QLatin1Char('/')) && !text.startsWith(bookFolder + QLatin1Char('/')))
        return bookFolder + text;  // a root-relative link names a file of the book
    return text;
}

bool isLeadByte(char16_t unit)
{
    const unsigned low = unit & 0xFFu;
    return (low >= 0x81 && low <= 0x9F) || (low >= 0xE0 && low <= 0xFC);
}

QString padCaption(const QString &text, int n, int captionWidth)
{
    QString padded = text;
    const qsizetype blanks = n - 2 * text.size();
    if (blanks > 0)
        padded += QString(blanks, QLatin1Char(' '));
    if (padded.size() <= captionWidth)
        return padded;
    const bool lead = captionWidth >= 1 && isLeadByte(padded.at(captionWidth - 1).unicode());
    return padded.left(captionWidth + (lead ? 1 : 0));
}

QString fileUrl(const QString &localPath)
{
    return QUrl::fromLocalFile(localPath).toString();
}

QString linkedFileInFolder(const QString &folder, const QString &name)
{
    const QString written = folder + toSlashes(name);
    if (QFileInfo(written).isFile() || !name.contains(QLatin1Char('%')))
        return written;
    const QString decoded = folder + toSlashes(QUrl::fromPercentEncoding(name.toUtf8()));
    return QFileInfo(decoded).isFile() ? decoded : written;
}


namespace {

struct Reading {
    QString text;
    bool clean = false;
};

// The bytes in one encoding; not clean when a byte does not belong to it. The code page 932
// decoder writes SUB for a bad byte: shown and saved as the usual mark for one instead.
Reading readAs(const char *encoding, const QByteArray &bytes)
{
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    if (!decoder.isValid())
        return {};
    Reading reading{decoder.decode(bytes), false};
    reading.clean = !decoder.hasError();
    if (!reading.clean && !bytes.contains('\x1A'))
        reading.text.replace(QChar(0x1A), QChar(0xFFFD));
    return reading;
}

bool isUtf8Name(QStringView name)
{
    return name.compare(u"UTF-8", Qt::CaseInsensitive) == 0 || name.compare(u"UTF8", Qt::CaseInsensitive) == 0;
}

// How much a reading looks like Japanese text: the characters it is made of, against those that a
// misread of the other double-byte encoding gives (half-width katakana, private use, Cyrillic ...).
struct JapaneseLook {
    qsizetype kana = 0;
    qsizetype typical = 0; // kana, ideographs, Japanese punctuation, full-width forms
    qsizetype odd = 0;     // any other character past ASCII
    qsizetype score() const { return typical - odd; }
};

JapaneseLook lookOf(const QString &text)
{
    JapaneseLook look;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            continue;
        const bool kana = u >= 0x3041 && u <= 0x30FF;
        const bool typical = kana || (u >= 0x3000 && u <= 0x303F) || (u >= 0x4E00 && u <= 0x9FFF)
            || (u >= 0xFF01 && u <= 0xFF60) || (u >= 0xFFE0 && u <= 0xFFE6);
        look.kana += kana;
        look.typical += typical;
        look.odd += !typical;
    }
    return look;
}

// EUC-JP and code page 932 share most byte pairs: EUC-JP kana are pairs of half-width katakana in
// code page 932, and the other way round. The reading that is Japanese text wins; it is certain
// only with a few kana to go by and little left that reads as neither.
DecodedPage eucOrShiftJis(const Reading &euc, const Reading &sjis)
{
    const JapaneseLook e = lookOf(euc.text);
    const JapaneseLook s = lookOf(sjis.text);
    const bool eucWins = e.score() > s.score() || (e.score() == s.score() && e.kana >= s.kana);
    const JapaneseLook &win = eucWins ? e : s;
    const JapaneseLook &lose = eucWins ? s : e;
    const bool certain =
        win.kana >= 3 && win.odd * 4 <= win.typical + win.odd && lose.kana * 4 <= win.kana && win.score() > lose.score();
    return {eucWins ? euc.text : sjis.text, eucWins ? QStringLiteral("EUC-JP") : QStringLiteral("Shift_JIS"), false,
            true, certain};
}

// Bytes that declare no encoding, or one nobody knows, read by what they are.
DecodedPage detectJapanese(const QByteArray &bytes)
{
    const Reading utf8 = readAs("UTF-8", bytes);
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        // ISO-2022-JP is 7-bit: its escapes are all that tell it from ASCII.
        if (bytes.contains("\x1B$") || bytes.contains("\x1B(")) {
            const Reading jis = readAs("ISO-2022-JP", bytes);
            if (jis.clean)
                return {jis.text, QStringLiteral("ISO-2022-JP"), false, true, true};
        }
        return {utf8.text, QStringLiteral("UTF-8"), false, true, !bytes.contains('\x1B')};
    }
    const Reading euc = readAs("EUC-JP", bytes);
    const Reading sjis = readAs("windows-31j", bytes);
    // Japanese text in EUC-JP or code page 932 is hardly ever valid UTF-8 past a character or two.
    if (utf8.clean) {
        const auto wide = std::count_if(utf8.text.begin(), utf8.text.end(), [](QChar c) { return c.unicode() >= 0x80; });
        return {utf8.text, QStringLiteral("UTF-8"), false, true, wide >= 2 || (!euc.clean && !sjis.clean)};
    }
    if (euc.clean && sjis.clean)
        return eucOrShiftJis(euc, sjis);
    if (euc.clean)
        return {euc.text, QStringLiteral("EUC-JP"), false, true, true};
    if (sjis.clean)
        return {sjis.text, QStringLiteral("Shift_JIS"), false, true, true};
    return {decodeByContent(bytes), QString(), false, false, false};
}

} // namespace

DecodedPage decodePageBytes(const QByteArray &bytes)
{
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    const QByteArray body = bom ? bytes.sliced(3) : bytes;
    const QString name = findHeadCharsetDeclaration(QByteArrayView(body)).name;
    const bool known = isCodePage932Name(name) || (!name.isEmpty() && QStringDecoder(name.toLatin1().constData()).isValid());
    DecodedPage page;
    if (bom || isUtf8Name(name)) {
        // A stray byte in a page that is UTF-8 by its byte-order mark or its declaration shows as
        // the replacement mark in any browser: reading it so loses nothing the page showed.
        page = {QString::fromUtf8(body), QStringLiteral("UTF-8"), false, true, true};
    } else if (isCodePage932Name(name)) {
        const Reading utf8 = readAs("UTF-8", body);
        const Reading sjis = utf8.clean ? utf8 : readAs("windows-31j", body);
        page = {sjis.text, utf8.clean ? QStringLiteral("UTF-8") : name, false, sjis.clean, true};
    } else if (known) {
        const Reading declared = readAs(name.toLatin1().constData(), body);
        page = {declared.text, name, false, declared.clean, true};
    } else {
        page = detectJapanese(body);
    }
    // A name nobody knows declares nothing a browser follows: it stays as written.
    page.declaresOther = known && !isUtf8Name(name);
    return page;
}

ReadResult readPageToRewrite(const QString &path)
{
    const BookFileRead read = readBookFile(path, BookFileKind::Page);
    if (!read)
        return {false, {}, read.message};
    const DecodedPage page = decodePageBytes(read.bytes);
    if (!page.rewritable())
        return {false, {}, path + QStringLiteral(" (文字コードが読み取れません)")};
    return {true, page.declaresOther ? declareUtf8(page.text) : page.text, {}};
}

QString declareUtf8(const QString &pageText)
{
    const CharsetDeclaration declaration = findHeadCharsetDeclaration(QStringView(pageText));
    if (declaration.at < 0)
        return pageText;
    QString text = pageText;
    return text.replace(declaration.at, declaration.name.size(), QStringLiteral("UTF-8"));
}

} // namespace sorvek
