/*
 * Compresses a QImage into JPEG bytes in memory through libjpeg. The picture is first flattened to
 * packed RGB, then fed in row by row, and the finished buffer is copied into a QByteArray. A fatal
 * libjpeg error goes through onError, which jumps back into encodeJpeg, where the compressor and
 * buffer are released and the message is passed on.
 */
#include "jpegwriter.h"

#include <QPainter>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

struct ErrorManager {
    // Must stay the first member: onError casts libjpeg's pointer to it back to the whole struct.
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that this handler does not return, hence the jump once the text is stored.
void onError(j_common_ptr cinfo)
{
    auto *err = reinterpret_cast<ErrorManager *>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

void onMessage(j_common_ptr) {}

QImage flattened(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB888);
    QImage opaque(image.size(), QImage::Format_RGB888);
    opaque.fill(Qt::black);
    QPainter p(&opaque);
    p.drawImage(0, 0, image);
    p.end();
    return opaque;
}

}  // namespace

QByteArray encodeJpeg(const QImage &image, const JpegOptions &options, QString *error)
{
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("empty image");
        return {};
    }
    const QImage rgb = flattened(image);

    jpeg_compress_struct cinfo;
    ErrorManager err;
    unsigned char *buffer = nullptr;
    unsigned long size = 0;

    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onError;
    err.pub.output_message = onMessage;
    // Entered only after a jump. Create no objects with destructors between here and
    // jpeg_finish_compress, since longjmp would skip them.
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        if (error)
            *error = QString::fromLocal8Bit(err.message);
        return {};
    }

    jpeg_create_compress(&cinfo);
    // Given a null buffer, libjpeg allocates with malloc, so the memory is released with free.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(rgb.width());
    cinfo.image_height = JDIMENSION(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Needs in_color_space and overwrites other settings, so they follow it; the sampling factors
    // must also come after jpeg_set_colorspace, which resets them.
    jpeg_set_defaults(&cinfo);
    jpeg_set_colorspace(&cinfo, JCS_YCbCr);
    jpeg_set_quality(&cinfo, options.quality, TRUE);  // 8-bit tables: baseline
    cinfo.write_JFIF_header = TRUE;
    cinfo.optimize_coding = TRUE;  // still sequential Huffman (SOF0)
    cinfo.dct_method = JDCT_ISLOW;
    const int luma = options.subsample2x2 ? 2 : 1;
    cinfo.comp_info[0].h_samp_factor = luma;
    cinfo.comp_info[0].v_samp_factor = luma;
    for (int c = 1; c < 3; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    cinfo.restart_interval = unsigned(options.restartInterval);
    // A nonzero row count would replace the interval inside libjpeg, so it is cleared when an
    // interval is given.
    cinfo.restart_in_rows = options.restartInterval ? 0 : options.restartRows;

    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // Fetching each row by itself steps over QImage's padding to 4 bytes.
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);

    QByteArray out(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return out;
}
