/*
 * Paints a screen's window, frames, labels and pictures, in pixels worked out from twip
 * definitions. Constructors copy what they need from the definition, with palette colours in place
 * of absent ones, and the paint handlers work from those members. Labels break their text at paint
 * time, when the width is known, while pictures are decoded in the constructor and only drawn
 * later. Clicks on labels and the closing of the window leave as signals.
 */
#include "shell/widgets.h"

#include "shell/text.h"

#include <QApplication>
#include <QCloseEvent>
#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

namespace shell {

namespace {

QColor buttonFace() { return QApplication::palette().color(QPalette::Button); }
QColor buttonTextColour() { return QApplication::palette().color(QPalette::ButtonText); }

QColor colourOr(const std::optional<def::Colour> &c, const QColor &fallback)
{
    return c ? c->toQColor() : fallback;
}

// Goes up once a picture file is opened, whether or not it then decodes; shared by the whole
// process and never reset.
int decodes = 0;

}  // namespace

QRect pixelRect(const def::Control &c)
{
    const int l = def::px(c.left), t = def::px(c.top);
    // Both edges are converted and the size is their difference, so controls that share a twip
    // edge share a pixel edge too. The sum is taken in 64 bits so that it cannot overflow an int.
    const int r = def::px(qint64(c.left) + c.width), b = def::px(qint64(c.top) + c.height);
    return QRect(l, t, qMax(1, r - l), qMax(1, b - t));
}

WindowWidget::WindowWidget(const def::ScreenDefinition &s) : back_(colourOr(s.backColor, buttonFace()))
{
    setWindowTitle(s.caption);
    setObjectName(s.name);
    resize(def::px(s.clientWidth), def::px(s.clientHeight));
    setFont(text::qfont(s.font));
    // Qt no longer clears the window before painting, so paintEvent has to cover all of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void WindowWidget::closeEvent(QCloseEvent *e)
{
    e->accept();
    emit closed();
}

void WindowWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), back_);
}

FrameWidget::FrameWidget(const def::Control &c, const QFont &captionFont, QWidget *parent)
    : QWidget(parent), back_(colourOr(c.backColor, buttonFace())), fore_(colourOr(c.foreColor, buttonTextColour())),
      caption_(c.caption), border_(c.border), font_(captionFont)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FrameWidget::setBackColor(const QColor &c)
{
    if (back_ == c) return;
    back_ = c;
    update();
}

void FrameWidget::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    p.fillRect(e->rect(), back_);
    if (!border_) return;
    const QFontMetrics fm(font_);
    const int capY = fm.height() / 2;  // the border runs through the caption's middle
    const QRect box = rect().adjusted(0, capY, -1, -1);
    // Etched line: shadow, then highlight one pixel in.
    p.setPen(back_.darker(150));
    // A one-pixel pen draws one column and row beyond the rectangle's size: in a frame 100 wide
    // the shadow spans columns 0 to 98 and the highlight 1 to 99, so neither is clipped.
    p.drawRect(box.adjusted(0, 0, -1, -1));
    p.setPen(back_.lighter(135));
    p.drawRect(box.adjusted(1, 1, 0, 0));
    const int capX = 8;
    const int capW = fm.horizontalAdvance(caption_);
    // Opens a gap in the border, so it must come after the lines and before the text. A caption 40
    // pixels wide clears columns 6 to 49.
    p.fillRect(QRect(capX - 2, 0, capW + 4, fm.height()), back_);
    p.setFont(font_);
    p.setPen(fore_);
    p.drawText(QPoint(capX, fm.ascent()), caption_);
}

LabelWidget::LabelWidget(const def::Control &c, const def::FontSpec &font, QWidget *parent)
    : QWidget(parent), caption_(c.caption), spec_(font), font_(text::qfont(font)),
      back_(colourOr(c.backColor, buttonFace())), fore_(colourOr(c.foreColor, buttonTextColour())),
      opaque_(c.opaque), centred_(c.centred)
{
    setFocusPolicy(Qt::NoFocus);
}

void LabelWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (opaque_) p.fillRect(rect(), back_);
    p.setFont(font_);
    p.setPen(fore_);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFontMetricsF fm(font_);
    const qreal lh = text::lineHeight(spec_);
    if (layoutWidth_ != width()) {  // laid out once per width, not on every paint
        lines_ = text::layout(caption_, font_, width());
        layoutWidth_ = width();
    }
    qreal y = 0;
    for (const text::Line &l : std::as_const(lines_)) {
        if (y >= height()) break;  // the rest lies below the label and is cut off
        const qreal x = centred_ ? (width() - l.width) / 2.0 : 0.0;
        p.drawText(QPointF(x, y + fm.ascent()), l.text);
        y += lh;
    }
}

void LabelWidget::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) pressed_ = true;
}

void LabelWidget::mouseReleaseEvent(QMouseEvent *e)
{
    // Qt sends the release to the widget that took the press, wherever the pointer is by then,
    // hence the rect() test. The flag is cleared first, so a release outside ends the press too.
    const bool was = pressed_;
    pressed_ = false;
    if (was && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}

PictureWidget::PictureWidget(const def::Control &c, QWidget *parent, const QString &root)
    : QWidget(parent), stretch_(c.stretch)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFile f(root + c.picture);
    // image_ stays null, which paintEvent shows as a black rectangle.
    if (!f.open(QIODevice::ReadOnly)) return;
    ++decodes;
    QBuffer buffer;
    buffer.setData(f.readAll());
    QImageReader reader(&buffer, "JPEG");
    // A stretched picture larger than its rectangle (in device pixels) is
    // decoded straight to that size, so that drawing it is a copy.
    const qreal dpr = qApp->devicePixelRatio();
    const QSize shown = c.stretch ? (QSizeF(pixelRect(c).size()) * dpr).toSize() : QSize();
    const QSize own = reader.size();
    // Only a picture larger both ways is shrunk here; otherwise paintEvent does the scaling. At
    // ratio 1.5 a 200×100 rectangle is 300×150 device pixels, so an 800×400 picture is decoded to
    // 300×150.
    const bool shrink = !shown.isEmpty() && shown.width() < own.width() && shown.height() < own.height();
    if (shrink) reader.setScaledSize(shown);
    // Kept in three bytes a pixel, a quarter less than the decoder's four.
    image_ = reader.read().convertToFormat(QImage::Format_RGB888);
    if (shrink) image_.setDevicePixelRatio(dpr);
}

int PictureWidget::decodeCount() { return decodes; }

void PictureWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QImage &img = image_;
    if (img.isNull()) {
        p.fillRect(rect(), Qt::black);
        return;
    }
    if (stretch_) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(rect(), img);
    } else {
        p.fillRect(rect(), Qt::black);
        p.drawImage(QPoint(0, 0), img);
    }
}

QString buttonText(const QString &caption, const QFont &font, int buttonWidthPx)
{
    const int usable = buttonWidthPx - 6;  // the platform button's own margins
    // A caption that fits comes back unchanged: on an 80 pixel button, up to 74 pixels.
    if (QFontMetrics(font).horizontalAdvance(caption) <= usable) return caption;
    QStringList parts;
    for (const text::Line &l : text::layout(caption, font, usable)) parts << l.text.trimmed();
    return parts.join('\n');
}

}  // namespace shell
