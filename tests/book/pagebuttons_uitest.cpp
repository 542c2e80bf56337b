// The page-button column and page display of the main window, with fake browsers, on the demo book.
#include "book/pagebuttonlayout.h"
#include "fakes/demobookwindow_ui.h"

#include <QApplication>
#include <QKeySequence>

#include <QDir>
#include <QScrollBar>
#include <QWheelEvent>

using namespace sorvek;

namespace {

// Opens the demo book window after the base fixture's setup, then lets queued events run for 10
// ms.
class PageDisplayTest : public fakes::DemoBookWindowTest {
protected:
    void SetUp() override
    {
        DemoBookWindowTest::SetUp();
        open();
        QTest::qWait(10);
    }
};

TEST_F(PageDisplayTest, RootLevelShowsButtonsWithGlyphsCaptionsAndHints)
{
    // At the root there is one button per page; the first one's caption has two lines, its hint is
    // a page number and a title, it has an icon, and index.html is shown.
    const int n = form->PageCount();
    ASSERT_EQ(form->PageButtons.size(), n);
    ASSERT_GE(n, 5);
    PageButton *first = form->PageButtons.at(0);
    const QStringList lines = first->text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0).trimmed(), QStringLiteral("はじめに"));
    EXPECT_EQ(lines.at(1).trimmed(), QStringLiteral("Sorvekの本"));
    EXPECT_EQ(first->toolTip(), QStringLiteral("1 この本の使い方"));
    EXPECT_FALSE(first->icon().isNull());
    EXPECT_EQ(shownFile(), book(QStringLiteral("index.html")));
    // The page counter reads "1 / n" once the fake page's load completes.
    page()->complete();
    EXPECT_EQ(form->Panel7->text(), QStringLiteral("1 / %1").arg(n));
}

TEST_F(PageDisplayTest, ClickingAButtonShowsItsPage)
{
    // Clicking button 1 makes it current, shows its file with the file's URL as the window title,
    // and sets PageDirection to 1.
    press(form->PageButtons.at(1));
    EXPECT_EQ(form->PageIndex(), 1);
    EXPECT_EQ(shownFile(), book(QStringLiteral("1010_どうぶつ.html")));
    EXPECT_EQ(form->windowTitle(), QUrl::fromLocalFile(book(QStringLiteral("1010_どうぶつ.html"))).toString());
    EXPECT_EQ(form->PageDirection, 1);
    page()->complete();
    EXPECT_EQ(form->Panel7->text(), QStringLiteral("2 / %1").arg(form->PageCount()));
}

TEST_F(PageDisplayTest, DownAndEnterTurnTheKeyboardWay)
{
    form->PageButtons.at(0)->setFocus();
    // Down moves the index and the focus to the next button; Return then shows that page.
    QTest::keyClick(form->PageButtons.at(0), Qt::Key_Down);
    EXPECT_EQ(form->PageIndex(), 1);
    EXPECT_TRUE(form->PageButtons.at(1)->hasFocus());
    QTest::keyClick(form->PageButtons.at(1), Qt::Key_Return);
    EXPECT_EQ(shownFile(), book(QStringLiteral("1010_どうぶつ.html")));
    QTest::keyClick(form->PageButtons.at(1), Qt::Key_Up);
    EXPECT_EQ(form->PageIndex(), 0);
    QTest::keyClick(form->PageButtons.at(0), Qt::Key_Left);  // nothing before the first page
    EXPECT_EQ(form->PageIndex(), 0);
    const int last = form->PageCount() - 1;
    form->PageButtons.at(last)->setFocus();
    QTest::keyClick(form->PageButtons.at(last), Qt::Key_Tab);  // nothing after the last page
    EXPECT_EQ(form->PageIndex(), last);
    // Escape goes back to page 0 and shows index.html.
    QTest::keyClick(form->PageButtons.at(last), Qt::Key_Escape);
    EXPECT_EQ(form->PageIndex(), 0);
    EXPECT_EQ(shownFile(), book(QStringLiteral("index.html")));
}

