// Picture elements: both stretch modes, and decoding once per screen.
#include "shell/widgets.h"
#include "support/course.h"

#include <QScrollBar>

namespace {

// Draws picture widgets from the fixture folder off screen and compares their pixels with the
// decoded image, once stretched and once at its own size. The stretched case goes through drawn(),
// which puts the widget on a red parent so that uncovered places stand out. The last test opens
// real screens and watches the widget's shared decode counter while they are painted, hidden,
// reopened and scrolled.
const QString kFixtures = QStringLiteral(SOURCE_DIR "/tests/fixtures/");

QImage drawn(const def::Control &c)
{
    QWidget parent;
    // The extra 20 px leave a red strip to the right of and below the picture for the checks just
    // outside it.
    parent.resize(def::px(c.left + c.width) + 20, def::px(c.top + c.height) + 20);
    parent.setAutoFillBackground(true);
    QPalette pal;
    pal.setColor(QPalette::Window, Qt::red);
    parent.setPalette(pal);
    auto *w = new shell::PictureWidget(c, &parent, kFixtures);
    w->setGeometry(shell::pixelRect(c));
    return parent.grab().toImage();
}

}  // namespace

class PicturesTest : public QObject {
    Q_OBJECT
private slots:
    void stretchedFillsItsRectangle()
    {
        def::Control c;
        c.kind = def::Kind::Image;
        c.picture = "plain.jpg";
        c.left = 150;
        c.top = 150;
        c.width = 3000;  // 200 × 60 px: other proportions than the picture's
        c.height = 900;
        c.stretch = true;
        const QImage img = drawn(c);
        const QRect r = shell::pixelRect(c);
        for (const QPoint p : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight(), r.center()})
            QVERIFY2(img.pixelColor(p) != QColor(Qt::red), "a bar of the background shows inside the picture");
        // right() is the last covered column: 10 px plus a width of 200 ends at 209, so 210 must
        // be red.
        QCOMPARE(img.pixelColor(r.right() + 1, r.center().y()), QColor(Qt::red));
        QCOMPARE(img.pixelColor(r.center().x(), r.bottom() + 1), QColor(Qt::red));
        // The whole picture is mapped onto the rectangle: its corners land in the rectangle's.
        QWidget parent;
        // The temporary widget is gone after this statement; the image is a value of its own and
        // stays valid.
        const QImage own = shell::PictureWidget(c, &parent, kFixtures).image();
        auto near = [](QColor a, QColor b) {
            // Sums the three channel differences, about 20 each at the limit, because scaling
            // blends neighbouring pixels.
            return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) <= 60;
        };
        // One pixel in from the corner on both sides.
        QVERIFY(near(img.pixelColor(r.bottomRight() - QPoint(1, 1)), own.pixelColor(own.width() - 2, own.height() - 2)));
        QVERIFY(near(img.pixelColor(r.topRight() + QPoint(-1, 1)), own.pixelColor(own.width() - 2, 1)));
    }

    void unstretchedIsDrawnAtItsOwnSize()
    {
        def::Control c;
        c.kind = def::Kind::Image;
        c.picture = "plain.jpg";
        c.stretch = false;
        QWidget parent;
        auto *w = new shell::PictureWidget(c, &parent, kFixtures);
        const QImage own = w->image();
        QVERIFY(!own.isNull());
        w->setGeometry(QRect(QPoint(0, 0), own.size()));
        // One known format without transparency, so the pixel values can be compared exactly.
        const QImage shot = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shot.size(), own.size());
        // Nothing is scaled here, so no tolerance is needed.
        QCOMPARE(shot.pixel(own.width() / 3, own.height() / 3), own.pixel(own.width() / 3, own.height() / 3));
        QCOMPARE(shot.pixel(own.width() - 1, own.height() - 1), own.pixel(own.width() - 1, own.height() - 1));
    }

    void decodedOnceWhenBuilt()
    {
        testing::Course c;
        // The counter is shared by all picture widgets and may already be above zero, so
        // differences are checked.
        const int before = shell::PictureWidget::decodeCount();
        shell::BuiltScreen *astr = c.open("astr");
        QCOMPARE(shell::PictureWidget::decodeCount() - before, 1);
        astr->window()->grab();
        c.registry().goTo("astr", "smist");
        shell::BuiltScreen *topic = c.open("astr_nauka");
        c.registry().hide("astr_nauka");
        // Taken after the first build of the topic; from here on the count must not move.
        const int built = shell::PictureWidget::decodeCount();
        c.open("astr_nauka");
        // `topic` is used again after hiding and reopening, so the screen must be the same object.
        // Scrolling to the end makes the grab paint the lower part of the page as well.
        if (auto *bar = topic->get<QScrollBar>("VScroll1")) bar->setValue(bar->maximum());
        topic->window()->grab();
        QCOMPARE(shell::PictureWidget::decodeCount(), built);
    }
};

QTEST_MAIN(PicturesTest)
#include "tst_pictures.moc"
