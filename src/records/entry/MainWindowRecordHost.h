#pragma once
// The main window as the host of the record screens while it exists: its switches, the user's staff
// code, the guard of the member and payment screens, the client area's lock and the county look-ups.
// Without a main window every answer is the default host's.
#include "records/RecordsExport.h"
#include "records/entry/RecordScreenHost.h"

class OSTRIVO_RECORDS_EXPORT TMainWindowRecordHost : public TRecordScreenHost {
public:
    bool EncryptedSSN() override;
    bool IsCanada() override;
    bool DoSystemCouncil() override;
    bool DeathBenefitEnabled() override;
    int PayRateSource() override;
    bool FullSSNAuthorized() override;
    bool ShowCanadaLast3SIN() override;
    QString LocalNumber() override;
    QString ApplicationMsgName() override;
    bool SelectPrinterJob(const QString& jobType) override;
    QString StaffCode() override;
    void KeepMemberAndDuesReconciled(QWidget* form, bool saving, bool editing, int memberTableID) override;
    void UnlockClientUpdates() override;
    QString GetCountyFromLookupTable(const QString& fips, const QString& state) override;
    QString GetCountyFromZip(const QString& zip) override;
    bool UseCountyLookupFromZip() override;
};
