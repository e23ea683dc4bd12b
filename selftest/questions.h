// The self-test on a built screen: a click on a question's option sets its
// feedback labels by the click rule.
#pragma once

namespace shell {
class BuiltScreen;
}

namespace selftest {

// Attaches the rule to the screen's questions, if its definition has any.
void attach(shell::BuiltScreen &screen);

}  // namespace selftest
