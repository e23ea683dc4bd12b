// painter: paints the course pictures and writes them as JPEG files.
//
// Each picture's size and view come from the definitions (the course's own
// content/ unless --definitions names another folder).
//
//   painter --content DIR [--only SCREEN[/FILE]]   DIR/<screen>/<file> for every picture,
//                                                  and the window icon as DIR/icons/<N>.png
//   painter --contact SHEET.png [--only ...]       all pictures on one labelled sheet
//   painter --fixtures DIR                         the JPEG test fixtures
//   painter --list                                 every picture's id and size
//
// Every picture is painted in a worker process of its own, --jobs N at a time
// (default: one per core), so that its bytes depend on nothing else.
// Needs no display: it runs on the offscreen platform unless told otherwise.

#include "icon.h"
#include "jpegwriter.h"
#include "kit/kit.h"
#include "recipe.h"
#include "shots.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>

#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <map>
#include <memory>

namespace {

QTextStream &out()
{
    // Built on the first call and kept until exit, so all functions share one buffer and their
    // lines keep their order.
    static QTextStream s(stdout);
    return s;
}

QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

void loadFonts()
{
    const QDir dir(QStringLiteral(PAINTER_FONT_DIR));
    // Sorted by name, so that the fonts are registered in the same order on every run.
    const QStringList files = dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files, QDir::Name);
    for (const QString &f : files) {
        // A negative id means that the font was not loaded. This is only a warning; painting goes
        // on with the fonts that are there.
        if (QFontDatabase::addApplicationFont(dir.filePath(f)) < 0)
            err() << "painter: cannot load font " << dir.filePath(f) << Qt::endl;
    }
}

// Writes the file unless it already holds these bytes (keeps its time stamp).
bool writeIfChanged(const QString &path, const QByteArray &bytes, bool *changed)
{
    QFile existing(path);
    // A file that is missing or cannot be read falls through to the write below.
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes) {
        *changed = false;
        return true;
    }
    // Releases the file before it is replaced, which some platforms refuse while it is open.
    existing.close();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // The bytes go to a temporary file that takes the real name on commit, so a failed write
    // leaves the old file whole. `changed` is set only on success.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return false;
    *changed = true;
    return true;
}

bool writeJpeg(const QString &path, const QImage &image, const JpegOptions &options)
{
    QString error;
    // Encoding finishes in memory before the disk is touched; an empty result stands for failure,
    // with the reason in `error`.
    const QByteArray bytes = encodeJpeg(image, options, &error);
    if (bytes.isEmpty()) {
        err() << "painter: " << path << ": " << error << Qt::endl;
        return false;
    }
    bool changed = false;
    if (!writeIfChanged(path, bytes, &changed)) {
        err() << "painter: cannot write " << path << Qt::endl;
        return false;
    }
    out() << (changed ? "wrote     " : "unchanged ") << path << "  (" << bytes.size() << " bytes)" << Qt::endl;
    return true;
}

// Ties a recipe to the size and view it is painted for. The recipe is borrowed from the registry
// and must outlive this; the shot is a copy.
struct Picture {
    const Recipe *recipe;
    Shot shot;
};

// Every recipe with the shot the definitions give it; faults for pictures
// shown without a recipe, recipes for pictures shown nowhere, and ids taken twice.
std::vector<Picture> picturesOf(const QString &definitions, QStringList *faults)
{
    // Faults are collected along the way rather than stopping at the first, so one run reports
    // them all.
    const QMap<QString, def::ScreenDefinition> screens = def::loadAll(definitions, faults);
    QMap<QString, Shot> shots = shotsOf(screens, faults);
    std::vector<Picture> pictures;
    std::map<QString, const Recipe *> seen;
    for (const Recipe *r : allRecipes()) {
        // Ids that differ only in case count as the same, though the search in the shots below is
        // exact.
        const QString key = r->id().toLower();
        if (seen.count(key)) {
            *faults << r->id() + QStringLiteral(" is registered twice");
            continue;
        }
        // Noted before the shot is looked up, so a second recipe with this id is reported as a
        // duplicate even if the first is shown nowhere.
        seen[key] = r;
        const auto shot = shots.constFind(r->id());
        if (shot == shots.cend()) {
            *faults << r->id() + QStringLiteral(" is shown by no Image control");
            continue;
        }
        pictures.push_back({r, *shot});
        // Taking out each matched shot leaves only those without a recipe for the loop below. The
        // shot has been copied by then, as erasing ends the iterator.
        shots.erase(shot);
    }
    for (auto it = shots.cbegin(); it != shots.cend(); ++it)
        *faults << it.key() + QStringLiteral(" is shown but has no recipe");
    return pictures;
}

