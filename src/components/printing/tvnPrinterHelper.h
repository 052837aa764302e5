#pragma once
// TtvnPrinterHelper reads and changes the device settings of the process's current printer (paper
// source, paper size, orientation, copies, duplex, collation, print quality), lists what its driver
// offers (bins, papers, resolutions) and selects custom paper sizes. Every operation first makes
// sure the current printer has device settings, asking the person to retry when it has none.
//
// The print system here has no print-server forms: a custom paper size is selected as a
// user-defined size in the device settings, and adding a form is reported as not supported.
#include "components/ComponentsExport.h"
#include "platform/printing/CurrentPrinter.h"

#include <QList>
#include <QString>
#include <functional>
#include <stdexcept>

// A value that does not fit the 16-bit field it is written to.
class OSTRIVO_COMPONENTS_EXPORT ERangeError : public std::range_error {
public:
    ERangeError() : std::range_error("Range check error") {}
};

// A list entry with the number behind it (a bin or paper number, a position).
struct OSTRIVO_COMPONENTS_EXPORT TStringObject {
    QString Text;
    int Object = 0;
    bool operator==(const TStringObject&) const = default;
};
using TStringObjectList = QList<TStringObject>;

class OSTRIVO_COMPONENTS_EXPORT TtvnPrinterHelper {
public:
    TtvnPrinterHelper();
    ~TtvnPrinterHelper();
    TtvnPrinterHelper(const TtvnPrinterHelper&) = delete;
    TtvnPrinterHelper& operator=(const TtvnPrinterHelper&) = delete;

    // Diagnostics: what could not be set, and settings the print system keeps for itself.
    std::function<void(const QString& debugString)> OnDebug;

    // --- lists; each call clears and refills the one list the helper holds and returns it, so a
    // caller copies it before the next list call.
    // Bin names with their bin numbers; empty when the driver reports none.
    const TStringObjectList& BinNamesList();
    // Paper names with their paper numbers; at most 512 (more raise ERangeError).
    const TStringObjectList& PaperNamesList();
    // "600 by 600" per resolution the driver reports, with its position.
    const TStringObjectList& ResolutionsList();

    // The name of the bin whose number is BinIndex; the first bin's name when none matches; empty
    // when the driver lists no bins.
    QString GetBinNameString();
    bool GetDuplexSupport();
    int GetMaxCopies();
    // The device settings declare collation.
    bool SupportCollate();
    // Reloads the current printer's device settings from the driver's defaults.
    void ResetPrinter();
    // Writes paper source, paper size, orientation (2 landscape, else portrait) and copies in one
    // step and marks orientation, paper size and paper source set.
    void SetBinPaperOrientationCopies(int binValue, int paperValue, int orientationValue, int copies);

    // True when the current printer offers a paper of that name; false also without a printer.
    bool PrnFormExists(const QString& formName);
    // Print-server forms do not exist here: raises "Error: This function is not supported on this
    // system" (or "Failed to open printer!" without a printer).
    void PrnAddForm(const QString& formName, double inchWidth, double inchLength);
    // Selects the user-defined paper size of fWidth by fHeight inches. The result says whether a
    // print-server form was made for the size; there are none here, so it is false.
    bool SetCustomFormSize(const QString& formName, double fWidth, double fHeight);
    // "Device Name: ... Source: ... Papersize: ...".
    QString GetDevModeSettings(const TDeviceMode* myDevMode) const;

    // --- the current printer's device settings
    int BinIndex();
    // Writes only a different bin.
    void SetBinIndex(int value);
    int PaperIndex();
    void SetPaperIndex(int value);
    int Orientation();
    // 2 landscape, any other value portrait.
    void SetOrientation(int value);
    int DuplexMode();
    // 1 single-sided, 2 turning on the long edge, 3 on the short edge; other values change nothing.
    void SetDuplexMode(int value);
    // The vertical resolution in dots per inch.
    int ResolutionIndex();
    qint16 PrintQuality();
    void SetPrintQuality(qint16 value);
    bool Collate();
    // Only when the settings declare collation, and only a different value.
    void SetCollate(bool value);
    // The paper source is the tractor feed.
    bool TractorFeeder();

    const QString& DeviceName() const { return device_; }

private:
    // Makes sure the current printer has device settings (retrying, then asking the person).
    TDeviceMode& FetchDevice();
    // Reads or writes the device settings; a write hands them to the printer afterwards.
    template <class F>
    auto Read(F&& read);
    template <class F>
    void Write(F&& write);
    void Report(const QString& text) const;

    QString device_;
    TStringObjectList list_;
};
