#pragma once
// Writes a receipt batch as the batch dialog left it: the TRANSACTION_BATCH row and the users it is
// shared with (USER_TRANSACTION_BATCH), in one database transaction. The naming rules are tested
// again inside that transaction, so that a batch of the same name written meanwhile at another
// workstation is refused rather than doubled. A refused batch writes nothing.
#include "entry/EntryExport.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class TDatabase;

// The values of one batch as the dialog edits them.
struct OSTRIVO_ENTRY_EXPORT TBatchValues {
    int ID = 0;  // 0: a new batch, its key drawn when written
    QString Code;
    QDateTime Date;
    QDate Period;
    QString TypeCode;
    QString CheckNumber;
    QDate ReferenceDate, ChargeDate;  // invalid: none
    QString Owner;
    QString OriginalCode;  // the name when editing began (empty for a new batch)
    QStringList SharedWith;  // the users other than the owner
    // PRINT_BA_RECEIPTS as the edition's dialog leaves it; none: a new batch gets 'T', an edited one
    // keeps its value.
    std::optional<bool> PrintBAReceipts;
};

class OSTRIVO_ENTRY_EXPORT TBatchStore {
public:
    explicit TBatchStore(TDatabase& database) : database_(database) {}

    static constexpr int kMaxBatchName = 50;
    static constexpr int kMaxText = 35;
    static constexpr int kMaxUserName = 31;

    // The users the batch is shared with, other than its owner, in name order.
    QStringList SharedWith(int batchId, const QString& owner);
    // The users a batch may be shared with: members of a role of the dues application (or of a role
    // without an application type), other than `owner`.
    QStringList ShareCandidates(const QString& owner);

    // Refuses with EDatabaseError what the dialog must not accept: an empty or too long value, or the
    // name of another open batch of the owner (for a new batch, or an edited one whose name changed).
    void Validate(const TBatchValues& values);
    // Writes the batch and its sharing rows; returns its key (the new key for a new batch).
    int Save(TBatchValues values);

private:
    void WriteSharing(int batchId, const QString& owner, const QStringList& users);

    TDatabase& database_;
};
