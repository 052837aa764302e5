#pragma once
// The generic layer of the program's main window: an MDI frame (QMdiArea) with the menus, toolbars and
// status bars every edition keeps, the creation and show steps that finish the program's start-up,
// the opening of screens by class through the form registry, the title, the zoom, the debug log, the
// redraw lock, and the virtual operations through which the upper layers plug in their own steps.
// The product layer (TCustomOVMainForm), the edition layers and the leaf TMainForm derive from it;
// only the leaf is ever made.
//
// Its parts are spread over files by concern: this file and CustMAIN.cpp the frame, CustMAINMenus.cpp
// the generic menus and toolbars, CustMAINCommands.cpp their commands, CustMAINReports.cpp the report
// and query services, CustMAINTables.cpp the label, table, letter-merge and PDF services.
//
// Commands never let an exception out into the event loop: RunCommand hands any error to AppException,
// which shows it (nothing for the silent abort).
#include "shell/ShellExport.h"
#include "framework/forms/FormStyle.h"
#include "framework/genutil/GenUtilMembers.h"
#include "shell/mainwindow/commands/EditCommands.h"
#include "shell/mainwindow/commands/RecordCommandState.h"
#include "shell/mainwindow/reports/LastReports.h"
#include "shell/mainwindow/reports/ReportDispatch.h"
#include "shell/mainwindow/reports/ReportKinds.h"
#include "shell/mainwindow/reports/QuickReportOperators.h"
#include "shell/options/OptionFormMainWindow.h"

#include <QKeySequence>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <map>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QMdiArea;
class QMenu;
class QMenuBar;
class QSpinBox;
class QStatusBar;
class QTimer;
class QToolBar;
class TCustDataForm;
class TDataSet;
class TDataSource;
class TDebugFileLog;
class TtvnDatabase;
class TtvnPrinter;

class OSTRIVO_SHELL_EXPORT TCustomMainForm : public QMainWindow, public TFormCreationSteps, public TOptionFormMainWindow {
    Q_OBJECT
public:
    explicit TCustomMainForm(QWidget* parent = nullptr);
    ~TCustomMainForm() override;

    // The main window while it exists; null before and after.
    static TCustomMainForm* Instance();

    // --- program-wide state of this layer
    // Developer mode: the environment variable "TVNLIBROOT150" exists (read once at creation).
    bool DeveloperMode() const { return developerMode_; }
    // The global debug flag (mirrored in the debug log's own flag).
    bool tvnDebug() const;
    void SettvnDebug(bool on);
    QString tvnDebugFileName() const;
    void SettvnDebugFileName(const QString& fileName);

    // --- fields
    QStringList ParamsList;
    QString ApplicationTitle;
    QString ApplicationMsgName;
    QString SystemShortDateFormat;
    QString DefaultTVNDirectoryPath;
    QString LocalNumber;
    QString UnionInits;
    QString StaffCode, StaffName, StaffOfficeCode;
    QString StandardReportPath, CustomReportPath, AddedReportPath, QueryFilePath, ReportTemplatePath, LabelReportPath;
    // Option ImportExportDirectory with a trailing separator ("c:\" when it cannot be read).
    QString ExportFolder;
    bool EncryptedSSN = false;
    bool UseCountyLookupFromZip = false;
    bool FullSSNAuthorized = false;
    bool UserDocumentDeleteAuthorized = false;
    bool ShowCanadaLast3SIN = false;
    bool CountyFipsLookupFailed = false;
    bool CountyLookupFailed = false;
    double CurrentDBVersion = 0;
    bool IsFirstTime = false;
    bool fCancelFormSizing = false;
    // Which member facts the member header shows.
    TtvnHeaderTypes HeaderTypes;
    QString CurrentExceptionMessage;
    bool TrackDatabaseTransactionState = false;
    // The record commands' state, computed when the Records menu opens.
    TRecordCommandState RecordState;
    TDataSource* SourceVar = nullptr;
    // The edit commands' target, taken when the Edit menu opens.
    QPointer<QWidget> EditControl;
    // The last-report list of the Reports menu.
    TLastReportList LastReports;
    // The file chosen last in a report dialog ("NEW" for a template).
    QString LastUsedReport;