bool writeIcons(const QDir &dir)
{
    bool ok = true;
    for (const int side : kIconSizes) {
        const QString path = dir.filePath(QStringLiteral("icons/%1.png").arg(side));
        QByteArray png;
        {
            // The block closes the buffer before its bytes are compared and written.
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            paintIcon(side).save(&buffer, "PNG");
        }
        bool changed = false;
        if (png.isEmpty() || !writeIfChanged(path, png, &changed)) {
            err() << "painter: cannot write " << path << Qt::endl;
            // One failed size does not stop the others; the result is still false at the end.
            ok = false;
            continue;
        }
        out() << (changed ? "wrote     " : "unchanged ") << path << "  (" << png.size() << " bytes)" << Qt::endl;
    }
    return ok;
}

bool matches(const Recipe &r, const QString &only)
{
    if (only.isEmpty())
        return true;
    // Only the first slash divides the filter. "moon" takes every picture of that screen, and
    // "moon/phase" takes the file phase or phase.jpg. Case matters, and an empty filter takes
    // everything.
    const qsizetype slash = only.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return r.screen == only;
    const QString screen = only.left(slash), file = only.mid(slash + 1);
    return r.screen == screen && (r.file == file || r.file == file + QStringLiteral(".jpg"));
}

// Works in two passes: the first places a cell for every picture, which settles the height of the
// sheet, and the second paints into those cells. Both walk the same list, so cell i belongs to
// picture i.
QImage contactSheet(const std::vector<std::pair<Picture, QImage>> &pictures)
{
    constexpr int kMargin = 16, kGap = 16, kLabel = 22;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    const QFontMetrics fm(font);

    auto label = [](const Picture &pic) {
        return QStringLiteral("%1  %2\u00D7%3").arg(pic.recipe->id()).arg(pic.shot.size.width()).arg(pic.shot.size.height());
    };
    int sheetWidth = 1280;
    // Widens the sheet until the widest picture or label fits between the margins: a picture 1300
    // wide makes it 1332.
    for (const auto &[r, image] : pictures)
        sheetWidth = std::max(sheetWidth, std::max(image.width(), fm.horizontalAdvance(label(r))) + 2 * kMargin);

    // Shelf packing, left to right, in registry order.
    struct Cell { QPoint at; int width; };
    std::vector<Cell> cells;
    int x = kMargin, y = kMargin, rowHeight = 0;
    for (const auto &[r, image] : pictures) {
        // A long label widens its cell, so that it cannot run into the neighbour's.
        const int w = std::max(image.width(), fm.horizontalAdvance(label(r)));
        const int h = image.height() + kLabel;
        // The first test keeps a cell at the start of a row from wrapping again. On a sheet 1280
        // wide, cells of 400 start at 16, 432 and 848; the fourth would start at 1264, so it opens
        // a new row.
        if (x > kMargin && x + w > sheetWidth - kMargin) {
            x = kMargin;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        cells.push_back({QPoint(x, y), w});
        x += w + kGap;
        rowHeight = std::max(rowHeight, h);
    }
    // y is still the top of the last row, whose height has not been added yet.
    const int sheetHeight = y + rowHeight + kMargin;

    QImage sheet(sheetWidth, std::max(sheetHeight, 2 * kMargin), QImage::Format_RGB32);
    sheet.fill(QColor(0x30, 0x30, 0x30));
    QPainter p(&sheet);
    p.setFont(font);
    p.setPen(QColor(0xE0, 0xE0, 0xE0));
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const auto &[r, image] = pictures[i];
        const QPoint at = cells[i].at;
        p.drawImage(at, image);
        p.drawText(QRect(at.x(), at.y() + image.height() + 3, cells[i].width, kLabel - 3),
                   Qt::AlignLeft | Qt::AlignTop, label(r));
    }
    return sheet;
}

