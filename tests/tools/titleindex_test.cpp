// The title index: which files are pages, how a page's title is read, the walk's order and its
// guards, and the saved index under its folder key.
#include "tools/pagetitleread.h"
#include "tools/titleindexcache.h"
#include "tools/titleindexwalk.h"

#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sorvek;
using namespace Qt::StringLiterals;

namespace {

// Builds a whole HTML 4.01 page with upper-case TITLE tags around the given title and a fixed
// body; an empty title gives an empty TITLE element, which the title rows use to reach the
// fallback name.
QString page(const QString &title)
{
    return QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<HTML><HEAD><TITLE>")
           + title + QStringLiteral("</TITLE></HEAD><BODY>本文</BODY></HTML>");
}

// One row for PageNames: the gtest name, a bare file name, and whether isIndexedPageName must
// accept it.
struct NameCase {
    const char *name;
    QString file;
    bool page;
};

class PageNames : public ::testing::TestWithParam<NameCase> {};

// Going by the rows, lower-case ".html" anywhere in the name makes a page ("x.html.bak" counts),
// ".htm" and ".HTML" do not, and only a leading underscore excludes a name, so "a_index.html" is
// kept.
TEST_P(PageNames, HtmlAnywhereAndNoLeadingUnderscore)
{
    EXPECT_EQ(isIndexedPageName(GetParam().file), GetParam().page);
}

// The lambda turns each row's name field into the test name, so a failing row reports as, for
// example, PageNames.HtmlAnywhereAndNoLeadingUnderscore/SideMenu under the Walk prefix.
INSTANTIATE_TEST_SUITE_P(
    Walk, PageNames,
    ::testing::Values(NameCase{"Numbered", QStringLiteral("0010_a.html"), true},
                      NameCase{"HtmlInsideTheName", QStringLiteral("x.html.bak"), true},
                      NameCase{"ShortExtension", QStringLiteral("0020_b.htm"), false},
                      NameCase{"UpperCaseExtension", QStringLiteral("0030_c.HTML"), false},
                      NameCase{"SideMenu", QStringLiteral("_index.html"), false},
                      NameCase{"Help", QStringLiteral("_help.html"), false},
                      NameCase{"UnderscoreInside", QStringLiteral("a_index.html"), true}),
    [](const auto &row) { return std::string(row.param.name); });

// The title as the decoded page gives it; the bytes, damaged ones too, must give the same.
IndexedPageTitle titleOfDecodedText(const QString &file, const QString &text)
{
    // The lower-case pair is chosen whenever "<title>" occurs anywhere, even if only an upper-case
    // close follows, so "<title>x</TITLE>" finds no "</title>" and falls back to the file name.
    const bool lower = text.contains(u"<title>");
    const QString open = lower ? u"<title>"_s : u"<TITLE>"_s;
    const QString close = lower ? u"</title>"_s : u"</TITLE>"_s;
    IndexedPageTitle r;
    // Only the exact-case word NOTFIND, anywhere in the text, makes a page unsearchable.
    r.searchable = !text.contains(u"NOTFIND");
    // The first open tag and the first close tag are used. A title is taken only if the close
    // starts after the open tag ends; "<TITLE></TITLE>" gives start 0, open size 7 and end 7, and
    // since 7 is not greater than 7 the fallback name is used. A close before the open, or a
    // missing tag, falls back too.
    const qsizetype start = text.indexOf(open);
    const qsizetype end = text.indexOf(close);
    r.title = start >= 0 && end > start + open.size() ? text.mid(start + open.size(), end - start - open.size())
                                                      : fallbackPageName(file);
    return r;
}

TEST(PageTitleBytes, GiveTheTitleOfTheDecodedText)
{
    // The pieces mix whole and split tags ("<" then "TITLE>"), cut-off UTF-8 sequences, a lone
    // 0xFF byte, the UTF-8 byte order mark and a whole kanji, so tags and damaged characters meet
    // in random orders.
    const QList<QByteArray> pieces = {"<TITLE>", "</TITLE>", "<title>", "</title>", "NOTFIND", "\xE3\x81", "\xE3",
                                      "\x81", "\xFF", "\xEF\xBB\xBF", "\xC3", "a", "<", "TITLE>", u"葉"_s.toUtf8()};
    // A fixed seed makes every run draw the same 20000 inputs, so a failure printed as hex can be
    // replayed.
    QRandomGenerator random(8);
    for (int round = 0; round < 20000; ++round) {
        QByteArray bytes;
        // Between zero and nine pieces are drawn, so empty input is among the cases.
        for (int n = random.bounded(0, 10); n > 0; --n)
            bytes += pieces.at(random.bounded(int(pieces.size())));
        // A leading byte order mark is stripped before decoding, because the reader must treat it
        // as absent rather than as text before the title.
        const QString text = QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
        const IndexedPageTitle expected = titleOfDecodedText(u"/b/1_x.html"_s, text);
        const IndexedPageTitle got = pageTitleFromBytes(u"/b/1_x.html"_s, bytes);
        ASSERT_EQ(got.title, expected.title) << bytes.toHex().toStdString();
        ASSERT_EQ(got.searchable, expected.searchable) << bytes.toHex().toStdString();
    }
}

// One row for PageTitles: the gtest name, a full page path, the page text, and the expected title
// and searchable flag.
struct TitleCase {
    const char *name;
    QString file;
    QString text;
    QString title;
    bool searchable;
};

class PageTitles : public ::testing::TestWithParam<TitleCase> {};

TEST_P(PageTitles, TitleOrFallbackName)
{
    // The text is encoded to UTF-8 so the byte-reading path is the one under test.
    const IndexedPageTitle t = pageTitleFromBytes(GetParam().file, GetParam().text.toUtf8());
    EXPECT_EQ(t.title, GetParam().title);
    EXPECT_EQ(t.searchable, GetParam().searchable);
}

// The fallback is the file name without folder and ".html", cut after its first underscore:
// "1_2_x.html" gives "2_x", and "abc.html" with no underscore keeps "abc". The Verbatim row shows
// the title is kept with its spaces, quotes, '#' and '?' as they stand.
INSTANTIATE_TEST_SUITE_P(
    Walk, PageTitles,
    ::testing::Values(
        TitleCase{"Verbatim", u"/b/0010_a.html"_s, page(u" \"g.png\"りんご#赤?ヒント "_s), u" \"g.png\"りんご#赤?ヒント "_s, true},
        TitleCase{"EmptyTitleFallsBack", u"/b/0010_表紙.html"_s, page(QString()), u"表紙"_s, true},
        TitleCase{"NoUnderscoreKeepsName", u"/b/abc.html"_s, page(QString()), u"abc"_s, true},
        TitleCase{"CutAfterFirstUnderscore", u"/b/1_2_x.html"_s, page(QString()), u"2_x"_s, true},
        TitleCase{"LowerOpenUpperClose", u"/b/0010_下.html"_s, u"<title>x</TITLE>"_s, u"下"_s, true},
        TitleCase{"LowerPair", u"/b/0010_a.html"_s, u"<title>小文字</title>"_s, u"小文字"_s, true},
        TitleCase{"LowerPairWinsOverUpper", u"/b/0010_a.html"_s, u"<TITLE>大</TITLE><title>小</title>"_s,
                  u"小"_s, true},
        TitleCase{"NoClosingTag", u"/b/0010_a.html"_s, u"<TITLE>切れた"_s, u"a"_s, true},
        TitleCase{"ClosingBeforeOpening", u"/b/0010_a.html"_s, u"</TITLE>x<TITLE>y"_s, u"a"_s, true},
        TitleCase{"NoTitleAtAll", u"/b/0010_a.html"_s, u"本文だけ"_s, u"a"_s, true},
        TitleCase{"NotFindInComment", u"/b/0010_a.html"_s, page(u"t"_s) + u"<!-- NOTFIND -->"_s, u"t"_s, false},
        TitleCase{"NotFindIsExactCase", u"/b/0010_a.html"_s, page(u"t"_s) + u"notfind"_s, u"t"_s, true}),
    [](const auto &row) { return std::string(row.param.name); });

// Each test gets a fresh temporary folder; base() adds the trailing slash, and add() writes a page
// with the given title at a relative path.
class WalkTest : public ::testing::Test {
protected:
    QString base() const { return dir.path() + u'/'; }
    void add(const QString &relative, const QString &title) { testutil::writePage(dir.path(), relative, page(title)); }

