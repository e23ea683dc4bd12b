/*
 * Turns the TOML text of screen files into ScreenDefinition values, refusing a file at its first
 * fault. parse reads the window table, then the topic, the questions and the controls, each
 * through a Reader that checks type and range and throws a Fault naming the place. The Fault never
 * leaves parse, which turns it into one message with the file name in front. loadAll finds the
 * screen files under a root, parses them one by one, and runs the checks that compare screens only
 * after the last file is in.
 */
#include "shell/loader.h"

#include "shell/formula.h"
#include "shell/validator.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <toml++/toml.h>

namespace def {

namespace {

// Keys accepted for a control of whatever kind; allowedFor adds those of one kind. A new property
// must be listed in one of the two as well as read in readControl, or onlyKeys refuses the file.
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
    }
    return {};
}

// Compared exactly, case included, so "arial" is refused as an unknown face.
const QStringList kFaces = {"MS Sans Serif", "Arial", "Monotype Corsiva"};

// Thrown inside the parser and turned into one message.
struct Fault {
    // The place shown to the user, such as "window", "question 4", "control #3" or a control's
    // name.
    QString where;
    QString what;
};

// The length is passed along because a string_view need not end in a zero byte.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// A TOML integer within int; a float such as 5640.0 is not one.
std::optional<int> wholeNumber(const toml::node *n)
{
    // as_integer gives null for every other TOML type, whereas value<int>() would also accept a
    // float without a fraction. A missing node takes the same path, so the result is empty for
    // both.
    const toml::value<int64_t> *v = n ? n->as_integer() : nullptr;
    // The range is tested on the 64-bit value, before the cast to int could change it.
    if (!v || v->get() < INT32_MIN || v->get() > INT32_MAX) return std::nullopt;
    return int(v->get());
}

// Typed access to one TOML table. Each getter throws a Fault for a value of the wrong type, and a
// fallback or an empty result stands only for a key that is absent, never for a bad value.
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
        // A fallback does not excuse a bad value: TabIndex = "x" throws here, whether or not the
        // property is optional.
        const std::optional<int> v = wholeNumber(n);
        if (!v) throw Fault{where_, QStringLiteral("property %1 must be a whole number").arg(key)};
        return *v;
    }

    // A whole number of twips within lo..hi.
    int bounded(const char *key, int lo, int hi) const
    {
        // Read without a fallback, so a bounded property is also a required one.
        const int v = integer(key);
        if (v < lo || v > hi) {
            // A lower bound of 1 marks a size, which gets plainer wording: Width = 0 reports "zero
            // Width" and Width = -5 "negative Width -5". Positions, whose lower bound is negative,
            // and sizes that are too large get the range message.
            if (lo == 1 && v == 0) throw Fault{where_, QStringLiteral("zero %1").arg(key)};
            if (lo == 1 && v < 0) throw Fault{where_, QStringLiteral("negative %1 %2").arg(key).arg(v)};
            throw Fault{where_, QStringLiteral("%1 %2 lies outside %3..%4 twips").arg(key).arg(v).arg(lo).arg(hi)};
        }
        return v;
    }

    // A string of at most kMaxCaption characters.
    QString text(const char *key, bool required) const
    {
        const QString t = string(key, required);
        // Counts UTF-16 units, as QString does, not bytes of the file.
        if (t.size() > kMaxCaption)
            throw Fault{where_, QStringLiteral("%1 longer than %2 characters").arg(key).arg(kMaxCaption)};
        return t;
    }

    QString string(const char *key, bool required) const
    {
        const toml::node *n = t_.get(key);
        // An optional key that is absent gives an empty string, the same result as a key set to
        // "". A caller that must tell them apart has to ask has().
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
        const std::optional<int> v = wholeNumber(n);
        // The lowest byte is red: 0x0000FF (255) is pure red and 0xFF0000 pure blue. Anything
        // above 0xFFFFFF, such as 0x1000000, is refused.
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
        // Walks the keys present rather than looking each one up, so that an unknown field is
        // caught in the same pass. The key declared inside the loop hides the parameter, which has
        // done its work by then.
        for (auto &&[k, v] : *ft) {
            const QString key = qs(k.str());
            if (key == "name") {
                auto s = v.value<std::string_view>();
                if (!s || !kFaces.contains(qs(*s)))
                    throw Fault{where_, QStringLiteral("bad font: unknown face %1").arg(s ? qs(*s) : QString("?"))};
                f.name = qs(*s);
            } else if (key == "size") {
                // value<double>() takes integers too, so size = 8 and size = 8.25 are both
                // accepted in form.
                auto d = v.value<double>();
                if (!d || *d < kMinFontSize || *d > kMaxFontSize)
                    throw Fault{where_, QStringLiteral("bad font: size must lie within %1..%2 points").arg(kMinFontSize).arg(kMaxFontSize)};
                f.size = *d;
            } else if (key == "bold" || key == "italic") {
                auto b = v.value<bool>();
                if (!b) throw Fault{where_, QStringLiteral("bad font: %1 must be true or false").arg(key)};
                (key == "bold" ? f.bold : f.italic) = *b;
            } else {
                throw Fault{where_, QStringLiteral("bad font: unknown field %1").arg(key)};
            }
        }
        // Checked after the loop, which sees only fields that are present. bold and italic may be
        // left out and keep FontSpec's defaults.
        if (!ft->contains("name") || !ft->contains("size"))
            throw Fault{where_, QStringLiteral("bad font: name and size are required")};
        return f;
    }

    // Throws at the first key outside the list, so a misspelt optional property is reported
    // instead of being quietly replaced by its default.
    void onlyKeys(const QStringList &allowed) const
    {
        for (auto &&[k, v] : t_) {
            const QString key = qs(k.str());
            if (!allowed.contains(key)) throw Fault{where_, QStringLiteral("unknown property %1").arg(key)};
        }
    }

