/*
 * Turns clicks on a topic screen into feedback: the clicked name picks the question, and clickRule
 * turns the index into label states.
 */
#include "selftest/questions.h"

#include "selftest/clickrule.h"
#include "shell/screen.h"

namespace selftest {

void attach(shell::BuiltScreen &screen)
{
    const def::ScreenDefinition &d = screen.definition();
    if (!d.topic || d.questions.isEmpty()) return;
    shell::BuiltScreen *s = &screen;
    // The screen is also the connection's context, so the handler is disconnected before the
    // captured pointer can dangle.
    QObject::connect(s, &shell::BuiltScreen::clicked, s, [s](const QString &name, int index) {
        if (index < 0) return;
        const def::ScreenDefinition &d = s->definition();
        for (const def::Question &q : d.questions) {
            if (def::optionArrayName(q.number).compare(name, Qt::CaseInsensitive) != 0) continue;
            for (const Feedback &f : clickRule(d.topic->number, q, index)) s->setShown(f.label, f.shown);
        }
    });
}

}  // namespace selftest
