#pragma once
// The edition layer of the option screen: the referral and grievance options, the pages shown per
// mode and user, the personal settings file in the main directory, the staff-level batch permissions
// and the edition's period start-up (which keeps the administrator's periods as they are).
#include "shell/ShellExport.h"
#include "shell/options/ORVUMainOption.h"

#include <QPointer>
#include <memory>

class ItvnLookupCombo;
class QAction;
class QMenu;
class TOptionSetupPages;

class OSTRIVO_SHELL_EXPORT TOVXMainOptionForm : public TORVUMainOptionForm {
    Q_OBJECT
public:
    explicit TOVXMainOptionForm(TDatabase& database, QWidget* parent = nullptr);
    ~TOVXMainOptionForm() override;

    // Set by the code that shows the form.
    bool ReferralAdminMode = false;
    bool GrievanceAdminMode = false;  // never set
    bool MakeGrievanceActive = false;
    // The grievance mode as a number (the stored option).
    int GrievanceMode = 0;
    bool CardNumberChangeMade = false;
    // The first open period when the system-defaults pages were opened; none otherwise.
    QDate FirstOpenPeriodSetting;
    // The control under the mouse at the last button release, and the lookup combo it belongs to
    // (none when it is no part of one), for the pop-up that edits lookup values.
    QPointer<QWidget> TargetControl;
    ItvnLookupCombo* TargetLookup() const;
    // The pop-up of the form's lookup combos, with "Enter/Edit Lookup Values".
    QMenu* LookupTablePopup = nullptr;
    QAction* EnterEditLookupValues1 = nullptr;
    // Opens the lookup values editor on the lookup last under the mouse; nothing without one.
    void EnterEditLookupValues();

    // --- the generic screen's operations
    QString GetAppIniFileName() override;
    TtvnStorageType GetOptionStorageType() override { return stpIniFile; }
    int GetOptionFontSize() override { return 10; }
    bool IsAdministrator() override { return StartupInAdminMode; }
    bool GetStartupInAdminMode() override { return StartupInAdminMode; }
    void MakeModeSettings() override;
    void SetWorkingPeriodLimits() override {}

    void SetBatchPermissionVariables() override;
    // After the generic steps, in administrator set-up mode, the set-up pages write their changes.
    void ApplyOptions() override;
    // The set-up pages of system-defaults mode (next numbers, card ranges, books, grievance set-up).
    TOptionSetupPages& SetupPages() const { return *setup_; }
    // The staff security level of the logged-in user (STAFF.ACTIVITY_SECURITY_LEVEL; 0 without a row).
    virtual int StaffSecurityLevel();

    void PayRateSourceChange();

protected:
    void FormCreate() override;
    void ShowSteps() override;
    void OKBitBtnClick() override;
    std::unique_ptr<TPeriodStartup> MakePeriodStartup() override;
    std::unique_ptr<TBatchPermissions> MakeBatchPermissions() override;
    void hideEvent(QHideEvent* event) override;

private:
    // Every lookup combo on the form (and the controls it is made of) shows the lookup pop-up.
    void GiveLookupsThePopup();
    void FillOptionalFieldList();
    void GrievanceModeClick();
    void PageChanged(int index);
    void UpdateResignButton();

    std::unique_ptr<TOptionSetupPages> setup_;
    QPointer<QWidget> targetLookup_;
    int currentPage_ = -1;
    void SetPageVisible(const QString& page, bool visible);
    void SetPageCaption(const QString& page, const QString& caption);
};
