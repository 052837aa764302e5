// The charge-items window and the read-only switch of the charge lists.
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/records/DuesExceptions.h"

using namespace dues;

void TCustDuesActivityDataForm::SetDatasetsReadOnly(bool readOnly) {
    UnpaidChargeBDS.SetReadOnly(readOnly);
    PaidChargeBDS.SetReadOnly(readOnly);
}

void TCustDuesActivityDataForm::ShowChargeItems(bool, TDataSet&) {
    throw EDuesError(QStringLiteral("not yet available"));
}
