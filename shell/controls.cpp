/*
 * Adjusts toolkit defaults for Enter keys, the option buttons' hit area and the scroll bar's
 * focus.
 */
#include "shell/controls.h"

#include <QKeyEvent>

namespace shell {

void PushButton::keyPressEvent(QKeyEvent *e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, which would otherwise fail the no-modifier test
    // below.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (enter && mods == Qt::NoModifier) {
        // A repeat is still accepted, so it goes no further.
        if (!e->isAutoRepeat()) click();
        e->accept();
        return;
    }
    QPushButton::keyPressEvent(e);
}

bool OptionButton::hitButton(const QPoint &pos) const { return rect().contains(pos); }

ScrollBar::ScrollBar(QWidget *parent) : QScrollBar(Qt::Vertical, parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

}  // namespace shell
