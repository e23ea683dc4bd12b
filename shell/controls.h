// The platform controls of the definitions, with the keyboard and mouse rules
// the course needs beyond the toolkit's defaults.
#pragma once

#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace shell {

// A push button that both Enter keys click while it has the focus; a held key
// clicks once, so auto-repeat cannot run through several screens.
class PushButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent *e) override;
};

// An option button chosen by a click anywhere in its rectangle.
class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint &pos) const override;
};

// A vertical scroll bar that takes the focus by Tab and by click; with it,
// the arrow keys, Page Up/Down and Home/End step as the toolkit's bar does.
class ScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit ScrollBar(QWidget *parent);
};

}  // namespace shell
