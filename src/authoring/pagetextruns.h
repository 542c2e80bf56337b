#pragma once
// The page's own text as against what only looks like it. The quiz writer's generated blocks,
// comments, scripts, style sheets, a drop-down's choices and a text area's text are held back;
// tags, attribute values included, are markup. Whatever rewrites words of a page (answer fields,
// LOOK links, the worksheet's numbering) rewrites text runs only, so a script or a "javascript:"
// link never gets a text box or a link written into it.
#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

namespace sorvek {

struct PageRun {
    enum class Kind {
        Text,     // what the browser shows as text
        Tag,      // one tag, "<" through its ">", quoted attribute values included
        HeldBack, // a generated block, a comment, or a SCRIPT, STYLE, TEXTAREA or SELECT element whole
    };
    Kind kind = Kind::Text;
    qsizetype start = 0;
    qsizetype end = 0; // one past the last character
};

// The page cut into runs that follow each other and cover all of it. An element or comment
// without its end is held back to the end of the page, a tag without its ">" is a tag to the end.
QList<PageRun> splitPageRuns(QStringView page);

// The page with each text run replaced by what rewrite makes of it; markup and held-back runs
// stay as they stand.
QString rewriteTextRuns(QStringView page, const std::function<QString(QStringView)> &rewrite);

// Whether at lies inside a held-back run after its first character: markup found there belongs
// to a script, a style sheet or a comment, not to the page.
bool insideHeldBack(const QList<PageRun> &runs, qsizetype at);

} // namespace sorvek
