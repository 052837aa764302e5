/*
 * Moves TAcquireParams between the registry, where values are kept as text, and the scanner's
 * TScanSettings. The table kValues ties each registry name to the field it fills, and loading and
 * saving walk the same rows, so a further setting needs a row there to be kept. Optionals carry
 * "unset" along the whole path: blank text leaves a field untouched on loading, and an unset field
 * is not written on saving. TakeDeviceSettings merges what a device reports into the same struct.
 */
#include "records/scanning/ScannerSettingsStore.h"

#include <QLocale>

namespace records::scanning {

namespace {

// The platform's default number format: the system's locale.
std::optional<double> ReadNumber(const QString& text, double fallback) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::system().toDouble(trimmed, &ok);
    if (ok)
        return value;
    // Text the system's locale refuses is tried again in the C locale, so a value with a decimal
    // point can still read where the system uses a comma. "abc" fails both and gives the fallback.
    const double plain = trimmed.toDouble(&ok);
    return ok ? plain : fallback;
}
// Blank text gives nullopt, "300" gives 300, and "300.5" or a number too large for an int gives
// the fallback.
std::optional<int> ReadWhole(const QString& text, int fallback) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int value = trimmed.toInt(&ok);
    return ok ? value : fallback;
}
std::optional<bool> ReadFlag(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Other non-blank text, such as "0" or "yes", is a set false and not an unset flag, so it
    // replaces what the field held.
    return trimmed == u"1" || trimmed.compare(u"TRUE", Qt::CaseInsensitive) == 0 ||
           trimmed.compare(u"T", Qt::CaseInsensitive) == 0;
}
// Writes in the locale ReadNumber tries first, so a saved number reads back under the same system
// settings.
QString NumberText(double value) { return QLocale::system().toString(value, 'g', 15); }

// One registry value and the field it belongs to. A row sets exactly one of the three member
// pointers: the loader tests flag, then number, and takes whatever is left as whole without a
// test.
struct Names {
    const char* name;
    std::optional<bool> TAcquireParams::*flag = nullptr;
    std::optional<double> TAcquireParams::*number = nullptr;
    std::optional<int> TAcquireParams::*whole = nullptr;
    double fallback = 0;
};

// The nullptr entries hold the places of the pointers a row doesn't use. The last figure is the
// fallback for unreadable text, not a default for a missing value: XResolution "abc" loads as 100,
// a blank one stays unset.
const Names kValues[] = {
    {"VisibleDialog", &TAcquireParams::visibleDialog},
    {"AcquireFrameEnabled", &TAcquireParams::acquireFrameEnabled},
    {"AutoFeed", &TAcquireParams::autoFeed},
    {"DuplexEnabled", &TAcquireParams::duplexEnabled},
    {"FeederEnabled", &TAcquireParams::feederEnabled},
    {"AcquireFrameLeft", nullptr, &TAcquireParams::frameLeft, nullptr, 2},
    {"AcquireFrameTop", nullptr, &TAcquireParams::frameTop, nullptr, 2},
    {"AcquireFrameRight", nullptr, &TAcquireParams::frameRight, nullptr, 2},
    {"AcquireFrameBottom", nullptr, &TAcquireParams::frameBottom, nullptr, 2},
    {"BitDepth", nullptr, nullptr, &TAcquireParams::bitDepth, 2},
    {"Brightness", nullptr, &TAcquireParams::brightness, nullptr, 1000},
    {"Contrast", nullptr, &TAcquireParams::contrast, nullptr, 1000},
    {"Orientation", nullptr, nullptr, &TAcquireParams::orientation, 0},
    {"PixelType", nullptr, nullptr, &TAcquireParams::pixelType, 0},
    {"Rotation", nullptr, nullptr, &TAcquireParams::rotation, 0},
    {"Threshold", nullptr, &TAcquireParams::threshold, nullptr, 125},
    {"XResolution", nullptr, &TAcquireParams::xResolution, nullptr, 100},
    {"YResolution", nullptr, &TAcquireParams::yResolution, nullptr, 100},
};

}  // namespace

