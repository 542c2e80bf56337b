// The editor window offscreen, with fake services, on real pictures in a temporary folder.
#include "editor/tform2.h"

#include "authoring/pageeditfields.h"
#include "authoring/pagesave.h"
#include "fakes/fakeplatform.h"
#include "testutil.h"

#include <QGroupBox>
#include <QImage>
#include <QImageReader>
#include <QInputMethodEvent>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <memory>

using namespace sorvek;

namespace {

// File dialogs that also remember where they were opened.
class RecordingDialogs : public fakes::FakeFileDialogs {
public:
    // Notes the start folder before handing over, so tests can check where an open dialog begins;
    // the chosen path still comes from the base fake's queued answers.
    QString openFile(const QString &title, const QString &folder, const QString &filter) override
    {
        opened.append(folder);
        return FakeFileDialogs::openFile(title, folder, filter);
    }
    // Notes the suggested path before handing over; a test that queues no answer gets the base
    // fake's reply, which the editor treats as a cancelled save.
    QString saveFile(const QString &title, const QString &suggestedPath, const QString &filter) override
    {
        suggested.append(suggestedPath);
        return FakeFileDialogs::saveFile(title, suggestedPath, filter);
    }
    // Both lists only grow, in call order, for the life of one fixture, so a size check counts
    // every dialog of the test.
    QStringList opened, suggested;
};

// Each test gets a fresh temporary folder, a fresh fake platform and a fresh editor window, so
// nothing is shared between tests.
class EditorWindowTest : public ::testing::Test {
protected:
    // Order matters: the services are copied from the fake platform and their file dialogs are
    // swapped for the recording fake before the form is built, so the form uses the recording
    // dialogs. The window title is the page path that the save dialog later suggests, and
    // PaintProgram is cleared so no drawing program runs unless a test sets one.
    void SetUp() override
    {
        // The trailing slash lets tests build paths as folder plus a bare name, as in folder +
        // "frog.bmp".
        folder = dir.path() + QLatin1Char('/');
        PlatformServices services = platform.services();
        services.fileDialogs = &dialogs;
        form = std::make_unique<TForm2>(services);
        form->Folder = folder;
        form->PaintProgram.clear();
        form->setWindowTitle(folder + QStringLiteral("1010_frog.html"));
    }

    // Tests set fields on the form before calling this; showing it runs the state load, and the
    // short wait lets queued events finish before the checks.
    TForm2 &show()
    {
        form->show();
        QTest::qWait(5);
        return *form;
    }

    // Writes a solid green picture of the given size under the temporary folder, creating
    // subfolders such as "other/" first, and returns its absolute path; a failed save is recorded
    // but the path is still returned.
    QString picture(const QString &name, QSize size, const char *format = "PNG")
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::green);
        const QString path = QDir(dir.path()).filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    // Clicks at the widget's centre; the right-button form drives the editor's right-click
    // commands.
    static void click(QWidget *w, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(w, button, {}, QPoint(w->width() / 2, w->height() / 2));
    }

    // The anchor stays at from and the cursor moves to to, so the selection covers characters from
    // up to to; on "あいう", select(memo, 0, 2) selects "あい".
    static void select(QTextEdit *memo, int from, int to)
    {
        QTextCursor c = memo->textCursor();
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        memo->setTextCursor(c);
    }

    // Members are destroyed in reverse order, so the form goes first, before the dialogs and
    // platform it was given, and the folder is removed last.
    QTemporaryDir dir;
    QString folder;
    fakes::FakePlatform platform;
    RecordingDialogs dialogs;
    std::unique_ptr<TForm2> form;
};

// ---- Layout modes -----------------------------------------------------------------------------

struct LayoutCase {
    // name becomes the test's suffix; edit7 and tableTag are fed into the form before show; the
    // rest are the expected results, where raised names the one layout button that must appear
    // pressed.
    const char *name;
    QString edit7;
    int tableTag;
    int panel6Tag;
    const char *raised;
    int panel7Height;
    bool pictureShown;
    bool gridShown;
};

class LayoutModes : public EditorWindowTest, public ::testing::WithParamInterface<LayoutCase> {};

// Only the picture tag and the table flag differ between cases; ETAGSRC1 is always a bare
// paragraph tag.
TEST_P(LayoutModes, StateLoadChoosesTheLayout)
{
    const LayoutCase &c = GetParam();
    // The picture file must exist for the image layouts to read a size from it.
    picture(QStringLiteral("a.png"), {320, 240});
    form->Edit7 = c.edit7;
    form->ETAGSRC1 = QStringLiteral("<P>");
    form->ETAGHYO1Tag = c.tableTag;
    TForm2 &f = show();
    EXPECT_EQ(f.Panel6Tag, c.panel6Tag);
    const QStringList layoutButtons{QStringLiteral("SpeedButton3"), QStringLiteral("SpeedButton23"),
                                    QStringLiteral("SpeedButton10"), QStringLiteral("SpeedButton11"),
                                    QStringLiteral("SpeedButton12")};
    // Exactly one of the five layout buttons is pressed: autoRaise is false only for the case's
    // raised button.
    for (const QString &name : layoutButtons)
        EXPECT_EQ(f.findChild<SpeedButton *>(name)->autoRaise(), name != QLatin1String(c.raised)) << name.toStdString();
    EXPECT_EQ(f.Panel7->height(), c.panel7Height);
    EXPECT_EQ(f.Panel6->isVisible(), c.pictureShown);
    EXPECT_EQ(f.Panel16->isVisible(), c.gridShown);
    // The picture controls are enabled only in an image layout, where Panel6Tag is 1, 2 or 3.
    EXPECT_EQ(f.GroupBox3->isEnabled(), c.panel6Tag > 0);
    const QRect memo2 = f.Panel4->geometry();
    // A left picture sits at x 0; a right picture ends at the parent's edge, and right() + 1 is
    // used because QRect::right() is x + width - 1.
    if (c.panel6Tag == 2) {
        EXPECT_EQ(f.Panel6->x(), 0);
    }
    if (c.panel6Tag == 3) {
        EXPECT_EQ(f.Panel6->geometry().right() + 1, f.Panel6->parentWidget()->width());
    }
    if (c.pictureShown) {
        EXPECT_FALSE(memo2.intersects(f.Panel6->geometry())) << "the text fills what the picture leaves";
    }
}

