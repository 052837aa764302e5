#pragma once
// TtvnPrinter: the printer of every kind of print job. It keeps one setup record per job type
// (printer, paper source, paper size, orientation, copies, duplex, offsets, font) in a file beside
// the program, shows the "Printer Setup" dialog for them, and before a job prints makes the
// process's current printer (Printer()) the job's printer with the job's device settings
// (SetCurrentPrinter). The main window owns the one instance; printing code calls
// SetCurrentPrinter with its job type and then prints to Printer().JobPrinter().
//
// The job type "PDF" is no list item: it selects the PDF output, which the caller points at a file.
// The PDF printer (kPdfPrinterName) is offered beside the installed printers, and is where the setup
// starts on a computer without any: a job set up for it is written to a PDF file the person names
// when the job prints (ChoosePdfFile, through Printer().JobPrinter()).
//
// Process-wide (shared by every instance): the printer debug log switch, the web-server switch
// (the argument "WEBSERVER": no printer selection at all), the one-time printer initialisation and
// the mark that SetCurrentPrinter is inside its own fallback dialog.
#include "components/ComponentsExport.h"
#include "components/printing/tvnPrinterHelper.h"
#include "platform/data/ClientDataSet.h"

#include <QFont>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TField;
class TtvnPrintDlg;

class OSTRIVO_COMPONENTS_EXPORT TtvnPrinterListItem {
public:
    TtvnPrinterListItem();

    QString JobType;
    // What the setup dialog shows for the job, and what "Copy to All" copies into it.
    bool ShowSource = true;
    bool ShowSize = true;
    bool ShowOrientation = true;
    bool ShowCopies = true;
    bool ShowResolution = true;
    bool ShowAdjust = false;
    bool ShowTest = false;
    bool ShowDuplex = false;
    bool ShowFont = false;
    // The font filled in as the default on a tractor-feed (dot-matrix) printer, and on others.
    QFont DefaultDMFont;
    QFont DefaultLaserFont;

    // The job type; the class name while it is empty.
    QString DisplayName() const;
    void Assign(const TtvnPrinterListItem& source);
};

// The job types of a printer component; frees its items last to first.
class OSTRIVO_COMPONENTS_EXPORT TtvnPrinterList {
public:
    TtvnPrinterList() = default;
    ~TtvnPrinterList();
    TtvnPrinterList(const TtvnPrinterList&) = delete;
    TtvnPrinterList& operator=(const TtvnPrinterList&) = delete;

    TtvnPrinterListItem& Add();
    // An item with the job type and the flags of the main window's table (source, size and
    // resolution shown, font not).
    TtvnPrinterListItem& Add(const QString& jobType, bool showOrientation, bool showCopies, bool showAdjust,
                             bool showTest, bool showDuplex);
    int Count() const { return int(items_.size()); }
    TtvnPrinterListItem& Items(int index) const { return *items_[size_t(index)]; }
    void Delete(int index);
    void Clear();
    // The first item whose job type equals the name ignoring case; nullptr when none.
    TtvnPrinterListItem* ItemByName(const QString& jobType) const;

private:
    std::vector<std::unique_ptr<TtvnPrinterListItem>> items_;
};

// Fills the list with the fourteen job types of the application's main window, in its order.
OSTRIVO_COMPONENTS_EXPORT void AddMainWindowJobTypes(TtvnPrinterList& list);

// The dialog's "Test Print" and "Default" buttons: the job type, the record's Top and Left fields,
// the job's list item and the setup data set.
using TtvnPrinterSetupEvent = std::function<void(const QString& jobType, TField* top, TField* left,
                                                 TtvnPrinterListItem* printerListItem, TClientDataSet* printerCDS)>;

class OSTRIVO_COMPONENTS_EXPORT TtvnPrinter : public QObject {
    Q_OBJECT
public:
    explicit TtvnPrinter(QObject* owner = nullptr);
    ~TtvnPrinter() override;

    TtvnPrinterList& PrinterList() { return list_; }
    // Folder of the setup file; a value without a trailing separator gets one. Empty: the program's folder.
    const QString& DirectoryName() const { return directoryName_; }
    void SetDirectoryName(const QString& directoryName);
    // Name of the setup file; empty means "TVNPrint.cds".
    const QString& FileName() const { return fileName_; }
    void SetFileName(const QString& fileName) { fileName_ = fileName; }
    // Every job type prints on DefaultPrinterName, without its stored device settings.
    bool AlwaysUseSamePrinter = false;
    // Hides the dialog's "Always Use" box while it is unchecked.
    bool HideUseDefaultPrinterOption = false;
    bool ShowDebugButton = false;
    int HelpContext = 0;
    TtvnPrinterSetupEvent OnTestPrint;
    TtvnPrinterSetupEvent OnDefaultAdjust;
    // Diagnostics of the helper, once the component is loaded.
    std::function<void(const QString& debugString)> OnDebug;
    // Names the file a job on the PDF printer is written to, starting from the proposed name; empty
    // declines. Unset: a file dialog asks the person.
    std::function<QString(const QString& jobType, const QString& proposed)> OnChoosePdfFile;

