#include "shell/icon.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QWidget>
#include <QWindow>

namespace shell {

QIcon courseIcon()
{
    QIcon icon;
    for (int n : {16, 24, 32, 48, 64, 128, 256}) {
        const QString path = QStringLiteral(":/content/icons/%1.png").arg(n);
        if (QFile::exists(path)) icon.addFile(path, QSize(n, n));
    }
    return icon;
}

namespace {

// Waits for the first expose of a window, whose handling paints and flushes
// it, then sets the icon from the event loop.
class AfterExpose : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::Expose) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                qApp, [] { QApplication::setWindowIcon(courseIcon()); }, Qt::QueuedConnection);
            deleteLater();
        }
        return false;
    }
};

}  // namespace

void setWindowIconAfterFirstFrame(QWidget *window)
{
    window->winId();
    window->windowHandle()->installEventFilter(new AfterExpose(window));
}

}  // namespace shell
