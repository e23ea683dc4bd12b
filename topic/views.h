// Views of a topic screen: which page or test frame is shown, and the
// navigation frame's colour. Everything is reached through the role table.
#pragma once

#include "shell/definition.h"

namespace shell {
class BuiltScreen;
}

namespace topic {

enum class View { FirstPage, SecondPage, Test };

// Runs the screen's view buttons, if its definition has a role table.
void attach(shell::BuiltScreen &screen);

// Sets the fixed values of a view on the screen's roles.
void show(shell::BuiltScreen &screen, const def::TopicRoles &roles, View view);

// Runs the view button `button`, if it fills one of the view-button roles.
void press(shell::BuiltScreen &screen, const def::TopicRoles &roles, const QString &button);

// The view the screen's shown frames make up.
View current(const shell::BuiltScreen &screen, const def::TopicRoles &roles);

}  // namespace topic