// The fixtures' picture: a banded planet over a star field on deep blue.
QImage fixturePicture(QSize size)
{
    using namespace paintkit;
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    fillVertical(p, QRectF(QPointF(0, 0), QSizeF(size)), {{0.0, rgb(0x0A0F2A)}, {1.0, rgb(0x1E2C5A)}});
    // Fixed seeds here and for the noise below put the stars and bands in the same places on every
    // run.
    Rng rng(2024);
    drawStarField(p, QRectF(QPointF(0, 0), QSizeF(size)), rng,
                  {.count = 40, .brightCount = 2, .brightRadius = 1.2, .glowRadius = 4.0});
    const Noise noise(7);
    SphereStyle style;
    style.tilt = 0.35;
    drawSphere(p, QPointF(size.width() * 0.62, size.height() * 0.55), size.height() * 0.34, style,
               [&](const SurfacePoint &s) {
                   // Latitude is stretched far more than longitude, so the colour changes mainly
                   // from pole to pole and forms bands.
                   const double band = noise.fbm(s.latitude * 2.5, s.longitude * 0.3, 3);
                   return mix(rgb(0xC8803C), rgb(0xF2DDB0), band);
               });
    return image;
}

// Renders the pictures whose index is `part` modulo `parts` and writes them,
// losslessly, as <dir>/<index>.png: the work of a worker process.
bool renderPart(const std::vector<Picture> &pictures, int part, int parts, const QString &dir)
{
    bool ok = true;
    // Part 2 of 5 takes pictures 2, 7, 12 and so on. `parts` must be above zero or the loop would
    // never advance; main() checks this before calling.
    for (std::size_t i = std::size_t(part); i < pictures.size(); i += std::size_t(parts)) {
        // A null image is skipped without counting as a failure here. The parent finds no file for
        // that index and reports the recipe.
        const QImage image = pictures[i].recipe->render(pictures[i].shot);
        if (!image.isNull())
            ok = image.save(QDir(dir).filePath(QStringLiteral("%1.png").arg(i)), "PNG") && ok;
    }
    return ok;
}

// Renders the pictures, each in a worker process of its own given the same
// arguments, `jobs` at a time; the result keeps the pictures' order (a null
// image where a recipe failed). A fresh process for every picture makes its
// pixels independent of what was painted before it: Qt's caches (glyphs,
// gradients) are shared by everything a process paints, and what they hold
// can change a picture in its last bits.
std::vector<QImage> renderAll(const std::vector<Picture> &pictures, int jobs, const QStringList &arguments)
{
    // Starts as null images, which is what a picture keeps if its worker leaves no readable file.
    std::vector<QImage> images(pictures.size());
    // A lone picture already has this process to itself, so it needs neither a worker nor a
    // temporary folder.
    if (pictures.size() == 1) {
        images[0] = pictures[0].recipe->render(pictures[0].shot);
        return images;
    }
    // Deleted with its contents when this function returns, so the results have to be loaded
    // before then.
    QTemporaryDir dir;
    const int count = int(pictures.size());
    std::vector<std::unique_ptr<QProcess>> running;
    bool failed = false;
    auto finishOldest = [&] {
        // Waits without a time limit, and for the oldest worker even if a younger one is done, so
        // a slow picture can hold back the next start. A crash or a nonzero exit code marks the
        // whole batch as failed.
        running.front()->waitForFinished(-1);
        failed = failed || running.front()->exitStatus() != QProcess::NormalExit || running.front()->exitCode() != 0;
        running.erase(running.begin());
    };
    for (int i = 0; i < count; ++i) {
        // Makes room before starting the next worker; with one job the pictures are painted
        // strictly one after another.
        if (int(running.size()) >= jobs)
            finishOldest();
        auto worker = std::make_unique<QProcess>();
        // Lets the workers' messages appear on this process's error stream.
        worker->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The number of parts equals the number of pictures, so each worker's stride passes the
        // end after one step: "2/40" paints index 2 alone. The arguments must select the same list
        // in the same order as here, because the index is all that links a file to its picture.
        worker->start(QCoreApplication::applicationFilePath(),
                      QStringList(arguments) << QStringLiteral("--part") << QStringLiteral("%1/%2").arg(i).arg(count)
                                             << QStringLiteral("--raw") << dir.path());
        running.push_back(std::move(worker));
    }
    while (!running.empty())
        finishOldest();
    // Only a message; main() fails the run for each picture that comes back null.
    if (failed)
        err() << "painter: a worker process failed" << Qt::endl;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        QImage image(QDir(dir.path()).filePath(QStringLiteral("%1.png").arg(i)));
        if (!image.isNull())
            images[i] = image.convertToFormat(QImage::Format_RGB32);
    }
    return images;
}

