// Test fixture: the course's registry over the embedded definitions, and
// clicks that land where a pupil's would.
#pragma once

#include "shell/registry.h"
#include "topic/views.h"

#include <QPoint>
#include <QScrollBar>
#include <QStyle>
#include <QtTest>
#include <memory>

namespace testing {

class Course {
public:
    Course();
    shell::Registry &registry() { return *registry_; }
    shell::BuiltScreen *screen(const QString &name) { return registry_->built(name); }
    // Shows a screen the way the registry does (building it on first use).
    shell::BuiltScreen *open(const QString &name);
    QString shown() const { return registry_->shownName(); }

private:
    std::unique_ptr<shell::Registry> registry_;
};

// A left click at a point of the window's client area, delivered to the
// topmost shown control there (as the platform's hit testing does).
QWidget *clickAt(QWidget *window, QPoint windowPos);
// A click in the middle of a control's visible part.
QWidget *clickControl(shell::BuiltScreen *screen, const QString &name, std::optional<int> index = std::nullopt);
// A part of a scroll bar (arrow, track above or below the thumb, thumb) in the bar's own coordinates.
QRect barPart(QScrollBar *bar, QStyle::SubControl part);
// Clicks the bar's lower or upper arrow.
void clickArrow(QScrollBar *bar, bool down);
// Moves a bar as a pupil would: arrow clicks until it reaches value, then a drag for the rest.
void scrollTo(QScrollBar *bar, int value);

// The captions of a question's feedback labels that are shown (0 or 1 of them).
QStringList shownFeedback(shell::BuiltScreen *screen, int topic, int question);

// One question's expected answer key, as a test table row.
struct KeyRow {
    int q = 0;
    int key = 0;
    QList<int> wrong;     // indexes tied to nepr<t><q>1..3
    int spotTop = 0;      // Top of the feedback labels in the test frame, twips
    QString rightWord = QStringLiteral("правильно");
    QString wrongWord = QStringLiteral("неправильно");
};

// Opens the screen's test view, then chooses each option of the question with
// a real click and checks that exactly the tied label shows its word at the spot.
void verifyQuestion(Course &course, const QString &screen, const KeyRow &row);

// Rows of a page or test frame seen above the navigation frame, twips.
inline constexpr int kBand = 5880;

// The control is shown, lies wholly in the band in view and, unless clicks
// pass through it (a formula), is the topmost control at its middle: a pupil
// sees it and can click it.
bool wholeInView(shell::BuiltScreen *screen, QWidget *w);

// The control's rectangle in the window's client area.
QRect rectInWindow(shell::BuiltScreen *screen, QWidget *w);

// The scroll bar of a view's page or test frame.
QScrollBar *barOf(shell::BuiltScreen *screen, topic::View view);

// A control by "Name" or, for an array element, "Name/index".
QWidget *widgetByKey(shell::BuiltScreen *screen, const QString &key);

// Opens the screen (an open one stays as it is), shows the view and moves its
// bar to value as a pupil would; null, with the failure recorded, if that fails.
shell::BuiltScreen *showAt(Course &course, const QString &screen, topic::View view, int value);

// showAt, then: the `whole` controls (keys as widgetByKey takes them) are
// whole in view, the `cut` ones shown but not whole, and no child of the
// view's frame but those named in mayReachBeyond ends below the rows the bar
// can bring into view.
void verifyEnd(Course &course, const QString &screen, topic::View view, int value, const QStringList &whole,
               const QStringList &cut = {}, const QStringList &mayReachBeyond = {});

}  // namespace testing

Q_DECLARE_METATYPE(testing::KeyRow)
Q_DECLARE_METATYPE(topic::View)
