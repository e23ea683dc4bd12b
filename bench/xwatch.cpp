/*
 * Turns raw X notices into time-stamped window and damage events, and starts, measures and stops
 * the programs that cause them. A Watcher subscribes to the root window when constructed, so it
 * must exist before the program is spawned; next() then hands out one event at a time, and
 * FirstFrame, fed with them in order, finds the first real window and the first drawing into it.
 * Stamps and deadlines share one monotonic clock and can be compared directly.
 */
#include "xwatch.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>

extern char **environ;

namespace xwatch {

double nowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

Watcher::Watcher(const char *display)
{
    c_ = xcb_connect(display, nullptr);
    if (xcb_connection_has_error(c_)) throw std::runtime_error("cannot connect to the X server");
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;

    const xcb_query_extension_reply_t *ext = xcb_get_extension_data(c_, &xcb_damage_id);
    if (!ext || !ext->present) throw std::runtime_error("the X server has no DAMAGE extension");
    damageEvent_ = ext->first_event;
    // The extension requires the version to be negotiated before its other requests. The reply is
    // allocated by xcb and belongs to the caller, hence the free.
    free(xcb_damage_query_version_reply(c_, xcb_damage_query_version(c_, 1, 1), nullptr));

    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
    // Drawing into any window is drawing onto the root's area: one damage
    // object there sees every rectangle, from before a window exists.
    damage_ = xcb_generate_id(c_);
    // Raw rectangles are reported for each drawing without being accumulated, so the damage never
    // has to be subtracted to keep reports coming.
    xcb_damage_create(c_, damage_, root_, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    // A round trip: its reply comes only after the server has handled the requests above, so the
    // subscription is in force when the constructor returns.
    free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
}

Watcher::~Watcher()
{
    if (damage_) xcb_damage_destroy(c_, damage_);
    xcb_disconnect(c_);
}

std::optional<Event> Watcher::next(double deadlineMs)
{
    for (;;) {
        // Queued events are handed out before the deadline is looked at, so even a deadline
        // already past yields what has arrived.
        while (xcb_generic_event_t *g = xcb_poll_for_event(c_)) {
            const double t = nowMs();
            // The top bit only marks events sent by another client; without the mask those would
            // match no type.
            const int type = g->response_type & 0x7f;
            std::optional<Event> e;
            if (type == XCB_CREATE_NOTIFY) {
                auto *x = reinterpret_cast<xcb_create_notify_event_t *>(g);
                if (x->parent == root_) e = Event{Event::Create, x->window, {x->x, x->y, x->width, x->height}, t};
            } else if (type == XCB_CONFIGURE_NOTIFY) {
                auto *x = reinterpret_cast<xcb_configure_notify_event_t *>(g);
                if (x->event == root_) e = Event{Event::Configure, x->window, {x->x, x->y, x->width, x->height}, t};
            } else if (type == XCB_MAP_NOTIFY) {
                auto *x = reinterpret_cast<xcb_map_notify_event_t *>(g);
                if (x->event == root_) e = Event{Event::Map, x->window, {}, t};
            } else if (type == XCB_UNMAP_NOTIFY) {
                auto *x = reinterpret_cast<xcb_unmap_notify_event_t *>(g);
                if (x->event == root_) e = Event{Event::Unmap, x->window, {}, t};
            } else if (type == XCB_DESTROY_NOTIFY) {
                auto *x = reinterpret_cast<xcb_destroy_notify_event_t *>(g);
                if (x->event == root_) e = Event{Event::Destroy, x->window, {}, t};
            } else if (type == damageEvent_ + XCB_DAMAGE_NOTIFY) {
                // Damage carries no top-level window here, so listeners must match it by area.
                auto *x = reinterpret_cast<xcb_damage_notify_event_t *>(g);
                e = Event{Event::Damage, 0, {x->area.x, x->area.y, x->area.width, x->area.height}, t};
            }
            free(g);
            if (e) return e;
        }
        if (xcb_connection_has_error(c_)) throw std::runtime_error("lost the X server");
        const double left = deadlineMs - nowMs();
        if (left <= 0) return std::nullopt;
        pollfd p{xcb_get_file_descriptor(c_), POLLIN, 0};
        // Waits at least 1 ms: 0.4 ms left would truncate to 0 and make the loop spin until the
        // deadline.
        poll(&p, 1, std::max(1, int(left)));
    }
}

void Watcher::drain()
{
    // A deadline of now empties the queue and then returns nothing, which ends the loop.
    while (next(nowMs())) {
    }
}

std::vector<std::uint32_t> Watcher::pixels(const Rect &r)
{
    std::vector<std::uint32_t> out;
    xcb_get_image_reply_t *img = xcb_get_image_reply(
        c_, xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, r.x, r.y, r.w, r.h, ~0u), nullptr);
    if (!img) return out;
    // A 24-bit depth screen sends 32 bits a pixel, one row after another.
    const int n = xcb_get_image_data_length(img) / 4;
    const auto *p = reinterpret_cast<const std::uint32_t *>(xcb_get_image_data(img));
    // A reply of another size leaves the result empty, as a failed request does, so callers can
    // test for empty.
    if (n == r.w * r.h)
        for (int i = 0; i < n; ++i) out.push_back(p[i] & 0xffffff);
    free(img);
    return out;
}

void FirstFrame::feed(const Event &e)
{
    auto known = std::find_if(windows_.begin(), windows_.end(), [&](const Known &k) { return k.id == e.window; });
    switch (e.kind) {
    case Event::Create: windows_.push_back({e.window, e.rect}); break;
    case Event::Configure:
        if (known != windows_.end()) known->rect = e.rect;
        // Follows the window if it is moved or resized after mapping, so that damage is compared
        // with its present place.
        if (e.window == window_) rect_ = e.rect;
        break;
    case Event::Map:
        // Only the first window larger than 1 pixel each way is taken, and only if its creation
        // was seen; later maps change nothing.
        if (!window_ && known != windows_.end() && known->rect.w > 1 && known->rect.h > 1) {
            window_ = e.window;
            rect_ = known->rect;
            mapped_ = e.t;
        }
        break;
    case Event::Damage:
        // Drawing counts only after the map, and the first hit stays.
        if (window_ && !painted_ && e.rect.intersects(rect_)) painted_ = e.t;
        break;
    default: break;
    }
}

pid_t spawn(const std::vector<std::string> &argv)
{
    std::vector<char *> args;
    for (const std::string &a : argv) args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // The path is used as given, without a PATH search, and the child inherits this environment,
    // DISPLAY included.
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        throw std::runtime_error("cannot start " + argv[0]);
    return pid;
}

void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    int status = 0;
    // Reaps the child so no zombie stays behind; a wait interrupted by a signal is repeated.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

long peakRssKiB(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (in >> key) {
        if (key == "VmHWM:") {
            long kib = 0;
            in >> kib;
            return kib;
        }
        // Skips the rest of a line whose key is not the wanted one.
        in.ignore(1 << 16, '\n');
    }
    return 0;
}

double median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    // An even count takes the mean of the middle two: 1, 3, 5, 9 gives 4.
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace xwatch