    QTemporaryDir dir;
};

TEST_F(WalkTest, OnlyPagesAreIndexed)
{
    // The same names as in PageNames, now as real files, must give the same choice when the walk
    // filters them.
    for (const char *name : {"_index.html", "_help.html", "0010_a.html", "0020_b.htm", "0030_c.HTML", "x.html.bak"})
        add(QString::fromUtf8(name), QStringLiteral("T"));
    const TitleList index = walkTitleIndex(base());
    EXPECT_EQ(index.paths, (QStringList{u"0010_a.html"_s, u"x.html.bak"_s}));
}

// The 1020_sub pages sit between 1010_a and 1030_d, so a folder is placed by its name among the
// files, and every path is relative to the searched folder. The page under NOTE that carries
// NOTFIND does not appear.
TEST_F(WalkTest, FoldersComeWhereTheyStandAndPathsAreRelative)
{
    add(u"1010_a.html"_s, u"A"_s);
    add(u"1020_sub/1010_b.html"_s, u"B"_s);
    add(u"1020_sub/deep/1010_c.html"_s, u"C"_s);
    add(u"1030_d.html"_s, u"D"_s);
    testutil::writeBytes(dir.path(), u"NOTE/1010_y.html"_s, page(u"Y"_s).toUtf8() + "NOTFIND");
    const TitleList index = walkTitleIndex(dir.path()); // a base without "/" gets one
    EXPECT_EQ(index.paths, (QStringList{u"1010_a.html"_s, u"1020_sub/1010_b.html"_s, u"1020_sub/deep/1010_c.html"_s,
                                        u"1030_d.html"_s}));
    EXPECT_EQ(index.titles, (QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s}));
}