// The turn's new highlight is painted with the page: when its load ends, or after a glance at
// most when it never does. Keys pressed in the shown window, paints counted on the button.
TEST_F(PageDisplayTest, TurnedToButtonIsPaintedWithThePageOrAfterAGlance)
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Counts paint events on the widget it watches; returning false lets every paint go ahead.
    struct PaintCount : QObject {
        int count = 0;
        bool eventFilter(QObject *, QEvent *e) override { count += e->type() == QEvent::Paint; return false; }
    };
    // Runs once with the load ending and once with it never ending.
    for (const bool loadEnds : {true, false}) {
        form->SetPageIndex(0);
        form->PageButtons.at(0)->setFocus();
        // Lets the focus change and its repaints finish before counting starts.
        QTest::qWait(50);
        PageButton *next = form->PageButtons.at(1);
        PaintCount paintCount;
        int &paints = paintCount.count;
        next->installEventFilter(&paintCount);
        QTest::keyClick(form->PageButtons.at(0), Qt::Key_Down);
        QTest::keyClick(next, Qt::Key_Return);
        QCoreApplication::processEvents(); // the window's repaint would come now
        // No paint reaches the new button straight after the keys.
        EXPECT_EQ(paints, 0) << loadEnds;
        if (loadEnds) {
            // Ending the load paints the button at once.
            page()->complete();
            QCoreApplication::processEvents();
            EXPECT_GT(paints, 0);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return paints > 0; }, 1000)) << loadEnds;
    }
    // A notice during a turn is painted at once: work that blocks the window may follow it.
    QTest::keyClick(form->PageButtons.at(1), Qt::Key_Return);
    PaintCount noticePaints;
    form->Pmathu->installEventFilter(&noticePaints);
    // ShowNotice has painted Pmathu before it returns.
    form->ShowNotice(QStringLiteral("お知らせ"), 1700);
    EXPECT_GT(noticePaints.count, 0);
}

TEST_F(PageDisplayTest, NextAndPreviousImagesTurnPages)
{
    // Image7 turns to the next page and Image6 to the previous one; from the first page Image6
    // wraps to the last.
    press(form->Image7);
    EXPECT_EQ(form->PageIndex(), 1);
    EXPECT_EQ(shownFile(), book(QStringLiteral("1010_どうぶつ.html")));
    press(form->Image6);
    press(form->Image6);  // back from the first page goes to the last
    EXPECT_EQ(form->PageIndex(), form->PageCount() - 1);
    // A right click on Image7 asks the browser to go forward instead, counted by the fake page.
    press(form->Image7, Qt::RightButton);
    EXPECT_EQ(page()->forwards, 1);
}

TEST_F(PageDisplayTest, BreadcrumbAndHomeLeaveAPushedLevel)
{
    // Opening a level here takes OpenLevel, then RebuildPageButtons, then ShowPage; the subfolder
    // has three pages.
    form->OpenLevel(book(QStringLiteral("さんすう")), 0, true, CommandOrigin::localBookPage());
    form->RebuildPageButtons();
    form->ShowPage(true);
    EXPECT_EQ(form->levels_.depth(), 2);
    EXPECT_EQ(shownFile(), book(QStringLiteral("さんすう/index.html")));
    EXPECT_EQ(form->PageButtons.size(), 3);
    // SpeedButton20 closes back to the root and rebuilds the root's buttons.
    press(form->SpeedButton20);
    EXPECT_EQ(form->levels_.depth(), 1);
    EXPECT_EQ(form->PageButtons.size(), form->PageCount());

    form->OpenLevel(book(QStringLiteral("さんすう")), 2, true, CommandOrigin::localBookPage());
    // SpeedButton17 reaches the root's first page even from page 2 of the pushed level.
    press(form->SpeedButton17);
    EXPECT_EQ(form->levels_.depth(), 1);
    EXPECT_EQ(form->PageIndex(), 0);
    EXPECT_EQ(shownFile(), book(QStringLiteral("index.html")));
}