scanner::TScanSettings TAcquireParams::ToScanSettings() const {
    scanner::TScanSettings settings;
    settings.xResolution = xResolution;
    // With just the horizontal resolution set, say 300, the scan asks for 300 by 300.
    settings.yResolution = yResolution ? yResolution : xResolution;
    // The stored number may be anything, so it is checked against the enum's range before the
    // cast; outside it the pixel type stays unset.
    if (pixelType && *pixelType >= 0 && *pixelType <= int(scanner::TPixelType::Other))
        settings.pixelType = scanner::TPixelType(*pixelType);
    settings.feeder = feederEnabled.value_or(false);
    settings.duplex = duplexEnabled.value_or(false);
    // A frame needs the flag and all four edges. Left 1, top 1, right 8.5, bottom 11 gives a
    // rectangle 7.5 wide and 10 high.
    if (acquireFrameEnabled.value_or(false) && frameLeft && frameTop && frameRight && frameBottom)
        settings.frameInches = QRectF(QPointF(*frameLeft, *frameTop), QPointF(*frameRight, *frameBottom));
    settings.brightness = brightness;
    settings.contrast = contrast;
    settings.threshold = threshold;
    return settings;
}

void TAcquireParams::TakeDeviceSettings(const scanner::TScanSettings& device) {
    if (device.xResolution)
        xResolution = device.xResolution;
    if (device.yResolution)
        yResolution = device.yResolution;
    if (device.pixelType)
        pixelType = int(*device.pixelType);
    // Feeder and duplex are plain values in the device's settings, so they overwrite even when
    // false; the others replace a field just when the device reports them.
    feederEnabled = device.feeder;
    duplexEnabled = device.duplex;
    if (device.brightness)
        brightness = device.brightness;
    if (device.contrast)
        contrast = device.contrast;
    if (device.threshold)
        threshold = device.threshold;
}

// Fields are filled as they are read, so a failure midway returns false with the earlier ones
// already changed.
bool LoadAcquireParamsFromRegistry(TAcquireParams& params, const QString& keyPath, TRegistryRoot root) {
    try {
        TRegistry registry(root);
        if (!registry.OpenKeyReadOnly(keyPath))
            return false;
        if (const QString source = registry.ReadString(QStringLiteral("SelectedSource")); !source.isEmpty())
            params.selectedSource = source;
        for (const Names& value : kValues) {
            const QString text = registry.ReadString(QString::fromLatin1(value.name));
            if (value.flag) {
                if (auto flag = ReadFlag(text))
                    params.*value.flag = flag;
            } else if (value.number) {
                if (auto number = ReadNumber(text, value.fallback))
                    params.*value.number = number;
            } else if (auto whole = ReadWhole(text, int(value.fallback))) {
                // The table keeps fallbacks as double; the whole-number rows have theirs cast to
                // int for ReadWhole.
                params.*value.whole = whole;
            }
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool SaveAcquireParamsToRegistry(const TAcquireParams& params, const QString& keyPath, TRegistryRoot root) {
    try {
        TRegistry registry(root);
        if (!registry.OpenKey(keyPath, true))
            return false;
        // The source is written even when empty, which the loader then takes as no source.
        registry.WriteString(QStringLiteral("SelectedSource"), params.selectedSource);
        for (const Names& value : kValues) {
            const QString name = QString::fromLatin1(value.name);
            // An unset field is skipped, so a text already stored under its name stays in the key.
            if (value.flag && (params.*value.flag))
                registry.WriteString(name, *(params.*value.flag) ? QStringLiteral("1") : QStringLiteral("0"));
            else if (value.number && (params.*value.number))
                registry.WriteString(name, NumberText(*(params.*value.number)));
            else if (value.whole && (params.*value.whole))
                registry.WriteString(name, QString::number(*(params.*value.whole)));
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace records::scanning