    // Every job type prints on the system's default printer. Read at creation from "tvnPrinter.ini".
    bool AlwaysUseDefaultPrinter = false;
    // The printer of AlwaysUseSamePrinter. Read at creation from "tvnPrinter.ini".
    QString DefaultPrinterName;

    // The setup data set; opens the setup file first when it is not open.
    TClientDataSet& PrinterCDS();
    TtvnPrinterHelper& PrinterHelper() { return helper_; }
    // After the owner has set the published properties: hands OnDebug to the helper.
    void Loaded();

    // Makes the process's current printer the job type's printer with its device settings. True
    // when printer and settings were set. A job type without a setup record, or whose settings
    // cannot be applied, opens the setup dialog once and tries again. "PDF" selects the PDF output
    // and gives false. Raises for an unknown job type and, with abortOnNoPrinters, when no printer
    // is installed; a job still printing asks Retry/Cancel, and Cancel aborts silently (EAbort).
    bool SetCurrentPrinter(const QString& jobType, bool abortOnNoPrinters);
    // The modal setup dialog for the job type; OK saves the setup file.
    void ShowSetupDialog(const QString& jobType, bool showCopyButton);
    // The file a job on the PDF printer goes to: proposed is the last one named for the job type in
    // this run, else "<job type>.pdf" in the person's documents folder. Empty when declined.
    QString ChoosePdfFile(const QString& jobType);

    // The named field of the job type's record (the data set positioned on it); nullptr when the
    // job type has no record.
    TField* FieldByName(const QString& jobType, const QString& fieldName);
    // The field as text; raises "Unknown job type" or "Illegal field name".
    QString GetFieldValue(const QString& jobType, const QString& fieldName);
    QString GetFontName(const QString& jobType);
    // 0 when empty or not a number.
    int GetFontSize(const QString& jobType);
    // The job's printer name, empty without a record; raises "Unknown Job Type for printer (...)".
    QString GetPrinterNameForJob(const QString& jobType);
    // Stores the job's printer name (adding its record when needed) and saves the setup file.
    bool SetPrinterNameForJob(const QString& jobType, const QString& printerName);
    // Positions the setup data set on the job type's record (exact, case-sensitive); false when none.
    bool LocatePrinterRecord(const QString& jobType);
    // Runs the one-time printer initialisation when it has not run in this process.
    static void SetCurrentPrinterToSomethingLegalEx();

    // The setup file in use (known once it has been opened).
    const QString& SetupFilePath() const { return setupFilePath_; }
    // Writes every setup record to the setup file.
    void SaveSetupFile();

    // --- process-wide
    static bool DebugLogEnabled();
    static void SetDebugLogEnabled(bool enabled);
    // Appends a line to the printer debug log while it is switched on.
    static void LogDebug(const QString& message);
    // The debug log: the program file's name with "_print_debug.txt" for its extension.
    static QString DebugLogFilePath();
    static bool WebServerMode();
    // The program file whose folder holds the printer files, and the command line; the process's
    // own unless set (tests set them).
    static QString ProgramFilePath();
    static void SetProgramFilePath(const QString& path);
    static QStringList Arguments();
    static void SetArguments(const QStringList& arguments);
    // Forgets the one-time initialisation, the web-server and fallback marks and switches the debug
    // log off, as at start-up; for tests, which run many start-ups in one process.
    static void ResetProcessState();
    // "tvnPrinter.ini" in the program's folder.
    static QString SettingsFilePath();

private:
    friend class TtvnPrintDlg;
    // Opens the setup file into the data set (Algorithms of the component); false when it started empty.
    bool OpenSetupFile();
    void OpenSetupFileIfNeeded();
    // Writes the current record's settings into the current printer; without a record (the
    // always-default mode for a job never set up) the printer keeps its driver's defaults.
    bool ApplyDeviceSettings(bool fromRecord, const QString& jobType);
    int PartialPrinterIndex(const QString& printerName);
    void ReadSettingsFile();
    void WriteSettingsFile();

    TtvnPrinterList list_;
    TtvnPrinterHelper helper_;
    TClientDataSet cds_;
    QString directoryName_;
    QString fileName_;
    QString setupFilePath_;
    QMap<QString, QString> lastPdfFiles_;
};
