#include "checks/jpeginfo.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace checks {

namespace {

struct ErrorManager {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    QString message;
};

QString messageOf(j_common_ptr cinfo)
{
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    return QString::fromLocal8Bit(text);
}

void fail(j_common_ptr cinfo)
{
    auto *e = reinterpret_cast<ErrorManager *>(cinfo->err);
    e->message = messageOf(cinfo);
    std::longjmp(e->jump, 1);
}

// Warnings (corrupt or missing data that the reader would patch over) are faults here.
void warn(j_common_ptr cinfo, int level)
{
    auto *e = reinterpret_cast<ErrorManager *>(cinfo->err);
    if (level < 0 && e->message.isEmpty()) e->message = messageOf(cinfo);
}

// Own code for what libjpeg (6.2 interface) does not expose: which SOFn
// marker the frame has (its is_baseline comes with the 8.0 interface only),
// whether restart markers occur in the entropy-coded data, and whether the
// file ends with EOI.

// The frame marker, from the segments before the scan; libjpeg has checked their lengths already.
unsigned char frameMarker(const unsigned char *p, qsizetype n)
{
    for (qsizetype i = 2; i + 3 < n && p[i] == 0xFF;) {
        const unsigned char m = p[i + 1];
        if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) return m;
        if (m == 0xDA) break;
        i += 2 + (p[i + 2] << 8 | p[i + 3]);
    }
    return 0;
}

// The bytes after the scan header: restart markers, and the end-of-image marker at the very end.
QString walkScan(const unsigned char *p, qsizetype n, bool *restarts)
{
    for (qsizetype i = 0; i + 1 < n; ++i) {
        if (p[i] != 0xFF) continue;
        const unsigned char m = p[i + 1];
        if (m == 0x00 || m == 0xFF) continue;  // stuffed byte, fill byte
        if (m >= 0xD0 && m <= 0xD7) *restarts = true;
        else if (m == 0xD9) return i + 2 == n ? QString() : QStringLiteral("data after the end-of-image marker");
        ++i;
    }
    return QStringLiteral("truncated: no end-of-image marker");
}

}  // namespace

JpegInfo readJpegInfo(const QByteArray &bytes)
{
    JpegInfo info;
    if (bytes.size() < 2 || uchar(bytes[0]) != 0xFF || uchar(bytes[1]) != 0xD8) {
        info.error = QStringLiteral("not a JPEG file: no start-of-image marker");
        return info;
    }
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = fail;
    err.mgr.emit_message = warn;
    jpeg_create_decompress(&cinfo);
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    if (setjmp(err.jump)) {
        info.error = err.message;
        jpeg_destroy_decompress(&cinfo);
        return info;
    }
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    info.baseline = frameMarker(data, bytes.size()) == 0xC0;
    info.width = int(cinfo.image_width);
    info.height = int(cinfo.image_height);
    info.components = cinfo.num_components;
    for (int c = 0; c < cinfo.num_components; ++c)
        info.sampling << QPoint(cinfo.comp_info[c].h_samp_factor, cinfo.comp_info[c].v_samp_factor);
    info.restartInterval = int(cinfo.restart_interval);
    info.jfif = cinfo.saw_JFIF_marker;
    const qsizetype scan = cinfo.src->next_input_byte - data;
    const QString warning = err.message;
    jpeg_destroy_decompress(&cinfo);
    info.error = !warning.isEmpty() ? warning : walkScan(data + scan, bytes.size() - scan, &info.hasRestartMarkers);
    return info;
}

}  // namespace checks
