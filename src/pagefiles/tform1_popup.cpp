// TForm1: the page popup menu of a right click on a page button, its shortcuts and help item.
#include "app/tform1.h"

#include "app/pictures_ui.h"
#include "commands/mwex.h"
#include "commands/texthelpers.h"
#include "pagefiles/pagepopup.h"
#include "pagefiles/shortcutlaunch.h"

#include <QApplication>
#include <QFileInfo>
#include <QMimeDatabase>

namespace sorvek {

namespace {

// ImageList2: the pictures of the page items.
QIcon popupImage(int index)
{
    // Seven glyphs indexed by a popup item's image number; any index outside 0 to 6 gives an empty
    // icon, and the action then shows no picture.
    static const char16_t *const symbols[] = {u"✎", u"⌘", u"〆", u"印", u"書", u"✕", u"♪"};
    if (index < 0 || index > 6)
        return {};
    return pictures::glyph(QString::fromUtf16(symbols[index]), {16, 16}, Qt::darkBlue);
}

} // namespace

// Builds the menu from the items pagePopupItems returns for the current page, after appending the
// top folder's shortcuts to ListBox3 so that a Shortcut item's tag indexes that list when F10Click
// runs; FreePagePopup clears the list and deletes the menu again.
void TForm1::BuildPagePopup()
{
    // With no pages nothing is built, and pagePopup_ and ListBox3 stay as they were.
    if (PageCount() == 0)
        return;
    pagePopup_ = new QMenu(this);
    pagePopup_->setObjectName(QStringLiteral("PagePopup"));
    ListBox3.append(folderShortcuts(levels_.topFolder()));
    // The Help item is offered only when the help file exists in the top folder; HelpClick checks
    // the file again when clicked.
    const bool hasHelp = QFileInfo(levels_.topFolder() + HelpFileName).isFile();
    const bool webLevel = levels_.topOrigin().isWeb();
    for (const PopupItem &item : pagePopupItems(levels_.currentPageReference(), ListBox3, hasHelp)) {
        if (item.kind == PopupItem::Kind::Separator) {
            pagePopup_->addSeparator();
            continue;
        }
        QAction *action = pagePopup_->addAction(popupImage(item.image), item.caption);
        // Named by its caption so the action can be found among the menu's children.
        action->setObjectName(item.caption);
        // On a web level every item is still listed but disabled unless usableOnWebLevel allows
        // it.
        action->setEnabled(!webLevel || usableOnWebLevel(item));
        switch (item.kind) {
        case PopupItem::Kind::Shortcut:
            // The tag is captured by value, so the action still opens the shortcut at that index
            // of ListBox3 after the item list is gone.
            connect(action, &QAction::triggered, this, [this, tag = item.tag] { F10Click(tag); });
            break;
        case PopupItem::Kind::Help:
            connect(action, &QAction::triggered, this, &TForm1::HelpClick);
            break;
        case PopupItem::Kind::Command:
            // A command that maps to no handler, such as None, leaves the action shown and enabled
            // but connected to nothing.
            if (const PopupHandler handler = PagePopupHandler(item.command))
                connect(action, &QAction::triggered, this, handler);
            break;
        case PopupItem::Kind::Separator:
            break;
        }
    }
}

void TForm1::FreePagePopup()
{
    ListBox3.clear();
    delete pagePopup_;
    pagePopup_ = nullptr;
}

TForm1::PopupHandler TForm1::PagePopupHandler(PopupCommand command)
{
    // No default: a command without a handler here does not compile.
    switch (command) {
    case PopupCommand::None:
        return nullptr;
    case PopupCommand::EditPage:
        return &TForm1::EditPageClick;
    case PopupCommand::ButtonOrder:
        return &TForm1::ButtonOrderClick;
    case PopupCommand::PageDelete:
        return &TForm1::PageDeleteClick;
    case PopupCommand::DeleteOrphanFiles:
        return &TForm1::DeleteOrphanFilesClick;
    case PopupCommand::SaveToArchive:
        return &TForm1::SaveToArchiveClick;
    case PopupCommand::LookLink:
        return &TForm1::LookLinkClick;
    case PopupCommand::LookRemove:
        return &TForm1::LookRemoveClick;
    case PopupCommand::SetMark:
        return &TForm1::SetMarkClick;
    case PopupCommand::ClearMark:
        return &TForm1::ClearMarkClick;
    case PopupCommand::MergeMarked:
        return &TForm1::MergeMarkedClick;
    case PopupCommand::MergeUnmarked:
        return &TForm1::MergeUnmarkedClick;
    case PopupCommand::MergeAll:
        return &TForm1::MergeAllClick;
    case PopupCommand::RecordSound:
        return &TForm1::RecordSound;
    case PopupCommand::DeleteSound:
        return &TForm1::DeleteSound;
    case PopupCommand::PrintBlankSheet:
        return &TForm1::PrintBlankSheetClick;
    case PopupCommand::PrintAnswerSheet:
        return &TForm1::PrintAnswerSheetClick;
    case PopupCommand::PrintResume:
        return &TForm1::PrintResumeClick;
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer.
    return nullptr;
}

// Opens the shortcut at ListBox3's tag for the page WebBrowser1 shows: shortcutLaunch builds the
// program and arguments from the shortcut and the page, and the lookup of the command registered
// for the shortcut's MIME type runs only if it calls that lambda.
void TForm1::F10Click(int tag)
{
    if (refusedOnWebLevel())
        return;
    const QUrl url = WebBrowser1->LocationURL();
    const QString shown = url.toString();
    const QString suffix = QFileInfo(url.path()).suffix();
    ShowNotice((suffix.isEmpty() ? shown : shown.left(shown.size() - suffix.size() - 1)) + QLatin1Char(' '), 2000);
    // QList::value returns an empty string for a tag out of range, which leaves the shortcut as
    // the top folder itself.
    const QString shortcut = levels_.topFolder() + ListBox3.value(tag);
    // A local page is handed over as a file path, any other as its full address.
    const QString page = url.isLocalFile() ? url.toLocalFile() : shown;
    const auto registered = [this, &shortcut] {
        const QString type = QMimeDatabase().mimeTypeForFile(shortcut).name();
        return services().shell ? registeredCommandFor(*services().shell, type, applicationFolders()) : QString();
    };
    const std::optional<ShortcutLaunch> launch = shortcutLaunch(shortcut, page, registered);
    // The program starts only when a launch was built and a process launcher exists; otherwise, or
    // if starting fails, the shortcut opens with the desktop's default handler.
    const bool started = launch && services().processes
        && services().processes->startDetached(launch->program, launch->arguments, levels_.topFolder());
    if (!started && services().shell)
        services().shell->openWithDefault(shortcut); // nothing here can hand the page over
    // Lets pending events run before the page is shown again.
    QApplication::processEvents();
    ShowPage(true);
}

void TForm1::HelpClick()
{
    // Shows the help file in WebBrowser1 after collapsing the other three panes to zero height;
    // without the file it opens HelpURL with the desktop's default handler, if there is one.
    const QString help = levels_.topFolder() + HelpFileName;
    if (QFileInfo(help).isFile()) {
        WebBrowser3->resize(WebBrowser3->width(), 0);
        kabeKR->resize(kabeKR->width(), 0);
        WebBrowser2->resize(WebBrowser2->width(), 0);
        WebBrowser1->Navigate(QUrl::fromLocalFile(help), pageShowStart(true));
    } else if (services().shell) {
        services().shell->openWithDefault(HelpURL);
    }
}

} // namespace sorvek
