/*
 * Exercises the stack of book levels, each holding a folder's page list, titles, current page
 * index, folder path and the trust of what opened it. openLevel with true pushes a level read from
 * a folder, making a missing folder when a local page asks. With false it reads the top level
 * again in place. pushLevel pushes given lists, and closeLevel pops back to the calling level but
 * at the root only resets the index to 0. A fixture writes a small book into a temporary folder
 * for each test.
 */
#include "book/levelstack.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sorvek;
using namespace Qt::StringLiterals;

namespace {

const QString docType = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n");

// A minimal page whose title the level reads into its title list.
QString titledPage(const QString &title)
{
    return docType + QStringLiteral("<HTML><HEAD><TITLE>") + title + QStringLiteral("</TITLE></HEAD></HTML>\n");
}

// A book folder with three pages and a subfolder "sub" with one.
class LevelStackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Three root pages and one in "sub"; the root listing puts index.html first and leaves the
        // subfolder's page out.
        book = dir.path();
        testutil::writePage(book, QStringLiteral("index.html"), titledPage(QStringLiteral("表紙")));
        testutil::writePage(book, QStringLiteral("1010_a.html"), titledPage(QStringLiteral("一")));
        testutil::writePage(book, QStringLiteral("1020_b.html"), titledPage(QStringLiteral("二")));
        testutil::writePage(book, QStringLiteral("sub/x.html"), titledPage(QStringLiteral("下")));
    }
    QTemporaryDir dir;
    QString book;
    testutil::BookLevels levels;
};

} // namespace

TEST(LevelStackEmpty, NoLevelGivesMinusOneAndZero)
{
    testutil::BookLevels levels;
    // With no level, reads give -1, 0 and an empty folder, and setPageIndex and closeLevel change
    // nothing.
    EXPECT_EQ(levels.pageIndex(), -1);
    EXPECT_EQ(levels.pageCount(), 0);
    EXPECT_EQ(levels.topFolder(), QString());
    levels.setPageIndex(3);  // nothing to store it in
    levels.closeLevel();
    EXPECT_EQ(levels.pageIndex(), -1);
    EXPECT_EQ(levels.depth(), 0);
    EXPECT_EQ(levels.currentPageReference(), QString());
}

TEST_F(LevelStackTest, OpensRootWithPagesTitlesIndexAndFolder)
{
    // Opens the book as the first level with page 2 current; the folder is reported with a
    // trailing "/".
    EXPECT_TRUE(levels.openLevel(book, 2, true));
    EXPECT_EQ(levels.pageList(), (QStringList{u"index.html"_s, u"1010_a.html"_s, u"1020_b.html"_s}));
    EXPECT_EQ(levels.titleList(), (QStringList{u"表紙"_s, u"一"_s, u"二"_s}));
    EXPECT_EQ(levels.pageIndex(), 2);
    EXPECT_EQ(levels.topFolder(), book + QLatin1Char('/'));
    EXPECT_EQ(levels.currentPageReference(), QStringLiteral("1020_b.html"));
}

TEST_F(LevelStackTest, CloseAtRootKeepsLevelAndSetsPageZero)
{
    levels.openLevel(book, 2, true);
    // Closing the only level keeps it open, with its three pages, and moves back to page 0.
    levels.closeLevel();
    EXPECT_EQ(levels.depth(), 1);
    EXPECT_EQ(levels.pageIndex(), 0);
    EXPECT_EQ(levels.pageCount(), 3);
}

TEST_F(LevelStackTest, PushAndCloseReturnToCallingLevel)
{
    levels.openLevel(book, 1, true);
    levels.openLevel(book + QStringLiteral("/sub"), 0, true);
    EXPECT_EQ(levels.depth(), 2);
    EXPECT_EQ(levels.topFolder(), book + QStringLiteral("/sub/"));
    EXPECT_EQ(levels.titleList(), QStringList{u"下"_s});
    // pageIndexAt(0) is the root's index, kept while the sub level is on top and current again
    // once it is closed.
    EXPECT_EQ(levels.pageIndexAt(0), 1);
    levels.closeLevel();
    EXPECT_EQ(levels.depth(), 1);
    EXPECT_EQ(levels.pageIndex(), 1);
    EXPECT_EQ(levels.topFolder(), book + QLatin1Char('/'));
}

