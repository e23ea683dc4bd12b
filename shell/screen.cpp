/*
 * Turns one screen definition into live widgets and lets callers work on them by name. The
 * constructor runs build(), which creates the controls, records them in widgets_ under a
 * lower-case key and has bind() turn their Qt signals into clicked and barChanged. Later calls
 * find a control through widget(); with an unknown name they change nothing, or answer null, false
 * or 0. Frame tops are kept in twips in frameTops_ beside the rounded pixel geometry, so they read
 * back exactly as set.
 */
#include "shell/screen.h"

#include "shell/controls.h"
#include "shell/formula.h"
#include "shell/text.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace shell {

namespace {

// "Opt1" with index 2 gives "opt1(2)"; without an index it gives "opt1". Storing and looking up
// both go through here, so the two spellings cannot drift apart.
QString lowerKey(const QString &name, std::optional<int> index)
{
    return index ? QStringLiteral("%1(%2)").arg(name.toLower()).arg(*index) : name.toLower();
}

}  // namespace

BuiltScreen::BuiltScreen(const def::ScreenDefinition &definition, QObject *parent) : QObject(parent), def_(definition)
{
    build();
}

// The controls were created with the window or one of its frames as parent, so Qt deletes them
// along with it.
BuiltScreen::~BuiltScreen() { delete window_; }

