// The JPEG properties the content checks hold the pictures to, read without
// decoding the picture.
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QVector>

namespace checks {

struct JpegInfo {
    QString error;              // empty if the file is sound; else what is wrong
    bool baseline = false;      // the frame is SOF0
    int width = 0, height = 0;
    int components = 0;
    QVector<QPoint> sampling;   // (h, v) sampling factors per component
    int restartInterval = 0;    // from DRI, in MCUs; 0 if none
    bool hasRestartMarkers = false;  // RSTn seen in the scan data
    bool jfif = false;          // a JFIF APP0 segment
};

// Never reads past the end of `bytes`; truncated or malformed input gives a
// non-empty `error`.
JpegInfo readJpegInfo(const QByteArray &bytes);

}  // namespace checks
