/*
 * Holds the one registered scan source in a function-local static; registering another replaces
 * it, and the plain pointer handed out keeps nothing alive.
 */
#include "records/documents/DocumentScanSource.h"

namespace records::documents {

namespace {
std::shared_ptr<IDocumentScanSource>& Registered() {
    static std::shared_ptr<IDocumentScanSource> source;
    return source;
}
} // namespace

void SetDocumentScanSource(std::shared_ptr<IDocumentScanSource> source) { Registered() = std::move(source); }

IDocumentScanSource* DocumentScanSource() { return Registered().get(); }

} // namespace records::documents
