// A built screen: the widgets of one definition. It raises a generic signal
// for each click and bar change; the behaviours above attach to those.
#pragma once

#include "shell/definition.h"
#include "shell/widgets.h"

#include <QHash>
#include <QObject>

class QScrollBar;
class QRadioButton;
class QPushButton;

namespace shell {

class BuiltScreen : public QObject {
    Q_OBJECT
public:
    // Builds every control in its defined state; the window stays hidden.
    explicit BuiltScreen(const def::ScreenDefinition &definition, QObject *parent = nullptr);
    ~BuiltScreen() override;
    BuiltScreen(const BuiltScreen &) = delete;
    BuiltScreen &operator=(const BuiltScreen &) = delete;

    const def::ScreenDefinition &definition() const { return def_; }
    WindowWidget *window() const { return window_; }

    // Controls by name (and index), compared without regard to case.
    QWidget *widget(const QString &name, std::optional<int> index = std::nullopt) const;
    template <class W> W *get(const QString &name, std::optional<int> index = std::nullopt) const
    {
        return qobject_cast<W *>(widget(name, index));
    }

    // The operations the behaviours use.
    void setShown(const QString &name, bool shown);
    bool isShown(const QString &name) const;  // the control's own Visible
    void setFrameTop(const QString &frame, int twips);
    int frameTop(const QString &frame) const;  // twips
    void setFrameColour(const QString &frame, def::Colour c);
    int barValue(const QString &bar) const;

    // Gives the focus to the first shown control in tab order.
    void focusFirst();

signals:
    // A label, push button or option button was clicked; index is -1 outside control arrays.
    void clicked(const QString &name, int index);
    // A scroll bar's value changed (on release, for a drag).
    void barChanged(const QString &name, int value);

private:
    void build();
    void bind(const def::Control &c, QWidget *w);

    def::ScreenDefinition def_;
    WindowWidget *window_ = nullptr;
    QHash<QString, QWidget *> widgets_;  // lower-case key: name or name(index)
    QHash<QString, int> frameTops_;      // twips
};

}  // namespace shell
