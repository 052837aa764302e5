// The charge items of TCustomChargeCalcForm: which component prices an item, for which date or count
// it is asked, how the periods of a multi-period charge are walked, how the amount is rounded and
// when the item is written; the generic item amount from the database; member-history values.
#include "db/access/NoBDELiteQuery.h"
#include "dues/money/DuesMoney.h"
#include "dues/pricing/CustomChargeCalcForm.h"
#include "dues/records/DuesKinds.h"
#include "framework/periods/Periods.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/data/FormatSettings.h"

#include <algorithm>
#include <stdexcept>

namespace dues {

namespace {

// The longest walk, in periods or counts; WalkLength throws beyond it, which bounds the loops over
// a charge quantity.
constexpr int kMaxWalk = 65535;

// Puts a constant component's value back when an item is done, also after an error.
class TConstantKeeper {
public:
    // The cast gives null for a component that is not a constant, and the keeper then does
    // nothing.
    explicit TConstantKeeper(TtvnCustomCalc* calc) : calc_(dynamic_cast<TtvnConstantCalc*>(calc)) {
        if (calc_)
            value_ = calc_->ConstantValue;
    }
    ~TConstantKeeper() {
        if (calc_)
            calc_->ConstantValue = value_;
    }

private:
    TtvnConstantCalc* calc_;
    TMoney value_;
};

// Gives the date in the kind the field holds, for use as a Locate key: a plain date for a date
// field, otherwise midnight UTC of that day.
QVariant PeriodValueFor(const TField* field, const QDate& date) {
    if (field->DataType() == TFieldType::ftDate)
        return date;
    return QDateTime(date, QTime(0, 0), Qt::UTC);
}

// The number of steps without the sign: -3 gives 3, 0 gives 0 (the loops then do not run), 65536
// throws.
int WalkLength(int n) {
    const int m = n < 0 ? -n : n;
    if (m > kMaxWalk)
        throw std::range_error("Range check error");
    return m;
}

}  // namespace

// Null when there is no item data set or the column is absent. Callers that use the result
// untested rely on the column being there.
TField* TCustomChargeCalcForm::ChargeTypeItemField(const QString& name) const {
    return ChargeTypeItemDataset ? ChargeTypeItemDataset->FindField(name) : nullptr;
}

// Prices the items of the current charge type one after another. The matching rows are first
// collected as bookmarks, then sorted and visited, because ComputeDetailCharge reads the item's
// columns from the row the cursor stands on. The cursor is not put back here.
void TCustomChargeCalcForm::ComputeNewChargeItems(const QDate& overrideChargePeriod) {
    if (Deleting || !ChargeTypeItemDataset || !ChargeTypeItemDataset->Active())
        return;
    // The charge type's items in item order.
    TClientDataSet* items = ChargeTypeItemDataset;
    TField* code = items->FieldByName(QStringLiteral("CHARGE_CODE"));
    TField* number = items->FieldByName(QStringLiteral("ITEM_NUMBER"));
    std::vector<std::pair<int, TBookmark>> rows;
    for (items->First(); !items->Eof(); items->Next())
        if (code->AsString() == ChargeCode)
            rows.emplace_back(number->AsInteger(), items->GetBookmark());
    if (rows.empty())
        return;
    // Stable, so items with equal numbers keep the order of the data set.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Inactive items count here too. ComputeDetailCharge prices a sole item even when it is
    // inactive, and lets the user's unit cost replace its component.
    OneAndOnlyOneChargeItem = rows.size() == 1;
    for (const auto& row : rows) {
        items->GotoBookmark(row.second);
        ComputeDetailCharge(overrideChargePeriod);
    }
}

// Prices the item under the cursor and adds it to the charge. The order of the steps matters: the
// constant's value is kept before step 5 can change it, and rounding comes before the adjustment,
// so an adjusted amount is not rounded again here.
void TCustomChargeCalcForm::ComputeDetailCharge(const QDate& overrideChargePeriod) {
    const auto itemText = [this](const QString& name) {
        TField* f = ChargeTypeItemField(name);
        return f ? f->AsString() : QString();
    };
    // 1. An inactive item of a charge type with several items is not priced.
    if (!OneAndOnlyOneChargeItem && itemText(QStringLiteral("ACTIVE_CHARGE")) != QLatin1String("T"))
        return;
    // 2. The pricing component.
    const QString calcName = itemText(QStringLiteral("CALC_NAME")).trimmed();
    // An empty name selects the general method component, but a name that is not found is an
    // error, not a price of zero.
    TtvnCustomCalc* c = calcName.isEmpty() ? GeneralMethodCalc : FindComponent(calcName);
    if (!c)
        throw EDuesError(QStringLiteral("Calc Object in Table not found on Form: ") + calcName);
    // 3. A constant component gets its value back when the item is done.
    TConstantKeeper keeper(c);
    auto* constant = dynamic_cast<TtvnConstantCalc*>(c);
    // 4. The item kind.
    const QChar kind = ItemKindLetter(itemText(QStringLiteral("DATE_VARIABLE_TYPE")));
    // Set before pricing because AddChargeItem reads itemKind_ to choose the quantity it stores.
    ChargeItemDateVariableType = kind;
    itemKind_ = kind;
    const int n = ChargeQty;
    TMoney unitCost = ChargeMoney(QStringLiteral("CHARGE_UNIT_COST"));
    // 5. The user's unit cost and the item's own constant.
    UserConstantCalc->ConstantValue = TMoney();
    // A zero cost counts as not given, and the constant's own value is written to the charge
    // instead. With a constant of 12.50, a cost of 0 puts 12.50 on the charge; a cost of 15.00
    // goes into the constant until the keeper puts 12.50 back.
    if (UserSetsUnitCost && constant) {
        if (!unitCost.IsZero())
            constant->ConstantValue = unitCost;
        else
            SetChargeMoney(QStringLiteral("CHARGE_UNIT_COST"), unitCost = constant->ConstantValue);
    }
    TMoney amount;
    // A cost of 15.00 and a quantity of 3 give 45.00 without asking the item's component. The cost
    // may be the one just taken from the constant above. Kind X is left out because ConstantItem
    // decides itself what its constant takes from the charge.
    if (UserSetsUnitCost && OneAndOnlyOneChargeItem && kind != u'X' && !unitCost.IsZero()) {
        // 6. The user's unit cost prices the only item.
        UserConstantCalc->ConstantValue = unitCost;
        amount = UserConstantCalc->Value() * n;
    } else {
        // 7. By the item kind.
        if (UserSetsUnitCost)
            UserConstantCalc->ConstantValue = unitCost;
        switch (kind.unicode()) {
        // A null letter is treated like N: one value for today, times the quantity.
        case 0:
        case u'N':
            EffectiveDate = Today();
            amount = c->Value() * n;
            break;
        case u'B': case u'M': case u'Q': case u'S': case u'W': case u'Y':
            amount = PeriodWalk(c, kind, overrideChargePeriod);
            break;
        case u'C':
            amount = CountWalk(c);
            break;
        case u'E':
            amount = ChargeThruItem(c);
            break;
        case u'T': case u'Z':
            amount = TodayItem(c);
            break;
        case u'X':
            amount = ConstantItem(c);
            break;
        default:
            // An unknown letter prices to zero and raises no error.
            amount = TMoney();
            break;
        }
    }
    // 8. To whole cents, an exact half to the even cent.
    amount = RoundItemToCents(amount);
    // 9. The edition's adjustment.
    amount = AdjustItemAmount(n, amount);
    // Comes after the adjustment, so that an adjusted amount is cleared as well.
    if (ZeroItemAmounts())
        amount = TMoney();
    // 10. An item of no amount is written only when the charge type keeps zero items.
    if (std::llabs(amount.Ticks()) > 10 || PreserveZeroChargeItem)
        AddChargeItem(amount);
}

// True when the fields the component requires include at least one of MEMBER_HISTORY. PeriodWalk
// and ChargeThruItem then narrow the history to the priced period before they ask for the value.
bool TCustomChargeCalcForm::ReadsMemberHistory(TtvnCustomCalc* c) const {
    return !MakeFieldListForTable(GetRequiredFields(c), QStringLiteral("MEMBER_HISTORY")).isEmpty();
}

// A list component takes the date and the text, a plain lookup component the text alone, so both
// must describe the same day. Another kind of component is an error. The component must not be
// null; the callers test that first.
void TCustomChargeCalcForm::SetLookupDate(TtvnCustomCalc* r, const QDate& date, const QString& text) {
    if (auto* list = dynamic_cast<TtvnCustomLookupListCalc*>(r)) {
        list->SetLookUpDate(date, text);
        return;
    }
    auto* lookup = dynamic_cast<TtvnCustomLookupCalc*>(r);
    if (!lookup)
        throw EDuesError(
            QStringLiteral("Please call support with the following error message: Could not set Lookup Value for Calc object: ") +
            r->Name());
    lookup->SetLookUpValue(text);
}

// Steps a date by a signed count of periods and remembers the result by type, count and day, so
// items that walk the same periods share the work. This holds as long as IncPeriod depends on
// nothing but its arguments. An invalid date bypasses the store.
QDate TCustomChargeCalcForm::StepPeriod(TtvnPeriodType type, int count, const QDate& date) {
    if (!date.isValid())
        return IncPeriod(type, count, true, date);
    const auto key = std::make_tuple(int(type), count, date.toJulianDay());
    auto it = steps_.find(key);
    if (it == steps_.end())
        it = steps_.emplace(key, IncPeriod(type, count, true, date)).first;
    return it->second;
}

// Sums the component's value over the periods after the paid-through date, or back over paid ones
// for a negative quantity. The date is stepped before each pricing. In a monthly item paid through
// March, a quantity of 2 prices April and May; a quantity of -2 first moves to April, then prices
// March and February and subtracts both.
TMoney TCustomChargeCalcForm::PeriodWalk(TtvnCustomCalc* c, QChar itemKind, const QDate& overrideChargePeriod) {
    RequirePaidThru();
    if (!LocatePaidThruRow())
        throw EMissingPaidThruRow(QStringLiteral("No PaidThru record present for member \"") + QString::number(MemberID) +
                                      QStringLiteral("\" for Charge Code \"") + ChargeCode + u'"',
                                  ChargeCode);
    const TtvnPeriodType k = KindPeriodType(itemKind);
    // May be null: the walk then sets neither a lookup date nor EffectiveDate.
    TtvnCustomCalc* r = FindComponent(ChargeTypeItemField(QStringLiteral("DATE_VARIABLE_CALC_NAME"))
                                          ? ChargeTypeItemField(QStringLiteral("DATE_VARIABLE_CALC_NAME"))->AsString().trimmed()
                                          : QString());
    const int n = ChargeQty;
    QDate d = PeriodOf(PaidThruDataset->FieldByName(QStringLiteral("CHARGE_THRU_DATE")));
    // One period ahead, so that the first step back lands on the last paid period. A discontinuous
    // charge in special reversal mode skips this and starts one period earlier.
    if (n < 0 && !(DiscontinuousCharge && SpecialReversalMode))
        d = StepPeriod(k, 1, d);
    const int m = WalkLength(n);
    const int s = n < 0 ? -1 : 1;
    const bool history = MemberHistoryDataset && MemberHistoryDataset->Active() && ReadsMemberHistory(c);
    const bool monthlyChargeQuarterlyItem = ChargeDateVariableType == u'M' && itemKind == u'Q';
    TMoney amount;
    for (int i = 1; i <= m; ++i) {
        d = StepPeriod(k, s, d);
        // Must come before the value is asked for, so that the history source already shows this
        // period's rows.
        if (history) {
            LimitMemberHistory(d);
            RecordHistoryValue(d);
        }
        if (r) {
            QDate lookupDate = d;
            // The override names the period of the last step. For a monthly charge of quantity 3,
            // i - m runs -2, -1, 0, so an override of June looks up April, May and June. The steps
            // use the charge's period type, not the item's, and the date that limits the history
            // still follows the paid-through row.
            if (DiscontinuousCharge && HasPeriod(overrideChargePeriod))
                lookupDate = StepPeriod(KindPeriodType(ChargeDateVariableType), i - m, overrideChargePeriod);
            // A failure while setting the date is passed on as an error that names the component,
            // in place of the original text.
            try {
                SetLookupDate(r, lookupDate, DateToText(lookupDate));
            } catch (const std::exception&) {
                throw EDuesError(QStringLiteral("Please call support with the following error message: Could not set "
                                                "Lookup Value for Calc object: ") +
                                 r->Name());
            }
            EffectiveDate = lookupDate;
        }
        // A quarterly item of a monthly charge is priced in the 1st, 4th, 7th ... month only.
        if (!(monthlyChargeQuarterlyItem && i % 3 != 1)) {
            // Counts the periods walked, not the ones priced: a quarterly item of a six-month
            // charge sees 1 and then 4.
            Iteration = i;
            amount += c->Value() * s;
        }
    }
    return amount;
}

// The counterpart of PeriodWalk for charges paid by count, and like it an error without a PaidThru
// row. With a paid-through count of 10, a quantity of 2 prices counts 11 and 12; a quantity of -2
// starts from 11, then prices 10 and 9 and subtracts both. EffectiveCount changes before each
// value is asked for and stays at the last count priced.
TMoney TCustomChargeCalcForm::CountWalk(TtvnCustomCalc* c) {
    RequirePaidThru();
    if (!LocatePaidThruRow())
        throw EMissingPaidThruRow(QStringLiteral("No PaidThru record present for member \"") + QString::number(MemberID) +
                                      QStringLiteral("\" for Charge Code \"") + ChargeCode + u'"',
                                  ChargeCode);
    const int n = ChargeQty;
    EffectiveCount = PaidThruDataset->FieldByName(QStringLiteral("CHARGE_THRU_COUNT"))->AsInteger() + (n < 0 ? 1 : 0);
    const int m = WalkLength(n);
    const int s = n < 0 ? -1 : 1;
    TMoney amount;
    for (int i = 1; i <= m; ++i) {
        EffectiveCount += s;
        amount += c->Value() * s;
    }
    return amount;
}

// Asks for one value at the paid-through date and multiplies it by the quantity; nothing is
// walked. The date component is required here. A missing PaidThru row is no error, unlike in the
// walks: the date is then invalid and is passed on as such.
TMoney TCustomChargeCalcForm::ChargeThruItem(TtvnCustomCalc* c) {
    const QString name = ChargeTypeItemField(QStringLiteral("DATE_VARIABLE_CALC_NAME"))
                             ? ChargeTypeItemField(QStringLiteral("DATE_VARIABLE_CALC_NAME"))->AsString().trimmed()
                             : QString();
    TtvnCustomCalc* r = FindComponent(name);
    if (!r)
        throw EDuesError(QStringLiteral("Date Calc Object in Table not found on Form: ") + name);
    RequirePaidThru();
    const QDate d = LocatePaidThruRow() ? PeriodOf(PaidThruDataset->FieldByName(QStringLiteral("CHARGE_THRU_DATE")))
                                        : QDate();
    SetLookupDate(r, d, DateToText(d));
    EffectiveDate = d;
    if (MemberHistoryDataset && MemberHistoryDataset->Active() && ReadsMemberHistory(c))
        LimitMemberHistory(d);
    // Runs even when the component reads no history, whereas PeriodWalk records only for
    // components that do.
    RecordHistoryValue(d);
    return c->Value() * ChargeQty;
}

// Prices once for today, times the signed quantity: a value of 4.00 and a quantity of -2 give
// -8.00. The date component is optional, but a name that is given and not found is an error.
TMoney TCustomChargeCalcForm::TodayItem(TtvnCustomCalc* c) {
    const QString name = ChargeTypeItemField(QStringLiteral("DATE_VARIABLE_CALC_NAME"))
                             ? ChargeTypeItemField(QStringLiteral("DATE_VARIABLE_CALC_NAME"))->AsString().trimmed()
                             : QString();
    TtvnCustomCalc* r = FindComponent(name);
    const QDate today = Today();
    // The text has a fixed form here, month first with a four-digit year, where the other item
    // kinds use DateToText.
    if (r)
        SetLookupDate(r, today, today.toString(QStringLiteral("MM/dd/yyyy")));
    else if (!name.isEmpty())
        throw EDuesError(QStringLiteral("Date Calc Object in Table not found on Form: ") + name);
    EffectiveDate = today;
    RecordHistoryValue(today);
    return c->Value() * ChargeQty;
}

// Puts a figure from the charge into the named constant and then asks the item's own component.
// The two may be the same object, so the constant must be set before the value is read.
TMoney TCustomChargeCalcForm::ConstantItem(TtvnCustomCalc* c) {
    const QString name = ChargeTypeItemField(QStringLiteral("DATE_VARIABLE_CALC_NAME"))
                             ? ChargeTypeItemField(QStringLiteral("DATE_VARIABLE_CALC_NAME"))->AsString().trimmed()
                             : QString();
    // Without a constant component there is nothing to set from the charge: the item is the value
    // of its own component.
    if (!name.isEmpty()) {
        auto* x = dynamic_cast<TtvnConstantCalc*>(FindComponent(name));
        if (!x)
            throw EDuesError(QStringLiteral("Constant Calc Object in Table not found on Form: ") + name);
        const bool master = IsMaster(ChargeDataset);
        // The constant takes the charge amount unless the user sets the unit cost and IsMaster
        // holds for the charge. In that case a separate constant takes the unit cost, while one
        // that is the item's own component keeps what ComputeDetailCharge left in it.
        if (!(UserSetsUnitCost && master))
            x->ConstantValue = ChargeMoney(QStringLiteral("CHARGE_AMOUNT"));
        if (master && UserSetsUnitCost && x != c)
            x->ConstantValue = ChargeMoney(QStringLiteral("CHARGE_UNIT_COST"));
    }
    return c->Value() * ChargeQty;
}

// Appends one item row and adds it to the charge's totals. The item number is read from the charge
// type item under the cursor, so that cursor must still be on the priced item. The totals change
// after Post, so a Post that throws leaves them as they were.
void TCustomChargeCalcForm::AddChargeItem(TMoney amount) {
    TClientDataSet* items = ChargeItemDataset;
    if (!items || !items->Active())
        throw EDuesError(QStringLiteral("The charge item data set must be open to compute charges"));
    int quantity = ChargeQty;
    // A quarterly item of a monthly charge is stored in quarters: 6 months, priced in months 1 and
    // 4, give a quantity of 2.
    if (ChargeDateVariableType == u'M' && itemKind_ == u'Q' && ChargeQty > 2)
        quantity = ChargeQty / 3;
    items->Append();
    items->FieldByName(QStringLiteral("CHARGE_CODE"))->SetAsString(ChargeCode);
    items->FieldByName(QStringLiteral("CHARGE_TABLE_ID"))->SetAsInteger(ChargeID);
    items->FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->SetAsInteger(MemberID);
    items->FieldByName(QStringLiteral("ITEM_NUMBER"))
        ->SetAsInteger(ChargeTypeItemField(QStringLiteral("ITEM_NUMBER"))->AsInteger());
    items->FieldByName(QStringLiteral("ITEM_QUANTITY"))->SetAsInteger(quantity);
    items->FieldByName(QStringLiteral("ITEM_AMOUNT"))->SetAsCurrency(amount);
    items->Post();
    TotalChargeItemAmount += amount;
    ++TotalChargeItemCount;
}

// Copies the history rows of one period into a private data set and points MEMBER_HISTORYDS at it,
// so whatever reads through that source sees this period alone, or no rows when none match. The
// full history keeps its rows, but its cursor is moved to the end.
void TCustomChargeCalcForm::LimitMemberHistory(const QDate& date) {
    TClientDataSet* source = MemberHistoryDataset;
    if (!historyView_) {
        historyView_ = std::make_unique<TClientDataSet>();
        historyView_->SetName(QStringLiteral("MemberHistoryView"));
        // The copy takes its columns from the source once, on first use. Rows are later appended
        // by position, so the source must keep the same columns in the same order.
        for (TField* f : source->DataFields())
            historyView_->FieldDefs().Add(f->FieldName(), f->DataType(), f->Size());
        historyView_->CreateDataSet();
        // The rows are discarded and refilled on each call, so no log of changes is kept for them.
        historyView_->SetLogChanges(false);
    }
    historyView_->EmptyDataSet();
    TField* historyDate = source->FieldByName(QStringLiteral("HISTORY_DATE"));
    const std::vector<TField*> fields = source->DataFields();
    for (source->First(); !source->Eof(); source->Next()) {
        // The whole date must be equal; a row dated elsewhere in the same month does not match.
        if (PeriodOf(historyDate) != date)
            continue;
        QVariantList values;
        for (TField* f : fields)
            values << f->Value();
        historyView_->AppendRecord(values);
    }
    historyView_->First();
    MEMBER_HISTORYDS.SetDataSet(historyView_.get());
}

// Records the history value used for a date, in one row per charge code, date, member and field
// code. A row that is found is edited, so computing a charge again does not add a second one.
// Nothing is recorded when the value data set is closed or the charge type has neither field code;
// FieldCode wins when both are set.
void TCustomChargeCalcForm::RecordHistoryValue(const QDate& date) {
    TClientDataSet* values = MemberHistoryValueDataset;
    if (!values || !values->Active())
        return;
    const TChargeTypeInfo& type = CurrentChargeType();
    QString fieldCode = type.FieldCode;
    const bool fromFieldCode = !fieldCode.isEmpty();
    if (!fromFieldCode)
        fieldCode = type.ChargeHistoryFieldCode;
    if (fieldCode.isEmpty())
        return;
    TField* historyDate = values->FieldByName(QStringLiteral("HISTORY_DATE"));
    const QVariant dateValue = PeriodValueFor(historyDate, date);
    if (values->Locate(QStringLiteral("CHARGE_CODE;HISTORY_DATE;MEMBER_TABLE_ID;FIELD_CODE"),
                       QVariantList{ChargeCode, dateValue, MemberID, fieldCode})) {
        values->Edit();
    } else {
        values->Append();
        values->FieldByName(QStringLiteral("CHARGE_CODE"))->SetAsString(ChargeCode);
        SetPeriod(historyDate, date);
        values->FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->SetAsInteger(MemberID);
        values->FieldByName(QStringLiteral("FIELD_CODE"))->SetAsString(fieldCode);
    }
    // Set for a found row as well, which thereby passes to the charge computed last.
    values->FieldByName(QStringLiteral("CHARGE_TABLE_ID"))->SetAsInteger(ChargeID);
    QString parameter;
    // The charge type's history field code is itself the text when there is one. Otherwise the
    // text is the member's present value of the column that the history structure names for the
    // field code, provided that column belongs to the MEMBER table. In other cases it stays empty.
    if (!type.ChargeHistoryFieldCode.isEmpty()) {
        parameter = type.ChargeHistoryFieldCode;
    } else if (MemberHistoryStructureDataset && MemberHistoryStructureDataset->Active() &&
               MemberHistoryStructureDataset->Locate(QStringLiteral("FIELD_CODE"), fieldCode) &&
               MemberHistoryStructureDataset->FieldByName(QStringLiteral("TABLE_NAME"))->AsString().trimmed().toUpper() ==
                   QLatin1String("MEMBER")) {
        const QString column = MemberHistoryStructureDataset->FieldByName(QStringLiteral("FIELD_NAME"))->AsString().trimmed();
        if (TField* memberField = MemberDataset ? MemberDataset->FindField(column) : nullptr)
            parameter = memberField->AsString();
    }
    TField* parameterString = values->FieldByName(QStringLiteral("PARAMETER_STRING"));
    // A text already in the row is kept, so computing again does not replace it when the member's
    // data has changed since.
    if (parameterString->AsString().isEmpty())
        parameterString->SetAsString(parameter);
    const QString recorded = parameterString->AsString();
    values->Post();
    // Takes the text held by the row, not the one just worked out, so the charge agrees with its
    // history. In a walk over several periods the last one recorded remains. The charge record
    // must accept a field change at this point.
    if (fromFieldCode && type.ChargeHistoryFieldCode.isEmpty())
        ChargeDataset->FieldByName(QStringLiteral("CHARGE_SUBCODE"))->SetAsString(recorded);
}

// Gives a method component its value by asking the database for the amount of the current item.
// The query is built once, but its values are read afresh from the charge, the member and the item
// row on each call, so EffectiveDate and the item cursor must be set before the component is
// asked. No row, or a null amount, gives zero.
void TCustomChargeCalcForm::GenericChargeItemMethodCalcGetValue(TtvnMethodCalc&, TMoney& value) {
    value = TMoney();
    if (!genericItemQuery_) {
        genericItemQuery_ = std::make_unique<TLiteQuery>();
        genericItemQuery_->SetName(QStringLiteral("GetGenericChargeItemAmountQuery"));
        genericItemQuery_->BCDRounding = false;
        genericItemQuery_->SetDatabaseName(DatabaseName);
        genericItemQuery_->SetSQLText(QStringLiteral(
            "Select CHARGE_ITEM_AMOUNT from GET_CHARGE_ITEM_AMOUNT(:CHARGE_CODE, :ITEM_NUMBER, :TARGET_PERIOD, "
            ":MEMBER_TYPE_CODE, :CATEGORY_CODE, :IN_UNIT_COST, :GROSS, :HOURS_WORKED, :PAYRATE, :USE_EFFECTIVE_DATE, "
            ":USE_LOOKUP_VALUE, :MTID, :PRS, :CTID)"));
    }
    TLiteQuery& q = *genericItemQuery_;
    // An error in an earlier run may have left the query open, so it is closed before new values
    // are bound.
    q.Close();
    const auto text = [this](const QString& name) {
        TField* f = ChargeTypeItemField(name);
        return f ? f->AsString() : QString();
    };
    TParams& p = q.Params();
    // Bound by position: the procedure takes its values in this order.
    p[0].SetAsString(ChargeCode);
    p[1].SetAsInteger(ChargeTypeItemField(QStringLiteral("ITEM_NUMBER"))->AsInteger());
    // Today stands in for an invalid date, such as ChargeThruItem sets when there is no PaidThru
    // row.
    if (EffectiveDate.isValid())
        p[2].SetAsDate(EffectiveDate);
    else
        p[2].SetAsDate(Today());
    p[3].SetAsString(MemberDataset ? MemberDataset->FieldByName(QStringLiteral("MEMBER_TYPE_CODE"))->AsString() : QString());
    p[4].SetAsString(GetChargeCategoryCode());
    p[5].SetAsCurrency(ChargeMoney(QStringLiteral("CHARGE_UNIT_COST")));
    p[6].SetAsCurrency(GetChargeGross());
    p[7].SetAsFloat(GetChargeHours());
    p[8].SetAsCurrency(GetChargePayRate());
    p[9].SetAsString(text(QStringLiteral("USE_EFFECTIVE_DATE")));
    p[10].SetAsString(text(QStringLiteral("USE_LOOKUP_VALUE")));
    p[11].SetAsInteger(MemberID);
    p[12].SetAsInteger(ChargeID);
    p[13].SetAsString(GetPayRateSource());
    q.Open();
    if (!q.Eof()) {
        TField* amount = q.Fields()[0];
        if (!amount->IsNull())
            value = amount->AsCurrency();
    }
    q.Close();
}

// Returns the query open, and the query stays owned by the calculator. The next call closes and
// reuses it, so the rows of one call must be read before another is made. The values bound come
// from the arguments alone; nothing is taken from the current charge or member.
TLiteQuery& TCustomChargeCalcForm::GetAllChargeItemAmounts(const QString& chargeCode, const QString& memberType,
                                                          const QString& systemCouncil, const QString& categoryCode,
                                                          const QDate& chargeDate, TMoney gross, double hoursWorked,
                                                          TMoney payrate, int mtid, const QString& payrateSource) {
    if (!allItemsQuery_) {
        allItemsQuery_ = std::make_unique<TLiteQuery>();
        allItemsQuery_->SetName(QStringLiteral("GetAllChargeItemAmountsQuery"));
        allItemsQuery_->SetDatabaseName(DatabaseName);
        allItemsQuery_->SetSQLText(QStringLiteral(
            "Select ITEM_NUMBER, ITEM_AMT from GET_ALL_CHARGE_ITEM_AMOUNTS(:CHARGE_CODE, :MEMBER_TYPE_CODE, "
            ":SYSTEM_COUNCIL, :CATEGORY_CODE, :CHARGE_DATE, :GROSS, :HOURS_WORKED, :PAYRATE, :MTID, :PAYRATE_SOURCE)"));
    }
    TLiteQuery& q = *allItemsQuery_;
    q.Close();
    // The positions follow the order of the parameter names in the statement text, so a change to
    // one needs the same change in the other.
    TParams& p = q.Params();
    p[0].SetAsString(chargeCode);
    p[1].SetAsString(memberType);
    p[2].SetAsString(systemCouncil);
    p[3].SetAsString(categoryCode);
    p[4].SetAsDate(chargeDate);
    p[5].SetAsCurrency(gross);
    p[6].SetAsFloat(hoursWorked);
    p[7].SetAsCurrency(payrate);
    p[8].SetAsInteger(mtid);
    p[9].SetAsString(payrateSource);
    q.Open();
    return q;
}

}  // namespace dues
