#pragma once
// Reports and quick address labels pointed at the printer chosen for a kind of print job. The
// printer per job type belongs to the component library; it reaches these routines through
// TJobPrinter.
#include "framework/FrameworkExport.h"

#include <QString>
#include <QVariant>

#include <QPrinter>

class QPagedPaintDevice;

// What these routines need of the printer per job type.
class OSTRIVO_FRAMEWORK_EXPORT TJobPrinter {
public:
    virtual ~TJobPrinter() = default;
    // Makes the job type's printer the current one, showing the printer setup when allowed and
    // needed; false when no printer is chosen.
    virtual bool SetCurrentPrinter(const QString& jobType, bool allowSetup) = 0;
    // A setup value of the job type (Orientation, Left, Top); invalid when it cannot be read.
    virtual QVariant SetupValue(const QString& jobType, const QString& fieldName) const = 0;
    // The name of the current printer and its duplex mode (1 none, 2 vertical, 3 horizontal).
    virtual QString CurrentPrinterName() const = 0;
    virtual int DuplexMode() const = 0;
};

// Sets the report's orientation from the job type's Orientation (1 portrait, 2 landscape; portrait
// when it cannot be read) when it differs.
OSTRIVO_FRAMEWORK_EXPORT void SetReportOrientation(QPagedPaintDevice& report, const TJobPrinter& printer, const QString& jobType);
// The duplex of a printer helper's duplex mode: 2 vertical (long side), 3 horizontal (short side),
// any other value none.
OSTRIVO_FRAMEWORK_EXPORT QPrinter::DuplexMode DuplexForMode(int duplexMode);
// Points the report at the job type's printer (any current printer for an empty job type) with its
// duplex mode; false, with nothing changed, when no printer is chosen.
OSTRIVO_FRAMEWORK_EXPORT bool SetReportPrinter(QPrinter& report, TJobPrinter& printer, const QString& jobType);

// Prints an address label or envelope of the non-blank lines on the job type's printer: the
// envelope at once, a label after the user has seen and edited it. An empty font name is Times, a
// size below 6 is 12. Ends with the silent abort when no printer is chosen for the job type.
OSTRIVO_FRAMEWORK_EXPORT void PrintQuickAddressLabel(TJobPrinter& printer, const QString& line1, const QString& line2,
                            const QString& line3, const QString& line4, bool upperCase, const QString& line5,
                            const QString& line6, const QString& jobType, bool envelope,
                            const QString& fontName, int fontSize, bool bold);
