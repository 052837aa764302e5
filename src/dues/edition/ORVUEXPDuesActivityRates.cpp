// Amounts of the second edition layer: the formula inputs of charges priced by a rate formula, the
// international office's and the local's shares of initiation items (GET_INIT_ITEM_AMOUNT), and a
// death-benefit charge computed once more after the member's missing death-benefit count was given.
#include "dues/edition/ORVUEXPDuesActivityData.h"

#include "db/access/OneStatement.h"
#include "dues/activity/DuesFields.h"
#include "dues/edition/EditionHelpers.h"
#include "dues/records/DuesFlags.h"
#include "platform/FlagScope.h"
#include "dues/records/DuesExceptions.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/data/FieldName.h"
#include "platform/data/Money.h"
#include "platform/data/TypedFields.h"

#include <QSet>
#include <optional>

using namespace dues;

namespace {

// The field `name` of `ds`, tried first at `index`, where it was found last; `index` then says where
// it is now. A field list made again (the data set reopened) is searched again.
TField* FieldAtRememberedIndex(TDataSet& ds, int& index, const QString& name) {
    const TFields& fields = ds.Fields();
    if (index >= 0 && index < fields.Count() && SameFieldName(fields[index]->FieldName(), name))
        return fields[index];
    TField* field = fields.FindField(name);
    index = field ? fields.IndexOf(field) : -1;
    return field;
}

bool IsInitiationCode(const QString& code) { return code == QLatin1String("I") || code == QLatin1String("DF"); }

const char* const kFormulaInputs[] = {"GROSS", "RATE", "HOURS", "JOB_CLASS_CODE", "EMPLOYER_CODE"};

// The member's value of a field: the member row's, else its work row's.
QVariant MemberValue(TCustDuesActivityDataForm& module, const char* name) {
    for (TDataSet* ds : std::initializer_list<TDataSet*>{&module.MemberBDS, &module.MemberWorkBDS})
        if (ds->Active() && !ds->IsEmpty())
            if (TField* field = ds->FindField(QString::fromLatin1(name)); field && !field->IsNull())
                return field->Value();
    return {};
}

}  // namespace

void TORVUEXPDuesActivityDataForm::ComputeUnpaidCharge(const QString& oldChargeCode, const QString& newChargeCode,
                                                       int oldQuan, int newQuan) {
    if (newChargeCode != oldChargeCode && !newChargeCode.isEmpty())
        TakeFormulaInputs(newChargeCode);
    TCustORVUDuesActivityDataForm::ComputeUnpaidCharge(oldChargeCode, newChargeCode, oldQuan, newQuan);
}

void TORVUEXPDuesActivityDataForm::TakeFormulaInputs(const QString& chargeCode) {
    if (!UnpaidChargeBDS.Active() || !UnpaidChargeBDS.IsEditing())
        return;
    TFlagScope taking(takingFormulaInputs_);
    auto put = [this](const char* name, const QVariant& value) {
        if (TField* field = UnpaidChargeBDS.FindField(QString::fromLatin1(name)))
            field->SetValue(value);
    };
    if (RecordJobClassOnCharges)
        put("JOB_CLASS_CODE", MemberValue(*this, "JOB_CLASS_CODE"));
    if (!ChargeDependsOnFormula || !ChargeDependsOnFormula(chargeCode))
        return;
    // The latest posted unpaid charge of a formula code gives its inputs.
    const QVariant self = F(UnpaidChargeBDS, "CHARGE_TABLE_ID")->Value();
    std::optional<QDate> latestDate;
    QVariantList latest;
    edition::ForEachCharge(AllChargesCDS.get(), "F", [&](TClientDataSet& charge) {
        if (F(charge, "CHARGE_TABLE_ID")->Value() == self || !ChargeDependsOnFormula(F(charge, "CHARGE_CODE")->AsString()))
            return true;
        const QDate date = F(charge, "CHARGE_DATE")->AsDate();
        if (latestDate && date < *latestDate)
            return true;
        latestDate = date;
        latest.clear();
        for (const char* name : kFormulaInputs)
            latest << F(charge, name)->Value();
        return true;
    });
    if (latestDate) {
        for (int i = 0; i < int(std::size(kFormulaInputs)); ++i)
            put(kFormulaInputs[i], latest[i]);
        return;
    }
    const QVariant jobClass = MemberValue(*this, "JOB_CLASS_CODE");
    put("JOB_CLASS_CODE", jobClass);
    put("EMPLOYER_CODE", MemberValue(*this, "EMPLOYER_CODE"));
    if (!CurrentPayRateAndGross)
        return;
    const QDate today = Today ? Today() : QDate::currentDate();
    const TPayRateAndGross current =
        CurrentPayRateAndGross(F(MemberBDS, "MEMBER_TABLE_ID")->AsInteger(), jobClass.toString(), today);
    // TMoney keeps four decimals: the rate as "FourDecimalRateFormula" keeps it.
    if (TField* rate = UnpaidChargeBDS.FindField(QStringLiteral("RATE")))
        rate->SetAsCurrency(current.Rate);
    if (TField* gross = UnpaidChargeBDS.FindField(QStringLiteral("GROSS")))
        gross->SetAsCurrency(current.Gross);
}

