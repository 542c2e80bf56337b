/*
 * Decides which page texts go into a merged print document and what of each is kept. addPage
 * selects a page by its title and the mode, then appends its cut-down body from mergePart.
 * mergePart numbers "[]" marks with a counter shared across pages. document() wraps the gathered
 * body in the print head and tail.
 */
#include "print/pagemerge.h"

#include "authoring/pageformat.h"
#include "authoring/pagetextruns.h"
#include "print/printdocument.h"

#include <algorithm>

namespace sorvek {

namespace {

const QString kMark = QStringLiteral("\"!\"");

// Drops the text from the first start through the end of the first end after it; nothing when
// either is missing.
void removeFirstSpan(QString &text, QStringView start, QStringView end, Qt::CaseSensitivity cs)
{
    const qsizetype from = text.indexOf(start, 0, cs);
    if (from < 0)
        return;
    const qsizetype to = text.indexOf(end, from + start.size(), cs);
    if (to < 0)
        return;
    // For "a<STYLE>x</STYLE>b", from is 1 and to is 9, so 16 characters go and "ab" is left.
    text.remove(from, to + end.size() - from);
}

QString bodyPart(QStringView pageText)
{
    const qsizetype body = pageText.indexOf(u"<BODY>", 0, Qt::CaseInsensitive);
    if (body < 0)
        return pageText.toString();
    // 6 is the length of "<BODY>". The tag must be exactly that: a page without it gives its whole
    // text, and one with no "</BODY>" after it gives nothing.
    const qsizetype start = body + 6;
    const qsizetype end = pageText.indexOf(u"</BODY>", start, Qt::CaseInsensitive);
    return end < 0 ? QString() : pageText.sliced(start, end - start).toString();
}

} // namespace

QString mergeTitle(QStringView pageText)
{
    if (!pageText.contains(pageformat::kDoctypeMark))
        return QString();
    const qsizetype open = pageText.indexOf(u"<TITLE>", 0, Qt::CaseInsensitive);
    if (open < 0)
        return QString();
    const qsizetype start = open + 7;
    const qsizetype close = pageText.indexOf(u"</TITLE>", start, Qt::CaseInsensitive);
    return close < 0 ? QString() : pageText.sliced(start, close - start).toString();
}

bool selectedForMerge(const QString &title, MergeMode mode)
{
    switch (mode) {
    case MergeMode::Marked:
        return title.contains(kMark);
    case MergeMode::Unmarked:
        return !title.isEmpty() && !title.contains(kMark);
    case MergeMode::All:
        return !title.isEmpty();
    }
    return false;
}

QString mergePart(QStringView pageText, int &numbered)
{
    QString part = bodyPart(pageText);
    // The numbering marks of the page's text only: a script's "[]" is an empty array.
    const QList<PageRun> runs = splitPageRuns(part);
    const bool marked = std::any_of(runs.cbegin(), runs.cend(), [&part](const PageRun &run) {
        return run.kind == PageRun::Kind::Text && QStringView(part).sliced(run.start, run.end - run.start).contains(u"[]");
    });
    if (marked) {
        // Every "[]" of one page gets the same number, and the counter runs across pages, so the
        // second page with a mark gets "[2]".
        const QString mark = QLatin1Char('[') + QString::number(++numbered) + QLatin1Char(']');
        part = rewriteTextRuns(part, [&mark](QStringView text) { return text.toString().replace(QStringLiteral("[]"), mark); });
    }
    removeFirstSpan(part, u"<STYLE", u"</STYLE>", Qt::CaseInsensitive);
    // Two passes only: a third generated block stays, as it always has.
    for (int pass = 0; pass < 2; ++pass)
        removeFirstSpan(part, pageformat::kGeneratedBeginStart, pageformat::kGeneratedEnd, Qt::CaseSensitive);
    return part;
}

QString mergedDocumentTitle(const QString &title)
{
    // Keeps the part after the last double quote, so "!"Chapter gives Chapter. With no quote,
    // lastIndexOf is -1 and the whole title stays.
    return title.mid(title.lastIndexOf(QLatin1Char('"')) + 1);
}

void MergeBuilder::addPage(QStringView pageText)
{
    const QString title = mergeTitle(pageText);
    if (!selectedForMerge(title, mode_))
        return;
    // The document title comes from the first selected page whose part is non-empty: while merged_
    // is 0, each selected page replaces it.
    if (merged_ == 0)
        firstTitle_ = title;
    const QString part = mergePart(pageText, numbered_);
    // An empty part is still appended but is not counted, so merged() counts only pages that added
    // text.
    if (!part.isEmpty())
        ++merged_;
    body_ += part;
}

QString MergeBuilder::document(const QString &charset) const
{
    return printDocumentHead(documentTitle(), charset) + body_ + printDocumentTail();
}

} // namespace sorvek
