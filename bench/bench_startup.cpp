// Start-up to the first painted frame: the course executable against an empty
// Qt window of the title screen's size, started in turn on one X server.
// The time runs from the launch to the first rectangle drawn into the first
// window the program maps, as the X server reports it (a damage object on the
// root window, see xwatch.h), so the program is measured as a pupil starts it.
//
//   bench_startup COURSE EMPTY [RUNS]      (DISPLAY names the server)
//   bench_startup PROGRAM                  one launch of PROGRAM, its time printed
#include "xwatch.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Run {
    double mapped = 0, painted = 0;  // ms from the launch
    long peakKiB = 0;
};

Run start(xwatch::Watcher &x, const std::string &exe)
{
    x.drain();
    xwatch::FirstFrame ff;
    const double t0 = xwatch::nowMs();
    const pid_t pid = xwatch::spawn({exe});
    while (!ff.done()) {
        auto e = x.next(t0 + 20000);
        if (!e) {
            xwatch::stop(pid);
            throw std::runtime_error(exe + " drew no window within 20 s");
        }
        ff.feed(*e);
    }
    Run r{ff.mapped() - t0, ff.painted() - t0, 0};
    // Peak memory once the first frame is out and the program is idle.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    r.peakKiB = xwatch::peakRssKiB(pid);
    xwatch::stop(pid);
    x.drain();
    return r;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc == 2) {
        try {
            xwatch::Watcher x;
            const Run r = start(x, argv[1]);
            std::printf("%.1f ms to the first painted frame\n", r.painted);
            return 0;
        } catch (const std::exception &ex) {
            std::fprintf(stderr, "bench_startup: %s\n", ex.what());
            return 1;
        }
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s COURSE EMPTY [RUNS] | %s PROGRAM\n", argv[0], argv[0]);
        return 2;
    }
    const std::string course = argv[1], empty = argv[2];
    const int runs = argc > 3 ? std::atoi(argv[3]) : 15;
    try {
        xwatch::Watcher x;
        start(x, course);  // warm the page cache for both
        start(x, empty);
        std::vector<double> c, e, cm, em, ratio;
        long cPeak = 0, ePeak = 0;
        for (int i = 0; i < runs; ++i) {
            // Alternate the order, so neither always follows the other.
            const bool courseFirst = i % 2 == 0;
            Run a = start(x, courseFirst ? course : empty);
            Run b = start(x, courseFirst ? empty : course);
            const Run &rc = courseFirst ? a : b, &re = courseFirst ? b : a;
            c.push_back(rc.painted);
            e.push_back(re.painted);
            cm.push_back(rc.mapped);
            em.push_back(re.mapped);
            ratio.push_back(rc.painted / re.painted);
            cPeak = std::max(cPeak, rc.peakKiB);
            ePeak = std::max(ePeak, re.peakKiB);
        }
        const double mc = xwatch::median(c), me = xwatch::median(e);
        std::printf("start-up to the first painted frame, median of %d launches each:\n", runs);
        std::printf("  course       %7.1f ms  (window mapped at %.1f ms; fastest %.1f ms)\n", mc, xwatch::median(cm),
                    *std::min_element(c.begin(), c.end()));
        std::printf("  empty window %7.1f ms  (window mapped at %.1f ms; fastest %.1f ms)\n", me, xwatch::median(em),
                    *std::min_element(e.begin(), e.end()));
        std::printf("  ratio        %7.2f    (median of the paired ratios %.2f)\n", mc / me, xwatch::median(ratio));
        std::printf("peak memory at the first frame: course %.1f MiB, empty window %.1f MiB\n", cPeak / 1024.0,
                    ePeak / 1024.0);
    } catch (const std::exception &ex) {
        std::fprintf(stderr, "bench_startup: %s\n", ex.what());
        return 1;
    }
    return 0;
}
