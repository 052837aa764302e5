/*
 * Reads and edits the current printer's device settings through two templates: Read fetches the
 * settings and returns a value taken from them, while Write fetches them, lets a lambda change
 * them in place and then hands them to the printer. Both go through FetchDevice, which waits, asks
 * the person and finally raises when there are no settings. The settings are not kept here, so a
 * change of current printer counts from the next call. The lists come from the driver's
 * capabilities and share one member.
 */
#include "components/printing/tvnPrinterHelper.h"

#include "platform/dialogs/MessageDialogs.h"

#include <QThread>
#include <cmath>

namespace {

constexpr int kMaxPapers = 512;

// Device settings are 16-bit fields.
int Short(int value) {
    // Both ends are allowed: 32767 passes, 32768 raises. Inside a Write lambda the raise comes
    // before ApplyDeviceMode, so the printer is not handed the settings.
    if (value < -32768 || value > 32767)
        throw ERangeError();
    return value;
}

}  // namespace

TtvnPrinterHelper::TtvnPrinterHelper() = default;
TtvnPrinterHelper::~TtvnPrinterHelper() = default;

void TtvnPrinterHelper::Report(const QString& text) const {
    if (OnDebug)
        OnDebug(text);
}

// Tries again every 250 ms, blocking the calling thread, so the question appears after about one
// second. Retry sets the count back to 0, which allows four more tries before the next question.
// Cancel leaves it at 4, so one last try follows before EPrinterError is raised.
TDeviceMode& TtvnPrinterHelper::FetchDevice() {
    TPrinter& printer = Printer();
    TDeviceMode* dm = printer.DeviceMode();
    int tries = 0;
    while (!dm && tries < 5) {
        ++tries;
        QThread::msleep(250);
        try {
            printer.SetPrinterIndex(printer.PrinterIndex());
        } catch (const EPrinterError&) {
            // still no printer; the next try or the question below decides
        }
        dm = printer.DeviceMode();
        if (!dm && tries == 4 &&
            MessageDlg(QStringLiteral("Problem initializing Printer. "), mtWarning, TMsgDlgButtons(mbRetry) | mbCancel) ==
                mrRetry)
            tries = 0;
    }
    if (!dm)
        throw EPrinterError(QStringLiteral("Printer could not be initialized (TDeviceMode)"));
    // DeviceName() thus names the printer of the last successful fetch, which need not be the
    // current one.
    device_ = printer.PrinterName();
    return *dm;
}

template <class F>
auto TtvnPrinterHelper::Read(F&& read) {
    return read(FetchDevice());
}

template <class F>
void TtvnPrinterHelper::Write(F&& write) {
    write(FetchDevice());
    // Settings that could not be applied are only reported through OnDebug; the caller gets no
    // error.
    const QStringList notApplied = Printer().ApplyDeviceMode();
    if (!notApplied.isEmpty())
        Report(QStringLiteral("Kept in the settings but not applied on this system: ") +
               notApplied.join(QStringLiteral(", ")));
}

const TStringObjectList& TtvnPrinterHelper::BinNamesList() {
    // The fetch comes first because it raises when there are no settings, before the capabilities
    // are dereferenced.
    FetchDevice();
    list_.clear();
    for (const TPrinterBin& bin : Printer().Capabilities()->Bins)
        list_.append({bin.Name, bin.Number});
    return list_;
}

const TStringObjectList& TtvnPrinterHelper::PaperNamesList() {
    FetchDevice();
    list_.clear();
    const auto& papers = Printer().Capabilities()->Papers;
    // Exactly 512 papers pass. The list is already cleared here, so it is empty after the raise.
    if (papers.size() > kMaxPapers)
        throw ERangeError();
    for (const TPrinterPaper& paper : papers)
        list_.append({paper.Name, paper.Number});
    return list_;
}

const TStringObjectList& TtvnPrinterHelper::ResolutionsList() {
    FetchDevice();
    list_.clear();
    const auto& resolutions = Printer().Capabilities()->Resolutions;
    for (int i = 0; i < resolutions.size(); ++i)
        list_.append({QStringLiteral("%1 by %2").arg(resolutions[i].Horizontal).arg(resolutions[i].Vertical), i});
    return list_;
}

QString TtvnPrinterHelper::GetBinNameString() {
    // BinIndex fetches the device, so it has to run before the capabilities are used.
    int bin = BinIndex();
    const auto& bins = Printer().Capabilities()->Bins;
    if (bins.isEmpty())
        return {};
    for (const TPrinterBin& entry : bins)
        if (entry.Number == bin)
            return entry.Name;
    return bins.constFirst().Name;
}

bool TtvnPrinterHelper::GetDuplexSupport() {
    FetchDevice();
    return Printer().Capabilities()->Duplex;
}

int TtvnPrinterHelper::GetMaxCopies() {
    FetchDevice();
    return Printer().Capabilities()->MaxCopies;
}

bool TtvnPrinterHelper::SupportCollate() {
    return Read([](TDeviceMode& dm) { return (dm.Fields & dmfCollate) != 0; });
}

void TtvnPrinterHelper::ResetPrinter() {
    FetchDevice();
    Printer().ResetDeviceMode();
    FetchDevice();
}