    // --- components
    QMenuBar* MainMenu = nullptr;
    QMenu* FileMenu = nullptr;
    QMenu* EditMenu = nullptr;
    QMenu* ReportsMenu = nullptr;
    QMenu* RecordsMenu = nullptr;
    QMenu* ToolsMenu = nullptr;
    QMenu* WindowMenu = nullptr;
    QMenu* HelpMenu = nullptr;
    QToolBar* StandardToolbar = nullptr;
    QToolBar* ZoomToolbar = nullptr;
    QSpinBox* ZoomEdit = nullptr;
    QCheckBox* cbDebug = nullptr;
    QStatusBar* fcStatusBar = nullptr;
    QLabel* DateTimePanel = nullptr;
    QLabel* CapsLockPanel = nullptr;
    QLabel* OverwritePanel = nullptr;
    QLabel* PeriodPanel = nullptr;
    QLabel* HintPanel = nullptr;
    QTimer* ShutDownTimer = nullptr;
    QTimer* OnMessageExceptionTimer = nullptr;
    TtvnPrinter* PrinterControl = nullptr;
    QMdiArea* ClientArea = nullptr;

    // The item of that name in the menus or among the toolbars' items; null when there is none.
    QAction* Item(const QString& name) const;
    // Every item of the menus at every depth, in menu order (submenu holders included).
    QList<QAction*> AllMenuItems() const;

    // --- opening screens
    // Opens or brings forward the screen of the class through the form registry, with the MDI client's
    // redraw locked and the hourglass up, both restored also when the registry raises.
    QWidget* ShowForm(const QString& className, Qt::WindowState state = Qt::WindowNoState, bool showAction = true,
                      bool makeVisibleIfNotAlready = false);
    // ShowForm for a menu command: a class that no subsystem of this build registered says so.
    QWidget* ShowScreen(const QString& className, const QString& caption);
    // The screen made afresh owned by the main window, shown modally and freed after; `prepare` runs on
    // it before it shows. A class not in this build says so.
    void ShowModalScreen(const QString& className, const QString& caption,
                         const std::function<void(QWidget* form)>& prepare = {});
    // A tree-choice screen on the node "KeyValue<tab> (DescriptionValue)" of level SearchLevel, then its
    // detail screen when asked. No such node: "Record not found.".
    void ShowTreeForm(const QString& className, const QString& keyValue, const QString& descriptionValue,
                      int searchLevel, bool openDetailForm);
    // A list-choice screen showing the records where FieldName = Value (nothing for an empty value).
    void ShowListChoiceForm(const QString& className, const QString& fieldName, const QString& value);

    // A counted lock of the MDI client's redraw; the unlock that reaches 0 redraws it.
    void LockClientWindowUpdate();
    void UnlockClientWindowUpdate();
    int ClientWindowLockCount() const { return fLockClientWindowUpdateCount; }

    // Runs a program: a window of that exact title already open is brought forward instead. Returns the
    // result code; a failure shows why.
    unsigned ExecuteFile(const QString& programName, const QString& fileName, const QString& params,
                         const QString& defaultDir, bool elevate);
    // StaffCode, StaffName (each the user id when empty) and StaffOfficeCode of the user's STAFF row.
    QString GetStaffInfo(const QString& userName);
    QDate GetTargetAvailDate() const;
    // Makes a toolbar item act as the menu item (handler, hint, help context, enabled and visible).
    void CopyMenuItemToToolbarItem(QAction* toolbarItem, QAction* menuItem, QAction* parentMenu);
    // The main window is visible, and the item and its parent are visible and enabled.
    bool MenuItemAvailable(QAction* menuItem) const;
    void MakeTopMenuRespond();
    void SetHeaderTypes();
    void LogDebugMessage(const QString& message, bool overrideDebug = false);

    // Debug is on when "Debug" is a whole argument (any letter case) or the option DebugMode is on,
    // unless "Override_Debug" is an argument too; `params` holds the program's path first.
    static bool DebugRequested(const QStringList& params, bool debugModeOption);
    // The platform's standard dialogs are asked for by "/WindowsDialogs" or "-WindowsDialogs" (any
    // letter case); `params` holds the program's path first.
    static bool WindowsDialogsRequested(const QStringList& params);

    // --- runs a command of the menus, showing any error it raises
    void RunCommand(const std::function<void()>& command);
    // Runs the command of a menu item directly, letting its errors pass to the caller; false when the
    // item has no command.
    bool RunItemCommand(const QString& name);

