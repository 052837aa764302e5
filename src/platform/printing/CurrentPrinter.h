#pragma once
// A printer object: which installed printer is selected, that printer's device settings (paper
// size, orientation, copies, paper source, duplex, collation, print quality) and the QPrinter that
// jobs paint on. Printer() is the process's current printer, which the printer-per-job component
// sets up before each job and which every printing feature then prints to; forms make private ones
// to look at other printers without changing the process's.
//
// The device settings are kept whole, as the job settings store them; ApplyDeviceMode hands them to
// the QPrinter and reports, in words, each setting that the print system does not take over (CUPS
// chooses no paper source, for instance), so that no caller is told a setting was applied when it
// was not.
#include "platform/PlatformExport.h"
#include "platform/printing/PrinterSource.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class QPrinter;

class OSTRIVO_PLATFORM_EXPORT EPrinterError : public std::runtime_error {
public:
    explicit EPrinterError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// Which settings of a device mode are set.
enum TDeviceModeField : unsigned {
    dmfOrientation = 0x1,
    dmfPaperSize = 0x2,
    dmfPaperLength = 0x4,
    dmfPaperWidth = 0x8,
    dmfCopies = 0x100,
    dmfDefaultSource = 0x200,
    dmfPrintQuality = 0x400,
    dmfDuplex = 0x1000,
    dmfYResolution = 0x2000,
    dmfCollate = 0x8000,
};

inline constexpr int kOrientationPortrait = 1;
inline constexpr int kOrientationLandscape = 2;
inline constexpr int kDuplexSimplex = 1;
inline constexpr int kDuplexVertical = 2;    // turns on the long edge
inline constexpr int kDuplexHorizontal = 3;  // turns on the short edge

struct OSTRIVO_PLATFORM_EXPORT TDeviceMode {
    QString DeviceName;
    unsigned Fields = 0;  // TDeviceModeField bits
    int Orientation = kOrientationPortrait;
    int PaperSize = 0;      // paper number
    int PaperLength = 0;    // tenths of a millimetre, for the user-defined size
    int PaperWidth = 0;
    int Copies = 1;
    int DefaultSource = 0;  // bin number
    int PrintQuality = 0;   // dots per inch
    int Duplex = kDuplexSimplex;
    int YResolution = 0;
    int Collate = 0;        // 1 on
};

// The name under which the PDF output appears as the selected printer.
inline const QString kPdfPrinterName = QStringLiteral("OstrivoPDF");

class OSTRIVO_PLATFORM_EXPORT TPrinter {
public:
    // Starts on the default printer of the process's printer source (or on none).
    TPrinter();
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    // The installed printers.
    QStringList Printers() const;
    // The selected printer's position among Printers(); -1 when none is selected (no printers, the
    // selected one has gone, or the PDF output).
    int PrinterIndex() const;
    // -1 selects the default printer (the first installed when the system names none). Selecting
    // loads the driver's default settings. An index outside the list raises "Printer index not valid".
    void SetPrinterIndex(int index);
    void SelectDefaultPrinter() { SetPrinterIndex(-1); }
    // Leaves the object without a printer.
    void SelectNone() { ClearSelection(); }
    // The selected printer's name; empty when none.
    QString PrinterName() const { return name_; }
    bool HasPrinter() const { return caps_.has_value(); }
    // What the selected printer's driver offers; nullptr when none is selected.
    const TPrinterCapabilities* Capabilities() const { return caps_ ? &*caps_ : nullptr; }
    // The device settings of the selected printer; nullptr when none is selected.
    TDeviceMode* DeviceMode() { return dm_ ? &*dm_ : nullptr; }
    const TDeviceMode* DeviceMode() const { return dm_ ? &*dm_ : nullptr; }
    // Reloads the device settings from the driver's defaults and hands them to the QPrinter.
    void ResetDeviceMode();
    int Copies() const { return dm_ ? dm_->Copies : 1; }
    // The fonts the selected printer prints with.
    QStringList Fonts() const { return caps_ ? caps_->Fonts : QStringList(); }

    // A job is being painted on the QPrinter.
    bool Printing() const;
    // The document name the print queue shows.
    QString Title() const;
    void SetTitle(const QString& title);

    // Selects the PDF output: jobs are written as a PDF file, named when the job prints (JobPrinter)
    // or beforehand with QtPrinter().setOutputFileName. Selecting it again forgets the file named.
    void SelectPdfOutput();
    bool PdfOutput() const { return pdf_; }
    // Who names the file of a job on the PDF output (the printer setup of each kind of job sets it);
    // without one, a plain save dialog asks.
    void SetPdfFileChooser(std::function<QString()> chooser) { pdfFileChooser_ = std::move(chooser); }
    // The QPrinter a job paints on now. On the PDF output with no file named yet, the file is asked
    // for first: a file is asked for when a job prints, never when its printer is chosen. Declining
    // to name one ends the job quietly (EAbort).
    QPrinter& JobPrinter();

    // Hands the device settings to the QPrinter; returns the settings it could not take over
    // ("paper source 15", ...), which NotApplied() also keeps until the next call.
    QStringList ApplyDeviceMode();
    const QStringList& NotApplied() const { return notApplied_; }

    // The QPrinter that jobs paint on, set up from the selection and the device settings.
    QPrinter& QtPrinter();

private:
    void Select(const QString& name);
    void ClearSelection();
    static TDeviceMode DefaultDeviceMode(const TPrinterCapabilities& caps);
    static TPrinterCapabilities PdfCapabilities();

    QString name_;
    bool pdf_ = false;
    std::optional<TPrinterCapabilities> caps_;
    std::optional<TDeviceMode> dm_;
    QStringList notApplied_;
    std::function<QString()> pdfFileChooser_;
    mutable std::unique_ptr<QPrinter> qprinter_;
};

// The process's current printer.
OSTRIVO_PLATFORM_EXPORT TPrinter& Printer();
