/*
 * Tests the page and variable-file writers and readers. writePageText and writePageLines write a
 * UTF-8 byte order mark and CRLF line ends. writeCodePageLines writes code page 932, with '?' for
 * what the code page cannot hold. writeBytesSafely is run into a full folder and through symbolic
 * links, to check that a failed or refused write keeps the old file and leaves nothing beside it.
 * readBookFile is checked against devices, pipes, folders and size caps, and migrateShiftJisPage
 * against pages that do and do not truly declare code page 932. The guard folders are set through
 * free functions, so each link case clears them again before it ends.
 */
#include "commands/textfile.h"

#include "commands/booktree.h"

#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <QFileInfo>

#include <sys/stat.h>


using namespace sorvek;

namespace {

// Encodes with the windows-31j codec, which gives the code page 932 bytes the expected values
// below are built from. A new encoder is made on each call, so no conversion state carries over
// between calls.
QByteArray sjis(const QString &text)
{
    QStringEncoder encoder("windows-31j");
    return encoder.encode(text);
}

// Every kind of break (lone CR, lone LF, CRLF) becomes one CRLF, and text with no final break
// still gets one. The pieces A, B, C, an empty piece and D give five CRLF-ended lines.
TEST(PageWriter, EveryLineEndsWithCrLfAfterByteOrderMark)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.html"));
    ASSERT_TRUE(writePageText(path, QStringLiteral("A\rB\nC\r\n\rD")).ok);
    EXPECT_EQ(testutil::readBytes(path), QByteArray("\xEF\xBB\xBF" "A\r\nB\r\nC\r\n\r\nD\r\n"));
}

// A trailing break ends the last line instead of starting an empty one, so A\rB\r is two lines.
// Only a second break in a row, as in A\r\r, adds the empty line.
TEST(PageWriter, FinalBreakAddsNoEmptyLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.html"));
    ASSERT_TRUE(writePageText(path, QStringLiteral("A\rB\r")).ok);
    EXPECT_EQ(testutil::readBytes(path), QByteArray("\xEF\xBB\xBF" "A\r\nB\r\n"));
    ASSERT_TRUE(writePageText(path, QStringLiteral("A\r\r")).ok);
    EXPECT_EQ(testutil::readBytes(path), QByteArray("\xEF\xBB\xBF" "A\r\n\r\n"));
}

// A Japanese file name and text holding # and ? check that neither the path nor the text is
// changed. The read gives back the text plus the CRLF the writer appended, with the BOM not part
// of the text.
TEST(PageWriter, JapaneseTextRoundTrips)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ページ.html"));
    const QString text = QStringLiteral("<TITLE>どうぶつ#ねこ?絵</TITLE>");
    ASSERT_TRUE(writePageText(path, text).ok);
    const ReadResult read = readPageText(path);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.text, text + QStringLiteral("\r\n"));
}

// The folder is made read-only so the writer cannot create anything beside the file. The failure
// must name the path, keep the old bytes and leave exactly one file in the folder.
TEST(PageWriter, ReadOnlyFolderLeavesOldFileWholeAndReportsFailure)
{
    QTemporaryDir dir;
    const QString path = testutil::writeBytes(dir.path(), QStringLiteral("sub/p.html"), "old");
    const QString sub = dir.filePath(QStringLiteral("sub"));
    if (!testutil::makeFolderReadOnly(sub))
        GTEST_SKIP() << "cannot make a folder read-only here";
    const WriteResult result = writePageText(path, QStringLiteral("new"));
    // Put back right after the write, before any check, so the temporary folder can be removed
    // afterwards.
    testutil::restoreFolder(sub);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(path));
    EXPECT_EQ(testutil::readBytes(path), QByteArray("old"));
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("sub"))).entryList(QDir::Files).size(), 1);
}

// Selects which writer a no-room case calls.
enum class Writer { Bytes, PageLines, CodePageLines };

