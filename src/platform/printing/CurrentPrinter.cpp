/*
 * Keeps one selected output, a system printer or a PDF file, as a name, its capabilities and a set
 * of device mode settings, and carries these over to a QPrinter that is created only when first
 * needed. Choosing an output replaces the settings with that output's defaults. ApplyDeviceMode
 * then pushes them to the QPrinter, reads them back and lists what was not taken. Jobs get their
 * QPrinter from JobPrinter, which first makes sure that PDF output has a file name.
 */
#include "platform/printing/CurrentPrinter.h"

#include "platform/data/DatabaseError.h"
#include "platform/printing/PrintDialog.h"

#include <QFontDatabase>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>

TPrinter::TPrinter() {
    try {
        SelectDefaultPrinter();
    } catch (const EPrinterError&) {
        ClearSelection();  // a printer that cannot be read leaves the object on none
    }
}

TPrinter::~TPrinter() = default;

QStringList TPrinter::Printers() const { return PrinterSource().PrinterNames(); }

int TPrinter::PrinterIndex() const {
    if (pdf_ || name_.isEmpty())
        return -1;
    // The list is asked for anew, so a selected printer that has since left it also gives -1.
    return int(Printers().indexOf(name_));
}

void TPrinter::SetPrinterIndex(int index) {
    const QStringList printers = Printers();
    if (index == -1) {
        if (printers.isEmpty()) {
            ClearSelection();
            return;
        }
        // Index -1 picks the default printer, or the first in the list when the default is not
        // listed: with printers A and B and default C, A is selected.
        QString name = PrinterSource().DefaultPrinterName();
        Select(printers.contains(name) ? name : printers.constFirst());
        return;
    }
    if (index < 0 || index >= printers.size())
        throw EPrinterError(QStringLiteral("Printer index not valid"));
    Select(printers[index]);
}

void TPrinter::Select(const QString& name) {
    // Read before any member changes, so that a failure here leaves the earlier selection whole.
    std::optional<TPrinterCapabilities> caps = PrinterSource().Capabilities(name);
    if (!caps)
        throw EPrinterError(QStringLiteral("Printer index not valid"));
    name_ = name;
    pdf_ = false;
    caps_ = std::move(caps);
    dm_ = DefaultDeviceMode(*caps_);
    // Without a QPrinter there is nothing to update yet: QtPrinter applies the settings when it
    // creates one.
    if (qprinter_)
        ApplyDeviceMode();
}

void TPrinter::ClearSelection() {
    name_.clear();
    pdf_ = false;
    caps_.reset();
    dm_.reset();
    notApplied_.clear();
}

TDeviceMode TPrinter::DefaultDeviceMode(const TPrinterCapabilities& caps) {
    TDeviceMode dm;
    dm.DeviceName = caps.Name;
    // Fields tells which settings count. The bits for paper source, duplex and collate are added
    // below only when the printer has the feature, and ApplyDeviceMode passes over a setting whose
    // bit is missing.
    dm.Fields = dmfOrientation | dmfPaperSize | dmfCopies | dmfPrintQuality | dmfYResolution;
    dm.Orientation = kOrientationPortrait;
    dm.PaperSize = caps.DefaultPaper;
    dm.Copies = 1;
    dm.PrintQuality = caps.DefaultResolution.Horizontal;
    dm.YResolution = caps.DefaultResolution.Vertical;
    if (!caps.Bins.isEmpty()) {
        dm.Fields |= dmfDefaultSource;
        dm.DefaultSource = caps.DefaultBin;
    }
    if (caps.Duplex)
        dm.Fields |= dmfDuplex;
    dm.Duplex = kDuplexSimplex;
    if (caps.Collate)
        dm.Fields |= dmfCollate;
    return dm;
}

void TPrinter::ResetDeviceMode() {
    if (!caps_)
        return;
    dm_ = DefaultDeviceMode(*caps_);
    if (qprinter_)
        ApplyDeviceMode();
}