// Six cases: the last shows that the table flag wins over a picture tag, giving the table layout
// with no picture; the right case uses upper-case SRC and RIGHT and no size, and is still
// recognised.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutModes,
    ::testing::Values(
        LayoutCase{"TextOnly", QString(), 0, 0, "SpeedButton3", 400, false, false},
        LayoutCase{"Table", QString(), 1, 0, "SpeedButton23", 80, false, true},
        LayoutCase{"ImageCentre", QStringLiteral("<IMG src=\"a.png\" width=\"320\" height=\"240\" align=\"center\">"), 0,
                   1, "SpeedButton11", 200, true, false},
        LayoutCase{"ImageLeft", QStringLiteral("<IMG src=\"a.png\" width=\"320\" height=\"240\" align=\"left\">"), 0, 2,
                   "SpeedButton10", 250, true, false},
        LayoutCase{"ImageRight", QStringLiteral("<IMG SRC=\"a.png\" align=\"RIGHT\">"), 0, 3, "SpeedButton12", 250, true,
                   false},
        LayoutCase{"PictureWithTableCellsIsTable", QStringLiteral("<IMG src=\"a.png\" align=\"left\">"), 1, 0,
                   "SpeedButton23", 80, false, true}),
    [](const auto &row) { return std::string(row.param.name); });

// The first row of the table is the framed text: in the table layout it stays in sight above the
// grid, below both headings, and the text paragraph keeps room below the grid.
TEST_F(EditorWindowTest, TableLayoutKeepsHeadingsAndFramedTextInSight)
{
    // The table flag is set before show, so the state load chooses the table layout.
    form->ETAGHYO1Tag = 1;
    TForm2 &f = show();
    ASSERT_TRUE(f.Panel16->isVisible());
    // Panel7's own rectangle, with its origin at 0, 0, so the mapped memo rectangles compare
    // against it directly.
    const QRect panel7(QPoint(0, 0), f.Panel7->size());
    // Each memo is mapped into Panel7's coordinates; containment means none of them is cut off or
    // pushed out of sight.
    for (QTextEdit *memo : {f.Memo4, f.Memo5, f.Memo1}) {
        const QRect shown(memo->mapTo(f.Panel7, QPoint(0, 0)), memo->size());
        EXPECT_TRUE(memo->isVisible()) << memo->objectName().toStdString();
        EXPECT_TRUE(panel7.contains(shown)) << memo->objectName().toStdString();
    }
    EXPECT_EQ(f.Panel7->height(), 80);
    EXPECT_GE(f.Memo1->height(), 20);
    // The grid is divided by 14 row heights; with 24 pixels or more each, a line of text fits in a
    // row.
    EXPECT_GE(f.Panel16->height() / 14, 24) << "a grid row holds a line of text";
    // Text is typed into one narrow cell to check that no vertical scroll bar appears: the
    // viewport may be at most 4 pixels narrower than the cell.
    QTextEdit *cell = f.findChild<QTextEdit *>(QStringLiteral("Memo13"));
    cell->setPlainText(QStringLiteral("春"));
    QTest::qWait(5);
    EXPECT_GE(cell->viewport()->width(), cell->width() - 4) << "no scroll bar takes the narrow cells' room";
    // The text paragraph below the grid keeps at least 60 pixels and still ends inside its parent.
    EXPECT_GE(f.Panel4->height(), 60);
    EXPECT_LE(f.Panel4->geometry().bottom(), f.Panel4->parentWidget()->height());
}

// Showing the window leaves the page's tags alone; only a layout click rewrites ETAGSRC1 and
// Edit7. The centre layout writes 740 by 600 into the tag while the size field still shows the
// picture's own 320.
TEST_F(EditorWindowTest, ImageLayoutsWriteTheirTags)
{
    picture(QStringLiteral("a.png"), {320, 240});
    form->ETAGSRC1 = QStringLiteral("<P>");
    form->Edit7 = QStringLiteral("<IMG src=\"a.png\" width=\"320\" height=\"240\" align=\"center\">");
    TForm2 &f = show();
    EXPECT_EQ(f.Panel6Tag, 1);
    EXPECT_EQ(f.ETAGSRC1, QStringLiteral("<P>")) << "showing a layout leaves the tags as the page gave them";
    EXPECT_EQ(f.Edit7, QStringLiteral("<IMG src=\"a.png\" width=\"320\" height=\"240\" align=\"center\">"));
    click(f.SpeedButton11);
    EXPECT_EQ(f.ETAGSRC1, QStringLiteral("<P align=\"center\">"));
    EXPECT_EQ(f.Edit7, QStringLiteral("<IMG src=\"a.png\" width=\"740\" height=\"600\" align=\"center\">"));
    EXPECT_EQ(f.GX->text(), QStringLiteral("320")) << "the fields keep the real size until saving";
    click(f.SpeedButton10);
    EXPECT_EQ(f.Panel6Tag, 2);
    EXPECT_EQ(f.ETAGSRC1, QStringLiteral("<P>"));
    EXPECT_TRUE(f.Edit7.contains(QStringLiteral("align=\"left\"")));
    // The text-only layout clears the picture tag and name, yet the following right layout
    // restores a.png, so the editor keeps the picture name across the text-only layout.
    click(f.SpeedButton3);
    EXPECT_EQ(f.Panel6Tag, 0);
    EXPECT_TRUE(f.Edit7.isEmpty());
    EXPECT_TRUE(f.Gname->text().isEmpty());
    click(f.SpeedButton12);
    EXPECT_EQ(f.Panel6Tag, 3);
    EXPECT_EQ(f.Gname->text(), QStringLiteral("a.png")) << "an image layout brings the picture back";
}

