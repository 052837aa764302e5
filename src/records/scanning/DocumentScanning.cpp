/*
 * Plugs the preview dialog in as the document scan source: a request runs the dialog, and its
 * outcome is repacked as a scanned document, or as nothing when the dialog yields none.
 */
#include "records/scanning/DocumentScanning.h"

#include "records/documents/DocumentScanSource.h"
#include "records/scanning/DocumentScanPreviewDlg.h"

namespace records::scanning {

namespace {

class TPreviewScanSource : public documents::IDocumentScanSource {
public:
    std::optional<documents::TScannedDocument> ScanIntoPdf(QWidget* parent, const documents::TScanRequest& request) override {
        std::optional<TScanOutcome> outcome = ScanDocumentWithPreview(parent, true, request.silent);
        if (!outcome)
            return std::nullopt;
        documents::TScannedDocument document;
        // The folder travels with the path, because a QTemporaryDir by default deletes its
        // contents when destroyed.
        document.folder = std::move(outcome->folder);
        document.pdfPath = outcome->pdfPath;
        document.pageCount = outcome->pageCount;
        return document;
    }
};

}  // namespace

void InstallDocumentScanning() { documents::SetDocumentScanSource(std::make_shared<TPreviewScanSource>()); }

}  // namespace records::scanning