    // --- the virtual operations of this layer (the upper layers override some)
    virtual void GetUnionInitials(QString& initials);
    virtual bool GetFullSSNAuthorized();
    virtual bool GetDocumentDeleteAuthorized();
    virtual void GetDebugLogFolder(QString& folder);
    virtual TDataSource* GetGridDataSource(QWidget* grid);
    virtual void GetDefaultTVNDirectoryPath(QString& path);
    virtual void AfterOptionsLoaded() {}
    virtual void AfterInitializeMarloxForm() {}
    virtual void RestoreOptionFormPosition();
    virtual void BeforeAutoShutdown() {}
    virtual void HookDirectoryOverride();
    virtual void AddCustomProceduresToDataModel() {}
    virtual void BeforeFirebirdManager(const QString& /*text*/) {}
    virtual void AddOptionsToValidationList() {}
    virtual QString GetCountyFromLookupTable(const QString& fipsCode, const QString& stateCode);
    virtual QString GetCountyFromZip(const QString& zipCode);
    virtual bool OKToEditLookups(bool& readOnly);
    virtual void OverrideDirectoryOptionEvent(QObject* sender, QString& value);
    virtual void SetTitle();
    virtual void GetDocumentDirectory(QString& folder);
    virtual bool BarCodeScanningEnabled();
    virtual void SetupTBButtons() {}
    // Starts the one communications service through the hook its library installs.
    virtual void InitCommunications();
    virtual void InitSqlParsing() {}
    virtual QString GetMPDChargeCode(const QString& chargeCode) { return chargeCode; }
    // The watches of the error handling and idle shut-down (added by the layer that builds them).
    virtual void SetupShutdownMonitor() {}
    virtual void CheckNightlyBackup() {}
    virtual void StartTransactionCheckTimer() {}
    // The application's handler of an error no caller caught: shows it (nothing for the silent abort).
    virtual void AppException(std::exception_ptr error);

    // --- report and query services (CustMAINReports.cpp)
    void RefreshReportDirectoryOptions();
    void RefreshExportFolder();
    void GetReportDirectories(QString& standard, QString& custom, QString& added) const;
    TReportFolders ReportFolders() const;
    void InitializeMarloxForm(bool updateFolders);
    // The quick report that many screens run: opened by name from the custom, else the standard
    // folder, for the printer of `targetPrinter` (a job type; empty keeps the current printer). False
    // when it could not be opened, after saying so unless `ignoreErrorMessage`. With `addLabels` its
    // label "LocalLabel" reads "Local Union: " and the local's number.
    bool InitializeMarloxReport(const QString& fileName, bool addLabels, const QString& targetPrinter,
                                bool ignoreErrorMessage);
    // The same for a full path; a failure is always said.
    bool InitializeUserMarloxReport(const QString& fullPathFileName, const QString& targetPrinter);
    // Adjustments of the opened report before it runs (its file is not changed); a field the report
    // does not have raises.
    bool SetMarloxFilter(const QString& field, int filterNum, TOldMarlOperator op, const QString& value,
                         const QString& filterText = QString(), bool useExplicitFilterNumber = false);
    bool SetMarloxFilter(const QString& field, int filterNum, TOldMarlOperator op, const QStringList& values,
                         const QString& filterText = QString(), bool useExplicitFilterNumber = false);
    bool DeleteMarloxFilter(const QString& field);
    bool EditReportLabel(const QString& labelName, const QString& caption);
    // Previews or prints the opened report, printing from the preview allowed. While debugging, the
    // report is read-only exactly when the program was started with "UserReports". False when nothing
    // was shown or printed.
    bool DisplayOrPrintMRWReport(bool preview, bool askAboutPrinter, bool readOnly, bool suppressEmptyMsg,
                                 bool disableExportOnPreview);
    // The report dialog: printer job, file dialog, last-report list, dispatch by kind.
    void OpenReport(TtvnReportType type, TtvnReportAction action, TtvnReportKind kind, bool addAutoHeader);
    void OpenMarlox(TtvnReportAction action, const QString& reportFile, const QString& openFolder, bool addAutoHeader);
    void OpenReportBuilder(TtvnReportAction action, const QString& reportFile, const QString& openFolder,
                           bool addAutoHeader);
    void OpenReportArchive(TtvnReportAction action, const QString& reportFile);
    void OpenMarloxPowerQuery(TtvnReportAction action, const QString& queryFile);
    void LoadReportBuilderReport(const QString& reportFile);
    void PrintReportBuilderReport(TtvnReportAction action, const QString& exportFileName);
    QString GetSQLFromQueryFields(const QString& queryText, const QString& queryFile, bool askForParams);
    void AddToLastReports(const QString& fileName, TtvnReportAction action, bool addAutoHeader);
    void SetupLastReportItems();
    void ClearLastReportItems();
    // Opens the last-report item (0 the newest).
    void OpenLastReport(int index);
    // The quick-report data model commands of the Tools menu.
    void RebuildDataModel();
    // A new installation's data model: built from the database, without a word, when the report
    // template folder has no model file yet.
    void BuildMissingDataModel();
    void EditDataModel();
    void ReloadDefaultDataModel();
    QString DataModelFileName() const;

