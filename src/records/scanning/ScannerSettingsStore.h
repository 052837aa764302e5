#pragma once
// The scanner settings each user keeps in the registry, all values as text: what the scan dialog
// loads before a scan and saves after a good one. A value that is empty or missing leaves the
// scanner's own setting as it is; one that does not read as a number takes the usual fallback.
#include "records/RecordsExport.h"

#include "platform/registry/RegistryStore.h"
#include "platform/scanner/ScanDevice.h"

#include <QString>
#include <optional>

namespace records::scanning {

struct OSTRIVO_RECORDS_EXPORT TAcquireParams {
    QString selectedSource;  // the scanner's device name
    std::optional<bool> visibleDialog, acquireFrameEnabled, autoFeed, duplexEnabled, feederEnabled;
    std::optional<double> frameLeft, frameTop, frameRight, frameBottom;  // inches
    std::optional<int> bitDepth;
    std::optional<double> brightness, contrast;
    std::optional<int> orientation, pixelType, rotation;
    std::optional<double> threshold;
    std::optional<double> xResolution, yResolution;

    // The scan these settings ask for; unset values leave the device's own.
    scanner::TScanSettings ToScanSettings() const;
    // Takes over what the device reports after a scan (resolutions, mode, source and the rest).
    void TakeDeviceSettings(const scanner::TScanSettings& device);
};

// The key the settings live under, below the current user.
inline QString ScannerSettingsKey() { return QStringLiteral("Software\\TVN\\Ostrivo\\Scanner"); }

// Both answer false instead of raising on any failure; a load fills only what the key holds.
OSTRIVO_RECORDS_EXPORT bool LoadAcquireParamsFromRegistry(TAcquireParams& params, const QString& keyPath,
                                                          TRegistryRoot root = TRegistryRoot::HKEY_CURRENT_USER);
OSTRIVO_RECORDS_EXPORT bool SaveAcquireParamsToRegistry(const TAcquireParams& params, const QString& keyPath,
                                                        TRegistryRoot root = TRegistryRoot::HKEY_CURRENT_USER);

}  // namespace records::scanning
