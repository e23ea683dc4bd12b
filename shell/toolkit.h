// The toolkit's own texts in Ukrainian, and the end of the run when a screen
// window is destroyed from outside.
#pragma once

#include <QAbstractNativeEventFilter>
#include <functional>

class QWidget;

namespace shell {

// Installs Qt's Ukrainian translation, embedded at build time, so that texts
// the toolkit shows itself (a scroll bar's context menu) are Ukrainian.
// Returns false if the embedded catalogue could not be loaded.
bool installToolkitTranslation();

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
