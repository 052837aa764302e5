#pragma once
// The edition's batch rules without a window: a batch's total received and count without voided
// transactions (added up in money), when it changed last, when it may close (the web-batch rule, the
// journal question, the unprinted official receipts), when it may re-open, whether a transaction may
// move to a batch of another period, which transactions the payment screen may show, and which batch
// buttons the user's levels allow. What a rule must ask goes through IBatchRulesHost.
#include "entry/EntryExport.h"
#include "platform/data/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

class TDatabase;

// The person the rules ask. The default answers a batch caller: every question No, every note unseen.
class OSTRIVO_ENTRY_EXPORT IBatchRulesHost {
public:
    virtual ~IBatchRulesHost() = default;
    // A Yes/No (or OK/Cancel) question; true for Yes or OK.
    virtual bool Confirm(const QString&) { return false; }
    virtual void Tell(const QString&) {}
};

// The options the rules read, with their factory defaults.
struct OSTRIVO_ENTRY_EXPORT TEditionBatchOptions {
    bool ForceJournalBeforeReceipts = false;
    bool ForceJournalBeforeClose = false;
    bool PreventEarlyClosureOfWebBatch = false;
    bool RequireFullSystemPrivilegeToReOpenBatch = false;
    QString PeriodTypeStr = QStringLiteral("M");
};

// The user as the rules see him: his levels (2: full rights) and whether he is the database
// administrator after the program's checked login.
struct OSTRIVO_ENTRY_EXPORT TBatchRightsUser {
    int ActivityLevel = 0, MemberLevel = 0, SystemLevel = 0;
    bool CheckedSysdba = false;
};

struct OSTRIVO_ENTRY_EXPORT TBatchTotals {
    TMoney TotalReceived;
    int Count = 0;
};

// What the batch buttons allow after the screen's own states.
struct OSTRIVO_ENTRY_EXPORT TBatchButtonRights {
    bool MayEdit = false;          // close/open, insert, move, edit and new batch
    bool MayDeleteBatch = false;   // also only for an open batch of a list with rows
    bool MayAddMember = false;
};

class OSTRIVO_ENTRY_EXPORT TEditionBatchRules {
public:
    TEditionBatchRules(TDatabase& database, TEditionBatchOptions options, IBatchRulesHost* host = nullptr);

    // Now, as the rules see it; tests set the moment.
    std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };

    TBatchTotals Totals(int batchId);
    // When a transaction of the batch last changed (GET_LAST_TRANSACTION_DATE); invalid when never.
    QDateTime LastTransactionDate(int batchId);
    QDateTime LastJournalDate(int batchId);
    // The journal has not covered the batch since its last change (a batch never changed needs none).
    bool JournalMissing(int batchId);

    // The closing rules for one batch, in their order; the first refusal tells the person why (or asks
    // the journal question) and answers false.
    bool CanCloseBatch(int batchId);
    static QString WebBatchMessage(const QString& name, const QDateTime& until);
    static QString UnprintedReceiptsMessage(const QString& name);
    // The unnumbered official receipts of non-voided transactions that block closing: all of them with
    // PRINT_BA_RECEIPTS 'T', otherwise those of members of type 'A' only.
    int UnprintedOfficialReceipts(int batchId);

    // Before re-opening: refused with EDatabaseError (the privilege, a closed period for others), or
    // asked of the administrator (false: leave it, nothing said).
    bool BeforeReopenBatch(const QDate& batchPeriod, const QDate& firstOpenPeriod, const TBatchRightsUser& user);

    // A move of the transaction between batches of `sourcePeriod` and `targetPeriod`: the same period
    // moves at once; another is asked, then the activity, arrears and other-transactions tests run.
    // False: nothing is to move (the person was told why, or said No).
    bool ValidateTransactionMove(int transId, const QDate& sourcePeriod, const QDate& targetPeriod);
    bool MoveAllowedForActivity(int transId);
    bool MoveKeepsArrearsBelowLimit(int transId, const QDate& sourcePeriod, const QDate& targetPeriod);
    bool MoveLeavesOtherTransactionsIntact(int transId, const QDate& targetPeriod);

    // The payment screen shows no audit-only transaction ("CN"); the person is told.
    bool MayShowTransaction(const QString& activityCode);

    static TBatchButtonRights ButtonRights(const TBatchRightsUser& user);

private:
    TDatabase& database_;
    TEditionBatchOptions options_;
    IBatchRulesHost defaultHost_;
    IBatchRulesHost* host_;
};
