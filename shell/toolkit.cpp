#include "shell/toolkit.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QWidget>
#include <xcb/xproto.h>

namespace shell {

bool installToolkitTranslation()
{
    static QTranslator *translator = nullptr;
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

WindowDestroyWatch::WindowDestroyWatch(std::function<void(QWidget *)> destroyed) : destroyed_(std::move(destroyed))
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowDestroyWatch::~WindowDestroyWatch()
{
    if (QCoreApplication *app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
}

bool WindowDestroyWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t") return false;
    const auto *ev = static_cast<const xcb_generic_event_t *>(message);
    if ((ev->response_type & ~0x80) != XCB_DESTROY_NOTIFY) return false;
    const auto *d = static_cast<const xcb_destroy_notify_event_t *>(message);
    // Our own windows are destroyed only when the run ends, after the filter is gone.
    if (QWidget *w = QWidget::find(WId(d->window)); w && w->isWindow()) destroyed_(w);
    return false;
}

}  // namespace shell
