// The labels' own line breaking and drawing.
#include "shell/text.h"
#include "shell/widgets.h"

#include <QtTest>

// Checks text::layout and text::blankRuns on plain strings, then draws real label widgets off
// screen and examines the pixels. The drawing tests fill a def::Control, pass it to drawn() and
// look for dark text or the parent's colour in the returned image. Control sizes are in units of
// 15 to the pixel, so a width of 1500 is 100 px. The fonts are registered once before the first
// test, because line breaks and distances depend on them.
class LabelsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { text::registerFonts(); }

    void breaking_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("stored break") << QString("один\nдва") << 300 << QStringList{"один", "два"};
        QTest::newRow("CR LF") << QString("один\r\nдва") << 300 << QStringList{"один", "два"};
        // The blank at a break stays at the end of its line, so no character of the caption is
        // dropped.
        QTest::newRow("wrap at blank") << QString("слово слово слово") << 50 << QStringList{"слово ", "слово ", "слово"};
        QTest::newRow("blanks kept") << QString("а      б") << 300 << QStringList{"а      б"};
        QTest::newRow("leading indent") << QString("      а") << 300 << QStringList{"      а"};
        QTest::newRow("empty paragraph") << QString("а\n\nб") << 300 << QStringList{"а", "", "б"};
        // A break at the very end adds no empty line, unlike the doubled break in the row above.
        QTest::newRow("trailing break") << QString("а\n") << 300 << QStringList{"а"};
        // The empty list means that no exact lines are expected: where the word is cut depends on
        // the glyph widths, so breaking() checks general rules instead.
        QTest::newRow("long word cut") << QString("ааааааааааааааааааа") << 40 << QStringList{};
    }
    void breaking()
    {
        QFETCH(QString, caption);
        QFETCH(int, width);
        QFETCH(QStringList, lines);
        const QFont f = text::qfont({});
        QStringList got;
        for (const text::Line &l : text::layout(caption, f, width)) {
            got << l.text;
            // A line may be wider than asked only if it has no blank to break at.
            QVERIFY(l.width <= width || l.text.count(' ') == 0);
        }
        if (lines.isEmpty()) {
            QVERIFY(got.size() > 1);
            // Joined without a separator, the pieces must give the word back with nothing lost,
            // doubled or inserted.
            QCOMPARE(got.join(""), caption);
        } else {
            QCOMPARE(got, lines);
        }
    }

    void indentHasSixBlanksWidth()
    {
        const QFont f = text::qfont({});
        const QList<text::Run> runs = text::blankRuns(text::layout("      Текст", f, 400).first(), f);
        // The six blanks must come back as a single run, not as six.
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs[0].x0, 0.0);
        QCOMPARE(runs[0].x1, QFontMetricsF(f).horizontalAdvance("      "));
    }

    // Draws a label into a parent of a known colour and returns the picture.
    static QImage drawn(const def::Control &c, const QColor &under)
    {
        QWidget parent;
        parent.resize(200, 100);
        parent.setAutoFillBackground(true);
        QPalette pal;
        pal.setColor(QPalette::Window, under);
        parent.setPalette(pal);
        // The parent owns the label and deletes it on return; the image outlives both.
        auto *l = new shell::LabelWidget(c, c.font.value_or(def::FontSpec{}), &parent);
        l->setGeometry(shell::pixelRect(c));
        // Grabbing the parent rather than the label brings in whatever shows through a transparent
        // label.
        return parent.grab().toImage();
    }

    // A 9.75 pt label's drawn lines stand 16 px apart, bold or not.
    void drawnLinesSixteenApart_data()
    {
        QTest::addColumn<bool>("bold");
        QTest::newRow("regular") << false;
        QTest::newRow("bold") << true;
    }
    void drawnLinesSixteenApart()
    {
        QFETCH(bool, bold);
        def::Control c;
        c.width = 1500;
        c.height = 1200;
        c.opaque = false;
        // The letter's unbroken stem inks all rows from its top to its foot, so a text line makes
        // exactly one run of rows.
        c.caption = "ТТТ\nТТТ\nТТТ";
        if (bold) c.font = def::FontSpec{"MS Sans Serif", 9.75, true, false};
        const QImage img = drawn(c, Qt::white);
        QList<int> starts;  // first row of each run of inked rows
        bool inked = false;
        for (int y = 0; y < img.height(); ++y) {
            bool any = false;
            // Looks across the label's 100 px and stops at the first dark pixel.
            for (int x = 0; x < 100 && !any; ++x) any = img.pixelColor(x, y).lightness() < 128;
            // A run starts where an inked row follows a blank one: ink in rows 3 to 12 and 19 to
            // 28 would give 3 and 19.
            if (any && !inked) starts << y;
            inked = any;
        }
        QCOMPARE(starts.size(), 3);
        QCOMPARE(starts[1] - starts[0], 16);
        QCOMPARE(starts[2] - starts[1], 16);
    }

    void textBelowTheRectangleIsCut()
    {
        def::Control c;
        c.left = 150;
        c.top = 150;
        c.width = 1500;
        c.height = 255;  // one line
        c.opaque = false;
        c.caption = "перший рядок\nдругий рядок\nтретій рядок";
        const QImage img = drawn(c, Qt::white);
        const QRect r = shell::pixelRect(c);
        bool inkInside = false, inkBelow = false;
        for (int y = r.top(); y < 100; ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (img.pixelColor(x, y).lightness() < 128) (y <= r.bottom() ? inkInside : inkBelow) = true;
        // Without this, a label that draws nothing at all would pass.
        QVERIFY(inkInside);
        QVERIFY(!inkBelow);
    }

    void transparentShowsWhatIsBeneath_data()
    {
        QTest::addColumn<bool>("opaque");
        QTest::addColumn<bool>("showsParent");
        QTest::newRow("transparent") << false << true;
        QTest::newRow("opaque") << true << false;
    }
    void transparentShowsWhatIsBeneath()
    {
        QFETCH(bool, opaque);
        QFETCH(bool, showsParent);
        def::Control c;
        c.width = 1500;
        c.height = 495;
        c.opaque = opaque;
        // White differs from the blue parent, so the one probed pixel tells the two modes apart.
        c.backColor = def::Colour{0xFFFFFF};
        c.caption = "Текст";
        const QImage img = drawn(c, QColor(0, 0, 200));
        // A point inside the rectangle but right of the text.
        QCOMPARE(img.pixelColor(90, 25) == QColor(0, 0, 200), showsParent);
    }

    void buttonCaptionBreaks()
    {
        const QFont f = text::qfont({});
        // Here the blank at the break is replaced by the line feed, whereas the label layout keeps
        // it.
        QCOMPARE(shell::buttonText("попередня сторінка", f, 97), QString("попередня\nсторінка"));
        QCOMPARE(shell::buttonText("далі", f, 65), QString("далі"));
    }
};

QTEST_MAIN(LabelsTest)
#include "tst_labels.moc"
