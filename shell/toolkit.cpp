/*
 * Adapts the toolkit to the program: its language, its messages during start, where windows open,
 * and windows destroyed from outside. The message handler is a plain function, so it shares `held`
 * and `previous` with StartGuard at file level; two guards must therefore not overlap. The
 * translation and the destroy watch need the application object to exist first.
 */
#include "shell/toolkit.h"

#include <QCoreApplication>
#include <QList>
#include <cstdio>
#include <cstdlib>
#include <QTranslator>
#include <QWidget>
#include <xcb/xproto.h>

namespace shell {

bool installToolkitTranslation()
{
    static QTranslator *translator = nullptr;
    // A catalogue already installed is kept, so repeated calls are harmless; after a failed load
    // the next call tries again.
    if (translator) return true;
    auto *t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QStringLiteral(":/i18n/qtbase_uk.qm"))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    translator = t;
    return true;
}

namespace {

struct HeldMessage {
    QtMsgType type;
    const char *file, *function, *category;  // static strings of the call site
    int line;
    QString text;
};
QList<HeldMessage> held;
QtMessageHandler previous = nullptr;

void holdOrFail(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        std::fputs("Астрономія: немає дисплея, на якому можна відкрити вікно / "
                   "Astronomy: no display to open a window on\n",
                   stderr);
        // Leaves at once, without destructors or exit handlers, as the toolkit is only half
        // started. Messages held so far are dropped.
        std::_Exit(1);
    }
    held.append({type, context.file, context.function, context.category, context.line, text});
}

}  // namespace

StartGuard::StartGuard() { previous = qInstallMessageHandler(holdOrFail); }

StartGuard::~StartGuard()
{
    // The old handler goes back first; otherwise messages raised while passing on would be
    // appended to the list being walked.
    qInstallMessageHandler(previous);
    for (const HeldMessage &m : std::as_const(held)) {
        const QMessageLogContext context(m.file, m.line, m.function, m.category);
        if (previous)
            previous(m.type, context, m.text);
        else
            std::fprintf(stderr, "%s\n", qPrintable(m.text));
    }
    held.clear();
}

// On a 1000×700 area at 0,0 the centre is 499,349. A 1200×600 window would open at -101,49, and
// the left edge is then held at 0.
QPoint centredOn(const QRect &area, const QSize &size)
{
    const QPoint centred = area.center() - QPoint(size.width() / 2, size.height() / 2);
    return QPoint(qMax(centred.x(), area.left()), qMax(centred.y(), area.top()));
}

WindowDestroyWatch::WindowDestroyWatch(std::function<void(QWidget *)> destroyed) : destroyed_(std::move(destroyed))
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowDestroyWatch::~WindowDestroyWatch()
{
    // The application object may already be gone, and then there is nothing to remove the filter
    // from.
    if (QCoreApplication *app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
}

bool WindowDestroyWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t") return false;
    const auto *ev = static_cast<const xcb_generic_event_t *>(message);
    // The top bit only marks an event sent by another client, so it is masked off before
    // comparing.
    if ((ev->response_type & ~0x80) != XCB_DESTROY_NOTIFY) return false;
    const auto *d = static_cast<const xcb_destroy_notify_event_t *>(message);
    // Our own windows are destroyed only when the run ends, after the filter is gone.
    if (QWidget *w = QWidget::find(WId(d->window)); w && w->isWindow()) destroyed_(w);
    // The event is only observed; returning false lets Qt handle it as usual.
    return false;
}

}  // namespace shell
