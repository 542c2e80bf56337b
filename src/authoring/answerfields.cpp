#include "authoring/answerfields.h"

#include "authoring/forwardfinder.h"
#include "authoring/pageformat.h"
#include "authoring/pagetextruns.h"
#include "authoring/quizpage.h"
#include "commands/texthelpers.h"

#include <QList>

#include <optional>

namespace sorvek {
namespace {

constexpr char16_t kBlank = u'\u3000';

QString blanks(qsizetype answerLength)
{
    return repeatText(QString(QChar(kBlank)), static_cast<int>(answerLength + 2));
}

// The sheet text of one field in modes 0 and 1.
QString sheetText(QStringView shown, AnswerFieldMode mode)
{
    return mode == AnswerFieldMode::QuestionSheet ? blanks(shown.size()) : shown.toString();
}

QString convertPlainFields(QStringView text, AnswerFieldMode mode, const AnswerMarks &marks)
{
    return rewriteAnswerFields(text, 0, text.size(), marks, [&](QStringView field) -> std::optional<QString> {
        return marks.open + sheetText(firstAnswer(field, marks), mode) + marks.close;
    });
}

// The value between the first two double quotes after "NAME=" (any case) in a start tag.
std::optional<QStringView> nameAttribute(QStringView tag)
{
    const qsizetype name = tag.indexOf(u"NAME=", 0, Qt::CaseInsensitive);
    if (name < 0)
        return std::nullopt;
    const qsizetype first = tag.indexOf(u'"', name + 5);
    const qsizetype second = first < 0 ? -1 : tag.indexOf(u'"', first + 1);
    if (second < 0)
        return std::nullopt;
    return tag.sliced(first + 1, second - first - 1);
}

QString textBoxField(QStringView name, AnswerFieldMode mode, const AnswerMarks &marks)
{
    const QString shown = mode == AnswerFieldMode::SourceNotation ? name.toString()
                                                                  : sheetText(firstAnswer(name, marks), mode);
    return marks.open + shown + marks.close;
}

// Whether markup is exactly the control the quiz writer makes of the field content. Earlier
// versions wrote controls into scripts, comments and attribute values too; such controls go back
// to the notation wherever they stand, markup of the author's own only in the page's markup.
bool writtenByTheQuizWriter(QStringView markup, QStringView content, const AnswerMarks &marks)
{
    const QuizControl control = quizControlForField(content, marks);
    return control.kind != QuizControl::Kind::Text && control.html == markup;
}

// Named "<INPUT" tags become fields. A tag in which another tag starts before its ">" is damaged
// and left as it stands, like a tag without a name.
QString convertTextBoxes(QStringView text, AnswerFieldMode mode, const AnswerMarks &marks)
{
    static const QString start = QStringLiteral("<INPUT");
    QString out;
    out.reserve(text.size());
    ForwardFinder tagEnds(text, u">");
    const QList<PageRun> runs = splitPageRuns(text);
    qsizetype copied = 0;
    for (qsizetype at = text.indexOf(start, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(start, at + start.size(), Qt::CaseInsensitive)) {
        const qsizetype tagEnd = tagEnds.indexFrom(at);
        if (tagEnd < 0)
            break;
        const QStringView tag = text.sliced(at, tagEnd + 1 - at);
        const auto name = tag.indexOf(u'<', 1) >= 0 ? std::nullopt : nameAttribute(tag);
        if (!name || (insideHeldBack(runs, at) && !writtenByTheQuizWriter(tag, *name, marks)))
            continue;
        out += text.sliced(copied, at - copied);
        out += textBoxField(*name, mode, marks);
        copied = tagEnd + 1;
    }
    out += text.sliced(copied);
    return out;
}

// The texts of the options of a drop-down's inside, each up to the next tag.
QList<QStringView> optionTexts(QStringView inner)
{
    QList<QStringView> texts;
    qsizetype pos = 0;
    for (qsizetype at = inner.indexOf(u"<OPTION", pos, Qt::CaseInsensitive); at >= 0;
         at = inner.indexOf(u"<OPTION", pos, Qt::CaseInsensitive)) {
        const qsizetype tagEnd = inner.indexOf(u'>', at);
        if (tagEnd < 0)
            break;
        qsizetype textEnd = inner.indexOf(u'<', tagEnd + 1);
        if (textEnd < 0)
            textEnd = inner.size();
        texts << inner.sliced(tagEnd + 1, textEnd - tagEnd - 1);
        pos = textEnd;
    }
    return texts;
}

// A drop-down element without its "</SELECT>" as a field; nothing when it has no name.
std::optional<QString> dropDownField(QStringView element, AnswerFieldMode mode, const AnswerMarks &marks)
{
    const qsizetype tagEnd = element.indexOf(u'>');
    const auto name = tagEnd < 0 ? std::nullopt : nameAttribute(element.first(tagEnd + 1));
    if (!name)
        return std::nullopt;
    if (mode != AnswerFieldMode::SourceNotation)
        return marks.open + sheetText(*name, mode) + marks.close;
    QString field = marks.open + name->toString();
    const QList<QStringView> options = optionTexts(element.sliced(tagEnd + 1));
    // The first option is the "?" placeholder.
    for (qsizetype i = 1; i < options.size(); ++i)
        field += (i == 1 ? marks.choice : marks.alternative) + options.at(i).toString();
    return field + marks.close;
}

// A drop-down element (without its "</SELECT>") exactly as the quiz writer writes it.
bool writtenDropDown(QStringView element, const AnswerMarks &marks)
{
    const std::optional<QString> field = dropDownField(element, AnswerFieldMode::SourceNotation, marks);
    if (!field)
        return false;
    const QStringView content = QStringView(*field).sliced(marks.open.size(), field->size() - marks.open.size() - marks.close.size());
    return writtenByTheQuizWriter(element.toString() + QStringLiteral("</SELECT>"), content, marks);
}

// "<SELECT" elements with a name become fields. One whose "</SELECT>" comes only after the next
// "<SELECT" is damaged and left as it stands, so it cannot swallow the drop-down that follows.
QString convertDropDowns(QStringView text, AnswerFieldMode mode, const AnswerMarks &marks)
{
    static const QString start = QStringLiteral("<SELECT");
    static const QString endTag = QStringLiteral("</SELECT>");
    QString out;
    out.reserve(text.size());
    ForwardFinder starts(text, start);
    ForwardFinder ends(text, endTag, Qt::CaseInsensitive);
    const QList<PageRun> runs = splitPageRuns(text);
    qsizetype copied = 0;
    for (qsizetype at = starts.indexFrom(0); at >= 0;) {
        const qsizetype end = ends.indexFrom(at);
        if (end < 0)
            break;
        const qsizetype following = starts.indexFrom(at + start.size());
        const QStringView element = text.sliced(at, end - at);
        const auto field = (following >= 0 && following < end)
                || (insideHeldBack(runs, at) && !writtenDropDown(element, marks))
            ? std::nullopt
            : dropDownField(element, mode, marks);
        if (field) {
            out += text.sliced(copied, at - copied);
            out += *field;
            copied = end + endTag.size();
        }
        at = field ? starts.indexFrom(copied) : following;
    }
    out += text.sliced(copied);
    return out;
}

} // namespace

QStringView firstAnswer(QStringView field, const AnswerMarks &marks)
{
    qsizetype end = field.size();
    for (const QString &mark : {marks.choice, marks.alternative}) {
        const qsizetype at = mark.isEmpty() ? -1 : field.indexOf(mark);
        if (at >= 0 && at < end)
            end = at;
    }
    return field.first(end);
}

QString rewriteAnswerFields(QStringView page, qsizetype from, qsizetype to, const AnswerMarks &marks,
                            const FieldRewrite &rewrite)
{
    if (marks.open.isEmpty() || marks.close.isEmpty())
        return page.sliced(from, to - from).toString();
    QString out;
    out.reserve(to - from);
    ForwardFinder opens(page, marks.open);
    ForwardFinder closes(page, marks.close);
    qsizetype copied = from;
    for (const PageRun &run : splitPageRuns(page)) {
        const qsizetype runEnd = qMin(run.end, to);
        if (run.kind != PageRun::Kind::Text || runEnd <= from)
            continue;
        if (run.start >= to)
            break;
        qsizetype pos = qMax(run.start, from);
        for (qsizetype open = opens.indexFrom(pos); open >= 0 && open + marks.open.size() <= runEnd;
             open = opens.indexFrom(pos)) {
            pos = open + marks.open.size();
            const qsizetype close = closes.indexFrom(pos);
            QStringView content;
            qsizetype end = pos; // no close mark at all: an empty field that ends at the mark
            if (close >= 0) {
                if (close + marks.close.size() > runEnd)
                    continue; // a field never spans markup: the mark is text
                content = page.sliced(pos, close - pos);
                end = close + marks.close.size();
            }
            if (const std::optional<QString> replaced = rewrite(content)) {
                out += page.sliced(copied, open - copied);
                out += *replaced;
                copied = end;
            }
            pos = end;
        }
    }
    out += page.sliced(copied, to - copied);
    return out;
}

QString convertAnswerFields(QStringView text, AnswerFieldMode mode, const AnswerMarks &marks)
{
    if (!pageformat::hasGeneratedBlock(text)) {
        if (mode == AnswerFieldMode::SourceNotation)
            return text.toString();
        return convertPlainFields(text, mode, marks);
    }
    const QString withoutBlocks = pageformat::removeGeneratedBlocks(text);
    const QString withTextBoxes = convertTextBoxes(withoutBlocks, mode, marks);
    return convertDropDowns(withTextBoxes, mode, marks);
}

} // namespace sorvek
