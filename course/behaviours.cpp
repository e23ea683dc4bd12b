/*
 * Hooks one handler to the registry's screenBuilt signal; a screen announced before
 * attachBehaviours runs gets no behaviours, so the call must come before the first show.
 */
#include "course/behaviours.h"

#include "behaviour/navigation.h"
#include "behaviour/scrolling.h"
#include "selftest/questions.h"
#include "shell/registry.h"
#include "topic/views.h"

namespace course {

void attachBehaviours(shell::Registry &registry)
{
    QObject::connect(&registry, &shell::Registry::screenBuilt, &registry, [&registry](shell::BuiltScreen *s) {
        behaviour::attachNavigation(*s, registry);
        behaviour::attachScrolling(*s);
        topic::attach(*s);
        selftest::attach(*s);
    });
}

}  // namespace course
