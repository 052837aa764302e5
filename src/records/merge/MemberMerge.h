#pragma once
// Merging a duplicate member record (the source) into the correct one (the destination): every
// member-keyed row of the source moves to the destination, notes record the merge, the destination's
// credit balance is recomputed and the source is deleted (or made inactive). All of it is one
// database transaction: another workstation sees the merge whole or not at all, and a failure leaves
// both records as they were.
//
// Tables come only from the two fixed lists below, and only those the database has (RDB$RELATIONS)
// are touched. The first list moves with one statement per table. The second moves row by row: a row
// the destination already holds by its key (a paid-through row of the same charge code, say) is
// deleted; any other failure fails the merge. Portal accounts (WEB_USER) follow their own rule, so
// that no account is left on a deleted member.
#include "records/RecordsExport.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class TDatabase;

struct OSTRIVO_RECORDS_EXPORT TMemberMergeSettings {
    // Delete the source (else it is made inactive and gets a hot note when NoteOnSource).
    bool DeleteSource = true;
    bool NoteOnSource = true;
    bool NoteOnDestination = true;
    // The edition's tables (hours, working fees, rates) join the lists.
    bool EditionTables = true;
    // The source's transactions of the working period take the destination's identity snapshots.
    bool TransactionSnapshots = true;
    // The destination's credit balance is recomputed afterwards.
    bool RecalcCreditBalance = true;
    // The last day of the working period (snapshots are skipped without one).
    QDate WorkingPeriod;
    // Who merged, for the notes.
    QString StaffCode;
};

class OSTRIVO_RECORDS_EXPORT TMemberMerge {
public:
    TMemberMerge(TDatabase& database, TMemberMergeSettings settings) : database_(database), settings_(std::move(settings)) {}

    // The tables moved with one statement, and those moved row by row, in order.
    static QStringList OneStatementTables(bool edition);
    static QStringList RowByRowTables(bool edition);

    bool TableExists(const QString& table);
    // The lists as this database has them.
    QStringList ExistingOneStatementTables();
    QStringList ExistingRowByRowTables();

    static QString MergeNoteText(const QString& sourceMemberID, const QString& destinationMemberID);

    // Called with each step's caption ("Merging Detail Table MEMBER_NOTE", "Creating Notes").
    std::function<void(const QString& caption)> OnProgress;

    // Merges; raises (nothing changed) when either member is missing, the two are the same, or a
    // statement fails for any reason but a key the destination already holds.
    void Merge(int sourceMemberTableID, int destinationMemberTableID);

private:
    void Step(const QString& caption);
    void SnapshotSourceTransactions(int source, int destination);
    void MoveRows(const QString& table, int source, int destination);
    void MovePortalAccounts(int source, int destination);
    void WriteNote(int member, const QString& text, bool hot);

    TDatabase& database_;
    TMemberMergeSettings settings_;
};