TEST_F(WalkTest, MicroWorldsFolderIsLeftOut)
{
    add(u"MWEX/help.html"_s, u"H"_s);
    add(u"MWEX/doc/x.html"_s, u"X"_s);
    // Only the top-level MWEX is skipped; a nested one is walked like any other folder.
    add(u"sub/MWEX/y.html"_s, u"Y"_s); // only the searched folder's own MWEX is MicroWorlds EX's
    EXPECT_EQ(walkTitleIndex(base()).paths, QStringList{u"sub/MWEX/y.html"_s});
}

TEST_F(WalkTest, LinkedFolderThatLoopsIsEnteredOnce)
{
    add(u"a/1010_p.html"_s, u"P"_s);
    // The link a/back points back at a, which makes a loop; the walk must still finish and list
    // the page once.
    ASSERT_TRUE(QFile::link(dir.filePath(u"a"_s), dir.filePath(u"a/back"_s)));
    EXPECT_EQ(walkTitleIndex(base()).paths, QStringList{u"a/1010_p.html"_s});
}

TEST_F(WalkTest, LinksOutOfTheBookAreNotFollowed)
{
    add(u"book/a/1010_p.html"_s, u"P"_s);
    add(u"outside/1010_o.html"_s, u"O"_s);
    // Links to "/", to the outside folder and to an outside file are not followed. The link book/0
    // points at book/a; "0" sorts before "a", so the page is listed under 0/ and book/a is then
    // not entered a second time.
    for (const auto &[target, link] : {std::pair{u"/"_s, u"book/root"_s}, {u"outside"_s, u"book/out"_s},
                                       {u"outside/1010_o.html"_s, u"book/1020_o.html"_s}, {u"book/a"_s, u"book/0"_s}})
        ASSERT_TRUE(QFile::link(target.startsWith(u'/') ? target : dir.filePath(target), dir.filePath(link)));
    // A link inside the book is followed, and its folder is then entered only once.
    EXPECT_EQ(walkTitleIndex(dir.filePath(u"book"_s)).paths, QStringList{u"0/1010_p.html"_s});
}

