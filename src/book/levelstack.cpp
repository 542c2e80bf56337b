/*
 * Keeps the browsing levels in five parallel lists (pages, titles, current index, folder, trust).
 * addLevel, pushLevel, dropTop and clear change all five together, so every list has the same
 * depth. openLevel lists a folder and reads its titles before it adds a level. openReadLevel takes
 * what readRootLevel read earlier, off the stack, for the first level. Files a listing left out
 * pile up in a notice until takeListingNotice drains it; every read accessor looks at the last
 * entry and falls back to a default when the stack is empty.
 */
#include "book/levelstack.h"

#include "book/pagelisting.h"
#include "book/pagelocation.h"
#include "book/pagetitles.h"
#include "commands/textfile.h"

#include <QDir>

#include <utility>

namespace sorvek {

bool LevelStack::openLevel(const QString &folder, int index, bool push, CommandOrigin origin)
{
    // A level opened in place never gains trust: it takes the less trusted of the new origin and
    // the top level's.
    if (!push && !pageLists_.isEmpty())
        origin = leastTrusted(origin, origins_.last());
    // A relative folder (a drive-letter name from an old book) names nothing here.
    const bool place = QDir::isAbsolutePath(folder);
    // Only a non-web request creates the folder, and only for an absolute path.
    if (!origin.isWeb() && place)
        makeFolderSafely(folder, FolderSteps::One);
    // nullopt both for a relative folder and for one that could not be listed.
    std::optional<PageListing> listing = place ? listPageFolder(folder) : std::nullopt;
    const bool entered = listing.has_value();
    // A level a web page asked for is that folder or nothing: never a copy of the level below
    // that would carry the web's trust.
    if (!entered && push && origin.isWeb())
        return false;
    if (entered) {
        listedFolder_ = levelFolderPath(folder);
    } else if (!listedFolder_.isEmpty()) {
        listing = listPageFolder(listedFolder_);  // the file list stays on the folder it had
    }
    // On the very first failure listedFolder_ is still empty, so the unread folder becomes the
    // listed one.
    if (listedFolder_.isEmpty())
        listedFolder_ = levelFolderPath(folder);
    // The top goes before the titles are loaded, so loadTitles falls back on the titles of the
    // level beneath the one replaced.
    if (!push && !pageLists_.isEmpty())
        dropTop();
    const QStringList pages = orderPageNames(listing ? listing->names : QStringList());
    QStringList tooLarge;
    const QStringList titles = loadTitles(pages, listedFolder_, origin, &tooLarge);
    // The level is added even when entered is false, carrying the fallback listing or no pages at
    // all.
    addLevel(std::move(listing), pages, titles, tooLarge, index, origin);
    return entered;
}

bool LevelStack::openReadLevel(ReadLevel read, const QString &folder, int index, CommandOrigin origin)
{
    // Only an empty stack, a listing that exists, and the same folder as the one read are
    // accepted, so a stale read cannot become the root.
    if (!pageLists_.isEmpty() || !read.listing || !QDir::isAbsolutePath(folder) || read.folder != levelFolderPath(folder))
        return false;
    listedFolder_ = read.folder;
    // The pages and titles were worked out when the folder was read; nothing is read again here.
    addLevel(std::move(read.listing), read.pages, read.titles, read.tooLarge, index, origin);
    return true;
}

void LevelStack::addLevel(std::optional<PageListing> listing, const QStringList &pages, const QStringList &titles,
                          const QStringList &tooLarge, int index, CommandOrigin origin)
{
    // tooLarge is sorted before tellLeftOut filters out the files it has already told.
    if (listing) {
        listing->tooLarge = tooLarge;
        sortNamesCaseInsensitive(listing->tooLarge);
        tellLeftOut(*listing, listedFolder_);
    }
    // The same append order as pushLevel, keeping all five lists the same depth.
    titleLists_.append(titles);
    pageLists_.append(pages);
    pBanList_.append(index);
    dirList_.append(listedFolder_);
    origins_.append(origin);
    // Only a level built from a listing clears the stale flag; pushLevel leaves it as it is.
    titlesStale_ = false;
}

ReadLevel readRootLevel(const QString &folder)
{
    ReadLevel read;
    // folder is filled in even on failure, so openReadLevel's folder comparison can still run.
    read.folder = levelFolderPath(folder);
    if (!QDir::isAbsolutePath(folder) || !(read.listing = listPageFolder(folder)))
        return read;
    read.pages = orderPageNames(read.listing->names);
    // Read while the engine starts: past a few threads, the opening and closing of files mostly
    // waits on the process's file table, which the engine's own start needs as well. Only the
    // book folder is read so (its start-up read): its pages are the book's own.
    read.titles = readLevelTitles(read.pages, read.folder, {}, CommandOrigin::localBookPage(), &read.tooLarge, 4);
    // With no listing, pages and titles stay empty and openReadLevel refuses the read.
    return read;
}

void LevelStack::tellLeftOut(PageListing &listing, const QString &folder)
{
    // told_ is never cleared, not even by clear(), so a path is told only once for the stack's
    // whole life.
    const QDir dir(folder);
    const auto untold = [&](QStringList &names) {
        names.removeIf([&](const QString &name) {
            const QString path = dir.absoluteFilePath(name);
            const bool known = told_.contains(path);
            // The path is recorded before the test returns, so a duplicate within one listing is
            // told only once as well.
            told_.insert(path);
            return known;
        });
    };
    untold(listing.notFiles);
    untold(listing.tooLarge);
    untold(listing.unreachable);
    const QString notice = pageListingNotice(listing);
    if (!notice.isEmpty())
        listingNotice_ += (listingNotice_.isEmpty() ? QString() : QStringLiteral("。")) + notice;
}

QString LevelStack::takeListingNotice()
{
    // Hands back the notice and leaves it empty, so the next call sees only newer listings.
    return std::exchange(listingNotice_, QString());
}

QStringList LevelStack::loadTitles(const QStringList &pages, const QString &folder, CommandOrigin origin,
                                   QStringList *tooLarge) const
{
    // Pages whose title comes back as nullopt take the title at the same index from this list,
    // which is the top level's titles when it is called.
    return readLevelTitles(pages, folder, titleLists_.isEmpty() ? QStringList() : titleLists_.last(), origin, tooLarge);
}

void LevelStack::pushLevel(const QStringList &pages, const QStringList &titles, int index, const QString &folder,
                           CommandOrigin origin)
{
    // Titles are made to fit the pages: 3 pages with 1 title gives two titles made from file
    // names, and extra titles are dropped.
    QStringList sameLength = titles.mid(0, pages.size());
    while (sameLength.size() < pages.size())
        sameLength.append(titleFromFileName(pages.at(sameLength.size())));
    pageLists_.append(pages);
    titleLists_.append(sameLength);
    pBanList_.append(index);
    dirList_.append(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
    origins_.append(origin);
}

void LevelStack::dropTop()
{
    pageLists_.removeLast();
    titleLists_.removeLast();
    pBanList_.removeLast();
    dirList_.removeLast();
    origins_.removeLast();
}

void LevelStack::closeLevel()
{
    // With one level, or none, only the index resets; setPageIndex does nothing on an empty stack.
    if (pageLists_.size() < 2) {
        setPageIndex(0);
        return;
    }
    dropTop();
    // The listed folder follows the new top, so a later failed openLevel falls back to this
    // level's folder.
    listedFolder_ = dirList_.last();
}

void LevelStack::closeToRoot()
{
    while (pageLists_.size() > 1)
        closeLevel();
}

void LevelStack::clear()
{
    pageLists_.clear();
    titleLists_.clear();
    pBanList_.clear();
    dirList_.clear();
    origins_.clear();
}

TitleLoadResult LevelStack::titeleLoad(int i, const QString &currentUrl)
{
    // An empty or short title list, or a web page in view, yields Skipped.
    if (i < 0 || titleLists_.isEmpty() || i >= titleLists_.last().size() || i >= pageCount()
        || isWebPageReference(currentUrl))
        return {};
    const QString ref = pageLists_.last().at(i);
    const std::optional<QString> path = pageFilePath(ref, topFolder());
    // A reference that gives no file path is Skipped as well.
    if (!path)
        return {};
    const ReadResult read = readPageText(*path);
    if (!read)
        return {TitleLoadResult::Status::ReadError, read.error};
    // A page without a <TITLE> tag or without the document type line gets its title from its file
    // name.
    titleLists_.last()[i] = rereadTitleFromText(read.text).value_or(titleFromFileName(ref));
    return {TitleLoadResult::Status::Loaded, QString()};
}

void LevelStack::setPageIndex(int i)
{
    if (!pBanList_.isEmpty())
        pBanList_.last() = i;
}

int LevelStack::pageCount() const
{
    return pageLists_.isEmpty() ? 0 : int(pageLists_.last().size());
}

int LevelStack::pageIndex() const
{
    return pBanList_.isEmpty() ? -1 : pBanList_.last();
}

int LevelStack::wrapPageIndex()
{
    // Example: with 5 pages, index 5 or -1 becomes 0.
    if (pageIndex() >= pageCount() || pageIndex() < 0)
        setPageIndex(0);
    return pageIndex();
}

QString LevelStack::topFolder() const
{
    return dirList_.isEmpty() ? QString() : dirList_.last();
}

CommandOrigin LevelStack::topOrigin() const
{
    // An empty stack answers with web trust, the least given.
    return origins_.isEmpty() ? CommandOrigin::WebPage : origins_.last();
}

CommandOrigin LevelStack::rootOrigin() const
{
    return origins_.isEmpty() ? CommandOrigin::WebPage : origins_.first();
}

QStringList LevelStack::pageList() const
{
    return pageLists_.isEmpty() ? QStringList() : pageLists_.last();
}

QStringList LevelStack::titleList() const
{
    return titleLists_.isEmpty() ? QStringList() : titleLists_.last();
}

QString LevelStack::pageReference(int i) const
{
    // value() gives "" for an index outside the list.
    return pageList().value(i);
}

QString LevelStack::title(int i) const
{
    return titleList().value(i);
}

QString LevelStack::currentPageReference() const
{
    return pageReference(pageIndex());
}

QStringList LevelStack::titleListAt(int d) const
{
    return titleLists_.value(d);
}

int LevelStack::pageIndexAt(int d) const
{
    // -1 for a depth outside the stack.
    return pBanList_.value(d, -1);
}

} // namespace sorvek
