/*
 * Answers questions about installed printers through QPrinterInfo and holds the one source that
 * the process asks. Capabilities() translates what Qt reports into the program's own paper numbers
 * and lists. SetPrinterSource swaps the source and then has the current printer select anew, so
 * that its selection comes from the source now installed.
 */
#include "platform/printing/PrinterSource.h"

#include "platform/printing/CurrentPrinter.h"

#include <QFontDatabase>
#include <QPrinterInfo>

// The result points into Papers, so it is valid only as long as this object lives and the list is
// unchanged.
const TPrinterPaper* TPrinterCapabilities::PaperByNumber(int number) const {
    for (const TPrinterPaper& paper : Papers)
        if (paper.Number == number)
            return &paper;
    return nullptr;
}

const TPrinterPaper* TPrinterCapabilities::PaperByName(const QString& name) const {
    for (const TPrinterPaper& paper : Papers)
        if (paper.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &paper;
    return nullptr;
}

int PaperNumberOf(const QPageSize& size) { return size.isValid() ? size.windowsId() : 0; }

QStringList TQtPrinterSource::PrinterNames() const { return QPrinterInfo::availablePrinterNames(); }

QString TQtPrinterSource::DefaultPrinterName() const { return QPrinterInfo::defaultPrinterName(); }

bool TQtPrinterSource::IsSystemPrinter(const QString& name) const {
    return !name.isEmpty() && QPrinterInfo::availablePrinterNames().contains(name);
}

std::optional<TPrinterCapabilities> TQtPrinterSource::Capabilities(const QString& name) const {
    QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull())
        return std::nullopt;
    TPrinterCapabilities caps;
    caps.Name = info.printerName();
    // Sizes the paper numbering does not know (printer-specific forms) get numbers above the
    // user-defined size, in the driver's order.
    int nextFormNumber = kUserDefinedPaper + 1;
    // For a driver that reports A4 and two forms without a known number, the papers are numbered
    // 9, 257 and 258.
    for (const QPageSize& size : info.supportedPageSizes()) {
        int number = PaperNumberOf(size);
        if (number <= 0)
            number = nextFormNumber++;
        caps.Papers.append({size.name(), number, size});
    }
    for (int dpi : info.supportedResolutions())
        caps.Resolutions.append({dpi, dpi});
    const auto duplexModes = info.supportedDuplexModes();
    caps.Duplex = duplexModes.contains(QPrinter::DuplexLongSide) || duplexModes.contains(QPrinter::DuplexShortSide);
    caps.CanChangeOrientation = true;
    caps.CanPrintCopies = true;
    caps.MaxCopies = 999;  // CUPS sets no driver maximum; this is the spin edit's limit
    caps.Collate = true;
    caps.Fonts = QFontDatabase::families();
    caps.DefaultPaper = PaperNumberOf(info.defaultPageSize());
    // The first resolution reported counts as the default. The check is needed because
    // constFirst() must not be called on an empty list; the default then stays 0 by 0.
    if (!caps.Resolutions.isEmpty())
        caps.DefaultResolution = caps.Resolutions.constFirst();
    return caps;
}

namespace {
// The source is created on first use, and the reference to the pointer itself lets
// SetPrinterSource replace it.
std::shared_ptr<TPrinterSource>& InstalledSource() {
    static std::shared_ptr<TPrinterSource> source = std::make_shared<TQtPrinterSource>();
    return source;
}
}  // namespace

// The reference is not to be kept across SetPrinterSource, which drops this holder's share in the
// old source.
TPrinterSource& PrinterSource() { return *InstalledSource(); }

void SetPrinterSource(std::shared_ptr<TPrinterSource> source) {
    // The new source must be in place before the selection below, which looks up the default
    // printer through it. If that raises EPrinterError, the source stays installed and the process
    // has no printer selected.
    InstalledSource() = source ? std::move(source) : std::make_shared<TQtPrinterSource>();
    try {
        Printer().SelectDefaultPrinter();
    } catch (const EPrinterError&) {
        Printer().SelectNone();  // a default printer that cannot be read: the one-time initialisation looks further
    }
}