// The heading tag mentions left in its class attribute and center in its align attribute, and both
// matching buttons end up pressed while the memo follows center. ETAGH2 is never set, so its left
// button is pressed with SpeedButton7Tag 0. The table tag placed right leaves the table text
// aligned left.
TEST_F(EditorWindowTest, StateLoadRaisesEveryAlignmentTheTagMentions)
{
    form->ETAGH1 = QStringLiteral("<H1 class=\"left\" align=\"center\">");
    form->ETAGHYO1 = QStringLiteral("align=\"right\"");
    TForm2 &f = show();
    EXPECT_FALSE(f.SpeedButton4->autoRaise());
    EXPECT_FALSE(f.SpeedButton5->autoRaise());
    EXPECT_TRUE(f.SpeedButton6->autoRaise());
    EXPECT_EQ(f.Memo4->document()->defaultTextOption().alignment(), Qt::AlignHCenter);
    EXPECT_FALSE(f.SpeedButton7->autoRaise()) << "no alignment: left is the default";
    EXPECT_EQ(f.SpeedButton7Tag, 0);
    EXPECT_FALSE(f.SpeedButton21->autoRaise());
    EXPECT_EQ(f.Memo1->document()->defaultTextOption().alignment(), Qt::AlignLeft) << "a table placed right keeps text left";
}

// Edit7 holds plain link text rather than an IMG tag, so the layout stays text only and the link
// fields keep what was put in them.
TEST_F(EditorWindowTest, PlainLinkParagraphSurvivesTheStateLoad)
{
    form->Edit2->setText(QStringLiteral("next.html"));
    form->Edit3->setText(QStringLiteral("つぎへ"));
    form->Edit7 = QStringLiteral("つぎへ");
    TForm2 &f = show();
    EXPECT_EQ(f.Panel6Tag, 0);
    EXPECT_EQ(f.Edit2->text(), QStringLiteral("next.html"));
    EXPECT_EQ(f.Edit3->text(), QStringLiteral("つぎへ"));
}

// ---- Grid and style ---------------------------------------------------------------------------

TEST_F(EditorWindowTest, GridCellsFollowThe596By508Example)
{
    TForm2 &f = show();
    AlignPanel::setAlign(f.Panel16, Align::None);
    f.Panel16->setVisible(true);
    f.Panel16->resize(596, 508);
    // Rows are 36 high, so y 252 is seven rows down and y 288 eight; the last cell starts at 432
    // and takes the remaining 508 - 432 = 76 pixels across the full width; the widest column runs
    // from 443 to 596.
    EXPECT_EQ(f.Memo(3)->geometry(), QRect(0, 0, 74, 36));
    EXPECT_EQ(f.Memo(7)->geometry(), QRect(148, 0, 59, 36));
    EXPECT_EQ(f.Memo(12)->geometry(), QRect(443, 0, 153, 36));
    EXPECT_EQ(f.Memo(68)->geometry(), QRect(443, 252, 153, 36));
    EXPECT_EQ(f.Memo(71)->geometry(), QRect(148, 288, 448, 36));
    EXPECT_EQ(f.Memo(81)->geometry(), QRect(0, 432, 596, 76));
}

// Style 3 sets 16 point in the grid; switching to style 4 sets the heading to 26 point but keeps
// the grid at 16, and only the chosen style button appears pressed.
TEST_F(EditorWindowTest, CoverStyleKeepsTheGridFontOfThePreviousStyle)
{
    TForm2 &f = show();
    click(f.SpeedButton18);
    EXPECT_EQ(f.GroupBox1Tag, 3);
    EXPECT_EQ(f.Memo(40)->font().pointSize(), 16);
    click(f.SpeedButton13);
    EXPECT_EQ(f.GroupBox1Tag, 4);
    EXPECT_EQ(f.Memo4->font().pointSize(), 26);
    EXPECT_EQ(f.Memo(40)->font().pointSize(), 16);
    EXPECT_FALSE(f.SpeedButton13->autoRaise());
    EXPECT_TRUE(f.SpeedButton18->autoRaise());
}

// ---- Closing ----------------------------------------------------------------------------------

TEST_F(EditorWindowTest, SaveOfAnUntouchedPageClosesAtOnce)
{
    form->Edit1->setText(QStringLiteral("かえる"));
    TForm2 &f = show();
    click(f.BitBtn1);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.EditResult, 1);
    EXPECT_EQ(f.BitBtn1Tag, 0);
    EXPECT_TRUE(dialogs.suggested.isEmpty());
    EXPECT_EQ(f.Tag, 0);
}

// Editing the caption after show updates Label5 at once, and that change makes saving ask for a
// file name.
TEST_F(EditorWindowTest, ChangedCaptionAsksForANameAndCancelKeepsEditing)
{
    form->Edit1->setText(QStringLiteral("かえる"));
    TForm2 &f = show();
    f.Edit1->setText(QStringLiteral("かえる2"));
    EXPECT_EQ(f.Label5, QStringLiteral("かえる2"));
    click(f.BitBtn1);
    // Exactly one save dialog, suggesting the window title's path; no answer is queued, so the
    // save is cancelled and the window stays.
    ASSERT_EQ(dialogs.suggested.size(), 1);
    EXPECT_EQ(dialogs.suggested[0], folder + QStringLiteral("1010_frog.html"));
    EXPECT_TRUE(f.isVisible()) << "a cancelled save dialog keeps the window open";
    EXPECT_EQ(f.EditResult, 1);
    // Prompt answers are used in order; true here confirms throwing the changes away, which closes
    // as rejected while EditResult stays 1.
    platform.prompt.answers = {true}; // throw the changed caption away
    f.close();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(f.EditResult, 1);
    EXPECT_EQ(f.BitBtn1Tag, 0);
}