TPrinterCapabilities TPrinter::PdfCapabilities() {
    TPrinterCapabilities caps;
    caps.Name = kPdfPrinterName;
    for (QPageSize::PageSizeId id : {QPageSize::Letter, QPageSize::Legal, QPageSize::Executive, QPageSize::A3,
                                     QPageSize::A4, QPageSize::A5, QPageSize::Envelope10}) {
        QPageSize size(id);
        caps.Papers.append({size.name(), PaperNumberOf(size), size});
    }
    caps.Resolutions = {{1200, 1200}};
    caps.DefaultResolution = {1200, 1200};
    caps.MaxCopies = 1;
    caps.CanPrintCopies = false;
    caps.Fonts = QFontDatabase::families();
    // A fresh printer object's page size is the locale's (Letter or A4).
    caps.DefaultPaper = PaperNumberOf(QPrinter().pageLayout().pageSize());
    return caps;
}

void TPrinter::SelectPdfOutput() {
    name_ = kPdfPrinterName;
    caps_ = PdfCapabilities();
    dm_ = DefaultDeviceMode(*caps_);
    // Must be set before QtPrinter is called: creating the QPrinter runs ApplyDeviceMode, which
    // would otherwise look the PDF name up among the system printers.
    pdf_ = true;
    QPrinter& printer = QtPrinter();
    // Clearing the file name makes JobPrinter ask for one again. It also puts the QPrinter back to
    // native output, so the PDF format has to be set after it.
    printer.setOutputFileName(QString());
    printer.setOutputFormat(QPrinter::PdfFormat);
    ApplyDeviceMode();
}

bool TPrinter::Printing() const { return qprinter_ && qprinter_->printerState() == QPrinter::Active; }

// Asking for the title does not create a QPrinter; setting it does.
QString TPrinter::Title() const { return qprinter_ ? qprinter_->docName() : QString(); }

void TPrinter::SetTitle(const QString& title) { QtPrinter().setDocName(title); }

QPrinter& TPrinter::JobPrinter() {
    QPrinter& printer = QtPrinter();
    // The chosen name stays on the QPrinter, so later calls ask again only after it has been
    // cleared.
    if (pdf_ && printer.outputFileName().isEmpty()) {
        const QString file = pdfFileChooser_ ? pdfFileChooser_() : AskForPdfFileName(QString(), printer.docName());
        if (file.isEmpty())
            Abort();
        printer.setOutputFileName(file);
    }
    return printer;
}

QPrinter& TPrinter::QtPrinter() {
    if (!qprinter_) {
        qprinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Runs with qprinter_ already set, so ApplyDeviceMode does not call back into this branch.
        ApplyDeviceMode();
    }
    return *qprinter_;
}

namespace {

QPageSize PageSizeOf(const TDeviceMode& dm, const TPrinterCapabilities& caps) {
    if (dm.PaperSize == kUserDefinedPaper) {
        if (dm.PaperWidth <= 0 || dm.PaperLength <= 0)
            return {};
        // Custom sizes are in tenths of a millimetre: 1000 by 1500 becomes 100 by 150 mm.
        // ExactMatch keeps Qt from swapping the size for a standard one that is merely close.
        return QPageSize(QSizeF(dm.PaperWidth / 10.0, dm.PaperLength / 10.0), QPageSize::Millimeter,
                         QStringLiteral("User defined"), QPageSize::ExactMatch);
    }
    if (const TPrinterPaper* paper = caps.PaperByNumber(dm.PaperSize))
        return paper->Size;
    // Numbers the printer does not list are looked up as Windows paper numbers, so 9 gives A4. An
    // unknown one gives an invalid size, which the caller reports.
    QPageSize::PageSizeId id = QPageSize::id(dm.PaperSize);
    return id == QPageSize::Custom ? QPageSize() : QPageSize(id);
}

QPrinter::DuplexMode DuplexOf(int duplex) {
    switch (duplex) {
    case kDuplexVertical:
        return QPrinter::DuplexLongSide;
    case kDuplexHorizontal:
        return QPrinter::DuplexShortSide;
    default:
        return QPrinter::DuplexNone;
    }
}

}  // namespace

