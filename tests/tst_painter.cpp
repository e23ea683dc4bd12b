// The painter against the committed pictures: it must rewrite every one of
// them byte for byte, and paint exactly the pictures the definitions show.
#include "shell/definition.h"
#include "shell/loader.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

// Starts the painter as a separate process and compares its results with the content folder. One
// test reads the painter's list of recipes and matches it, in both directions, against the Image
// controls of the loaded definitions. The other lets it paint into a temporary folder and compares
// file names first, then contents. Both go through runPainter, which turns a timeout, a crash or a
// non-zero exit code into a message for the failing check.
const QString kContent = QStringLiteral(SOURCE_DIR "/content");

// Runs the painter; its standard output, or a failed check.
bool runPainter(const QStringList &args, QByteArray *output, QString *failure)
{
    QProcess painter;
    painter.start(QStringLiteral(PAINTER_EXE), args);
    // Waits up to four minutes. A process that never started also fails here, and the exit code
    // means something only after a normal exit, so it is tested last.
    if (!painter.waitForFinished(240000) || painter.exitStatus() != QProcess::NormalExit || painter.exitCode() != 0) {
        *failure = QStringLiteral("painter %1 failed: %2").arg(args.join(' '), QString::fromUtf8(painter.readAllStandardError()));
        // On failure `output` is left untouched and `failure` holds the arguments and the error
        // stream.
        return false;
    }
    *output = painter.readAllStandardOutput();
    return true;
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Paths below `root` of the files the painter owns: pictures and icons.
QStringList paintedFiles(const QString &root)
{
    QStringList files;
    QDirIterator it(root, {QStringLiteral("Image*.jpg"), QStringLiteral("*.png")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString rel = QDir(root).relativeFilePath(it.next());
        // Exactly one slash means a file directly inside a first-level folder: icons/a.png counts,
        // a/b/Image1.jpg does not. A .png outside icons/ is ignored.
        if (rel.count('/') == 1 && (rel.endsWith(".jpg") || rel.startsWith("icons/")))
            files << rel;
    }
    // Directory iteration has no fixed order, and the lists are compared item by item.
    files.sort();
    return files;
}

}  // namespace

class PainterTest : public QObject {
    Q_OBJECT
private slots:
    // Every Image control names a picture that exactly one recipe paints at
    // the control's pixel size; no recipe paints a picture nobody shows.
    void everyImageHasOneRecipe()
    {
        QByteArray listing;
        QString failure;
        QVERIFY2(runPainter({QStringLiteral("--list")}, &listing, &failure), qPrintable(failure));
        QMap<QString, QSize> recipes;
        for (const QByteArray &line : listing.split('\n')) {
            // The line feed that ends the listing leaves an empty last piece.
            if (line.isEmpty())
                continue;
            const QList<QByteArray> parts = line.split(' ');
            QCOMPARE(parts.size(), 2);
            // A line reads as id, blank, size: "120x90" becomes 120 by 90, and a missing or
            // unreadable number becomes 0.
            const QList<QByteArray> wh = parts[1].split('x');
            const QString id = QString::fromUtf8(parts[0]);
            // Must come before the assignment, which would silently replace the earlier recipe.
            QVERIFY2(!recipes.contains(id), qPrintable(id + " has two recipes"));
            recipes[id] = QSize(wh.value(0).toInt(), wh.value(1).toInt());
        }

        QStringList faults;
        const QMap<QString, def::ScreenDefinition> screens = def::loadAll(kContent, &faults);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        QSet<QString> shown;
        for (const def::ScreenDefinition &s : screens) {
            for (const def::Control &c : s.controls) {
                if (c.kind != def::Kind::Image)
                    continue;
                const QString where = s.name + ": " + c.key() + ": " + c.picture;
                QVERIFY2(recipes.contains(c.picture), qPrintable(where + " has no recipe"));
                // Several controls may show one picture, but then all of them need the same pixel
                // size.
                QCOMPARE(recipes[c.picture], QSize(c.pixelWidth, c.pixelHeight));
                shown.insert(c.picture);
            }
        }
        // The reverse direction: `shown` is complete only after all screens have been walked.
        for (auto it = recipes.cbegin(); it != recipes.cend(); ++it)
            QVERIFY2(shown.contains(it.key()), qPrintable(it.key() + " is painted but shown nowhere"));
    }

    // The painter reproduces every committed picture byte for byte.
    void rewritesTheCommittedPictures()
    {
        // Painting goes here, so the committed files are not overwritten; the folder is removed
        // when the test ends.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QByteArray log;
        QString failure;
        // Between 1 and 6 jobs: 4 threads give 4, 16 give 6.
        const QString jobs = QString::number(qBound(1, QThread::idealThreadCount(), 6));
        QVERIFY2(runPainter({QStringLiteral("--content"), dir.path(), QStringLiteral("--jobs"), jobs}, &log, &failure),
                 qPrintable(failure));

        const QStringList painted = paintedFiles(dir.path());
        // Two empty lists would compare equal and prove nothing.
        QVERIFY(!painted.isEmpty());
        // Catches files missing on either side, so the loop below reads paths that both trees
        // have.
        QCOMPARE(paintedFiles(kContent), painted);
        QStringList differ;
        for (const QString &rel : painted) {
            // Names are collected rather than failing at once, so the message lists all the
            // differing files.
            if (bytesOf(dir.filePath(rel)) != bytesOf(kContent + '/' + rel))
                differ << rel;
        }
        QVERIFY2(differ.isEmpty(), qPrintable("painted differently: " + differ.join(", ")));
    }
};

QTEST_GUILESS_MAIN(PainterTest)
#include "tst_painter.moc"
