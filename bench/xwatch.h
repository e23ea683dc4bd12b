// Watches an X server from outside the programs it measures: windows created,
// mapped and unmapped on the root, and every rectangle drawn anywhere on the
// screen (a damage object on the root window), each stamped when it arrives.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

struct xcb_connection_t;

namespace xwatch {

// Milliseconds on the monotonic clock.
double nowMs();

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool intersects(const Rect &o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

struct Event {
    enum Kind { Create, Configure, Map, Unmap, Destroy, Damage } kind;
    std::uint32_t window = 0;  // the top-level window; 0 for damage
    Rect rect;                 // window geometry, or the damaged area in root coordinates
    double t = 0;              // nowMs() when it arrived
};

class Watcher {
public:
    // Connects to `display` (DISPLAY when null); throws std::runtime_error when it cannot.
    explicit Watcher(const char *display = nullptr);
    ~Watcher();
    Watcher(const Watcher &) = delete;
    Watcher &operator=(const Watcher &) = delete;

    // The next event, or nothing once `deadlineMs` (nowMs() time) has passed.
    std::optional<Event> next(double deadlineMs);
    // Drops what has arrived so far.
    void drain();
    // The screen's pixels in `r` (root coordinates), 0xRRGGBB each, row by row.
    std::vector<std::uint32_t> pixels(const Rect &r);

private:
    xcb_connection_t *c_ = nullptr;
    std::uint32_t root_ = 0;
    std::uint32_t damage_ = 0;
    std::uint8_t damageEvent_ = 0;
};

// Follows the first top-level window mapped (helper windows of 1×1 aside) from
// its map to its first drawn rectangle. Feed it every event.
class FirstFrame {
public:
    void feed(const Event &e);
    bool done() const { return painted_ > 0; }
    double mapped() const { return mapped_; }
    double painted() const { return painted_; }
    std::uint32_t window() const { return window_; }

private:
    struct Known { std::uint32_t id; Rect rect; };
    std::vector<Known> windows_;
    std::uint32_t window_ = 0;
    Rect rect_;
    double mapped_ = 0, painted_ = 0;
};

// Starts `argv[0]` with the given arguments; returns its pid.
pid_t spawn(const std::vector<std::string> &argv);
// Ends a process started by spawn() and waits for it.
void stop(pid_t pid);
// Peak resident set (VmHWM) of a live process, in KiB; 0 when unknown.
long peakRssKiB(pid_t pid);
// Median of the values (which it sorts).
double median(std::vector<double> v);

}  // namespace xwatch
