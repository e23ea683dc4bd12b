// The JPEG properties reader, on the painter's two fixtures (one plain, one
// with 2x2 chroma subsampling and restart markers) and on broken input.

#include "checks/jpeginfo.h"

#include <QFile>
#include <QtTest>

namespace {

// Runs checks::readJpegInfo over good and broken byte arrays and looks at the fields or the error
// text it returns. The broken arrays are either short literals or copies of the plain fixture, cut
// short or with a few header bytes overwritten at offsets counted from a marker. The _data slots
// build the rows that the slot of the same name then fetches one at a time. A fixture that cannot
// be opened reads as an empty array.
QByteArray fixture(const char *name)
{
    QFile f(QStringLiteral(SOURCE_DIR "/tests/fixtures/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Offset of the first 0xFF `marker` pair in the file's headers.
qsizetype markerAt(const QByteArray &bytes, unsigned char marker)
{
    const char pair[] = {char(0xFF), char(marker)};
    // The length is passed because the pair has no terminating zero; a missing pair gives -1.
    return bytes.indexOf(QByteArray(pair, 2));
}

// Works on its own copy, so the caller's array stays intact. The values overwrite bytes in place
// from `at` on, and all of them must fit inside the array.
QByteArray patched(QByteArray bytes, qsizetype at, std::initializer_list<unsigned char> values)
{
    for (unsigned char v : values)
        bytes[at++] = char(v);
    return bytes;
}

}  // namespace

class TestJpeg : public QObject {
    Q_OBJECT

private slots:
    void fixtureMarkers_data();
    void fixtureMarkers();
    void extendedFrameIsNotBaseline();
    void brokenInputIsAnError_data();
    void brokenInputIsAnError();
    void everyTruncationIsAnError();
};

void TestJpeg::fixtureMarkers_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QVector<QPoint>>("sampling");
    QTest::addColumn<int>("restartInterval");
    QTest::addColumn<bool>("restartMarkers");

    QTest::newRow("plain") << "plain.jpg" << QVector<QPoint>{{1, 1}, {1, 1}, {1, 1}} << 0 << false;
    // One point per component, horizontal by vertical. At 2x2 the 64 x 48 picture has 4 x 3 = 12
    // blocks of 16 x 16, so an interval of 2 puts five restart markers between them.
    QTest::newRow("subsampled, restarts") << "sub_rst.jpg" << QVector<QPoint>{{2, 2}, {1, 1}, {1, 1}} << 2 << true;
}

void TestJpeg::fixtureMarkers()
{
    QFETCH(QString, file);
    QFETCH(QVector<QPoint>, sampling);
    QFETCH(int, restartInterval);
    QFETCH(bool, restartMarkers);

    const QByteArray bytes = fixture(file.toLatin1().constData());
    QVERIFY2(!bytes.isEmpty(), qPrintable(file));
    const checks::JpegInfo info = checks::readJpegInfo(bytes);
    // Checked before the fields, so a failed parse prints its reason instead of a wrong width.
    QVERIFY2(info.error.isEmpty(), qPrintable(info.error));
    QVERIFY(info.baseline);
    QVERIFY(info.jfif);
    QCOMPARE(info.width, 64);
    QCOMPARE(info.height, 48);
    QCOMPARE(info.components, 3);
    QCOMPARE(info.sampling, sampling);
    QCOMPARE(info.restartInterval, restartInterval);
    QCOMPARE(info.hasRestartMarkers, restartMarkers);
}

void TestJpeg::extendedFrameIsNotBaseline()
{
    const QByteArray plain = fixture("plain.jpg");
    // The offset is that of 0xFF, so + 1 hits the marker code. 0xC1 is an extended sequential
    // frame with the same header layout, hence the width still reads 64.
    const checks::JpegInfo info = checks::readJpegInfo(patched(plain, markerAt(plain, 0xC0) + 1, {0xC1}));
    QVERIFY2(info.error.isEmpty(), qPrintable(info.error));
    QVERIFY(!info.baseline);
    QCOMPARE(info.width, 64);
}

void TestJpeg::brokenInputIsAnError_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray plain = fixture("plain.jpg");
    QVERIFY(!plain.isEmpty());
    const qsizetype sof = markerAt(plain, 0xC0), sos = markerAt(plain, 0xDA);
    // Rejects -1 as well as a wrong order; the offsets below depend on both markers.
    QVERIFY(sof > 0 && sos > sof);

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one byte") << QByteArray("\xFF", 1);
    // The explicit size keeps the embedded zeros, which would otherwise end the string.
    QTest::newRow("PNG") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
    QTest::newRow("text") << QByteArray("Астрономія");
    QTest::newRow("SOI only") << QByteArray("\xFF\xD8", 2);
    QTest::newRow("SOI, EOI: no frame") << QByteArray("\xFF\xD8\xFF\xD9", 4);
    QTest::newRow("garbage after SOI") << QByteArray("\xFF\xD8\x12\x34\x56", 5);
    // Marker 2 bytes, length 2, precision 1: the sixth byte is the first half of the height.
    QTest::newRow("cut in the frame header") << plain.left(sof + 6);
    QTest::newRow("cut in the scan data") << plain.left(sos + (plain.size() - sos) / 2);
    QTest::newRow("no EOI") << plain.left(plain.size() - 2);
    QTest::newRow("segment longer than the file") << patched(plain, sof + 2, {0xFF, 0xFF});
    // A segment length counts its own two bytes, so 1 is impossible.
    QTest::newRow("segment length below 2") << patched(plain, sof + 2, {0x00, 0x01});
    QTest::newRow("frame of zero width") << patched(plain, sof + 7, {0x00, 0x00});
    // The high half of the byte is the horizontal factor, here 0, the low half the vertical one,
    // here 1.
    QTest::newRow("sampling factor 0") << patched(plain, sof + 11, {0x01});
    // Claims four components where the header holds three: the length should be 8 + 3 * 4 = 20 but
    // is 17.
    QTest::newRow("frame header length off") << patched(plain, sof + 9, {0x04});
    // The scan header itself is well formed, 2 + 1 + 2 + 3 = 8 bytes, so the missing frame is what
    // must be noticed.
    QTest::newRow("scan before the frame") << QByteArray("\xFF\xD8\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00\xFF\xD9", 14);
}

void TestJpeg::brokenInputIsAnError()
{
    QFETCH(QByteArray, bytes);
    const checks::JpegInfo info = checks::readJpegInfo(bytes);
    QVERIFY(!info.error.isEmpty());
}

// No prefix of a good file parses: the reader notices where it stops.
void TestJpeg::everyTruncationIsAnError()
{
    const QByteArray bytes = fixture("sub_rst.jpg");
    QVERIFY(!bytes.isEmpty());
    // Stops one short of the full size, since the whole file does parse.
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        // A detached copy, so reading past its end is reading past the data.
        const QByteArray prefix(bytes.constData(), n);
        const checks::JpegInfo info = checks::readJpegInfo(prefix);
        QVERIFY2(!info.error.isEmpty(), qPrintable(QStringLiteral("prefix of %1 bytes parsed").arg(n)));
    }
}

QTEST_GUILESS_MAIN(TestJpeg)
#include "tst_jpeg.moc"
