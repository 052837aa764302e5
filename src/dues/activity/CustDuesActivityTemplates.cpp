// Removing unpaid charges before an activity makes them again, closing the unpaid remainder of a
// split charge, the charge template the payment screen repeats, and the card convenience fee. All of
// it changes the cached data sets only; the save writes it.
#include "dues/activity/ChargeFieldWrite.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/activity/DuesFields.h"
#include "dues/records/DuesExceptions.h"
#include "dues/records/DuesFlags.h"
#include "dues/records/DuesKinds.h"
#include "platform/data/ControlsDisabled.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

#include <cstdlib>

using namespace dues;

namespace {

// Compares the current rows of both lists, so the caller must first stand on the charge it asks
// about; DeleteUnpaidCharges does that with SetRecNo.
bool OfOpenTransaction(TCustDuesActivityDataForm& module) {
    return F(module.UnpaidChargeBDS, "TRANSACTION_TABLE_ID")->Value() ==
           F(module.TransactionBDS, "TRANSACTION_TABLE_ID")->Value();
}

}  // namespace

// --- removing charges

void TCustDuesActivityDataForm::DeleteUnpaidCharges(const QString& chargeCode, bool deleteAll) {
    // With deleteAll false only charges of the open transaction go; with true, charges of the same
    // code from other transactions go as well.
    if (!UnpaidChargeBDS.Active())
        return;
    TControlsDisabled off(UnpaidChargeBDS);
    // Ends a pending edit first, since SetRecNo and Delete below work on the current row and
    // should not meet a half-entered one.
    UnpaidChargeBDS.CheckBrowseMode();
    // From the latest back: the delete rules take only the latest charge of a code. A row deleted
    // leaves the positions of the rows before it as they were.
    for (int rec = UnpaidChargeBDS.RecordCount(); rec >= 1; --rec) {
        UnpaidChargeBDS.SetRecNo(rec);
        if (F(UnpaidChargeBDS, "CHARGE_CODE")->AsString() != chargeCode)
            continue;
        if (!deleteAll && !OfOpenTransaction(*this))
            continue;
        // Delete runs the BeforeDelete rule, DeleteUnpaidCharge, which throws to keep a row.
        // Catching per row lets one charge stay while the rows before it still get their turn.
        try {
            UnpaidChargeBDS.Delete();
        } catch (const std::exception& e) {
            // A charge the delete rules keep stays; the walk goes on.
            if (UnpaidChargeBDS.IsEditing())
                UnpaidChargeBDS.Cancel();
            Log(QStringLiteral("Unpaid charge %1 kept: %2").arg(chargeCode, ExceptionMessage(e)));
        }
    }
}

// Without deleteAll, "D" charges flagged MayNotDelete are passed over; with it they are tried too,
// but still have to pass the delete rules. There is no catch here, so a refusal ends the walk and
// reaches the caller.
void TCustDuesActivityDataForm::DeleteOutstandingDuesCharges(bool deleteAll) {
    if (!UnpaidChargeBDS.Active() || UnpaidChargeBDS.IsEmpty())
        return;
    TControlsDisabled off(UnpaidChargeBDS);
    UnpaidChargeBDS.CheckBrowseMode();
    bool deleted = false;
    for (int rec = UnpaidChargeBDS.RecordCount(); rec >= 1;) {
        UnpaidChargeBDS.SetRecNo(rec);
        const bool dues = F(UnpaidChargeBDS, "CHARGE_CODE")->AsString() == QLatin1String("D");
        if (dues && (deleteAll ||
                     !IsFlagSet(FlagValue(F(UnpaidChargeBDS, "CONTROL_FLAG")), ControlFlag::MayNotDelete))) {
            UnpaidChargeBDS.Delete();
            deleted = true;
            // Starts again from the last row, so positions come from the list as it is after the
            // delete. With 5 rows and the only "D" at 3, the walk visits 5, 4, 3, then 4, 3, 2, 1.
            // It ends because each pass either shortens the list or lowers rec.
            rec = UnpaidChargeBDS.RecordCount();
        } else {
            --rec;
        }
    }
    if (deleted && ActivityChooserVisible && ActivityChooserVisible())
        Tell(TDuesNote::Information,
             QStringLiteral("Some prior unpaid dues charges were deleted.\r"
                            "If you want to keep the past charges, please select Payment activity and pay them."));
}

