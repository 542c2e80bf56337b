// TForm1: deleting, archiving and renumbering page files, and editing the side menu.
#include "app/tform1.h"

#include "pagefiles/linkedfiles.h"
#include "pagefiles/pagenumbering.h"
#include "pagefiles/sidemenu.h"
#include "pagefiles/unneededfiles.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace sorvek {

// The handlers check each of these windows before use and do nothing while the one they need is
// null.
void TForm1::SetFileTools(TForm3 *fileTool, TForm5 *order, TForm10 *menu)
{
    Form3 = fileTool;
    Form5 = order;
    Form10 = menu;
}

// Timer5 restarts whatever the dialog returned.
int TForm1::showModal(QDialog *dialog)
{
    // The file watch pauses while a modal window is open.
    Timer5->stop();
    const int result = dialog->exec();
    Timer5->start();
    return result;
}

void TForm1::warn(const QString &text)
{
    // Without a prompt service the warning is dropped without a trace.
    if (services().prompt)
        services().prompt->warning(this, text);
}

bool TForm1::CloseMemoForPageTool()
{
    // This is true when there is no memo window or its Tag is 0. Otherwise it is the result of
    // close(), and a refused close stops the calling page tool.
    return !Form12 || Form12->Tag == 0 || Form12->close();
}

void TForm1::PageDeleteClick()
{
    ManagePageFiles(PageFileMode::Delete);
}

void TForm1::SaveToArchiveClick()
{
    if (PageCount() > 0)
        ManagePageFiles(PageFileMode::Archive);
}

// This collects the files linked from the current page and shows Form3 with them. After the dialog
// it reopens the level, because files may have been deleted or moved.
void TForm1::ManagePageFiles(PageFileMode mode)
{
    const QString item = levels_.currentPageReference();
    if (!Form3 || refusedOnWebLevel() || !pageFileTaskAllowed(mode, windowTitle(), item, levels_.topFolder(), BookFolder)
        || !CloseMemoForPageTool())
        return;
    IndexedFolder = QStringLiteral("xxx");
    LinkedFileCollector collector(levels_.topFolder(), BookFolder);
    collector.collect(pageFileTaskPath(levels_.topFolder(), item));
    for (const QString &notice : collector.commandLinkNotices())
        services().prompt->information(this, notice);
    Form3->BookFolder = BookFolder;
    Form3->Prepare(fileToolCaption(mode), mode == PageFileMode::Delete, collector.files());
    showModal(Form3);
    HighlightCurrent = true;
    OpenLevel(levels_.topFolder(), PageIndex(), false, levels_.topOrigin());
    // Result 2 rebuilds every page button; any other result refreshes only the current page's
    // button.
    if (Form3->FileToolResult == 2)
        RebuildPageButtons();
    else
        RefreshPageButton(PageIndex());
    ShowPage(true);
}

void TForm1::DeleteOrphanFilesClick()
{
    if (!Form3 || refusedOnWebLevel() || !CloseMemoForPageTool())
        return;
    const UnneededFiles found = findUnneededFiles(levels_.topFolder(), levels_.pageList(), BookFolder);
    for (const QString &notice : found.commandLinkNotices)
        services().prompt->information(this, notice);
    // When there is nothing to delete, the user gets a message and Form3 never opens.
    if (found.files.isEmpty()) {
        services().prompt->information(this, noUnneededFilesMessage());
        return;
    }
    Form3->BookFolder = BookFolder;
    Form3->Prepare(unneededFilesCaption(), true, found.files);
    showModal(Form3);
    HighlightCurrent = true;
    if (Form3->FileToolResult == 2)
        RebuildPageButtons();
    else
        RefreshPageButton(PageIndex());
    ShowPage(true);
}

void TForm1::ButtonOrderClick()
{
    // A target of 0 makes MovePageAndRenumber ask the user for the position.
    MovePageAndRenumber(PageIndex(), 0);
}

void TForm1::MovePageAndRenumber(int from, int to)
{
    if (refusedOnWebLevel() || !CloseMemoForPageTool())
        return;
    // A position given by the program places a new page, wherever its name sorted it.
    const bool placing = to != 0;
    if (to == 0) {
        if (!Form5)
            return;
        Form5->Prepare(PageIndex(), PageCount());
        if (showModal(Form5) != QDialog::Accepted) {
            // A cancelled dialog with Tag 1 strips the page numbers instead of moving the page.
            if (Form5->Tag == 1)
                StripPageNumbers();
            return;
        }
        const std::optional<int> position = positionFromDialog(Form5->Memo1->text(), PageCount());
        // A position that cannot be parsed ends here, before anything is renamed.
        if (!position)
            return;
        to = *position;
        IndexedFolder = QStringLiteral("xxx");
    }
    const PageMoveResult moved = movePageAndRenumber(levels_.topFolder(), levels_.pageList(), from, to, placing);
    // A refused move leaves the current page where it was.
    if (moved.renames.ok)
        SetPageIndex(moved.position);
    else
        warn(moved.renames.error);
    // The level is reopened and the buttons are rebuilt whether or not the move succeeded.
    OpenLevel(levels_.topFolder(), PageIndex(), false, levels_.topOrigin());
    RebuildPageButtons();
    ShowPage(true);
}

void TForm1::StripPageNumbers()
{
    // The question defaults to No; without a prompt service nothing is stripped.
    if (refusedOnWebLevel() || !services().prompt
        || !services().prompt->question(this, QStringLiteral("ファイル名を書き換えていいですか"), DefaultAnswer::No)
        || !CloseMemoForPageTool())
        return;
    IndexedFolder = QStringLiteral("xxx");
    const RenameBatchResult stripped = stripPageNumbers(levels_.topFolder(), levels_.pageList());
    if (!stripped.ok)
        warn(stripped.error);
    OpenLevel(levels_.topFolder(), PageIndex(), false, levels_.topOrigin());
    RebuildPageButtons();
    ShowPage(true);
}

void TForm1::N3Click()
{
    if (!Form10)
        return;
    const QString path = sideMenuPath(BookFolder);
    const SideMenuRead read = readSideMenu(path);
    if (!read.ok) {
        warn(QStringLiteral("メニューのページを読めません: ") + read.error);
        return;
    }
    Form10->Memo1->setPlainText(sideMenuDialogText(read.parts.region));
    Form10->setWindowTitle(path);
    // The dialog stays open with the names as typed until they are saved or it is closed.
    Form10->SaveMenu = [this, path, parts = read.parts](const QString &names) { return writeSideMenu(path, parts, names); };
    const int result = showModal(Form10);
    Form10->SaveMenu = nullptr;
    if (result != QDialog::Accepted)
        return;
    // After a save the view goes home and reloads the side menu so that the new names show.
    IndexedFolder = QStringLiteral("xxx");
    GoHome();
    LoadSideMenu();
}

bool TForm1::writeSideMenu(const QString &path, const SideMenuParts &parts, const QString &names)
{
    const WriteResult written = saveSideMenu(path, parts, names);
    if (!written)
        warn(QStringLiteral("メニューを保存できません: ") + written.error + QStringLiteral("。メニューのページはそのままです。"));
    // A false result tells the dialog that the save failed.
    return bool(written);
}

} // namespace sorvek
