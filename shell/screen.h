// A built screen: the widgets of one definition and the handlers bound to them.
#pragma once

#include "shell/definition.h"
#include "shell/widgets.h"

#include <QHash>
#include <QPointer>
#include <functional>

class QScrollBar;
class QRadioButton;
class QPushButton;

namespace shell {

class Screen {
public:
    // Builds every control in its defined state; the window stays hidden.
    explicit Screen(const def::Screen &definition);
    ~Screen();
    Screen(const Screen &) = delete;
    Screen &operator=(const Screen &) = delete;

    const def::Screen &definition() const { return def_; }
    WindowWidget *window() const { return window_; }

    // Controls by name (and index), compared without regard to case.
    QWidget *widget(const QString &name, std::optional<int> index = std::nullopt) const;
    template <class W> W *get(const QString &name, std::optional<int> index = std::nullopt) const
    {
        return qobject_cast<W *>(widget(name, index));
    }

    // The operations handlers use.
    void setShown(const QString &name, bool shown);
    bool isShown(const QString &name) const;  // the control's own Visible
    void setFrameTop(const QString &frame, int twips);
    int frameTop(const QString &frame) const;  // twips
    void setFrameColour(const QString &frame, def::Colour c);
    int barValue(const QString &bar) const;

    // Gives the focus to the first shown control in tab order.
    void focusFirst();

    // Called with the target screen when a control with a go target is clicked.
    std::function<void(const QString &target)> navigate;

private:
    void build();
    void bind(const def::Control &c, QWidget *w);
    void onButton(const def::Control &c);
    void onOption(const QString &array, int index);

    def::Screen def_;
    WindowWidget *window_ = nullptr;
    QHash<QString, QWidget *> widgets_;  // lower-case key: name or name(index)
    QHash<QString, int> frameTops_;      // twips
};

}  // namespace shell
