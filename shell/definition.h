// Screen definitions: the window and the tree of its controls, as the loader
// reads them from content/<screen>/screen.toml. Plain data, no file format.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace def {

enum class Kind { Frame, Label, CommandButton, OptionButton, VScrollBar, Image, Equation };

QString kindName(Kind k);
std::optional<Kind> kindFromName(const QString &name);

// A colour as the definitions write it: 0x00BBGGRR.
struct Colour {
    quint32 bgr = 0;
    QColor toQColor() const { return QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff)); }
    bool operator==(const Colour &o) const = default;
};

struct FontSpec {
    QString name = QStringLiteral("MS Sans Serif");
    double size = 9.75;  // points
    bool bold = false;
    bool italic = false;
    bool operator==(const FontSpec &o) const = default;
};

struct Control {
    Kind kind = Kind::Label;
    QString name;
    std::optional<int> index;  // element of a control array
    QString parent;            // empty: the window
    int left = 0, top = 0, width = 0, height = 0;  // twips
    std::optional<int> tabIndex;

    QString caption;
    bool visible = true;
    std::optional<Colour> backColor;  // unset: button face
    std::optional<Colour> foreColor;  // unset: button text
    bool opaque = true;               // a label fills its rectangle with its back colour
    bool centred = false;             // a label's lines are centred, not left-aligned
    bool border = true;               // a frame draws its etched border and caption
    std::optional<FontSpec> font;     // unset: the window's font
    int min = 0, max = 32767, smallChange = 1, largeChange = 1;
    bool stretch = false;
    QString picture;                  // resource path below content/, e.g. "astr/Image3.jpg"
    int pixelWidth = 0, pixelHeight = 0;
    QString formula;                  // linear notation of the formula drawer

    // Handler targets.
    QString go;     // screen that a click opens
    QString moves;  // frame that a scroll bar moves

    QString key() const;  // name, with (index) for array elements
};

// Role table of a topic screen; empty strings for roles the screen lacks.
struct TopicRoles {
    int number = 0;
    QString firstPage, firstBar, secondPage, secondBar, testFrame, testBar, navFrame;
    QString testButton, theoryButton, nextPageButton, prevPageButton;
    Colour theoryColour{0xFFC0C0}, testColour{0xFF80FF};
};

// One role of the table: its key in the definition's [topic] table, where it
// is kept, the kind of control it names, and whether every topic has it.
struct Role {
    const char *key;
    QString TopicRoles::*member;
    Kind kind;
    bool required;
};
const QList<Role> &roles();

// One self-test question: its answer key and the index tied to each wrong-answer label.
struct Question {
    int number = 0;
    int key = 0;
    QList<int> wrong;  // indexes tied to nepr<t><q>1..3
};

// The option array of question q, and the feedback labels of question q on topic t.
QString optionArrayName(int question);
QString rightLabelName(int topic, int question);
QString wrongLabelName(int topic, int question, int k);

struct ScreenDefinition {
    QString file;  // where the definition came from, for messages
    QString name;
    QString caption;
    bool visible = true;
    std::optional<Colour> backColor;
    FontSpec font;
    int clientWidth = 0, clientHeight = 0;
    QList<Control> controls;  // in file order: a parent's children in stacking order, top first
    std::optional<TopicRoles> topic;
    QList<Question> questions;

    const Control *find(const QString &name, std::optional<int> index = std::nullopt) const;
    QList<const Control *> childrenOf(const QString &parent) const;  // empty parent: the window's
    QList<const Control *> array(const QString &name) const;
};

inline constexpr int kTwipsPerPixel = 15;

// Pixels of a twip edge, rounded down, so that edges stay on their pixel grid
// for negative values too. Takes any sum of two ints without overflow.
constexpr int px(qint64 twips)
{
    qint64 q = twips / kTwipsPerPixel;
    if (twips % kTwipsPerPixel < 0) --q;
    return int(q);
}

// The bounds the loader holds every definition to. They lie far above the
// course's own (its tallest page is 39,700 twips) and keep every edge sum and
// pixel conversion far inside int.
inline constexpr int kMaxTwips = 1'000'000;                       // |Left|, |Top|, Width, Height
inline constexpr int kMaxClientWidth = 3840 * kTwipsPerPixel;     // a window a 4K screen shows whole
inline constexpr int kMaxClientHeight = 2160 * kTwipsPerPixel;
inline constexpr int kMaxCaption = 10'000;                        // characters
inline constexpr int kMaxPictureSide = 4096;                      // pixels, either way
inline constexpr double kMinFontSize = 6, kMaxFontSize = 72;      // points

}  // namespace def
