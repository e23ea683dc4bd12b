#include "shell/screen.h"

#include "selftest/clickrule.h"
#include "shell/controls.h"
#include "shell/formula.h"
#include "shell/text.h"
#include "topic/views.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace shell {

namespace {

QString lowerKey(const QString &name, std::optional<int> index)
{
    return index ? QStringLiteral("%1(%2)").arg(name.toLower()).arg(*index) : name.toLower();
}

}  // namespace

Screen::Screen(const def::Screen &definition) : def_(definition) { build(); }

Screen::~Screen() { delete window_; }

void Screen::build()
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
        QWidget *parent = c.parent.isEmpty() ? static_cast<QWidget *>(window_) : widget(c.parent);
        const def::FontSpec font = c.font.value_or(def_.font);
        QWidget *w = nullptr;
        switch (c.kind) {
        case def::Kind::Frame: {
            w = new FrameWidget(c, text::qfont(font), parent);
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
            s->setTracking(false);
            w = s;
            break;
        }
        case def::Kind::Image: w = new PictureWidget(c, parent); break;
        case def::Kind::Equation: w = new FormulaView(c.formula, parent); break;
        case def::Kind::Form: break;
        }
        if (!w) continue;
        if (c.kind != def::Kind::Label) w->setObjectName(c.key());
        w->setGeometry(pixelRect(c));
        if (!c.visible) w->setHidden(true);
        widgets_.insert(lowerKey(c.name, c.index), w);
        if (!c.index) widgets_.insert(c.name.toLower(), w);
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
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (QWidget *w = widget((*it)->name, (*it)->index)) w->raise();
    }

    // Tab order over the controls that take the focus.
    QList<QPair<int, QWidget *>> focusable;
    for (const def::Control &c : def_.controls) {
        QWidget *w = widget(c.name, c.index);
        if (!w || !c.tabIndex) continue;
        if (c.kind == def::Kind::CommandButton || c.kind == def::Kind::OptionButton || c.kind == def::Kind::VScrollBar)
            focusable << qMakePair(*c.tabIndex, w);
        else
            w->setFocusPolicy(Qt::NoFocus);
    }
    std::sort(focusable.begin(), focusable.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (int i = 1; i < focusable.size(); ++i) QWidget::setTabOrder(focusable[i - 1].second, focusable[i].second);
}

void Screen::bind(const def::Control &c, QWidget *w)
{
    switch (c.kind) {
    case def::Kind::Label:
        if (!c.go.isEmpty())
            QObject::connect(static_cast<LabelWidget *>(w), &LabelWidget::clicked, w, [this, c] { onButton(c); });
        break;
    case def::Kind::CommandButton:
        QObject::connect(static_cast<QPushButton *>(w), &QPushButton::clicked, w, [this, c] { onButton(c); });
        break;
    case def::Kind::OptionButton: {
        const QString array = c.name;
        const int index = c.index.value_or(0);
        QObject::connect(static_cast<QRadioButton *>(w), &QRadioButton::clicked, w,
                         [this, array, index] { onOption(array, index); });
        break;
    }
    case def::Kind::VScrollBar:
        if (!c.moves.isEmpty()) {
            const QString frame = c.moves;
            auto *bar = static_cast<QScrollBar *>(w);
            QObject::connect(bar, &QScrollBar::valueChanged, w, [this, frame](int v) { setFrameTop(frame, -v); });
        }
        break;
    default: break;
    }
}

void Screen::onButton(const def::Control &c)
{
    if (!c.go.isEmpty()) {
        if (navigate) navigate(c.go);
        return;
    }
    if (def_.topic) topic::press(*this, *def_.topic, c.name);
}

void Screen::onOption(const QString &array, int index)
{
    if (!def_.topic) return;
    static const QString prefix = QStringLiteral("option");
    if (!array.toLower().startsWith(prefix)) return;
    const int q = array.mid(prefix.size()).toInt();
    for (const def::Question &question : def_.questions) {
        if (question.number != q) continue;
        for (const selftest::Feedback &f : selftest::clickRule(def_.topic->number, question, index))
            setShown(f.label, f.shown);
    }
}

QWidget *Screen::widget(const QString &name, std::optional<int> index) const
{
    return widgets_.value(lowerKey(name, index));
}

void Screen::setShown(const QString &name, bool shown)
{
    if (QWidget *w = widget(name)) w->setHidden(!shown);
}

bool Screen::isShown(const QString &name) const
{
    QWidget *w = widget(name);
    return w && !w->isHidden();
}

void Screen::setFrameTop(const QString &frame, int twips)
{
    QWidget *w = widget(frame);
    const def::Control *c = def_.find(frame);
    if (!w || !c) return;
    frameTops_.insert(frame.toLower(), twips);
    def::Control moved = *c;
    moved.top = twips;
    w->setGeometry(pixelRect(moved));
}

int Screen::frameTop(const QString &frame) const { return frameTops_.value(frame.toLower()); }

void Screen::setFrameColour(const QString &frame, def::Colour c)
{
    if (auto *f = get<FrameWidget>(frame)) f->setBackColor(c.toQColor());
}

int Screen::barValue(const QString &bar) const
{
    auto *b = get<QScrollBar>(bar);
    return b ? b->value() : 0;
}

void Screen::focusFirst()
{
    QList<QPair<int, QWidget *>> candidates;
    for (const def::Control &c : def_.controls) {
        if (!c.tabIndex) continue;
        QWidget *w = widget(c.name, c.index);
        if (w && w->focusPolicy() != Qt::NoFocus && w->isVisibleTo(window_)) candidates << qMakePair(*c.tabIndex, w);
    }
    if (candidates.isEmpty()) return;
    std::sort(candidates.begin(), candidates.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    candidates.first().second->setFocus(Qt::OtherFocusReason);
}

}  // namespace shell
