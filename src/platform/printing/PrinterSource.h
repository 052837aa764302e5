#pragma once
// Where the program learns which printers are installed and what each one's driver offers: paper
// sizes with their paper numbers, paper sources (bins) with their bin numbers, resolutions, duplex,
// copies, fonts and the driver's default settings. The program asks the process's source, which is
// the print system (Qt Print Support over CUPS) unless something else was installed, so that code
// that chooses printers can run against a known list of printers.
#include "platform/PlatformExport.h"

#include <QList>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// Paper numbers as the job settings store them: QPageSize's numbering of the well-known sizes
// (1 Letter, 5 Legal, 9 A4, ...), and the user-defined size whose width and length are given.
inline constexpr int kUserDefinedPaper = 256;

// Bin numbers as the job settings store them.
inline constexpr int kBinUpper = 1;
inline constexpr int kBinLower = 2;
inline constexpr int kBinMiddle = 3;
inline constexpr int kBinManual = 4;
inline constexpr int kBinEnvelope = 5;
inline constexpr int kBinEnvelopeManual = 6;
inline constexpr int kBinAutomatic = 7;
inline constexpr int kBinTractor = 8;

struct OSTRIVO_PLATFORM_EXPORT TPrinterPaper {
    QString Name;
    int Number = 0;
    QPageSize Size;
};

struct OSTRIVO_PLATFORM_EXPORT TPrinterBin {
    QString Name;
    int Number = 0;
};

struct OSTRIVO_PLATFORM_EXPORT TPrinterResolution {
    int Horizontal = 0;
    int Vertical = 0;
};

struct OSTRIVO_PLATFORM_EXPORT TPrinterCapabilities {
    QString Name;
    QList<TPrinterPaper> Papers;
    QList<TPrinterBin> Bins;
    QList<TPrinterResolution> Resolutions;
    bool Duplex = false;
    bool CanChangeOrientation = true;
    bool CanPrintCopies = true;
    int MaxCopies = 1;
    // The driver declares a collation setting.
    bool Collate = false;
    QStringList Fonts;
    // The driver's defaults.
    int DefaultPaper = 0;
    int DefaultBin = 0;
    TPrinterResolution DefaultResolution;

    const TPrinterPaper* PaperByNumber(int number) const;
    const TPrinterPaper* PaperByName(const QString& name) const;
};

class OSTRIVO_PLATFORM_EXPORT TPrinterSource {
public:
    virtual ~TPrinterSource() = default;
    // The installed printers, in the print system's order.
    virtual QStringList PrinterNames() const = 0;
    // The system's default printer; empty when it has none.
    virtual QString DefaultPrinterName() const = 0;
    // What the driver of the named printer offers; nothing when no such printer is installed.
    virtual std::optional<TPrinterCapabilities> Capabilities(const QString& name) const = 0;
    // True when the name is a printer the print system itself can print on (QPrinter accepts it).
    virtual bool IsSystemPrinter(const QString& name) const = 0;
};

// The print system's printers through QPrinterInfo. CUPS reports no paper sources, so the bin lists
// are empty; fonts are the fonts installed on the system, which is what CUPS printers print with.
class OSTRIVO_PLATFORM_EXPORT TQtPrinterSource : public TPrinterSource {
public:
    QStringList PrinterNames() const override;
    QString DefaultPrinterName() const override;
    std::optional<TPrinterCapabilities> Capabilities(const QString& name) const override;
    bool IsSystemPrinter(const QString& name) const override;
};

// The process's source (the print system's until another is installed).
OSTRIVO_PLATFORM_EXPORT TPrinterSource& PrinterSource();
// Installs a source for the whole process and selects its default printer on the process's current
// printer. Passing nothing goes back to the print system.
OSTRIVO_PLATFORM_EXPORT void SetPrinterSource(std::shared_ptr<TPrinterSource> source);

// The paper number of a page size: QPageSize's number of a well-known size, else 0.
OSTRIVO_PLATFORM_EXPORT int PaperNumberOf(const QPageSize& size);
