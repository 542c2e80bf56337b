// TForm1: page marks, the merged print document, the resume, worksheets and the page snapshot.
#include "app/tform1.h"

#include "print/mergejob.h"
#include "print/pagemark.h"
#include "print/printpreview_ui.h"
#include "print/resumerun.h"
#include "print/snapshot_ui.h"
#include "print/worksheet.h"

namespace sorvek {

// Creates the merge job, the resume run and the print preview handshake and wires their signals.
// The print methods below use mergeJob_, resume_ and printPreview_ without a null check, so this
// has to run before any of them.
void TForm1::createPrinting()
{
    mergeJob_ = new PageMergeJob(this);
    connect(mergeJob_, &PageMergeJob::progress, this, [this](int done, int total) {
        ShowNotice(QStringLiteral("合体しています %1/%2").arg(done).arg(total), 1000);
    });
    // A merge with nothing to merge only shows information and stops here. Every other outcome, a
    // failure with a message included, goes to afterPrintDocument, which warns and previews only
    // when a merged path is set.
    connect(mergeJob_, &PageMergeJob::finished, this, [this](const MergeOutcome &outcome) {
        if (outcome.status == MergeOutcome::Status::NothingToMerge) {
            services().prompt->information(this, outcome.message());
            return;
        }
        afterPrintDocument(outcome.mergedPath, outcome.message(), outcome.origin);
    });
    resume_ = new ResumeRun(this);
    connect(resume_, &ResumeRun::finished, this,
            [this](const ResumeOutcome &outcome) { afterPrintDocument(outcome.resumePath, outcome.message(), outcome.origin); });
    printPreview_ = new PrintPreviewHandshake(WebBrowser3, this);
    // Timer5 stops while the preview is open and starts again when it closes. N6Click does the
    // same by hand around WebBrowser1's own print preview.
    connect(printPreview_, &PrintPreviewHandshake::previewOpening, Timer5, qOverload<>(&QTimer::stop));
    connect(printPreview_, &PrintPreviewHandshake::previewClosed, Timer5, qOverload<>(&QTimer::start));
}

// The common end of a merge and a resume. Any message is warned first. Only when a document was
// written is it previewed, and the top level opened again at the current page index with its
// buttons and page rebuilt.
void TForm1::afterPrintDocument(const QString &document, const QString &message, CommandOrigin origin)
{
    if (!message.isEmpty())
        warn(message);
    if (document.isEmpty())
        return;
    printPreview_->start(document, true, origin);
    OpenLevel(levels_.topFolder(), PageIndex(), false, levels_.topOrigin());
    RebuildPageButtons();
    ShowPage(true);
}

void TForm1::SetPageMark(bool on)
{
    if (PageCount() == 0 || refusedOnWebLevel())
        return;
    // The index is taken before the mark is set, so the same page's title and button are refreshed
    // afterwards.
    const int i = PageIndex();
    const PageMarkResult result = setPageMark(levels_.currentPageReference(), levels_.topFolder(), levels_.title(i), on);
    if (result.status == PageMarkResult::Status::Skipped)
        return;
    // A message means the mark was not set. The title, the button and the page are left as they
    // are.
    if (!result.message().isEmpty()) {
        warn(result.message());
        return;
    }
    TiteleLoad(i);
    RefreshPageButton(i);
    ShowPage(true);
}

void TForm1::SetMarkClick()
{
    SetPageMark(true);
}

void TForm1::ClearMarkClick()
{
    SetPageMark(false);
}

void TForm1::MergePages(int mode)
{
    // A second merge never starts while one runs. Without the folders service there is no
    // documents folder to hand the job.
    if (PageCount() == 0 || mergeJob_->isRunning() || !services().folders)
        return;
    // The whole page list goes to the job, and mode is cast back to MergeMode. For example,
    // MergeMarkedClick passes int(MergeMode::Marked).
    mergeJob_->start({levels_.pageList(), levels_.topFolder(), BookFolder, services().folders->documentsFolder(),
                      MergeMode(mode), levels_.topOrigin()});
}

void TForm1::MergeMarkedClick()
{
    MergePages(int(MergeMode::Marked));
}

void TForm1::MergeUnmarkedClick()
{
    MergePages(int(MergeMode::Unmarked));
}

void TForm1::MergeAllClick()
{
    MergePages(int(MergeMode::All));
}

void TForm1::N6Click()
{
    Timer5->stop();
    WebBrowser1->PrintPreview();
    Timer5->start();
}

void TForm1::PrintResumeClick()
{
    Panel12MouseEnter();
    if (PageCount() == 0 || resume_->isRunning() || !services().folders)
        return;
    // The resume run drives the form through these two steps: the first turns to page i and shows
    // it, the second captures the browser area into the path it is given. The run is started from
    // the current PageIndex.
    const ResumeSteps steps{[this](int i) {
                                SetPageIndex(i);
                                ShowPage(true);
                            },
                            [this](const QString &path) { return CaptureBrowserArea(path); }};
    resume_->start({levels_.pageList(), levels_.topFolder(), services().folders->documentsFolder(), PageIndex(),
                    levels_.topOrigin()},
                   steps);
}

void TForm1::BuildWorksheet(int mode)
{
    // There is no running check here, unlike MergePages: writeWorksheet returns its outcome
    // directly.
    if (PageCount() == 0 || !services().folders)
        return;
    const WorksheetOutcome outcome = writeWorksheet({levels_.currentPageReference(), levels_.topFolder(), BookFolder,
                                                     services().folders->documentsFolder(), AnswerFieldMode(mode),
                                                     answerMarks()});
    if (!outcome.message().isEmpty())
        warn(outcome.message());
    // Only a written sheet has a path, so a read or write error warns and opens no preview.
    if (outcome.preview())
        printPreview_->start(outcome.sheetPath, false, levels_.topOrigin());
}

void TForm1::PrintBlankSheetClick()
{
    BuildWorksheet(int(AnswerFieldMode::QuestionSheet));
}

void TForm1::PrintAnswerSheetClick()
{
    BuildWorksheet(int(AnswerFieldMode::AnswerSheet));
}

WriteResult TForm1::CaptureBrowserArea(const QString &path)
{
    if (!services().capture)
        return {false, QStringLiteral("画面を写せません")};
    // The captured size is kabe's width and kabeBrowser's height, each less 2. For example, 800
    // and 600 give 798 × 598.
    return captureSnapshot(*services().capture, kabeBrowser, Image1, {kabe->width() - 2, kabeBrowser->height() - 2}, path);
}

void TForm1::SpeedButton8Click()
{
    Image1->setScaledContents(false);
    // The button toggles. A second click clears SnapshotShown and rebuilds the page buttons
    // instead of capturing.
    if (SnapshotShown) {
        SnapshotShown = false;
        RebuildPageButtons();
        return;
    }
    SnapshotShown = true;
    CaptureBrowserArea(QString());
    kabeBrowser->hide();
}

void TForm1::Image1Click(QPoint pos)
{
    // Each click replaces Image1's pixmap with the zoom around pos, so a second click zooms the
    // zoomed picture. The result also goes to the clipboard when a capture service exists.
    const QPixmap zoomed = zoomSnapshot(Image1->pixmap(), pos);
    Image1->setPixmap(zoomed);
    if (services().capture)
        services().capture->copyToClipboard(zoomed);
}

} // namespace sorvek