TEST_F(WalkTest, UnreadablePageIsListedByNameAndReported)
{
    add(u"1010_読める.html"_s, u"R"_s);
    const QString locked = testutil::writePage(dir.path(), u"1020_鍵.html"_s, page(u"L"_s));
    // With all permissions cleared the page cannot be read. If it still opens, as with rights that
    // bypass permissions, the test is skipped.
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
    QFile probe(locked);
    if (probe.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "running with rights that read any file";
    TitleIndexWalk walk(base());
    walk.run();
    // The locked page keeps its place with its fallback title "鍵", and the path writePage returned
    // is reported as unreadable.
    EXPECT_EQ(walk.found().titles, (QStringList{u"R"_s, u"鍵"_s}));
    EXPECT_EQ(walk.unreadable(), QStringList{locked});
}

TEST_F(WalkTest, RunsInSlicesToTheSameIndex)
{
    for (int i = 0; i < 30; ++i)
        add(QStringLiteral("f%1/%2_p.html").arg(i % 4).arg(1000 + i), QStringLiteral("T%1").arg(i));
    TitleIndexWalk walk(base());
    int slices = 0;
    // QDeadlineTimer(0) has already expired. run() returns true once the walk is done, and each
    // call still reads a page, so the loop ends, with more than ten slices for 30 pages.
    while (!walk.run(QDeadlineTimer(0)))
        ++slices;
    EXPECT_GT(slices, 10); // an expired deadline still reads one page per slice
    EXPECT_EQ(walk.found(), walkTitleIndex(base()));
    EXPECT_EQ(walk.pagesRead(), 30);
}

TEST_F(WalkTest, WalkDroppedMidwayStopsAndTheNextIsWhole)
{
    for (int i = 0; i < 400; ++i)
        add(QStringLiteral("f%1/g%2/%3_p.html").arg(i % 20).arg(i % 3).arg(1000 + i), QStringLiteral("T%1").arg(i));
    // Walks are created and dropped after zero, one and two slices. Dropping a partial walk must
    // leave nothing that spoils the next full walk, which must list all 400 pages, starting with i
    // = 0 at f0/g0/1000_p.html.
    for (int taken = 0; taken < 3; ++taken) { // Esc before the first page, after one, after a few
        TitleIndexWalk walk(base());
        for (int k = 0; k < taken; ++k)
            walk.run(QDeadlineTimer(0));
    }
    const TitleList index = walkTitleIndex(base());
    EXPECT_EQ(index.size(), 400);
    EXPECT_EQ(index.paths.first(), u"f0/g0/1000_p.html"_s);
}

TEST_F(WalkTest, MissingFolderGivesAnEmptyIndex)
{
    // A folder that does not exist yields an empty index rather than a failure.
    EXPECT_TRUE(walkTitleIndex(dir.filePath(u"nothing/"_s)).isEmpty());
}

TEST(TitleIndexCache, HoldsTheIndexOnlyForItsFolderUntilMarkedStale)
{
    // The cache keeps a reference to this string. staleKey() means no folder is held, store()
    // writes the folder into it, and a match must be exact: "/book/sub/" is not held by "/book/".
    QString indexedFolder = TitleIndexCache::staleKey();
    TitleIndexCache cache(indexedFolder);
    EXPECT_FALSE(cache.holds(u"/book/"_s));
    TitleList index;
    index.append(u"a.html"_s, u"A"_s);
    cache.store(u"/book/"_s, index);
    EXPECT_EQ(indexedFolder, u"/book/"_s);
    EXPECT_TRUE(cache.holds(u"/book/"_s));
    EXPECT_FALSE(cache.holds(u"/book/sub/"_s));
    indexedFolder = u"xxx"_s; // a page writer elsewhere
    EXPECT_FALSE(cache.holds(u"/book/"_s));
    // Storing an empty walk for another folder empties the saved index instead of keeping the one
    // for "/book/".
    cache.store(u"/empty/"_s, {});
    EXPECT_TRUE(cache.saved().isEmpty()); // an empty walk never brings back another folder's index
}

TEST(TitleIndexCache, KeepsEachOrderUntilTheNextWalk)
{
    QString indexedFolder;
    TitleIndexCache cache(indexedFolder);
    TitleList index;
    index.append(u"b.html"_s, u"bb"_s);
    index.append(u"a.html"_s, u"a"_s);
    cache.store(u"/book/"_s, index);
    // TitleLength puts "a" (length 1) before "bb" (length 2), and BodyText orders the same pair by
    // title text.
    EXPECT_EQ(cache.sorted(SearchMode::TitleLength).paths, (QStringList{u"a.html"_s, u"b.html"_s}));
    EXPECT_EQ(cache.sorted(SearchMode::BodyText).titles, (QStringList{u"a"_s, u"bb"_s}));
    EXPECT_EQ(&cache.sorted(SearchMode::LookTitle), &cache.sorted(SearchMode::BodyText)); // one order by title
    EXPECT_EQ(cache.saved(), index);                                                       // the walk's order stays
    index.append(u"c.html"_s, u""_s);
    cache.store(u"/book/"_s, index);
    // "c.html" has an empty title of length 0 and comes first, which shows the orders are rebuilt
    // on each store.
    EXPECT_EQ(cache.sorted(SearchMode::TitleLength).paths.first(), u"c.html"_s);
}

} // namespace
