/*
 * Keeps the scan preview's choices in the registry between runs. Load and Store share the key and
 * the value names, so a name changed in one must change in the other. Neither lets a standard
 * exception out, so registry trouble costs remembered choices and does not interrupt the caller.
 */
#include "records/scanning/ScanPreviewSettings.h"

#include "platform/registry/RegistryStore.h"

namespace records::scanning {

namespace {
// A compression stored by its caption reads as the choice it named.
int CompressionOf(const QString& text) {
    bool number = false;
    const int stored = text.toInt(&number);
    // A stored 0 stays 0 and any other number becomes 1, so "7" gives 1.
    if (number)
        return stored == 0 ? 0 : 1;
    // Text that is no number is taken as a caption: one naming JPEG in any letter case, or blank
    // text, gives 0, any other gives 1.
    return text.contains(QLatin1String("JPEG"), Qt::CaseInsensitive) || text.trimmed().isEmpty() ? 0 : 1;
}
}  // namespace

TScanPreviewSettings TScanPreviewSettings::Load() {
    TScanPreviewSettings settings;
    try {
        TRegistry registry;
        if (!registry.OpenKeyReadOnly(Key()))
            return settings;
        // When a read throws part way, the fields read before it keep their stored values and the
        // rest keep their defaults. Numbers come back as stored; no range is checked here.
        settings.showAdvanced = registry.ReadBool(QStringLiteral("ShowAdvanced"));
        settings.autoDeskew = registry.ReadBool(QStringLiteral("AutoDeskew"));
        settings.autoRotate = registry.ReadBool(QStringLiteral("AutoRotate"));
        settings.duplex = registry.ReadBool(QStringLiteral("Duplex"));
        settings.blackAndWhite = registry.ReadBool(QStringLiteral("BlackAndWhite"));
        settings.tolerance = registry.ReadInteger(QStringLiteral("Tolerance"));
        settings.compression = CompressionOf(registry.ReadString(QStringLiteral("Compression")));
        settings.lastScanner = registry.ReadString(QStringLiteral("LastScanner"));
        settings.resolution = registry.ReadInteger(QStringLiteral("Resolution"));
        settings.cropping = registry.ReadInteger(QStringLiteral("Cropping"));
        settings.source = registry.ReadInteger(QStringLiteral("Source"));
    } catch (const std::exception&) {
    }
    return settings;
}

void TScanPreviewSettings::Store() const {
    try {
        TRegistry registry;
        if (!registry.OpenKey(Key(), true))
            return;
        registry.WriteBool(QStringLiteral("ShowAdvanced"), showAdvanced);
        registry.WriteBool(QStringLiteral("AutoDeskew"), autoDeskew);
        registry.WriteBool(QStringLiteral("AutoRotate"), autoRotate);
        registry.WriteBool(QStringLiteral("Duplex"), duplex);
        registry.WriteBool(QStringLiteral("BlackAndWhite"), blackAndWhite);
        registry.WriteInteger(QStringLiteral("Tolerance"), tolerance);
        // Written as a number though Load reads it as text, which lets CompressionOf take both
        // forms.
        registry.WriteInteger(QStringLiteral("Compression"), compression);
        registry.WriteString(QStringLiteral("LastScanner"), lastScanner);
        registry.WriteInteger(QStringLiteral("Resolution"), resolution);
        registry.WriteInteger(QStringLiteral("Cropping"), cropping);
        registry.WriteInteger(QStringLiteral("Source"), source);
    } catch (const std::exception&) {
    }
}

}  // namespace records::scanning
