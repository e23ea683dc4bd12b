/*
 * Turns clicks into moves between screens through one connection made per call.
 */
#include "behaviour/navigation.h"

#include "shell/registry.h"

namespace behaviour {

void attachNavigation(shell::BuiltScreen &screen, shell::Registry &registry)
{
    shell::BuiltScreen *s = &screen;
    QObject::connect(s, &shell::BuiltScreen::clicked, &registry, [s, &registry](const QString &name, int index) {
        // A negative index means the control is looked up by name alone.
        const def::Control *c = s->definition().find(name, index < 0 ? std::nullopt : std::optional(index));
        if (c && !c->go.isEmpty()) registry.goTo(s->definition().name, c->go);
    });
}

}  // namespace behaviour