TEST_F(PageDisplayTest, ButtonsSpanTheColumnWhenTheBreadcrumbComesAndGoes)
{
    // The column's width for a button that is not the current one.
    const auto spansColumn = [this](int i) {
        // A button spans the column when its width is the scroll area's width less one margin on
        // each side.
        return form->PageButtons.at(i)->width() == form->ScrollBox1->width() - 2 * form->ButtonMargin;
    };
    page()->complete();
    ASSERT_TRUE(spansColumn(1));
    // A $GOSUB link shows Panel3; the buttons must still span the column, with no vertical scroll
    // bar.
    page()->Navigate(QUrl::fromLocalFile(book(QStringLiteral("$GOSUB まとめ"))));
    settle();
    page()->complete();
    ASSERT_TRUE(form->Panel3->isVisible());
    EXPECT_FALSE(form->ScrollBox1->verticalScrollBar()->isVisible());
    EXPECT_TRUE(spansColumn(1));
    // $RETURN hides Panel3 again.
    page()->Navigate(QUrl::fromLocalFile(book(QStringLiteral("$RETURN"))));
    settle();
    page()->complete();
    EXPECT_FALSE(form->Panel3->isVisible());
    EXPECT_FALSE(form->ScrollBox1->verticalScrollBar()->isVisible());
    EXPECT_TRUE(spansColumn(1));
    // After turning to page 1, button 0 is not current and is the one measured.
    form->SetPageIndex(1);
    form->ShowPage(true);
    EXPECT_TRUE(spansColumn(0));
    form->Panel12MouseEnter();  // the column closed to one pixel and opened again
    form->Panel12MouseEnter();
    EXPECT_TRUE(spansColumn(0));
}

TEST_F(PageDisplayTest, CommandLinkTurnsThePageAndIsNotNavigated)
{
    // A link naming the $NEXT command turns to page 1 and is not loaded as an address.
    page()->Navigate(QUrl(QStringLiteral("file:///$NEXT")));
    settle();
    EXPECT_EQ(form->PageIndex(), 1);
    EXPECT_EQ(shownFile(), book(QStringLiteral("1010_どうぶつ.html")));
}

TEST_F(PageDisplayTest, GoFindsAPageByItsStem)
{
    // $GO with the stem まとめ finds the page file 1040_まとめ.html.
    page()->Navigate(QUrl::fromLocalFile(book(QStringLiteral("$GO まとめ"))));
    settle();
    EXPECT_EQ(shownFile(), book(QStringLiteral("1040_まとめ.html")));
}

TEST_F(PageDisplayTest, SideMenuDirLinkOpensASubfolderLevel)
{
    // A $DIR link from WebBrowser4 opens the subfolder as a second level.
    form->WebBrowser4->Navigate(QUrl(QStringLiteral("file:///$DIR さんすう")), NavigationStart::localBookPage());
    settle();
    EXPECT_EQ(form->levels_.depth(), 2);
    EXPECT_EQ(shownFile(), book(QStringLiteral("さんすう/index.html")));
    form->WebBrowser4->Navigate(QUrl(QStringLiteral("file:///$GO まとめ")), NavigationStart::localBookPage());  // back at the root
    settle();
    // The root's buttons are rebuilt, and clicking one still shows its page.
    ASSERT_EQ(form->PageButtons.size(), form->PageCount());
    press(form->PageButtons.at(1));
    EXPECT_EQ(shownFile(), book(QStringLiteral("1010_どうぶつ.html")));
}