bool writeFixtures(const QString &dir)
{
    const QImage picture = fixturePicture(QSize(64, 48));
    bool ok = writeJpeg(QDir(dir).filePath(QStringLiteral("plain.jpg")), picture, {});
    // Paints nothing anew: the same picture is encoded again with other options. The call stands
    // before `&& ok`, so it runs even if the first file failed.
    ok = writeJpeg(QDir(dir).filePath(QStringLiteral("sub_rst.jpg")), picture,
                   {.subsample2x2 = true, .restartInterval = 2}) && ok;
    return ok;
}

}  // namespace

int main(int argc, char **argv)
{
    // Has to come before the application object, which picks its platform when it is built. An
    // empty variable counts as unset.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("painter"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Paints the course pictures and writes them as JPEG files."));
    parser.addHelpOption();
    const QCommandLineOption contentOpt(QStringLiteral("content"),
                                        QStringLiteral("Write every picture to DIR/<screen>/<file>."),
                                        QStringLiteral("DIR"));
    const QCommandLineOption onlyOpt(QStringLiteral("only"), QStringLiteral("Only this screen, or one picture of it."),
                                     QStringLiteral("SCREEN[/FILE]"));
    const QCommandLineOption contactOpt(QStringLiteral("contact"),
                                        QStringLiteral("Write a labelled contact sheet of the pictures."),
                                        QStringLiteral("FILE.png"));
    const QCommandLineOption fixturesOpt(QStringLiteral("fixtures"), QStringLiteral("Write the JPEG test fixtures."),
                                         QStringLiteral("DIR"));
    const QCommandLineOption listOpt(QStringLiteral("list"), QStringLiteral("List every picture with its size."));
    const QCommandLineOption jobsOpt(QStringLiteral("jobs"), QStringLiteral("Paint in N worker processes."),
                                     QStringLiteral("N"), QString::number(QThread::idealThreadCount()));
    const QCommandLineOption definitionsOpt(QStringLiteral("definitions"),
                                            QStringLiteral("Read the definitions from DIR/<screen>/screen.toml."),
                                            QStringLiteral("DIR"), QStringLiteral(PAINTER_CONTENT_DIR));
    // A worker's part of the pictures and where it leaves them (see renderAll).
    QCommandLineOption partOpt(QStringLiteral("part"), QStringLiteral("Worker: pictures K modulo N."), QStringLiteral("K/N"));
    partOpt.setFlags(QCommandLineOption::HiddenFromHelp);
    QCommandLineOption rawOpt(QStringLiteral("raw"), QStringLiteral("Worker: write the pictures here."), QStringLiteral("DIR"));
    rawOpt.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({contentOpt, onlyOpt, contactOpt, fixturesOpt, listOpt, jobsOpt, definitionsOpt, partOpt, rawOpt});
    // Ends the program itself for --help and for unknown options, so the code below sees only
    // arguments that parsed.
    parser.process(app);

    // Several of these can be given together; they are carried out in turn below. Exit code 2
    // marks wrong usage, 1 marks work that failed.
    if (!parser.isSet(contentOpt) && !parser.isSet(contactOpt) && !parser.isSet(fixturesOpt)
        && !parser.isSet(listOpt) && !parser.isSet(rawOpt)) {
        err() << "painter: give --content, --contact, --fixtures or --list (see --help)" << Qt::endl;
        return 2;
    }
    bool jobsOk = false;
    // Checked in every mode, even where no workers are started.
    const int jobs = parser.value(jobsOpt).toInt(&jobsOk);
    if (!jobsOk || jobs < 1) {
        err() << "painter: --jobs needs a positive number" << Qt::endl;
        return 2;
    }
    // Needs the application object and has to precede all painting. Workers pass through here as
    // well, so they load the same fonts.
    loadFonts();

    bool ok = true;
    // Runs ahead of the definitions, so the fixtures can be written even when those have faults.
    if (parser.isSet(fixturesOpt))
        ok = writeFixtures(parser.value(fixturesOpt)) && ok;

    // With nothing but fixtures asked for, the definitions are never read.
    if (!parser.isSet(listOpt) && !parser.isSet(contentOpt) && !parser.isSet(contactOpt) && !parser.isSet(rawOpt))
        return ok ? 0 : 1;

    QStringList faults;
    const std::vector<Picture> all = picturesOf(parser.value(definitionsOpt), &faults);
    for (const QString &f : faults)
        err() << "painter: " << f << Qt::endl;
    // Any fault stops the run, even one in a picture that --only would leave out.
    if (!faults.isEmpty())
        return 1;

    // Lists every picture whatever --only says, and does not return, so that --content or
    // --contact can follow.
    if (parser.isSet(listOpt)) {
        for (const Picture &pic : all)
            out() << pic.recipe->id() << ' ' << pic.shot.size.width() << 'x' << pic.shot.size.height() << Qt::endl;
    }

    const QString only = parser.value(onlyOpt);
    // Keeps the registry order. A worker rebuilds this list from the same definitions and filter,
    // which makes its indices agree with the parent's.
    std::vector<Picture> chosen;
    for (const Picture &pic : all) {
        if (matches(*pic.recipe, only))
            chosen.push_back(pic);
    }
    if (parser.isSet(rawOpt)) {
        const QStringList part = parser.value(partOpt).split(QLatin1Char('/'));
        // A missing or unreadable number becomes 0, so without a usable K/N the test on n fails
        // and the worker exits with 1 instead of looping on a zero step.
        const int k = part.value(0).toInt(), n = part.value(1).toInt();
        return n > 0 && k >= 0 && k < n && renderPart(chosen, k, n, parser.value(rawOpt)) ? 0 : 1;
    }

    if (parser.isSet(contentOpt) || parser.isSet(contactOpt)) {
        // --jobs is not passed on, since a worker paints in its own process and returns above.
        QStringList workerArguments{QStringLiteral("--definitions"), parser.value(definitionsOpt)};
        if (!only.isEmpty())
            workerArguments << QStringLiteral("--only") << only;
        std::vector<QImage> images = renderAll(chosen, jobs, workerArguments);
        std::vector<std::pair<Picture, QImage>> pictures;
        for (std::size_t i = 0; i < chosen.size(); ++i) {
            const Recipe *r = chosen[i].recipe;
            QImage &image = images[i];
            // Only this picture is dropped; the others are still written, and the exit code tells
            // of the failure.
            if (image.isNull()) {
                err() << "painter: " << r->id() << " did not paint a " << chosen[i].shot.size.width() << "x"
                      << chosen[i].shot.size.height() << " picture" << Qt::endl;
                ok = false;
                continue;
            }
            pictures.emplace_back(chosen[i], std::move(image));
        }
        // If `ok` still holds, no recipe has failed, so an empty list means that the filter
        // matched nothing.
        if (pictures.empty() && ok) {
            err() << "painter: no picture matches \"" << only << "\"" << Qt::endl;
            return 1;
        }

        if (parser.isSet(contentOpt)) {
            const QDir dir(parser.value(contentOpt));
            for (const auto &[pic, image] : pictures)
                ok = writeJpeg(dir.filePath(pic.recipe->screen + QLatin1Char('/') + pic.recipe->file), image,
                               pic.recipe->jpeg) && ok;
            // The icons belong to no screen, so they are written only when all pictures are.
            if (only.isEmpty())
                ok = writeIcons(dir) && ok;
        }
        if (parser.isSet(contactOpt)) {
            const QString path = parser.value(contactOpt);
            QByteArray png;
            {
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                // Holds only the pictures that were painted; failed ones leave no gap.
                contactSheet(pictures).save(&buffer, "PNG");
            }
            bool changed = false;
            // Empty bytes mean that the sheet could not be encoded, which is reported like a
            // failed write.
            if (png.isEmpty() || !writeIfChanged(path, png, &changed)) {
                err() << "painter: cannot write " << path << Qt::endl;
                ok = false;
            } else {
                out() << (changed ? "wrote     " : "unchanged ") << path << Qt::endl;
            }
        }
    }
    return ok ? 0 : 1;
}
