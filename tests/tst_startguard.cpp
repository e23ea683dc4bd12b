// Start-up without a display, and where a window opens on a small screen.
#include "shell/toolkit.h"

#include <QProcess>
#include <QtTest>

// Starts the built program as a child process with no display to reach and expects one error line
// in two languages, then checks the window placement sums on plain rectangles, so the tests
// themselves need no display and run under the GUI-less main.
class StartGuardTest : public QObject {
    Q_OBJECT
private slots:
    void noDisplayOnePlainLine()
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // QT_QPA_PLATFORM goes too, since a value such as offscreen would let the child start
        // without a display.
        for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(v);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ASTRONOMY_EXE), {});
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);  // no abort
        QCOMPARE(p.exitCode(), 1);
        const QStringList lines = QString::fromUtf8(p.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.first().contains("немає дисплея"));
        QVERIFY(lines.first().contains("no display"));
    }

    void placement_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("fits: centred") << QRect(0, 0, 1280, 1024) << QSize(599, 427) << QPoint(340, 298);
        QTest::newRow("taller and wider: top left") << QRect(0, 0, 1280, 1024) << QSize(1797, 1281) << QPoint(0, 0);
        // QRect puts the centre of rows 0..599 at 299, and 299 - 400 / 2 gives 99, not 100.
        // Centring x would give a negative value, so the area's left edge is used.
        QTest::newRow("wider only") << QRect(0, 0, 800, 600) << QSize(900, 400) << QPoint(0, 99);
        QTest::newRow("area below a panel") << QRect(0, 32, 1280, 992) << QSize(1797, 1281) << QPoint(0, 32);
    }
    void placement()
    {
        QFETCH(QRect, area);
        QFETCH(QSize, size);
        QFETCH(QPoint, topLeft);
        QCOMPARE(shell::centredOn(area, size), topLeft);
    }
};

QTEST_GUILESS_MAIN(StartGuardTest)
#include "tst_startguard.moc"
