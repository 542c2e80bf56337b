// The page editor round trip through the main window, with the real editor window and fake
// browsers, on a copy of the demo book.
#include "authoring/pagetemplates.h"
#include "fakes/demobookwindow_ui.h"
#include "tools/tform4.h"

#include <QDir>
#include <QLineEdit>
#include <QScrollBar>
#include <QStringEncoder>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using namespace sorvek;

namespace {

// A main-window fixture with the real page editor and memo window. SetUp wires both into the form
// and shows it, and edit() drives one editing session from start to finish.
class EditPageTest : public fakes::DemoBookWindowTest {
protected:
    void SetUp() override
    {
        DemoBookWindowTest::SetUp();
        makeForm();
        // The fixture's unique_ptrs own the editor and the memo window; the form is only handed
        // raw pointers to them below.
        editor = std::make_unique<TForm2>(platform.services(), form.get());
        memo = std::make_unique<TForm12>(platform.prompt);
        form->SetEditor(editor.get());
        form->SetToolWindows(nullptr, memo.get());
        form->show();
    }
    void TearDown() override { memo->Tag = 0; }

    // Runs the editing of page index with what the author does in the open editor.
    void edit(int index, std::function<void(TForm2 &)> author)
    {
        // Selects and shows the page first, so that EditPageClick edits that page.
        form->SetPageIndex(index);
        form->ShowPage(true);
        // The zero timer is queued before EditPageClick and fires from inside it, once the editor
        // is open. The tests read the results as soon as edit returns, which relies on
        // EditPageClick keeping events flowing until the author's closing click.
        QTimer::singleShot(0, editor.get(), [this, author] {
            ASSERT_TRUE(editor->isVisible());
            author(*editor);
        });
        form->EditPageClick();
    }

