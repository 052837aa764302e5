// The payment screen's quick-pay rows: one row per charge code the member usually pays, with the keys
// of the charge it paid (CTID_Paid) or left unpaid (CTID_Unpaid). A quantity typed into a row changes
// that charge, or makes a keyboard charge when the row has none.
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/activity/DuesFields.h"
#include "dues/records/DuesExceptions.h"
#include "platform/data/Field.h"

using namespace dues;

namespace {

int KeyOf(TDataSet& row, const char* name) {
    TField* field = F(row, name);
    return field->IsNull() ? 0 : field->AsInteger();
}

void PutKey(TDataSet& row, const char* name, int key) {
    TField* field = F(row, name);
    if (key == 0 ? field->IsNull() : !field->IsNull() && field->AsInteger() == key)
        return;
    TCustDuesActivityDataForm::VerifyEdit(row);
    if (key == 0)
        field->Clear();
    else
        field->SetAsInteger(key);
}

double FloatOf(TDataSet& row, const char* name) {
    TField* field = row.FindField(QString::fromLatin1(name));
    return !field || field->IsNull() ? 0.0 : field->AsFloat();
}

TMoney MoneyOf(TDataSet& row, const char* name) {
    TField* field = row.FindField(QString::fromLatin1(name));
    return !field || field->IsNull() ? TMoney() : field->AsCurrency();
}

}  // namespace

void TCustDuesActivityDataForm::CreateOrReplaceCharge(TDataSet& quickPayRow, int quantity) {
    if (!UnpaidChargeBDS.Active() || !PaidChargeBDS.Active())
        throw EDuesError(QStringLiteral("No transaction is open."));
    UnpaidChargeBDS.CheckBrowseMode();
    int paidKey = KeyOf(quickPayRow, "CTID_Paid");
    int unpaidKey = KeyOf(quickPayRow, "CTID_Unpaid");
    int key = 0;
    {
        // All or nothing: a refused price or payment leaves the charge paid or unpaid as it was. The
        // row's keys are written only once the cache holds what they name.
        TDuesSavePointScope points(*this, [this] {
            if (UnpaidChargeBDS.IsEditing())
                UnpaidChargeBDS.Cancel();
        });
        if (paidKey != 0) {
            key = paidKey;
            if (PaidChargeBDS.Locate(QStringLiteral("CHARGE_TABLE_ID"), paidKey)) {
                Unpaycharge();
                paidKey = 0;
            } else {
                key = 0;
            }
        }
        if (unpaidKey != 0)
            key = unpaidKey;
        if (key != 0 && UnpaidChargeBDS.Locate(QStringLiteral("CHARGE_TABLE_ID"), key)) {
            if (quantity != 0) {
                const int oldQuantity = F(UnpaidChargeBDS, "CHARGE_QUANTITY")->AsInteger();
                UnpaidChargeBDS.Edit();
                F(UnpaidChargeBDS, "CHARGE_QUANTITY")->SetAsInteger(quantity);
                ActivityComputeUnpaidCharge(oldQuantity);
                if (UnpaidChargeBDS.IsEditing())
                    UnpaidChargeBDS.Post();
                if (!UnpaidChargeBDS.Locate(QStringLiteral("CHARGE_TABLE_ID"), key) || !PayCharge())
                    throw EDuesError(QStringLiteral("The charge could not be paid."));
                paidKey = key;
            } else {
                UnpaidChargeBDS.Delete();
            }
            unpaidKey = 0;
            key = -1;  // done: no keyboard charge
        }
    }
    if (key == 0 && quantity != 0) {
        TProgramCharge charge;
        charge.Code = F(quickPayRow, "CHARGE_CODE")->AsString();
        charge.Quantity = quantity;
        charge.Hours = FloatOf(quickPayRow, "Hours");
        charge.Rate = FloatOf(quickPayRow, "Rate");
        charge.Gross = MoneyOf(quickPayRow, "Gross");
        charge.UnitCost = MoneyOf(quickPayRow, "UnitCost");
        if (TField* date = quickPayRow.FindField(QStringLiteral("NewPaidThruDate")); date && !date->IsNull())
            charge.PaidThruDate = date->AsDate();
        charge.Pay = true;
        std::optional<int> made;
        if (PaymentScreen)
            made = PaymentScreen->MakeAKeyboardCharge(charge);
        // Without a screen that makes it (a batch caller), the module makes and pays it itself.
        paidKey = made ? *made : MakeProgramCharge(charge);
    }
    PutKey(quickPayRow, "CTID_Paid", paidKey);
    PutKey(quickPayRow, "CTID_Unpaid", unpaidKey);
    if (quickPayRow.IsEditing())
        quickPayRow.Post();
    if (PaymentBDS.Active())
        Recalc();
}
