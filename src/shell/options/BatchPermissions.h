#pragma once
// The logged-in user's batch and period permissions: which rights the user has (kept in the options
// whose names begin "UserIs", recomputed at every period start-up) and the permission record that the
// batch and transaction screens read (how wide a period scope the user may and prefers to choose
// batches from, whose batches and which batches).
//
// The product computes the rights from the role's rows of TVN_ROLE_DATA; the edition replaces that
// with the user's staff security level and caps the period permission afterwards.
#include "shell/ShellExport.h"

#include <QDate>
#include <QString>

class TtvnNoFormOptions;

// In order of width: the order is compared.
enum TPeriodRestriction { prNone, prWorking, prSelected, prOpen, prAny };

struct OSTRIVO_SHELL_EXPORT TPermissionRecord {
    bool Initialized = false;
    TPeriodRestriction UserPeriodPermission = prNone;
    TPeriodRestriction UserPeriodPreference = prNone;  // never wider than the permission
    QDate PreferredPeriod;                              // the period of prSelected, else the working period
    bool MyBatchesOnlyPermission = false;               // the user may see other users' batches
    bool MyBatchesOnlyPreference = false;
    bool OpenBatchesOnlyPermission = false;             // the user may see closed batches
    bool OpenBatchesOnlyPreference = false;
    bool BatchDateRestriction = false;
    QDate FromBatchDate;
    QDate TobatchDate;
};

// The bits of the rights rows.
inline constexpr int kClosedBatchBit = 20;        // "$BATCH": closed batches
inline constexpr int kNonOwnedBatchBit = 21;      // "$BATCH": other users' batches
inline constexpr int kClosedPeriodBatchBit = 22;  // "$BATCH": batches of closed periods
inline constexpr int kMultiplePeriodsBit = 27;    // "$PERIOD": several open periods
inline constexpr int kNonDefaultPeriodBit = 28;   // "$PERIOD": a period other than the default

class OSTRIVO_SHELL_EXPORT TBatchPermissions {
public:
    // The options are the global option store's (the option form's).
    TBatchPermissions(TtvnNoFormOptions& options, const QString& userId);
    virtual ~TBatchPermissions() = default;

    // The flags of the "$PERIOD" and "$BATCH" rights.
    virtual void SetUserBatchPermissionOptions(int periodFlags, int batchFlags);
    virtual void SetBatchPermissionVariables(TPermissionRecord& record);
    // From the first day of the working period's month to the working period.
    void SetBatchDateRange(TPermissionRecord& record, const QDate& workingPeriod);

protected:
    bool Bool(const QString& name);
    void SetBool(const QString& name, bool value);
    bool UserIsSysdba() const;

    TtvnNoFormOptions& options_;
    QString userId_;
};

// The edition: the rights follow the staff security level (0 none, 1 view, 2 full).
class OSTRIVO_SHELL_EXPORT TOVXBatchPermissions : public TBatchPermissions {
public:
    TOVXBatchPermissions(TtvnNoFormOptions& options, const QString& userId, int staffSecurityLevel);

    // The flags are not used.
    void SetUserBatchPermissionOptions(int periodFlags, int batchFlags) override;
    // The product's record, then the period permission: open periods for an ordinary user (neither
    // SYSDBA nor the default staff user) below full access outside administrator mode, else any.
    void SetBatchPermissionVariables(TPermissionRecord& record) override;

private:
    int level_;
};
