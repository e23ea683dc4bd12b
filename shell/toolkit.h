// The toolkit's own texts in Ukrainian, and the end of the run when a screen
// window is destroyed from outside.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QPoint>
#include <QRect>
#include <functional>

class QWidget;

namespace shell {

// Installs Qt's Ukrainian translation, embedded at build time, so that texts
// the toolkit shows itself (a scroll bar's context menu) are Ukrainian.
// Returns false if the embedded catalogue could not be loaded.
bool installToolkitTranslation();

// While it lives, a fatal start of the toolkit (no display to open a window
// on) ends the program with one plain line and exit code 1, instead of the
// toolkit's own report and an abort. Other messages are held back and passed
// on when the guard ends.
class StartGuard {
public:
    StartGuard();
    ~StartGuard();
    StartGuard(const StartGuard &) = delete;
    StartGuard &operator=(const StartGuard &) = delete;
};

// Where a window of `size` opens on `area`: centred, but never with its top
// or left edge (and so its caption bar) off the area.
QPoint centredOn(const QRect &area, const QSize &size);

// Calls `destroyed` with the top-level widget whose native window the window
// system destroyed behind the program's back (X11 DestroyNotify).
class WindowDestroyWatch : public QAbstractNativeEventFilter {
public:
    explicit WindowDestroyWatch(std::function<void(QWidget *)> destroyed);
    ~WindowDestroyWatch() override;
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    std::function<void(QWidget *)> destroyed_;
};

}  // namespace shell