// One row of the no-room table: the test's name, the writer, and how many bytes of content are
// written.
struct NoRoomCase {
    const char *name;
    Writer writer;
    qsizetype size;
};

// gtest finds this by argument lookup and prints the row's name in test names and failure
// messages.
void PrintTo(const NoRoomCase &c, std::ostream *os)
{
    *os << c.name;
}

class PageWriterNoRoom : public ::testing::TestWithParam<NoRoomCase> {};

// Any write that does not reach the disk whole is reported, names the file and the reason in
// words, and leaves the old file byte for byte, with no stray temporary file beside it.
TEST_P(PageWriterNoRoom, KeepsOldFileWholeAndSaysWhy)
{
    const NoRoomCase &c = GetParam();
    QTemporaryDir dir;
    // NoRoom works on the small folder, whose path is also kept in folder; fill() and release()
    // below take its space away and give it back.
    testutil::NoRoom room(dir.filePath(QStringLiteral("small")));
    const QString folder = dir.filePath(QStringLiteral("small"));
    // The old page is already in the writer's own format, BOM plus CRLF, so comparing bytes
    // afterwards shows any partial overwrite.
    const QByteArray old = QByteArray("\xEF\xBB\xBF") + QStringLiteral("古いページ\r\n").toUtf8();
    const QString path = testutil::writeBytes(folder, QStringLiteral("p.html"), old);
    // The content is c.size bytes of 'a'. For the line writers it becomes one line of the same
    // length, since Latin-1 maps each byte to one character.
    const QByteArray bytes(c.size, 'a');
    // Captured by reference so the same write can run once into the full folder and again after
    // release().
    const auto write = [&] {
        switch (c.writer) {
        case Writer::PageLines:
            return writePageLines(path, {QString::fromLatin1(bytes)});
        case Writer::CodePageLines:
            return writeCodePageLines(path, {QString::fromLatin1(bytes)});
        case Writer::Bytes:
            break;
        }
        // Writer::Bytes breaks out of the switch to here; the line writers return inside it.
        return writeBytesSafely(path, bytes);
    };
    // Space is taken away only around the first write, so the old file was written with room and
    // the checks after release() run with room again.
    room.fill();
    const WriteResult failed = write();
    room.release();
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(testutil::readBytes(path), old);
    // QDir::Hidden counts dot-named leftovers too, so the list must hold the page alone.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("p.html")});
    EXPECT_TRUE(failed.error.startsWith(path)) << failed.error.toStdString();
    // Which reason to expect follows room.diskFull(): the disk-full wording when it is true, the
    // file-too-large wording otherwise.
    EXPECT_TRUE(failed.error.contains(room.diskFull() ? QStringLiteral("ディスクがいっぱいです")
                                                      : QStringLiteral("ファイルが大きすぎます")))
        << failed.error.toStdString();
    // With room again the same write goes through whole.
    ASSERT_TRUE(write().ok);
    // Expected size by writer. Raw bytes stay at c.size. Code page lines add the final CRLF, so 12
    // becomes 14. Page lines also add the three-byte BOM, so 5000 becomes 5005.
    EXPECT_EQ(QFileInfo(path).size(), c.writer == Writer::Bytes ? c.size : c.size + 2 + (c.writer == Writer::PageLines ? 3 : 0));
}

// Sizes sit at, just below and just above 4096 and 16384 and reach 1 << 20, so tiny, boundary and
// large writes all meet the full folder. The last two rows cover the line writers.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PageWriterNoRoom,
    ::testing::Values(NoRoomCase{"OneByte", Writer::Bytes, 1}, NoRoomCase{"BelowAPage", Writer::Bytes, 4095},
                      NoRoomCase{"OnePage", Writer::Bytes, 4096}, NoRoomCase{"AbovePage", Writer::Bytes, 4097},
                      NoRoomCase{"BufferSize", Writer::Bytes, 16384}, NoRoomCase{"AboveBuffer", Writer::Bytes, 16385},
                      NoRoomCase{"HundredKiB", Writer::Bytes, 120000}, NoRoomCase{"OneMiB", Writer::Bytes, 1 << 20},
                      NoRoomCase{"SmallPage", Writer::PageLines, 5000},
                      NoRoomCase{"SmallVariableFile", Writer::CodePageLines, 12}),
    [](const auto &row) { return std::string(row.param.name); });

