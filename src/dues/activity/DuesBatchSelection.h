#pragma once
// The rules of choosing the receipt batch that payments go into, without a window: which batches the
// user may choose (his own open batches of the working period), which one he chose, and how a batch
// is made for him, by name or on its own. The batch chooser of the payment screen shows these rules;
// without a chooser (a batch process) nothing is chosen by hand and ShowFormIfNeeded answers Cancel.
//
// A batch is the user's own when he owns it (BATCH_OWNER) or it is shared with him (a row of
// USER_TRANSACTION_BATCH names him). Batches made on their own are made one at
// a time per user: the user's staff row is locked while the batch is looked for and written, so that
// two workstations of one user starting at the same moment get one batch, not two.
#include "dues/DuesExport.h"
#include "dues/activity/DuesActivityHost.h"
#include "framework/periods/Periods.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

class TDatabase;

// What the rules need to know of the user and the periods.
struct OSTRIVO_DUES_EXPORT TBatchSelectionSettings {
    QString Owner;             // the current user's id
    QDate WorkingPeriod;       // the period of the batches listed and made
    TtvnPeriodType PeriodType = ptMonthly;
    QDateTime Now;             // a new batch's date
    QString NameCode;          // option DefaultBatchNameCode
    int DefaultBatchID = -5;   // option LastBatchID; -5: none
    // Before each new try of a staff row that another workstation holds (empty: a short pause).
    std::function<void(int attempt)> BeforeRetry;
    // Stores the user's default batch (option LastBatchID); may be empty.
    std::function<void(int batchId)> StoreDefaultBatch;
};

// A batch the user may choose.
struct OSTRIVO_DUES_EXPORT TBatchChoice {
    int ID = 0;
    QString Code, TypeDescription, Owner;
    QDate Date, Period;
};

class OSTRIVO_DUES_EXPORT TDuesBatchSelection : public IBatchSelectDialog {
public:
    // `database`: the update connection the batches are read and written through.
    TDuesBatchSelection(TDatabase& database, TBatchSelectionSettings settings);

    // The longest batch name (BATCH_CODE).
    static constexpr int kMaxBatchName = 50;

    const TBatchSelectionSettings& Settings() const { return settings_; }
    // The user's open batches of the working period, oldest first.
    QList<TBatchChoice> Choices();
    // The name a batch made on its own gets: by DefaultBatchNameCode "Name+Date" the user and today,
    // "Name+Period" the user and the working period, "None" or nothing "Payment Batch " and today,
    // any other text itself.
    QString AutoBatchName() const;
    // The name the new-batch prompt proposes: as AutoBatchName, but nothing for "None".
    QString ProposedBatchName() const;
    // Writes a new open batch of the working period for the user under `name` (trimmed, upper case) and
    // takes it as the choice. An empty or too long name is refused (EDatabaseError) and writes nothing.
    int CreateNamedBatch(const QString& name);
    // OK on a batch of the list: the choice becomes that batch, or -1 when it is the batch already
    // open and the default batch already (nothing to change). A new choice becomes the user's default
    // batch unless DoNotChangeDefaultBatch.
    void Choose(int batchId);
    // Whether a batch is among the choices.
    bool BatchAvailable(int batchId);

    // How often a staff row held by another workstation is tried again.
    int Attempts = 40;

    // --- IBatchSelectDialog
    void SetDoNotChangeDefaultBatch(bool doNotChange) override { doNotChangeDefault_ = doNotChange; }
    bool DoNotChangeDefaultBatch() const { return doNotChangeDefault_; }
    int BatchTableID() const override { return batchId_; }
    void SetBatchTableID(int id) override { batchId_ = id; }
    bool InsertedNewBatch() const override { return inserted_; }
    bool OffersNoBatch() override { return Choices().isEmpty(); }
    // The batch made on its own: the user's open batch of the working period that another workstation
    // made meanwhile, else a new one named AutoBatchName with a random key. It becomes the user's
    // default batch. Its key.
    int CreateBatch() override;
    // Nothing to show: no batch is chosen by hand.
    TModalResult ShowFormIfNeeded() override { return mrCancel; }

private:
    int InsertBatch(const QString& name, int key);
    // Locks the user's staff row in the open transaction, trying again while another holds it.
    void LockOwner();

    TDatabase& database_;
    TBatchSelectionSettings settings_;
    bool doNotChangeDefault_ = false;
    int batchId_ = -1;
    bool inserted_ = false;
};
