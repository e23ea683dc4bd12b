// A pupil's session in one process, on a real X server: start-up on the title
// screen, then every screen in course order, then back through them again.
// Prints, for every move between screens, how long no screen showed (from the
// unmap of the one to the first rectangle drawn into the other, as the X server
// reports them), and the peak memory after all sixteen against an empty Qt
// window's started beside it.
//
//   bench_session EMPTY      (DISPLAY names the server)
#include "course/behaviours.h"
#include "shell/registry.h"
#include "shell/widgets.h"
#include "xwatch.h"

#include <QApplication>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <thread>

namespace {

// Collects the X server's reports on a thread of its own, so that they are
// stamped when they arrive, also while the main thread builds a screen.
class Recorder {
public:
    Recorder() : thread_([this] { run(); }) {}
    ~Recorder()
    {
        stop_ = true;
        thread_.join();
    }
    std::vector<xwatch::Event> since(size_t from)
    {
        std::lock_guard lock(m_);
        return {events_.begin() + std::min(from, events_.size()), events_.end()};
    }
    size_t size()
    {
        std::lock_guard lock(m_);
        return events_.size();
    }

private:
    void run()
    {
        xwatch::Watcher x;
        ready_ = true;
        while (!stop_)
            if (auto e = x.next(xwatch::nowMs() + 20)) {
                std::lock_guard lock(m_);
                events_.push_back(*e);
            }
    }

public:
    std::atomic<bool> ready_{false};

private:
    std::atomic<bool> stop_{false};
    std::mutex m_;
    std::vector<xwatch::Event> events_;
    std::thread thread_;
};

struct Gap {
    double bare = -1;    // unmap of the one to the first drawing into the other
    double unmapped = -1;  // unmap of the one to the map of the other
};

// Runs the event loop until the window `to` has been mapped and drawn into
// (after `from` was unmapped, when `from` is given).
Gap await(Recorder &rec, size_t mark, WId from, WId to, const QRect &rect)
{
    const double deadline = xwatch::nowMs() + 10000;
    Gap g;
    double unmapT = 0, mapT = 0;
    size_t seen = mark;
    while (xwatch::nowMs() < deadline) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        for (const xwatch::Event &e : rec.since(seen)) {
            ++seen;
            if (e.kind == xwatch::Event::Unmap && from && e.window == from) unmapT = e.t;
            if (e.kind == xwatch::Event::Map && e.window == to) mapT = e.t;
            const xwatch::Rect r{rect.x(), rect.y(), rect.width(), rect.height()};
            if (e.kind == xwatch::Event::Damage && mapT > 0 && e.rect.intersects(r)) {
                if (from && unmapT > 0) {
                    g.bare = e.t - unmapT;
                    g.unmapped = mapT - unmapT;
                }
                if (!from) g.bare = 0;
                return g;
            }
        }
        QThread::usleep(200);
    }
    std::fprintf(stderr, "bench_session: a screen was never drawn\n");
    std::exit(1);
}

void settle(int ms)
{
    const double end = xwatch::nowMs() + ms;
    while (xwatch::nowMs() < end) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(500);
    }
}

long selfKiB(const char *key)
{
    std::ifstream in("/proc/self/status");
    std::string k;
    while (in >> k) {
        if (k == key) {
            long v = 0;
            in >> v;
            return v;
        }
        in.ignore(1 << 16, '\n');
    }
    return 0;
}

long emptyWindowPeakKiB(const std::string &exe)
{
    xwatch::Watcher x;
    xwatch::FirstFrame ff;
    const pid_t pid = xwatch::spawn({exe});
    const double deadline = xwatch::nowMs() + 20000;
    while (!ff.done())
        if (auto e = x.next(deadline)) ff.feed(*e);
        else break;
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    const long kib = xwatch::peakRssKiB(pid);
    xwatch::stop(pid);
    return kib;
}