private:
    // A reference, not a copy: the table must outlive the Reader.
    const toml::table &t_;
    // Copied at construction, so changing the caller's string later has no effect on the messages.
    QString where_;
};

// Accepts only a relative path with forward slashes. Refusing colons rules out drive letters and
// Qt's ":/" prefix. Splitting finds empty parts as well as dots: "a/b.png" passes, while
// "a//b.png", "a/../b.png" and "a/" fail. Whether the file exists is not looked at here.
bool safeResourcePath(const QString &p)
{
    if (p.isEmpty() || p.startsWith('/') || p.contains('\\') || p.contains(':')) return false;
    for (const QString &part : p.split('/'))
        if (part.isEmpty() || part == "." || part == "..") return false;
    return true;
}

// Reads one control. A new Reader is made each time a better label is known: first the ordinal,
// then the name, then the key with its index, so each fault names the control as closely as
// possible at that point.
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
    if (!kind) throw Fault{where, QStringLiteral("unknown kind %1").arg(kindText)};
    c.kind = *kind;
    // Has to follow the kind, which decides the allowed keys. The reads below can then be the same
    // for all kinds: a property foreign to this kind cannot be present, so its read gives the
    // default.
    rn.onlyKeys(kCommon + allowedFor(c.kind));

    if (rn.has("Index")) {
        c.index = rn.integer("Index");
        // c.key() below is taken only once the index has passed this check.
        if (*c.index < 0 || *c.index > 32767) throw Fault{where, "Index out of range"};
        where = c.key();
    }
    Reader rr(t, where);
    c.parent = rr.string("parent", false);
    // Naming the screen itself as parent means the same as naming none, so both are stored as an
    // empty parent. The comparison ignores case.
    if (c.parent.compare(screenName, Qt::CaseInsensitive) == 0) c.parent.clear();
    c.left = rr.bounded("Left", -kMaxTwips, kMaxTwips);
    c.top = rr.bounded("Top", -kMaxTwips, kMaxTwips);
    c.width = rr.bounded("Width", 1, kMaxTwips);
    c.height = rr.bounded("Height", 1, kMaxTwips);
    if (rr.has("TabIndex")) c.tabIndex = rr.integer("TabIndex");

    const bool needsCaption = c.kind == Kind::Frame || c.kind == Kind::Label || c.kind == Kind::CommandButton
        || c.kind == Kind::OptionButton;
    // For kinds without a caption the key was refused above, so this gives an empty string.
    c.caption = rr.text("Caption", needsCaption);
    if (needsCaption && c.caption.isEmpty()) throw Fault{where, "empty Caption"};
    c.visible = rr.boolean("Visible", true);
    c.backColor = rr.colour("BackColor");
    c.foreColor = rr.colour("ForeColor");
    // The file's codes: BackStyle 1 opaque, 0 transparent; Alignment 0 left, 2 centred;
    // BorderStyle 1 border with caption, 0 neither.
    const int backStyle = rr.integer("BackStyle", 1);
    if (backStyle != 0 && backStyle != 1) throw Fault{where, "BackStyle must be 0 or 1"};
    c.opaque = backStyle == 1;
    const int alignment = rr.integer("Alignment", 0);
    if (alignment != 0 && alignment != 2) throw Fault{where, "Alignment must be 0 or 2"};
    c.centred = alignment == 2;
    const int borderStyle = rr.integer("BorderStyle", 1);
    if (borderStyle != 0 && borderStyle != 1) throw Fault{where, "BorderStyle must be 0 or 1"};
    c.border = borderStyle == 1;
    c.font = rr.font("Font");
    c.min = rr.integer("Min", 0);
    c.max = rr.integer("Max", 32767);
    c.smallChange = rr.integer("SmallChange", 1);
    c.largeChange = rr.integer("LargeChange", 1);
    // Controls that are not scroll bars pass with the defaults 0, 32767, 1 and 1. Min equal to Max
    // is allowed.
    if (c.min < 0 || c.max > 32767 || c.min > c.max) throw Fault{where, "scroll range must lie within 0..32767"};
    if (c.smallChange < 1 || c.largeChange < 1) throw Fault{where, "scroll steps must be at least 1"};
    c.stretch = rr.boolean("Stretch", false);
    c.go = rr.string("go", false);
    c.moves = rr.string("moves", false);

    if (c.kind == Kind::Image) {
        c.picture = rr.string("Picture", true);
        if (!safeResourcePath(c.picture)) throw Fault{where, QStringLiteral("bad Picture path %1").arg(c.picture)};
        // Each step copes with a null from the one before, so a missing Pixels, a value that is no
        // array, a wrong count and a non-integer entry all end in the same message.
        const toml::node *px = t.get("Pixels");
        const toml::array *a = px ? px->as_array() : nullptr;
        const std::optional<int> pw = a && a->size() == 2 ? wholeNumber(a->get(0)) : std::nullopt;
        const std::optional<int> ph = a && a->size() == 2 ? wholeNumber(a->get(1)) : std::nullopt;
        if (!pw || !ph) throw Fault{where, "Pixels must be [width, height]"};
        // Must come after the test for empty values, since it dereferences both.
        if (*pw < 1 || *ph < 1 || *pw > kMaxPictureSide || *ph > kMaxPictureSide)
            throw Fault{where, QStringLiteral("Pixels %1×%2 lie outside 1..%3 pixels").arg(*pw).arg(*ph).arg(kMaxPictureSide)};
        c.pixelWidth = *pw;
        c.pixelHeight = *ph;
    }
    if (c.kind == Kind::Equation) {
        c.formula = rr.string("Formula", true);
        // Parses the notation now, so a bad formula stops the file from loading; the fault text
        // carries the character position, as in "bad formula: unbalanced brace at 7".
        const QString fault = formula::check(c.formula);
        if (!fault.isEmpty()) throw Fault{where, QStringLiteral("bad formula: %1").arg(fault)};
    }
    return c;
}

