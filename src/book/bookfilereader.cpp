/*
 * Reads one of a book's files only when, with links followed, it is a regular file no bigger than
 * the cap for its kind. On Unix, readBookFileAt checks the name with fstatat, opens it without
 * blocking, checks the open descriptor again, and hands it to readOpened, which reads in 1 MiB
 * chunks. Elsewhere QFileInfo and QFile do the same checks. Every failure goes through failed,
 * which pairs empty bytes with the message describeReadFailure builds.
 */
#include "book/bookfilereader.h"

#include "commands/textfile.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace sorvek {

namespace {

constexpr qint64 MiB = 1024 * 1024;

QString megabytes(qint64 bytes)
{
    // One decimal below 10 MiB, none above: a 4 MiB cap shows as "4.0 MB" and a 64 MiB cap as "64
    // MB".
    return QString::number(double(bytes) / double(MiB), 'f', bytes < 10 * MiB ? 1 : 0) + QStringLiteral(" MB");
}

// detail reaches the message only for Unreadable, because describeReadFailure writes its own
// reason for the other errors.
BookFileRead failed(const QString &path, BookFileError error, BookFileKind kind, const QString &detail = {})
{
    return {{}, error, describeReadFailure(path, error, kind, detail)};
}

#ifdef Q_OS_UNIX
// Gives fixed wording for the common causes; any other errno falls back to the system's text,
// passed through errorTextInWords.
QString errnoReason(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("読み取りの許可がありません");
    case EIO:
        return QStringLiteral("装置のエラーです");
    case ENAMETOOLONG:
        return QStringLiteral("名前が長すぎます");
    case ELOOP:
        return QStringLiteral("リンクが循環しています");
    default:
        return errorTextInWords(QString::fromLocal8Bit(std::strerror(error))); // "" reads as "読めません"
    }
}

BookFileError errorOfMissing(int error)
{
    // Only a name that is absent, or has a non-folder along its path, counts as Missing; any other
    // errno is Unreadable.
    return error == ENOENT || error == ENOTDIR ? BookFileError::Missing : BookFileError::Unreadable;
}

// Reads up to cap + 1 bytes, so a file that grew past its cap since it was measured is caught too;
// with most > 0, no more than its first most bytes.
BookFileRead readOpened(int fd, qint64 expected, const QString &path, BookFileKind kind, qsizetype most)
{
    // cap is checked after every chunk, so a whole read ends in TooLarge at most one chunk past
    // the cap, however large the file has grown.
    const qint64 cap = bookFileSizeCap(kind);
    // The first bytes asked for are there once that much, or the file's measured size, is read:
    // only a whole read looks on for an end, to catch a file grown past its cap.
    const qint64 enough = most > 0 ? qMin<qint64>(expected, most) : -1;
    QByteArray bytes;
    bytes.reserve(qsizetype(most > 0 ? enough : expected));
    constexpr qsizetype Chunk = 1024 * 1024;
    for (;;) {
        const qsizetype at = bytes.size();
        // A prefix read stops here and never reaches the got == 0 test below.
        if (most > 0 && at >= enough)
            return {bytes, BookFileError::None, {}};
        // A prefix read never asks for more than it still lacks, e.g. 4096 - 0 on the first pass;
        // a whole read always asks for a full chunk.
        const qsizetype want = most > 0 ? qsizetype(qMin<qint64>(Chunk, enough - at)) : Chunk;
        // The array grows before read() so the kernel has room to write into; it is cut back to
        // what arrived below.
        bytes.resize(at + want);
        const ssize_t got = ::read(fd, bytes.data() + at, size_t(want));
        // An interrupted read drops the unused room and tries again at the same offset.
        if (got < 0 && errno == EINTR) {
            bytes.resize(at);
            continue;
        }
        if (got < 0)
            return failed(path, BookFileError::Unreadable, kind, errnoReason(errno));
        bytes.resize(at + got);
        if (bytes.size() > cap)
            return failed(path, BookFileError::TooLarge, kind);
        // End of file: the bytes read so far are the whole file.
        if (got == 0)
            return {bytes, BookFileError::None, {}};
    }
}
#endif

} // namespace

qint64 bookFileSizeCap(BookFileKind kind)
{
    // AnyFile, and any value this switch does not list, fall through to 1024 MiB.
    switch (kind) {
    case BookFileKind::Page:
        return 64 * MiB;
    case BookFileKind::Memo:
    case BookFileKind::VariableFile:
        return 4 * MiB;
    case BookFileKind::Picture:
        return 256 * MiB;
    case BookFileKind::AnyFile:
        break;
    }
    return 1024 * MiB;
}

