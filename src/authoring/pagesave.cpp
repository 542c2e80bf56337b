#include "authoring/pagesave.h"

#include "authoring/pageformat.h"
#include "authoring/pagetextruns.h"
#include "authoring/pagewriter.h"
#include "commands/booktree.h"

#include <QFileInfo>

namespace sorvek {

namespace {

// A stand-in for a part of the page held aside: a comment, so the LOOK linking takes it for a tag
// and passes over it unchanged.
const QString kHoldStart = QStringLiteral("<!--\uE000");
const QString kHoldEnd = QStringLiteral("-->");

QString holdToken(qsizetype n)
{
    return kHoldStart + QString::number(n) + kHoldEnd;
}

// The held parts put back in one pass; a page with thousands of comments is read once.
QString putBack(const QString &linked, const QStringList &held)
{
    QString out;
    out.reserve(linked.size());
    qsizetype pos = 0;
    for (qsizetype at = linked.indexOf(kHoldStart); at >= 0; at = linked.indexOf(kHoldStart, pos)) {
        const qsizetype number = at + kHoldStart.size();
        const qsizetype end = linked.indexOf(kHoldEnd, number);
        bool ok = false;
        const qsizetype n = end < 0 ? -1 : QStringView(linked).sliced(number, end - number).toLongLong(&ok);
        if (!ok || n < 0 || n >= held.size()) {
            out += QStringView(linked).sliced(pos, number - pos);
            pos = number;
            continue;
        }
        out += QStringView(linked).sliced(pos, at - pos);
        out += held.at(n);
        pos = end + kHoldEnd.size();
    }
    out += QStringView(linked).sliced(pos);
    return out;
}

} // namespace

QString linkOutsideScripts(const QString &text, const LookTitleIndex &index)
{
    // Old LOOK links go wherever they stand, as removing them does; new ones only into the page's
    // text, never into a script, a style sheet, a comment, a drop-down or a generated block.
    const QString unwrapped = unwrapLookLinks(text);
    QStringList held;
    QString masked;
    masked.reserve(unwrapped.size());
    for (const PageRun &run : splitPageRuns(unwrapped)) {
        const QStringView part = QStringView(unwrapped).sliced(run.start, run.end - run.start);
        if (run.kind == PageRun::Kind::HeldBack) {
            masked += holdToken(held.size());
            held.append(part.toString());
        } else {
            masked += part;
        }
    }
    return putBack(lookAutoLink(LookLinkMode::Add, masked, index), held);
}

EditSavePlan planEditSave(const EditorClosing &closing, const QString &currentPagePath)
{
    EditSavePlan plan;
    if (closing.editResult <= kEditClosed)
        return plan;
    plan.quizPage = closing.editResult > kEditSaved;
    if (closing.label5.isEmpty() && !currentPagePath.isEmpty()) {
        plan.kind = EditSaveKind::OverCurrentPage;
        plan.path = currentPagePath;
    } else if (!closing.label5.isEmpty() && closing.bitBtn1Tag == 1 && !closing.saveDialogFileName.isEmpty()) {
        plan.kind = EditSaveKind::SaveAs;
        plan.path = closing.saveDialogFileName;
    }
    return plan;
}

SavedPageText composeSavedPage(const PageEditFields &fields, bool quizPage, const AnswerMarks &marks,
                               const LookTitleIndex &lookIndex)
{
    SavedPageText saved;
    QString page = writeEditedPage(fields);
    if (quizPage) {
        QuizPageResult quiz = makeQuizPage(page, marks);
        saved.quizError = quiz.error;
        if (quiz.made())
            page = std::move(quiz.page);
    }
    const QStringList lines = splitLines(page);
    for (const QString &line : lines)
        saved.text += line + pageformat::kCrLf;
    if (fields.lookFlag)
        saved.text = linkOutsideScripts(saved.text, lookIndex);
    return saved;
}

QString EditSaveOutcome::message() const
{
    if (offerSaveAs())
        return QStringLiteral("ページを保存できません: ") + write.error + QStringLiteral("。編集内容はそのままです。");
    if (quizError == QuizPageError::NoBodyStartTag)
        return QStringLiteral("問題ページを作れません: ページに <BODY> タグがありません。問題の無いページとして保存しました。");
    return QString();
}

EditSaveOutcome saveEditedPage(const PageEditFields &fields, const EditorClosing &closing,
                               const QString &currentPagePath, const AnswerMarks &marks,
                               const LookTitleIndex &lookIndex)
{
    const EditSavePlan plan = planEditSave(closing, currentPagePath);
    EditSaveOutcome outcome;
    outcome.kind = plan.kind;
    outcome.path = plan.path;
    if (plan.kind == EditSaveKind::Nothing)
        return outcome;
    const SavedPageText page = composeSavedPage(fields, plan.quizPage, marks, lookIndex);
    outcome.quizError = page.quizError;
    // A new name was confirmed in the save dialog: the author may put the page wherever they chose.
    const WriteGrant chosen(plan.kind == EditSaveKind::SaveAs ? QStringList{plan.path} : QStringList());
    outcome.write = writePageText(plan.path, page.text);
    if (outcome.reopenLevel())
        outcome.goCommand = QStringLiteral("GO ") + QFileInfo(plan.path).completeBaseName();
    return outcome;
}

} // namespace sorvek
