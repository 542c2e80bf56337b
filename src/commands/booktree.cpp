#include "commands/booktree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStringList>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace sorvek {

namespace {

QMutex guardLock;
QString guardedFolder;
QString guardedPrint;
QStringList grantedLocations;  // resolved; one entry per live grant's path, repeats allowed

// The path made absolute with its "." and ".." left for the walk: a ".." after a link leads
// up from where the link leads, not from where it stands.
QString absoluteUncleaned(const QString &path)
{
    return QDir::isAbsolutePath(path) ? path : QDir::currentPath() + QLatin1Char('/') + path;
}

bool within(const QString &path, const QString &folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    if (path == folder || folder == QLatin1String("/"))
        return true;
    return path.startsWith(folder + QLatin1Char('/'));
}

QString parentOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

QString linkText(const QString &link)
{
#ifdef Q_OS_UNIX
    char buffer[4096];
    const ssize_t size = ::readlink(QFile::encodeName(link).constData(), buffer, sizeof buffer);
    if (size >= 0 && size < ssize_t(sizeof buffer))
        return QFile::decodeName(QByteArray(buffer, size));
#endif
    return QFileInfo(link).symLinkTarget();
}

} // namespace

QString resolvedLocation(const QString &path)
{
    if (path.isEmpty())
        return QString();
    // Name by name as the system walks it: each link is replaced by what it names before the
    // names after it are taken, so ".." never climbs out of a link's target by its spelling.
    QStringList todo = absoluteUncleaned(path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString resolved = QStringLiteral("/");
    bool missing = false;
    int links = 0;
    while (!todo.isEmpty()) {
        const QString name = todo.takeFirst();
        if (name == u".")
            continue;
        if (name == u"..") {
            if (missing)
                return QString();  // the system refuses it too: the folder before it is not there
            resolved = parentOf(resolved);
            continue;
        }
        const QString next = resolved == u"/" ? resolved + name : resolved + QLatin1Char('/') + name;
        if (!missing) {
            const QFileInfo info(next);
            if (info.isSymLink()) {
                // A loop of links resolves to nothing rather than hanging.
                if (++links > 40)
                    return QString();
                const QString target = linkText(next);
                if (target.isEmpty())
                    return QString();
                todo = target.split(QLatin1Char('/'), Qt::SkipEmptyParts) + todo;
                if (QDir::isAbsolutePath(target))
                    resolved = QStringLiteral("/");
                continue;
            }
            missing = !info.exists();
        }
        resolved = next;
    }
    return resolved;
}

bool resolvesInside(const QString &path, const QString &folder)
{
    return within(resolvedLocation(path), resolvedLocation(folder));
}

bool entryLiesInside(const QString &path, const QString &folder)
{
    const QString entry = absoluteUncleaned(path);
    const QString name = QFileInfo(entry).fileName();
    if (name.isEmpty() || name == u"." || name == u"..")
        return resolvesInside(entry, folder);
    const QString folderOfEntry = resolvedLocation(parentOf(entry));
    if (folderOfEntry.isEmpty())
        return false;
    return within(QDir::cleanPath(folderOfEntry + QLatin1Char('/') + name), resolvedLocation(folder));
}

void setGuardedBookFolder(const QString &folder)
{
    const QMutexLocker locker(&guardLock);
    guardedFolder = folder;
}

QString guardedBookFolder()
{
    const QMutexLocker locker(&guardLock);
    return guardedFolder;
}

void setGuardedPrintFolder(const QString &folder)
{
    const QMutexLocker locker(&guardLock);
    guardedPrint = folder;
}

bool mayWriteInBook(const QString &path)
{
    QString book;
    QString print;
    QStringList granted;
    {
        const QMutexLocker locker(&guardLock);
        book = guardedFolder;
        print = guardedPrint;
        granted = grantedLocations;
    }
    if (book.isEmpty())
        return true;
    const QString location = resolvedLocation(path);
    if (location.isEmpty())
        return false;
    return within(location, resolvedLocation(book)) || (!print.isEmpty() && within(location, resolvedLocation(print)))
           || granted.contains(location);
}

WriteGrant::WriteGrant(const QStringList &paths)
{
    for (const QString &path : paths) {
        if (const QString location = resolvedLocation(path); !location.isEmpty())
            locations_.append(location);
    }
    const QMutexLocker locker(&guardLock);
    grantedLocations += locations_;
}

WriteGrant::~WriteGrant()
{
    const QMutexLocker locker(&guardLock);
    for (const QString &location : std::as_const(locations_))
        grantedLocations.removeOne(location);
}

} // namespace sorvek