    std::unique_ptr<TForm2> editor;
    std::unique_ptr<TForm12> memo;
};

TEST_F(EditPageTest, EditorShowsThePageFields)
{
    edit(1, [](TForm2 &e) {
        EXPECT_EQ(e.Edit1->text(), QStringLiteral("どうぶつ"));
        EXPECT_EQ(e.Edit5->text(), QStringLiteral("ねこの絵"));
        EXPECT_EQ(e.Edit6->text(), QStringLiteral("絵を見てみよう"));
        EXPECT_EQ(e.Memo4->toPlainText(), QStringLiteral("どうぶつ"));
        EXPECT_EQ(e.Memo5->toPlainText(), QStringLiteral("ねこ"));
        EXPECT_EQ(e.GroupBox1Tag, 2);
        EXPECT_EQ(e.Gname->text(), QStringLiteral("neko.png"));
        QTest::mouseClick(e.BitBtn2, Qt::LeftButton);
    });
    // Closing with BitBtn2 still leaves IndexedFolder set to "xxx", the value that makes the
    // search window walk the folder again the next time it is used.
    EXPECT_EQ(form->IndexedFolder, QStringLiteral("xxx"));
}

TEST_F(EditPageTest, SavingWritesThePageAndShowsItAgain)
{
    const QString path = book(QStringLiteral("1030_きせつ.html"));
    page()->navigations.clear();
    edit(3, [](TForm2 &e) {
        e.Memo5->setPlainText(QStringLiteral("日本の四季"));
        QTest::mouseClick(e.BitBtn1, Qt::LeftButton);
    });
    const QString text = QString::fromUtf8(testutil::readBytes(path));
    // Both the new heading and the page's untouched body text must be in the written file.
    EXPECT_TRUE(text.contains(QStringLiteral("<H2>日本の四季</H2>")));
    EXPECT_TRUE(text.contains(QStringLiteral("日本には四つのきせつがあります。")));
    // After saving, the browser shows the saved file again, and Timer5 is left running.
    EXPECT_EQ(page()->location.toLocalFile(), path);
    EXPECT_TRUE(form->Timer5->isActive());
}

// The LOGO template's empty H2 stays the heading: the box typed below it is found again.
TEST_F(EditPageTest, BoxTypedIntoALogoPageIsThereWhenOpenedAgain)
{
    const QString path = book(QStringLiteral("1030_きせつ.html"));
    // Turns the page into a LOGO page, a step that must succeed before the editor opens it.
    ASSERT_TRUE(saveLogoPage(path, {QStringLiteral("LOGO 3/7"), {}, QStringLiteral("a.mwx"), {}, {}}).ok);
    const auto typeBox = [](TForm2 &e) {
        e.Memo1->setPlainText(QStringLiteral("FD 100 RT 90"));
        QTest::mouseClick(e.BitBtn1, Qt::LeftButton);
    };
    edit(3, typeBox);
    edit(3, [&](TForm2 &e) {
        EXPECT_EQ(e.Memo1->toPlainText(), QStringLiteral("FD 100 RT 90"));
        typeBox(e);
    });
    // The page was saved twice. The second session must find the typed box, and saving again must
    // not add a second table, so exactly one "<TABLE" is left.
    EXPECT_EQ(QString::fromUtf8(testutil::readBytes(path)).count(QStringLiteral("<TABLE")), 1);
}

TEST_F(EditPageTest, ClosingWritesNothingButShowsThePageAgain)
{
    const QString path = book(QStringLiteral("1030_きせつ.html"));
    const QByteArray before = testutil::readBytes(path);
    // Cleared so that the check below sees only the navigations made during and after the edit.
    page()->navigations.clear();
    edit(3, [](TForm2 &e) {
        e.Memo5->setPlainText(QStringLiteral("捨てる変更"));
        QTest::mouseClick(e.BitBtn2, Qt::LeftButton);
    });
    // Closing after a change writes no byte, yet the page is navigated to again.
    EXPECT_EQ(testutil::readBytes(path), before);
    EXPECT_FALSE(page()->navigations.isEmpty());
}

TEST_F(EditPageTest, NewCaptionSavesUnderTheChosenNameAndShowsThatPage)
{
    const QString chosen = book(QStringLiteral("1035_はる.html"));
    // The save-as dialog's queued answer. Changing the caption makes saving ask for a file name.
    platform.fileDialogs.answers.push_back(chosen);
    const QByteArray old = testutil::readBytes(book(QStringLiteral("1030_きせつ.html")));
    edit(3, [](TForm2 &e) {
        e.Edit1->setText(QStringLiteral("はる"));
        QTest::mouseClick(e.BitBtn1, Qt::LeftButton);
    });
    // The page that was open keeps its old bytes. The chosen name gets the page, appears in the
    // level's page list, and is what the browser shows.
    EXPECT_EQ(testutil::readBytes(book(QStringLiteral("1030_きせつ.html"))), old);
    EXPECT_TRUE(QString::fromUtf8(testutil::readBytes(chosen)).contains(QStringLiteral("<TITLE>はる#春夏秋冬?四つのきせつ</TITLE>")));
    EXPECT_TRUE(form->levels_.pageList().contains(QStringLiteral("1035_はる.html")));
    EXPECT_EQ(page()->location.toLocalFile(), chosen);
}

TEST_F(EditPageTest, ButtonSaveWritesAQuizPage)
{
    // The quiz page is looked up by name, because its index depends on how the demo book's pages
    // are listed.
    const int at = form->levels_.pageList().indexOf(QStringLiteral("1060_quiz.html"));
    ASSERT_GE(at, 0);
    edit(at, [this](TForm2 &e) {
        page()->complete();  // the page as it was before, its page work done
        // BitBtn3 saves a quiz page: the file must gain the generated block and a drop-down, and
        // the author must get no message.
        QTest::mouseClick(e.BitBtn3, Qt::LeftButton);
    });
    const QString text = QString::fromUtf8(testutil::readBytes(book(QStringLiteral("1060_quiz.html"))));
    EXPECT_TRUE(text.contains(QStringLiteral("<!--beginSorvek")));
    EXPECT_TRUE(text.contains(QStringLiteral("<SELECT")));
    EXPECT_TRUE(platform.prompt.messages.isEmpty());
    // With the title cleared first, only a completed load of the saved page can set it to that
    // page's address.
    form->setWindowTitle(QString());
    page()->complete();
    EXPECT_EQ(form->windowTitle(), page()->location.toString()) << "the saved page, shown at the same address, gets its page work";
}

TEST_F(EditPageTest, PageThatCannotBeWrittenKeepsTheAuthorsFields)
{
    // A read-only folder and page make saving fail. The test is skipped where the folder cannot be
    // made read-only.
    const QString sub = book(QString());
    const QString page = book(QStringLiteral("1010_どうぶつ.html"));
    if (!testutil::makeFolderReadOnly(sub))
        GTEST_SKIP() << "cannot make a folder read-only here";
    QFile::setPermissions(page, QFileDevice::ReadOwner);
    int shown = 0;
    QString secondH2, secondWidth;
    const QByteArray before = testutil::readBytes(page);
    // Declared before it is assigned, so the lambda can queue itself again through the reference
    // it captures.
    std::function<void()> author;
    author = [&] {
        ++shown;
        if (shown == 1) {
            editor->Memo5->setPlainText(QStringLiteral("書けない変更"));
            // A picture width the author chose; it is compared with GX as "170" on the second
            // showing.
            editor->ScrollBar1->setValue(170);
            QTimer::singleShot(0, editor.get(), author);  // the editor opens again after the warning
            QTest::mouseClick(editor->BitBtn1, Qt::LeftButton);
            return;
        }
        secondH2 = editor->Memo5->toPlainText();
        secondWidth = editor->GX->text();
        QTest::mouseClick(editor->BitBtn2, Qt::LeftButton);
    };
    form->SetPageIndex(1);
    form->ShowPage(true);
    QTimer::singleShot(0, editor.get(), author);
    form->EditPageClick();
    // The folder is restored before any ASSERT below, so a failed check cannot leave it read-only
    // for the tests that follow.
    testutil::restoreFolder(sub);
    // Two showings: the failed save reopens the editor with the typed heading and the author's
    // width, the file stays as it was, and the first message names the page and holds its sentence
    // exactly once.
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(secondH2, QStringLiteral("書けない変更"));
    EXPECT_EQ(secondWidth, QStringLiteral("170")) << "the author's picture size, not the picture's own";
    EXPECT_EQ(testutil::readBytes(page), before);
    ASSERT_FALSE(platform.prompt.messages.isEmpty());
    EXPECT_TRUE(platform.prompt.messages.first().contains(QStringLiteral("1010_どうぶつ.html")));
    EXPECT_EQ(platform.prompt.messages.first().count(QStringLiteral("編集内容はそのままです。")), 1);
}

// Another program changes the page while it is open in the editor: 保存 asks over the editor, and
// only "上書き保存" writes over the other program's change.
struct ChangedOnDisk {
    const char *name;
    // The index of the fake prompt's answer to the save question.
    int choice;        // 0 overwrite, 1 keep both, 2 cancel (and then 閉じる)
    bool pageHasEdit;
    bool besideHasEdit;
};

class ExternalChange : public EditPageTest, public ::testing::WithParamInterface<ChangedOnDisk> {};

TEST_P(ExternalChange, SaveAsksBeforeOverwriting)
{
    const ChangedOnDisk &c = GetParam();
    const QString path = book(QStringLiteral("1030_きせつ.html"));
    // The other program's version: the original bytes with a comment appended, so any write of the
    // editor's text can be told apart from it.
    const QByteArray theirs = testutil::readBytes(path) + "<!-- theirs -->\r\n";
    platform.prompt.choices = {c.choice};
    edit(3, [&](TForm2 &e) {
        // Written while the editor is open, after the editor has read the page.
        testutil::writeBytes(book(QString()), QStringLiteral("1030_きせつ.html"), theirs);
        e.Memo5->setPlainText(QStringLiteral("日本の四季"));
        QTest::mouseClick(e.BitBtn1, Qt::LeftButton);
        // If the save left the editor open, as Cancel does, BitBtn2 closes it.
        if (e.isVisible())
            QTest::mouseClick(e.BitBtn2, Qt::LeftButton);
    });
    // Every question must be asked with the editor as its parent.
    ASSERT_FALSE(platform.prompt.askers.empty());
    for (QWidget *asker : platform.prompt.askers)
        EXPECT_EQ(asker, editor.get());
    const QString edit = QStringLiteral("<H2>日本の四季</H2>");
    const QByteArray page = testutil::readBytes(path);
    EXPECT_EQ(QString::fromUtf8(page).contains(edit), c.pageHasEdit);
    // The page holds either the edit or exactly the other program's bytes, never a mix of the two.
    EXPECT_EQ(page == theirs, !c.pageHasEdit);
    // Keep both puts the edit into a sibling file that has "-2" before the extension.
    EXPECT_EQ(QString::fromUtf8(testutil::readBytes(book(QStringLiteral("1030_きせつ-2.html")))).contains(edit),
              c.besideHasEdit);
}

INSTANTIATE_TEST_SUITE_P(Choices, ExternalChange,
                         ::testing::Values(ChangedOnDisk{"Overwrite", 0, true, false},
                                           ChangedOnDisk{"KeepBoth", 1, false, true},
                                           ChangedOnDisk{"Cancel", 2, false, false}),
                         [](const auto &row) { return std::string(row.param.name); });

// The memo window takes typing while the editor is open, and the memo button stores it.
// A page that declares no encoding and whose bytes fit more than one reading: 保存 asks over the
// editor before writing over it, and only a yes writes it (as read, in UTF-8).
struct GuessedEncodingCase {
    const char *name;
    bool answer;
};

class GuessedEncoding : public EditPageTest, public ::testing::WithParamInterface<GuessedEncodingCase> {};

TEST_P(GuessedEncoding, SaveAsksBeforeWritingOverThePage)
{
    const QString path = book(QStringLiteral("1030_きせつ.html"));
    // The kanji as EUC-JP bytes. The page declares no charset, so the editor has to guess how to
    // read them.
    const QByteArray kanji = QStringEncoder("EUC-JP").encode(QStringLiteral("先生"));
    const QByteArray before = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<HTML><HEAD><TITLE>"
        + kanji + "</TITLE></HEAD><BODY>\r\n<!--NOTE_IN--><H1>" + kanji + "</H1><!--NOTE_OUT-->\r\n</BODY></HTML>\r\n";
    testutil::writeBytes(book(QString()), QStringLiteral("1030_きせつ.html"), before);
    platform.prompt.answers = {GetParam().answer};
    edit(3, [](TForm2 &e) {
        // The editor shows the title as 先生, so it read the bytes as EUC-JP.
        EXPECT_EQ(e.Memo4->toPlainText(), QStringLiteral("先生"));
        QTest::mouseClick(e.BitBtn1, Qt::LeftButton);
        if (e.isVisible())
            QTest::mouseClick(e.BitBtn2, Qt::LeftButton);
    });
    ASSERT_FALSE(platform.prompt.messages.isEmpty());
    // The question names the guessed encoding and is asked over the editor.
    EXPECT_TRUE(platform.prompt.messages.first().contains(QStringLiteral("EUC-JP")));
    EXPECT_EQ(platform.prompt.askers.front(), editor.get());
    const QByteArray after = testutil::readBytes(path);
    // Yes rewrites the page as UTF-8 with the H1 as it was read; No leaves every byte as it was.
    EXPECT_EQ(after == before, !GetParam().answer);
    EXPECT_EQ(QString::fromUtf8(after).contains(QStringLiteral("<H1>先生</H1>")), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(Answers, GuessedEncoding,
                         ::testing::Values(GuessedEncodingCase{"Yes", true}, GuessedEncodingCase{"No", false}),
                         [](const auto &row) { return std::string(row.param.name); });

TEST_F(EditPageTest, MemoWindowIsUsableBesideTheEditor)
{
    edit(3, [this](TForm2 &e) {
        // The first click on SpeedButton22 must show the memo window. The keys go to its window
        // handle while the editor is still open, and the second click stores the text.
        QTest::mouseClick(e.SpeedButton22, Qt::LeftButton);
        ASSERT_TRUE(memo->isVisible());
        memo->Memo1->setFocus();
        for (char c : std::string("abc"))
            QTest::keyClick(memo->windowHandle(), c);
        QTest::mouseClick(e.SpeedButton22, Qt::LeftButton);
        QTest::mouseClick(e.BitBtn2, Qt::LeftButton);
    });
    // Edit.txt in the book folder holds the typed text. Its first three bytes are skipped and
    // surrounding whitespace is trimmed before comparing.
    EXPECT_EQ(QString::fromUtf8(testutil::readBytes(book(QStringLiteral("Edit.txt"))).mid(3)).trimmed(), QStringLiteral("abc"));
}

// Runs an action each time the watched window has been asked to show, once it is up.
class EachShow : public QObject {
public:
    EachShow(QWidget *window, std::function<void(int)> action)
        : action_(std::move(action))
    {
        window->installEventFilter(this);
    }
    // Each Show event raises the count and queues the action on a zero timer, so the action runs
    // once the window has finished showing, with the number of that showing. Returning false lets
    // the window handle the event as usual.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            const int time = ++shown;
            QTimer::singleShot(0, this, [this, time] { action_(time); });
        }
        return false;
    }
    // How many times the window has been shown so far; the tests read it after the run.
    int shown = 0;

private:
    std::function<void(int)> action_;
};

// Esc during the walk that makes a page's LOOK links anew writes nothing: the editor opens again
// with what the author typed, and what the author does then decides.
TEST_F(EditPageTest, CancelledLookWalkSavesNothingAndKeepsTheAuthorsFields)
{
    struct Row {
        const char *name;
        bool saveAgain; // 保存 again, or Esc on the editor
    };
    const QString name = QStringLiteral("1050_look.html");
    // Both rows run in one test on the same page file, which is written anew at the start of each
    // pass.
    for (const Row row : {Row{"saved again, the walk runs to its end", true}, Row{"Esc on the editor shown again", false}}) {
        SCOPED_TRACE(row.name);
        platform.prompt.messages.clear();
        // The page holds a LOOK link to きせつ followed by the word まとめ. After a completed walk,
        // saving is expected to turn まとめ into a LOOK link of its own.
        const QString path = testutil::writePage(
            book(QString()), name,
            QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<HTML><HEAD><TITLE>見る</TITLE>"
                           "</HEAD><BODY>\n<P><A href=\"/$LOOK きせつ\">きせつ</A>の まとめ</P>\n</BODY></HTML>\n"));
        const QByteArray original = testutil::readBytes(path);
        // The level is reopened after the page is written, so the page-list lookup below finds it.
        form->OpenLevel(book(QString()), 0, false, CommandOrigin::localBookPage());
        form->RebuildPageButtons();
        // The search window is given the form's IndexedFolder and is set as the form's search
        // window for the walk that saving starts.
        TForm4 search(fakeBrowsers(), platform.prompt, form->IndexedFolder, form.get());
        form->SetSearchWindow(&search);
        // Esc is sent only on the first showing, which cancels that walk. A later showing, when
        // the author saves again, runs to the end.
        EachShow walk(&search, [&search](int time) {
            if (time == 1)
                QTest::keyClick(&search, Qt::Key_Escape);
        });
        QString shownAgain;
        QByteArray onDiskMeanwhile;
        // On the first showing, the author changes the heading and saves, which starts the walk.
        // On the second showing, after the cancel, the test records the heading and the file, then
        // saves again or leaves with Esc.
        EachShow author(editor.get(), [&](int time) {
            if (time == 1) {
                editor->Memo5->setPlainText(QStringLiteral("新しい見出し"));
                QTest::mouseClick(editor->BitBtn1, Qt::LeftButton);
                return;
            }
            shownAgain = editor->Memo5->toPlainText();
            onDiskMeanwhile = testutil::readBytes(path);
            if (row.saveAgain) {
                QTest::mouseClick(editor->BitBtn1, Qt::LeftButton);
                return;
            }
            // The author's unsaved work is thrown away only when the author says so.
            platform.prompt.answers.push_back(true);
            QTest::keyClick(editor.get(), Qt::Key_Escape);
            // The discard question was asked and took the queued yes.
            EXPECT_TRUE(platform.prompt.answers.empty());
        });
        form->SetPageIndex(form->levels_.pageList().indexOf(name));
        form->ShowPage(true);
        form->EditPageClick();
        // Detached before the search window, which is local to this pass, is destroyed.
        form->SetSearchWindow(nullptr);
        EXPECT_EQ(author.shown, 2);
        EXPECT_EQ(shownAgain, QStringLiteral("新しい見出し"));
        // The cancelled walk left the file untouched, and the message to the author mentions 中止.
        EXPECT_EQ(onDiskMeanwhile, original);
        ASSERT_FALSE(platform.prompt.messages.isEmpty());
        EXPECT_TRUE(platform.prompt.messages.first().contains(QStringLiteral("中止")));
        const QString after = QString::fromUtf8(testutil::readBytes(path));
        if (row.saveAgain) {
            EXPECT_TRUE(after.contains(QStringLiteral("新しい見出し")));
            EXPECT_TRUE(after.contains(QStringLiteral("<A href=\"/$LOOK まとめ\">まとめ</A>")));
        } else {
            EXPECT_EQ(testutil::readBytes(path), original);
        }
    }
}