TEST_F(PageDisplayTest, SoundLinkPlaysWithoutNavigating)
{
    // A small file with a .wav name, linked from the page.
    const QString wav = testutil::writeBytes(book(QString()), QStringLiteral("voice.wav"), "RIFF");
    page()->Navigate(QUrl::fromLocalFile(wav));
    settle();
    // It is handed to the platform's sound player, and index.html stays shown.
    EXPECT_EQ(platform.sound.played, QStringList{wav});
    EXPECT_EQ(shownFile(), book(QStringLiteral("index.html")));
}

TEST_F(PageDisplayTest, VideoLinkBeforeThePlayerIsMadeMakesIt)
{
    // Start-up makes the player late; a page may open a video sooner.
    std::unique_ptr<TForm6> player;
    // Called when a video link comes before a player exists; it makes one and hands it to the
    // window.
    form->MakeVideoPlayer = [&] {
        player = std::make_unique<TForm6>(platform.prompt);
        form->SetVideoPlayer(player.get());
    };
    // The video file does not exist: a player is still made, the prompt says the file cannot be
    // opened, and the page stays.
    page()->Navigate(QUrl::fromLocalFile(book(QStringLiteral("missing.avi"))));
    settle();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(platform.prompt.messages, QStringList{QStringLiteral("そのファイルは開けません")});
    EXPECT_EQ(shownFile(), book(QStringLiteral("index.html")));
}

TEST_F(PageDisplayTest, ArchiveButtonFollowsTheArchiveFolder)
{
    // Before the archive folder exists, SpeedButton3 is not both shown and given a hint.
    EXPECT_FALSE(form->SpeedButton3->isVisible() && !form->SpeedButton3->toolTip().isEmpty());
    testutil::writePage(book(QString()), QStringLiteral("書庫/1010_old.html"), QStringLiteral("<HTML></HTML>"));
    form->ShowPage(true);
    // One page in the 書庫 folder; after ShowPage the hint counts it.
    EXPECT_EQ(form->SpeedButton3->toolTip(), QStringLiteral("書庫1ページを開く"));
    // Opening the archive pushes it as a level and shows its page; inside it SpeedButton3 is
    // hidden.
    form->SpeedButton11MouseUp(Qt::LeftButton);
    EXPECT_EQ(form->levels_.depth(), 2);
    EXPECT_EQ(shownFile(), book(QStringLiteral("書庫/1010_old.html")));
    EXPECT_TRUE(form->SpeedButton3->isHidden());
}

TEST_F(PageDisplayTest, FolderWithoutPagesShowsItsHelpPage)
{
    // A folder holding only _help.html: no page buttons, and its help page is shown.
    QDir().mkpath(book(QStringLiteral("empty")));
    testutil::writePage(book(QStringLiteral("empty")), QStringLiteral("_help.html"), QStringLiteral("<HTML>help</HTML>"));
    form->OpenLevel(book(QStringLiteral("empty")), 0, true, CommandOrigin::localBookPage());
    form->RebuildPageButtons();
    form->ShowPage(true);
    EXPECT_TRUE(form->PageButtons.isEmpty());
    EXPECT_EQ(shownFile(), book(QStringLiteral("empty/_help.html")));
}

} // namespace