// The queued save-as answer has no extension, and the editor appends ".html"; ClosingResult
// reports the same three values the form holds.
TEST_F(EditorWindowTest, ConfirmedSaveAsNameGetsTheHtmlExtension)
{
    form->Label5 = folder + QStringLiteral("new.html");
    dialogs.answers.push_back(folder + QStringLiteral("1020_toad"));
    TForm2 &f = show();
    click(f.BitBtn3);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.EditResult, 2);
    EXPECT_EQ(f.BitBtn1Tag, 1);
    EXPECT_EQ(f.SaveDialog1FileName, folder + QStringLiteral("1020_toad.html"));
    const EditorClosing closing = f.ClosingResult();
    EXPECT_EQ(closing.editResult, 2);
    EXPECT_EQ(closing.bitBtn1Tag, 1);
    EXPECT_EQ(closing.saveDialogFileName, f.SaveDialog1FileName);
}

// EditResult is preset to 2 to show that the close button resets it to 0; the CloseMemo callback
// must run exactly once.
TEST_F(EditorWindowTest, CloseButtonSavesNothingAndClosesTheMemo)
{
    int memoClosed = 0;
    form->CloseMemo = [&] { ++memoClosed; };
    form->EditResult = 2;
    TForm2 &f = show();
    click(f.BitBtn2);
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(f.EditResult, 0);
    EXPECT_EQ(memoClosed, 1);
    EXPECT_EQ(f.GXTag, 0);
    EXPECT_EQ(f.Image1Tag, 0);
}

// The picture exists when the state load runs and is deleted before saving. BitBtn3 then drops the
// picture tag, the paragraph tag and the name, but keeps the link in Edit2.
TEST_F(EditorWindowTest, QuizSaveDropsAPictureWhoseFileIsGone)
{
    const QString path = picture(QStringLiteral("a.png"), {320, 240});
    form->ETAGSRC1 = QStringLiteral("<P>");
    form->Edit7 = QStringLiteral("<IMG src=\"a.png\" width=\"320\" height=\"240\" align=\"left\">");
    form->Edit2->setText(QStringLiteral("x.html"));
    TForm2 &f = show();
    QFile::remove(path);
    click(f.BitBtn3);
    EXPECT_EQ(f.EditResult, 2);
    EXPECT_TRUE(f.Edit7.isEmpty());
    EXPECT_TRUE(f.ETAGSRC1.isEmpty());
    EXPECT_TRUE(f.Gname->text().isEmpty());
    EXPECT_EQ(f.Edit2->text(), QStringLiteral("x.html")) << "the link stays";
}

// The scroll bar value 160 becomes the width, and the height keeps the 320 by 240 proportion: 160
// × 240 / 320 = 120. Saving writes both numbers into the tag.
TEST_F(EditorWindowTest, SaveWritesTheSizeFieldsIntoThePicture)
{
    picture(QStringLiteral("a.png"), {320, 240});
    form->ETAGSRC1 = QStringLiteral("<P>");
    form->Edit7 = QStringLiteral("<IMG src=\"a.png\" width=\"320\" height=\"240\" align=\"left\">");
    TForm2 &f = show();
    f.ScrollBar1->setValue(160);
    EXPECT_EQ(f.GY->text(), QStringLiteral("120"));
    click(f.BitBtn1);
    EXPECT_EQ(f.Edit7, QStringLiteral("<IMG src=\"a.png\" width=\"160\" height=\"120\" align=\"left\">"));
}

// Typed keys other than digits are dropped: from "12a.5-" only "125" is kept.
TEST_F(EditorWindowTest, SizeFieldsTakeWholeNumbersOnly)
{
    TForm2 &f = show();
    click(f.SpeedButton11);
    f.GX->clear();
    QTest::keyClicks(f.GX, QStringLiteral("12a.5-"));
    EXPECT_EQ(f.GX->text(), QStringLiteral("125"));
}

// ---- Pictures ---------------------------------------------------------------------------------

TEST_F(EditorWindowTest, ChoosingATakenNameAsksAndNoKeepsTheFolderFile)
{
    const QString inFolder = picture(QStringLiteral("frog.png"), {10, 10});
    const QByteArray before = testutil::readBytes(inFolder);
    const QString elsewhere = picture(QStringLiteral("other/frog.png"), {64, 48});
    dialogs.answers.push_back(elsewhere);
    platform.prompt.answers.push_back(false);
    TForm2 &f = show();
    click(f.SpeedButton11);
    click(f.SpeedButton1);
    ASSERT_EQ(platform.prompt.messages.size(), 1);
    EXPECT_TRUE(platform.prompt.messages[0].contains(QStringLiteral("frog.png")));
    EXPECT_EQ(testutil::readBytes(inFolder), before);
    EXPECT_NE(f.Gname->text(), QStringLiteral("frog.png"));
}

// Answering yes copies the outside file over the folder one, and the size field then shows the new
// picture's width of 64, in the centre layout.
TEST_F(EditorWindowTest, ChoosingATakenNameAndYesReplacesIt)
{
    const QString inFolder = picture(QStringLiteral("frog.png"), {10, 10});
    const QString elsewhere = picture(QStringLiteral("other/frog.png"), {64, 48});
    dialogs.answers.push_back(elsewhere);
    platform.prompt.answers.push_back(true);
    TForm2 &f = show();
    click(f.SpeedButton11);
    click(f.SpeedButton1);
    EXPECT_EQ(testutil::readBytes(inFolder), testutil::readBytes(elsewhere));
    EXPECT_EQ(f.Gname->text(), QStringLiteral("frog.png"));
    EXPECT_EQ(f.SpeedButton17Tag, 2);
    EXPECT_TRUE(f.Edit7.startsWith(QStringLiteral("<IMG src=\"frog.png\"")));
    EXPECT_EQ(f.GX->text(), QStringLiteral("64"));
    EXPECT_EQ(f.Panel6Tag, 1);
}

