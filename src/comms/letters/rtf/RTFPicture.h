#pragma once
// Pictures that letters take from fields: reading them, sizing them and the file names they get.
#include "comms/CommsExport.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// Whether the bytes hold a bitmap or a JPEG image.
OSTRIVO_COMMS_EXPORT bool IsPictureData(const QByteArray& bytes);

struct OSTRIVO_COMMS_EXPORT TPictureRequest {
    int width = 0;   // pixels; 0 when not given
    int height = 0;
    bool enlarge = false;
};
// The size a picture of `original` size gets for the request.
OSTRIVO_COMMS_EXPORT QSize PictureTargetSize(QSize original, const TPictureRequest& request);
// Bilinear resampling on 24-bit pixels with 16-bit fixed-point positions and weights.
OSTRIVO_COMMS_EXPORT QImage ResampleBilinear(const QImage& source, QSize size);
// A file name made from record data, safe to write into the output folder: path separators, ".."
// and control characters go; an empty result gives `fallback`.
OSTRIVO_COMMS_EXPORT QString SafePictureFileName(const QString& name, const QString& fallback);