// Works on the current unpaid row, so the caller must stand on the split charge. Its amount and
// the amounts of its items become zero; with doPayCharge the zeroed charge is then paid.
void TCustDuesActivityDataForm::RemoveRemainderofSplitCharge(bool doPayCharge) {
    if (!UnpaidChargeBDS.Active() || UnpaidChargeBDS.IsEmpty())
        return;
    if (!IsFlagSet(FlagValue(F(UnpaidChargeBDS, "CONTROL_FLAG")), ControlFlag::Split))
        return;
    const TMoney unitCost = F(UnpaidChargeBDS, "CHARGE_UNIT_COST")->AsCurrency();
    const TMoney amount = F(UnpaidChargeBDS, "CHARGE_AMOUNT")->AsCurrency();
    // An amount this close to the full unit cost means nothing was split off, so there is no
    // remainder to close. The limit is inclusive: a difference of 90 ticks returns, 91 goes on.
    if (std::llabs((unitCost - amount).Ticks()) <= 90)
        return;
    const bool wasProgrammer = ProgrammerEdit;
    // The save-point scope lives inside the try, so it is unwound before the catch below runs: its
    // Cancel still happens with ProgrammerEdit raised, and the flag goes back last.
    try {
        // A payment that is refused leaves the remainder as it was, not zeroed and unpaid.
        TDuesSavePointScope points(*this, [this] {
            if (UnpaidChargeBDS.IsEditing())
                UnpaidChargeBDS.Cancel();
        });
        // Lets UnpaidChargeBeforeEdit accept a charge that is marked MayNotEdit or is not the
        // latest of its code.
        ProgrammerEdit = true;
        // Taken before the edits because it selects the items and finds the charge again for
        // payment.
        const QVariant key = F(UnpaidChargeBDS, "CHARGE_TABLE_ID")->Value();
        UnpaidChargeBDS.Edit();
        PutMoney(F(UnpaidChargeBDS, "CHARGE_AMOUNT"), TMoney());
        UnpaidChargeBDS.Post();
        if (AllChargeItemsBDS.Active()) {
            AllChargeItemsBDS.CancelRange();
            // Narrows the shared item list to this charge, second key field 1 to 99, so the loop
            // cannot zero the items of another charge.
            AllChargeItemsBDS.SetRange({key, 1}, {key, 99});
            try {
                for (AllChargeItemsBDS.First(); !AllChargeItemsBDS.Eof(); AllChargeItemsBDS.Next()) {
                    AllChargeItemsBDS.Edit();
                    F(AllChargeItemsBDS, "ITEM_AMOUNT")->SetAsCurrency(TMoney());
                    AllChargeItemsBDS.Post();
                }
            } catch (...) {
                // The range is lifted on failure too; left in place, the shared list would go on
                // showing only this charge's items.
                AllChargeItemsBDS.CancelRange();
                throw;
            }
            AllChargeItemsBDS.CancelRange();
        }
        if (doPayCharge) {
            UnpaidChargeBDS.Locate(QStringLiteral("CHARGE_TABLE_ID"), key);
            UnpaidChargeBDS.Edit();
            // The closed remainder is paid for good: it may not be unpaid.
            SetFieldFlag(F(UnpaidChargeBDS, "CONTROL_FLAG"), ControlFlag::MayNotUnpay);
            UnpaidChargeBDS.Post();
            // A plain false would leave the scope normally and keep the zeroed amounts; the
            // exception is what marks the payment as refused.
            if (!PayCharge())
                throw EDuesError(QStringLiteral("The remainder of the charge could not be paid."));
        }
    } catch (...) {
        ProgrammerEdit = wasProgrammer;
        throw;
    }
    ProgrammerEdit = wasProgrammer;
}

// --- the charge template

