#pragma once
// What stands in the way of deleting a member, and the deletion itself.
//
// The counts: the member's transactions (the leaf's statements leave out the hidden audit activities
// 'CN' and 'Y'), those in closed batches, notes, grievances and active referral registrations. A
// table the database does not have holds nothing for the member (0); any other failure of a count is
// reported as such, never taken as 0.
//
// Deleting removes what the deletion dialog promises, "the member record and all notes and detail
// information", in one database transaction: the member row first (a dues transaction saved
// meanwhile on another workstation writes that row too, so the two cannot both succeed), then the
// counts are taken again inside the transaction and anything that now stands in the way refuses the
// delete, then the member's notes, satellites and detail rows. The hidden audit transactions of the
// member stay as its history.
#include "records/RecordsExport.h"

#include <QString>
#include <QStringList>
#include <optional>

class TDatabase;

enum class TMemberCount { Transactions, ClosedBatchTransactions, Notes, Grievances, ActiveRegistrations };

struct OSTRIVO_RECORDS_EXPORT TMemberCountResult {
    // The count; empty when its statement failed.
    std::optional<int> Value;
    // The failure's message.
    QString Error;
    bool Failed() const { return !Value.has_value(); }
    int Count() const { return Value.value_or(0); }
};

class OSTRIVO_RECORDS_EXPORT TMemberDeletion {
public:
    explicit TMemberDeletion(TDatabase& database) : database_(database) {}

    // The statement of a count (parameter Member_Table_ID); `leaf` gives the edition's statements.
    static QString CountStatement(TMemberCount count, bool leaf);
    // The table a count reads.
    static QString CountTable(TMemberCount count);
    // The member-keyed tables the deletion empties for the member (the member row comes first).
    static const QStringList& DetailTables();

    TMemberCountResult Count(TMemberCount count, int memberTableID, bool leaf = true);
    // Deletes the member and its notes and detail rows in one transaction. Raises, deleting nothing,
    // when the member has transactions, grievances or active registrations (or one of those counts
    // fails), or when the member row is gone.
    void DeleteMember(int memberTableID);

    bool TableExists(const QString& table);

private:
    TDatabase& database_;
};
