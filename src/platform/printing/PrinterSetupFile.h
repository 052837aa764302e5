#pragma once
// The file that keeps the printer setup of every job type: one record per job type with its printer,
// paper source, paper size, orientation, copies, duplex, resolution, print offsets, font and spare
// fields. It is an INI file of our own layout:
//
//   [Printer Setup]            Format=1, Records=<count>
//   [Record 1] ... [Record n]  one key per field that has a value; text values in double quotes
//
// A field without a key is empty. A file that does not follow this layout is unreadable: the loader
// raises, and the caller moves the file aside so that nothing of it is lost.
#include "platform/PlatformExport.h"

#include <QString>
#include <stdexcept>

class TClientDataSet;
class TFieldDefs;

class OSTRIVO_PLATFORM_EXPORT EPrinterSetupFileError : public std::runtime_error {
public:
    explicit EPrinterSetupFileError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// The fields of the setup data set, in order: JobType (text 255, required), PrinterName (text 255),
// Orientation, PaperSize, PaperSource, Copies, DuplexMode, ResolutionMode (integers), Top, Left
// (floats), Font (integer), Text1..Text4 (text 50), Integer1..Integer4, Float1..Float4.
OSTRIVO_PLATFORM_EXPORT void DefinePrinterSetupFields(TFieldDefs& defs);

// Replaces the file with every record of the data set (its current position is kept). A failed
// write raises EPrinterSetupFileError and leaves any earlier file as it was.
OSTRIVO_PLATFORM_EXPORT void SavePrinterSetupFile(TClientDataSet& dataSet, const QString& fileName);

// Appends the file's records to the open data set and accepts them (no pending changes). An
// unreadable file raises EPrinterSetupFileError naming what is wrong; the data set is then emptied.
OSTRIVO_PLATFORM_EXPORT void LoadPrinterSetupFile(TClientDataSet& dataSet, const QString& fileName);

// Renames an unreadable file to "<name>.unreadable" (numbered when taken, copied when it cannot be
// renamed). Returns the name it now has, or empty when it could be neither renamed nor copied.
OSTRIVO_PLATFORM_EXPORT QString KeepUnreadablePrinterSetupFile(const QString& fileName);