// One link row: a link made under the root, the path written, and whether the write may succeed. A
// watched file, whose contents afterwards show where the bytes went, completes the row.
struct LinkCase {
    const char *name;
    const char *link;    // a symbolic link, relative to the root ...
    const char *target;  // ... to this place
    const char *write;   // the path written
    bool written;
    const char *watched; // a file whose bytes tell where the write went
    const char *watchedAfter;  // its bytes afterwards ("" when it must not exist)
    const char *print = "";    // the print folder, when one is set
    const char *granted = "";  // a path granted while the write runs
};

void PrintTo(const LinkCase &c, std::ostream *os)
{
    *os << c.name;
}

class PageWriterLinks : public ::testing::TestWithParam<LinkCase> {};

// Inside the book, a write goes only where the path really leads inside it.
TEST_P(PageWriterLinks, NeverWritesOutsideTheBookThroughALink)
{
    const LinkCase &c = GetParam();
    QTemporaryDir root;
    // Turns a root-relative path from the table into an absolute one under the temporary root.
    const auto at = [&](const char *relative) { return root.filePath(QString::fromUtf8(relative)); };
    // outside/secret.html is the file a write through a bad link would reach; book/sub/q.html is a
    // file inside the book.
    testutil::writeBytes(root.path(), QStringLiteral("outside/secret.html"), "secret");
    testutil::writeBytes(root.path(), QStringLiteral("book/sub/q.html"), "old");
    // The link is made before any guard is set, so making it is not itself checked by the guard.
    ASSERT_TRUE(QFile::link(at(c.target), at(c.link)));
    setGuardedBookFolder(at("book"));
    // An empty print field clears the print folder rather than pointing it at the root.
    setGuardedPrintFolder(*c.print ? at(c.print) : QString());
    WriteResult result;
    {
        // The grant lives only in this block, so it covers just this one write and ends before the
        // guards are cleared.
        const WriteGrant grant(*c.granted ? QStringList{at(c.granted)} : QStringList());
        result = writeBytesSafely(at(c.write), "new");
    }
    // Cleared again so later tests do not run with this case's guards.
    setGuardedBookFolder(QString());
    setGuardedPrintFolder(QString());
    EXPECT_EQ(result.ok, c.written) << result.error.toStdString();
    // An absent watched file reads as empty bytes, which is what an empty watchedAfter expects.
    EXPECT_EQ(QFileInfo(at(c.watched)).exists() ? testutil::readBytes(at(c.watched)) : QByteArray(), QByteArray(c.watchedAfter));
    // The link itself must still be a link: the write may not replace it with a plain file.
    EXPECT_TRUE(QFileInfo(at(c.link)).isSymLink());
}