// A picture already in the folder is used as it is: no question is asked, and the open dialog
// starts in the page folder.
TEST_F(EditorWindowTest, ChoosingAPictureOfTheFolderCopiesNothingAndAsksNothing)
{
    const QString inFolder = picture(QStringLiteral("frog.png"), {40, 30});
    dialogs.answers.push_back(inFolder);
    TForm2 &f = show();
    click(f.SpeedButton11);
    click(f.SpeedButton1);
    EXPECT_TRUE(platform.prompt.messages.isEmpty());
    EXPECT_EQ(f.Gname->text(), QStringLiteral("frog.png"));
    EXPECT_EQ(f.GX->text(), QStringLiteral("40"));
    EXPECT_EQ(dialogs.opened.value(0), folder);
}

// The returned path of a file that is not a picture is queued as the dialog answer; it is still
// copied and named, a message is shown, and Image1Tag stays 0.
TEST_F(EditorWindowTest, UnreadablePictureNeverStopsTheEditor)
{
    const QString broken = testutil::writeBytes(dir.path(), QStringLiteral("other/broken.jpg"), "not a picture");
    dialogs.answers.push_back(broken);
    TForm2 &f = show();
    click(f.SpeedButton11);
    click(f.SpeedButton1);
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("broken.jpg")));
    EXPECT_EQ(f.Gname->text(), QStringLiteral("broken.jpg"));
    EXPECT_EQ(f.Image1Tag, 0);
    EXPECT_FALSE(platform.prompt.messages.isEmpty());
    // Saving still succeeds, and because the size is unknown the tag gets a src but no width or
    // height.
    click(f.BitBtn1);
    EXPECT_EQ(f.EditResult, 1);
    EXPECT_FALSE(f.Edit7.contains(QStringLiteral("width="))) << "no size is written for a picture of unknown size";
    EXPECT_TRUE(f.Edit7.contains(QStringLiteral("src=\"broken.jpg\"")));
}

// The page's picture cannot be read and its tag has width 0 and an empty height; the editor still
// opens in the left layout, and the scroll bar sets the width field directly to 100.
TEST_F(EditorWindowTest, UnreadablePictureOfThePageOpensTheEditor)
{
    testutil::writeBytes(dir.path(), QStringLiteral("b.jpg"), "garbage");
    form->ETAGSRC1 = QStringLiteral("<P>");
    form->Edit7 = QStringLiteral("<IMG src=\"b.jpg\" width=\"0\" height=\"\" align=\"left\">");
    form->GX->setText(QStringLiteral("0"));
    form->GXTag = 1;
    TForm2 &f = show();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Panel6Tag, 2);
    EXPECT_EQ(f.Image1Tag, 0);
    f.ScrollBar1->setValue(100);
    EXPECT_EQ(f.GX->text(), QStringLiteral("100"));
}

// Two right-clicks use the two answers in order: the first question is refused and nothing
// happens; the second is confirmed, the shell is asked to trash the folder's file, the picture and
// link fields are cleared, and no open dialog appears.
TEST_F(EditorWindowTest, RightClickOnPictureButtonAsksThenTrashes)
{
    picture(QStringLiteral("a.png"), {320, 240});
    form->ETAGSRC1 = QStringLiteral("<P>");
    form->Edit7 = QStringLiteral("<IMG src=\"a.png\" align=\"center\">");
    form->Edit2->setText(QStringLiteral("x.html"));
    platform.prompt.answers = {false, true};
    TForm2 &f = show();
    click(f.SpeedButton1, Qt::RightButton);
    EXPECT_TRUE(platform.shell.calls.isEmpty()) << "a refused question leaves everything";
    EXPECT_EQ(f.Gname->text(), QStringLiteral("a.png"));
    click(f.SpeedButton1, Qt::RightButton);
    EXPECT_EQ(platform.shell.calls, QStringList{QStringLiteral("trash ") + folder + QStringLiteral("a.png")});
    EXPECT_TRUE(f.Gname->text().isEmpty());
    EXPECT_TRUE(f.Edit2->text().isEmpty());
    EXPECT_TRUE(dialogs.opened.isEmpty());
}

// When the tagged picture file does not exist, a right-click opens the file dialog instead of
// asking to trash anything.
TEST_F(EditorWindowTest, RightClickWithoutPictureFileOpensTheDialog)
{
    form->Edit7 = QStringLiteral("<IMG src=\"gone.png\" align=\"center\">");
    TForm2 &f = show();
    click(f.SpeedButton1, Qt::RightButton);
    EXPECT_EQ(dialogs.opened.size(), 1);
    EXPECT_TRUE(platform.shell.calls.isEmpty());
}

// white is the expected size of the blank picture written for each layout: 600 by 400 centred, 280
// by 340 at either side.
struct PaintCase {
    const char *name;
    const char *layoutButton;
    QSize white;
};

class PaintNewPicture : public EditorWindowTest, public ::testing::WithParamInterface<PaintCase> {};

