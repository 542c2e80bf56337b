/*
 * Builds a printable worksheet from the current page. writeWorksheet resolves and reads the page
 * file, converts its answer fields and hands the text to buildWorksheet. buildWorksheet splits the
 * text at the BODY element, empties the TITLE and puts the header table carrying that title in
 * front of the body. The sheet is written into a print folder that is created first, and the
 * pictures the converted text names are then copied into it. A missing path or an empty page
 * reference gives a Skipped outcome without a path, so no preview follows.
 */
#include "print/worksheet.h"

#include "authoring/concat.h"
#include "authoring/pagetextruns.h"
#include "book/pagelocation.h"
#include "commands/textfile.h"
#include "print/printfolder.h"
#include "print/printpictures.h"

namespace sorvek {

namespace {

struct BodySplit {
    QString head;  // through the BODY start tag
    QString body;
    QString rest;  // from "</BODY" on
};

// Matching is case-insensitive. For example, "<html><body x>hi</body>" gives head "<html><body
// x>", body "hi" and rest "</body>". A "<BODY" without ">" puts all the text in head, and a
// missing "</BODY" runs body to the end with rest empty.
BodySplit splitAtBody(QStringView text)
{
    const qsizetype open = text.indexOf(u"<BODY", 0, Qt::CaseInsensitive);
    if (open < 0)
        return {};
    const qsizetype tagEnd = text.indexOf(u'>', open);
    if (tagEnd < 0)
        return {text.toString(), {}, {}};
    const qsizetype bodyStart = tagEnd + 1;
    qsizetype close = text.indexOf(u"</BODY", bodyStart, Qt::CaseInsensitive);
    if (close < 0)
        close = text.size();
    return {text.first(bodyStart).toString(), text.sliced(bodyStart, close - bodyStart).toString(),
            text.sliced(close).toString()};
}

// Takes the title text out of the head (the TITLE element stays, empty) and returns it.
QString takeTitle(QString &head)
{
    // If any piece is missing, the title is empty and head is unchanged. For example,
    // "<TITLE>Q1</TITLE>" becomes "<TITLE></TITLE>" and "Q1" is returned.
    const qsizetype open = head.indexOf(u"<TITLE", 0, Qt::CaseInsensitive);
    if (open < 0)
        return QString();
    const qsizetype tagEnd = head.indexOf(u'>', open);
    if (tagEnd < 0)
        return QString();
    const qsizetype start = tagEnd + 1;
    const qsizetype close = head.indexOf(u"</TITLE", start, Qt::CaseInsensitive);
    if (close < 0)
        return QString();
    const QString title = head.sliced(start, close - start);
    head.remove(start, close - start);
    return title;
}

} // namespace

QString worksheetHeader(const QString &title)
{
    return QStringLiteral("<CENTER><TABLE border=\"1\" width=\"640\"><TBODY><TR><TD height=\"71\" align=\"center\">"
                          "<FONT size=\"3\">")
        + title
        + QStringLiteral("</FONT></TD><TD height=\"71\" width=\"170\" align=\"right\"><FONT size=\"3\">"
                         "年\u3000\u3000\u3000組\u3000\u3000\u3000番</FONT></TD>"
                         "<TD height=\"71\" width=\"300\"><FONT size=\"3\">氏名</FONT></TD>"
                         "</TR></TBODY></TABLE></CENTER>");
}

QString worksheetTitle(const QString &storedTitle)
{
    QString title = storedTitle;
    // Every "#" is replaced before the cut at the first "?". For example, "Unit#Test?hint" becomes
    // "Unit<BR>Test?hint", and then "Unit<BR>Test".
    title.replace(QLatin1Char('#'), QStringLiteral("<BR>"));
    const qsizetype hint = title.indexOf(QLatin1Char('?'));
    return hint < 0 ? title : title.first(hint);
}

QString buildWorksheet(QStringView convertedText)
{
    BodySplit split = splitAtBody(convertedText);
    // The numbering marks of the text only: a script's "[]" is an empty array.
    split.body = rewriteTextRuns(split.body, [](QStringView text) {
        // For example, the run "[] and []" becomes "[1] and [1]".
        return text.toString().replace(QStringLiteral("[]"), QStringLiteral("[1]"));
    });
    const QString title = worksheetTitle(takeTitle(split.head));
    // The header sits right after the BODY start tag. With no "<BODY" the split is all empty, so
    // only the header remains.
    return concat({split.head, worksheetHeader(title), split.body, split.rest});
}

QString WorksheetOutcome::message() const
{
    switch (status) {
    case Status::ReadError:
        return QStringLiteral("ページを読めません: ") + error + QStringLiteral("。");
    case Status::WriteError:
        return QStringLiteral("印刷用のファイルを保存できません: ") + error + QStringLiteral("。");
    default:
        return QString();
    }
}

WorksheetOutcome writeWorksheet(const WorksheetRequest &request)
{
    const std::optional<QString> path = pageFilePath(request.pageRef, request.topFolder);
    // A default outcome is Skipped with no sheetPath, so the caller neither warns nor previews.
    if (!path || request.pageRef.isEmpty())
        return {};
    const ReadResult read = readPageText(*path);
    if (!read)
        return {WorksheetOutcome::Status::ReadError, {}, read.error};
    const QString converted = convertAnswerFields(read.text, request.mode, request.marks);
    const PrintFolder folder(request.documentsFolder);
    WriteResult written = folder.create();
    // The sheet is written only once the folder exists. Either failure returns WriteError with its
    // error, before any picture is copied.
    if (written)
        written = writePageText(folder.worksheetPath(), buildWorksheet(converted));
    if (!written)
        return {WorksheetOutcome::Status::WriteError, {}, written.error};
    QString topFolder = request.topFolder;
    // Only one trailing "/" is chopped before topFolder is passed on with bookFolder.
    if (topFolder.endsWith(QLatin1Char('/')))
        topFolder.chop(1);
    copyPrintPictures(pictureNames(converted), {topFolder, request.bookFolder}, folder.path());
    return {WorksheetOutcome::Status::Written, folder.worksheetPath(), {}};
}

} // namespace sorvek
