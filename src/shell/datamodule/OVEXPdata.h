#pragma once
// The edition's layer of the global data module: the custom staff login and the rights by staff
// security level, the record factories, pay rates and charge tests, and the referral registration
// services.
#include "shell/ShellExport.h"
#include "shell/datamodule/ORVUData.h"
#include "shell/factories/ChargeTests.h"
#include "shell/factories/PayRates.h"
#include "shell/factories/RecordFactories.h"
#include "shell/referral/RegistrationServices.h"
#include "shell/rights/MenuRights.h"
#include "shell/rights/ScreenRights.h"
#include "shell/rights/StaffSecurity.h"

#include <memory>

class QObject;
class TtvnPasswordDlg;

class OSTRIVO_SHELL_EXPORT TOVEXPDataform : public TORVUDataForm {
    Q_OBJECT
public:
    explicit TOVEXPDataform(QWidget* parent = nullptr);
    ~TOVEXPDataform() override;

    // Hidden audit batches belong to the first open period.
    QDateTime HiddenAuditPeriod() override;

    // --- login (the database component's events)
    void OVXDatabaseOVCustomLogin(const QString& UserName, const QString& Password, bool& AllowLogin,
                                  QString& StatusMessage);
    void OVXDatabaseOVNewLoginShow(TtvnPasswordDlg& dialog);
    void OVXDatabaseOVNewLoginComplete(TtvnPasswordDlg& dialog);
    // An administrator option is on, read before the login on the login's check connection.
    bool PreLoginOptionIsOn(const QString& OptionCode);
    // 1 when the default staff user logged in with its initial password (it must choose another), else 0.
    int DefaultUserFlag() const { return defaultUserFlag_; }

    // --- rights
    void OVXDatabaseOVCustomResetMenu(QObject* Menu);
    void OVXDatabaseOVCustomSetDataControls(QWidget* Form, bool ClearAll);
    void OVXCustomSecurity(QWidget* Form);
    void ResetMenuForSYSDBA(QWidget* MainMenu);
    // The user's security levels, read at each menu reset.
    TStaffSecurity& Security() { return security_; }

    // --- dues
    bool GetDefaultGrossWages() { return PayRates.GetDefaultGrossWages(); }
    void OpenMemberRateQuery(int MTID, const QDateTime& TargetDate) { PayRates.OpenMemberRateQuery(MTID, TargetDate); }
    // Nothing in this edition.
    virtual void DoCustomFinFilter() {}

    TRecordFactories RecordFactories;
    TPayRates PayRates;
    TChargeTests ChargeTests;
    TRegistrationServices Registration;

protected:
    void FormCreate() override;
    void OverrideDBCount(int TTID, int MTID, int count) override;

private:
    class TLoginHandlers;
    TStaffSecurity security_;
    TMenuRights menuRights_;
    TScreenRights screenRights_;
    std::unique_ptr<TLoginHandlers> loginHandlers_;
    int defaultUserFlag_ = 0;
};