void TCustDuesActivityDataForm::OpenTemplateFile() {
    // The template is built once and reused while it stays open, so callers may call this before
    // each use.
    if (TemplateCDS.Active())
        return;
    TemplateCDS.SetName(QStringLiteral("TemplateCDS"));
    // Keeps the definitions from being added twice when the data set was closed and is opened
    // again.
    TemplateCDS.FieldDefs().Clear();
    TemplateCDS.FieldDefs().Add(QStringLiteral("CHARGE_CODE"), TFieldType::ftString, 35);
    TemplateCDS.FieldDefs().Add(QStringLiteral("ToPayQuantity"), TFieldType::ftInteger);
    TemplateCDS.FieldDefs().Add(QStringLiteral("Gross"), TFieldType::ftFloat);
    TemplateCDS.FieldDefs().Add(QStringLiteral("Hours"), TFieldType::ftFloat);
    TemplateCDS.FieldDefs().Add(QStringLiteral("Rate"), TFieldType::ftFloat);
    TemplateCDS.FieldDefs().Add(QStringLiteral("UnitCost"), TFieldType::ftFloat);
    TemplateCDS.FieldDefs().Add(QStringLiteral("NewPaidThruDate"), TFieldType::ftDate);
    TemplateCDS.CreateDataSet();
    // Rows whose quantity is set to 0 drop out of view without being deleted.
    TemplateCDS.SetFilter(QStringLiteral("ToPayQuantity <> 0"));
    TemplateCDS.SetFiltered(true);
}

void TCustDuesActivityDataForm::SaveChargeTemplate() {
    OpenTemplateFile();
    if (UnpaidChargeBDS.Active()) {
        UnpaidChargeBDS.CheckBrowseMode();
        // A refused template leaves the one saved before as it was, in memory and in the user's file:
        // the charges are checked before the old rows go.
        TClientDataSet charges;
        // The clone has a cursor of its own, so this check does not move the current row of the
        // unpaid list.
        charges.CloneCursor(UnpaidChargeBDS, false);
        for (charges.First(); !charges.Eof(); charges.Next())
            if (F(charges, "CHARGE_QUANTITY")->AsInteger() == 0)
                throw EDuesError(QStringLiteral("The template can not include a charge quantity of 0"));
    }
    TemplateCDS.EmptyDataSet();
    if (!UnpaidChargeBDS.Active())
        return;
    // Remembered because the copy loop walks the list itself. An empty list gives no positive
    // position, and then nothing is restored.
    const int position = UnpaidChargeBDS.RecNo();
    {
        TControlsDisabled off(UnpaidChargeBDS);
        // Money is turned into a double because the template's amount columns are ftFloat. A
        // source field that is missing or null clears the target, so the template row holds null
        // rather than 0.
        auto copy = [this](const char* from, const char* to) {
            TField* source = UnpaidChargeBDS.FindField(QString::fromLatin1(from));
            TField* target = F(TemplateCDS, to);
            if (!source || source->IsNull())
                target->Clear();
            else if (source->DataType() == TFieldType::ftCurrency || source->DataType() == TFieldType::ftBCD)
                target->SetValue(source->AsCurrency().ToDouble());
            else
                target->SetValue(source->Value());
        };
        try {
            for (UnpaidChargeBDS.First(); !UnpaidChargeBDS.Eof(); UnpaidChargeBDS.Next()) {
                if (F(UnpaidChargeBDS, "CHARGE_QUANTITY")->AsInteger() == 0)
                    throw EDuesError(QStringLiteral("The template can not include a charge quantity of 0"));
                TemplateCDS.Append();
                copy("CHARGE_CODE", "CHARGE_CODE");
                copy("CHARGE_QUANTITY", "ToPayQuantity");
                copy("GROSS", "Gross");
                copy("HOURS", "Hours");
                copy("RATE", "Rate");
                copy("CHARGE_UNIT_COST", "UnitCost");
                copy("PAID_THRU_DATE", "NewPaidThruDate");
                TemplateCDS.Post();
                AfterTemplateRowAdded();
            }
        } catch (...) {
            // Drops the half-filled template row, then puts the user back on the charge they were
            // on before the error goes up.
            if (TemplateCDS.IsEditing())
                TemplateCDS.Cancel();
            if (position > 0)
                UnpaidChargeBDS.SetRecNo(position);
            throw;
        }
        if (position > 0)
            UnpaidChargeBDS.SetRecNo(position);
    }
    SaveTemplateFile();
}

