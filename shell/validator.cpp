#include "shell/validator.h"

#include <QFile>
#include <QMap>
#include <QSet>

#include <algorithm>

namespace def {

QString checkNames(const ScreenDefinition &s)
{
    auto fault = [](const Control &c, const QString &what) { return QStringLiteral("%1: %2").arg(c.key(), what); };
    QMap<QString, const Control *> byName;  // lower-case name -> first control
    QSet<QString> keys;
    for (const Control &c : s.controls) {
        const QString lower = c.name.toLower();
        if (lower == s.name.toLower()) return fault(c, "duplicate name (the window's)");
        if (const Control *other = byName.value(lower)) {
            if (!c.index || !other->index || other->kind != c.kind)
                return fault(c, QStringLiteral("duplicate name (%1)").arg(other->key()));
            if (keys.contains(lower + '#' + QString::number(*c.index))) return fault(c, "duplicate index");
        } else {
            byName.insert(lower, &c);
        }
        if (c.index) keys.insert(lower + '#' + QString::number(*c.index));
    }
    for (const Control &c : s.controls) {
        if (c.parent.isEmpty()) continue;
        const Control *p = byName.value(c.parent.toLower());
        if (!p) return fault(c, QStringLiteral("missing parent %1").arg(c.parent));
        if (p->kind != Kind::Frame) return fault(c, QStringLiteral("parent %1 is not a frame").arg(c.parent));
        if (!p->parent.isEmpty()) return fault(c, QStringLiteral("parent %1 stands inside another frame").arg(c.parent));
    }
    return {};
}

QStringList crossCheck(const ScreenDefinition &s, const QMap<QString, ScreenDefinition> &all, const QString &root)
{
    QStringList faults;
    auto fault = [&](const QString &where, const QString &what) { faults << QStringLiteral("%1: %2: %3").arg(s.file, where, what); };
    auto expect = [&](const QString &where, const QString &name, Kind kind, const QString &role) {
        if (name.isEmpty()) return;
        const Control *c = s.find(name);
        if (!c) fault(where, QStringLiteral("%1 names missing control %2").arg(role, name));
        else if (c->kind != kind) fault(where, QStringLiteral("%1 names %2, which is a %3, not a %4").arg(role, name, kindName(c->kind), kindName(kind)));
    };

    for (const Control &c : s.controls) {
        if (!c.go.isEmpty() && !all.contains(c.go)) fault(c.key(), QStringLiteral("go names missing screen %1").arg(c.go));
        expect(c.key(), c.moves, Kind::Frame, "moves");
        if (!c.picture.isEmpty() && !QFile::exists(root + "/" + c.picture))
            fault(c.key(), QStringLiteral("missing picture %1").arg(c.picture));
    }

    if (s.topic) {
        const TopicRoles &r = *s.topic;
        const QString w = "topic";
        for (const Role &role : roles()) {
            if (role.required && (r.*role.member).isEmpty()) fault(w, QStringLiteral("role %1 is required").arg(role.key));
            expect(w, r.*role.member, role.kind, role.key);
        }
        if (r.secondPage.isEmpty() != r.secondBar.isEmpty() || r.secondPage.isEmpty() != r.nextPageButton.isEmpty()
            || r.secondPage.isEmpty() != r.prevPageButton.isEmpty())
            fault(w, "a second page needs its bar and the next-page and previous-page buttons");
    } else if (!s.questions.isEmpty()) {
        fault("question", "questions need a topic table");
    }

    for (const Question &q : s.questions) {
        if (!s.topic) break;
        const QString w = QStringLiteral("question %1").arg(q.number);
        const QString arrayName = optionArrayName(q.number);
        const QList<const Control *> elements = s.array(arrayName);
        QList<int> tied = q.wrong;
        tied.prepend(q.key);
        QList<int> have;
        for (const Control *e : elements) {
            if (e->kind != Kind::OptionButton) fault(w, QStringLiteral("%1 is not an option array").arg(arrayName));
            have << *e->index;
        }
        if (elements.isEmpty()) {
            fault(w, QStringLiteral("names missing option array %1").arg(arrayName));
            continue;
        }
        QList<int> a = tied, b = have;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        if (a != b || std::adjacent_find(a.begin(), a.end()) != a.end())
            fault(w, QStringLiteral("tied indexes do not match the elements of %1").arg(arrayName));
        const int t = s.topic->number;
        expect(w, rightLabelName(t, q.number), Kind::Label, "answer key");
        for (int k = 1; k <= 3; ++k) expect(w, wrongLabelName(t, q.number, k), Kind::Label, "wrong answer");
    }
    return faults;
}

}  // namespace def
