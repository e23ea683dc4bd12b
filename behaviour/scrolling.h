// The scrolled frame: a bar with a moves target sets that frame's Top to minus its value.
#pragma once

namespace shell {
class BuiltScreen;
}

namespace behaviour {

void attachScrolling(shell::BuiltScreen &screen);

}  // namespace behaviour
