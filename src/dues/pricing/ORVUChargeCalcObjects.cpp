// The edition calculator's own calculation components (its built-in definition document) and the
// handlers its method components are bound to: the initiation fee split, the credit of dues already
// paid, the card surcharge and basic local dues from the "BLD" formulas.
#include "dues/pricing/ORVUChargeCalcForm.h"

#include "db/access/NoBDELiteQuery.h"
#include "dues/calc/CalcLookups.h"
#include "dues/pricing/PricingRows.h"
#include "dues/records/DuesExceptions.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"

#include <QFile>
#include <cstdlib>

namespace dues {

namespace {

QByteArray BuiltInDefinitions(const QString& resource) {
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        throw EDuesError(QStringLiteral("The calculator's built-in definitions are missing: ") + resource);
    return file.readAll();
}

// A half rounded to four decimals, an exact half tick going to the even tick.
TMoney HalfOf(TMoney amount) {
    // Division truncates toward zero, so an odd count leaves exactly half a tick over and an odd
    // half then moves one tick away from zero. 7 ticks give 3, which is odd, so 4; 5 ticks give 2,
    // which is even and stays; -7 gives -4.
    const int64_t ticks = amount.Ticks();
    int64_t half = ticks / 2;
    if (ticks % 2 != 0 && half % 2 != 0)
        half += ticks > 0 ? 1 : -1;
    return TMoney::FromTicks(half);
}

// A missing dataset, a closed one and an absent column all read as empty text, so callers need no
// checks: toInt() then gives 0 and comparisons with a code simply fail.
QString TextOfField(TDataSet* dataSet, const QString& name) {
    if (!dataSet || !dataSet->Active())
        return QString();
    TField* f = dataSet->FindField(name);
    return f ? f->AsString() : QString();
}

}  // namespace

// The queries are created after the components, so nothing AddEditionComponents loads may evaluate
// the dues credit, which dereferences paidDuesQuery_. Both start without SQL and are prepared on
// first use, when DatabaseName is read.
TORVUChargeCalcForm::TORVUChargeCalcForm() {
    AddEditionComponents();
    paidDuesQuery_ = std::make_unique<TLiteQuery>();
    memberCodeQuery_ = std::make_unique<TLiteQuery>();
}

// Defaulted here, where TLiteQuery is a complete type, as the unique_ptr members need in order to
// delete their queries.
TORVUChargeCalcForm::~TORVUChargeCalcForm() = default;

// Registers each handler under a name, then loads the definitions that refer to those names, so
// the load stays last. The lambdas hold this form's pointer and are valid only while the form
// lives at the same address.
void TORVUChargeCalcForm::AddEditionComponents() {
    TCalcOwner& owner = Components();
    auto bind = [&](const char* name, void (TORVUChargeCalcForm::*handler)(TtvnMethodCalc&, TMoney&)) {
        owner.AddMethod(QString::fromLatin1(name),
                        [this, handler](TtvnMethodCalc& sender, TMoney& value) { (this->*handler)(sender, value); });
    };
    bind("GetIOFeeValue", &TORVUChargeCalcForm::GetIOFeeValue);
    bind("GetLUFeeValue", &TORVUChargeCalcForm::GetLUFeeValue);
    bind("CreditLocalDuesMethodCalcGetValue", &TORVUChargeCalcForm::CreditLocalDuesMethodCalcGetValue);
    bind("VISACalcGetValue", &TORVUChargeCalcForm::VISACalcGetValue);
    bind("GenericBasicLocalDuesCalcGetValue", &TORVUChargeCalcForm::GenericBasicLocalDuesCalcGetValue);
    // The general formula is the edition's, through the virtual, so that a later layer's replaces it.
    TtvnMethodCalcEvent general = [this](TtvnMethodCalc& sender, TMoney& value) {
        GeneralMethodCalcGetValue(sender, value);
    };
    owner.AddMethod(QStringLiteral("GeneralMethodCalcGetValue"), general);
    GeneralMethodCalc->OnGetValue = general;
    LoadCalcDefinitions(BuiltInDefinitions(QStringLiteral(":/ostrivo/calc/ORVUChargeCalc.json")));
}

// An initiation amount below 10.00 is refused outright, negative ones included. Exactly 10.00,
// like other charge codes, is left to the base class to judge.
bool TORVUChargeCalcForm::ChargeAmountIsValid(const QString& chargeCode, TMoney amount) {
    if (chargeCode == QLatin1String("I") && amount < TMoney::FromUnits(10))
        return false;
    return TCustomChargeCalcForm::ChargeAmountIsValid(chargeCode, amount);
}

QString TORVUChargeCalcForm::GetGenericBasicLocalDuesLookupValue() {
    return TextOfField(MemberDataset, QStringLiteral("JOB_CLASS_CODE"));
}

// --- the initiation fee split

bool TORVUChargeCalcForm::IsOddCents(TMoney amount) {
    // Cents rounded half to even; a remainder of exactly 1 (C's signed remainder: never for a negative).
    const int64_t cents = amount.RoundedHalfEven(2).Ticks() / TMoney::TicksPerCent;
    return cents % 2 == 1;
}

TMoney TORVUChargeCalcForm::GetIOInitAmount(TMoney AlreadyPaidIO, TMoney NewChargeAmount) {
    const TMoney mostForTheOffice = TMoney::FromUnits(60);
    const TMoney total = NewChargeAmount * int64_t(ChargeQty);
    const TMoney threshold = TMoney::FromTicks(10);
    TMoney cap;
    // The threshold is a thousandth of a unit. The quantity serves only to choose the branch here;
    // the half below is taken from the amount of a single unit.
    if (total > threshold) {
        // One tick short of 60.00 already counts as the full share, and then the office gets
        // nothing more.
        if (AlreadyPaidIO >= TMoney::FromTicks(599999))
            return TMoney();
        cap = mostForTheOffice - AlreadyPaidIO;
    } else {
        if (AlreadyPaidIO < TMoney::FromTicks(1))
            return TMoney();
        cap = AlreadyPaidIO;
    }
    const TMoney half = HalfOf(NewChargeAmount);
    const TMoney magnitude = half < TMoney() ? -half : half;
    // In whole ticks this means the cap is at least as large as the half. An odd cent goes to the
    // office: 25.01 halves to 12.505, half a cent is added for 12.51, and the local keeps 12.50.
    if (cap > magnitude - TMoney::FromTicks(1))
        return IsOddCents(NewChargeAmount) ? half + TMoney::FromTicks(50) : half;
    return cap;
}

TMoney TORVUChargeCalcForm::InitiationFee() const {
    TtvnCustomCalc* fee = FindComponent(QStringLiteral("InitiationAmountCalc"));
    return fee ? fee->Value() : TMoney();
}

// Sums what was paid toward the fee from the payment rows. Most components read just the current
// row; the two fee difference components also scan the other rows, so the cursor and range have to
// be put back afterwards.
TMoney TORVUChargeCalcForm::GetInitiationPaidAmount(TtvnMethodCalc& sender) {
    TDataSet* paid = MEMBER_PAYMENT_DATEDS.DataSet();
    if (!paid || !paid->Active() || paid->IsEmpty())
        return TMoney();
    auto paidOf = [](TDataSet& rows) {
        TField* f = rows.FindField(QStringLiteral("PAID_AMOUNT_OTHER1"));
        return f && !f->IsNull() ? f->AsCurrency() : TMoney();
    };
    // Upper-casing makes the match independent of how the definitions spell the component's name.
    const QString name = sender.Name().toUpper();
    if (name != QLatin1String("DIFFINFEEIOCALC") && name != QLatin1String("DIFFINFEELUCALC"))
        return paidOf(*paid);
    // A difference in fee counts what the member paid of the initiation itself too.
    TMoney sum = paidOf(*paid);
    auto* table = dynamic_cast<TClientDataSet*>(paid);
    if (!table)
        return sum;
    const QVariantList bookmark = {table->FieldByName(QStringLiteral("CHARGE_CODE"))->Value()};
    const bool ranged = table->RangeActive();
    if (ranged)
        table->CancelRange();
    for (table->First(); !table->Eof(); table->Next()) {
        const QString code = table->FieldByName(QStringLiteral("CHARGE_CODE"))->AsString();
        if (code == QLatin1String("I") || code == QLatin1String("PI"))
            sum += paidOf(*table);
    }
    // The range is restored before the row is sought again, so that Locate works on the same rows
    // the caller had. The bounds are fixed to DF, not read back from the earlier range.
    if (ranged)
        table->SetRange({QStringLiteral("DF")}, {QStringLiteral("DF")});
    table->Locate(QStringLiteral("CHARGE_CODE"), bookmark.front());
    return sum;
}

// An empty result means the split does not apply to this member type, which differs from a share
// of zero: GetLUFeeValue gives the local nothing in the first case and the whole fee in the
// second. DeleteZeroCharge is set only in the first case.
std::optional<TMoney> TORVUChargeCalcForm::InitiationIOPart(TtvnMethodCalc& sender) {
    const QString type = TextOfField(MemberDataset, QStringLiteral("MEMBER_TYPE_CODE"));
    if (type != QLatin1String("A") && type != QLatin1String("BA")) {
        DeleteZeroCharge = true;
        return std::nullopt;
    }
    return GetIOInitAmount(GetInitiationPaidAmount(sender), InitiationFee());
}

void TORVUChargeCalcForm::GetIOFeeValue(TtvnMethodCalc& sender, TMoney& value) {
    value = InitiationIOPart(sender).value_or(TMoney());
}

void TORVUChargeCalcForm::GetLUFeeValue(TtvnMethodCalc& sender, TMoney& value) {
    const std::optional<TMoney> io = InitiationIOPart(sender);
    // The local's share is the remainder, not a second rounding, so the two shares add up to the
    // fee exactly. If the office's 60.00 is already paid, a 100.00 fee goes to the local in full.
    value = io ? InitiationFee() - *io : TMoney();
}

// --- the credit of dues already paid

TMoney TORVUChargeCalcForm::GetLastDuesPaidCredit(const QString& chargeCode, int itemNumber) {
    TLiteQuery& q = *paidDuesQuery_;
    if (q.SQL().isEmpty()) {
        // Grouping by charge date, newest first, and keeping one row sums the items of the latest
        // date alone; older dates add nothing. The parameters are set by position below, so their
        // order in this text matters.
        pricing_rows::PrepareCalcQuery(q, DatabaseName, QStringLiteral(
            "Select first 1 sum(Item_Amount) from Charge_item CI Join Charge C on C.Charge_Table_ID = "
            "CI.Charge_table_ID Join Payment P on C.Payment_Table_ID = P.Payment_Table_ID Join Member_Transaction T "
            "on T.Transaction_Table_ID = P.Transaction_Table_ID Where CI.Member_Table_ID= :Member_Table_ID and not "
            "CI.Payment_Table_ID is null and CI.Charge_Code=:Charge_Code and CI.Item_Number =:Item_Number and "
            "(BIN_AND(C.Control_Flag,67108864) = 0) AND BIN_AND(T.Status,8192) = 0  group by c.CHARGE_DATE order by "
            "c.CHARGE_DATE DESC"));
    }
    q.Close();
    q.Params()[0].SetAsInteger(TextOfField(MemberDataset, QStringLiteral("MEMBER_TABLE_ID")).toInt());
    q.Params()[1].SetAsString(chargeCode);
    q.Params()[2].SetAsInteger(itemNumber);
    q.Open();
    TMoney paid;
    if (!q.Eof() && !q.Fields()[0]->IsNull())
        paid = q.Fields()[0]->AsCurrency();
    q.Close();
    // At most what the open transaction's initiation charge costs.
    TMoney initiationCost;
    if (ChargeDataset && ChargeDataset->Active()) {
        TClientDataSet copy;
        // The scan runs on a cloned cursor so that ChargeDataset keeps its current row.
        copy.CloneCursor(*ChargeDataset);
        for (copy.First(); !copy.Eof(); copy.Next())
            if (copy.FieldByName(QStringLiteral("CHARGE_CODE"))->AsString() == QLatin1String("I")) {
                initiationCost = copy.FieldByName(QStringLiteral("CHARGE_UNIT_COST"))->AsCurrency();
                break;
            }
    }
    const TMoney credit = std::min(paid, initiationCost);
    return credit > TMoney() ? -credit : credit;
}

// The component's name, in any case, picks the dues to credit: item 1 of W for the working dues
// component, item 3 of D for the rest.
void TORVUChargeCalcForm::CreditLocalDuesMethodCalcGetValue(TtvnMethodCalc& sender, TMoney& value) {
    value = sender.Name().compare(QLatin1String("CreditWorkingDuesMethodCalc"), Qt::CaseInsensitive) == 0
                ? GetLastDuesPaidCredit(QStringLiteral("W"), 1)
                : GetLastDuesPaidCredit(QStringLiteral("D"), 3);
}

// --- the card surcharge and basic local dues

void TORVUChargeCalcForm::VISACalcGetValue(TtvnMethodCalc&, TMoney& value) {
    TMoney paid;
    if (PaidChargeAmounts)
        for (TMoney amount : PaidChargeAmounts())
            paid += amount;
    // The rate is a fraction, not a percentage, and is applied once to the sum rather than to each
    // payment, so rounding happens once. At a rate of 0.03, payments of 150.00 and 50.00 give
    // 6.00. Without a payment source the surcharge is zero.
    value = TMoney::FromDouble(paid.ToDouble() * GetVisaSurchargeRate());
}

void TORVUChargeCalcForm::GenericBasicLocalDuesCalcGetValue(TtvnMethodCalc&, TMoney& value) {
    auto* range = dynamic_cast<TtvnCustomLookupCalc*>(FindComponent(QStringLiteral("GenericBasicLocalDuesRangeCalc")));
    // The target date travels as the lookup text of the range component, so that text must be set
    // before this value is asked for. Without the component the date is null.
    const QDate date = range ? LookupTypedValue(range->LookUpValue(), TtvnLookupType::ftDate).toDate() : QDate();
    value = GetGenericBasicLocalDues(GetGenericBasicLocalDuesLookupValue(), date);
}

}  // namespace dues
