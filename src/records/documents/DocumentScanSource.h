#pragma once
// The document manager's door to a scanner. The scanning dialog registers itself here; the document
// manager asks for a scan without knowing how pages are read. With nothing registered, scanning is
// not available and the manager says so.
#include "records/RecordsExport.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>

class QWidget;

namespace records::documents {

struct OSTRIVO_RECORDS_EXPORT TScanRequest {
    // Scan with the stored settings and without showing the preview, where the caller asks for it.
    bool silent = false;
};

// One scanned document: a PDF inside a private temporary folder. The folder, and the file with it,
// is removed when this value goes, so a scan that is stored or given up leaves nothing behind.
struct OSTRIVO_RECORDS_EXPORT TScannedDocument {
    std::unique_ptr<QTemporaryDir> folder;
    QString pdfPath;
    int pageCount = 0;
};

class OSTRIVO_RECORDS_EXPORT IDocumentScanSource {
public:
    virtual ~IDocumentScanSource() = default;
    // Empty when the user cancels or no page was scanned.
    virtual std::optional<TScannedDocument> ScanIntoPdf(QWidget* parent, const TScanRequest& request) = 0;
};

OSTRIVO_RECORDS_EXPORT void SetDocumentScanSource(std::shared_ptr<IDocumentScanSource> source);
// Null when no scanner layer is installed.
OSTRIVO_RECORDS_EXPORT IDocumentScanSource* DocumentScanSource();

} // namespace records::documents
