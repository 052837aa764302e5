#pragma once
// The product layer of the option screen: its pages of options (built from the option catalogue), the
// period start-up that decides each user's working period, the user's batch and period permissions,
// the automatic start of menu items and the idle shut-down exemption, and the screen's handlers.
//
// The rules run in window-less classes (TPeriodStartup, TBatchPermissions, TOptionRights, AutoStart);
// this form binds them to its controls and to the main window. The union edition and edition layers
// derive from it; only the leaf form is ever made, and it runs the creation steps of every layer.
#include "shell/ShellExport.h"
#include "framework/options/CustMainOption.h"
#include "shell/options/BatchPermissions.h"
#include "shell/options/OptionCatalogue.h"
#include "shell/options/PeriodStartup.h"

#include <QDate>
#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class TDatabase;
class TQuery;
class TOptionPageBuilder;
class TOptionRights;
class TtvnDBPeriodSpin;

class OSTRIVO_SHELL_EXPORT TCustomOVMainOptionForm : public TCustomMainOptionForm {
    Q_OBJECT
public:
    // The form reads and writes options through `database` (its data sets name it).
    explicit TCustomOVMainOptionForm(TDatabase& database, QWidget* parent = nullptr);
    ~TCustomOVMainOptionForm() override;

    // --- state
    bool IsFirstTime = true;
    bool FSuperAdminUser = false;
    int OldDPIMode = 0;
    int OldZoomValue = 0;
    int NewDPIMode = 0;
    int NewZoomValue = 0;
    bool AutoAddScrollBoxes = false;
    QString OnSiteRootPath;
    QString DeveloperRootPath;
    TPermissionRecord PermissionRecord;

    // --- the logged-in user, as the connection knows them
    QString UserId() const;
    QString CurrentRole() const;
    QString MasterRole() const;
    TDatabase& Database() const { return database_; }

    // --- components
    QTabWidget* MainPageControl;
    TOptionPageBuilder& Pages() const { return *pages_; }
    // The control of an option, or null.
    QWidget* ControlOf(const QString& optionName) const;
    QPushButton* ChangeRootButton;
    QPushButton* ResetFormSizesButton;
    QPushButton* ClearReportItemsButton;
    QPushButton* EmailConfigureButton;
    QPushButton* AutoEmailConfigureButton;
    QPushButton* CommunicationsConfigureButton;
    TRadioGroup* ZoomShortcutGroup;
    QLabel* SampleTextLabel;
    QLabel* TwoDigitYearLabel;
    QLabel* UserOptionsWarning;
    QLabel* ScreenResolutionWarning;

    // --- the generic screen's operations
    bool PeriodStartup(bool giveWarnings) override;
    void SetUserBatchPermissionOptions() override;
    void SetAdministratorFlag() override;

    // --- the product's own operations
    virtual void SetWorkingPeriodLimits();
    virtual void SetBatchDateRange(const QDate& workingPeriod);
    virtual void UpdateCommunicationsOptions();
    virtual void ApplyZoomMenuVisibility();
    virtual void SetBatchPermissionVariables();
    virtual void AutoStart();
    // Called by the main window when it sets up its idle shut-down.
    void ShutdownSetup();
    // The rule objects, made by the layer on first use.
    TPeriodStartup& Periods();
    TBatchPermissions& Permissions();
    TOptionRights& Rights();

    // --- services of the form for other screens
    bool MemberHasCodeFlag(int memberTableId, const QString& code);
    QString GetReferralOption(const QString& optionName);
    QString GetLabelTemplateReportName(const QString& customTypeSuffix);
    bool IsWebEnabled();

    // --- handlers
    void ChangeRootOfPathClick();
    void ResetFormSizesClick();
    void ClearReportItemsClick();
    void FirstOpenPeriodChange();
    void PeriodTypeChange();

protected:
    // The creation steps, run once by the leaf after every layer is constructed.
    virtual void FormCreate();
    void ShowSteps() override;
    void OKBitBtnClick() override;
    void ModeGroupClick() override;
    void FormClose() override;
    // Entering the zoom spin chooses the custom size.
    bool eventFilter(QObject* watched, QEvent* event) override;
    virtual std::unique_ptr<TPeriodStartup> MakePeriodStartup();
    virtual std::unique_ptr<TBatchPermissions> MakeBatchPermissions();

    // Declares the layer's catalogue items (and new defaults of generic items) and makes their
    // controls; `genericControls` are generic items that get a control on this layer.
    void DeclareLayer(TOptionLayer layer, const QStringList& genericControls = {});
    TtvnOptionItem* Item(const QString& name) const;
    bool SystemDefaultsMode() const;
    bool UserIsSysdba() const;
    // Re-applies the rules that tie controls to each other (area codes, postal codes, two-digit years,
    // sound search, auto header, document storage, class attendance).
    virtual void ApplyControlRules();
    void ApplyZoomShortcut(int index);

private:
    void BuildFixedControls();
    void ConnectHandlers();
    void SoundSearchToggled(bool on);
    void OpenRegisteredDialog(const QString& className);
    TtvnDBPeriodSpin* PeriodSpin(const QString& name) const;

    TDatabase& database_;
    std::unique_ptr<TQuery> optionTable_;
    std::unique_ptr<TOptionPageBuilder> pages_;
    std::unique_ptr<TOptionRights> rights_;
    std::unique_ptr<TPeriodStartup> periods_;
    std::unique_ptr<TBatchPermissions> permissions_;
    bool checkingPeriods_ = false;
};