QStringList TPrinter::ApplyDeviceMode() {
    notApplied_.clear();
    if (!qprinter_) {
        QtPrinter();  // creating it applies the settings
        return notApplied_;
    }
    QPrinter& printer = *qprinter_;
    // With nothing selected the QPrinter stays as it is and the list is empty.
    if (!dm_ || !caps_)
        return notApplied_;
    const TDeviceMode& dm = *dm_;
    const TPrinterCapabilities& caps = *caps_;

    if (!pdf_) {
        // Only printers the print system knows can take jobs; for any other the QPrinter is left
        // without an output, so that a job on it fails instead of printing somewhere else.
        if (PrinterSource().IsSystemPrinter(name_)) {
            if (printer.outputFormat() != QPrinter::NativeFormat || !printer.outputFileName().isEmpty()) {
                printer.setOutputFileName(QString());
                printer.setOutputFormat(QPrinter::NativeFormat);
            }
            if (printer.printerName() != name_)
                printer.setPrinterName(name_);
        } else {
            printer.setOutputFileName(QString());
            printer.setOutputFormat(QPrinter::PdfFormat);
        }
    }

    QPageSize size = PageSizeOf(dm, caps);
    if (size.isValid()) {
        printer.setPageSize(size);
        // Compared by dimensions, so the same paper under another name counts as taken.
        if (!printer.pageLayout().pageSize().isEquivalentTo(size))
            notApplied_ << QStringLiteral("paper size %1").arg(dm.PaperSize);
    } else if (dm.PaperSize != 0) {
        notApplied_ << QStringLiteral("paper size %1").arg(dm.PaperSize);
    }

    QPageLayout::Orientation orientation =
        dm.Orientation == kOrientationLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    printer.setPageOrientation(orientation);
    if (printer.pageLayout().orientation() != orientation)
        notApplied_ << QStringLiteral("orientation %1").arg(dm.Orientation);

    // A count below 1 prints one copy: 0 becomes 1 and is not reported.
    int copies = qMax(1, dm.Copies);
    printer.setCopyCount(copies);
    if (printer.copyCount() != copies)
        notApplied_ << QStringLiteral("copies %1").arg(dm.Copies);

    if (dm.Fields & dmfDuplex) {
        QPrinter::DuplexMode duplex = DuplexOf(dm.Duplex);
        printer.setDuplex(duplex);
        if (printer.duplex() != duplex)
            notApplied_ << QStringLiteral("duplex %1").arg(dm.Duplex);
    }

    if (dm.Fields & dmfCollate) {
        printer.setCollateCopies(dm.Collate != 0);
        if (printer.collateCopies() != (dm.Collate != 0))
            notApplied_ << QStringLiteral("collate %1").arg(dm.Collate);
    }

    // The print system chooses no paper source and no print quality of its own: a choice other
    // than the driver's default stays in the settings only.
    if ((dm.Fields & dmfDefaultSource) && dm.DefaultSource != caps.DefaultBin)
        notApplied_ << QStringLiteral("paper source %1").arg(dm.DefaultSource);
    // Compared with the horizontal default only: with a default of 600, a choice of 300 is listed
    // as "print quality 300".
    if ((dm.Fields & dmfPrintQuality) && dm.PrintQuality != caps.DefaultResolution.Horizontal)
        notApplied_ << QStringLiteral("print quality %1").arg(dm.PrintQuality);
    return notApplied_;
}

TPrinter& Printer() {
    // Built on the first call, which is when the default printer is looked up; all callers share
    // this object and its settings.
    static TPrinter printer;
    return printer;
}
