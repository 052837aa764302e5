// Split charges: paying part of an unpaid charge as a new paid part, merging a part back into its
// master when it is unpaid, and the lists of a master's earlier parts and adjustments. The master
// keeps the unpaid remainder and is protected against editing and deletion while parts are split off
// it; its items always add up to the remainder.
#include "dues/activity/ChargeFieldWrite.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/activity/DuesFields.h"
#include "dues/pricing/CustomChargeCalcForm.h"
#include "dues/records/DuesExceptions.h"
#include "dues/records/DuesFlags.h"
#include "dues/records/DuesKinds.h"
#include "platform/data/ControlsDisabled.h"
#include "platform/data/Field.h"

#include <cstdlib>

using namespace dues;

namespace {

constexpr TFlagMask kMasterProtection = ControlFlag::MayNotEdit | ControlFlag::MayNotDelete;
constexpr TFlagMask kPartPricing = ControlFlag::UnitCostGiven | ControlFlag::MayNotEdit | ControlFlag::MayNotDelete;

// Whole amounts and amounts "within" a tolerance are compared in ticks of the money type.
bool Within(TMoney a, TMoney b, int64_t ticks) { return std::llabs((a - b).Ticks()) < ticks; }

// Sets ProgrammerEdit for a scope and puts back what was there.
class TProgrammerEdit {
public:
    TProgrammerEdit(bool& flag, bool restoreTo) : flag_(flag), restoreTo_(restoreTo) { flag_ = true; }
    ~TProgrammerEdit() { flag_ = restoreTo_; }

private:
    bool& flag_;
    bool restoreTo_;
};

}  // namespace

