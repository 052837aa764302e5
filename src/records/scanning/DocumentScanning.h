#pragma once
// The "Scan Preview" dialog as the document manager's scan source.
#include "records/RecordsExport.h"

namespace records::scanning {

// Registers the dialog behind the document manager's scan door. Colour is allowed unless the
// caller's request says otherwise.
OSTRIVO_RECORDS_EXPORT void InstallDocumentScanning();

}  // namespace records::scanning
