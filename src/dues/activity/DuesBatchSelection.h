#pragma once
// The batch choice of the module without a screen: it offers the batches that accept transactions
// and creates a batch for the first open period. The batch selection dialog of the receipt screens
// replaces it where it exists; without one nothing is chosen by hand.
#include "dues/activity/DuesActivityHost.h"

#include <QDate>
#include <QString>
#include <functional>

class TDatabase;

class TDuesBatchSelection : public IBatchSelectDialog {
public:
    // `database`: the update connection; `period`: the period of batches it creates; `owner`: the
    // user who owns them.
    TDuesBatchSelection(TDatabase& database, QDate period, QString owner, QDate today);

    void SetDoNotChangeDefaultBatch(bool doNotChange) override { doNotChangeDefault_ = doNotChange; }
    int BatchTableID() const override { return batchId_; }
    void SetBatchTableID(int id) override { batchId_ = id; }
    bool InsertedNewBatch() const override { return inserted_; }
    bool OffersNoBatch() override;
    // Writes a new open batch (code "AUTO" and the date) in one database transaction; its key.
    int CreateBatch() override;
    // Nothing to show: no batch is chosen by hand.
    TModalResult ShowFormIfNeeded() override { return mrCancel; }

private:
    TDatabase& database_;
    QDate period_;
    QString owner_;
    QDate today_;
    bool doNotChangeDefault_ = false;
    int batchId_ = -1;
    bool inserted_ = false;
};
