/*
 * Provides the lookups over the plain definition data: control kinds by name and back, the topic
 * roles, controls by name, parent or array, and the names that tie questions to their controls.
 * Control and parent names compare without regard to case, kind names exactly. Searches scan the
 * controls in file order and return pointers into that list, so changing the list or destroying
 * the definition invalidates them.
 */
#include "shell/definition.h"

namespace def {

namespace {

const QList<QPair<Kind, QString>> &kindNames()
{
    // One table serves both directions, so a kind's two conversions cannot disagree.
    static const QList<QPair<Kind, QString>> names = {
        {Kind::Frame, "Frame"},
        {Kind::Label, "Label"},
        {Kind::CommandButton, "CommandButton"},
        {Kind::OptionButton, "OptionButton"},
        {Kind::VScrollBar, "VScrollBar"},
        {Kind::Image, "Image"},
        {Kind::Equation, "EquationCtl.Equation"},
    };
    return names;
}

}  // namespace

QString kindName(Kind k)
{
    for (const auto &p : kindNames())
        if (p.first == k) return p.second;
    return {};
}

std::optional<Kind> kindFromName(const QString &name)
{
    for (const auto &p : kindNames())
        if (p.second == name) return p.first;
    return std::nullopt;
}

const QList<Role> &roles()
{
    // The four roles that are not required belong to a second page: its frame, its bar and the two
    // paging buttons.
    static const QList<Role> table = {
        {"first_page", &TopicRoles::firstPage, Kind::Frame, true},
        {"first_bar", &TopicRoles::firstBar, Kind::VScrollBar, true},
        {"second_page", &TopicRoles::secondPage, Kind::Frame, false},
        {"second_bar", &TopicRoles::secondBar, Kind::VScrollBar, false},
        {"test_frame", &TopicRoles::testFrame, Kind::Frame, true},
        {"test_bar", &TopicRoles::testBar, Kind::VScrollBar, true},
        {"nav_frame", &TopicRoles::navFrame, Kind::Frame, true},
        {"test_button", &TopicRoles::testButton, Kind::CommandButton, true},
        {"theory_button", &TopicRoles::theoryButton, Kind::CommandButton, true},
        {"next_page_button", &TopicRoles::nextPageButton, Kind::CommandButton, false},
        {"prev_page_button", &TopicRoles::prevPageButton, Kind::CommandButton, false},
    };
    return table;
}

// Tests whether an index is present, not its value, so element 0 of Option1 gives "Option1(0)".
QString Control::key() const { return index ? QStringLiteral("%1(%2)").arg(name).arg(*index) : name; }

// Without idx the first control of that name wins, indexed or not. With idx, a control that has no
// index never matches.
const Control *ScreenDefinition::find(const QString &n, std::optional<int> idx) const
{
    for (const Control &c : controls)
        if (c.name.compare(n, Qt::CaseInsensitive) == 0 && (!idx || c.index == idx)) return &c;
    return nullptr;
}

QList<const Control *> ScreenDefinition::childrenOf(const QString &parent) const
{
    QList<const Control *> out;
    for (const Control &c : controls)
        if (c.parent.compare(parent, Qt::CaseInsensitive) == 0) out << &c;
    return out;
}

// Elements come in file order, not sorted by index; a control of that name without an index is
// left out.
QList<const Control *> ScreenDefinition::array(const QString &n) const
{
    QList<const Control *> out;
    for (const Control &c : controls)
        if (c.index && c.name.compare(n, Qt::CaseInsensitive) == 0) out << &c;
    return out;
}

QString optionArrayName(int question) { return QStringLiteral("Option%1").arg(question); }
// Topic 3, question 2 gives "prav321"; the last digit is fixed at 1.
QString rightLabelName(int topic, int question) { return QStringLiteral("prav%1%2%3").arg(topic).arg(question).arg(1); }
QString wrongLabelName(int topic, int question, int k) { return QStringLiteral("nepr%1%2%3").arg(topic).arg(question).arg(k); }

}  // namespace def
