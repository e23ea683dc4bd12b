// Every option's and push button's caption is whole inside its rectangle, as
// the built screens draw them.
#include "support/course.h"

#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

using testing::Course;

class CaptionsTest : public QObject {
    Q_OBJECT
private slots:
    void whole_data()
    {
        QTest::addColumn<QString>("screen");
        Course c;
        for (const QString &name : c.registry().definitions().keys()) QTest::newRow(qPrintable(name)) << name;
    }
    void whole()
    {
        QFETCH(QString, screen);
        Course c;
        shell::BuiltScreen *s = c.open(screen);
        QStringList cut;
        for (auto *o : s->window()->findChildren<QRadioButton *>()) {
            QStyleOptionButton opt;
            opt.initFrom(o);
            opt.text = o->text();
            // The mark and the caption, as the style lays them out in the option's rectangle.
            const QRect text = o->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, o);
            const int need = text.left() + o->fontMetrics().horizontalAdvance(o->text());
            if (need > o->width()) cut << QString("%1 «%2» needs %3 px, has %4").arg(o->objectName(), o->text()).arg(need).arg(o->width());
        }
        for (auto *b : s->window()->findChildren<QPushButton *>()) {
            for (const QString &line : b->text().split('\n')) {
                const int need = b->fontMetrics().horizontalAdvance(line) + 6;  // the button's own margins
                if (need > b->width()) cut << QString("%1 «%2» needs %3 px, has %4").arg(b->objectName(), line).arg(need).arg(b->width());
            }
        }
        for (const QString &line : cut) qInfo().noquote() << line;
        QVERIFY2(cut.isEmpty(), qPrintable(QString("%1 captions cut").arg(cut.size())));
    }
};

QTEST_MAIN(CaptionsTest)
#include "tst_captions.moc"