TEST_F(LevelStackTest, ReplaceReadsTopLevelAgain)
{
    levels.openLevel(book, 0, true);
    // A page added after the level was read; rereading the top in place with index 1 then lists
    // four pages and stays one level deep.
    testutil::writePage(book, QStringLiteral("1030_c.html"), titledPage(QStringLiteral("三")));
    levels.openLevel(levels.topFolder(), 1, false);
    EXPECT_EQ(levels.depth(), 1);
    EXPECT_EQ(levels.pageCount(), 4);
    EXPECT_EQ(levels.title(3), QStringLiteral("三"));
    EXPECT_EQ(levels.pageIndex(), 1);
}

TEST_F(LevelStackTest, MissingFolderIsCreated)
{
    levels.openLevel(book, 0, true);
    // A missing folder asked for locally is made, and an empty level for it is pushed.
    EXPECT_TRUE(levels.openLevel(book + QStringLiteral("/new"), 0, true));
    EXPECT_TRUE(QDir(book + QStringLiteral("/new")).exists());
    EXPECT_EQ(levels.pageCount(), 0);
    EXPECT_EQ(levels.topFolder(), book + QStringLiteral("/new/"));
}

TEST_F(LevelStackTest, LevelsAWebPageAskedForKeepWebTrustAndCreateNothing)
{
    levels.openLevel(book, 0, true);
    // Asked from a web page, a missing folder is neither made nor entered, and openLevel returns
    // false.
    EXPECT_FALSE(levels.openLevel(book + QStringLiteral("/made"), 0, true, CommandOrigin::WebPage));
    EXPECT_FALSE(QDir(book + QStringLiteral("/made")).exists());
    EXPECT_EQ(levels.depth(), 1); // no copy of the book's level with the web's trust
    levels.openLevel(book + QStringLiteral("/sub"), 0, true, CommandOrigin::WebPage);
    levels.openLevel(levels.topFolder(), 0, false); // a reload in place keeps the trust it had
    EXPECT_EQ(levels.topOrigin(), CommandOrigin::WebPage);
    // A pushed level also carries web trust; closing it and the sub level leaves the root with
    // local trust.
    levels.pushLevel({QStringLiteral("a.html")}, {}, 0, book, CommandOrigin::WebPage);
    levels.closeLevel();
    levels.closeLevel();
    EXPECT_EQ(levels.topOrigin(), CommandOrigin::localBookPage());
}

TEST_F(LevelStackTest, FolderThatCannotBeEnteredKeepsPreviousListing)
{
    levels.openLevel(book, 0, true);
    // An unreachable folder makes openLevel return false, yet a level holding the previous folder
    // and its three pages is pushed, unlike the web case above.
    EXPECT_FALSE(levels.openLevel(book + QStringLiteral("/no/such/deep"), 0, true));
    EXPECT_EQ(levels.depth(), 2);
    EXPECT_EQ(levels.topFolder(), book + QLatin1Char('/'));
    EXPECT_EQ(levels.pageCount(), 3);
}

TEST_F(LevelStackTest, NeverChangesCurrentDirectory)
{
    // The current directory is compared before and after opening and closing levels.
    const QString before = QDir::currentPath();
    levels.openLevel(book, 0, true);
    levels.openLevel(book + QStringLiteral("/sub"), 0, true);
    levels.closeLevel();
    EXPECT_EQ(QDir::currentPath(), before);
}

TEST_F(LevelStackTest, PushedLevelsAndCloseToRoot)
{
    levels.openLevel(book, 2, true);
    // A pushed level may list web addresses beside file names; its folder is the one given, with
    // "/".
    levels.pushLevel({QStringLiteral("https://example.org/a.html"), QStringLiteral("1010_a.html")},
                     {QStringLiteral("外"), QStringLiteral("一")}, 0, book);
    EXPECT_EQ(levels.topFolder(), book + QLatin1Char('/'));
    levels.pushLevel(levels.pageList(), levels.titleList(), 1, levels.topFolder());
    EXPECT_EQ(levels.depth(), 3);
    EXPECT_EQ(levels.pageIndex(), 1);
    // closeToRoot pops both pushed levels and restores the root's index 2.
    levels.closeToRoot();
    EXPECT_EQ(levels.depth(), 1);
    EXPECT_EQ(levels.pageIndex(), 2);
}