// --- the convenience fee

void TCustDuesActivityDataForm::AdjustConvenienceFeeCharge(bool /*paidOnly*/) {
    const QString code = ConvenienceFeeChargeCode();
    if (code.isEmpty() || !PaymentBDS.Active() || PaymentBDS.IsEmpty() || !UnpaidChargeBDS.Active())
        return;
    // Multiplies before dividing and rounds only the result: a payment of 250.00 at 3 percent
    // gives 750.00 / 100 = 7.50.
    const TMoney fee =
        (F(PaymentBDS, "PAYMENT_AMOUNT")->AsCurrency() * ConvenienceFeePercent() / 100).RoundedToCents();
    // Adjusting replaces the fee this transaction charged before: a second call never charges it twice.
    DeleteUnpaidCharges(code, false);
    // Tested after the delete on purpose: when the payment drops to zero, the earlier fee must
    // still go.
    if (fee.IsZero())
        return;
    CreateUserEditCharge(code, fee);
    RecomputeUnpaidCharges(code);
}

// Insert runs UnpaidChargeNewRecord, which fills in key, member, transaction and date, so only
// code, quantity, cost and flag are set here.
void TCustDuesActivityDataForm::CreateUserEditCharge(const QString& chargeCode, TMoney amount) {
    UnpaidChargeBDS.CheckBrowseMode();
    UnpaidChargeBDS.Insert();
    try {
        PutField(F(UnpaidChargeBDS, "CHARGE_CODE"), chargeCode);
        PutField(F(UnpaidChargeBDS, "CHARGE_QUANTITY"), 1);
        PutMoney(F(UnpaidChargeBDS, "CHARGE_UNIT_COST"), amount);
        PutMoney(F(UnpaidChargeBDS, "CHARGE_AMOUNT"), amount);
        // The user's unit cost prices it.
        SetFieldFlag(F(UnpaidChargeBDS, "CONTROL_FLAG"), ControlFlag::UnitCostGiven);
        // The old quantity is 0 because the charge is new; the calculator sees a change from 0 to
        // 1.
        ActivityComputeUnpaidCharge(0);
        // The row may no longer be in edit after the calculator, and Post needs an editing row.
        if (UnpaidChargeBDS.IsEditing())
            UnpaidChargeBDS.Post();
    } catch (...) {
        if (UnpaidChargeBDS.IsEditing())
            UnpaidChargeBDS.Cancel();
        throw;
    }
}

void TCustDuesActivityDataForm::RecomputeUnpaidCharges(const QString& chargeCode) {
    if (!UnpaidChargeBDS.Active())
        return;
    UnpaidChargeBDS.CheckBrowseMode();
    // The keys are collected before anything is edited, as pricing and posting during the walk
    // could move the cursor or reorder the rows.
    QVariantList keys;
    {
        TControlsDisabled off(UnpaidChargeBDS);
        for (UnpaidChargeBDS.First(); !UnpaidChargeBDS.Eof(); UnpaidChargeBDS.Next())
            if (F(UnpaidChargeBDS, "CHARGE_CODE")->AsString() == chargeCode)
                keys << F(UnpaidChargeBDS, "CHARGE_TABLE_ID")->Value();
    }
    for (const QVariant& key : keys) {
        // Pricing one charge may have removed another, so a key no longer found is skipped.
        if (!UnpaidChargeBDS.Locate(QStringLiteral("CHARGE_TABLE_ID"), key))
            continue;
        const bool wasProgrammer = ProgrammerEdit;
        ProgrammerEdit = true;
        try {
            UnpaidChargeBDS.Edit();
            // Old and new quantity are the same here, for example 3 and 3, so the charge is priced
            // again without a change of quantity.
            ActivityComputeUnpaidCharge(F(UnpaidChargeBDS, "CHARGE_QUANTITY")->AsInteger());
            if (UnpaidChargeBDS.IsEditing())
                UnpaidChargeBDS.Post();
        } catch (...) {
            if (UnpaidChargeBDS.IsEditing())
                UnpaidChargeBDS.Cancel();
            ProgrammerEdit = wasProgrammer;
            throw;
        }
        ProgrammerEdit = wasProgrammer;
    }
}
