#include "shell/definition.h"

#include "shell/formula.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>

#include <toml++/toml.h>

namespace def {

namespace {

const QList<QPair<Kind, QString>> &kindNames()
{
    static const QList<QPair<Kind, QString>> names = {
        {Kind::Form, "Form"},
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

const QStringList kCommon = {"kind", "name", "parent", "Left", "Top", "Width", "Height", "TabIndex"};

QStringList allowedFor(Kind k)
{
    switch (k) {
    case Kind::Frame: return {"Caption", "BackColor", "ForeColor", "BorderStyle", "Font", "Visible"};
    case Kind::Label: return {"Caption", "BackColor", "ForeColor", "BackStyle", "Alignment", "Font", "Visible", "Index", "go"};
    case Kind::CommandButton: return {"Caption", "go"};
    case Kind::OptionButton: return {"Caption", "BackColor", "Index"};
    case Kind::VScrollBar: return {"Visible", "Min", "Max", "SmallChange", "LargeChange", "moves"};
    case Kind::Image: return {"Picture", "Stretch", "Pixels"};
    case Kind::Equation: return {"Formula"};
    case Kind::Form: return {};
    }
    return {};
}

const QStringList kFaces = {"MS Sans Serif", "Arial", "Monotype Corsiva"};

// Thrown inside the parser and turned into one message.
struct Fault {
    QString where;
    QString what;
};

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

class Reader {
public:
    Reader(const toml::table &t, QString where) : t_(t), where_(std::move(where)) {}

    bool has(const char *key) const { return t_.contains(key); }

    int integer(const char *key, std::optional<int> fallback = std::nullopt) const
    {
        const toml::node *n = t_.get(key);
        if (!n) {
            if (fallback) return *fallback;
            throw Fault{where_, QStringLiteral("missing property %1").arg(key)};
        }
        auto v = n->value<int64_t>();
        if (!v || *v < INT32_MIN || *v > INT32_MAX)
            throw Fault{where_, QStringLiteral("property %1 must be a whole number").arg(key)};
        return int(*v);
    }

    QString string(const char *key, bool required) const
    {
        const toml::node *n = t_.get(key);
        if (!n) {
            if (required) throw Fault{where_, QStringLiteral("missing property %1").arg(key)};
            return {};
        }
        auto v = n->value<std::string_view>();
        if (!v) throw Fault{where_, QStringLiteral("property %1 must be a string").arg(key)};
        return qs(*v);
    }

    bool boolean(const char *key, bool fallback) const
    {
        const toml::node *n = t_.get(key);
        if (!n) return fallback;
        auto v = n->value<bool>();
        if (!v) throw Fault{where_, QStringLiteral("property %1 must be true or false").arg(key)};
        return *v;
    }

    std::optional<Colour> colour(const char *key) const
    {
        const toml::node *n = t_.get(key);
        if (!n) return std::nullopt;
        auto v = n->value<int64_t>();
        if (!v || *v < 0 || *v > 0xFFFFFF)
            throw Fault{where_, QStringLiteral("bad colour in %1: expected 0x00BBGGRR").arg(key)};
        return Colour{quint32(*v)};
    }

    std::optional<FontSpec> font(const char *key) const
    {
        const toml::node *n = t_.get(key);
        if (!n) return std::nullopt;
        const toml::table *ft = n->as_table();
        if (!ft) throw Fault{where_, QStringLiteral("bad font: expected { name, size, bold, italic }")};
        FontSpec f;
        for (auto &&[k, v] : *ft) {
            const QString key = qs(k.str());
            if (key == "name") {
                auto s = v.value<std::string_view>();
                if (!s || !kFaces.contains(qs(*s)))
                    throw Fault{where_, QStringLiteral("bad font: unknown face %1").arg(s ? qs(*s) : QString("?"))};
                f.name = qs(*s);
            } else if (key == "size") {
                auto d = v.value<double>();
                if (!d || *d <= 0 || *d > 200) throw Fault{where_, QStringLiteral("bad font: size must be a positive number of points")};
                f.size = *d;
            } else if (key == "bold" || key == "italic") {
                auto b = v.value<bool>();
                if (!b) throw Fault{where_, QStringLiteral("bad font: %1 must be true or false").arg(key)};
                (key == "bold" ? f.bold : f.italic) = *b;
            } else {
                throw Fault{where_, QStringLiteral("bad font: unknown field %1").arg(key)};
            }
        }
        if (!ft->contains("name") || !ft->contains("size"))
            throw Fault{where_, QStringLiteral("bad font: name and size are required")};
        return f;
    }

    void onlyKeys(const QStringList &allowed) const
    {
        for (auto &&[k, v] : t_) {
            const QString key = qs(k.str());
            if (!allowed.contains(key)) throw Fault{where_, QStringLiteral("unknown property %1").arg(key)};
        }
    }

private:
    const toml::table &t_;
    QString where_;
};

bool safeResourcePath(const QString &p)
{
    if (p.isEmpty() || p.startsWith('/') || p.contains('\\') || p.contains(':')) return false;
    for (const QString &part : p.split('/'))
        if (part.isEmpty() || part == "." || part == "..") return false;
    return true;
}

Control readControl(const toml::table &t, const QString &screenName, int ordinal)
{
    Control c;
    QString where = QStringLiteral("control #%1").arg(ordinal);
    Reader r(t, where);
    c.name = r.string("name", true);
    if (c.name.isEmpty()) throw Fault{where, "empty name"};
    where = c.name;
    Reader rn(t, where);
    const QString kindText = rn.string("kind", true);
    const auto kind = kindFromName(kindText);
    if (!kind || *kind == Kind::Form) throw Fault{where, QStringLiteral("unknown kind %1").arg(kindText)};
    c.kind = *kind;
    rn.onlyKeys(kCommon + allowedFor(c.kind));

    if (rn.has("Index")) {
        c.index = rn.integer("Index");
        if (*c.index < 0 || *c.index > 32767) throw Fault{where, "Index out of range"};
        where = c.key();
    }
    Reader rr(t, where);
    c.parent = rr.string("parent", false);
    if (c.parent.compare(screenName, Qt::CaseInsensitive) == 0) c.parent.clear();
    c.left = rr.integer("Left");
    c.top = rr.integer("Top");
    c.width = rr.integer("Width");
    c.height = rr.integer("Height");
    if (c.width <= 0 || c.height <= 0) throw Fault{where, "zero size"};
    if (rr.has("TabIndex")) c.tabIndex = rr.integer("TabIndex");

    const bool needsCaption = c.kind == Kind::Frame || c.kind == Kind::Label || c.kind == Kind::CommandButton
        || c.kind == Kind::OptionButton;
    c.caption = rr.string("Caption", needsCaption);
    if (needsCaption && c.caption.isEmpty()) throw Fault{where, "empty Caption"};
    c.visible = rr.boolean("Visible", true);
    c.backColor = rr.colour("BackColor");
    c.foreColor = rr.colour("ForeColor");
    c.backStyle = rr.integer("BackStyle", 1);
    if (c.backStyle != 0 && c.backStyle != 1) throw Fault{where, "BackStyle must be 0 or 1"};
    c.alignment = rr.integer("Alignment", 0);
    if (c.alignment != 0 && c.alignment != 2) throw Fault{where, "Alignment must be 0 or 2"};
    c.borderStyle = rr.integer("BorderStyle", 1);
    if (c.borderStyle != 0 && c.borderStyle != 1) throw Fault{where, "BorderStyle must be 0 or 1"};
    c.font = rr.font("Font");
    c.min = rr.integer("Min", 0);
    c.max = rr.integer("Max", 32767);
    c.smallChange = rr.integer("SmallChange", 1);
    c.largeChange = rr.integer("LargeChange", 1);
    if (c.min < 0 || c.max > 32767 || c.min > c.max) throw Fault{where, "scroll range must lie within 0..32767"};
    if (c.smallChange < 1 || c.largeChange < 1) throw Fault{where, "scroll steps must be at least 1"};
    c.stretch = rr.boolean("Stretch", false);
    c.go = rr.string("go", false);
    c.moves = rr.string("moves", false);

    if (c.kind == Kind::Image) {
        c.picture = rr.string("Picture", true);
        if (!safeResourcePath(c.picture)) throw Fault{where, QStringLiteral("bad Picture path %1").arg(c.picture)};
        const toml::node *px = t.get("Pixels");
        const toml::array *a = px ? px->as_array() : nullptr;
        if (!a || a->size() != 2 || !(*a)[0].value<int64_t>() || !(*a)[1].value<int64_t>())
            throw Fault{where, "Pixels must be [width, height]"};
        c.pixelWidth = int(*(*a)[0].value<int64_t>());
        c.pixelHeight = int(*(*a)[1].value<int64_t>());
        if (c.pixelWidth <= 0 || c.pixelHeight <= 0) throw Fault{where, "zero picture size"};
    }
    if (c.kind == Kind::Equation) {
        c.formula = rr.string("Formula", true);
        const QString fault = formula::check(c.formula);
        if (!fault.isEmpty()) throw Fault{where, QStringLiteral("bad formula: %1").arg(fault)};
    }
    return c;
}

QString roleOf(const toml::table &t, const char *key)
{
    const toml::node *n = t.get(key);
    if (!n) return {};
    auto v = n->value<std::string_view>();
    if (!v) throw Fault{"topic", QStringLiteral("role %1 must be a control name").arg(key)};
    return qs(*v);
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

QString Control::key() const { return index ? QStringLiteral("%1(%2)").arg(name).arg(*index) : name; }

const Control *Screen::find(const QString &n, std::optional<int> idx) const
{
    for (const Control &c : controls)
        if (c.name.compare(n, Qt::CaseInsensitive) == 0 && (!idx || c.index == idx)) return &c;
    return nullptr;
}

QList<const Control *> Screen::childrenOf(const QString &parent) const
{
    QList<const Control *> out;
    for (const Control &c : controls)
        if (c.parent.compare(parent, Qt::CaseInsensitive) == 0) out << &c;
    return out;
}

QList<const Control *> Screen::array(const QString &n) const
{
    QList<const Control *> out;
    for (const Control &c : controls)
        if (c.index && c.name.compare(n, Qt::CaseInsensitive) == 0) out << &c;
    return out;
}

QString rightLabelName(int topic, int question) { return QStringLiteral("prav%1%2%3").arg(topic).arg(question).arg(1); }
QString wrongLabelName(int topic, int question, int k) { return QStringLiteral("nepr%1%2%3").arg(topic).arg(question).arg(k); }

std::optional<Screen> parse(const QString &file, const QByteArray &bytes, LoadError *error)
{
    auto fail = [&](const QString &where, const QString &what) -> std::optional<Screen> {
        if (error) error->message = QStringLiteral("%1: %2: %3").arg(file, where, what);
        return std::nullopt;
    };

    toml::table root;
    try {
        root = toml::parse(std::string_view(bytes.constData(), size_t(bytes.size())), file.toStdString());
    } catch (const toml::parse_error &e) {
        return fail(QStringLiteral("line %1").arg(e.source().begin.line), QStringLiteral("bad TOML: %1").arg(qs(e.description())));
    }

    Screen s;
    s.file = file;
    try {
        Reader w(root, "window");
        w.onlyKeys({"name", "Caption", "Visible", "BackColor", "Font", "ClientWidth", "ClientHeight", "topic", "question", "control"});
        s.name = w.string("name", true);
        s.caption = w.string("Caption", true);
        s.visible = w.boolean("Visible", true);
        s.backColor = w.colour("BackColor");
        if (auto f = w.font("Font")) s.font = *f;
        s.clientWidth = w.integer("ClientWidth");
        s.clientHeight = w.integer("ClientHeight");
        if (s.clientWidth <= 0 || s.clientHeight <= 0) throw Fault{s.name, "zero size"};

        if (const toml::node *tn = root.get("topic")) {
            const toml::table *t = tn->as_table();
            if (!t) throw Fault{"topic", "must be a table"};
            Reader tr(*t, "topic");
            tr.onlyKeys({"number", "first_page", "first_bar", "second_page", "second_bar", "test_frame", "test_bar",
                         "nav_frame", "test_button", "theory_button", "next_page_button", "prev_page_button",
                         "theory_colour", "test_colour"});
            TopicRoles roles;
            roles.number = tr.integer("number");
            roles.firstPage = roleOf(*t, "first_page");
            roles.firstBar = roleOf(*t, "first_bar");
            roles.secondPage = roleOf(*t, "second_page");
            roles.secondBar = roleOf(*t, "second_bar");
            roles.testFrame = roleOf(*t, "test_frame");
            roles.testBar = roleOf(*t, "test_bar");
            roles.navFrame = roleOf(*t, "nav_frame");
            roles.testButton = roleOf(*t, "test_button");
            roles.theoryButton = roleOf(*t, "theory_button");
            roles.nextPageButton = roleOf(*t, "next_page_button");
            roles.prevPageButton = roleOf(*t, "prev_page_button");
            if (auto c = tr.colour("theory_colour")) roles.theoryColour = *c;
            if (auto c = tr.colour("test_colour")) roles.testColour = *c;
            s.topic = roles;
        }

        if (const toml::node *qn = root.get("question")) {
            const toml::array *qa = qn->as_array();
            if (!qa) throw Fault{"question", "must be an array of tables"};
            for (const toml::node &n : *qa) {
                const toml::table *qt = n.as_table();
                if (!qt) throw Fault{"question", "must be an array of tables"};
                Reader qr(*qt, "question");
                qr.onlyKeys({"q", "key", "wrong"});
                Question q;
                q.number = qr.integer("q");
                q.key = qr.integer("key");
                const toml::node *wn = qt->get("wrong");
                const toml::array *wa = wn ? wn->as_array() : nullptr;
                if (!wa || wa->size() != 3) throw Fault{QStringLiteral("question %1").arg(q.number), "wrong must list three indexes"};
                for (const toml::node &i : *wa) {
                    auto v = i.value<int64_t>();
                    if (!v) throw Fault{QStringLiteral("question %1").arg(q.number), "wrong must list three indexes"};
                    q.wrong << int(*v);
                }
                s.questions << q;
            }
        }

        if (const toml::node *cn = root.get("control")) {
            const toml::array *ca = cn->as_array();
            if (!ca) throw Fault{"control", "must be an array of tables"};
            int ordinal = 0;
            for (const toml::node &n : *ca) {
                ++ordinal;
                const toml::table *ct = n.as_table();
                if (!ct) throw Fault{QStringLiteral("control #%1").arg(ordinal), "must be a table"};
                s.controls << readControl(*ct, s.name, ordinal);
            }
        }
    } catch (const Fault &f) {
        return fail(f.where, f.what);
    }

    // Names, parents.
    QMap<QString, const Control *> byName;  // lower-case name -> first control
    QSet<QString> keys;
    for (const Control &c : s.controls) {
        const QString lower = c.name.toLower();
        if (lower == s.name.toLower()) return fail(c.key(), "duplicate name (the window's)");
        if (const Control *other = byName.value(lower)) {
            if (!c.index || !other->index || other->kind != c.kind)
                return fail(c.key(), QStringLiteral("duplicate name (%1)").arg(other->key()));
            if (keys.contains(lower + '#' + QString::number(*c.index))) return fail(c.key(), "duplicate index");
        } else {
            byName.insert(lower, &c);
        }
        if (c.index) keys.insert(lower + '#' + QString::number(*c.index));
    }
    for (const Control &c : s.controls) {
        if (c.parent.isEmpty()) continue;
        const Control *p = byName.value(c.parent.toLower());
        if (!p) return fail(c.key(), QStringLiteral("missing parent %1").arg(c.parent));
        if (p->kind != Kind::Frame) return fail(c.key(), QStringLiteral("parent %1 is not a frame").arg(c.parent));
        if (!p->parent.isEmpty()) return fail(c.key(), QStringLiteral("parent %1 stands inside another frame").arg(c.parent));
    }
    return s;
}

QStringList crossCheck(const Screen &s, const QMap<QString, Screen> &all, const QString &root)
{
    QStringList faults;
    auto fault = [&](const QString &where, const QString &what) { faults << QStringLiteral("%1: %2: %3").arg(s.file, where, what); };
    auto expect = [&](const QString &where, const QString &name, Kind kind, const char *role) {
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
        if (r.firstPage.isEmpty() || r.firstBar.isEmpty() || r.testFrame.isEmpty() || r.testBar.isEmpty()
            || r.navFrame.isEmpty() || r.testButton.isEmpty() || r.theoryButton.isEmpty())
            fault(w, "roles first_page, first_bar, test_frame, test_bar, nav_frame, test_button and theory_button are required");
        if (r.secondPage.isEmpty() != r.secondBar.isEmpty() || r.secondPage.isEmpty() != r.nextPageButton.isEmpty()
            || r.secondPage.isEmpty() != r.prevPageButton.isEmpty())
            fault(w, "a second page needs its bar and the next-page and previous-page buttons");
        expect(w, r.firstPage, Kind::Frame, "first_page");
        expect(w, r.secondPage, Kind::Frame, "second_page");
        expect(w, r.testFrame, Kind::Frame, "test_frame");
        expect(w, r.navFrame, Kind::Frame, "nav_frame");
        expect(w, r.firstBar, Kind::VScrollBar, "first_bar");
        expect(w, r.secondBar, Kind::VScrollBar, "second_bar");
        expect(w, r.testBar, Kind::VScrollBar, "test_bar");
        expect(w, r.testButton, Kind::CommandButton, "test_button");
        expect(w, r.theoryButton, Kind::CommandButton, "theory_button");
        expect(w, r.nextPageButton, Kind::CommandButton, "next_page_button");
        expect(w, r.prevPageButton, Kind::CommandButton, "prev_page_button");
    } else if (!s.questions.isEmpty()) {
        fault("question", "questions need a topic table");
    }

    for (const Question &q : s.questions) {
        if (!s.topic) break;
        const QString w = QStringLiteral("question %1").arg(q.number);
        const QString arrayName = QStringLiteral("Option%1").arg(q.number);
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

QMap<QString, Screen> loadAll(const QString &root, QStringList *faults)
{
    QMap<QString, Screen> screens;
    QDirIterator it(root, {"screen.toml"}, QDir::Files, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext()) files << it.next();
    files.sort();
    for (const QString &path : files) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            if (faults) *faults << QStringLiteral("%1: cannot be read").arg(path);
            continue;
        }
        const QString shown = QDir(root).relativeFilePath(path);
        LoadError err;
        auto s = parse(shown, f.readAll(), &err);
        if (!s) {
            if (faults) *faults << err.message;
            continue;
        }
        if (s->name + "/screen.toml" != shown) {
            if (faults) *faults << QStringLiteral("%1: window: name %2 does not match its folder").arg(shown, s->name);
            continue;
        }
        screens.insert(s->name, *s);
    }
    for (const Screen &s : screens) {
        const QStringList f = crossCheck(s, screens, root);
        if (faults) *faults << f;
    }
    return screens;
}

}  // namespace def