    // --- label, table, letter-merge and PDF services (CustMAINTables.cpp)
    void RunIndLabel(TDataSet* dataSet, bool single, const QString& templateName, bool showSingleMultipleChoice,
                     bool autoMode);
    void RunQuickLabel(TDataSet* dataSet, const QString& fullTemplateName);
    // The label report file of the type found in the custom, else the standard folder.
    QString RunIndividualLabel(TtvnLabelType labelType, const QString& keyValue, bool preview);
    void PrintTable(QWidget* control, const QString& titleText = {});
    void PrintTableWithOptions(QWidget* control, bool showGridEditor, bool showPrintDialog, const QString& titleText);
    void ExportTable(QWidget* control);
    void ExportTableWithGridEditing(QWidget* control, bool showGridEditor);
    void InitializeMergeForm(bool wordCheck);
    void FreeMergeForm();
    QWidget* MergeForm() const { return mergeForm_; }
    bool PDFAvailable() const;

    // --- what the option screen asks of the main window
    bool HasMenuItem(const QString& name) const override;
    void SetMenuItemEnabled(const QString& name, bool enabled) override;
    void SetMenuItemVisible(const QString& name, bool visible) override;
    QList<QAction*> MainMenuItems() const override;
    void ShowWorkingPeriod(const QString& text) override;
    void ClearWorkingPeriodPanel() override;
    void RefreshReportHeaderTypes() override { SetHeaderTypes(); }
    void SetScaling(int mode, int percent) override;
    void RefreshTopMenu() override { MakeTopMenuRespond(); }
    void SetZoomControlsVisible(bool zoomMenus, bool zoomSave) override;
    void ClearRecentReportItems() override { ClearLastReportItems(); }
    void ResetSavedFormSizes() override;
    bool KeepsSSNEnciphered() const override { return EncryptedSSN; }
    bool UserMaySeeFullSSN() const override { return FullSSNAuthorized; }
    QString MainDirectory() const override;
    QString MemberLabelReportName() const override;
    bool DevelopmentEnvironmentOpen() const override { return developerMode_; }

    // --- commands of the generic menus (CustMAINCommands.cpp)
    void FileMenuOpening();
    void EditMenuOpening();
    void ReportsMenuOpening();
    virtual void RecordsMenuOpening();
    void ToolsMenuOpening();
    void WindowMenuOpening();
    void HelpMenuOpening();
    void ScreenToolsMenuOpening();
    void PrintScreenClick(QObject* sender);
    void PrintFormClick();
    void PrintTableClick();
    void ExportTableClick();
    void CopyTableClick();
    void OpenTableAsSpreadsheetClick();
    void PrintSetupClick();
    void CopyClick();
    void CutClick();
    void PasteClick();
    void UndoClick();
    void SelectColumnsClick();
    void AllowMultipleRecordSelectionClick();
    // The record commands; each first reads the state when none is known.
    void RecordFirstClick();
    void RecordPriorClick();
    void RecordNextClick();
    void RecordLastClick();
    void RecordInsertClick();
    void RecordDeleteClick();
    void RecordSaveClick();
    void RecordCancelClick();
    void RefreshTableClick();
    virtual void RefreshFormClick();
    void RefreshLookupTablesClick();
    // Tells on the status bar what a command with nothing to show has done.
    void ShowDone(const QString& text);
    void LookupTablesClick();
    virtual void OptionsClick();
    void DataSurgeryClick();
    void MenuDesignerClick();
    void ImportTextFilesClick();
    void FirebirdManagerClick();
    void ConnectedUsersClick();
    void CommitUnsavedDataClick();
    void CloseFormClick();
    void CloseAllClick();
    void ProgramHelpClick();
    void SearchForHelpClick();
    void AboutClick();
    void SystemInformationClick();
    void DatabaseConnectionInfoClick();
    void VersionHistoryClick();
    void WhatIsThisObjectClick();
    void WhatIsThisFieldClick();
    void ShowSpecialObjectsClick();
    void InstallPDFDriverClick();
    void UseDefaultHeightWidthClick();
    void RemoteAssistanceClick();
    void BulkMessageClick(int wizardType);
    void TaxStatementClick();
    void LabelWizardClick();
    void CustomReportsClick();
    void MoveToClick(int move);
    void RestoreSplittersClick();
    void ApplyZoomToAll();
    void ApplyZoomToOne();
    void SaveZoom();
    void DebugBoxClick(bool checked);
    void GridPrintButtonClick();