// In UpFromALinkOutsideSpelledInside, book/l leads to outside, so book/l/../secret.html really
// lands at the root's secret.html even though it is spelled like book/secret.html. The write is
// refused and that file must not appear. GrantThroughALinkToTheBook spells the grant and the write
// differently, yet they name the same real file and the write succeeds.
INSTANTIATE_TEST_SUITE_P(
    Links, PageWriterLinks,
    ::testing::Values(
        LinkCase{"PageLinkedOutside", "book/p.html", "outside/secret.html", "book/p.html", false, "outside/secret.html", "secret"},
        LinkCase{"DanglingLinkOutside", "book/p.html", "outside/none.html", "book/p.html", false, "outside/none.html", ""},
        LinkCase{"FolderLinkedOutside", "book/pics", "outside", "book/pics/secret.html", false, "outside/secret.html", "secret"},
        LinkCase{"PageLinkedInsideBook", "book/p.html", "book/sub/q.html", "book/p.html", true, "book/sub/q.html", "new"},
        LinkCase{"BookReachedThroughALink", "alias", "book", "alias/sub/q.html", true, "book/sub/q.html", "new"},
        LinkCase{"UpFromALinkToTheBook", "alias", "book", "alias/../outside/secret.html", false, "outside/secret.html", "secret"},
        LinkCase{"TwoUpFromALinkToTheBook", "alias", "book", "alias/sub/../../outside/secret.html", false, "outside/secret.html", "secret"},
        LinkCase{"UpFromALinkOutsideSpelledInside", "book/l", "outside", "book/l/../secret.html", false, "secret.html", ""},
        LinkCase{"OtherPathOutsideTheBook", "alias", "book", "outside/secret.html", false, "outside/secret.html", "secret"},
        LinkCase{"PrintFolder", "alias", "book", "outside/secret.html", true, "outside/secret.html", "new", "outside"},
        LinkCase{"GrantedPath", "alias", "book", "outside/secret.html", true, "outside/secret.html", "new", "", "outside/secret.html"},
        LinkCase{"GrantForAnotherPath", "alias", "book", "outside/secret.html", false, "outside/secret.html", "secret", "", "outside/x.html"},
        LinkCase{"GrantThroughALinkToTheBook", "alias", "book", "book/../outside/secret.html", true, "outside/secret.html", "new", "", "alias/../outside/secret.html"}),
    [](const auto &row) { return std::string(row.param.name); });

// The writer does not create a missing parent folder: the write fails and gone stays absent.
TEST(PageWriter, MissingFolderIsReportedNotCreated)
{
    QTemporaryDir dir;
    const WriteResult result = writePageText(dir.filePath(QStringLiteral("gone/p.html")), QStringLiteral("x"));
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("gone"))));
}

// A folder already standing at the target path makes the write fail.
TEST(PageWriter, TargetThatIsAFolderIsReported)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("p.html"));
    EXPECT_FALSE(writePageText(dir.filePath(QStringLiteral("p.html")), QStringLiteral("x")).ok);
}

// Code page lines carry no BOM: the file equals the windows-31j bytes of the lines, each ended by
// CRLF. Reading gives the CRLFs back in the text.
TEST(CodePageFiles, WriteAndReadCodePage932)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.txt"));
    ASSERT_TRUE(writeCodePageLines(path, {QStringLiteral("名前=\"花子\""), QStringLiteral("x=1")}).ok);
    EXPECT_EQ(testutil::readBytes(path), sjis(QStringLiteral("名前=\"花子\"\r\nx=1\r\n")));
    const ReadResult read = readCodePageText(path);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.text, QStringLiteral("名前=\"花子\"\r\nx=1\r\n"));
}

// é and the emoji each become one '?', so the emoji's surrogate pair yields a single '?'. That is
// why unmappable counts 2 characters, not 3 UTF-16 units.
TEST(CodePageFiles, WhatTheCodePageCannotHoldIsWrittenAsQuestionMarks)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.txt"));
    // The wave dash and minus sign that input methods here type are the code page's own 〜 and −.
    const WriteResult written = writeCodePageLines(path, {QStringLiteral("x=caf\u00e9\U0001F600花\u301C\u2212"), QStringLiteral("y=1")});
    ASSERT_TRUE(written.ok);
    EXPECT_EQ(written.unmappable, 2);
    EXPECT_EQ(testutil::readBytes(path), QByteArray("x=caf??") + sjis(QStringLiteral("花")) + "\x81\x60\x81\x7C\r\ny=1\r\n");
}