// PaintProgram is set after show because SetUp clears it. The window is disabled and ignores close
// while the fake process is pending; the test then overwrites the file with a 100 by 50 picture
// and finishes the process, after which the editor reads the new size.
TEST_P(PaintNewPicture, WritesAWhitePictureAndWaitsForPaint)
{
    TForm2 &f = show();
    f.PaintProgram = QStringLiteral("mypaint");
    click(f.findChild<SpeedButton *>(QLatin1String(GetParam().layoutButton)));
    click(f.SpeedButton2);
    const QString path = folder + QStringLiteral("frog.bmp");
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(QImageReader(path).size(), GetParam().white);
    // The fake records each waited command as the program name, a space and the picture's path.
    EXPECT_EQ(platform.processes.waited, QStringList{QStringLiteral("mypaint ") + path});
    EXPECT_TRUE(f.Edit7.contains(QStringLiteral("src=\"frog.bmp\"")));
    EXPECT_FALSE(f.isEnabled()) << "disabled while the drawing program runs";
    f.close();
    EXPECT_TRUE(f.isVisible()) << "the window stays while waiting";
    QImage drawn(100, 50, QImage::Format_RGB32);
    drawn.fill(Qt::red);
    drawn.save(path, "BMP");
    platform.processes.pending(true);
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(f.GX->text(), QStringLiteral("100"));
    EXPECT_EQ(f.GY->text(), QStringLiteral("50"));
    EXPECT_EQ(f.Gname->text(), QStringLiteral("frog.bmp"));
}

INSTANTIATE_TEST_SUITE_P(Cases, PaintNewPicture,
                         ::testing::Values(PaintCase{"Centre", "SpeedButton11", QSize(600, 400)},
                                           PaintCase{"Left", "SpeedButton10", QSize(280, 340)},
                                           PaintCase{"Right", "SpeedButton12", QSize(280, 340)}),
                         [](const auto &row) { return std::string(row.param.name); });

// The tagged PNG is missing and no paint program is set: no file is written, no shell command
// runs, the author gets a message, and the window stays enabled.
TEST_F(EditorWindowTest, PaintOnAMissingPngWritesNothingAndSaysWhenNoProgramDraws)
{
    form->Edit7 = QStringLiteral("<IMG src=\"gone.png\" align=\"center\">");
    TForm2 &f = show();
    f.Gname->setText(QStringLiteral("gone.png"));
    click(f.SpeedButton2);
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("gone.png")));
    // No program for pictures on this desktop: the author is told, and the window is not held.
    EXPECT_TRUE(platform.shell.calls.isEmpty());
    EXPECT_TRUE(platform.prompt.messages.join(u' ').contains(QStringLiteral("画像を編集するプログラムが見つかりません")));
    EXPECT_TRUE(f.isEnabled());
}

// Finishing the fake process as failed to start re-enables the window, and the blank 600-wide
// picture written before the start is still loaded.
TEST_F(EditorWindowTest, PaintThatFailsToStartNeverLeavesTheWindowDisabled)
{
    TForm2 &f = show();
    f.PaintProgram = QStringLiteral("no-such-paint");
    click(f.SpeedButton11);
    click(f.SpeedButton2);
    platform.processes.pending(false);
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(f.GX->text(), QStringLiteral("600")) << "the white picture is loaded";
}

// ---- Keyboard ---------------------------------------------------------------------------------

struct KeyCase {
    // Each case optionally changes 本文 first, puts focus on target, then sends one key or a real
    // close event, and states whether the window closed, the EditResult, and where focus should
    // end.
    const char *name;
    int typed; // into 本文 first: 1 text typed, 2 text the input method still composes
    std::deque<bool> answers;
    const char *target;
    Qt::Key key; // Key_Close: the close box, a real close event
    bool closed;
    int editResult;
    const char *focusAfter;
};

class EditorKeyboard : public EditorWindowTest, public ::testing::WithParamInterface<KeyCase> {};

// Key events reach widgets only in an active window, hence the wait for activation before any
// typing.
TEST_P(EditorKeyboard, KeysActAsTheAuthorExpects)
{
    const KeyCase &c = GetParam();
    TForm2 &f = show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    if (c.typed == 1)
        QTest::keyClicks(f.Memo2, QStringLiteral("abc"));
    // A preedit string with nothing committed: the input method is still composing, which the
    // editor does not count as a change.
    QInputMethodEvent composing(QStringLiteral("か"), {});
    if (c.typed == 2)
        QApplication::sendEvent(f.Memo2, &composing);
    platform.prompt.answers = c.answers;
    auto *target = f.findChild<QWidget *>(QLatin1String(c.target));
    target->setFocus();
    QCloseEvent closeBox;
    if (c.key == Qt::Key_Close)
        QApplication::sendEvent(&f, &closeBox);
    else
        QTest::keyClick(target, c.key);
    EXPECT_EQ(!f.isVisible(), c.closed);
    EXPECT_EQ(f.EditResult, c.editResult);
    // A question is asked only when real text was typed and Esc or the close box is used;
    // composing text neither asks nor closes.
    EXPECT_EQ(platform.prompt.messages.size(),
              qsizetype(c.typed == 1 && (c.key == Qt::Key_Escape || c.key == Qt::Key_Close)));
    if (c.focusAfter) {
        EXPECT_EQ(f.focusWidget(), f.findChild<QWidget *>(QLatin1String(c.focusAfter)));
    }
}