void TORVUEXPDuesActivityDataForm::InstallFormulaInputHandlers() {
    if (!UnpaidChargeBDS.Active())
        return;
    // The charges' fields are made anew at each open: HOURS as "0.00", GROSS as money, RATE as money
    // or with its four decimals.
    for (TDataSet* charges : std::initializer_list<TDataSet*>{&UnpaidChargeBDS, &PaidChargeBDS}) {
        if (auto* gross = dynamic_cast<TBCDField*>(charges->FindField(QStringLiteral("GROSS"))))
            gross->Currency = true;
        if (TField* hours = charges->FindField(QStringLiteral("HOURS")))
            hours->SetDisplayFormat(QStringLiteral("0.00"));
        if (auto* rate = dynamic_cast<TBCDField*>(charges->FindField(QStringLiteral("RATE")))) {
            rate->Currency = !FourDecimalRateFormula;
            rate->SetDisplayFormat(FourDecimalRateFormula ? QStringLiteral("0.0000") : QString());
        }
    }
    for (const char* name : {"HOURS", "RATE", "GROSS"}) {
        TField* field = UnpaidChargeBDS.FindField(QString::fromLatin1(name));
        if (!field)
            continue;
        field->OnChange = [this](TField&) {
            if (takingFormulaInputs_ || InsideComputeChargeRoutine || !ChargeDependsOnFormula)
                return;
            const QString code = F(UnpaidChargeBDS, "CHARGE_CODE")->AsString();
            if (!code.isEmpty() && ChargeDependsOnFormula(code))
                ComputeUnpaidCharge(code, code, -99, -99);
        };
    }
}

void TORVUEXPDuesActivityDataForm::CalcUnpaidEmployerName() {
    TField* name = FieldAtRememberedIndex(UnpaidChargeBDS, employerNameIndex_, QStringLiteral("EMPLOYER_NAME"));
    TField* code = FieldAtRememberedIndex(UnpaidChargeBDS, employerCodeIndex_, QStringLiteral("EMPLOYER_CODE"));
    if (!name || !code || code->IsNull())
        return;
    const QString employer = code->AsString();
    auto known = employerNames_.constFind(employer);
    if (known == employerNames_.constEnd()) {
        const QVariant value = SelectOne(UpdateConnection(),
                                         QStringLiteral("select EMPLOYER_NAME from EMPLOYER where EMPLOYER_CODE = :CODE"),
                                         {{QStringLiteral("CODE"), employer}});
        known = employerNames_.insert(employer, value.isNull() ? QString() : value.toString());
    }
    name->SetAsString(*known);
}