// A leading UTF-8 BOM makes the reader decode UTF-8 instead of the code page, and the BOM is left
// out of the text.
TEST(CodePageFiles, ByteOrderMarkOverridesCodePage)
{
    QTemporaryDir dir;
    const QString path = testutil::writeBytes(dir.path(), QStringLiteral("u.txt"), QByteArray("\xEF\xBB\xBF") + QStringLiteral("花").toUtf8());
    EXPECT_EQ(readCodePageText(path).text, QStringLiteral("花"));
}

// A missing file gives ok false and a message that is not empty.
TEST(CodePageFiles, MissingFileIsAnError)
{
    QTemporaryDir dir;
    const ReadResult read = readCodePageText(dir.filePath(QStringLiteral("none.txt")));
    EXPECT_FALSE(read.ok);
    EXPECT_FALSE(read.error.isEmpty());
}

// The kind of entry placed at the path before the read.
enum class Entry { Regular, LinkToDevZero, Fifo, Folder, Missing, Sized, ReadError };

// One reader row: the entry, the kind whose size cap applies, the size of a Sized entry, and the
// expected error.
struct ReaderCase {
    const char *name;
    Entry entry;
    BookFileKind kind;
    qint64 size;  // of a Sized file (sparse)
    BookFileError error;
};

void PrintTo(const ReaderCase &c, std::ostream *os)
{
    *os << c.name;
}

class BookFileReader : public ::testing::TestWithParam<ReaderCase> {};

// What a book holds is read only when it is a regular file of a sane size; anything else returns
// at once with its reason and the path, never blocking on a pipe or filling memory from a device.
TEST_P(BookFileReader, ReadsOnlyRegularFilesWithinTheirCap)
{
    const ReaderCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.html"));
    switch (c.entry) {
    case Entry::Regular:
        testutil::writeBytes(dir.path(), QStringLiteral("p.html"), "page");
        break;
    case Entry::LinkToDevZero:
        QFile::link(QStringLiteral("/dev/zero"), path);
        break;
    case Entry::Fifo:
        // ASSERT stops the case if the pipe cannot be made, since the rest would then only test a
        // missing file.
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        break;
    case Entry::Folder:
        QDir(dir.path()).mkdir(QStringLiteral("p.html"));
        break;
    case Entry::Sized:
        // resize() grows the one-byte file to c.size without writing data, so cap cases of several
        // MiB cost little disk on file systems with sparse files.
        QFile(testutil::writeBytes(dir.path(), QStringLiteral("p.html"), "x")).resize(c.size);
        break;
    case Entry::ReadError:  // a regular file whose read fails
        QFile::link(QStringLiteral("/proc/self/mem"), path);
        break;
    case Entry::Missing:
        break;
    }
    // The same path is read through readBookFile and again through readPageText with the same
    // kind, and both must agree on success.
    const BookFileRead read = readBookFile(path, c.kind);
    EXPECT_EQ(read.error, c.error) << read.message.toStdString();
    // The message starts with the path exactly when there is an error; on success it must not.
    EXPECT_EQ(read.message.startsWith(path), c.error != BookFileError::None);
    EXPECT_EQ(read.bytes.startsWith("page"), c.entry == Entry::Regular);
    EXPECT_EQ(readPageText(path, c.kind).ok, c.error == BookFileError::None);
}

// Cap for memos and variable files in the table. A file of exactly memoCap bytes reads; one byte
// more is TooLarge.
constexpr qint64 memoCap = 4 * 1024 * 1024;

