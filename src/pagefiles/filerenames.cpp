/*
 * Renames files within one book folder as a batch that either completes or tries to put every name
 * back. applyRenames takes the folder lock and refuses to start while an earlier journal is
 * pending or when a new name is too long. It then writes a journal, moves every source to a hidden
 * temporary name, and only then moves each temporary name to its target, so swaps and chains such
 * as a→b, b→a work. No single rename replaces an existing name. feasibleRenames trims a wanted
 * list to the renames that can run, and isTemporaryRenameName recognises the hidden names.
 */
#include "pagefiles/filerenames.h"

#include "commands/booktree.h"
#include "commands/textfile.h"
#include "pagefiles/renamejournal.h"
#include "pagefiles/renamelock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace sorvek {

namespace {

const QString temporaryPrefix = QStringLiteral(".sorvek-rename-");
// A hidden name, so a file left under it by a crash never shows up as a page.
QString temporaryName(const QDir &dir, int i)
{
    // The batch index i keeps the names of different entries apart before any file moves, and the
    // attempt number rises until the name is free. Example: index 3 first tries
    // ".sorvek-rename-3-0".
    for (int attempt = 0;; ++attempt) {
        const QString name = temporaryPrefix + QStringLiteral("%1-%2").arg(i).arg(attempt);
        if (!nameTaken(dir.path(), name))
            return name;
    }
}

// renameat2 refuses to replace in one step; file systems without it get a test, then rename.
int renameNoReplace(const QByteArray &from, const QByteArray &to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // Failures other than a missing system call are returned as they are; EEXIST here means the
    // target exists.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // In the fallback, a target that exists, or whose existence cannot be checked, is reported as
    // EEXIST and nothing is moved.
    if (::access(to.constData(), F_OK) == 0 || errno != ENOENT)
        return EEXIST;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

long nameLimit(const QString &folder)
{
    // pathconf returns -1 when the limit is unknown or the call fails, and 255 bytes is used then.
    const long limit = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return limit > 0 ? limit : 255;
}

struct Step {
    QString from;
    QString to;
};

// Renames back the steps done, last first; returns the names that could not be restored.
QStringList undo(const QDir &dir, const QList<Step> &done)
{
    QStringList stuck;
    // A failed restore is recorded and the loop goes on, so every other file is still moved back.
    for (qsizetype i = done.size() - 1; i >= 0; --i) {
        if (!renameFile(dir.filePath(done[i].to), dir.filePath(done[i].from)))
            stuck.append(dir.filePath(done[i].to));
    }
    return stuck;
}

// The result has count 0 and the given message, plus one line saying either that all names are
// unchanged or which files could not be restored.
RenameBatchResult failed(const QString &what, const QStringList &stuck)
{
    RenameBatchResult result{false, 0, what};
    if (stuck.isEmpty())
        result.error += QStringLiteral("\nファイル名は元のままです。");
    else
        result.error += QStringLiteral("\n元の名前に戻せなかったファイル: ") + stuck.join(QStringLiteral(", "));
    return result;
}

} // namespace

bool nameTaken(const QString &folder, const QString &name)
{
    const QFileInfo info(QDir(folder).filePath(name));
    // A dangling symbolic link counts as taken, because exists() follows the link and would report
    // it missing.
    return info.exists() || info.isSymLink();
}

WriteResult renameFile(const QString &from, const QString &to, const QString &shownAs)
{
    // A rename writes both folders: each must be one the program may write in.
    for (const QString &folder : {QFileInfo(from).absolutePath(), QFileInfo(to).absolutePath()}) {
        if (!mayWriteInBook(folder))
            return {false, QStringLiteral("ファイル名を変更できません: ") + folder
                               + QStringLiteral(" (ブックのフォルダの外には書き込みません)")};
    }
    const int error = renameNoReplace(QFile::encodeName(from), QFile::encodeName(to));
    if (error == 0)
        return {true, {}};
    const QString what = (shownAs.isEmpty() ? from : shownAs) + QStringLiteral(" → ") + QFileInfo(to).fileName();
    // EEXIST and ENOTEMPTY both mean the new name is already occupied, and they get their own
    // wording.
    const QString why = error == EEXIST || error == ENOTEMPTY
                            ? what + QStringLiteral(" (新しい名前のファイルがすでにあります)")
                            : describeWriteFailure(what, error, QStringLiteral("名前を変更できません"));
    return {false, QStringLiteral("ファイル名を変更できません: ") + why};
}

bool isTemporaryRenameName(const QString &name)
{
    // The pattern matches only a whole name: the prefix, then two groups of 1 to 9 digits
    // separated by "-", the form temporaryName produces.
    static const QRegularExpression pattern(QStringLiteral("^\\.sorvek-rename-[0-9]{1,9}-[0-9]{1,9}$"));
    return pattern.match(name).hasMatch();
}

QStringList unmakeableNames(const QString &folder, const QList<FileRename> &renames)
{
    const long limit = nameLimit(folder);
    QStringList out;
    for (const FileRename &r : renames) {
        // The limit counts bytes in the file-system encoding, not characters, so a name of many
        // multibyte characters can exceed it while looking short.
        const qsizetype bytes = QFile::encodeName(r.to).size();
        if (bytes > limit)
            out.append(r.from + QStringLiteral(" → ") + r.to + QStringLiteral(" (%1 バイト。%2 バイトまでです)").arg(bytes).arg(limit));
    }
    return out;
}

QString unmakeableNamesMessage(const QString &folder, const QStringList &names)
{
    return QStringLiteral("ファイル名を変更できません。新しい名前が長すぎるファイルがあります (") + folder
           + QStringLiteral("):\n") + names.join(QLatin1Char('\n'))
           + QStringLiteral("\nこれらのファイルの名前を短くしてから、もう一度行ってください。どのファイル名も変更していません。");
}

QList<FileRename> feasibleRenames(const QString &folder, const QList<FileRename> &wanted)
{
    QList<FileRename> kept;
    QSet<QString> sources;
    for (const FileRename &r : wanted) {
        // The first pass drops renames to the same name, empty names, a later rename of a source
        // already seen, and sources that do not exist. Among duplicates, the first one wins.
        if (r.from == r.to || r.from.isEmpty() || r.to.isEmpty() || sources.contains(r.from)
            || !nameTaken(folder, r.from))
            continue;
        sources.insert(r.from);
        kept.append(r);
    }
    // Dropping one rename keeps its source in place, which may block another: repeat until stable.
    for (bool changed = true; changed;) {
        changed = false;
        QSet<QString> moving;
        for (const FileRename &r : kept)
            moving.insert(r.from);
        QSet<QString> targets;
        QList<FileRename> next;
        for (const FileRename &r : kept) {
            // A target is allowed only when no earlier kept rename uses it and it is either free
            // or held by a file that is itself moving away. Example: with a→b and b→c, and c
            // present but not moving, the first round drops b→c, so b stays put; the next round
            // drops a→b.
            if (targets.contains(r.to) || (nameTaken(folder, r.to) && !moving.contains(r.to))) {
                changed = true;
                continue;
            }
            targets.insert(r.to);
            next.append(r);
        }
        kept = next;
    }
    return kept;
}

RenameBatchResult applyRenames(const QString &folder, const QList<FileRename> &renames,
                               const RenameStepHook &afterRename)
{
    if (renames.isEmpty())
        return {true, 0, {}};
    if (!mayWriteInBook(folder))
        return {false, 0, QStringLiteral("ファイル名を変更できません: ") + folder + QStringLiteral(" (ブックのフォルダの外には書き込みません)")};
    // The lock covers the folder for the whole batch, which the overload below runs.
    const FolderRenameLock lock(folder);
    return applyRenames(lock, renames, afterRename);
}

RenameBatchResult applyRenames(const FolderRenameLock &held, const QList<FileRename> &renames,
                               const RenameStepHook &afterRename)
{
    if (renames.isEmpty())
        return {true, 0, {}};
    // The lock, a pending journal and the name lengths are all checked before anything moves, so
    // failing any of them leaves every file untouched.
    if (!held.held())
        return failed(held.error(), {});
    const QString folder = held.folder();
    if (const WriteResult free = noRenameJournalPending(folder); !free)
        return failed(free.error, {});
    if (const QStringList tooLong = unmakeableNames(folder, renames); !tooLong.isEmpty())
        return {false, 0, unmakeableNamesMessage(folder, tooLong)};
    const QDir dir(folder);
    RenameJournal journal;
    // Temporary names are chosen up front and written into the journal, so an interruption at any
    // point leaves a record of where each file is.
    for (int i = 0; i < renames.size(); ++i)
        journal.renames.append({renames[i].from, temporaryName(dir, i), renames[i].to});
    if (const WriteResult written = writeRenameJournal(folder, journal); !written)
        return failed(QStringLiteral("ファイル名の変更を記録できません: ") + written.error, {});
    int done = 0;
    // afterRename receives a running count. Each file counts once when parked and once when
    // placed, so a batch of n renames reports 1 to 2n.
    const auto step = [&] {
        ++done;
        if (afterRename)
            afterRename(done);
    };
    // Undone files are back under their old names; the journal stays while any is not.
    const auto giveUp = [&](const QString &what, const QStringList &stuck) {
        if (stuck.isEmpty())
            removeRenameJournal(folder);
        return failed(what, stuck);
    };
    QList<Step> parked;  // from -> temporary
    // Parking every source first frees all the old names, so a target that is another entry's
    // source is empty by the time files are placed.
    for (const JournalRename &r : journal.renames) {
        if (const WriteResult moved = renameFile(dir.filePath(r.from), dir.filePath(r.temp)); !moved)
            return giveUp(moved.error, undo(dir, parked));
        parked.append({r.from, r.temp});
        step();
    }
    // From here on a cut batch is finished rather than undone.
    journal.phase = RenameJournal::Phase::Placing;
    if (const WriteResult written = writeRenameJournal(folder, journal); !written) {
        return giveUp(QStringLiteral("ファイル名の変更を記録できません: ") + written.error, undo(dir, parked));
    }
    QList<Step> placed;  // temporary -> target
    for (const JournalRename &r : journal.renames) {
        // A name taken meanwhile fails here: nothing is ever replaced.
        if (const WriteResult moved = renameFile(dir.filePath(r.temp), dir.filePath(r.to), dir.filePath(r.from)); !moved) {
            const QString what = moved.error;
            // Files already placed go back to their temporary names first, then every parked file
            // goes back to its source.
            QStringList stuck = undo(dir, placed);
            stuck += undo(dir, parked);
            return giveUp(what, stuck);
        }
        placed.append({r.temp, r.to});
        step();
    }
    removeRenameJournal(folder);
    // The journal is removed only after every file is placed, and the count reported is the number
    // of renames.
    return {true, int(renames.size()), {}};
}

} // namespace sorvek
