// Reading a JPEG file's markers without decoding its picture: the frame
// header, the sampling factors, the restart interval and whether restart
// markers occur in the entropy-coded data.
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QVector>

struct JpegInfo {
    QString error;              // empty if the file parsed; else what is wrong
    bool baseline = false;      // the frame is SOF0
    int width = 0, height = 0;
    int components = 0;
    QVector<QPoint> sampling;   // (h, v) sampling factors per component
    int restartInterval = 0;    // from DRI, in MCUs; 0 if none
    bool hasRestartMarkers = false;  // RSTn seen in scan data
    bool jfif = false;          // a JFIF APP0 segment directly after SOI
};

// Walks the markers from SOI to EOI. Never reads past the end of `bytes`;
// truncated or malformed input gives a non-empty `error` (the fields read
// before the fault stay filled in).
JpegInfo readJpegInfo(const QByteArray &bytes);
