/*
 * Keeps a printer and paper settings for each job type and readies the process-wide printer before
 * a job prints. SetCurrentPrinter is the main path: it makes sure once per process that a usable
 * printer is selected, opens the setup data set, finds the job's record, selects its printer and
 * passes the record's values to the helper. When that fails it shows the setup dialog and tries
 * once more. The dialog edits the same data set, and field reads see its current record, so a job
 * must be located before its fields are read. The default-printer option and the remembered
 * printer name live in a separate ini file beside the program.
 */
#include "components/printing/tvnPrinter.h"

#include "platform/printing/PrintDialog.h"

#include "platform/printing/CurrentPrinter.h"
#include "platform/printing/PrinterSetupFile.h"
#include "components/printing/WaitCursor.h"
#include "components/printing/tvnPrintDlg.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/ini/IniFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QPrinter>
#include <QTextStream>
#include <optional>

namespace {

const QString kDefaultSetupFileName = QStringLiteral("TVNPrint.cds");
const QString kSettingsFileName = QStringLiteral("tvnPrinter.ini");
// ReadSettingsFile and WriteSettingsFile share these section names. Changing one would leave
// stored choices unread: the option would start switched off and the remembered printer name
// empty.
const QString kAlwaysUseSection = QStringLiteral("tvnPrintDlg\\cbAlwaysUseDefault");
const QString kPrinterLabelSection = QStringLiteral("tvnPrintDlg\\InvisiblePrinterLabel");

// Shared by the whole process, not held per component: the startup check, the fallback guard and
// the log switch act on every TtvnPrinter at once.
struct TProcessState {
    bool DebugLog = false;
    bool WebServer = false;
    bool Initialized = false;
    bool InFallback = false;
    QString ProgramFile;
    // Optional, so that an empty list set through SetArguments differs from none set; in the
    // second case the application's own arguments are used.
    std::optional<QStringList> Arguments;
};

// Created on first use, so the static methods can be called before any component exists.
TProcessState& State() {
    static TProcessState state;
    return state;
}

QString ProgramFolder() { return QFileInfo(TtvnPrinter::ProgramFilePath()).absolutePath() + u'/'; }

bool IsPdfPrinterName(const QString& name) { return name.compare(kPdfPrinterName, Qt::CaseInsensitive) == 0; }

QString AskForPdfFile(const QString& proposed) {
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), QStringLiteral("Print to PDF File"), proposed,
                                        QStringLiteral("PDF files (*.pdf)"));
}

QString Message(const std::exception& e) { return ExceptionMessage(e); }

// Reads the current record and gives 0 both for a null field and for an empty data set. A data set
// that is empty but being edited still has a record under construction, so its field is read.
int IntegerOf(TClientDataSet& ds, const char* name) {
    if (ds.IsEmpty() && !ds.IsEditing())
        return 0;
    TField* field = ds.FieldByName(QString::fromLatin1(name));
    return field->IsNull() ? 0 : field->AsInteger();
}

QString TextOf(TClientDataSet& ds, const char* name) {
    if (ds.IsEmpty() && !ds.IsEditing())
        return {};
    return ds.FieldByName(QString::fromLatin1(name))->AsString();
}

// Returns the first match, or -1. The whole name must match apart from case, unlike
// PartialPrinterIndex, which accepts a part of it.
int IndexIgnoringCase(const QStringList& names, const QString& name) {
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

}  // namespace

// --- list items

TtvnPrinterListItem::TtvnPrinterListItem()
    : DefaultDMFont(QStringLiteral("Roman 10cpi"), 10), DefaultLaserFont(QStringLiteral("Arial"), 10) {}

QString TtvnPrinterListItem::DisplayName() const {
    return JobType.isEmpty() ? QStringLiteral("TtvnPrinterListItem") : JobType;
}

// Copies setting by setting, so a setting added to the class must be added here too or it will
// keep its old value in the target.
void TtvnPrinterListItem::Assign(const TtvnPrinterListItem& source) {
    JobType = source.JobType;
    ShowSource = source.ShowSource;
    ShowSize = source.ShowSize;
    ShowOrientation = source.ShowOrientation;
    ShowCopies = source.ShowCopies;
    ShowResolution = source.ShowResolution;
    ShowAdjust = source.ShowAdjust;
    ShowTest = source.ShowTest;
    ShowDuplex = source.ShowDuplex;
    ShowFont = source.ShowFont;
    DefaultDMFont = source.DefaultDMFont;
    DefaultLaserFont = source.DefaultLaserFont;
}

