// Save points of the open transaction's cached data sets. A rule that changes many cached rows takes
// the marks before it starts and, when it fails, returns every data set to them, so that the cached
// state again matches what the screen showed. Marks nest: an operation inside another (a delete that
// unpays charges) takes its own marks and rolls back to them, and the outer one still finds its own.
#include "dues/activity/CustDuesActivityDataForm.h"

#include "platform/data/DatabaseError.h"

#include <algorithm>

std::vector<TClientDataSet*> TCustDuesActivityDataForm::SavePointDatasets() {
    return {&UnpaidChargeBDS, &PaidChargeBDS,        PaidThruClone1.get(), &PaymentBDS,
            AllChargesCDS.get(), PaidThruBDS.get(), &AllChargeItemsBDS};
}

void TCustDuesActivityDataForm::SavePoints() {
    Marks marks;
    const std::vector<TClientDataSet*> dataSets = SavePointDatasets();
    for (size_t i = 0; i < dataSets.size(); ++i) {
        TClientDataSet* ds = dataSets[i];
        if (!ds || !ds->Active())
            continue;
        // A pending edit is posted first, with its rules; a failing rule ends here with no marks taken.
        if (ds == &PaymentBDS) {
            InsidePaymentSavePoint = true;
            try {
                ds->CheckBrowseMode();
            } catch (...) {
                InsidePaymentSavePoint = false;
                throw;
            }
            InsidePaymentSavePoint = false;
        } else {
            ds->CheckBrowseMode();
        }
        marks.Values[i] = ds->SavePoint();
    }
    savePoints_.push_back(marks);
}

QStringList TCustDuesActivityDataForm::RollbackPoints() {
    QStringList failures;
    if (savePoints_.empty())
        return failures;
    const Marks marks = savePoints_.back();
    savePoints_.pop_back();
    const std::vector<TClientDataSet*> dataSets = SavePointDatasets();
    for (size_t i = dataSets.size(); i-- > 0;) {
        TClientDataSet* ds = dataSets[i];
        if (!ds || !ds->Active())
            continue;
        try {
            if (ds->IsEditing())
                ds->Cancel();
            // A mark beyond the log means its rows were written or merged meanwhile: nothing of them
            // is left to undo.
            ds->SetSavePoint(std::min(marks.Values[i], ds->SavePoint()));
            ds->Resync();
        } catch (const std::exception& e) {
            failures << QStringLiteral("%1: %2").arg(ds->Name(), ExceptionMessage(e));
        }
    }
    for (const QString& failure : failures)
        Log(QStringLiteral("Rollback of save points failed: ") + failure);
    return failures;
}

void TCustDuesActivityDataForm::ReleasePoints() {
    if (!savePoints_.empty())
        savePoints_.pop_back();
}
