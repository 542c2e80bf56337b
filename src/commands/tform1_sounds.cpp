// TForm1: the page recordings, their play button and the recorder.
#include "app/tform1.h"

#include "commands/pagesound.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace sorvek {

// Returns the page's recording path and, while doing so, sets BitBtn1's Tag to 1 or 0 and shows
// the button only when the file exists. The other methods call it again after the file may have
// changed, so the button matches the disk.
QString TForm1::PageSoundFile()
{
    const QString path = pageSoundFile(windowTitle(), levels_.topFolder(), levels_.depth(), BookFolder);
    const bool exists = QFileInfo(path).isFile();
    BitBtn1->setProperty("Tag", exists ? 1 : 0);
    if (exists) {
        // Set to y 2 before placeBitBtn1 runs, then raised above the widgets it overlaps.
        BitBtn1->move(BitBtn1->x(), 2);
        placeBitBtn1();
        BitBtn1->raise();
    }
    BitBtn1->setVisible(exists);
    return path;
}

void TForm1::RecordPageSound(const QString &path)
{
    if (refusedOnWebLevel())
        return;
    const RecordingStart start = prepareRecording(path);
    if (!start.ok) {
        if (services().prompt)
            services().prompt->warning(this, start.error);
        return;
    }
    const QString recorder = recorderProgram(QCoreApplication::applicationDirPath());
    // keepRecording and the button refresh run even when the recorder did not start.
    if (!WaitForProgram(recorder, {path}))
        ShowNotice(QStringLiteral("録音のプログラムを起動できません: ") + recorder + QStringLiteral("　"), 4000);
    keepRecording(path);
    PageSoundFile();
}

void TForm1::RecordSound()
{
    if (hasPagesForSound(PageCount()))
        RecordPageSound(PageSoundFile());
}

void TForm1::DeleteSound()
{
    if (!hasPagesForSound(PageCount()))
        return;
    const QString path = PageSoundFile();
    if (QFileInfo(path).isFile())
        RecycleFile(path);
}

void TForm1::RecycleFile(const QString &path)
{
    // The file goes to the trash only if the level is not refused, a prompt exists, the user
    // answers yes (No is the default) and a shell exists. The warning comes only when the move
    // itself fails. ShowPage runs in every case.
    if (!refusedOnWebLevel() && services().prompt && services().prompt->question(this, recycleQuestion(path), DefaultAnswer::No) && services().shell
        && !services().shell->moveToTrash(path))
        services().prompt->warning(this, QStringLiteral("ゴミ箱に移せませんでした: ") + path);
    ShowPage(true);
}

void TForm1::Timer3Timer()
{
    // Stopped first, so each start of Timer3 plays the recording at most once.
    Timer3->stop();
    const QString path = PageSoundFile();
    if (QFileInfo(path).isFile() && services().sound)
        services().sound->playFile(path);
}

void TForm1::hSAISEIMouseUp(Qt::MouseButton button)
{
    const QString path = PageSoundFile();
    const bool exists = QFileInfo(path).isFile();
    // The choice rests on the right button and whether the file exists. After Recycle,
    // PageSoundFile hides the button if the file is gone.
    switch (playButtonAction(button == Qt::RightButton, exists)) {
    case PlayButtonAction::Recycle:
        RecycleFile(path);
        PageSoundFile();
        break;
    case PlayButtonAction::Play:
        if (services().sound)
            services().sound->playFile(path);
        break;
    case PlayButtonAction::Nothing:
        break;
    }
    // Focus goes back to the current page's button when there is one.
    if (PageButton *current = PageButtons.value(PageIndex()))
        current->setFocus();
}

} // namespace sorvek