void TORVUEXPDuesActivityDataForm::AfterNormalizedChargesApplied() {
    TCustORVUDuesActivityDataForm::AfterNormalizedChargesApplied();
    if (!AllChargeItemsBDS.Active() || !AllChargesCDS || !AllChargesCDS->Active() || !MemberBDS.Active())
        return;
    // A void or a reversal writes copies of saved charges (the negation a replacement pays, the charges
    // owed again) and the saved transaction it marks: their items stay exactly as they were saved. Split
    // again, a copy's shares would count the reversed payment's own item 1 as already paid to the office.
    if (Reversing || (TransactionBDS.Active() && !TransactionBDS.IsEmpty() &&
                      (FlagValue(F(TransactionBDS, "STATUS")) &
                       qint32((TransStatus::Reversed | TransStatus::Voided | TransStatus::Replacement).Bits)) != 0))
        return;
    const int member = F(MemberBDS, "MEMBER_TABLE_ID")->AsInteger();
    const QString memberType = F(MemberBDS, "MEMBER_TYPE_CODE")->AsString();
    TClientDataSet charges;
    charges.CloneCursor(*AllChargesCDS);
    charges.SetFiltered(false);
    charges.CancelRange();
    // The procedure's share of one item of a charge the cursor stands on; none for an item it does not split.
    auto share = [&](int itemNumber) -> std::optional<TMoney> {
        const QVariant value =
            SelectOne(UpdateConnection(),
                      QStringLiteral("select INIT_ITEM_AMOUNT from GET_INIT_ITEM_AMOUNT(:MTID, :TOTAL, :CODE, :ITEM, "
                                     ":MEMBER_TYPE, :CHARGE_ID)"),
                      {{QStringLiteral("MTID"), member},
                       {QStringLiteral("TOTAL"), Money(charges, "CHARGE_AMOUNT").ToDouble()},
                       {QStringLiteral("CODE"), F(charges, "CHARGE_CODE")->AsString()},
                       {QStringLiteral("ITEM"), itemNumber},
                       {QStringLiteral("MEMBER_TYPE"), memberType},
                       {QStringLiteral("CHARGE_ID"), F(charges, "CHARGE_TABLE_ID")->AsInteger()}});
        if (!value.isValid() || value.isNull())
            return std::nullopt;
        return MoneyValue(value);
    };

    // The items were written already and their changes are held until the commit accepts them: a
    // correction goes to the cached row (accepted with the rest) and to the stored row at once.
    auto store = [&](int chargeKey, int itemNumber, TMoney amount) {
        ExecOne(UpdateConnection(),
                QStringLiteral("update or insert into CHARGE_ITEM (CHARGE_TABLE_ID, ITEM_NUMBER, ITEM_QUANTITY, "
                               "ITEM_AMOUNT, MEMBER_TABLE_ID, CHARGE_CODE, PAYMENT_TABLE_ID) values (:CHARGE_ID, :ITEM, "
                               "coalesce((select ITEM_QUANTITY from CHARGE_ITEM where CHARGE_TABLE_ID = :CHARGE_ID and "
                               "ITEM_NUMBER = :ITEM), 1), :AMOUNT, :MTID, :CODE, :PAYMENT_ID) "
                               "matching (CHARGE_TABLE_ID, ITEM_NUMBER)"),
                {{QStringLiteral("CHARGE_ID"), chargeKey},
                 {QStringLiteral("ITEM"), itemNumber},
                 {QStringLiteral("AMOUNT"), amount.ToDouble()},
                 {QStringLiteral("MTID"), member},
                 {QStringLiteral("CODE"), F(charges, "CHARGE_CODE")->AsString()},
                 {QStringLiteral("PAYMENT_ID"), F(charges, "PAYMENT_TABLE_ID")->Value()}});
    };

    TClientDataSet items;
    items.CloneCursor(AllChargeItemsBDS);
    items.SetFiltered(false);
    items.CancelRange();
    bool corrected = false;
    QSet<int> oddCharges;
    for (items.First(); !items.Eof(); items.Next()) {
        if (!IsInitiationCode(F(items, "CHARGE_CODE")->AsString()))
            continue;
        const int chargeKey = F(items, "CHARGE_TABLE_ID")->AsInteger();
        if (!charges.Locate(QStringLiteral("CHARGE_TABLE_ID"), chargeKey))
            continue;
        const std::optional<TMoney> amount = share(F(items, "ITEM_NUMBER")->AsInteger());
        if (!amount || *amount == Money(items, "ITEM_AMOUNT"))
            continue;
        items.Edit();
        F(items, "ITEM_AMOUNT")->SetAsCurrency(*amount);
        items.Post();
        store(chargeKey, F(items, "ITEM_NUMBER")->AsInteger(), *amount);
        corrected = true;
        if (oddCharges.contains(chargeKey))
            oddCharges.remove(chargeKey);
        else
            oddCharges.insert(chargeKey);
    }
    if (!corrected)
        return;
    // A charge with an odd number of corrected items gets its item 1 from the procedure: the item 1 it
    // has is set, never doubled; a missing one is added.
    for (int chargeKey : oddCharges) {
        if (!charges.Locate(QStringLiteral("CHARGE_TABLE_ID"), chargeKey))
            continue;
        const std::optional<TMoney> amount = share(1);
        if (!amount || amount->IsZero())
            continue;
        bool found = false;
        for (items.First(); !items.Eof() && !found; items.Next())
            found = F(items, "CHARGE_TABLE_ID")->AsInteger() == chargeKey && F(items, "ITEM_NUMBER")->AsInteger() == 1;
        if (found) {
            items.Prior();
            if (*amount == Money(items, "ITEM_AMOUNT"))
                continue;
            items.Edit();
        } else {
            items.Append();
            F(items, "CHARGE_TABLE_ID")->SetAsInteger(chargeKey);
            F(items, "CHARGE_CODE")->SetAsString(F(charges, "CHARGE_CODE")->AsString());
            F(items, "ITEM_NUMBER")->SetAsInteger(1);
            F(items, "ITEM_QUANTITY")->SetAsInteger(1);
            F(items, "MEMBER_TABLE_ID")->SetAsInteger(member);
            if (TField* payment = items.FindField(QStringLiteral("PAYMENT_TABLE_ID")))
                payment->SetValue(F(charges, "PAYMENT_TABLE_ID")->Value());
        }
        F(items, "ITEM_AMOUNT")->SetAsCurrency(*amount);
        items.Post();
        store(chargeKey, 1, *amount);
    }
}

