/*
 * Stands in for the main window while command-runner tests run. The back element of the public
 * levels vector is the current level, and every page query and page-index call reads or changes
 * that element. openLevel, closeLevel, pushLevel and goHome also reshape the stack, so later
 * queries see their effect; the other calls only add a row to calls or set a field. When runner is
 * set, showing a page with navigation resets that runner's page counter. BookPageRunner lets tests
 * pass command text without naming an origin.
 */
#pragma once
// A CommandHost that keeps a small level stack of its own and records every call as text, so
// tests can assert on what the command runner asked the main window to do.
#include "commands/commandhost.h"
#include "commands/commandrunner.h"

#include <QMap>
#include <vector>

class FakeCommandHost : public sorvek::CommandHost {
public:
    // One stack entry: pages and titles are parallel lists and index is the shown page. setRoot,
    // openLevel and goHome end folder with '/', while pushLevel stores the folder exactly as
    // given.
    struct Level {
        QStringList pages;
        QStringList titles;
        int index = 0;
        QString folder;
        sorvek::CommandOrigin origin = sorvek::CommandOrigin::localBookPage();
    };

    // The root and home levels use this folder with a '/' added, but bookFolder returns it without
    // one.
    explicit FakeCommandHost(QString book = QStringLiteral("/book"))
        : book_(std::move(book))
    {
    }

    // Starts a root level at the book folder with these pages.
    void setRoot(const QStringList &pages, int index = 0)
    {
        // Replaces the whole stack; the titles are the page names themselves and the origin is the
        // default local book page.
        levels = {Level{pages, pages, index, book_ + u'/'}};
    }

    // Test state.
    std::vector<Level> levels;
    // Keys need a trailing '/', because openLevel and goHome look up the slashed folder; a missing
    // key gives an empty page list.
    QMap<QString, QStringList> folderPages; // what openLevel finds in a folder
    // Every lookSearch returns this unchanged.
    sorvek::LookResult lookAnswer;
    QStringList calls;
    QString captionText;
    QString history = QStringLiteral("history/history");
    int direction = 99; // 99: never set
    // The fake never changes this; tests set it directly.
    int step = 0;
    QString desktop = QStringLiteral("/home/ann/Desktop");
    // Optional; while null, showPage and showPageFrom only record their row.
    sorvek::CommandRunner *runner = nullptr;

    // Matches a whole row exactly, e.g. "openLevel(/book/sub/,0,push)", not a prefix.
    bool called(const QString &call) const { return calls.contains(call); }
    Level &top() { return levels.back(); }

    // CommandHost
    int pageCount() const override { return levels.empty() ? 0 : int(levels.back().pages.size()); }
    // -1 on an empty stack, so callers can tell "no page" from page 0.
    int pageIndex() const override { return levels.empty() ? -1 : levels.back().index; }
    void setPageIndex(int index) override
    {
        // On an empty stack the call does nothing.
        if (!levels.empty())
            levels.back().index = index;
    }
    // Records the row first, then for a replace drops the top level before pushing. Example: a
    // replace of "/book/sub" on a two-level stack still leaves two levels, the top one at
    // "/book/sub/". The fake always returns true.
    bool openLevel(const QString &folder, int index, bool push, sorvek::CommandOrigin origin) override
    {
        calls << QStringLiteral("openLevel(%1,%2,%3)").arg(folder).arg(index).arg(push ? u"push" : u"replace")
                     + webMark(origin);
        if (!push && !levels.empty())
            levels.pop_back();
        // Adds the slash so the folderPages lookup and the stored folder agree whichever form the
        // runner passes.
        const QString withSlash = folder.endsWith(u'/') ? folder : folder + u'/';
        const QStringList pages = folderPages.value(withSlash);
        levels.push_back(Level{pages, pages, index, withSlash, origin});
        return true;
    }
    void closeLevel() override
    {
        calls << QStringLiteral("closeLevel");
        // The root level is never popped: with one level it only goes back to page 0, and on an
        // empty stack nothing changes.
        if (levels.size() < 2)
            setPageIndex(0);
        else
            levels.pop_back();
    }
    void leaveLevel() override
    {
        calls << QStringLiteral("leaveLevel");
        // Both rows end up in calls, "leaveLevel" and then "closeLevel".
        closeLevel();
    }
    void goHome() override
    {
        calls << QStringLiteral("goHome");
        // A folderPages entry for the book folder wins. Otherwise the old root's pages are kept,
        // and an empty stack with no entry gives an empty level. The index always resets to 0.
        const QStringList pages = folderPages.value(book_ + u'/', levels.empty() ? QStringList() : levels.front().pages);
        levels = {Level{pages, pages, 0, book_ + u'/'}};
    }
    void pushLevel(const QStringList &pages, const QStringList &titles, int index,
                   const QString &folder, sorvek::CommandOrigin origin = sorvek::CommandOrigin::localBookPage()) override
    {
        // The row holds only the index and folder, not the page or title lists.
        calls << QStringLiteral("pushLevel(%1,%2)").arg(index).arg(folder) + webMark(origin);
        levels.push_back(Level{pages, titles, index, folder, origin});
    }
    QString topFolder() const override { return levels.empty() ? QString() : levels.back().folder; }
    sorvek::CommandOrigin topOrigin() const override
    {
        // An empty stack reports the web-page origin.
        return levels.empty() ? sorvek::CommandOrigin::WebPage : levels.back().origin;
    }
    QStringList pageList() const override { return levels.empty() ? QStringList() : levels.back().pages; }
    QStringList titleList() const override { return levels.empty() ? QStringList() : levels.back().titles; }
    QString bookFolder() const override { return book_; }

    void rebuildPageButtons() override { calls << QStringLiteral("rebuildPageButtons"); }
    void showPage(bool navigate) override
    {
        calls << QStringLiteral("showPage(%1)").arg(navigate ? u"true" : u"false");
        // Only a navigating show resets the runner's counter.
        if (navigate && runner)
            runner->resetPageCounter();
    }
    void showPageFrom(sorvek::CommandOrigin origin) override
    {
        // Writes the same row as showPage(true), with the web mark added, so tests can check
        // either call the same way.
        calls << QStringLiteral("showPage(true)") + webMark(origin);
        if (runner)
            runner->resetPageCounter();
    }
    // Calls made for a web page are marked, so a row can tell them apart.
    static QString webMark(sorvek::CommandOrigin origin)
    {
        // Every origin other than WebPage gives an empty mark.
        return origin == sorvek::CommandOrigin::WebPage ? QStringLiteral(" web") : QString();
    }
    void showNote(const QString &word, bool find) override
    {
        calls << QStringLiteral("showNote(%1,%2)").arg(word, find ? u"true" : u"false");
    }
    // The duration argument is ignored.
    void showNotice(const QString &text, int) override { calls << QStringLiteral("notice:") + text; }
    // Stored only in captionText, not recorded in calls.
    void setCaption(const QString &text) override { captionText = text; }

    int pageDirection() const override { return direction; }
    void setPageDirection(int d) override { direction = d; }
    int pageStep() const override { return step; }

    QString historyName() const override { return history; }
    void setHistoryName(const QString &name) override { history = name; }
    QString desktopFolder() const override { return desktop; }

    void recordPageSound(const QString &path) override { calls << QStringLiteral("record:") + path; }
    void openFolderInFileManager(const QString &path) override { calls << QStringLiteral("explore:") + path; }
    void openInImageEditor(const QString &path) override { calls << QStringLiteral("paint:") + path; }
    void startProgram(const QString &program, const QStringList &arguments, bool waitForEnd) override
    {
        // Joins the program, the arguments and the wait flag with '|', e.g. "start:prog|a|b|wait".
        calls << QStringLiteral("start:%1|%2|%3").arg(program, arguments.join(u'|'),
                                                    waitForEnd ? u"wait" : u"nowait");
    }
    void startDownload(const QString &url, const QString &target) override
    {
        calls << QStringLiteral("download:%1|%2").arg(url, target);
    }
    sorvek::LookResult lookSearch(const QString &words, const QString &askingPage) override
    {
        calls << QStringLiteral("look:%1|%2").arg(words, askingPage);
        return lookAnswer;
    }

private:
    QString book_;
};

// The runner driven by the program's own book pages, as the rule tests mostly want it.
struct BookPageRunner : sorvek::CommandRunner {
    using CommandRunner::CommandRunner;
    using CommandRunner::runCommand;
    using CommandRunner::runLinkCommands;
    // The using declarations keep the base overloads visible; declaring a member with the same
    // name would otherwise hide them.
    void runCommand(const QString &text) { runCommand(text, sorvek::CommandOrigin::localBookPage()); }
    sorvek::LinkListOutcome runLinkCommands(const QString &list)
    {
        return CommandRunner::runLinkCommands(list, sorvek::CommandOrigin::localBookPage());
    }
};