// The page cap lies above memoCap, so the page's over-cap row uses 64 MiB plus one byte.
INSTANTIATE_TEST_SUITE_P(
    Entries, BookFileReader,
    ::testing::Values(
        ReaderCase{"RegularPage", Entry::Regular, BookFileKind::Page, 0, BookFileError::None},
        ReaderCase{"LinkToDevZero", Entry::LinkToDevZero, BookFileKind::Page, 0, BookFileError::NotRegular},
        ReaderCase{"Fifo", Entry::Fifo, BookFileKind::Memo, 0, BookFileError::NotRegular},
        ReaderCase{"Folder", Entry::Folder, BookFileKind::Page, 0, BookFileError::NotRegular},
        ReaderCase{"Missing", Entry::Missing, BookFileKind::VariableFile, 0, BookFileError::Missing},
        ReaderCase{"ReadFailsHalfway", Entry::ReadError, BookFileKind::AnyFile, 0, BookFileError::Unreadable},
        ReaderCase{"PageOverItsCap", Entry::Sized, BookFileKind::Page, 64 * 1024 * 1024 + 1, BookFileError::TooLarge},
        ReaderCase{"MemoAtItsCap", Entry::Sized, BookFileKind::Memo, memoCap, BookFileError::None},
        ReaderCase{"MemoOverItsCap", Entry::Sized, BookFileKind::Memo, memoCap + 1, BookFileError::TooLarge},
        ReaderCase{"VariableFileOverItsCap", Entry::Sized, BookFileKind::VariableFile, memoCap + 1,
                   BookFileError::TooLarge}),
    [](const auto &row) { return std::string(row.param.name); });

// Keeps the literal's bytes as they are, whereas sjis() re-encodes its text.
QByteArray utf8(const char *text)
{
    return QByteArray(text);
}

// One migration row: the bytes on disk, the text migrateShiftJisPage must return, and whether the
// file must have been rewritten.
struct MigrationCase {
    const char *name;
    QByteArray bytes;      // the page on disk
    QByteArray expected;   // the text the caller gets, in UTF-8
    bool rewritten;        // the page is now UTF-8 with BOM holding exactly that text
};

void PrintTo(const MigrationCase &c, std::ostream *os)
{
    *os << c.name;
}

class ShiftJisMigration : public ::testing::TestWithParam<MigrationCase> {};

// Only a page declared as code page 932 in its META tag, whose bytes really are code page 932,
// is rewritten; every other page stays byte for byte and is read as best it can be.
TEST_P(ShiftJisMigration, RewritesOnlyTrueShiftJisDeclarations)
{
    const MigrationCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = testutil::writeBytes(dir.path(), QStringLiteral("menu.html"), c.bytes);
    const QString expected = QString::fromUtf8(c.expected);
    // The decoded text is returned whether or not the file was rewritten.
    EXPECT_EQ(migrateShiftJisPage(path), expected);
    // A rewritten page must be BOM plus the returned text in UTF-8; any other page must keep its
    // exact bytes.
    EXPECT_EQ(testutil::readBytes(path), c.rewritten ? QByteArray("\xEF\xBB\xBF") + expected.toUtf8() : c.bytes);
}

// The page body after the META tag, with CRLFs, shared by every declared() row.
const char *const kanjiTitle = "\r\n<TITLE>日本語</TITLE>\r\n";

// Builds a row for one charset spelling. The whole page is encoded in code page 932 with that name
// in the META content. The expected text is the same page with the name replaced by UTF-8, so for
// Cp932 the tag holds charset=cp932 on disk and charset=UTF-8 after.
MigrationCase declared(const char *name, const char *charset)
{
    const QString tail = QString::fromUtf8(kanjiTitle);
    const QString meta = QStringLiteral("<META http-equiv=\"Content-Type\" content=\"text/html; charset=%1\">");
    return {name, sjis(meta.arg(QString::fromLatin1(charset)) + tail), (meta.arg(QStringLiteral("UTF-8")) + tail).toUtf8(),
            true};
}

