// The course's behaviours, attached to every screen the registry builds:
// navigation, scrolled frames, the views of a topic and its self-test.
#pragma once

namespace shell {
class Registry;
}

namespace course {

void attachBehaviours(shell::Registry &registry);

}  // namespace course
