#pragma once
// What the record screens ask of the main window: its switches (enciphered SSNs, Canada, system
// councils), the staff code of the user, the shared member search dialog, the guard that keeps the
// member and payment screens from editing one member at once, labels and county look-ups. The main
// window installs itself as the host; until it does, the default host answers: no enciphered SSNs,
// no Canada, the staff code of the user's STAFF row, no shared search dialog (each screen uses its
// own), and labels are not available.
#include "records/RecordsExport.h"

#include <QString>
#include <QStringList>

class QWidget;
class TDataSet;
class TtvnDBLookupDlg;

class OSTRIVO_RECORDS_EXPORT TRecordScreenHost {
public:
    virtual ~TRecordScreenHost() = default;

    virtual bool EncryptedSSN() { return false; }
    virtual bool IsCanada() { return false; }
    // A SIN is kept masked to its last three digits ("000-000-123") instead of its last five.
    virtual bool ShowCanadaLast3SIN() { return false; }
    // The user may see full SSNs.
    virtual bool FullSSNAuthorized() { return false; }
    // The main window's local number ("0048"); empty without a main window.
    virtual QString LocalNumber() { return QString(); }
    // Chooses the printer of a job type ("Screen Prints"); false when none was chosen. Without a main
    // window the default printer serves.
    virtual bool SelectPrinterJob(const QString& /*jobType*/) { return true; }
    // The application's name in messages (the main window's setting; the program's name without one).
    virtual QString ApplicationMsgName();
    virtual bool DoSystemCouncil() { return false; }
    // Death benefits are charged (the office's "DB" charge is active).
    virtual bool DeathBenefitEnabled() { return false; }
    virtual bool ReferralMenuVisible() { return false; }
    virtual bool WebEnabled() { return false; }
    virtual int PayRateSource() { return 0; }
    // The staff code of the logged-in user (STAFF.STAFF_CODE of the user's row, else the user id).
    virtual QString StaffCode();
    // The main window's member search dialog ("Member Search"); null without a main window.
    virtual TtvnDBLookupDlg* MemberSearchDlg() { return nullptr; }
    // Refuses (raises) an edit of a member that the payment screen holds; nothing without a main window.
    virtual void KeepMemberAndDuesReconciled(QWidget* form, bool saving, bool editing, int memberTableID);
    // Ends the main window's lock of its client area, when it holds one.
    virtual void UnlockClientUpdates() {}
    // Prints the individual label of the record.
    virtual void PrintIndividualLabel(TDataSet& record);
    // Prints one address label of the lines (blank ones left out; six at most) on the job type's
    // printer with the font, after the user has seen and edited it.
    virtual void PrintAddressLabel(const QStringList& lines, const QString& jobType, const QString& fontName, int fontSize);
    virtual QString GetCountyFromLookupTable(const QString& fips, const QString& state);
    virtual QString GetCountyFromZip(const QString& zip);
    virtual bool UseCountyLookupFromZip() { return false; }
};

// The host in use (the default one until another is installed).
OSTRIVO_RECORDS_EXPORT TRecordScreenHost& RecordScreenHost();
// Installs a host (the main window); null restores the default. The caller keeps ownership.
OSTRIVO_RECORDS_EXPORT void SetRecordScreenHost(TRecordScreenHost* host);