// All seven spellings are recognised. The other rows show what stops a rewrite: UTF-8 bytes, a
// BOM, damaged bytes (returned as U+FFFD), a cut-off lead byte (dropped from the text), or a META
// that is only text in a comment, XMP, script or body. A second declaration is left unchanged, and
// in MetaAfterAComment the rewrite also ends the last line with CRLF.
INSTANTIATE_TEST_SUITE_P(
    Pages, ShiftJisMigration,
    ::testing::Values(
        declared("UpperCase", "SHIFT_JIS"), declared("LowerCase", "shift_jis"), declared("Hyphen", "Shift-JIS"),
        declared("XSjis", "x-sjis"), declared("Ms932", "MS932"), declared("Windows31J", "windows-31j"),
        declared("Cp932", "cp932"),
        MigrationCase{"CharsetAttribute", sjis(QStringLiteral("<meta charset='Shift_JIS'><p>ねこ</p>\r\n")),
                      "<meta charset='UTF-8'><p>ねこ</p>\r\n", true},
        MigrationCase{"TwoDeclarationsFirstOnly", sjis(QStringLiteral("<META charset=Shift_JIS><META charset=Shift_JIS>\r\n")),
                      "<META charset=UTF-8><META charset=Shift_JIS>\r\n", true},
        MigrationCase{"Utf8PageMentioningTheWord",
                      utf8("<meta charset=\"utf-8\"><p>SHIFT_JISとは文字コードです</p>\r\n"),
                      "<meta charset=\"utf-8\"><p>SHIFT_JISとは文字コードです</p>\r\n", false},
        MigrationCase{"Utf8PageWithoutDeclaration", utf8("<p>charset=Shift_JIS と書きます</p>"),
                      "<p>charset=Shift_JIS と書きます</p>", false},
        MigrationCase{"Utf8BytesStillDeclaredShiftJis", utf8("<meta charset=Shift_JIS><p>ねこ</p>"),
                      "<meta charset=Shift_JIS><p>ねこ</p>", false},
        MigrationCase{"ByteOrderMarkWins", utf8("\xEF\xBB\xBF<meta charset=Shift_JIS><p>ねこ</p>"),
                      "<meta charset=Shift_JIS><p>ねこ</p>", false},
        MigrationCase{"DamagedShiftJis", sjis(QStringLiteral("<meta charset=Shift_JIS><p>ねこ")) + "\x82\xFF</p>",
                      "<meta charset=Shift_JIS><p>ねこ\uFFFD\uFFFD</p>", false},
        MigrationCase{"CutOffLeadByte", sjis(QStringLiteral("<meta charset=Shift_JIS><p>ねこ")) + "\x82",
                      "<meta charset=Shift_JIS><p>ねこ", false},
        MigrationCase{"MetaInCommentIsText", utf8("<!-- <meta charset=Shift_JIS> --><p>cat</p>"),
                      "<!-- <meta charset=Shift_JIS> --><p>cat</p>", false},
        MigrationCase{"MetaInXmpIsText", utf8("<XMP><META charset=Shift_JIS></XMP>"), "<XMP><META charset=Shift_JIS></XMP>", false},
        MigrationCase{"MetaWrittenByScript", utf8("<script>document.write('<meta charset=\"Shift_JIS\">')</script>"),
                      "<script>document.write('<meta charset=\"Shift_JIS\">')</script>", false},
        MigrationCase{"MetaInTheBody", utf8("<body><meta charset=Shift_JIS>"), "<body><meta charset=Shift_JIS>", false},
        MigrationCase{"UndeclaredEucJpKanaIsNoShiftJis",
                      QByteArray(QStringEncoder("EUC-JP").encode(QStringLiteral("<p>あいうえお</p>"))),
                      "<p>あいうえお</p>", false},
        MigrationCase{"MetaAfterAComment", sjis(QStringLiteral("<!-- -- --><meta charset=Shift_JIS>ねこ")),
                      "<!-- -- --><meta charset=UTF-8>ねこ\r\n", true}),
    [](const auto &row) { return std::string(row.param.name); });

// A missing file yields an empty QString rather than any error value.
TEST(ShiftJisMigration, MissingFileGivesEmptyText)
{
    QTemporaryDir dir;
    EXPECT_EQ(migrateShiftJisPage(dir.filePath(QStringLiteral("none.html"))), QString());
}

} // namespace
