/*
 * Links a screen's bars to the frames they move: a bar at 300 puts its frame's top at -300.
 */
#include "behaviour/scrolling.h"

#include "shell/screen.h"

namespace behaviour {

void attachScrolling(shell::BuiltScreen &screen)
{
    shell::BuiltScreen *s = &screen;
    QObject::connect(s, &shell::BuiltScreen::barChanged, s, [s](const QString &bar, int value) {
        const def::Control *c = s->definition().find(bar);
        if (c && !c->moves.isEmpty()) s->setFrameTop(c->moves, -value);
    });
}

}  // namespace behaviour