void TCustDuesActivityDataForm::CreateSplitCharge(TMoney amount) {
    if (!UnpaidChargeBDS.Active() || UnpaidChargeBDS.IsEmpty())
        throw EDuesError(QStringLiteral("There is no unpaid charge to pay part of."));
    // A part of a charge that cannot be split would never merge back when unpaid; more than the
    // charge would leave a negative master.
    if (!IsFlagSet(FlagValue(F(UnpaidChargeBDS, "CONTROL_FLAG")), ControlFlag::Split))
        throw EDuesError(QStringLiteral("This charge cannot be paid in parts."));
    if (amount <= TMoney())
        throw EDuesError(QStringLiteral("The amount paid must be more than zero."));
    if (amount > F(UnpaidChargeBDS, "CHARGE_AMOUNT")->AsCurrency())
        throw EDuesError(QStringLiteral("Amount paid must be less than the total amount owed."));

    try {
        TDuesSavePointScope points(*this, [this] {
            if (UnpaidChargeBDS.Active() && UnpaidChargeBDS.IsEditing())
                UnpaidChargeBDS.Cancel();
        });
        ProgrammerEdit = true;
        const QVariant splitKey = F(UnpaidChargeBDS, "CHARGE_TABLE_ID")->Value();
        const QString code = F(UnpaidChargeBDS, "CHARGE_CODE")->AsString();
        const QVariant quantity = F(UnpaidChargeBDS, "CHARGE_QUANTITY")->Value();
        const qint32 flags = FlagValue(F(UnpaidChargeBDS, "CONTROL_FLAG"));
        const QDate paidThru = PeriodOf(F(UnpaidChargeBDS, "PAID_THRU_DATE"));

        UnpaidChargeBDS.Edit();
        int masterKey = 0;
        TMoney masterAmount;
        if (TCustomChargeCalcForm::IsMaster(&UnpaidChargeBDS)) {
            masterKey = F(UnpaidChargeBDS, "CHARGE_TABLE_ID")->AsInteger();
            masterAmount = F(UnpaidChargeBDS, "CHARGE_AMOUNT")->AsCurrency();
            // The full amount is recorded at the first split.
            if (Within(F(UnpaidChargeBDS, "MASTER_CHARGE_AMOUNT")->AsCurrency(), TMoney(), 50))
                PutMoney(F(UnpaidChargeBDS, "MASTER_CHARGE_AMOUNT"), masterAmount);
        } else {
            masterKey = F(UnpaidChargeBDS, "MASTER_CHARGE_TABLE_ID")->AsInteger();
            masterAmount = F(UnpaidChargeBDS, "MASTER_CHARGE_AMOUNT")->AsCurrency();
        }
        if (F(UnpaidChargeBDS, "CHARGE_UNIT_COST")->AsCurrency().IsZero())
            PutMoney(F(UnpaidChargeBDS, "CHARGE_UNIT_COST"), F(UnpaidChargeBDS, "CHARGE_AMOUNT")->AsCurrency());
        PutMoney(F(UnpaidChargeBDS, "CHARGE_AMOUNT"), F(UnpaidChargeBDS, "CHARGE_AMOUNT")->AsCurrency() - amount);
        SetFieldFlag(F(UnpaidChargeBDS, "CONTROL_FLAG"), kMasterProtection);
        AfterSplitMasterReduced();
        UnpaidChargeBDS.Post();

        UnpaidChargeBDS.Insert();
        PutField(F(UnpaidChargeBDS, "CHARGE_CODE"), code);
        if (HasPeriod(paidThru)) {
            TField* period = F(UnpaidChargeBDS, "PAID_THRU_DATE");
            const bool readOnly = period->ReadOnly();
            period->SetReadOnly(false);
            SetPeriod(period, paidThru);
            period->SetReadOnly(readOnly);
        }
        PutField(F(UnpaidChargeBDS, "CHARGE_QUANTITY"), quantity);
        PutMoney(F(UnpaidChargeBDS, "CHARGE_AMOUNT"), amount);
        PutMoney(F(UnpaidChargeBDS, "CHARGE_UNIT_COST"), amount);
        PutField(F(UnpaidChargeBDS, "MASTER_CHARGE_TABLE_ID"), masterKey);
        PutMoney(F(UnpaidChargeBDS, "MASTER_CHARGE_AMOUNT"), masterAmount);
        SetFieldFlag(F(UnpaidChargeBDS, "CONTROL_FLAG"), kPartPricing);
        // Priced at the amount paid as its unit cost; then it carries the master's flags.
        ActivityComputeUnpaidCharge(0);
        if (!UnpaidChargeBDS.IsEditing())
            throw EDuesError(QStringLiteral("The part of the charge could not be priced."));
        F(UnpaidChargeBDS, "CONTROL_FLAG")->SetAsInteger(flags);
        AfterSplitPartCreated();
        UnpaidChargeBDS.Post();

        const int partKey = F(UnpaidChargeBDS, "CHARGE_TABLE_ID")->AsInteger();
        // The part is paid under the checks of any payment (the role's right, the oldest first):
        // paying in parts is no way around them.
        ProgrammerEdit = false;
        const bool paid = PayCharge();
        ProgrammerEdit = true;
        if (!paid)
            throw EDuesError(QStringLiteral("The part of the charge could not be paid."));
        // Found again by its key: charges that sort alike may have changed places meanwhile.
        if (!UnpaidChargeBDS.Locate(QStringLiteral("CHARGE_TABLE_ID"), splitKey))
            throw EDuesError(QStringLiteral("The charge paid in part is no longer among the unpaid charges."));
        AdjustMasterItems(true, partKey, UnpaidChargeBDS.RecNo());
    } catch (...) {
        ProgrammerEdit = false;
        throw;
    }
    ProgrammerEdit = false;
}