// A role left out gives an empty string and is no fault here.
QString roleOf(const toml::table &t, const char *key)
{
    const toml::node *n = t.get(key);
    if (!n) return {};
    auto v = n->value<std::string_view>();
    if (!v) throw Fault{"topic", QStringLiteral("role %1 must be a control name").arg(key)};
    return qs(*v);
}

}  // namespace

// Returns nothing on failure and fills error if it is not null; no partly read screen is handed
// out. A control Label1 without a width in Intro/screen.toml gives "Intro/screen.toml: Label1:
// missing property Width".
std::optional<ScreenDefinition> parse(const QString &file, const QByteArray &bytes, LoadError *error)
{
    auto fail = [&](const QString &where, const QString &what) -> std::optional<ScreenDefinition> {
        if (error) error->message = QStringLiteral("%1: %2: %3").arg(file, where, what);
        return std::nullopt;
    };

    toml::table root;
    try {
        root = toml::parse(std::string_view(bytes.constData(), size_t(bytes.size())), file.toStdString());
    } catch (const toml::parse_error &e) {
        // Syntax errors stop here with the line number; faults found later name a place in the
        // screen instead, not a line.
        return fail(QStringLiteral("line %1").arg(e.source().begin.line), QStringLiteral("bad TOML: %1").arg(qs(e.description())));
    }

    ScreenDefinition s;
    s.file = file;
    try {
        Reader w(root, "window");
        w.onlyKeys({"name", "Caption", "Visible", "BackColor", "Font", "ClientWidth", "ClientHeight", "topic", "question", "control"});
        // Read before the controls, because readControl compares each parent with it.
        s.name = w.string("name", true);
        s.caption = w.text("Caption", true);
        s.visible = w.boolean("Visible", true);
        s.backColor = w.colour("BackColor");
        // Without a Font key the definition keeps its default font.
        if (auto f = w.font("Font")) s.font = *f;
        // A window no larger than a 4K screen shows whole.
        s.clientWidth = w.bounded("ClientWidth", 1, kMaxClientWidth);
        s.clientHeight = w.bounded("ClientHeight", 1, kMaxClientHeight);

        if (const toml::node *tn = root.get("topic")) {
            const toml::table *t = tn->as_table();
            if (!t) throw Fault{"topic", "must be a table"};
            Reader tr(*t, "topic");
            QStringList keys{"number", "theory_colour", "test_colour"};
            // The accepted keys and the loop that fills the roles both draw on def::roles(), so a
            // role added to that list is accepted and stored without a change here.
            for (const Role &role : def::roles()) keys << role.key;
            tr.onlyKeys(keys);
            TopicRoles roles;
            roles.number = tr.integer("number");
            // role.member is a pointer to a member of TopicRoles, so each pass fills the field
            // belonging to that role's key.
            for (const Role &role : def::roles()) roles.*role.member = roleOf(*t, role.key);
            if (auto c = tr.colour("theory_colour")) roles.theoryColour = *c;
            if (auto c = tr.colour("test_colour")) roles.testColour = *c;
            // Set only if the file has a topic table, so an unset topic means there was none.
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
                // The count is checked before the entries are read, so a stored question has
                // exactly three wrong indexes.
                if (!wa || wa->size() != 3) throw Fault{QStringLiteral("question %1").arg(q.number), "wrong must list three indexes"};
                for (const toml::node &i : *wa) {
                    const std::optional<int> v = wholeNumber(&i);
                    if (!v) throw Fault{QStringLiteral("question %1").arg(q.number), "wrong must list three indexes"};
                    q.wrong << *v;
                }
                s.questions << q;
            }
        }

        if (const toml::node *cn = root.get("control")) {
            const toml::array *ca = cn->as_array();
            if (!ca) throw Fault{"control", "must be an array of tables"};
            int ordinal = 0;
            for (const toml::node &n : *ca) {
                // Counted before the entry is checked, so the numbers in messages start at 1.
                ++ordinal;
                const toml::table *ct = n.as_table();
                if (!ct) throw Fault{QStringLiteral("control #%1").arg(ordinal), "must be a table"};
                s.controls << readControl(*ct, s.name, ordinal);
            }
        }
    } catch (const Fault &f) {
        return fail(f.where, f.what);
    }

    // Runs on the complete screen, outside the try block: this check returns its fault as text,
    // which goes straight after the file name.
    if (const QString fault = checkNames(s); !fault.isEmpty()) {
        if (error) error->message = QStringLiteral("%1: %2").arg(file, fault);
        return std::nullopt;
    }
    return s;
}