// Ten cases: Esc and the close box each with no change, with a change refused and with a change
// confirmed, plus Esc while composing, Space on save, Enter on close, and Tab from Edit6 into the
// heading.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditorKeyboard,
    ::testing::Values(KeyCase{"EscWithoutChangesCloses", 0, {}, "Memo2", Qt::Key_Escape, true, 0, nullptr},
                      KeyCase{"EscWithChangesAsksAndStays", 1, {false}, "Memo2", Qt::Key_Escape, false, 0, nullptr},
                      KeyCase{"EscWithChangesConfirmedCloses", 1, {true}, "Memo2", Qt::Key_Escape, true, 0, nullptr},
                      KeyCase{"EscWhileComposingIsNoClose", 2, {}, "Memo2", Qt::Key_Escape, false, 0, nullptr},
                      KeyCase{"CloseBoxWithoutChangesCloses", 0, {}, "Memo2", Qt::Key_Close, true, 0, nullptr},
                      KeyCase{"CloseBoxWithChangesAsksAndStays", 1, {false}, "Memo2", Qt::Key_Close, false, 0, nullptr},
                      KeyCase{"CloseBoxWithChangesConfirmedCloses", 1, {true}, "Memo2", Qt::Key_Close, true, 0, nullptr},
                      KeyCase{"SpaceOnSaveSaves", 0, {}, "BitBtn1", Qt::Key_Space, true, 1, nullptr},
                      KeyCase{"EnterOnCloseCloses", 0, {}, "BitBtn2", Qt::Key_Return, true, 0, nullptr},
                      KeyCase{"TabFromHintGoesToTheHeading", 0, {}, "Edit6", Qt::Key_Tab, false, 0, "Memo4"}),
    [](const auto &row) { return std::string(row.param.name); });

// ---- Editing commands -------------------------------------------------------------------------

TEST_F(EditorWindowTest, CaptionIsCopiedIntoTheHeadingUntilAHeadingIsEntered)
{
    // With Edit1Tag 0 the caption is copied into both the heading and Label5; after Memo5Enter
    // only Label5 follows the caption.
    TForm2 &f = show();
    EXPECT_EQ(f.Edit1Tag, 0);
    f.Edit1->setText(QStringLiteral("かえる"));
    EXPECT_EQ(f.Memo4->toPlainText(), QStringLiteral("かえる"));
    EXPECT_EQ(f.Label5, QStringLiteral("かえる"));
    f.Memo5Enter();
    f.Edit1->setText(QStringLiteral("とかげ"));
    EXPECT_EQ(f.Memo4->toPlainText(), QStringLiteral("かえる"));
    EXPECT_EQ(f.Label5, QStringLiteral("とかげ"));
}

// Setting the caption before the window is shown copies nothing into the heading or Label5.
TEST_F(EditorWindowTest, FillingBeforeShowTriggersNoCopying)
{
    form->Edit1->setText(QStringLiteral("かえる"));
    EXPECT_TRUE(form->Memo4->toPlainText().isEmpty());
    EXPECT_TRUE(form->Label5.isEmpty());
}

// SpeedButton25 wraps the selection of the memo marked by focus, not the one selected last: with
// focus in a grid cell nothing is wrapped. Focusing Memo4 sets Memo4Tag to 1, and moving to Memo2
// moves the mark.
TEST_F(EditorWindowTest, FocusMarksTheMemoThatWrappingChanges)
{
    TForm2 &f = show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.Memo4->setPlainText(QStringLiteral("あいう"));
    f.Memo(20)->setPlainText(QStringLiteral("えお"));
    f.Memo(20)->setFocus();
    select(f.Memo(20), 0, 2);
    select(f.Memo4, 0, 2);
    click(f.SpeedButton25);
    EXPECT_EQ(f.Memo4->toPlainText(), QStringLiteral("あいう")) << "focus in a grid cell wraps nothing";
    f.Memo4->setFocus();
    EXPECT_EQ(f.Memo4Tag, 1);
    select(f.Memo4, 0, 2);
    click(f.SpeedButton25);
    EXPECT_EQ(f.Memo4->toPlainText(), QStringLiteral("<strong>あい</strong>う"));
    f.Memo2->setFocus();
    EXPECT_EQ(f.Memo4Tag, 0);
    EXPECT_EQ(f.Memo2Tag, 1);
}

// Both memos have a selection, but only Memo5's is wrapped in a link to Edit4's address.
TEST_F(EditorWindowTest, LinkButtonLinksTheFirstSelectionOnly)
{
    TForm2 &f = show();
    f.Memo5->setPlainText(QStringLiteral("かえる"));
    f.Memo2->setPlainText(QStringLiteral("とかげ"));
    select(f.Memo5, 0, 3);
    select(f.Memo2, 0, 3);
    f.Edit4->setText(QStringLiteral("/$NEXT"));
    click(f.SpeedButton17);
    EXPECT_EQ(f.Memo5->toPlainText(), QStringLiteral("<A href=\"/$NEXT\">かえる</A>"));
    EXPECT_EQ(f.Memo2->toPlainText(), QStringLiteral("とかげ"));
}

// The first right-click only collapses the selections and keeps the link; the second, with nothing
// selected, clears the link address and text.
TEST_F(EditorWindowTest, RightClickOnLinkButtonCollapsesSelectionsOrDropsTheLink)
{
    TForm2 &f = show();
    f.Edit2->setText(QStringLiteral("x.html"));
    f.Edit3->setText(QStringLiteral("x"));
    f.Memo5->setPlainText(QStringLiteral("かえる"));
    f.Memo2->setPlainText(QStringLiteral("とかげ"));
    select(f.Memo5, 0, 3);
    select(f.Memo2, 0, 3);
    click(f.SpeedButton17, Qt::RightButton);
    EXPECT_FALSE(f.Memo5->textCursor().hasSelection());
    EXPECT_FALSE(f.Memo2->textCursor().hasSelection());
    EXPECT_EQ(f.Edit2->text(), QStringLiteral("x.html"));
    click(f.SpeedButton17, Qt::RightButton);
    EXPECT_TRUE(f.Edit2->text().isEmpty());
    EXPECT_TRUE(f.Edit3->text().isEmpty());
}