bool TCustDuesActivityDataForm::MergeSplitCharge(int chargeId, bool deleteOldCharge) {
    TControlsDisabled unpaidOff(UnpaidChargeBDS), paidOff(PaidChargeBDS);
    TProgrammerEdit programmer(ProgrammerEdit, ProgrammerEdit);
    const QVariant masterKey = F(PaidChargeBDS, "MASTER_CHARGE_TABLE_ID")->Value();
    if (UnpaidChargeBDS.IsEmpty() || masterKey.isNull() ||
        !UnpaidChargeBDS.Locate(QStringLiteral("CHARGE_TABLE_ID"), masterKey)) {
        PaidChargeBDS.CheckBrowseMode();
        return false;
    }
    // A refusal (a part item without its master's counterpart) returns the cache to these marks.
    TDuesSavePointScope points(*this, [this] {
        for (TClientDataSet* ds : std::initializer_list<TClientDataSet*>{&UnpaidChargeBDS, &PaidChargeBDS, &AllChargeItemsBDS})
            if (ds->Active() && ds->IsEditing())
                ds->Cancel();
    });
    const TMoney partAmount = F(PaidChargeBDS, "CHARGE_AMOUNT")->AsCurrency();
    UnpaidChargeBDS.Edit();
    const TMoney merged = F(UnpaidChargeBDS, "CHARGE_AMOUNT")->AsCurrency() + partAmount;
    PutMoney(F(UnpaidChargeBDS, "CHARGE_AMOUNT"), merged);
    if (Within(F(UnpaidChargeBDS, "MASTER_CHARGE_AMOUNT")->AsCurrency(), merged, 40)) {
        // Whole again: no longer a split master.
        PutMoney(F(UnpaidChargeBDS, "MASTER_CHARGE_AMOUNT"), TMoney());
        ClearFieldFlag(F(UnpaidChargeBDS, "CONTROL_FLAG"), kMasterProtection);
    }
    UnpaidChargeBDS.Post();
    AdjustMasterItems(false, chargeId, UnpaidChargeBDS.RecNo());
    if (deleteOldCharge) {
        if (AllChargeItemsBDS.Active()) {
            AllChargeItemsBDS.CancelRange();
            AllChargeItemsBDS.SetRange({chargeId}, {chargeId});
            for (AllChargeItemsBDS.Last(); !AllChargeItemsBDS.IsEmpty(); AllChargeItemsBDS.Last())
                AllChargeItemsBDS.Delete();
            AllChargeItemsBDS.CancelRange();
        }
        if (PaidChargeBDS.IsEditing())
            PaidChargeBDS.Cancel();
        if (PaidChargeBDS.Locate(QStringLiteral("CHARGE_TABLE_ID"), chargeId))
            PaidChargeBDS.Delete();
    }
    return true;
}

void TCustDuesActivityDataForm::AdjustMasterItems(bool subtract, int partKey, int masterRecNo) {
    if (!AllChargeItemsBDS.Active())
        return;
    AllChargeItemsBDS.CancelRange();
    struct TPartItem {
        QVariant Number;
        TMoney Amount;
    };
    std::vector<TPartItem> partItems;
    {
        TClientDataSet scratch;
        scratch.CloneCursor(AllChargeItemsBDS);
        scratch.SetIndexFieldNames(QStringLiteral("CHARGE_TABLE_ID;ITEM_NUMBER"));
        scratch.SetRange({partKey}, {partKey});
        for (scratch.First(); !scratch.Eof(); scratch.Next())
            partItems.push_back({F(scratch, "ITEM_NUMBER")->Value(), F(scratch, "ITEM_AMOUNT")->AsCurrency()});
    }
    UnpaidChargeBDS.SetRecNo(masterRecNo);
    const QVariant masterKey = F(UnpaidChargeBDS, "CHARGE_TABLE_ID")->Value();
    AllChargeItemsBDS.SetRange({masterKey}, {masterKey});
    try {
        // Every part item must move to or from its master's item of the same number; one without a
        // counterpart would leave the master's items short of (or over) its remainder.
        for (const TPartItem& item : partItems)
            if (!AllChargeItemsBDS.Locate(QStringLiteral("ITEM_NUMBER"), item.Number))
                throw EDuesError(QStringLiteral("Item %1 of the part has no counterpart among the items of the charge it "
                                                "was split from; nothing was changed.")
                                     .arg(item.Number.toString()));
        for (const TPartItem& item : partItems) {
            AllChargeItemsBDS.Locate(QStringLiteral("ITEM_NUMBER"), item.Number);
            AllChargeItemsBDS.Edit();
            TField* amount = F(AllChargeItemsBDS, "ITEM_AMOUNT");
            amount->SetAsCurrency(subtract ? amount->AsCurrency() - item.Amount : amount->AsCurrency() + item.Amount);
            AllChargeItemsBDS.Post();
        }
    } catch (...) {
        if (AllChargeItemsBDS.IsEditing())
            AllChargeItemsBDS.Cancel();
        AllChargeItemsBDS.CancelRange();
        throw;
    }
    AllChargeItemsBDS.CancelRange();
}