void TtvnPrinterHelper::SetBinPaperOrientationCopies(int binValue, int paperValue, int orientationValue, int copies) {
    Write([&](TDeviceMode& dm) {
        // All three values are range-checked before the first assignment, so one that does not fit
        // leaves the settings as they were.
        int bin = Short(binValue), paper = Short(paperValue), copyCount = Short(copies);
        dm.DefaultSource = bin;
        dm.PaperSize = paper;
        dm.Orientation = orientationValue == kOrientationLandscape ? kOrientationLandscape : kOrientationPortrait;
        dm.Copies = copyCount;
        dm.Fields |= dmfOrientation | dmfPaperSize | dmfDefaultSource;
    });
}

bool TtvnPrinterHelper::PrnFormExists(const QString& formName) {
    // Does not fetch the device, so asking for a paper neither waits nor shows the retry question.
    const TPrinterCapabilities* caps = Printer().Capabilities();
    return caps && caps->PaperByName(formName) != nullptr;
}

void TtvnPrinterHelper::PrnAddForm(const QString&, double, double) {
    if (!Printer().HasPrinter())
        throw EPrinterError(QStringLiteral("Failed to open printer!"));
    throw EPrinterError(QStringLiteral("Error: This function is not supported on this system"));
}

bool TtvnPrinterHelper::SetCustomFormSize(const QString&, double fWidth, double fHeight) {
    // Without print-server forms the size goes into the device settings as the user-defined paper.
    Report(QStringLiteral("Setting custom paper size for Win 9x"));
    FetchDevice();
    // The reset replaces earlier settings with the driver's defaults, so bin, orientation and
    // copies have to be set after the custom size.
    Printer().ResetDeviceMode();
    Write([&](TDeviceMode& dm) {
        // Inches become tenths of a millimetre: 8.5 by 11 gives 2159 by 2794. The 16-bit limit
        // allows up to 129 inches, which gives 32766.
        int width = Short(int(std::lround(fWidth * 254))), length = Short(int(std::lround(fHeight * 254)));
        dm.PaperSize = kUserDefinedPaper;
        dm.PaperWidth = width;
        dm.PaperLength = length;
        dm.Fields |= dmfPaperSize | dmfPaperWidth | dmfPaperLength;
    });
    return false;
}

QString TtvnPrinterHelper::GetDevModeSettings(const TDeviceMode* myDevMode) const {
    if (!myDevMode)
        return QStringLiteral("Could not get devmode characteristics, device mode is null.");
    return QStringLiteral("Device Name: ") + myDevMode->DeviceName + QStringLiteral(" Source: ") +
           QString::number(myDevMode->DefaultSource) + QStringLiteral(" Papersize: ") +
           QString::number(myDevMode->PaperSize);
}

int TtvnPrinterHelper::BinIndex() {
    return Read([](TDeviceMode& dm) { return dm.DefaultSource; });
}

void TtvnPrinterHelper::SetBinIndex(int value) {
    if (BinIndex() == value)
        return;
    Write([&](TDeviceMode& dm) {
        dm.DefaultSource = Short(value);
        dm.Fields |= dmfDefaultSource;
    });
}

int TtvnPrinterHelper::PaperIndex() {
    return Read([](TDeviceMode& dm) { return dm.PaperSize; });
}

void TtvnPrinterHelper::SetPaperIndex(int value) {
    Write([&](TDeviceMode& dm) {
        dm.PaperSize = Short(value);
        dm.Fields |= dmfPaperSize;
    });
}

int TtvnPrinterHelper::Orientation() {
    return Read([](TDeviceMode& dm) { return dm.Orientation; });
}

void TtvnPrinterHelper::SetOrientation(int value) {
    Write([&](TDeviceMode& dm) {
        dm.Orientation = value == kOrientationLandscape ? kOrientationLandscape : kOrientationPortrait;
        dm.Fields |= dmfOrientation;
    });
}

int TtvnPrinterHelper::DuplexMode() {
    return Read([](TDeviceMode& dm) { return dm.Duplex; });
}

void TtvnPrinterHelper::SetDuplexMode(int value) {
    // The check comes before the fetch, so an unknown value never leads to the retry question.
    if (value != kDuplexSimplex && value != kDuplexVertical && value != kDuplexHorizontal)
        return;
    Write([&](TDeviceMode& dm) {
        dm.Duplex = value;
        dm.Fields |= dmfDuplex;
    });
}

int TtvnPrinterHelper::ResolutionIndex() {
    // This is a resolution such as 600, not a position in ResolutionsList, so it cannot be used as
    // an index there.
    return Read([](TDeviceMode& dm) { return dm.YResolution; });
}

qint16 TtvnPrinterHelper::PrintQuality() {
    return Read([](TDeviceMode& dm) { return qint16(dm.PrintQuality); });
}

void TtvnPrinterHelper::SetPrintQuality(qint16 value) {
    Write([&](TDeviceMode& dm) {
        dm.PrintQuality = value;
        dm.Fields |= dmfPrintQuality;
    });
}

bool TtvnPrinterHelper::Collate() {
    return Read([](TDeviceMode& dm) { return dm.Collate != 0; });
}

void TtvnPrinterHelper::SetCollate(bool value) {
    // SupportCollate tests the flag in Fields, so settings without that flag are left untouched.
    if (!SupportCollate() || Collate() == value)
        return;
    Write([&](TDeviceMode& dm) {
        dm.Collate = value ? 1 : 0;
        dm.Fields |= dmfCollate;
    });
}

// Follows the paper source now selected, so SetBinIndex and ResetPrinter can change the answer.
bool TtvnPrinterHelper::TractorFeeder() { return BinIndex() == kBinTractor; }