TtvnPrinterList::~TtvnPrinterList() { Clear(); }

// The list owns the item through a unique_ptr, so the returned reference stays valid while the
// list grows. It ends when the item is deleted or the list is cleared.
TtvnPrinterListItem& TtvnPrinterList::Add() {
    items_.push_back(std::make_unique<TtvnPrinterListItem>());
    return *items_.back();
}

// Sets just the flags passed in; the source, size, resolution and font flags keep the values a new
// item starts with.
TtvnPrinterListItem& TtvnPrinterList::Add(const QString& jobType, bool showOrientation, bool showCopies,
                                          bool showAdjust, bool showTest, bool showDuplex) {
    TtvnPrinterListItem& item = Add();
    item.JobType = jobType;
    item.ShowOrientation = showOrientation;
    item.ShowCopies = showCopies;
    item.ShowAdjust = showAdjust;
    item.ShowTest = showTest;
    item.ShowDuplex = showDuplex;
    return item;
}

// The index must lie within the list; it is not checked here.
void TtvnPrinterList::Delete(int index) { items_.erase(items_.begin() + index); }

void TtvnPrinterList::Clear() {
    while (!items_.empty())
        items_.pop_back();
}

// Returns null for an unknown job type. The pointer still belongs to the list, and with duplicate
// names the first item is found.
TtvnPrinterListItem* TtvnPrinterList::ItemByName(const QString& jobType) const {
    for (const auto& item : items_)
        if (item->JobType.compare(jobType, Qt::CaseInsensitive) == 0)
            return item.get();
    return nullptr;
}

// These names are keys: jobs are looked up by them and setup records store them, so renaming one
// separates it from its saved record. The function appends without clearing, so a second call on
// the same list would add duplicates.
void AddMainWindowJobTypes(TtvnPrinterList& list) {
    //        job type                              orient copies adjust test  duplex
    list.Add(QStringLiteral("Individual Official Receipts"), false, true, true, true, false);
    list.Add(QStringLiteral("Individual Misc Receipts"), true, true, true, true, false);
    list.Add(QStringLiteral("Individual Alternate Receipts"), true, true, false, false, false);
    list.Add(QStringLiteral("Reports"), true, true, false, false, true);
    list.Add(QStringLiteral("Form Letters"), true, false, false, false, false);
    list.Add(QStringLiteral("Job Slip Printer"), true, true, false, false, true);
    list.Add(QStringLiteral("Batch Official Receipts"), false, false, true, true, true);
    list.Add(QStringLiteral("Batch Misc Receipts"), false, true, true, true, false);
    list.Add(QStringLiteral("Batch Alternate Receipts"), true, true, false, false, false);
    list.Add(QStringLiteral("Individual Labels"), true, true, true, false, false);
    list.Add(QStringLiteral("Batch Labels"), true, false, false, false, false);
    list.Add(QStringLiteral("Checks"), true, false, false, false, false);
    list.Add(QStringLiteral("Screen Prints"), true, true, false, false, false);
    list.Add(QStringLiteral("Registration Card"), true, true, false, false, false);
}

// --- process-wide state

bool TtvnPrinter::DebugLogEnabled() { return State().DebugLog; }
void TtvnPrinter::SetDebugLogEnabled(bool enabled) { State().DebugLog = enabled; }
// Stays false until SetCurrentPrinterToSomethingLegalEx has read the arguments, so an earlier call
// says nothing about the mode.
bool TtvnPrinter::WebServerMode() { return State().WebServer; }

QString TtvnPrinter::ProgramFilePath() {
    return State().ProgramFile.isEmpty() ? QCoreApplication::applicationFilePath() : State().ProgramFile;
}

// Moves the settings file, the debug log and the default setup folder along with it. The
// constructor reads the settings file, so a path set after that does not affect the settings
// already loaded.
void TtvnPrinter::SetProgramFilePath(const QString& path) { State().ProgramFile = path; }

QStringList TtvnPrinter::Arguments() {
    return State().Arguments ? *State().Arguments : QCoreApplication::arguments();
}

void TtvnPrinter::SetArguments(const QStringList& arguments) { State().Arguments = arguments; }

// Makes the next startup check run again. The program path and arguments that were set explicitly
// are kept.
void TtvnPrinter::ResetProcessState() {
    TProcessState& state = State();
    state.DebugLog = false;
    state.WebServer = false;
    state.Initialized = false;
    state.InFallback = false;
}

QString TtvnPrinter::SettingsFilePath() { return ProgramFolder() + kSettingsFileName; }