// --- the lists of a master's earlier parts and adjustments

void TCustDuesActivityDataForm::OpenPastPartialCharges(int masterChargeTableId) {
    PastPartialChargeBDS.Close();
    PastPartialChargeBDS.QueryParams()[0].SetValue(masterChargeTableId);
    PastPartialChargeBDS.Open();
    PastPartialChargeBDS.SetReadOnly(true);
    const std::pair<const char*, const char*> labels[] = {
        {"TRANSACTION_DATE", "Payment Date"}, {"RECEIPT_NUMBER", "Receipt Num"}, {"CHARGE_AMOUNT", "Amount Paid"}};
    for (const auto& [name, label] : labels)
        F(PastPartialChargeBDS, name)->SetDisplayLabel(QString::fromLatin1(label));
    F(PastPartialChargeBDS, "TRANSACTION_DATE")->SetDisplayFormat(QStringLiteral("mm/dd/yyyy"));
    DropUnpaidPartsOfThisPayment();
}

void TCustDuesActivityDataForm::OpenAdjustMasterCharges(int masterChargeTableId) {
    AdjustMasterChargeBDS.Close();
    AdjustMasterChargeBDS.QueryParams()[0].SetValue(masterChargeTableId);
    AdjustMasterChargeBDS.Open();
    AdjustMasterChargeBDS.SetReadOnly(true);
    const std::pair<const char*, const char*> labels[] = {
        {"ADJUST_DATE", "Date"}, {"ADJUST_AMOUNT", "Amount"}, {"ADJUSTED_BY", "Adjusted By"}};
    for (const auto& [name, label] : labels)
        F(AdjustMasterChargeBDS, name)->SetDisplayLabel(QString::fromLatin1(label));
    DropUnpaidPartsOfThisPayment();
}

void TCustDuesActivityDataForm::DropUnpaidPartsOfThisPayment() {
    // A part of the open payment that was unpaid in the cache is still in the database until the
    // transaction is saved; the list shows what the cache holds.
    if (!PastPartialChargeBDS.Active() || !PaymentBDS.Active() || PaymentBDS.IsEmpty())
        return;
    const QVariant payment = F(PaymentBDS, "PAYMENT_TABLE_ID")->Value();
    const bool wasReadOnly = PastPartialChargeBDS.ReadOnly();
    PastPartialChargeBDS.SetReadOnly(false);
    TControlsDisabled off(PastPartialChargeBDS);
    for (PastPartialChargeBDS.First(); !PastPartialChargeBDS.Eof();) {
        const bool ofThisPayment = F(PastPartialChargeBDS, "PAYMENT_TABLE_ID")->Value() == payment;
        const QVariant key = F(PastPartialChargeBDS, "CHARGE_TABLE_ID")->Value();
        // Lookup leaves the paid list where the screen has it.
        if (ofThisPayment &&
            PaidChargeBDS.Lookup(QStringLiteral("CHARGE_TABLE_ID"), key, QStringLiteral("CHARGE_TABLE_ID")).isNull()) {
            PastPartialChargeBDS.Delete();
            PastPartialChargeBDS.First();
        } else {
            PastPartialChargeBDS.Next();
        }
    }
    // Removed in memory only: the list is never written.
    PastPartialChargeBDS.MergeChangeLog();
    PastPartialChargeBDS.First();
    PastPartialChargeBDS.SetReadOnly(wasReadOnly);
}
