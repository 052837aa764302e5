#pragma once
// Report files written before the component-text form: the block layout (versions up to 3.5) and the
// sectioned layout (versions up to 3.1). Either fills an ordinary report document, which is saved in
// the current form afterwards.
#include "querywriter/QuerywriterExport.h"

#include <QString>

class TmrwReport;

// Chooses the layout by the report's file items (the first two lines of the block layout, anything
// else the sectioned one) and reads it. True when the document was filled; every refusal has been
// shown in a message box.
OSTRIVO_QUERYWRITER_EXPORT bool ImportLegacyReport(TmrwReport& report, const QString& fileName);
// The block layout from the report's file items, which are cleared afterwards.
OSTRIVO_QUERYWRITER_EXPORT bool ImportLegacyObjectReport(TmrwReport& report);
// The sectioned layout, read straight from the file.
OSTRIVO_QUERYWRITER_EXPORT bool ImportLegacyIniReport(TmrwReport& report, const QString& fileName);
// A caption-and-font value of the sectioned layout into the title (topic 1), the header (2), the
// footer (3) or the record font (4): "size\name\style" for version 1.0 (the caption then empty),
// "caption|size|name|style" for later ones.
OSTRIVO_QUERYWRITER_EXPORT void LoadGrid(TmrwReport& report, int topic, const QString& version, const QString& value);