// A file that cannot be read, parsed or matched to its folder is reported and left out, and the
// rest still load. A screen with faults from crossCheck stays in the result, so a caller must look
// at the faults and not only at the map. With a null faults pointer the messages are dropped.
QMap<QString, ScreenDefinition> loadAll(const QString &root, QStringList *faults)
{
    QMap<QString, ScreenDefinition> screens;
    QDirIterator it(root, {"screen.toml"}, QDir::Files, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext()) files << it.next();
    // The iterator promises no order; sorting makes the faults come out in the same order on every
    // run.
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
        // A screen named Intro must lie at Intro/screen.toml directly under the root. This also
        // keeps names unique, since two files cannot share one path, so the insert below never
        // overwrites a screen.
        if (s->name + "/screen.toml" != shown) {
            if (faults) *faults << QStringLiteral("%1: window: name %2 does not match its folder").arg(shown, s->name);
            continue;
        }
        screens.insert(s->name, *s);
    }
    // Needs the full map, as a screen may refer to one whose file sorts after its own.
    for (const ScreenDefinition &s : screens) {
        const QStringList f = crossCheck(s, screens, root);
        if (faults) *faults << f;
    }
    // Only over a whole set: a title screen that failed to parse has its own message.
    if (screens.size() == files.size())
        if (const QString f = checkTitle(screens); !f.isEmpty() && faults) *faults << f;
    return screens;
}

}  // namespace def
