/*
 * Turns clicks on a topic screen into view changes by looking names up in the role table. A click
 * reaches press(), which matches the button to a row of kButtons and hands that row's view to
 * apply(); show() enters apply() directly and always recolours. No view is stored here: current()
 * works it out from which frames are shown.
 */
#include "topic/views.h"

#include "shell/screen.h"

#include <optional>

namespace topic {

namespace {

struct Button {
    // Pointer to member, so one static table serves every screen's roles; press() binds it with
    // r.*b.role.
    QString def::TopicRoles::*role;
    View view;
    bool recolours;  // page turns leave the navigation frame's colour as it is
};

const Button kButtons[] = {
    {&def::TopicRoles::testButton, View::Test, true},
    {&def::TopicRoles::theoryButton, View::FirstPage, true},
    {&def::TopicRoles::nextPageButton, View::SecondPage, false},
    {&def::TopicRoles::prevPageButton, View::FirstPage, false},
};

void apply(shell::BuiltScreen &s, const def::TopicRoles &r, View v, bool recolour)
{
    const struct {
        const QString &frame, &bar;
        View view;
    } panes[] = {{r.firstPage, r.firstBar, View::FirstPage},
                 {r.secondPage, r.secondBar, View::SecondPage},
                 {r.testFrame, r.testBar, View::Test}};
    // Show the wanted pane before hiding the others, so the window is never bare.
    for (const auto &p : panes)
        if (p.view == v && !p.frame.isEmpty()) {
            s.setShown(p.frame, true);
            s.setShown(p.bar, true);
        }
    for (const auto &p : panes)
        if (p.view != v && !p.frame.isEmpty()) {
            s.setShown(p.frame, false);
            s.setShown(p.bar, false);
        }
    if (recolour) s.setFrameColour(r.navFrame, v == View::Test ? r.testColour : r.theoryColour);
}

}  // namespace

void show(shell::BuiltScreen &s, const def::TopicRoles &r, View v) { apply(s, r, v, true); }

void press(shell::BuiltScreen &s, const def::TopicRoles &r, const QString &button)
{
    // Unfilled roles are skipped, so an empty name matches nothing. The first match wins, ignoring
    // case.
    for (const Button &b : kButtons)
        if (!(r.*b.role).isEmpty() && (r.*b.role).compare(button, Qt::CaseInsensitive) == 0) {
            apply(s, r, b.view, b.recolours);
            return;
        }
}

void attach(shell::BuiltScreen &screen)
{
    if (!screen.definition().topic) return;
    shell::BuiltScreen *s = &screen;
    // With s as context too, the connection ends with the screen, so the captured pointer cannot
    // outlive it.
    QObject::connect(s, &shell::BuiltScreen::clicked, s, [s](const QString &name, int) {
        press(*s, *s->definition().topic, name);
    });
}

View current(const shell::BuiltScreen &s, const def::TopicRoles &r)
{
    if (s.isShown(r.testFrame)) return View::Test;
    if (!r.secondPage.isEmpty() && s.isShown(r.secondPage)) return View::SecondPage;
    // Also the answer when no frame is shown.
    return View::FirstPage;
}

}  // namespace topic