// With no selection the link button opens a file dialog, and the two queued answers are used in
// order: a file under the folder becomes relative and also fills the link text, a file outside
// keeps its full path.
TEST_F(EditorWindowTest, LinkFileInsideIsRelativeAndOutsideIsFull)
{
    TForm2 &f = show();
    dialogs.answers = {folder + QStringLiteral("sub/a.html"), QStringLiteral("/elsewhere/b.pdf")};
    click(f.SpeedButton17);
    EXPECT_EQ(f.Edit2->text(), QStringLiteral("sub/a.html"));
    EXPECT_EQ(f.Edit3->text(), QStringLiteral("sub/a.html"));
    click(f.SpeedButton17);
    EXPECT_EQ(f.Edit2->text(), QStringLiteral("/elsewhere/b.pdf"));
}

// SpeedButton21 writes the table tag and paragraph tag but leaves the grid text aligned left;
// SpeedButton20 centres the cells; SpeedButton9 writes the second heading tag and takes the
// pressed state from SpeedButton7.
TEST_F(EditorWindowTest, AlignmentButtonsWriteTheHiddenTags)
{
    TForm2 &f = show();
    click(f.SpeedButton21);
    EXPECT_EQ(f.ETAGHYO1, QStringLiteral("align=\"right\""));
    EXPECT_EQ(f.ETAGP1, QStringLiteral("<P align=\"left\">"));
    EXPECT_EQ(f.Memo(30)->document()->defaultTextOption().alignment(), Qt::AlignLeft);
    click(f.SpeedButton20);
    EXPECT_EQ(f.Memo(30)->document()->defaultTextOption().alignment(), Qt::AlignHCenter);
    click(f.SpeedButton9);
    EXPECT_EQ(f.ETAGH2, QStringLiteral("<H2 align=\"right\">"));
    EXPECT_FALSE(f.SpeedButton9->autoRaise());
    EXPECT_TRUE(f.SpeedButton7->autoRaise());
}

// A right-click on the text layout button clears the heading, Memo5 and Memo2 but leaves the
// caption, the framed Memo1, the grid cells and the layout; a right-click on the table layout
// button clears the framed text and the cells.
TEST_F(EditorWindowTest, RightClickOnTextButtonClearsOnlyTheUnframedText)
{
    form->ETAGHYO1Tag = 1;
    TForm2 &f = show();
    f.Edit1->setText(QStringLiteral("題"));
    for (int n : {4, 5, 2, 1, 40})
        f.Memo(n)->setPlainText(QStringLiteral("文"));
    click(f.SpeedButton3, Qt::RightButton);
    EXPECT_TRUE(f.Memo4->toPlainText().isEmpty());
    EXPECT_TRUE(f.Memo5->toPlainText().isEmpty());
    EXPECT_TRUE(f.Memo2->toPlainText().isEmpty());
    EXPECT_EQ(f.Memo1->toPlainText(), QStringLiteral("文"));
    EXPECT_EQ(f.Memo(40)->toPlainText(), QStringLiteral("文"));
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("題"));
    EXPECT_FALSE(f.SpeedButton23->autoRaise()) << "the layout stays";
    click(f.SpeedButton23, Qt::RightButton);
    EXPECT_TRUE(f.Memo1->toPlainText().isEmpty());
    EXPECT_TRUE(f.Memo(40)->toPlainText().isEmpty());
}

// The memo file opened is Edit.txt in the page folder, built as folder plus the name.
TEST_F(EditorWindowTest, MemoButtonOpensEditTxtOfThePageFolder)
{
    QStringList opened;
    form->OpenMemo = [&](const QString &path) { opened.append(path); };
    TForm2 &f = show();
    click(f.SpeedButton22);
    EXPECT_EQ(opened, QStringList{folder + QStringLiteral("Edit.txt")});
}

// pictureSizeRead turns into GXTag 1, cells[77] shows in Memo(81), and a cell's CR LF shows as a
// bare line feed but reads back as CR LF.
TEST_F(EditorWindowTest, FieldsRoundTripThroughThePageEditorsFields)
{
    PageEditFields in;
    in.Caption = folder + QStringLiteral("1010_frog.html");
    in.Edit1 = QStringLiteral("かえる");
    in.Memo4 = QStringLiteral("一行目\r\n二行目");
    in.cells[0] = QStringLiteral("枠");
    in.cells[77] = QStringLiteral("最後\r\nの行");
    in.ETAGHYO1 = QStringLiteral("align=\"center\"");
    in.ETAGHYO1Tag = 1;
    in.Edit7 = QStringLiteral("<IMG src=\"a.png\">");
    in.GX = QStringLiteral("37");
    in.GY = QStringLiteral("30");
    in.pictureSizeRead = true;
    in.ETAGP1 = QStringLiteral("<P>");
    in.Memo2 = QStringLiteral("本\u00a0文\u2028次");
    form->FillFromPage(in);
    EXPECT_EQ(form->windowTitle(), in.Caption);
    EXPECT_EQ(form->GXTag, 1);
    EXPECT_EQ(form->Memo(81)->toPlainText(), QStringLiteral("最後\nの行"));
    PageEditFields out;
    form->ReadIntoPage(out);
    EXPECT_EQ(out.Memo4, in.Memo4);
    EXPECT_EQ(out.cells, in.cells);
    EXPECT_EQ(out.Edit1, in.Edit1);
    EXPECT_EQ(out.ETAGHYO1, in.ETAGHYO1);
    EXPECT_EQ(out.Edit7, in.Edit7);
    EXPECT_EQ(out.GX, in.GX);
    // Unedited, Memo2 hands back its exact input; once edited, the line separator comes back as CR
    // LF while the non-breaking space is kept.
    EXPECT_EQ(out.Memo2, in.Memo2) << "an untouched memo gives back the page's own text";
    form->Memo2->moveCursor(QTextCursor::End);
    form->Memo2->insertPlainText(QStringLiteral("x"));
    form->ReadIntoPage(out);
    EXPECT_EQ(out.Memo2, QStringLiteral("本\u00a0文\r\n次x")) << "an edited memo keeps its non-breaking space";
}

} // namespace
