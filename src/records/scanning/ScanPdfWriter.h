#pragma once
// Writes scanned pages as one PDF file: one page per picture, each page as large on paper as the
// picture was on the glass (its width from the horizontal resolution, its height from the vertical
// one), the picture stored as JPEG or losslessly (Flate).
#include "records/RecordsExport.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <stdexcept>

namespace records::scanning {

enum class TScanCompression { Jpeg, Lossless };

class OSTRIVO_RECORDS_EXPORT EScanPdfError : public std::runtime_error {
public:
    explicit EScanPdfError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// The paper size of a page in whole points: pixels / resolution x 72 on each axis.
OSTRIVO_RECORDS_EXPORT QSize PdfPageSizeOf(const QImage& page);

// Writes the pages to `path`, replacing a file of that name only once the whole PDF is written.
// Raises EScanPdfError when there is no page or the file cannot be written.
OSTRIVO_RECORDS_EXPORT void WriteScanPdf(const QString& path, const QList<QImage>& pages, TScanCompression compression);

}  // namespace records::scanning
