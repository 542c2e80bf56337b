#pragma once
// Where a path of the book really lies once symbolic links are followed, so that nothing the
// program writes, lists or trashes leaves the book folder through a link.
#include <QString>
#include <QStringList>

namespace sorvek {

// The place path names with every symbolic link resolved, name by name as the system resolves
// it (a ".." after a link leaves the link's target), also when the file (or a dangling link's
// target) does not exist yet. "" when it cannot be told (a loop of links, ".." past a missing folder).
QString resolvedLocation(const QString &path);

// True when path, links resolved, is folder itself or lies below it (folder resolved too).
bool resolvesInside(const QString &path, const QString &folder);

// True when the entry path names (a final link itself, not where it leads) lies in folder once
// the folders on its way are resolved: what may be listed, moved or trashed as part of folder.
bool entryLiesInside(const QString &path, const QString &folder);

// Where the safe writer may write once the program guards a book: in the book (wherever a path
// really leads once links and ".." are followed), in the print folder, and at the paths a live
// WriteGrant names; nothing else. Until setGuardedBookFolder names a book (tests, a tool that
// never opens one) nothing is guarded; the program sets it up before its first write.
void setGuardedBookFolder(const QString &folder);
QString guardedBookFolder();
// The print folder the guarded program may write in as well ("" for none).
void setGuardedPrintFolder(const QString &folder);

// True when the safe writer may write (or create, or remove) path under the rule above.
bool mayWriteInBook(const QString &path);

// Lets the program write the paths it names, exactly these, while it lives: made where the user
// chose a path in a dialog or a local page's command link named one, never by default.
class WriteGrant
{
public:
    explicit WriteGrant(const QStringList &paths);
    explicit WriteGrant(const QString &path) : WriteGrant(QStringList{path}) {}
    ~WriteGrant();
    WriteGrant(const WriteGrant &) = delete;
    WriteGrant &operator=(const WriteGrant &) = delete;

private:
    QStringList locations_;
};

} // namespace sorvek
