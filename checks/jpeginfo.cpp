#include "checks/jpeginfo.h"

#include <cstring>

namespace {

enum : unsigned char {
    SOF0 = 0xC0, DHT = 0xC4, JPG = 0xC8, DAC = 0xCC,
    RST0 = 0xD0, RST7 = 0xD7, SOI = 0xD8, EOI = 0xD9, SOS = 0xDA, DRI = 0xDD,
    APP0 = 0xE0, TEM = 0x01,
};

bool isFrameHeader(unsigned char m)
{
    return m >= 0xC0 && m <= 0xCF && m != DHT && m != JPG && m != DAC;
}

bool isRestart(unsigned char m) { return m >= RST0 && m <= RST7; }

class Parser {
public:
    explicit Parser(const QByteArray &bytes)
        : p_(reinterpret_cast<const unsigned char *>(bytes.constData())), n_(bytes.size()) {}

    JpegInfo run()
    {
        if (n_ < 2 || p_[0] != 0xFF || p_[1] != SOI)
            return fail(QStringLiteral("not a JPEG file: no start-of-image marker"));
        qsizetype pos = 2;
        bool first = true;
        bool haveFrame = false, haveScan = false;
        for (;;) {
            if (pos >= n_)
                return fail(QStringLiteral("truncated: no end-of-image marker"));
            if (p_[pos] != 0xFF)
                return fail(QStringLiteral("expected a marker at byte %1").arg(pos));
            while (pos < n_ && p_[pos] == 0xFF)  // fill bytes
                ++pos;
            if (pos >= n_)
                return fail(QStringLiteral("truncated inside a marker"));
            const unsigned char m = p_[pos++];
            if (m == EOI)
                break;
            if (m == 0x00 || m == SOI)
                return fail(QStringLiteral("unexpected marker 0x%1 at byte %2")
                                .arg(m, 2, 16, QLatin1Char('0')).arg(pos - 2));
            if (isRestart(m) || m == TEM)  // stand-alone markers, no length
                continue;

            if (pos + 2 > n_)
                return fail(QStringLiteral("truncated segment header at byte %1").arg(pos - 2));
            const int len = (p_[pos] << 8) | p_[pos + 1];
            if (len < 2)
                return fail(QStringLiteral("bad segment length %1 at byte %2").arg(len).arg(pos - 2));
            if (pos + len > n_)
                return fail(QStringLiteral("truncated segment 0x%1 at byte %2")
                                .arg(m, 2, 16, QLatin1Char('0')).arg(pos - 2));
            const unsigned char *seg = p_ + pos + 2;
            const int segLen = len - 2;
            pos += len;

            if (m == APP0 && first && segLen >= 5 && std::memcmp(seg, "JFIF\0", 5) == 0) {
                info_.jfif = true;
            } else if (isFrameHeader(m)) {
                if (haveFrame)
                    return fail(QStringLiteral("more than one frame header"));
                haveFrame = true;
                if (!readFrame(m, seg, segLen))
                    return info_;
            } else if (m == DRI) {
                if (segLen != 2)
                    return fail(QStringLiteral("bad restart-interval segment"));
                info_.restartInterval = (seg[0] << 8) | seg[1];
            } else if (m == SOS) {
                if (!haveFrame)
                    return fail(QStringLiteral("scan before the frame header"));
                if (segLen < 1 || segLen != 4 + 2 * seg[0])
                    return fail(QStringLiteral("bad scan header"));
                haveScan = true;
                if (!skipScanData(pos))
                    return info_;
            }
            first = false;
        }
        if (!haveFrame)
            return fail(QStringLiteral("no frame header"));
        if (!haveScan)
            return fail(QStringLiteral("no scan"));
        return info_;
    }

private:
    JpegInfo fail(const QString &message)
    {
        info_.error = message;
        return info_;
    }

    bool readFrame(unsigned char m, const unsigned char *seg, int segLen)
    {
        if (segLen < 6) {
            fail(QStringLiteral("short frame header"));
            return false;
        }
        info_.baseline = (m == SOF0);
        info_.height = (seg[1] << 8) | seg[2];
        info_.width = (seg[3] << 8) | seg[4];
        info_.components = seg[5];
        if (segLen != 6 + 3 * info_.components) {
            fail(QStringLiteral("frame header length does not match %1 components").arg(info_.components));
            return false;
        }
        if (info_.width == 0 || info_.height == 0 || info_.components == 0) {
            fail(QStringLiteral("frame header gives a zero size or no components"));
            return false;
        }
        for (int i = 0; i < info_.components; ++i) {
            const int h = seg[6 + 3 * i + 1] >> 4, v = seg[6 + 3 * i + 1] & 0x0F;
            if (h < 1 || h > 4 || v < 1 || v > 4) {
                fail(QStringLiteral("bad sampling factors for component %1").arg(i + 1));
                return false;
            }
            info_.sampling.append(QPoint(h, v));
        }
        return true;
    }

    // Moves `pos` to the marker that ends the entropy-coded data, noting
    // restart markers on the way. 0xFF 0x00 is a stuffed data byte.
    bool skipScanData(qsizetype &pos)
    {
        for (;;) {
            if (pos >= n_) {
                fail(QStringLiteral("truncated scan data"));
                return false;
            }
            if (p_[pos] != 0xFF) {
                ++pos;
                continue;
            }
            if (pos + 1 >= n_) {
                fail(QStringLiteral("truncated scan data"));
                return false;
            }
            const unsigned char next = p_[pos + 1];
            if (next == 0x00) {
                pos += 2;
            } else if (next == 0xFF) {
                ++pos;
            } else if (isRestart(next)) {
                info_.hasRestartMarkers = true;
                pos += 2;
            } else {
                return true;
            }
        }
    }

    const unsigned char *p_;
    qsizetype n_;
    JpegInfo info_;
};

}  // namespace

JpegInfo readJpegInfo(const QByteArray &bytes)
{
    return Parser(bytes).run();
}
