#pragma once
// What the "Scan Preview" dialog remembers for each user between scans: its ticks, the last
// scanner, the chosen resolution, compression, cropping choice and source. Kept in the registry
// below the current user; reading or writing never fails visibly.
#include "records/RecordsExport.h"

#include "records/scanning/ScanPdfWriter.h"

#include <QString>

namespace records::scanning {

struct OSTRIVO_RECORDS_EXPORT TScanPreviewSettings {
    bool showAdvanced = false;
    bool autoDeskew = false;
    bool autoRotate = false;
    bool duplex = false;
    bool blackAndWhite = false;
    int tolerance = 0;
    // The compression as the list of earlier versions numbered it: 0 JPEG, 1 LZW, 2 G4 fax. This
    // system writes the last two losslessly (Flate), so both read as the lossless choice.
    int compression = 0;
    QString lastScanner;
    int resolution = 0;  // 0: none chosen yet
    int cropping = 0;    // 0 preview before crop, 1 automatically, 2 do nothing
    int source = 0;      // 0 flatbed, 1 document feeder

    TScanCompression Compression() const { return compression == 0 ? TScanCompression::Jpeg : TScanCompression::Lossless; }
    void SetCompression(TScanCompression chosen) { compression = chosen == TScanCompression::Jpeg ? 0 : 1; }

    static QString Key() { return QStringLiteral("Software\\TVN\\Ostrivo\\Scanner\\Preview"); }
    static TScanPreviewSettings Load();
    void Store() const;
};

}  // namespace records::scanning
