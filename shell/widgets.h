// The custom-painted kinds: window, frame, label and picture.
#pragma once

#include "shell/definition.h"
#include "shell/text.h"

#include <QImage>
#include <QWidget>

class QPushButton;

namespace shell {

// A screen's top-level window: client area filled with its background.
class WindowWidget : public QWidget {
    Q_OBJECT
public:
    explicit WindowWidget(const def::ScreenDefinition &screen);

signals:
    // The pupil closed the window.
    void closed();

protected:
    void closeEvent(QCloseEvent *e) override;
    void paintEvent(QPaintEvent *) override;

private:
    QColor back_;
};

// A frame: its back colour, and unless borderless an etched border with the caption on it.
class FrameWidget : public QWidget {
    Q_OBJECT
public:
    FrameWidget(const def::Control &c, const QFont &captionFont, QWidget *parent);
    void setBackColor(const QColor &c);
    QColor backColor() const { return back_; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor back_;
    QColor fore_;
    QString caption_;
    bool border_;
    QFont font_;
};

// A label: its text broken into lines by the course's rule, left-aligned or
// centred, on its back colour or transparent; a click is a press and release inside it.
class LabelWidget : public QWidget {
    Q_OBJECT
public:
    LabelWidget(const def::Control &c, const def::FontSpec &font, QWidget *parent);
    QString caption() const { return caption_; }
    const def::FontSpec &fontSpec() const { return spec_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QString caption_;
    def::FontSpec spec_;
    QFont font_;
    QColor back_, fore_;
    bool opaque_;
    bool centred_;
    bool pressed_ = false;
    QList<text::Line> lines_;
    int layoutWidth_ = -1;
};

// A picture: the decoded JPEG at its own size from the top left, or stretched over the rectangle.
class PictureWidget : public QWidget {
    Q_OBJECT
public:
    // Decodes the picture once, from root + the control's Picture path.
    PictureWidget(const def::Control &c, QWidget *parent, const QString &root = QStringLiteral(":/content/"));
    const QImage &image() const { return image_; }
    bool stretched() const { return stretch_; }
    // How many pictures have been decoded in this run.
    static int decodeCount();

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QImage image_;
    bool stretch_;
};

// A push button's caption, broken onto lines when the button is narrower than it.
QString buttonText(const QString &caption, const QFont &font, int buttonWidthPx);

// Pixel rectangle of a control from its twip edges.
QRect pixelRect(const def::Control &c);

}  // namespace shell
