// The self-test's one rule: a choice shows the feedback label tied to it.
#pragma once

#include "shell/definition.h"

#include <QList>

namespace selftest {

struct Feedback {
    QString label;
    bool shown;
};

// The four feedback labels of the question, in the order they are set, each
// shown exactly when its tied index is the chosen one.
QList<Feedback> clickRule(int topic, const def::Question &question, int chosenIndex);

}  // namespace selftest
