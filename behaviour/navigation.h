// Navigation: a click on a control with a go target leaves its screen for the target.
#pragma once

namespace shell {
class BuiltScreen;
class Registry;
}

namespace behaviour {

void attachNavigation(shell::BuiltScreen &screen, shell::Registry &registry);

}  // namespace behaviour
