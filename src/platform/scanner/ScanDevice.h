#pragma once
// The scanner layer: the scanners this workstation reaches, their options, and reading pages from
// them into pictures. SANE stands behind it; nothing of SANE shows in this header. The library is
// started on first use.
#include "platform/PlatformExport.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace scanner {

class OSTRIVO_PLATFORM_EXPORT EScannerError : public std::runtime_error {
public:
    explicit EScannerError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// The pixel types in the order the scan dialog lists them; the position is the type.
enum class TPixelType { Monochrome = 0, Grey8 = 1, Grey16 = 2, FullColour = 3, FullColour16 = 4, Other = 5 };

struct OSTRIVO_PLATFORM_EXPORT TScanDeviceInfo {
    QString name;  // what the device is opened by
    QString vendor;
    QString model;
    // The name a person picks the device by: the vendor and model with the device name.
    QString DisplayName() const;
};

// What an opened device offers.
struct OSTRIVO_PLATFORM_EXPORT TScanCapabilities {
    // Its horizontal resolutions in its own order; a device that offers a range gets the usual list
    // 75, 100, 200, 300, 600 within that range. Empty when it reports none.
    QList<int> resolutions;
    bool hasFeeder = false;
    bool hasDuplex = false;
    TPixelType pixelType = TPixelType::Other;  // its current mode
};

// How to scan. An unset value leaves the device's own setting as it is.
struct OSTRIVO_PLATFORM_EXPORT TScanSettings {
    std::optional<double> xResolution;
    std::optional<double> yResolution;
    std::optional<TPixelType> pixelType;  // Other leaves the mode as it is
    bool feeder = false;                  // every page of the document feeder, else one flatbed page
    bool duplex = false;                  // both sides, where the feeder offers it
    std::optional<QRectF> frameInches;    // the area to scan, from the top-left corner
    std::optional<double> brightness;
    std::optional<double> contrast;
    std::optional<double> threshold;
    // Straightening, turning upright and cropping to the paper's edges, by the devices that offer
    // them (their "swdeskew", "swderotate" and "swcrop" options); others scan as they are.
    bool autoDeskew = false;
    bool autoRotate = false;
    bool autoBorder = false;
};

// What a scan reports while it runs; each answer true goes on, false aborts the scan (a page under
// way still runs out of the scanner and is dropped). A page is handed over complete, with its
// resolution set on the picture.
struct OSTRIVO_PLATFORM_EXPORT TScanSink {
    std::function<bool(double pageFraction)> progress;
    std::function<bool(const QImage& page)> page;
};

class OSTRIVO_PLATFORM_EXPORT TScanDevice {
public:
    // Every scanner the library finds (local and on the network), found afresh.
    static QList<TScanDeviceInfo> Devices();
    // Raises EScannerError when the device cannot be opened.
    static std::unique_ptr<TScanDevice> Open(const QString& name);
    ~TScanDevice();
    TScanDevice(const TScanDevice&) = delete;
    TScanDevice& operator=(const TScanDevice&) = delete;

    const QString& Name() const { return name_; }
    TScanCapabilities Capabilities() const;
    // The settings the device holds now, in the stored settings' terms.
    TScanSettings CurrentSettings() const;

    // Applies the settings and reads pages until the feeder is empty (one page from the flatbed),
    // the sink aborts or the device fails. Returns the number of pages handed over. An empty
    // feeder at the start is no failure: no page is handed over. A device failure raises
    // EScannerError after the pages read before it were handed over.
    int Scan(const TScanSettings& settings, const TScanSink& sink);

    // A line for the scan log per step, when set.
    std::function<void(const QString& line)> log;

private:
    struct Handle;
    TScanDevice(const QString& name, std::unique_ptr<Handle> handle);
    QString name_;
    std::unique_ptr<Handle> handle_;
};

// The usual resolutions 75, 100, 200, 300, 600 that lie within a device's range.
OSTRIVO_PLATFORM_EXPORT QList<int> ResolutionsWithin(double minimum, double maximum);

}  // namespace scanner