namespace {

TEST_F(PageDisplayTest, RightClickOpensThePagePopup)
{
    // A shortcut file in the book folder appears in ListBox3.
    testutil::writeBytes(book(QString()), QStringLiteral("Word.LNK"), "x");
    // The right click also makes page 1 current and shows it, besides opening the popup.
    press(form->PageButtons.at(1), Qt::RightButton);
    ASSERT_NE(form->pagePopup_, nullptr);
    EXPECT_TRUE(form->pagePopup_->isVisible());
    const QList<QAction *> actions = form->pagePopup_->actions();
    EXPECT_EQ(actions.first()->text(), QStringLiteral("ページの修正"));
    EXPECT_EQ(actions.last()->text(), QStringLiteral("ヘルプ"));
    EXPECT_EQ(form->ListBox3, QStringList{QStringLiteral("Word.LNK")});
    EXPECT_EQ(form->PageIndex(), 1);
    EXPECT_EQ(shownFile(), book(QStringLiteral("1010_どうぶつ.html")));
    form->pagePopup_->hide();
    press(form->PageButtons.at(1), Qt::RightButton);  // a second right click does not repeat the shortcuts
    EXPECT_EQ(form->ListBox3.size(), 1);
    form->pagePopup_->hide();
}

TEST_F(PageDisplayTest, HelpItemShowsTheFolderHelpPage)
{
    // HelpClick shows the folder's _help.html; once that file is removed, the shell is asked to
    // open an http address instead.
    form->HelpClick();
    EXPECT_EQ(shownFile(), book(QStringLiteral("_help.html")));
    QFile::remove(book(QStringLiteral("_help.html")));
    form->HelpClick();
    EXPECT_TRUE(platform.shell.calls.value(0).startsWith(QStringLiteral("open http")));
}

TEST_F(PageDisplayTest, WebLevelWithoutShortcutsOrHelpShowsThePageOnRightClick)
{
    // A level holding one web page, with a folder that has no shortcut files or help page.
    form->pushLevel({QStringLiteral("https://example.test/a.html")}, {QStringLiteral("a")}, 0, book(QStringLiteral("none")), CommandOrigin::localBookPage());
    form->RebuildPageButtons();
    press(form->PageButtons.at(0), Qt::RightButton);
    // The popup is missing or has no items, and the click loads the web page.
    EXPECT_TRUE(form->pagePopup_ == nullptr || form->pagePopup_->actions().isEmpty());
    EXPECT_EQ(page()->location.toString(), QStringLiteral("https://example.test/a.html"));
}

} // namespace

