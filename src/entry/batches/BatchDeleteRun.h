#pragma once
// Deleting as many transactions of a receipt batch as can be deleted, newest (highest transaction
// number) first, through the dues engine's own face: each transaction is loaded, tested and deleted
// as the payment screen would, without a payment screen and without questions (the engine's batch
// mode). What cannot be deleted is listed with the reason.
#include "entry/EntryExport.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class TCustDuesActivityDataForm;
class TDatabase;

// A transaction the run could not delete.
struct OSTRIVO_ENTRY_EXPORT TBatchDeleteException {
    int TransactionNumber = 0;  // 0: the transaction has none
    QString Message;
    QDate TransactionDate;
    QString LastName, FirstName, MI, ActivityCode;
};

class OSTRIVO_ENTRY_EXPORT TBatchDeleteRun {
public:
    TBatchDeleteRun(TCustDuesActivityDataForm& engine, TDatabase& database, int batchId);

    // Reads the batch's transactions; their count.
    int Load();
    int TransCount() const { return int(rows_.size()); }

    // Asked before each transaction: true ends the run (the screen processes its messages here, and
    // waits while paused).
    std::function<bool()> Cancelled;
    // After each transaction, with the number processed so far.
    std::function<void(int processed)> Progress;

    // Runs over the loaded transactions; errors of one transaction become its reason.
    void Run();

    int Attempted() const { return attempted_; }
    int Completed() const { return completed_; }
    const QList<TBatchDeleteException>& Exceptions() const { return exceptions_; }

    // The status texts of the delete form.
    static QString StartText(int count);
    QString EndText() const;

private:
    struct Row {
        int Key = 0;
        TBatchDeleteException Info;
    };
    bool DeleteOne(const Row& row, QString& reason);

    TCustDuesActivityDataForm& engine_;
    TDatabase& database_;
    int batchId_;
    QList<Row> rows_;
    int attempted_ = 0, completed_ = 0;
    QList<TBatchDeleteException> exceptions_;
};