void BuiltScreen::build()
{
    text::registerFonts();
    window_ = new WindowWidget(def_);

    // Frames first, so that their children have a parent to stand in.
    QList<const def::Control *> order;
    for (const def::Control &c : def_.controls)
        if (c.kind == def::Kind::Frame) order << &c;
    for (const def::Control &c : def_.controls)
        if (c.kind != def::Kind::Frame) order << &c;

    for (const def::Control *cp : order) {
        const def::Control &c = *cp;
        // The parent frame is found through widgets_, which works only because the frames come
        // first in `order`.
        QWidget *parent = c.parent.isEmpty() ? static_cast<QWidget *>(window_) : widget(c.parent);
        const def::FontSpec font = c.font.value_or(def_.font);
        QWidget *w = nullptr;
        switch (c.kind) {
        case def::Kind::Frame: {
            w = new FrameWidget(c, text::qfont(font), parent);
            // frameTop() must answer in twips before any setFrameTop() call, and the pixel
            // geometry has lost that precision.
            frameTops_.insert(c.name.toLower(), c.top);
            break;
        }
        case def::Kind::Label: w = new LabelWidget(c, font, parent); break;
        case def::Kind::CommandButton: {
            auto *b = new PushButton(parent);
            b->setText(buttonText(c.caption, window_->font(), pixelRect(c).width()));
            b->setAutoDefault(false);
            w = b;
            break;
        }
        case def::Kind::OptionButton: {
            auto *o = new OptionButton(c.caption, parent);
            QPalette pal = o->palette();
            // The Window colour is the one that gets painted: the lines below make it the
            // background role and turn filling on. Without the fill, the parent would show
            // through.
            pal.setColor(QPalette::Window, c.backColor ? c.backColor->toQColor() : pal.color(QPalette::Button));
            o->setPalette(pal);
            o->setBackgroundRole(QPalette::Window);
            o->setAutoFillBackground(true);
            w = o;
            break;
        }
        case def::Kind::VScrollBar: {
            auto *s = new ScrollBar(parent);
            s->setRange(c.min, c.max);
            s->setSingleStep(c.smallChange);
            s->setPageStep(c.largeChange);
            // With tracking off, a drag gives one valueChanged, on release, instead of one for
            // each step of the slider.
            s->setTracking(false);
            w = s;
            break;
        }
        case def::Kind::Image: w = new PictureWidget(c, parent); break;
        case def::Kind::Equation: w = new FormulaView(c.formula, parent); break;
        }
        if (!w) continue;
        w->setObjectName(c.key());
        w->setGeometry(pixelRect(c));
        // Controls not hidden explicitly appear together with the window; the explicit hide keeps
        // this one down when the window is shown.
        if (!c.visible) w->setHidden(true);
        // An array element is reachable only with its index: widget("Opt1") does not find
        // "opt1(2)".
        widgets_.insert(lowerKey(c.name, c.index), w);
        if (!c.index) widgets_.insert(c.name.toLower(), w);
        // Connected last, so that a range set above which moves the bar's value raises no
        // barChanged during building.
        bind(c, w);
    }

    // Stacking: the first child of each parent is drawn on top.
    for (const QString &parent : [&] {
             QStringList parents{QString()};
             for (const def::Control &c : def_.controls)
                 if (c.kind == def::Kind::Frame) parents << c.name;
             return parents;
         }()) {
        const QList<const def::Control *> kids = def_.childrenOf(parent);
        // Raising in reverse leaves the first child on top: for A, B, C the calls go C, B, A.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (QWidget *w = widget((*it)->name, (*it)->index)) w->raise();
    }

    // Tab order over the controls that take the focus.
    QList<QPair<int, QWidget *>> focusable;
    // Of the controls with a tab index, only buttons, option buttons and scroll bars join the
    // chain; the others lose the focus altogether.
    for (const def::Control &c : def_.controls) {
        QWidget *w = widget(c.name, c.index);
        if (!w || !c.tabIndex) continue;
        if (c.kind == def::Kind::CommandButton || c.kind == def::Kind::OptionButton || c.kind == def::Kind::VScrollBar)
            focusable << qMakePair(*c.tabIndex, w);
        else
            w->setFocusPolicy(Qt::NoFocus);
    }
    std::sort(focusable.begin(), focusable.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    // The chain is linked pair by pair in rising order: indexes 0, 2, 5 link 0 to 2, then 2 to 5.
    // Gaps do no harm.
    for (int i = 1; i < focusable.size(); ++i) QWidget::setTabOrder(focusable[i - 1].second, focusable[i].second);
}

// The casts rely on build() having made the widget class that belongs to c.kind. The lambdas hold
// their own copy of the name, spelled as in the definition, not in lower case.
void BuiltScreen::bind(const def::Control &c, QWidget *w)
{
    const QString name = c.name;
    const int index = c.index.value_or(-1);
    switch (c.kind) {
    case def::Kind::Label:
        connect(static_cast<LabelWidget *>(w), &LabelWidget::clicked, this, [this, name, index] { emit clicked(name, index); });
        break;
    case def::Kind::CommandButton:
    case def::Kind::OptionButton:
        connect(static_cast<QAbstractButton *>(w), &QAbstractButton::clicked, this,
                [this, name, index] { emit clicked(name, index); });
        break;
    case def::Kind::VScrollBar:
        connect(static_cast<QScrollBar *>(w), &QScrollBar::valueChanged, this, [this, name](int v) { emit barChanged(name, v); });
        break;
    default: break;
    }
}

QWidget *BuiltScreen::widget(const QString &name, std::optional<int> index) const
{
    return widgets_.value(lowerKey(name, index));
}

void BuiltScreen::setShown(const QString &name, bool shown)
{
    if (QWidget *w = widget(name)) w->setHidden(!shown);
}

bool BuiltScreen::isShown(const QString &name) const
{
    QWidget *w = widget(name);
    // Asks for the control's own hidden flag, so the answer stays true while the window or the
    // frame around it is hidden.
    return w && !w->isHidden();
}

void BuiltScreen::setFrameTop(const QString &frame, int twips)
{
    QWidget *w = widget(frame);
    const def::Control *c = def_.find(frame);
    if (!w || !c) return;
    frameTops_.insert(frame.toLower(), twips);
    const int top = def::px(twips);
    // Both edges are converted from twips and the height is their difference, so the bottom edge
    // lands on its own rounded pixel wherever the frame moves. The sum is made in 64 bits so that
    // it cannot overflow, and the height stays at least 1.
    w->setGeometry(def::px(c->left), top, w->width(), qMax(1, def::px(qint64(twips) + c->height) - top));
}

int BuiltScreen::frameTop(const QString &frame) const { return frameTops_.value(frame.toLower()); }

void BuiltScreen::setFrameColour(const QString &frame, def::Colour c)
{
    if (auto *f = get<FrameWidget>(frame)) f->setBackColor(c.toQColor());
}

int BuiltScreen::barValue(const QString &bar) const
{
    // get() casts by type, so a name that belongs to another kind of control counts as missing and
    // gives 0.
    auto *b = get<QScrollBar>(bar);
    return b ? b->value() : 0;
}

void BuiltScreen::focusFirst()
{
    QList<QPair<int, QWidget *>> candidates;
    for (const def::Control &c : def_.controls) {
        if (!c.tabIndex) continue;
        QWidget *w = widget(c.name, c.index);
        // isVisibleTo() ignores whether the window itself is up, but leaves out controls inside a
        // hidden frame. With index 4 hidden and 7 and 9 shown, 7 gets the focus.
        if (w && w->focusPolicy() != Qt::NoFocus && w->isVisibleTo(window_)) candidates << qMakePair(*c.tabIndex, w);
    }
    if (candidates.isEmpty()) return;
    std::sort(candidates.begin(), candidates.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    candidates.first().second->setFocus(Qt::OtherFocusReason);
}

}  // namespace shell