struct NewPageCase {
    const char *name;
    const char *saveAs;  // the answer of the save-as dialog, relative to the test folder; "" cancels
    bool renumbered;
};

class NewPageMenu : public EditPageTest, public ::testing::WithParamInterface<NewPageCase> {
protected:
    // The page files in the level's folder, sorted by name, compared before and after.
    QStringList pageFiles() const { return QDir(book(QString())).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name); }
};

// The new page moves into place and the level is renumbered only when the page was written into
// the level's folder.
TEST_P(NewPageMenu, RenumbersOnlyAfterASaveIntoTheLevel)
{
    // An empty answer queues nothing, so the dialog has no answer to give.
    const QString answer = QString::fromUtf8(GetParam().saveAs);
    if (!answer.isEmpty())
        platform.fileDialogs.answers.push_back(dir.filePath(answer));
    form->SetPageIndex(1);
    const QStringList before = pageFiles();
    // Saves the new page. If the editor is still open, as after a cancelled save-as, Esc closes
    // it.
    QTimer::singleShot(0, editor.get(), [this] {
        QTest::mouseClick(editor->BitBtn1, Qt::LeftButton);
        if (editor->isVisible())
            QTest::keyClick(editor.get(), Qt::Key_Escape);
    });
    // Opens the editor on a new page; the timer above fires from inside this call.
    form->N2Click();
    QStringList expected = before;
    // Without renumbering, the only change is the saved file itself: "Book/newpage.html".mid(5) is
    // "newpage.html". A .txt file, or a file outside Book, adds nothing to the list.
    if (answer.startsWith(QStringLiteral("Book/")) && answer.endsWith(QStringLiteral(".html")))
        expected.append(answer.mid(5));
    expected.sort();
    // Renumbering renames files, so the list must differ from the old list plus the new name.
    if (GetParam().renumbered)
        EXPECT_NE(pageFiles(), expected);
    else
        EXPECT_EQ(pageFiles(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, NewPageMenu,
    ::testing::Values(NewPageCase{"saved_into_the_level", "Book/newpage.html", true},
                      NewPageCase{"save_as_cancelled_then_escape", "", false},
                      NewPageCase{"saved_outside_the_level", "elsewhere.html", false},
                      NewPageCase{"saved_into_the_folder_as_no_page", "Book/note.txt", false}),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace

namespace {

// Pictures the editor does not show (here a TIFF) stay in the page, also when their file is
// missing at opening; a picture whose file goes away while the editor is open is left out.
TEST_F(EditPageTest, SavingKeepsPicturesTheEditorDoesNotShow)
{
    const QString tiff = book(QStringLiteral("scan.tif"));
    testutil::writeBytes(book(QString()), QStringLiteral("scan.tif"), "II*");
    const QString path = book(QStringLiteral("1030_きせつ.html"));
    // Reads the page without its first three bytes, puts a centred TIFF picture before the
    // paragraph starting with 春, and writes the page back.
    QString text = QString::fromUtf8(testutil::readBytes(path).mid(3));
    text.replace(QStringLiteral("<P></P><P>春"), QStringLiteral("<P align=\"center\"><IMG src=\"scan.tif\"></P><P>春"));
    testutil::writePage(book(QString()), QStringLiteral("1030_きせつ.html"), text);
    // First round: the picture file exists and a plain save keeps the IMG tag.
    edit(3, [](TForm2 &e) { QTest::mouseClick(e.BitBtn1, Qt::LeftButton); });
    EXPECT_TRUE(QString::fromUtf8(testutil::readBytes(path)).contains(QStringLiteral("<IMG src=\"scan.tif\">")));

    // Second round: the file is gone before the editor opens, and the tag is still kept.
    QFile::remove(tiff);
    edit(3, [](TForm2 &e) { QTest::mouseClick(e.BitBtn1, Qt::LeftButton); });
    EXPECT_TRUE(QString::fromUtf8(testutil::readBytes(path)).contains(QStringLiteral("<IMG src=\"scan.tif\">")));

    testutil::writeBytes(book(QString()), QStringLiteral("scan.tif"), "II*");
    // Third round: the file is there when the editor opens and is removed while it is open, so
    // saving drops every mention of scan.tif.
    edit(3, [tiff](TForm2 &e) {
        QFile::remove(tiff);
        QTest::mouseClick(e.BitBtn1, Qt::LeftButton);
    });
    EXPECT_FALSE(QString::fromUtf8(testutil::readBytes(path)).contains(QStringLiteral("scan.tif")));
}

} // namespace