int TORVUEXPDuesActivityDataForm::ComputeCharge(int memberId, const QString& oldChargeCode, const QString& chargeCode,
                                                int oldChargeQty, int chargeQty, bool deleting, TClientDataSet* charges,
                                                TClientDataSet* chargeItems, TClientDataSet* paidThru,
                                                TClientDataSet* member, TClientDataSet* memberWork) {
    auto compute = [&] {
        return TCustORVUDuesActivityDataForm::ComputeCharge(memberId, oldChargeCode, chargeCode, oldChargeQty, chargeQty,
                                                            deleting, charges, chargeItems, paidThru, member, memberWork);
    };
    try {
        return compute();
    } catch (const EMissingPaidThruRow& e) {
        if (deleting || e.ChargeCode().trimmed().toUpper() != QLatin1String("DB"))
            throw;
    }
    // The member has no death-benefit count yet: it is asked for once and the charge computed again.
    if (CreateValidDBCountForMember)
        CreateValidDBCountForMember(memberId);
    if (paidThru) {
        ReopenDataset(*paidThru);
        if (PaidThruClone1 && paidThru == PaidThruBDS.get())
            PaidThruClone1->CloneCursor(*paidThru);
    }
    try {
        return compute();
    } catch (const EMissingPaidThruRow& e) {
        if (e.ChargeCode().trimmed().toUpper() != QLatin1String("DB"))
            throw;
        if (UnpaidChargeBDS.IsEditing())
            UnpaidChargeBDS.Cancel();
        SafeFilter(UnpaidChargeBDS, QStringLiteral("APPLIED; CHARGE_DATE; Paid_Thru_Date"), QStringLiteral("F"),
                   QStringLiteral("F"));
        throw EDuesError(QStringLiteral("Please enter this member's past DB Count on the member form before charging "
                                        "Death Benefit charges."));
    }
}
