// Screen definitions: the window and the tree of its controls, as loaded
// from the embedded TOML files under content/<screen>/screen.toml.
#pragma once

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace def {

enum class Kind { Form, Frame, Label, CommandButton, OptionButton, VScrollBar, Image, Equation };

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

// Default colours: the platform's button face and button text.
enum class SystemColour { ButtonFace, ButtonText };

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
    int backStyle = 1;                // 1 opaque, 0 transparent
    int alignment = 0;                // 0 left, 2 centred
    int borderStyle = 1;              // 1 border with caption, 0 neither
    std::optional<FontSpec> font;     // unset: the window's font
    int min = 0, max = 32767, smallChange = 1, largeChange = 1;
    bool stretch = false;
    QString picture;                  // resource path below content/, e.g. "astr/Image3.jpg"
    int pixelWidth = 0, pixelHeight = 0;
    QString formula;                  // linear notation of the formula drawer

    // Handler targets.
    QString go;     // screen that a click opens
    QString moves;  // frame that a scroll bar moves

    QString key() const;  // name, with [index] for array elements
};

// Role table of a topic screen; empty strings for roles the screen lacks.
struct TopicRoles {
    int number = 0;
    QString firstPage, firstBar, secondPage, secondBar, testFrame, testBar, navFrame;
    QString testButton, theoryButton, nextPageButton, prevPageButton;
    Colour theoryColour{0xFFC0C0}, testColour{0xFF80FF};
};

// One self-test question: its answer key and the index tied to each wrong-answer label.
struct Question {
    int number = 0;
    int key = 0;
    QList<int> wrong;  // indexes tied to nepr<t><q>1..3
};

struct Screen {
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

// Feedback label names of question q on topic t.
QString rightLabelName(int topic, int question);
QString wrongLabelName(int topic, int question, int k);

struct LoadError {
    QString message;  // "file: control: fault"
};

// Parses one definition. On a fault returns nullopt and sets error.
std::optional<Screen> parse(const QString &file, const QByteArray &toml, LoadError *error);

// Checks the targets of one screen against all screens (go targets, roles, questions).
// Pictures are looked for below root.
QStringList crossCheck(const Screen &screen, const QMap<QString, Screen> &all, const QString &root);

// Loads every screen below a resource or file directory (one folder per screen,
// each with screen.toml). Returns all faults found; the map holds the good ones.
QMap<QString, Screen> loadAll(const QString &root, QStringList *faults);

inline constexpr int kTwipsPerPixel = 15;
inline int px(int twips)
{
    // floor division: edges stay on their pixel grid for negative values too
    return twips >= 0 ? twips / kTwipsPerPixel : -((-twips + kTwipsPerPixel - 1) / kTwipsPerPixel);
}

}  // namespace def
