/*
 * Tests the print worksheet path. buildWorksheet takes a converted page, empties its TITLE, shows
 * the title in a header table placed after the BODY start tag, and numbers blanks. worksheetHeader
 * supplies that table. writeWorksheet reads a page from a book folder, turns its answer fields
 * into blanks or answers by mode, and writes the sheet and the page's images into the print
 * folder. snapshotZoomSource picks the part of a view that is shown enlarged around a click. Most
 * cases are table rows run through gtest parameterized suites, and each row's name becomes the
 * test name.
 */
#include "print/printfolder.h"
#include "print/snapshotzoom.h"
#include "print/worksheet.h"

#include "printpages.h"
#include "testutil.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sorvek;

namespace {

// Expected sheets are built from the same header function, so these rows test only where the
// header goes and what title it gets; the header's exact markup is checked once, in
// WorksheetHeader.
QString header(const QString &title)
{
    return worksheetHeader(title);
}

// One row: the converted page given to buildWorksheet, and the whole sheet expected back.
struct SheetCase {
    const char *name;
    QString converted;
    QString sheet;
};

class WorksheetBuilding : public ::testing::TestWithParam<SheetCase> {};

TEST_P(WorksheetBuilding, PutsTheHeaderAfterTheBodyTag)
{
    EXPECT_EQ(buildWorksheet(GetParam().converted), GetParam().sheet);
}

// In these rows every empty "[]" in the body becomes "[1]", so two blanks both read one and are
// not counted up. "[]" inside a SCRIPT or in the title stays as it is. In the title, "#" becomes
// "<BR>" and text from "?" on is dropped. With no BODY, only the header is returned; with no BODY
// end tag, the rest of the text follows the header.
INSTANTIATE_TEST_SUITE_P(
    Rules, WorksheetBuilding,
    ::testing::Values(
        SheetCase{"title_moves_into_the_header_and_blanks_read_one",
                  QStringLiteral("<HEAD><TITLE>t[]</TITLE></HEAD><BODY bgcolor=\"w\">a[]b[]</BODY></HTML>"),
                  QStringLiteral("<HEAD><TITLE></TITLE></HEAD><BODY bgcolor=\"w\">") + header(QStringLiteral("t[]"))
                      + QStringLiteral("a[1]b[1]</BODY></HTML>")},
        SheetCase{"title_line_break_and_hint_dropped",
                  QStringLiteral("<HEAD><title>Unit 3#Fractions?hint</title></HEAD><BODY>x</BODY>"),
                  QStringLiteral("<HEAD><title></title></HEAD><BODY>") + header(QStringLiteral("Unit 3<BR>Fractions"))
                      + QStringLiteral("x</BODY>")},
        SheetCase{"glyph_or_mark_stays_in_the_title",
                  QStringLiteral("<TITLE>\"!\"まとめ</TITLE><BODY>x</BODY>"),
                  QStringLiteral("<TITLE></TITLE><BODY>") + header(QStringLiteral("\"!\"まとめ")) + QStringLiteral("x</BODY>")},
        SheetCase{"no_body_gives_only_the_header", QStringLiteral("<HEAD><TITLE>t</TITLE></HEAD>"), header(QString())},
        SheetCase{"body_without_end_runs_to_the_end", QStringLiteral("<BODY>a[]"),
                  QStringLiteral("<BODY>") + header(QString()) + QStringLiteral("a[1]")},
        SheetCase{"script_array_stays_empty", QStringLiteral("<BODY><SCRIPT>var a=[];</SCRIPT>a[]</BODY>"),
                  QStringLiteral("<BODY>") + header(QString()) + QStringLiteral("<SCRIPT>var a=[];</SCRIPT>a[1]</BODY>")}),
    [](const auto &row) { return std::string(row.param.name); });

// The title cell comes first, then a right-aligned cell of labels with full-width spaces between
// them, then a name cell; all have the same height and font size.
TEST(WorksheetHeader, ClassNumberAndNameCells)
{
    EXPECT_EQ(worksheetHeader(QStringLiteral("T")),
              QStringLiteral("<CENTER><TABLE border=\"1\" width=\"640\"><TBODY><TR><TD height=\"71\" align=\"center\">"
                             "<FONT size=\"3\">T</FONT></TD><TD height=\"71\" width=\"170\" align=\"right\">"
                             "<FONT size=\"3\">年　　　組　　　番</FONT></TD><TD height=\"71\" width=\"300\">"
                             "<FONT size=\"3\">氏名</FONT></TD></TR></TBODY></TABLE></CENTER>"));
}

// One row: the answer-field mode, and the text expected straight after the header in the written
// sheet.
struct FileCase {
    const char *name;
    AnswerFieldMode mode;
    QString body;
};

class WorksheetFile : public ::testing::TestWithParam<FileCase> {};

// The answer fields of the page become blanks or answers; the file is a page file in the print folder.
TEST_P(WorksheetFile, WritesTheConvertedPage)
{
    QTemporaryDir dir;
    // The page's title "くだもの#秋" must show as two lines in the header, and its image must be copied
    // next to the sheet.
    const QString book = dir.filePath(QStringLiteral("book"));
    testutil::writePage(book, QStringLiteral("1010_q.html"),
                        printpages::page(QStringLiteral("くだもの#秋"),
                                         QStringLiteral("<P>(apple|apple/pear) と (東京/とうきょう) [] <IMG src=\"neko.png\"></P>")));
    testutil::writeBytes(book, QStringLiteral("neko.png"), "cat");
    const QString documents = dir.filePath(QStringLiteral("docs"));
    const WorksheetOutcome outcome = writeWorksheet(
        {QStringLiteral("1010_q.html"), book + QLatin1Char('/'), book, documents, GetParam().mode, AnswerMarks{}});
    // ASSERT, not EXPECT, so that no later check reads a file that was never written; the
    // outcome's message is printed on failure.
    ASSERT_EQ(outcome.status, WorksheetOutcome::Status::Written) << outcome.message().toStdString();
    const PrintFolder folder(documents);
    EXPECT_EQ(outcome.sheetPath, folder.worksheetPath());
    // The sheet's file name is fixed, so each write replaces the previous sheet.
    EXPECT_TRUE(outcome.sheetPath.endsWith(QStringLiteral("/Sorvek$/_$$$test.html")));
    const QByteArray bytes = testutil::readBytes(folder.worksheetPath());
    // The sheet is written as UTF-8 and starts with a byte order mark before the DOCTYPE.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF<!DOCTYPE"));
    const QString text = QString::fromUtf8(bytes);
    EXPECT_TRUE(text.contains(QStringLiteral("<BODY>") + header(QStringLiteral("くだもの<BR>秋")) + GetParam().body))
        << text.toStdString();
    // The image's bytes are copied unchanged into the print folder.
    EXPECT_EQ(testutil::readBytes(folder.filePath(QStringLiteral("neko.png"))), QByteArray("cat"));
}

// In the question sheet each "(…)" field becomes a run of ideographic spaces: seven for the first
// field and four for the second. In the answer sheet only the first answer is kept, before "|" or
// "/": "apple" and "東京". "[]" becomes "[1]" in both modes.
INSTANTIATE_TEST_SUITE_P(
    Modes, WorksheetFile,
    ::testing::Values(FileCase{"question_sheet_blanks", AnswerFieldMode::QuestionSheet,
                               QStringLiteral("<P>(　　　　　　　) と (　　　　) [1] <IMG")},
                      FileCase{"answer_sheet_first_answers", AnswerFieldMode::AnswerSheet,
                               QStringLiteral("<P>(apple) と (東京) [1] <IMG")}),
    [](const auto &row) { return std::string(row.param.name); });

// A page that cannot be read gives ReadError, nothing to preview, and no sheet file.
TEST(WorksheetFileErrors, MissingPageIsReportedAndNothingWritten)
{
    QTemporaryDir dir;
    const QString documents = dir.filePath(QStringLiteral("docs"));
    const WorksheetOutcome outcome = writeWorksheet(
        {QStringLiteral("gone.html"), dir.path() + QLatin1Char('/'), dir.path(), documents, AnswerFieldMode::QuestionSheet, {}});
    EXPECT_EQ(outcome.status, WorksheetOutcome::Status::ReadError);
    EXPECT_FALSE(outcome.preview());
    EXPECT_FALSE(QFile::exists(PrintFolder(documents).worksheetPath()));
}

TEST(WorksheetFileErrors, WebPageIsSkipped)
{
    // A page named by an http address gives Skipped.
    EXPECT_EQ(writeWorksheet({QStringLiteral("http://example.org/a.html"), QStringLiteral("/tmp/"), QStringLiteral("/tmp"),
                              QStringLiteral("/tmp/none"), AnswerFieldMode::AnswerSheet, {}})
                  .status,
              WorksheetOutcome::Status::Skipped);
}

// One row: the click point, the size of the view, and the source rectangle expected back.
struct ZoomCase {
    const char *name;
    QPoint clicked;
    QSize area;
    QRect source;
};

class SnapshotZoom : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(SnapshotZoom, HalfTheAreaAroundTheClick)
{
    EXPECT_EQ(snapshotZoomSource(GetParam().clicked, GetParam().area), GetParam().source);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, SnapshotZoom,
    ::testing::Values(ZoomCase{"centre", {400, 300}, {800, 600}, QRect(200, 150, 400, 300)},
                      ZoomCase{"top_left_corner_stays", {0, 0}, {800, 600}, QRect(0, 0, 400, 300)},
                      ZoomCase{"bottom_right_corner_stays", {800, 600}, {800, 600}, QRect(400, 300, 400, 300)},
                      ZoomCase{"odd_sizes_truncate", {101, 51}, {201, 101}, QRect(50, 25, 101, 51)},
                      ZoomCase{"click_outside_counts_at_the_edge", {-20, 900}, {800, 600}, QRect(0, 300, 400, 300)}),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace
