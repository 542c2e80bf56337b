// Start-up to the first painted page, measured on a real X server: the program and a bare
// QWebEngineView showing the same page are started fresh, and the screen is polled from here
// until the page's background colour shows. Also the memory of all their processes after
// start-up, and a page turn (Down, Enter) in a 20,000-page level against one in a 10-page level
// and against a bare view loading the same pages.
// Run under Xvfb (scripts/bench_startup.sh): startup_screen_bench <Sorvek.bin> [runs]
#include "app/tform1.h"
#include "platform/qt/qtplatform.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWebEngineView>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>

namespace {

constexpr QRgb PageColour = 0x11bb66;  // no other pixel of either window has it
constexpr QRgb OddPageColour = 0x6611bb; // the pages after the first alternate, so that a turn shows
constexpr QRgb DemoColour = 0xbacdfa;  // the demo book's first page

QRgb colourOfPage(int page)
{
    return page % 2 ? OddPageColour : PageColour;
}

QByteArray pageText(const QString &title, qsizetype size, QRgb colour = PageColour)
{
    QByteArray text = "\xEF\xBB\xBF<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<HTML><HEAD>"
                      "<TITLE>" + title.toUtf8() + "</TITLE></HEAD>\r\n<BODY style=\"background:#"
                    + QByteArray::number(colour, 16).rightJustified(6, '0') + "\"><P>";
    while (text.size() < size)
        text += "ページの本文です。 ";
    return text + "</P></BODY></HTML>\r\n";
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// A program file beside a book of n pages of the given size; returns the program's path.
QString makeBook(const QString &root, const QString &program, int pages, qsizetype size)
{
    const QString folder = root + QStringLiteral("/Sorvek");
    QDir().mkpath(folder);
    writeFile(folder + QStringLiteral("/index.html"), pageText(QStringLiteral("はじめに"), size));
    for (int i = 1; i < pages; ++i)
        writeFile(folder + QStringLiteral("/%1_p.html").arg(10000 + i), pageText(QStringLiteral("ページ %1").arg(i), size, colourOfPage(i)));
    const QString copy = root + QStringLiteral("/Sorvek.bin");
    QFile::copy(program, copy);
    return copy;
}

// Whether the colour shows in a patch that both windows' pages cover. A patch instead of the
// whole screen: a grab of the whole screen took longer than the interval it was taken at, and
// held up the X server that both programs draw through.
bool colourShows(QRgb colour)
{
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, 448, 328, 64, 64).toImage();
    for (int y = 0; y < shot.height(); y += 8)
        for (int x = 0; x < shot.width(); x += 8)
            if ((shot.pixel(x, y) & 0xffffff) == colour)
                return true;
    return false;
}

// All processes below pid, pid included; none for pid 0, which QProcess gives once its process
// has ended: every process of the machine descends from 0, and a kill of 0 is one of this group.
QList<qint64> processTree(qint64 pid)
{
    if (pid <= 0)
        return {};
    QList<qint64> tree{pid};
    for (int k = 0; k < tree.size(); ++k) {
        for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray text = stat.readAll();
            const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 1 && fields.at(1).toLongLong() == tree.at(k))
                tree.append(entry.toLongLong());
        }
    }
    return tree;
}

double pssMegabytes(qint64 pid, int *count)
{
    double kb = 0;
    const QList<qint64> tree = processTree(pid);
    *count = int(tree.size());
    for (qint64 p : tree) {
        QFile f(QStringLiteral("/proc/%1/smaps_rollup").arg(p));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : f.readAll().split('\n'))
            if (line.startsWith("Pss:"))
                kb += line.mid(4).trimmed().split(' ').first().toDouble();
    }
    return kb / 1024;
}

// Kills the processes and waits until every one has gone (and until still() is false): the
// engine's helper processes outlive the program for a while, and the next run would start while
// they still exit and free their memory.
void endProcesses(const QList<qint64> &tree, const std::function<void()> &reap, const std::function<bool()> &still = [] { return false; })
{
    for (const qint64 pid : tree)
        ::kill(pid_t(pid), SIGKILL);
    reap();
    QElapsedTimer gone;
    gone.start();
    const auto anyLeft = [&tree] {
        return std::any_of(tree.begin(), tree.end(), [](qint64 pid) { return QFile::exists(QStringLiteral("/proc/%1").arg(pid)); });
    };
    while ((still() || anyLeft()) && gone.elapsed() < 5000)
        QThread::msleep(10);
}

struct Run {
    double ms = -1;
    double pssMb = 0;
    int processes = 0;
};

// Starts a program and waits until colour shows on the screen; with settleMs, measures its memory then.
Run startAndWatch(const QString &program, const QStringList &arguments, QRgb colour, int settleMs = 0)
{
    Run run;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    child.start(program, arguments);
    while (clock.elapsed() < 60000 && child.state() != QProcess::NotRunning) {
        if (colourShows(colour)) {
            run.ms = double(clock.nsecsElapsed()) / 1e6;
            break;
        }
        QThread::msleep(1);
    }
    if (settleMs > 0 && run.ms >= 0) {
        QThread::msleep(settleMs);
        run.pssMb = pssMegabytes(child.processId(), &run.processes);
    }
    const QList<qint64> tree = processTree(child.processId());
    endProcesses(tree, [&] { child.waitForFinished(10000); }, [&] { return colourShows(colour); });
    return run;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

int bareView(const QString &page)
{
    QWebEngineView view;
    view.resize(1024, 742);
    view.load(QUrl::fromLocalFile(page));
    view.show();
    return QApplication::exec();
}

// Waits until the screen shows the colour at the centre of the widget: the new page painted.
// Each window composes the page's frame when the engine hands it over, before or after the load
// has ended; waiting for the load alone counted that composition in some turns and not in others.
void waitPainted(QWidget *page, QRgb colour)
{
    const QPoint centre = page->mapToGlobal(page->rect().center());
    QScreen *screen = QGuiApplication::primaryScreen();
    // Looked at every 2 ms: asking the X server more often holds up its drawing of the window.
    QTimer tick;
    tick.start(2);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 5000) {
        if ((screen->grabWindow(0, centre.x(), centre.y(), 1, 1).toImage().pixel(0, 0) & 0xffffff) == colour)
            return;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

// Prints every time taken and ends with the engine's helper processes, so that the next
// measurement has the machine to itself.
[[noreturn]] void printAndExit(const std::vector<double> &times)
{
    for (const double t : times)
        std::printf("%.2f ", t);
    std::printf("\n");
    std::fflush(stdout);
    QList<qint64> helpers = processTree(QCoreApplication::applicationPid());
    helpers.removeFirst();
    endProcesses(helpers, [] {});
    std::_Exit(0);
}

// Turns pages with the keys in the program's own window and prints the median time of one turn
// (Down, Enter, until the new page is loaded and shows on the screen; Esc after the last page).
int pageTurns(const QString &program, int turns)
{
    using namespace sorvek;
    QtPlatform platform;
    TForm1 form(platform.services(), QtPlatform::browsers(), program, {});
    bool loaded = false;
    QObject::connect(form.WebBrowser1, &BrowserControl::DocumentComplete, &form, [&] { loaded = true; });
    form.show();
    form.activateWindow();
    const auto waitLoaded = [&] {
        QElapsedTimer t;
        t.start();
        while (!loaded && t.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        loaded = false;
    };
    waitLoaded();
    const auto key = [](int k) {
        QWidget *target = QApplication::focusWidget();
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
        if (target) {
            QCoreApplication::sendEvent(target, &press);
            QCoreApplication::sendEvent(target, &release);
        }
    };
    std::vector<double> times;
    for (int i = 0; i < turns; ++i) {
        QElapsedTimer clock;
        clock.start();
        if (form.PageIndex() < form.PageCount() - 1) {
            key(Qt::Key_Down);
            key(Qt::Key_Return);
        } else {
            key(Qt::Key_Escape);  // from the last page back to the first: still a new page each time
        }
        waitLoaded();
        waitPainted(form.WebBrowser1, colourOfPage(form.PageIndex()));
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    printAndExit(times);
}

// The same turns in a bare view: each of the book's next pages loaded in turn, until it has
// loaded and shows on the screen.
int bareTurns(const QString &program, int turns)
{
    const QString folder = QFileInfo(program).path() + QStringLiteral("/Sorvek/");
    QWebEngineView view;
    view.resize(1024, 742);
    bool loaded = false;
    QObject::connect(&view, &QWebEngineView::loadFinished, &view, [&] { loaded = true; });
    const auto loadAndWait = [&](const QString &page) {
        view.load(QUrl::fromLocalFile(folder + page));
        QElapsedTimer t;
        t.start();
        while (!loaded && t.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        loaded = false;
    };
    view.show();
    loadAndWait(QStringLiteral("index.html"));
    std::vector<double> times;
    for (int i = 1; i <= turns; ++i) {
        QElapsedTimer clock;
        clock.start();
        loadAndWait(QStringLiteral("%1_p.html").arg(10000 + i));
        waitPainted(&view, colourOfPage(i));
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    printAndExit(times);
}

// The times of one process's turns, added to times.
void addTurnTimes(std::vector<double> &times, const QString &self, const QString &program, const char *mode)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(self, {QString::fromLatin1(mode), program});
    child.waitForFinished(300000);
    for (const QByteArray &t : child.readAllStandardOutput().simplified().split(' '))
        if (!t.isEmpty())
            times.push_back(t.toDouble());
}

void row(const char *what, double sorvek, double bare, const char *goal)
{
    std::printf("  %-34s %9.1f vs %9.1f  %6.2fx  (goal %s)\n", what, sorvek, bare, bare > 0 ? sorvek / bare : 0.0, goal);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() >= 3 && args.at(1) == QStringLiteral("--bare"))
        return bareView(args.at(2));
    if (args.size() >= 3 && args.at(1) == QStringLiteral("--turns"))
        return pageTurns(args.at(2), 31);
    if (args.size() >= 3 && args.at(1) == QStringLiteral("--bare-turns"))
        return bareTurns(args.at(2), 31);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: startup_screen_bench <Sorvek.bin> [runs]\n");
        return 2;
    }
    const QString program = QFileInfo(args.at(1)).absoluteFilePath();
    const int runs = args.size() > 2 ? std::max(1, args.at(2).toInt()) : 5;
    const QString self = QCoreApplication::applicationFilePath();
    QTemporaryDir dir;
    struct Book {
        const char *name;
        int pages;
        qsizetype size;
        const char *goal;
        QString program;
    };
    std::vector<Book> books{{"1 page", 1, 2048, "<= 1.1x", {}},
                            {"2,000 pages of 20 KB", 2000, 20480, "<= 1.1x", {}},
                            {"20,000 pages of 2 KB", 20000, 2048, "<= 1.3x", {}}};
    for (std::size_t b = 0; b < books.size(); ++b)
        books[b].program = makeBook(dir.filePath(QString::number(b)), program, books[b].pages, books[b].size);
    // The books and the program's copies are written out before the first run: their writing back
    // would otherwise share the machine with the first rows' starts.
    QProcess::execute(QStringLiteral("sync"), {});

    std::printf("start-up to the first painted page, ms (median of %d runs), Sorvek vs a bare QWebEngineView\n", runs);
    // Every round starts each book once in both, so that every row's runs spread over the
    // machine's slow and fast spells alike instead of each row having a stretch of its own.
    std::vector<std::vector<double>> sorvek(books.size()), bare(books.size());
    for (int i = 0; i < runs; ++i) {
        for (std::size_t b = 0; b < books.size(); ++b) {
            const QString page = QFileInfo(books[b].program).path() + QStringLiteral("/Sorvek/index.html");
            // Which of the two goes first alternates too: the first start after the other's
            // end shares the machine with that end.
            const auto startSorvek = [&] { sorvek[b].push_back(startAndWatch(books[b].program, {}, PageColour).ms); };
            const auto startBare = [&] { bare[b].push_back(startAndWatch(self, {QStringLiteral("--bare"), page}, PageColour).ms); };
            if (i % 2 == 0) {
                startSorvek();
                startBare();
            } else {
                startBare();
                startSorvek();
            }
        }
    }
    for (std::size_t b = 0; b < books.size(); ++b)
        row(books[b].name, median(sorvek[b]), median(bare[b]), books[b].goal);

    // Memory on the demo book, once the first page shows and the program has settled.
    const QString demoRoot = dir.filePath(QStringLiteral("demo"));
    QDir().mkpath(demoRoot);
    QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), QStringLiteral(SORVEK_SOURCE_DIR "/examples/book"),
                                             demoRoot + QStringLiteral("/Sorvek")});
    QFile::copy(program, demoRoot + QStringLiteral("/Sorvek.bin"));
    // PSS shares library pages with every other process that maps them: alternate and take medians.
    std::vector<double> sorvekMb, bareMb;
    Run sorvekMemory, bareMemory;
    for (int i = 0; i < std::max(3, runs / 2); ++i) {
        sorvekMemory = startAndWatch(demoRoot + QStringLiteral("/Sorvek.bin"), {}, DemoColour, 3000);
        bareMemory = startAndWatch(self, {QStringLiteral("--bare"), demoRoot + QStringLiteral("/Sorvek/index.html")},
                                   DemoColour, 3000);
        sorvekMb.push_back(sorvekMemory.pssMb);
        bareMb.push_back(bareMemory.pssMb);
    }
    std::printf("memory after start-up on the demo book, PSS of all processes, MB (median of %d runs)\n",
                int(sorvekMb.size()));
    row(qPrintable(QStringLiteral("%1 vs %2 processes").arg(sorvekMemory.processes).arg(bareMemory.processes)),
        median(sorvekMb), median(bareMb), "<= 1.15x");

    // Page turns, in the program's own window on this display.
    const QString tenRoot = dir.filePath(QStringLiteral("ten"));
    const QString ten = makeBook(tenRoot, program, 10, 2048);
    // The three alternate, a process each, so that they share the machine's slow and fast spells.
    const int rounds = std::max(3, runs / 2);
    std::vector<double> turns, tenTurns, bareTurnTimes;
    for (int i = 0; i < rounds; ++i) {
        addTurnTimes(turns, self, books[2].program, "--turns");
        addTurnTimes(tenTurns, self, ten, "--turns");
        addTurnTimes(bareTurnTimes, self, books[2].program, "--bare-turns");
    }
    std::printf("a page turn (Down, Enter, loaded and on the screen), ms, median of %d rounds of 31\n", rounds);
    row("20,000-page level vs 10-page level", median(turns), median(tenTurns), "<= 1.3x");
    row("20,000-page level vs the bare view", median(turns), median(bareTurnTimes), "<= 1.1x");
    return 0;
}