namespace {

// Levels of every size: only the buttons in sight are widgets, and they look and answer as the
// whole column would.
struct ColumnCase {
    const char *name;
    // Number of pages written to the book.
    int pages;
    int downs;  // Down presses from the first page before Enter
};

class PageColumnTest : public fakes::DemoBookWindowTest, public ::testing::WithParamInterface<ColumnCase> {
protected:
    void SetUp() override
    {
        // Writes the book, opens it, waits until its window is active so key clicks reach the
        // focus, and focuses the first button.
        QDir().mkpath(book(QString()));
        const QString head = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\r\n<TITLE>");
        // Names run from 10000_p.html up; for 20000 pages the last is 29999_p.html, so every
        // number has five digits and name order is page order. The test expects each title "Q&A
        // n?a&lt;b&gt;c" to give the caption "Q&A n" and the decoded hint "n a<b>c".
        for (int i = 0; i < GetParam().pages; ++i)
            testutil::writeBytes(book(QString()), QStringLiteral("%1_p.html").arg(10000 + i),
                                 (head + QStringLiteral("Q&A %1?a&lt;b&gt;c</TITLE>").arg(i + 1)).toUtf8());
        open();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->PageButtons.at(0)->setFocus();
    }
    // The widget inside the scroll area that holds the buttons.
    QWidget *contents() const { return form->ScrollBox1->widget(); }
    QList<PageButton *> liveButtons() const
    {
        // Buttons visible now, the only ones counted as live.
        QList<PageButton *> shown;
        for (PageButton *b : contents()->findChildren<PageButton *>())
            if (b->isVisible())
                shown << b;
        return shown;
    }
    // The button fully inside the column's visible part.
    bool inSight(const QWidget *button) const
    {
        // Only the vertical extent counts: a one-pixel-wide rect at x 0 spans the button's rows.
        const QRect r(button->mapTo(form->ScrollBox1->viewport(), QPoint(0, 0)), button->size());
        return form->ScrollBox1->viewport()->rect().contains(QRect(0, r.y(), 1, r.height()));
    }
    // Page index kept in the button's Tag property.
    static int tagOf(const QWidget *button) { return button->property("Tag").toInt(); }
};

TEST_P(PageColumnTest, ButtonsInSightLookAndAnswerLikeTheWholeColumn)
{
    const ColumnCase &c = GetParam();
    ASSERT_EQ(form->PageButtons.size(), c.pages);
    const int viewHeight = form->ScrollBox1->viewport()->height();
    // Reference geometry for the same page count and column size.
    const PageButtonLayout layout(c.pages, form->ScrollBox1->width(), form->ScrollBox1->height());
    // The content is at least as tall as the viewport, so a short column still fills it.
    EXPECT_EQ(contents()->height(), std::max(layout.contentHeight(), viewHeight));
    // Only what is in sight lives, each where the whole column would have it, "&" shown as written.
    const QList<PageButton *> live = liveButtons();
    // Live buttons stay within the rows that fit plus 2, so 20000 pages still make only a few
    // widgets.
    EXPECT_LE(live.size(), viewHeight / layout.pitch() + 2);
    for (PageButton *b : live) {
        const int i = tagOf(b);
        EXPECT_EQ(b->y(), layout.buttonRect(i).y()) << i;
        // Each button is one pixel shorter than the pitch.
        EXPECT_EQ(b->height(), layout.pitch() - 1) << i;
        // No mnemonic: the title's "&" is doubled in the text and shows as written.
        EXPECT_TRUE(QKeySequence::mnemonic(b->text()).isEmpty()) << i;
        EXPECT_EQ(QString(b->text()).replace(QStringLiteral("&&"), QStringLiteral("&")).trimmed(),
                  QStringLiteral("Q&A %1").arg(i + 1));
        EXPECT_EQ(b->toolTip(), QStringLiteral("%1 a<b>c").arg(i + 1));
    }
    // The keyboard way: Down moves the focus, Enter shows the page, its button in sight.
    for (int k = 0; k < c.downs; ++k)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // After the Down presses, Return shows the focused page; with 40 pages, 35 presses move the
    // focus past the first view.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(form->PageIndex(), c.downs);
    EXPECT_EQ(shownFile(), book(QStringLiteral("%1_p.html").arg(10000 + c.downs)));
    page()->complete();  // the page number shows whole, however many pages there are
    // The counter is wide enough for its whole text, such as "41 / 20000" after 40 presses.
    EXPECT_GE(form->Panel7->width(), form->Panel7->fontMetrics().horizontalAdvance(form->Panel7->text()));
    auto *current = qobject_cast<PageButton *>(QApplication::focusWidget());
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(tagOf(current), c.downs);
    EXPECT_TRUE(inSight(current));
    // The current button sits at the highlighted rect's x.
    EXPECT_EQ(current->x(), layout.highlightedRect(c.downs).x());
    // NEXT keeps the new current button in sight.
    press(form->Image7);
    // NEXT wraps after the last page: 10 pages and 3 presses give 4, 40 pages and 35 give 36.
    const int next = (c.downs + 1) % c.pages;
    EXPECT_EQ(form->PageIndex(), next);
    ASSERT_NE(form->PageButtons.live(next), nullptr);
    EXPECT_TRUE(inSight(form->PageButtons.live(next)));
    // A click where a button is seen reaches that button; the refreshed caption and hint are decoded.
    const QPoint spot(20, std::min(viewHeight, layout.contentHeight()) - layout.pitch() / 2);
    auto *clicked = qobject_cast<PageButton *>(contents()->childAt(contents()->mapFrom(form->ScrollBox1->viewport(), spot)));
    ASSERT_NE(clicked, nullptr);
    // The click goes to that button at the same point, mapped into its own coordinates.
    QTest::mouseClick(clicked, Qt::LeftButton, {}, clicked->mapFrom(form->ScrollBox1->viewport(), spot));
    EXPECT_EQ(form->PageIndex(), tagOf(clicked));
    EXPECT_EQ(QString(clicked->text()).replace(QStringLiteral("&&"), QStringLiteral("&")).trimmed(),
              QStringLiteral("Q&A %1").arg(tagOf(clicked) + 1));
    EXPECT_EQ(clicked->toolTip(), QStringLiteral("%1 a<b>c").arg(tagOf(clicked) + 1));
    EXPECT_LE(liveButtons().size(), viewHeight / layout.pitch() + 3);
    // The wheel over the column (a button passes it on to the viewport) scrolls it back; what
    // comes into sight is live where the column has it, and Up brings the focus back into sight.
    QScrollBar *bar = form->ScrollBox1->verticalScrollBar();
    // Sends the viewport a wheel event of 120 angle units per notch at the spot; positive notches
    // scroll up.
    const auto wheel = [&](int notches) {
        QWheelEvent event(spot, form->ScrollBox1->viewport()->mapToGlobal(spot), {}, {0, 120 * notches}, Qt::NoButton,
                          {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form->ScrollBox1->viewport(), &event);
    };
    const int before = bar->value();
    wheel(3);
    // Three notches move the bar by 3 × singleStep × wheelScrollLines, never below 0.
    EXPECT_EQ(bar->value(), std::max(before - 3 * bar->singleStep() * QApplication::wheelScrollLines(), 0));
    // The page at the top of the view is the scroll value over the pitch; its button must be live
    // at its column position.
    const int top = bar->value() / layout.pitch();
    ASSERT_NE(form->PageButtons.live(top), nullptr);
    EXPECT_TRUE(form->PageButtons.live(top)->isVisible());
    EXPECT_EQ(form->PageButtons.live(top)->y(), layout.buttonRect(top).y());
    // Stops when no page comes before the current one.
    const int selected = form->PageIndex() - 1;
    if (selected < 0)
        return;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(form->PageIndex(), selected);
    EXPECT_TRUE(inSight(QApplication::focusWidget()));
    // Scrolled far while another window is active, the column gives the focus back to the
    // selected button, and the selection stays.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // 100 notches toward whichever end lies further from the bar's value.
    wheel(bar->value() > bar->maximum() / 2 ? 100 : -100);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // Back in the window the selection is kept, and the focus is on its button.
    EXPECT_EQ(form->PageIndex(), selected);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(tagOf(QApplication::focusWidget()), selected);
    // A double click on a button cut by the column's edge shows that page: the column brings the
    // button into sight without moving it from under the pointer.
    wheel(1000);
    // Index of the button the viewport's bottom edge cuts, the count of rows that fit whole: a 250
    // px view with a 24 px pitch gives 10.
    const int cut = viewHeight / layout.pitch();
    // Checked only at the top, when the view height is not a whole number of pitches so a button
    // is cut, and when that button exists.
    if (bar->value() != 0 || viewHeight % layout.pitch() == 0 || cut >= c.pages)
        return;
    const QPoint edge(20, viewHeight - 2);
    // Two clicks in a row two pixels above the viewport's bottom, each aimed at the button then
    // under that point.
    for (int k = 0; k < 2; ++k) {
        auto *under = qobject_cast<PageButton *>(contents()->childAt(contents()->mapFrom(form->ScrollBox1->viewport(), edge)));
        ASSERT_NE(under, nullptr);
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(form->ScrollBox1->viewport(), edge));
    }
    // The cut button's page is shown, and the button is now wholly in sight.
    EXPECT_EQ(form->PageIndex(), cut);
    EXPECT_TRUE(inSight(form->PageButtons.live(cut)));
}

// Ten pages fit without scrolling, forty need scrolling to reach page 35, and twenty thousand
// check that only buttons in sight are built.
INSTANTIATE_TEST_SUITE_P(Levels, PageColumnTest,
                         ::testing::Values(ColumnCase{"TenPagesFitTheColumn", 10, 3},
                                           ColumnCase{"FortyPagesScrollToTheFocus", 40, 35},
                                           ColumnCase{"TwentyThousandPages", 20000, 40}),
                         [](const auto &row) { return std::string(row.param.name); });

} // namespace