TEST_F(LevelStackTest, ClearEmptiesEveryStack)
{
    levels.openLevel(book, 0, true);
    levels.clear();
    EXPECT_EQ(levels.depth(), 0);
    EXPECT_EQ(levels.pageIndex(), -1);
    EXPECT_EQ(levels.topFolder(), QString());
}

TEST_F(LevelStackTest, WrapPageIndexBeyondLastPage)
{
    // Index 7 of 3 pages is out of range, so wrapPageIndex gives 0; an index in range comes back
    // unchanged.
    levels.openLevel(book, 7, true);
    EXPECT_EQ(levels.wrapPageIndex(), 0);
    levels.setPageIndex(2);
    EXPECT_EQ(levels.wrapPageIndex(), 2);
}

TEST_F(LevelStackTest, OpeningClearsStaleTitles)
{
    // Marked stale before any level exists; opening a level clears the mark.
    levels.setTitlesStale(true);
    levels.openLevel(book, 0, true);
    EXPECT_FALSE(levels.titlesStale());
}

// One call of titeleLoad: page index, URL of the page being shown, whether the file is removed
// first, expected status, and the title index 1 then holds.
struct TiteleLoadCase {
    const char *name;
    int index;
    QString currentUrl;
    bool removeFile;
    TitleLoadResult::Status status;
    QString title;
};

class TiteleLoadTest : public LevelStackTest, public ::testing::WithParamInterface<TiteleLoadCase> {};

TEST_P(TiteleLoadTest, ReReadsOneTitle)
{
    const TiteleLoadCase &c = GetParam();
    levels.openLevel(book, 0, true);
    // The file's title is rewritten after the level was read, so the level's title for index 1
    // turns from 一 to 改 only when it is read again.
    testutil::writePage(book, QStringLiteral("1010_a.html"), titledPage(QStringLiteral("改")));
    if (c.removeFile)
        QFile::remove(book + QStringLiteral("/1010_a.html"));
    const TitleLoadResult result = levels.titeleLoad(c.index, c.currentUrl);
    EXPECT_EQ(result.status, c.status);
    // An error text comes only with ReadError.
    EXPECT_EQ(result.error.isEmpty(), c.status != TitleLoadResult::Status::ReadError);
    EXPECT_EQ(levels.title(1), c.title);
}

// A local URL rereads; an http or https page being shown skips; an index below 0 or past the 3
// pages skips; a removed file gives ReadError. Every case but the reread leaves 一.
INSTANTIATE_TEST_SUITE_P(
    Rules, TiteleLoadTest,
    ::testing::Values(
        TiteleLoadCase{"LocalPageReRead", 1, QStringLiteral("file:///b/1010_a.html"), false,
                       TitleLoadResult::Status::Loaded, QStringLiteral("改")},
        TiteleLoadCase{"HttpPageShownSkips", 1, QStringLiteral("http://example.org/"), false,
                       TitleLoadResult::Status::Skipped, QStringLiteral("一")},
        TiteleLoadCase{"HttpsPageShownSkips", 1, QStringLiteral("https://example.org/"), false,
                       TitleLoadResult::Status::Skipped, QStringLiteral("一")},
        TiteleLoadCase{"NegativeIndexSkips", -1, QString(), false, TitleLoadResult::Status::Skipped,
                       QStringLiteral("一")},
        TiteleLoadCase{"IndexBeyondLevelSkips", 9, QString(), false, TitleLoadResult::Status::Skipped,
                       QStringLiteral("一")},
        TiteleLoadCase{"MissingFileIsReadError", 1, QString(), true, TitleLoadResult::Status::ReadError,
                       QStringLiteral("一")}),
    [](const auto &row) { return std::string(row.param.name); });
