// Baseline JFIF writer on libjpeg-turbo: three YCbCr components, Huffman
// coding, per-picture sampling factors and restart interval.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

struct JpegOptions {
    bool subsample2x2 = false;  // luma 2x2, chroma 1x1; otherwise all 1x1
    int restartInterval = 0;    // restart marker every N MCUs (0: none)
    int restartRows = 0;        // or every N MCU rows (used if restartInterval is 0)
    int quality = 90;
};

// Encodes `image` (any format; alpha is composited over black). Returns an
// empty array and sets `error` on failure.
QByteArray encodeJpeg(const QImage &image, const JpegOptions &options, QString *error = nullptr);
