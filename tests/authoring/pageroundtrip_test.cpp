/*
 * Checks that a page the editor writes, read back and written again, comes out unchanged. The
 * helpers start from the fields read from the template page, apply a setup, save with
 * writeEditedPage and asFileText, and feed the saved text back through read. Every check follows
 * the same order: read, edit, write, read, write. It then compares texts, or for some tests
 * fields. Parameterised cases each exercise one group of fields. A seeded random test builds pages
 * from format pieces and applies one random edit. The demo book tests do the same on the real
 * pages on disk.
 */
#include "authoring/pagereader.h"
#include "authoring/pagetemplates.h"
#include "authoring/pagewriter.h"

#include "pageedit_pages.h"
#include "testutil.h"

#include <QDirIterator>

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace sorvek;
using pageedit::asFileText;
using pageedit::page;
using pageedit::read;


using Setup = std::function<void(PageEditFields &)>;

// Everything here is local to this file: test case types of other files may share names.
namespace {

// Fields as the reading leaves them for a page the editor made from the template page.
PageEditFields editorFields(const Setup &setup)
{
    // Starts from what read returns for the template page with an empty second argument, so the
    // fields carry the template's surrounding regions and not default values.
    PageEditFields f = read(page(QStringLiteral("x"), QString()));
    setup(f);
    return f;
}

// What saving writes: the page with every line ended by CR LF.
QString saved(const PageEditFields &f)
{
    // Both sides of every text comparison in this file go through this same call, so the line ends
    // never differ between the two.
    return asFileText(writeEditedPage(f));
}

// Fills every grid cell with a different two-line text (numbered from 1), so a cell that is lost,
// moved or loses its inner line break shows up in a comparison.
void fillAllCells(PageEditFields &f)
{
    for (size_t i = 0; i < f.cells.size(); ++i)
        f.cells[i] = QStringLiteral("cell %1\r\nline two").arg(i + 1);
}


// The name becomes the test's name through the generator at the end of the instantiation, so it
// must stay unique and use only letters, digits and underscores.
struct RoundTripCase {
    const char *name;
    Setup setup;
};

class EditorRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(EditorRoundTrip, WrittenReadAndWrittenAgainIsTheSameText)
{
    // The first save may differ from what the setup asked for. Only the second save must repeat it
    // exactly.
    const QString first = saved(editorFields(GetParam().setup));
    const QString second = saved(read(first));
    EXPECT_EQ(second, first);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, EditorRoundTrip,
    ::testing::Values(
        RoundTripCase{"empty_page", [](PageEditFields &) {}},
        RoundTripCase{"title_parts",
                      [](PageEditFields &f) {
                          // A prefix that consists of quotes and a mark tests that the reader
                          // splits it off the title again instead of folding it into Edit1.
                          f.glyphPrefix = QStringLiteral("\"!\"");
                          // The title writer escapes "<" as "&lt;", so the reader must undo that
                          // before the second save.
                          f.Edit1 = QStringLiteral("a<b");
                          f.Edit5 = QStringLiteral("二行目");
                          // The trailing blank is kept on purpose: the writer trims trailing
                          // blanks from some title parts but not this one.
                          f.Edit6 = QStringLiteral("hint #1 ");
                      }},
        RoundTripCase{"headings_and_text",
                      [](PageEditFields &f) {
                          f.ETAGH1 = QStringLiteral("<H1 align=\"center\">");
                          f.Memo4 = QStringLiteral("大見出し\r\n二行");
                          f.ETAGH2 = QStringLiteral("<H2 align=\"right\">");
                          f.Memo5 = QStringLiteral("小見出し");
                          f.ETAGP1 = QStringLiteral("<P align=\"left\">");
                          // Parentheses, a pipe and an inline tag inside the text must pass
                          // through the paragraph unchanged. The CR LF becomes a <BR> on writing.
                          f.Memo2 = QStringLiteral("本文 (答え|選1/選2)\r\n<u>下線</u>");
                      }},
        RoundTripCase{"one_box_table", [](PageEditFields &f) { *f.memo(1) = QStringLiteral("枠"); }},
        RoundTripCase{"full_grid_centred",
                      [](PageEditFields &f) {
                          // A full grid plus centring writes the alignment on the table and on
                          // every one of the 78 cells.
                          fillAllCells(f);
                          f.ETAGHYO1 = QStringLiteral("align=\"center\"");
                      }},
        RoundTripCase{"grid_right_one_cell",
                      [](PageEditFields &f) {
                          *f.memo(75) = QStringLiteral("x");
                          // A single late grid memo still makes the writer emit the whole grid,
                          // here aligned right.
                          f.ETAGHYO1 = QStringLiteral("align=\"right\"");
                      }},
        RoundTripCase{"linked_picture",
                      [](PageEditFields &f) {
                          f.ETAGSRC1 = QStringLiteral("<P align=\"center\">");
                          f.Edit7 = QStringLiteral("<IMG src=\"a.jpg\" width=\"740\" height=\"600\" vspace=\"4\" "
                                                   "hspace=\"4\" align=\"center\">");
                          // With both a picture and a target, the picture becomes the link's
                          // content and Edit3 is not used.
                          f.Edit2 = QStringLiteral("b.html");
                      }},
        RoundTripCase{"link_only",
                      [](PageEditFields &f) {
                          // A link with no picture, so Edit3 supplies the visible link text.
                          f.Edit2 = QStringLiteral("/$GO 1010_a");
                          f.Edit3 = QStringLiteral("つぎ");
                      }},
        RoundTripCase{"cover_style", [](PageEditFields &f) { f.GroupBox1Tag = 4; }},
        RoundTripCase{"no_style", [](PageEditFields &f) { f.GroupBox1Tag = 0; }}),
    [](const auto &row) { return std::string(row.param.name); });

// Where the parameterised cases compare only texts, this test checks the individual fields the
// reader fills from a page the editor wrote.
TEST(EditorRoundTrip, FieldsSurvive)
{
    const PageEditFields written = editorFields([](PageEditFields &f) {
        f.Edit1 = QStringLiteral("c");
        f.Edit5 = QStringLiteral("s");
        f.Edit6 = QStringLiteral("h");
        f.Memo4 = QStringLiteral("one\r\ntwo");
        fillAllCells(f);
        f.ETAGHYO1 = QStringLiteral("align=\"center\"");
        f.ETAGSRC1 = QStringLiteral("<P>");
        f.Edit7 = QStringLiteral("<IMG src=\"a.bmp\" width=\"10\" height=\"20\">");
        f.Edit2 = QStringLiteral("t.html");
        f.Memo2 = QStringLiteral("p");
        f.GroupBox1Tag = 3;
    });
    const PageEditFields again = read(saved(written));
    EXPECT_EQ(again.Edit1, written.Edit1);
    EXPECT_EQ(again.Edit5, written.Edit5);
    EXPECT_EQ(again.Edit6, written.Edit6);
    EXPECT_EQ(again.Memo4, written.Memo4);
    EXPECT_EQ(again.cells, written.cells);
    EXPECT_EQ(again.ETAGHYO1, written.ETAGHYO1);
    // For this centred table the reader sets ETAGHYO1Tag to 1.
    EXPECT_EQ(again.ETAGHYO1Tag, 1);
    EXPECT_EQ(again.Edit7, written.Edit7);
    EXPECT_EQ(again.Edit2, written.Edit2);
    // The writer puts Edit7 inside the A element, so reading takes the picture tag back as the
    // link text.
    EXPECT_EQ(again.Edit3, written.Edit7);
    // The reader pulls width, height and src out of the IMG tag into GX, GY and Gname.
    EXPECT_EQ(again.GX, QStringLiteral("10"));
    EXPECT_EQ(again.GY, QStringLiteral("20"));
    EXPECT_EQ(again.Gname, QStringLiteral("a.bmp"));
    EXPECT_EQ(again.Memo2, written.Memo2);
    EXPECT_EQ(again.GroupBox1Tag, 3);
}

// Text in the header region stays in place, while the line breaks between the regions end up after
// FOOTER_OUT. A second save must leave them there.
TEST(EditorRoundTrip, RegionsMoveTheirLineBreaksBehindTheFooterOnce)
{
    // The template page with an H1 and two paragraphs as note content; "head" is inserted right
    // after HEDDA_IN.
    QString original = page(QStringLiteral("x"), QStringLiteral("<H1>a</H1><P>b</P><P>c</P>"));
    original.replace(QStringLiteral("<!--HEDDA_IN-->"), QStringLiteral("<!--HEDDA_IN-->head"));
    const QString first = saved(read(original));
    EXPECT_TRUE(first.contains(QStringLiteral("<BODY><!--HEDDA_IN-->head<!--HEDDA_OUT--><!--NOTE_IN-->")));
    // After the first save the four line breaks sit between FOOTER_OUT and </BODY>.
    EXPECT_TRUE(first.contains(QStringLiteral("<!--FOOTER_OUT-->\r\n\r\n\r\n\r\n</BODY>\r\n</HTML>\r\n")));
    EXPECT_EQ(saved(read(first)), first);
}

// Saves the edited fields and opens the page again: the edit reads back, every run of text the
// editor kept is still in the page, and the page is written again as it stands.
testing::AssertionResult editKept(const PageEditFields &edited, const QString &written)
{
    // The leading "if" fails on any field that changed. Memo4 is compared only when it was not
    // cleared, for the reason given below.
    const PageEditFields again = read(written);
    // A cleared H1 may leave a later H1 of the kept text as the heading.
    if ((!edited.Memo4.isEmpty() && again.Memo4 != edited.Memo4) || again.Memo5 != edited.Memo5
        || again.Memo2 != edited.Memo2 || again.cells != edited.cells || again.Edit7 != edited.Edit7)
        return testing::AssertionFailure() << "fields read back otherwise";
    // Each piece the edited fields carry in noteLayout must still appear verbatim in the written
    // page.
    for (const NotePiece &piece : edited.noteLayout) {
        if (!written.contains(piece.text))
            return testing::AssertionFailure() << "kept text lost: " << qPrintable(piece.text);
    }
    // The edited page must also be stable: saving what it reads gives the same text.
    if (saved(again) != written)
        return testing::AssertionFailure() << "saved again otherwise: " << qPrintable(saved(again));
    return testing::AssertionSuccess();
}

// One edit of a field, as the author makes it in the editor window.
void randomEdit(std::mt19937 &rng, PageEditFields &f)
{
    // The grid cell is drawn on every call, even when it is not picked, so the random sequence
    // does not depend on the pick.
    QString *const fields[] = {&f.Memo4, &f.Memo5, &f.Memo2, &f.cells[rng() % f.cells.size()]};
    // pick runs 0 to 5. Values 0 to 3 write new two-line text into the field of that index. Values
    // 4 and 5 wrap to index 0 and 1 and clear Memo4 or Memo5, e.g. pick 5 gives fields[1], Memo5
    // cleared.
    const unsigned pick = rng() % 6;
    *fields[pick % 4] = pick < 4 ? QStringLiteral("新しい\r\n文") : QString(); // 4, 5: H1, H2 cleared
}

// A table the editor does not write: three identical coloured rows with CR LF after each row.
const QString kTimetable = QStringLiteral("<TABLE BORDER=1><TBODY>\r\n")
    + QStringLiteral("<TR><TD BGCOLOR=\"#ffcccc\">1</TD><TD>国語</TD><TD>算数</TD></TR>\r\n").repeated(3)
    + QStringLiteral("</TBODY></TABLE>\r\n");

// Random pages from the pieces of the page format and of pages other editors wrote: whatever the
// reader takes from them, a page the editor wrote is written again as it stands, also after an edit.
QString randomPage(std::mt19937 &rng)
{
    // Mixes pieces the reader must recognise (headings, paragraphs, grids from gridText) with ones
    // it must keep as they stand: lowercase tags, unclosed paragraphs, tag text inside a script,
    // lists, markers and bare text.
    static const QStringList pieces{
        QStringLiteral("<H1>大見出し</H1>"), QStringLiteral("<H1></H1>"), QStringLiteral("<H2>小見出し</H2>"),
        QStringLiteral("<H2></H2>"), QStringLiteral("<H2>\r\n</H2>"), QStringLiteral("<P>本文</P>"), QStringLiteral("<P></P>"),
        QStringLiteral("<P>一行目<BR>二行目</P>"), QStringLiteral("<p>小文字</p>"),
        QStringLiteral("<P align=\"center\"><IMG src=\"a.png\" width=\"10\" height=\"20\"></P>"),
        QStringLiteral("<P><A href=\"b\r\nc.html\">つぎ</A></P>"), QStringLiteral("<TABLE><TD></TD></TABLE>"),
        QStringLiteral("<TABLE align=\"center\"><TBODY><TR><TD>表</TD><TD>b</TD></TR></TBODY></TABLE>"),
        QStringLiteral("<table><tr><td>x</td></tr></table>"), QStringLiteral("<PRE>a\r\n  b</PRE>"),
        QStringLiteral("<SCRIPT>document.write(\"<P>x\");</SCRIPT>"), QStringLiteral("<UL><LI>一<LI>二</UL>"),
        QStringLiteral("<!--beginSorvek//-->"), QStringLiteral("<!--endSorvek//-->"), QStringLiteral("地の文"),
        QStringLiteral("\r\n"), QStringLiteral("<P>閉じない段落"), QStringLiteral("<P align=\"left\">開いたまま\r\n"),
        QStringLiteral("<H1>題</H1><H2></H2>"), kTimetable,
        QStringLiteral("<TABLE border=\"1\"  width=\"640\"><TBODY>\r\n<TR>\r\n<TD style=\"color:red\">赤</TD></TR>\r\n"
                       "</TBODY></TABLE>\r\n"),
        pageedit::gridText({QStringLiteral("枠")}), pageedit::gridText({{}, QStringLiteral("a")}, QStringLiteral("align=\"center\""))};
    // Joins between 0 and most pieces, each drawn with replacement, e.g. most 1 gives nothing or
    // one piece.
    const auto some = [&](int most) {
        QString text;
        for (int n = int(rng() % unsigned(most + 1)); n > 0; --n)
            text += pieces.at(qsizetype(rng() % unsigned(pieces.size())));
        return text;
    };
    // rng() % 8 is non-zero seven times in eight, giving the template page. Otherwise a logo page
    // is used.
    QString text = rng() % 8 ? page(QStringLiteral("x"), QString())
                             : asFileText(logoPageText({QStringLiteral("LOGO"), {}, QStringLiteral("a.mwx"), {}, {}}));
    // Random content goes just before each closing marker: up to 8 pieces in the note, and up to 1
    // each in the header and the footer.
    text.replace(QStringLiteral("<!--NOTE_OUT-->"), some(8) + QStringLiteral("<!--NOTE_OUT-->"));
    text.replace(QStringLiteral("<!--HEDDA_OUT-->"), some(1) + QStringLiteral("<!--HEDDA_OUT-->"));
    return text.replace(QStringLiteral("<!--FOOTER_OUT-->"), some(1) + QStringLiteral("<!--FOOTER_OUT-->"));
}

TEST(EditorRoundTrip, RandomPagesWrittenAgainAsTheyStand)
{
    // A fixed seed makes each of the 400 pages and edits the same on every run, so a failure can
    // be reproduced.
    std::mt19937 rng(1209);
    for (int n = 0; n < 400; ++n) {
        const QString original = randomPage(rng);
        const QString first = saved(read(original));
        // Only the first save may change a random page. ASSERT stops at the first page that fails
        // and prints its source.
        ASSERT_EQ(saved(read(first)), first) << qPrintable(original);
        PageEditFields edited = read(first);
        randomEdit(rng, edited);
        // Checks the edit against the text that saving the edited fields gives.
        ASSERT_TRUE(editKept(edited, saved(edited))) << qPrintable(first);
    }
}

// The demo book's pages were not made by the editor: the first save moves the line breaks between
// the regions behind the footer and keeps only what the editor shows; from then on they stay.
TEST(DemoBookPages, StableAfterTheFirstSave)
{
    // Visits every .html file under the demo book folder, including its subfolders.
    QDirIterator pages(testutil::demoBookFolder(), {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
    int checked = 0;
    while (pages.hasNext()) {
        const QString path = pages.next();
        const ReadResult file = readPageText(path);
        ASSERT_TRUE(file.ok) << path.toStdString();
        const PageEditReading reading =
            readPageForEditing(asFileText(file.text), PageTextOrigin::File, {QFileInfo(path).absolutePath() + u'/', {}});
        // Pages the editor cannot open are skipped, do not fail the test and are not counted.
        if (!reading.ok())
            continue;
        const QString first = saved(reading.fields);
        // The book's own pages are written as the editor writes them: saving changes nothing.
        if (!QFileInfo(path).fileName().startsWith(u'_')) {
            EXPECT_EQ(first, asFileText(file.text)) << path.toStdString();
        }
        const PageEditFields again = read(first);
        EXPECT_EQ(saved(again), first) << path.toStdString();
        EXPECT_EQ(again.Edit1, reading.fields.Edit1) << path.toStdString();
        EXPECT_EQ(again.Memo4, reading.fields.Memo4) << path.toStdString();
        EXPECT_EQ(again.Memo2, reading.fields.Memo2) << path.toStdString();
        EXPECT_EQ(again.GroupBox1Tag, reading.fields.GroupBox1Tag) << path.toStdString();
        ++checked;
    }
    // The count guards against passing with a missing folder or with every page skipped.
    EXPECT_GE(checked, 8);
}

TEST(DemoBookPages, PictureAndLinkParagraphsAsTheEditorSeesThem)
{
    // The folder path ends with a slash and is passed as the reading base, so a picture name
    // resolves to a full path (see Image1Path below).
    const QString folder = testutil::demoBookFolder() + u'/';
    const auto readDemo = [&](const QString &name) {
        return readPageForEditing(asFileText(readPageText(folder + name).text), PageTextOrigin::File, {folder, {}}).fields;
    };
    const PageEditFields animals = readDemo(QStringLiteral("1010_どうぶつ.html"));
    EXPECT_EQ(animals.glyphPrefix, QStringLiteral("\"neko.png\""));
    EXPECT_EQ(animals.ETAGSRC1, QStringLiteral("<P align=\"center\">"));
    EXPECT_EQ(animals.GX, QStringLiteral("160"));
    EXPECT_EQ(animals.Gname, QStringLiteral("neko.png"));
    EXPECT_TRUE(animals.Image1Path.endsWith(QStringLiteral("/neko.png")));
    // The reader sets GroupBox1Tag to 2 for this page.
    EXPECT_EQ(animals.GroupBox1Tag, 2);
    const PageEditFields end = readDemo(QStringLiteral("1040_まとめ.html"));
    // The link inside the text stays where it stands.
    EXPECT_TRUE(end.Memo2.startsWith(QStringLiteral("これでこの本はおわりです。\r\n<A href=\"/$RETURN\">")));
    // The link stays inside the text, so the link field stays empty.
    EXPECT_TRUE(end.Edit2.isEmpty());
    const QString written = saved(end);
    // On writing, the CR LF in Memo2 becomes <BR> inside the paragraph, and the link keeps its
    // place.
    EXPECT_TRUE(written.contains(QStringLiteral("<P>これでこの本はおわりです。<BR><A href=\"/$RETURN\">")));
}

} // namespace