    // The active MDI child (its form), and the focused control within it; null when none.
    QWidget* ActiveChildForm() const;
    QWidget* FocusedControl() const;

protected:
    // The creation steps, generic first (TFormCreationSteps, run once after every layer's constructor).
    void RunCreationSteps() override { FormCreate(); }
    virtual void FormCreate();
    // The show steps, run once when the window first appears (after the login).
    virtual void FormShow();
    virtual bool FormCloseQuery();
    virtual void FormClose();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // --- building menus
    QMenu* AddMenu(QMenu* parent, const QString& name, const QString& caption, int helpContext = 0);
    QMenu* AddTopMenu(const QString& name, const QString& caption, int helpContext = 0);
    QAction* AddItem(QMenu* menu, const QString& name, const QString& caption, const std::function<void()>& handler,
                     const QKeySequence& shortcut = {}, int helpContext = 0, bool hidden = false);
    QAction* AddSeparator(QMenu* menu, const QString& name = {});
    QAction* AddToolbarItem(QToolBar* toolbar, const QString& name, const QString& caption,
                            const std::function<void()>& handler);
    // A menu item that opens a screen by class (ShowScreen) or modally (ShowModalScreen).
    QAction* AddScreenItem(QMenu* menu, const QString& name, const QString& caption, const QString& className,
                           const QKeySequence& shortcut = {}, bool hidden = false);
    QAction* AddModalScreenItem(QMenu* menu, const QString& name, const QString& caption, const QString& className,
                                bool hidden = false);
    // Gives an item made by a lower layer the command of an upper one (menu and RunItemCommand).
    void SetItemCommand(const QString& name, const std::function<void()>& handler);
    // A command that a later part of the program brings: it says so.
    QAction* AddPendingItem(QMenu* menu, const QString& name, const QString& caption, bool hidden = false);

    // The data module and its connection (raises when the program has none).
    TCustDataForm& DataModule() const;
    TtvnDatabase& Database() const;
    // Option values through the global option form.
    static QString OptionText(const QString& name);
    static bool OptionOn(const QString& name);
    static int OptionInt(const QString& name);
    // A whole argument of the command line, compared without regard to case.
    bool HasArgument(const QString& argument) const;
    // Makes the printer job current; false ends the caller's command.
    virtual bool SelectPrinterJob(const QString& jobType);
    // The printer job of an opened quick report made current (nothing for no job type).
    void SelectReportPrinter(const QString& jobType);

private:
    void BuildGenericMenus();
    void BuildToolbars();
    void BuildStatusBars();
    void ShowZoom();
    void ApplyOptionValidation();
    void RefreshLastReportItems();
    void RecordCommand(const std::function<void(TDataSet& dataSet)>& act, bool needsEnabled, QAction* item);
    void UpdateStatusPanels();
    QAction* LastReportItem(int index) const;

    class TServices;
    std::unique_ptr<TServices> services_;
    std::unique_ptr<TDebugFileLog> debugLog_;
    std::map<QString, QAction*> items_;
    std::map<QString, std::function<void()>> handlers_;
    QAction* lastReportDivider_ = nullptr;
    QPointer<QWidget> mergeForm_;
    int fLockClientWindowUpdateCount = 0;
    bool developerMode_ = false;
    bool shown_ = false;
    bool closing_ = false;
    // The option store's user settings file as the option form loaded it.
    QString loadedIniFileName_;
};
