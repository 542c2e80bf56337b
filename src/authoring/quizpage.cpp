/*
 * Turns a page into a quiz page: answer fields between the BODY start tag and "</BODY>" become
 * text boxes or drop-downs, framed by a generated opening block (form start and script) and a
 * generated closing block (buttons and notes, form end). makeQuizPage looks for both body tags
 * only among the markup runs from splitPageRuns, so tags inside scripts or comments are ignored.
 * It passes the body span to rewriteAnswerFields, with quizControlForField choosing each control.
 * The number of controls made decides which script and which closing pieces the blocks hold.
 */
#include "authoring/quizpage.h"

#include "authoring/answerfields.h"
#include "authoring/concat.h"
#include "authoring/pageformat.h"
#include "authoring/pagetextruns.h"
#include "authoring/quizliterals.h"
#include "commands/texthelpers.h"

#include <QList>

namespace sorvek {
namespace {

constexpr char16_t kCr = pageformat::kCr;

// An empty mark counts as absent, since any text contains the empty string; this also keeps
// dropDownHtml from searching or splitting on an empty mark.
bool containsMark(QStringView text, const QString &mark)
{
    return !mark.isEmpty() && text.contains(mark);
}

QString dropDownHtml(QStringView content, const AnswerMarks &marks)
{
    // Precondition: content holds marks.choice, which the caller checks. With a choice mark ':'
    // and an alternative mark '/', "fruit:apple/pear" gives a SELECT named "fruit" with the
    // options ?, apple and pear.
    const qsizetype choiceAt = content.indexOf(marks.choice);
    QString html = concat({u"<SELECT name=\"", content.first(choiceAt), u"\"><OPTION value=\"?\">?</OPTION>"});
    const QList<QStringView> choices = content.sliced(choiceAt + marks.choice.size()).split(marks.alternative);
    for (const QStringView choice : choices)
        html += concat({u"<OPTION value=\"", choice, u"\">", choice, u"</OPTION>"});
    return html + QStringLiteral("</SELECT>");
}

// The first tag of the page's markup (not of a script or a comment) whose name is name.
const PageRun *findTag(QStringView page, const QList<PageRun> &runs, QStringView name, qsizetype from = 0)
{
    for (const PageRun &run : runs) {
        if (run.kind != PageRun::Kind::Tag || run.start < from)
            continue;
        const QStringView tag = page.sliced(run.start, run.end - run.start);
        // The name must be followed by the tag's end or a non-alphanumeric character, so "<BODY"
        // does not match "<BODYX".
        if (tag.startsWith(name, Qt::CaseInsensitive)
            && (tag.size() == name.size() || !tag.at(name.size()).isLetterOrNumber()))
            return &run;
    }
    return nullptr;
}

QString openingBlock(int count)
{
    // The FORM opened here is closed only in closingBlock, so both blocks must be written, with
    // the same count.
    QString block = pageformat::kGeneratedBegin + kCr + QStringLiteral("<FORM name=\"myForm\">") + kCr;
    if (count > 0)
        block += quizliterals::scriptOpen() + QStringLiteral("var kazu=") + QString::number(count)
            + QStringLiteral(";//問題数") + kCr + quizliterals::quizScript();
    else
        block += quizliterals::jumpScript();
    return block + kCr + pageformat::kGeneratedEnd;
}

QString closingBlock(int count)
{
    QString block = pageformat::kGeneratedBegin + kCr + QStringLiteral("<BR>") + kCr;
    if (count > 0) {
        const QString br10 = repeatText(QStringLiteral("<BR>"), 10);
        block += quizliterals::answerButtons() + pageformat::kCrLf + repeatText(QStringLiteral("<BR>"), 50)
            + quizliterals::rightNote() + br10 + quizliterals::againNote() + br10 + quizliterals::backNote()
            + br10;
    } else {
        block += quizliterals::nextForm();
    }
    return block + kCr + QStringLiteral("</FORM>") + kCr + pageformat::kGeneratedEnd;
}

} // namespace

QString QuizPageResult::errorText() const
{
    switch (error) {
    case QuizPageError::None:
        return {};
    case QuizPageError::NoBodyStartTag:
        return QStringLiteral("問題ページを作れません: ページに <BODY> タグがありません。ページの内容はそのままです。");
    }
    return {};
}

QuizControl quizControlForField(QStringView content, const AnswerMarks &marks)
{
    // A quote or angle bracket would break out of the attribute value the content is written into,
    // so no control is made.
    if (content.contains(u'"') || content.contains(u'<') || content.contains(u'>'))
        return {};
    if (!containsMark(content, marks.choice))
        return {QuizControl::Kind::TextBox, concat({u"<input type=\"text\" name=\"", content, u"\" size=\"",
                                                    QString::number(content.size() + 3), u"\">"})};
    // A choice mark without any alternative mark makes no control.
    if (containsMark(content, marks.alternative))
        return {QuizControl::Kind::DropDown, dropDownHtml(content, marks)};
    return {};
}

QuizPageResult makeQuizPage(QStringView page, const AnswerMarks &marks)
{
    // Making a quiz of a quiz page would wrap the script's own parentheses into controls.
    const QString source = pageformat::hasGeneratedBlock(page)
        ? convertAnswerFields(page, AnswerFieldMode::SourceNotation, marks)
        : page.toString();
    const QStringView src(source);
    const QList<PageRun> runs = splitPageRuns(src);
    const PageRun *bodyTag = findTag(src, runs, u"<BODY");
    // A BODY tag without its ">" runs to the end of the page, so it is refused like a missing one:
    // the original page comes back with no fields counted.
    if (!bodyTag || !src.sliced(bodyTag->start, bodyTag->end - bodyTag->start).endsWith(u'>'))
        return {page.toString(), QuizPageError::NoBodyStartTag, 0};
    const qsizetype headEnd = bodyTag->end;
    // Without "</BODY>" everything after the BODY start tag goes before the closing block, once.
    const PageRun *bodyEndTag = findTag(src, runs, u"</BODY", headEnd);
    const qsizetype bodyEnd = bodyEndTag ? bodyEndTag->start : src.size();

    int count = 0;
    const QString fields = rewriteAnswerFields(src, headEnd, bodyEnd, marks, [&](QStringView content) {
        QuizControl control = quizControlForField(content, marks);
        // Such a field keeps its source text and is not counted.
        if (control.kind == QuizControl::Kind::Text)
            return std::optional<QString>();
        ++count;
        return std::optional<QString>(std::move(control.html));
    });

    QuizPageResult result;
    result.fieldCount = count;
    result.page.reserve(source.size() + fields.size() + 4096);
    // The rewritten body span takes the place of headEnd..bodyEnd between the two blocks; the head
    // and everything from "</BODY>" on stay as they stood.
    result.page += src.first(headEnd);
    result.page += openingBlock(count);
    result.page += fields;
    result.page += closingBlock(count);
    result.page += src.sliced(bodyEnd);
    return result;
}

} // namespace sorvek
