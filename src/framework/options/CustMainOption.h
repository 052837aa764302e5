#pragma once
// The base of the program's options dialog. It owns the option container with the options common to
// every edition, loads the container when shown, lets the user edit options in their controls and
// stores them on OK. An administrator may switch between personal settings (the user's own values)
// and system defaults (the administrator values of the shared options table), and in system-defaults
// mode allow or forbid users to override the option of the focused control.
//
// The one instance of the program's leaf form is also the program's option store: every option
// lookup goes through its OptionByName (see OptionLookup.h).
#include "framework/FrameworkExport.h"
#include "framework/options/tvnOptions.h"
#include "framework/forms/tvnScaledLibraryForm.h"

#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class TRadioGroup;
class TcsPropertySaver;

// What the options dialog asks of the application shell. The shell installs its own; the defaults
// answer harmlessly (no debug log, nothing to refresh, no form registry), which is also what a test
// gets.
class OSTRIVO_FRAMEWORK_EXPORT TMainOptionFormShell {
public:
    virtual ~TMainOptionFormShell() = default;
    // The "Debug" switch of the command line.
    virtual bool DebugSwitch() const { return false; }
    // One line of the debug log.
    virtual void LogDebugMessage(const QString&) {}
    // The main form re-reads its report folders from the options.
    virtual void RefreshReportDirectoryOptions() {}
    // The form registry's low-resources threshold (0 to 65535).
    virtual void SetLowResourcesThreshold(int) {}
    // The form registry sizes and places the form the first time it is shown.
    virtual void PlaceFormFirstTime(QWidget*) {}
};

OSTRIVO_FRAMEWORK_EXPORT TMainOptionFormShell& MainOptionFormShell();
// Installs the shell's answers (not owned); null restores the defaults.
OSTRIVO_FRAMEWORK_EXPORT void SetMainOptionFormShell(TMainOptionFormShell* shell);

class OSTRIVO_FRAMEWORK_EXPORT TCustomMainOptionForm : public TScaledLibraryForm {
    Q_OBJECT
    Q_PROPERTY(QWidget* ActiveControl READ ActiveControl WRITE SetActiveControl)
public:
    explicit TCustomMainOptionForm(QWidget* parent = nullptr);
    ~TCustomMainOptionForm() override;

    // --- components
    QWidget* ClientPanel;  // where descendants place their pages and controls
    QFrame* Panel1;
    QToolButton* OverRideButton;
    QPushButton* OKBitBtn;
    QPushButton* CancelBitBtn;
    QPushButton* ResetButton;
    TRadioGroup* ModeGroup;
    QFrame* ColorPanel;
    QLabel* AdminOnlyLabel;
    QLabel* OverRiddenLabel;
    QLabel* NotOverridenLabel;
    QLabel* PersonalOverrideLabel;
    TtvnOptions* Options;
    TcsPropertySaver* csPropertySaver1;

    // --- form state
    bool AdministratorFlag = false;
    bool StartupInAdminMode = false;
    bool OptionsInitialized = false;
    bool FormSized = false;
    // Set by the caller that loads the options at start-up without showing the dialog.
    bool Initializing = false;
    int InitialZoomPercent = 0;
    QString InitializedIniFileName;
    bool Editing() const { return editing_; }

    // The focused control of the form (what the override button acts on).
    QWidget* ActiveControl() const;
    void SetActiveControl(QWidget* control);

    // --- virtual operations
    virtual QString GetAppIniFileName();
    virtual TtvnStorageType GetOptionStorageType();
    virtual void ApplyOptionFonts(TtvnOptions* options);
    // Validates folder options (Cancel on the error box aborts silently), notes a changed zoom and
    // lets the main form re-read its report folders.
    virtual void ApplyOptions();
    virtual int GetOptionFontSize();
    virtual bool IsAdministrator();
    virtual bool GetStartupInAdminMode();
    virtual void InitializeModeGroup();
    virtual bool PeriodStartup(bool giveWarnings);
    virtual void SetUserBatchPermissionOptions();
    virtual void SetAdministratorFlag();
    virtual void MakeModeSettings();
    // The program-wide lookup: the container's OptionByName.
    virtual TtvnOptionItem* OptionByName(const QString& anOption);

    // The show steps without showing the form (with Initializing set this loads the store); errors are
    // raised to the caller.
    void RunShowHandler();
    // The close steps without closing the form (the main window runs them once after loading the store).
    void RunCloseHandler() { FormClose(); }
    // The system's folder picker; a chosen folder gets a trailing separator, cancelling gives "".
    bool BrowseForFolder(const QString& caption, QString& folder);

    // --- event handlers (the option screens of the editions extend OK and the mode switch)
    virtual void OKBitBtnClick();
    void CancelBitBtnClick();
    virtual void ModeGroupClick();
    void ResetButtonClick();
    void OverrideButtonClick();

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* event) override;
    // The form's close steps (drop unsaved edits, read the low-resources threshold).
    virtual void FormClose();
    // The show steps: the store's set-up and load, the mode group and the mode settings. Descendants
    // add their own steps around these; the start-up's load without showing runs them too.
    virtual void ShowSteps();
    // Declares one of the base options (inside the form's loading scope).
    TtvnOptionItem* DeclareOption(const QString& name, TtvnOptionDataType dataType, TtvnOptionType optionType,
                                  const QString& factoryDefault, const QString& group, bool audit = true);

private:
    void BuildComponents();
    void DeclareBaseOptions();
    void ShowModeLegend();
    void PutButtonsLastInTabOrder();

    bool editing_ = false;
    bool modeGroupGuard_ = false;
    TtvnOptionItem* lastToggled_ = nullptr;
    bool buttonsLastInTabOrder_ = false;
};