QString describeReadFailure(const QString &path, BookFileError error, BookFileKind kind, const QString &detail)
{
    QString why = detail;
    // None gives no message; Unreadable keeps the detail passed in, or a generic reason when that
    // is empty.
    switch (error) {
    case BookFileError::None:
        return QString();
    case BookFileError::Missing:
        why = QStringLiteral("ファイルがありません");
        break;
    case BookFileError::NotRegular:
        // The name is checked again here only to choose the wording; the error stays NotRegular
        // either way.
        why = QFileInfo(path).isDir() ? QStringLiteral("フォルダです") : QStringLiteral("装置やパイプなので読みません");
        break;
    case BookFileError::TooLarge:
        why = QStringLiteral("大きすぎるので読みません。読めるのは %1 までです").arg(megabytes(bookFileSizeCap(kind)));
        break;
    case BookFileError::Unreadable:
        if (why.isEmpty())
            why = QStringLiteral("読めません");
        break;
    }
    // Example: "/b/p.html (ファイルがありません)".
    return path + QStringLiteral(" (") + why + QLatin1Char(')');
}

#ifdef Q_OS_UNIX
BookFileRead readBookFileAt(int folderFd, const QByteArray &nativeName, const QString &path, BookFileKind kind, qsizetype most)
{
    struct stat before {};
    // Flags of 0 follow symbolic links, so a link to a regular file passes and a link to a folder
    // or device fails below.
    if (::fstatat(folderFd, nativeName.constData(), &before, 0) != 0)
        return failed(path, errorOfMissing(errno), kind, errnoReason(errno));
    if (!S_ISREG(before.st_mode))
        return failed(path, BookFileError::NotRegular, kind);
    if (before.st_size > bookFileSizeCap(kind))
        return failed(path, BookFileError::TooLarge, kind);
    // Not blocking, and measured again once open: the name may have been swapped for a pipe since.
    const int fd = ::openat(folderFd, nativeName.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    // Errors from openat are sorted as those from fstatat are, so a name removed since the check
    // reads as Missing.
    if (fd < 0)
        return failed(path, errorOfMissing(errno), kind, errnoReason(errno));
    struct stat opened {};
    BookFileRead read;
    // Type and size are judged again on the open descriptor, since that is the file actually read.
    if (::fstat(fd, &opened) != 0)
        read = failed(path, BookFileError::Unreadable, kind, errnoReason(errno));
    else if (!S_ISREG(opened.st_mode))
        read = failed(path, BookFileError::NotRegular, kind);
    else if (opened.st_size > bookFileSizeCap(kind)) // grown since: a read of its first bytes would not see it
        read = failed(path, BookFileError::TooLarge, kind);
    else
        read = readOpened(fd, opened.st_size, path, kind, most);
    ::close(fd);
    // The descriptor is closed on every path once it has been opened, before the result is
    // returned.
    return read;
}
#endif

BookFileRead readBookFile(const QString &path, BookFileKind kind)
{
    // An empty path is reported as Missing without touching the file system.
    if (path.isEmpty())
        return failed(path, BookFileError::Missing, kind);
#ifdef Q_OS_UNIX
    // AT_FDCWD resolves a relative path against the working folder; most keeps its default of 0,
    // so the file is read whole.
    return readBookFileAt(AT_FDCWD, QFile::encodeName(path), path, kind);
#else
    // Off Unix, the checks and the open are separate steps by name, with no descriptor to check
    // again.
    const QFileInfo info(path);
    if (!info.exists())
        return failed(path, BookFileError::Missing, kind);
    if (!info.isFile())
        return failed(path, BookFileError::NotRegular, kind);
    if (info.size() > bookFileSizeCap(kind))
        return failed(path, BookFileError::TooLarge, kind);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(path, BookFileError::Unreadable, kind, file.errorString());
    // Asking for cap + 1 bytes lets a file that grew past its cap show up as one byte too many.
    QByteArray bytes = file.read(bookFileSizeCap(kind) + 1);
    if (file.error() != QFileDevice::NoError)
        return failed(path, BookFileError::Unreadable, kind, file.errorString());
    if (bytes.size() > bookFileSizeCap(kind))
        return failed(path, BookFileError::TooLarge, kind);
    return {bytes, BookFileError::None, {}};
#endif
}

} // namespace sorvek
