#pragma once
// The database administrator's suspension of the payment rules (every transaction editable). Only a
// login the server attached as SYSDBA may switch it, and every switch is written to the audit, in its
// own database transaction.
#include "entry/EntryExport.h"

#include <QString>

class TDatabase;

class OSTRIVO_ENTRY_EXPORT TRulesOverride {
public:
    explicit TRulesOverride(TDatabase& database) : database_(database) {}
    // The program's user and the attachment's own user are both SYSDBA (a user name typed at login is
    // not enough: the server checked the attachment's).
    bool MaySwitch(const QString& programUser);
    // Writes one AUDIT_MAIN row for a switch on or off.
    void RecordSwitch(const QString& programUser, bool on);

private:
    TDatabase& database_;
};