// The last extension is dropped: a program at /opt/desk/front.main.exe logs to
// /opt/desk/front.main_print_debug.txt.
QString TtvnPrinter::DebugLogFilePath() {
    QFileInfo program(ProgramFilePath());
    return program.absolutePath() + u'/' + program.completeBaseName() + QStringLiteral("_print_debug.txt");
}

// Does nothing when logging is off, and drops the line when the file cannot be opened, so a
// logging problem does not stop a print job.
void TtvnPrinter::LogDebug(const QString& message) {
    if (!State().DebugLog)
        return;
    // Opened and closed for every line, so that the log is complete even when the program dies.
    QFile file(DebugLogFilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    QTextStream out(&file);
    out << QDateTime::currentDateTime().toString(QStringLiteral("MM/dd HH:mm:ss")) << u' ' << message << u'\n';
}

// --- the component

TtvnPrinter::TtvnPrinter(QObject* owner) : QObject(owner) {
    // The fields must be defined before OpenSetupFile calls CreateDataSet, which builds the data
    // set from them.
    DefinePrinterSetupFields(cds_.FieldDefs());
    cds_.SetName(QStringLiteral("PrinterCDS"));
    // New records start with 0 instead of null in this field, whether the record is inserted here
    // or through the dialog.
    cds_.OnNewRecord = [](TDataSet& ds) { ds.FieldByName(QStringLiteral("Integer1"))->SetAsInteger(0); };
    ReadSettingsFile();
}

TtvnPrinter::~TtvnPrinter() {
    // Nothing is written back when the component goes: the file is written by OK and by
    // SetPrinterNameForJob only.
    setupFilePath_.clear();
    if (cds_.Active()) {
        if (cds_.IsEditing())
            cds_.Cancel();
        cds_.Close();
    }
}

// Adds the closing separator because OpenSetupFile joins folder and file name directly. An open
// data set is not reopened, so the new folder counts from the next time the file is opened.
void TtvnPrinter::SetDirectoryName(const QString& directoryName) {
    directoryName_ = directoryName;
    if (!directoryName_.isEmpty() && !directoryName_.endsWith(u'/') && !directoryName_.endsWith(u'\\'))
        directoryName_ += u'/';
}

// Passes the handler on only when one is set, so that a handler given straight to the helper is
// not overwritten by an empty one.
void TtvnPrinter::Loaded() {
    if (OnDebug)
        helper_.OnDebug = OnDebug;
}

// A missing file or key reads as an empty string, which leaves the option off and the name empty.
// The comparison is exact: just the text TRUE, as WriteSettingsFile writes it, switches the option
// on.
void TtvnPrinter::ReadSettingsFile() {
    TIniFile ini(SettingsFilePath());
    AlwaysUseDefaultPrinter = ini.ReadString(kAlwaysUseSection, QStringLiteral("Checked"), QString()) == "TRUE";
    DefaultPrinterName = ini.ReadString(kPrinterLabelSection, QStringLiteral("Caption"), QString());
}

void TtvnPrinter::WriteSettingsFile() {
    TIniFile ini(SettingsFilePath());
    ini.WriteString(kAlwaysUseSection, QStringLiteral("Checked"),
                    AlwaysUseDefaultPrinter ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    ini.WriteString(kPrinterLabelSection, QStringLiteral("Caption"), DefaultPrinterName);
}

// Opens the setup file on first access, so callers always get the data set after an attempt to
// load it.
TClientDataSet& TtvnPrinter::PrinterCDS() {
    OpenSetupFileIfNeeded();
    return cds_;
}

void TtvnPrinter::OpenSetupFileIfNeeded() {
    if (!cds_.Active())
        OpenSetupFile();
}

// Returns true only when an existing file was loaded. False still leaves a newly created data set
// to work with, for a first run or after an unreadable file. A folder that does not exist is
// reported, and the program's own folder is used instead.
bool TtvnPrinter::OpenSetupFile() {
    QString folder = directoryName_.isEmpty() ? ProgramFolder() : directoryName_;
    const QString file = fileName_.isEmpty() ? kDefaultSetupFileName : fileName_;
    if (!QDir(folder).exists()) {
        MessageDlg(QStringLiteral("Illegal folder name \"") + folder + QStringLiteral("\" for Print Setup file."), mtError,
                   mbOK);
        folder = ProgramFolder();
    }
    SetCurrentPrinterToSomethingLegalEx();
    setupFilePath_ = folder + file;
    // An open data set is closed first, so its records are dropped and cannot mix with those
    // loaded from the file.
    if (cds_.Active())
        cds_.Close();
    cds_.CreateDataSet();
    if (!QFileInfo::exists(setupFilePath_))
        return false;
    try {
        LoadPrinterSetupFile(cds_, setupFilePath_);
        return true;
    } catch (const EPrinterSetupFileError& e) {
        // The file is kept aside rather than deleted: it may be all that is left of the setup.
        const QString kept = KeepUnreadablePrinterSetupFile(setupFilePath_);
        QString message = QStringLiteral("The printer configuration file could not be read.") + u'\n' +
                          QStringLiteral("The error was: ") + e.Message() + u'\n' +
                          QStringLiteral("You will have to make new printer configurations.");
        if (!kept.isEmpty())
            message += u'\n' + QStringLiteral("The unreadable file was kept as ") + kept + u'.';
        MessageDlg(message, mtError, mbOK);
        return false;
    }
}

// The change log is merged only after the file has been written. If writing throws, the changes
// still count as unsaved and a later attempt can pick them up.
void TtvnPrinter::SaveSetupFile() {
    OpenSetupFileIfNeeded();
    SavePrinterSetupFile(cds_, setupFilePath_);
    cds_.MergeChangeLog();
}

// Moves the data set to the job's record as a side effect; IntegerOf, TextOf and the callers'
// field reads rely on that position. False means the job has no record yet.
bool TtvnPrinter::LocatePrinterRecord(const QString& jobType) {
    OpenSetupFileIfNeeded();
    return cds_.Locate(QStringLiteral("JobType"), jobType);
}

// Returns null when the job has no record. The field belongs to the data set and follows its
// current record, so read it before another job is located.
TField* TtvnPrinter::FieldByName(const QString& jobType, const QString& fieldName) {
    if (!LocatePrinterRecord(jobType))
        return nullptr;
    return cds_.FieldByName(fieldName);
}

// The strict counterpart of FieldByName: a missing record or an unknown field name throws, and the
// result is plain text that later moves in the data set do not change.
QString TtvnPrinter::GetFieldValue(const QString& jobType, const QString& fieldName) {
    if (!LocatePrinterRecord(jobType))
        throw EPrinterError(QStringLiteral("Unknown job type"));
    TField* field = cds_.FindField(fieldName);
    if (!field)
        throw EPrinterError(QStringLiteral("Illegal field name"));
    return field->AsString();
}

QString TtvnPrinter::GetFontName(const QString& jobType) { return GetFieldValue(jobType, QStringLiteral("Text1")); }

// Text that is not a whole number, an empty field included, gives 0. A job without a record still
// throws, through GetFieldValue.
int TtvnPrinter::GetFontSize(const QString& jobType) {
    bool ok = false;
    int size = GetFieldValue(jobType, QStringLiteral("Font")).toInt(&ok);
    return ok ? size : 0;
}

// An unlisted job type throws, while a listed one that has not been set up gives an empty name;
// callers can tell the two apart.
QString TtvnPrinter::GetPrinterNameForJob(const QString& jobType) {
    SetCurrentPrinterToSomethingLegalEx();
    OpenSetupFileIfNeeded();
    if (!list_.ItemByName(jobType))
        throw EPrinterError(QStringLiteral("Unknown Job Type for printer (") + jobType + u')');
    if (!LocatePrinterRecord(jobType))
        return {};
    return cds_.FieldByName(QStringLiteral("PrinterName"))->AsString();
}

// Saves the setup file at once, with no need for the dialog. The result is true whenever the call
// returns; problems leave as exceptions.
bool TtvnPrinter::SetPrinterNameForJob(const QString& jobType, const QString& printerName) {
    SetCurrentPrinterToSomethingLegalEx();
    OpenSetupFileIfNeeded();
    if (!list_.ItemByName(jobType))
        throw EPrinterError(QStringLiteral("Unknown Job Type for printer (") + jobType + u')');
    // A job without a record gets one first, holding its type and printer, so that the edit below
    // has a record to work on.
    if (!LocatePrinterRecord(jobType)) {
        cds_.Insert();
        cds_.FieldByName(QStringLiteral("PrinterName"))->SetAsString(printerName);
        cds_.FieldByName(QStringLiteral("JobType"))->SetAsString(jobType);
        cds_.Post();
    }
    cds_.Edit();
    cds_.FieldByName(QStringLiteral("PrinterName"))->SetAsString(printerName);
    cds_.Post();
    SaveSetupFile();
    return true;
}

// Runs its work once per process, until ResetProcessState. Because the flag is set first, a
// failure is thrown to the first caller only; later calls return at once and leave the printer as
// it is.
void TtvnPrinter::SetCurrentPrinterToSomethingLegalEx() {
    TProcessState& state = State();
    if (state.Initialized)
        return;
    state.Initialized = true;  // done also when what follows fails

    for (const QString& argument : Arguments())
        if (argument.compare(QStringLiteral("WEBSERVER"), Qt::CaseInsensitive) == 0) {
            // In this mode no printer is probed or selected, and SetCurrentPrinter returns false
            // without showing a dialog.
            state.WebServer = true;
            return;
        }
    const QStringList printers = Printer().Printers();
    if (printers.isEmpty())
        return;

    // Probing is done on a separate object; the process's own printer gets the outcome only at the
    // end, once an index has been accepted.
    TPrinter candidate;  // starts on the default printer
    bool problem = false;
    LogDebug(QStringLiteral("There are %1 printers in list").arg(printers.size()));
    LogDebug(QStringLiteral("Current index is %1").arg(candidate.PrinterIndex()));
    LogDebug(QStringLiteral("Initializing printer"));
    try {
        if (!candidate.HasPrinter())
            candidate.SelectDefaultPrinter();
        candidate.ResetDeviceMode();
    } catch (const std::exception& e) {
        LogDebug(QStringLiteral("Exception during Initialize Printer: ") + Message(e));
        problem = true;
    }
    LogDebug(QStringLiteral("Saving Current printer name"));
    try {
        // Thrown to reach the handler just below, so that an empty name is logged and counted as a
        // problem in the same way as a failing call.
        if (candidate.PrinterName().isEmpty())
            throw EPrinterError(QStringLiteral("Printer selection is not valid"));
    } catch (const std::exception& e) {
        LogDebug(QStringLiteral("Exception during lookup of printer name: ") + Message(e));
        problem = true;
    }
    LogDebug(QStringLiteral("Saving Printer Index"));
    candidate.PrinterIndex();
    LogDebug(QStringLiteral("Saving Dev Mode"));
    try {
        if (!Printer().DeviceMode())
            throw EPrinterError(QStringLiteral("Printer selection is not valid"));
    } catch (const std::exception& e) {
        LogDebug(QStringLiteral("Exception during save default dev mode: ") + Message(e));
        problem = true;
    }

    if (problem) {
        LogDebug(QStringLiteral("Problem with current printer, setting previous printer to -2 (current printer is no good)"));
        LogDebug(QStringLiteral("Setting current printer to -1"));
        try {
            // Index -1 asks for the default printer. Only if that is refused are the installed
            // printers tried one by one.
            candidate.SetPrinterIndex(-1);
        } catch (const std::exception& e) {
            LogDebug(QStringLiteral("Exception setting index to -1: ") + Message(e));
            LogDebug(QStringLiteral("Fishing for good printer"));
            // Stops at the first printer that accepts selection. With three printers where 0 and 1
            // throw and 2 works, the candidate ends on index 2.
            for (int i = 0; i < printers.size(); ++i) {
                try {
                    candidate.SetPrinterIndex(i);
                    LogDebug(QStringLiteral("Found valid printer at printerindex: %1").arg(i));
                    break;
                } catch (const std::exception& fishing) {
                    if (i == printers.size() - 1) {
                        LogDebug(QStringLiteral("Could not find valid printer: ") + Message(fishing));
                        // Reached only at the last printer, and passes on that printer's
                        // exception. If 2 of the three throws as well, the search ends here and
                        // the caller receives the error.
                        throw;
                    }
                    LogDebug(QStringLiteral("Exception during fishing expedition: ") + Message(fishing));
                }
            }
        }
    }

    const int index = candidate.PrinterIndex();
    try {
        Printer().SetPrinterIndex(index);
    } catch (const std::exception& e) {
        LogDebug(QStringLiteral("Exception setting printer index to %1: ").arg(index) + Message(e));
        throw EPrinterError(QStringLiteral("Exception: Could not find any valid printer. ") + Message(e));
    }
}

// Cuts a redirection suffix, whose number can differ between sessions, and returns the first
// printer containing the rest, or -1. "Front Desk (redirected 3)" becomes "Front Desk" and so
// matches "Front Desk (redirected 5)". An empty name would match the first printer, which is why
// SetCurrentPrinter tests for one beforehand.
int TtvnPrinter::PartialPrinterIndex(const QString& printerName) {
    const int cut = int(printerName.indexOf(QStringLiteral(" (REDIRECT"), 0, Qt::CaseInsensitive));
    const QString partial = cut < 0 ? printerName : printerName.left(cut);
    LogDebug(QStringLiteral("Full printer name = ") + printerName + QStringLiteral("; Partial Printer name = ") + partial);
    const QStringList printers = Printer().Printers();
    for (int i = 0; i < printers.size(); ++i)
        if (printers[i].contains(partial, Qt::CaseInsensitive)) {
            LogDebug(QStringLiteral("printer index located : %1").arg(i));
            LogDebug(QStringLiteral("Attempt to set Printer to ") + printers[i]);
            return i;
        }
    LogDebug(QStringLiteral("Printer : ") + partial + QStringLiteral(" was not found in list of current printers."));
    return -1;
}

// Expects the printer to be selected already and, when fromRecord is true, the data set to stand
// on the job's record. False tells SetCurrentPrinter to fall back to the dialog.
bool TtvnPrinter::ApplyDeviceSettings(bool fromRecord, const QString& jobType) {
    if (Printer().PrinterIndex() == -1 && !Printer().PdfOutput()) {
        LogDebug(QStringLiteral("Printer Setup Error in Printer Object."));
        return false;
    }
    if (!cds_.Active()) {
        LogDebug(QStringLiteral("Printer File Setup Error."));
        return false;
    }
    try {
        // Resetting first keeps settings of the previous job from carrying over into this one.
        helper_.ResetPrinter();
    } catch (const std::exception& e) {
        LogDebug(QStringLiteral("Error reseting printer:  ") + Message(e));
        return false;
    }
    // Having no record is not an error: the printer has just been reset, so its defaults apply.
    if (!fromRecord) {
        LogDebug(QStringLiteral("No printer record for job type: ") + jobType + QStringLiteral("; printer defaults used."));
        return true;
    }
    LogDebug(QStringLiteral("Attempting to set printer source: ") + TextOf(cds_, "PaperSource") + QStringLiteral(", ") +
             QStringLiteral("papersize: ") + TextOf(cds_, "PaperSize") + QStringLiteral(", ") +
             QStringLiteral("orientation: ") + TextOf(cds_, "Orientation") + QStringLiteral("."));
    const int orientation = IntegerOf(cds_, "Orientation");
    helper_.SetBinPaperOrientationCopies(IntegerOf(cds_, "PaperSource"), IntegerOf(cds_, "PaperSize"), orientation,
                                         IntegerOf(cds_, "Copies"));
    if (helper_.GetDuplexSupport()) {
        // Values below 2, null included, mean one-sided. Otherwise the orientation decides the
        // side to turn on: a stored 3 gives kDuplexVertical in portrait and kDuplexHorizontal in
        // landscape.
        if (IntegerOf(cds_, "DuplexMode") < 2)
            helper_.SetDuplexMode(kDuplexSimplex);
        else
            helper_.SetDuplexMode(orientation == kOrientationLandscape ? kDuplexHorizontal : kDuplexVertical);
    }
    // Settings the system could not apply are logged but do not fail the job.
    if (!Printer().NotApplied().isEmpty())
        LogDebug(QStringLiteral("Not applied on this system: ") + Printer().NotApplied().join(QStringLiteral(", ")));
    return true;
}

// Returns true when the job's printer is selected and its settings are applied. Failures to select
// or set it up lead to the dialog, while an unlisted job type throws.
bool TtvnPrinter::SetCurrentPrinter(const QString& jobType, bool abortOnNoPrinters) {
    // Tested before the startup check, so it works with no printer installed. No record is read
    // and no file chooser is set, and the result is false although the PDF output is now selected.
    if (jobType.compare(QStringLiteral("PDF"), Qt::CaseInsensitive) == 0) {
        // The PDF output is part of the print system, so it is always there to select.
        Printer().SelectPdfOutput();
        return false;
    }
    SetCurrentPrinterToSomethingLegalEx();
    if (State().WebServer)
        return false;
    LogDebug(QStringLiteral("Set Current Printer: Job Type = ") + jobType);

    // Restores the cursor on every way out, including the exceptions below.
    TNormalCursorAtExit normalCursor;
    SetNormalCursor();
    // Changing the printer during a running job would disturb it. Retry tests again; any other
    // answer goes to Abort.
    while (Printer().Printing()) {
        if (MessageDlg(QStringLiteral("A prior print job is currently printing.  A new print job can not be initiated "
                                      "until the current job is finished. "),
                       mtWarning, TMsgDlgButtons(mbRetry) | mbCancel) != mrRetry)
            Abort();
    }
    SetHourglassCursor();

    OpenSetupFileIfNeeded();
    TtvnPrinterListItem* item = list_.ItemByName(jobType);
    if (!item)
        throw EPrinterError(QStringLiteral("Unknown Job Type for printer (") + jobType + u')');
    // The PDF printer is a printer of every computer: a computer with no other printer is never told
    // that it has none (`abortOnNoPrinters` has nothing left to refuse).
    (void)abortOnNoPrinters;

    // While this stays false no printer is selected, and the call goes on to the dialog.
    bool chosen = false;
    bool fromRecord = true;
    int index = -1;
    bool pdf = false;
    // AlwaysUseSamePrinter wins when both options are on. It looks for DefaultPrinterName, and an
    // empty or unmatched name leaves chosen false. With AlwaysUseDefaultPrinter alone, index stays
    // -1, which selects the default printer.
    if (AlwaysUseDefaultPrinter || AlwaysUseSamePrinter) {
        LogDebug(QStringLiteral("Setting Printer to default printer: "));
        if (!AlwaysUseSamePrinter) {
            chosen = true;
            // The job's own record supplies the paper settings on the default printer.
            fromRecord = LocatePrinterRecord(item->JobType);
        } else if (!DefaultPrinterName.isEmpty()) {
            index = PartialPrinterIndex(DefaultPrinterName);
            chosen = index != -1;
        }
    } else if (LocatePrinterRecord(item->JobType)) {
        LogDebug(QStringLiteral("Printer record located for job type: ") + jobType);
        const QString printerName = cds_.FieldByName(QStringLiteral("PrinterName"))->AsString();
        // A printer that is no longer installed gives -1, so the job goes to the default printer
        // and still uses the paper settings of its record.
        index = IndexIgnoringCase(Printer().Printers(), printerName);
        pdf = IsPdfPrinterName(printerName);
        if (pdf) {
            LogDebug(QStringLiteral("Printer set to the PDF printer"));
        } else if (index < 0) {
            LogDebug(QStringLiteral("Printer : ") + printerName + QStringLiteral(" not found in list of current printers."));
            index = -1;
        } else {
            LogDebug(QStringLiteral("Printer index being set to %1").arg(index));
        }
        chosen = true;
    }

    // On a computer without printers the default printer is the PDF printer.
    if (chosen && index == -1 && Printer().Printers().isEmpty())
        pdf = true;
    bool result = false;
    if (chosen) {
        try {
            if (pdf)
                Printer().SelectPdfOutput();
            else
                Printer().SetPrinterIndex(index);
            LogDebug(QStringLiteral("Printer index: %1").arg(Printer().PrinterIndex()));
            // With AlwaysUseSamePrinter only the printer is selected; the paper settings of the
            // job's record are not applied.
            if (!AlwaysUseSamePrinter) {
                LogDebug(QStringLiteral("Setting printer properties"));
                result = ApplyDeviceSettings(fromRecord, item->JobType);
            } else {
                result = true;
            }
        } catch (const std::exception& e) {
            // An exception becomes a plain false, so that a failing printer brings up the dialog
            // instead of ending the job.
            LogDebug(QStringLiteral("Error setting printer or properties.  ") + Message(e));
            result = false;
        }
    }

    // The flag keeps the nested call from opening a second dialog, so there is one retry at most.
    // The retry runs whether the dialog was accepted or cancelled.
    if (!result && !State().InFallback) {
        State().InFallback = true;
        SetNormalCursor();
        try {
            ShowSetupDialog(jobType, false);
            if (SetCurrentPrinter(jobType, true))
                result = true;
        } catch (...) {
            // Cleared before the exception goes on; left set, it would switch off the dialog for
            // later jobs in this process.
            State().InFallback = false;
            throw;
        }
        State().InFallback = false;
    }

    // A job on the PDF printer is written to a file the person names when the job prints (choosing
    // the job's printer asks nothing); declining to name one then ends the job quietly.
    if (result && Printer().PdfOutput() && !State().InFallback)
        Printer().SetPdfFileChooser([self = QPointer<TtvnPrinter>(this), jobType] {
            return self ? self->ChoosePdfFile(jobType) : AskForPdfFileName(QString(), jobType);
        });

    // A title set before this call is kept; otherwise the job type becomes the title.
    if (Printer().Title().isEmpty())
        Printer().SetTitle(jobType);
    return result;
}

// Proposes the file last chosen for this job type, whatever the case of its name. The first time,
// "Reports" proposes Reports.pdf in the documents folder, or in the home folder when that one does
// not exist.
QString TtvnPrinter::ChoosePdfFile(const QString& jobType) {
    QString& last = lastPdfFiles_[jobType.toUpper()];
    QString proposed = last;
    if (proposed.isEmpty()) {
        QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty() || !QDir(folder).exists())
            folder = QDir::homePath();
        proposed = folder + u'/' + jobType + QStringLiteral(".pdf");
    }
    const QString chosen = OnChoosePdfFile ? OnChoosePdfFile(jobType, proposed) : AskForPdfFile(proposed);
    // A declined question returns an empty name but keeps the earlier choice as the next proposal.
    if (!chosen.isEmpty())
        last = chosen;
    return chosen;
}

void TtvnPrinter::ShowSetupDialog(const QString& jobType, bool showCopyButton) {
    SetCurrentPrinterToSomethingLegalEx();
    // Without any printer the PDF printer is the one whose settings the dialog starts from.
    if (!Printer().HasPrinter() && !State().WebServer)
        Printer().SelectPdfOutput();
    TNormalCursorAtExit normalCursor;
    SetHourglassCursor();
    QWidget* parentWindow = qobject_cast<QWidget*>(parent());
    if (!parentWindow)
        parentWindow = QApplication::activeWindow();
    auto dialog = std::make_unique<TtvnPrintDlg>(parentWindow);
    dialog->HelpContext = HelpContext;
    // The data set has to be open before the dialog is connected to it, because PrepareDialog
    // works on its records.
    OpenSetupFileIfNeeded();
    dialog->PrinterList = &list_;
    dialog->PrinterHelper = &helper_;
    dialog->PrinterComponent = this;
    dialog->PrinterDS.SetDataSet(&cds_);

    TtvnPrinterListItem* item = list_.ItemByName(jobType);
    dialog->DebugButton->setVisible(ShowDebugButton);
    dialog->CopyToAllButton->setVisible(showCopyButton);
    SetNormalCursor();
    if (!item)
        throw EPrinterError(QStringLiteral("Unknown Job Type for setup dialog"));

    dialog->PrepareDialog(item);
    dialog->AlwaysUseCheck->setChecked(AlwaysUseDefaultPrinter);
    // An option that is switched on stays visible even when it should be hidden, so that the
    // person can still switch it off.
    const bool alwaysUseVisible = AlwaysUseDefaultPrinter || !HideUseDefaultPrinterOption;
    dialog->AlwaysUseCheck->setVisible(alwaysUseVisible);
    dialog->DefaultPrtrLabel->setVisible(alwaysUseVisible);

    TField* printerName = cds_.FieldByName(QStringLiteral("PrinterName"));
    // With one fixed printer, the current record must name that printer before the dialog opens.
    // If it does not, the record is changed and saved here, so this correction remains even when
    // the dialog is cancelled.
    if (AlwaysUseSamePrinter && !DefaultPrinterName.isEmpty() &&
        (cds_.IsEmpty() && !cds_.IsEditing() ? QString() : printerName->AsString()) != DefaultPrinterName) {
        // With no record at all, one is added for "Reports" to hold the printer name.
        if (cds_.IsEmpty() && !cds_.IsEditing()) {
            cds_.Insert();
            cds_.FieldByName(QStringLiteral("JobType"))->SetAsString(QStringLiteral("Reports"));
        } else if (!cds_.IsEditing()) {
            cds_.Edit();
        }
        printerName->SetAsString(DefaultPrinterName);
        cds_.Post();
        SaveSetupFile();
    }

    if (dialog->exec() != QDialog::Accepted)
        return;

    bool settingsChanged = false;
    if (dialog->AlwaysUseCheck->isChecked() != AlwaysUseDefaultPrinter) {
        AlwaysUseDefaultPrinter = dialog->AlwaysUseCheck->isChecked();
        settingsChanged = true;
    }
    // With one fixed printer, the printer picked in the dialog becomes the new remembered name,
    // which SetCurrentPrinter searches for next time.
    if (AlwaysUseSamePrinter && printerName->AsString() != DefaultPrinterName) {
        DefaultPrinterName = printerName->AsString();
        settingsChanged = true;
    }
    if (settingsChanged)
        WriteSettingsFile();

    try {
        // A record still being edited is posted first, so that its changes are counted and saved;
        // with no changes the file is not rewritten.
        if (cds_.IsEditing())
            cds_.Post();
        if (cds_.ChangeCount() > 0)
            SaveSetupFile();
    } catch (const std::exception& e) {
        // Adds the file's path to the message, so the person can see which file could not be
        // written.
        throw EPrinterError(QStringLiteral("Unable to save printer setup file at %1.  The error message is: %2")
                                .arg(setupFilePath_, Message(e)));
    }
}