void report(const char *what, const std::vector<Gap> &gaps)
{
    std::vector<double> bare, unmapped;
    for (const Gap &g : gaps) {
        bare.push_back(g.bare);
        unmapped.push_back(g.unmapped);
    }
    std::printf("  %-22s bare desktop median %5.1f ms, longest %5.1f ms; no window mapped median %4.1f ms, "
                "longest %4.1f ms (%zu moves)\n",
                what, xwatch::median(bare), *std::max_element(bare.begin(), bare.end()), xwatch::median(unmapped),
                *std::max_element(unmapped.begin(), unmapped.end()), gaps.size());
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s EMPTY\n", argv[0]);
        return 2;
    }
    const std::string empty = argv[1];
    QApplication app(argc, argv);
    Recorder rec;
    while (!rec.ready_) QThread::usleep(100);

    // As the program starts: the title's definition alone is read now.
    shell::Registry registry(QStringLiteral(":/content"));
    QObject::connect(&registry, &shell::Registry::faulted, [](const QString &m) {
        std::fprintf(stderr, "%s\n", qPrintable(m));
        std::exit(1);
    });
    course::attachBehaviours(registry);
    const QString title = registry.titleName();
    // The route follows the data: the title leads to the contents screen,
    // whose entries lead to every topic.
    auto targets = [&](const QString &name) {
        QStringList out;
        for (const def::Control &c : registry.built(name)->definition().controls)
            if (!c.go.isEmpty() && c.go != name && !out.contains(c.go)) out << c.go;
        return out;
    };
    QStringList route{title};

    size_t mark = rec.size();
    shell::BuiltScreen *s = registry.show(title);
    await(rec, mark, 0, s->window()->winId(), s->window()->geometry());
    settle(50);

    std::vector<Gap> first, again;
    auto move = [&](const QString &from, const QString &to, std::vector<Gap> &into) {
        const WId fromId = registry.built(from)->window()->winId();
        const size_t m = rec.size();
        registry.goTo(from, to);
        shell::BuiltScreen *t = registry.built(to);
        into.push_back(await(rec, m, fromId, t->window()->winId(), t->window()->geometry()));
        settle(30);
    };
    route << targets(title).first();
    move(title, route[1], first);
    for (const QString &t : targets(route[1]))
        if (!route.contains(t)) {
            move(route.last(), t, first);
            route << t;
        }
    // Back and forth through the built screens, as a pupil revisits them.
    for (int i = route.size() - 1; i > 1; --i) move(route[i], route[i - 1], again);
    for (int i = 2; i < route.size(); ++i) move(route[i - 1], route[i], again);
    settle(200);
    qint64 pictures = 0;
    int pictureCount = 0;
    for (const QString &name : registry.builtNames())
        for (const shell::PictureWidget *p : registry.built(name)->window()->findChildren<shell::PictureWidget *>()) {
            pictures += p->image().sizeInBytes();
            ++pictureCount;
        }
    const long peak = selfKiB("VmHWM:"), rss = selfKiB("VmRSS:");
    const long anon = selfKiB("RssAnon:"), files = selfKiB("RssFile:"), shared = selfKiB("RssShmem:");

    // What the X server shows is what the screen's widgets draw.
    const shell::BuiltScreen *last = registry.built(route.last());
    const QRect g = last->window()->geometry();
    const QImage drawn = last->window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const std::vector<std::uint32_t> shown = xwatch::Watcher().pixels({g.x(), g.y(), g.width(), g.height()});
    long differ = shown.empty() ? -1 : 0;
    for (int y = 0; differ >= 0 && y < g.height(); ++y)
        for (int x = 0; x < g.width(); ++x)
            if ((drawn.pixel(x, y) & 0xffffff) != shown[size_t(y) * g.width() + x]) ++differ;
    if (differ != 0) {
        std::fprintf(stderr, "bench_session: the screen shown differs from its widgets in %ld pixels\n", differ);
        return 1;
    }

    std::vector<double> emptyPeaks;
    for (int i = 0; i < 3; ++i) emptyPeaks.push_back(emptyWindowPeakKiB(empty));
    const double emptyPeak = xwatch::median(emptyPeaks);

    std::printf("moves between screens (one frame at 60 Hz is 16.7 ms):\n");
    report("first visit (builds)", first);
    report("revisit", again);
    std::printf("memory after all %lld screens:\n", static_cast<long long>(registry.builtNames().size()));
    std::printf("  course peak %.1f MiB; resident now %.1f MiB: %.1f anonymous, %.1f mapped files, %.1f shared\n",
                peak / 1024.0, rss / 1024.0, anon / 1024.0, files / 1024.0, shared / 1024.0);
    std::printf("  of it decoded pictures %.1f MiB (%d)\n", pictures / 1048576.0, pictureCount);
    std::printf("  empty window peak %.1f MiB\n", emptyPeak / 1024.0);
    std::printf("  ratio %.2f\n", peak / emptyPeak);
    return 0;
}
