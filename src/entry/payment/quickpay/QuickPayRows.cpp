/*
 * Keeps an in-memory table of the active charge types and works out, for a row, what the member
 * owes and what the open transaction pays of it. Open fills the table, and the user's list then
 * numbers SortOrder, which both filters and orders the rows shown. Commands act on the dataset's
 * current row: they make or replace a charge through the engine, then RecalcRow reads the result
 * back from the engine's paid-thru, paid and unpaid datasets. The cursor is therefore shared
 * state, and several methods move it to the first row. The filtered_ flag remembers whether a list
 * is in force while a method lifts the filter for a moment.
 */
#include "entry/payment/quickpay/QuickPayRows.h"

#include "db/access/NoBDELiteQuery.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/records/DuesExceptions.h"
#include "framework/periods/Periods.h"
#include "platform/data/Field.h"

#include <algorithm>
#include <limits>

namespace {

// Listed rows are numbered from 0 upward, so this value sorts an added row before all of them.
constexpr int kAddedRowOrder = -9999;

TField* Fld(TDataSet& rows, const char* name) { return rows.FieldByName(QString::fromLatin1(name)); }

// Null reads as 0, so a blank quantity can be counted from and a blank charge key means no charge.
int IntOf(TDataSet& rows, const char* name) {
    TField* f = Fld(rows, name);
    return f->IsNull() ? 0 : f->AsInteger();
}

TMoney MoneyOf(TDataSet& rows, const char* name) {
    TField* f = Fld(rows, name);
    return f->IsNull() ? TMoney() : f->AsCurrency();
}

// Keeps a null count apart from a count of 0, which would show as a number.
void SetOrClear(TField* field, int value, bool clear) {
    if (clear)
        field->Clear();
    else
        field->SetAsInteger(value);
}

TMoney Abs(TMoney value) { return value < TMoney() ? -value : value; }

}  // namespace

// Splits at commas, trims each item and takes off one pair of enclosing quotes; items left empty
// are dropped. For example, "D", W ,,"" gives D and W. The size test keeps a lone quote mark,
// which both starts and ends with a quote, from being taken for a pair.
QStringList QuickPayListCodes(const QString& fieldList) {
    QStringList codes;
    for (QString item : fieldList.split(u',', Qt::SkipEmptyParts)) {
        item = item.trimmed();
        if (item.size() >= 2 && item.startsWith(u'"') && item.endsWith(u'"'))
            item = item.mid(1, item.size() - 2);
        if (!item.isEmpty())
            codes << item;
    }
    return codes;
}

TQuickPayRows::TQuickPayRows(TCustDuesActivityDataForm& engine) : engine_(engine) {
    QuickPaidThruBDS.SetName(QStringLiteral("QuickPaidThruBDS"));
    auto& defs = QuickPaidThruBDS.FieldDefs();
    // The first six fields must stay in the order of the columns in Open's select, because Open
    // copies them by index.
    defs.Add(QStringLiteral("CHARGE_CODE"), TFieldType::ftString, 35, false);
    defs.Add(QStringLiteral("DESCRIPTION"), TFieldType::ftString, 50, false);
    defs.Add(QStringLiteral("DATE_VARIABLE_TYPE"), TFieldType::ftString, 1, false);
    defs.Add(QStringLiteral("PAID_THRU_FLAGS"), TFieldType::ftInteger, 0, false);
    defs.Add(QStringLiteral("SPLIT_CHARGE_FLAGS"), TFieldType::ftInteger, 0, false);
    defs.Add(QStringLiteral("USER_INPUTS_COST"), TFieldType::ftString, 1, false);
    defs.Add(QStringLiteral("SortOrder"), TFieldType::ftInteger, 0, false);
    defs.Add(QStringLiteral("OwedQuantity"), TFieldType::ftInteger, 0, false);
    defs.Add(QStringLiteral("OwedAmount"), TFieldType::ftCurrency, 0, false);
    defs.Add(QStringLiteral("ToPayQuantity"), TFieldType::ftInteger, 0, false);
    defs.Add(QStringLiteral("ToPayAmount"), TFieldType::ftCurrency, 0, false);
    defs.Add(QStringLiteral("PaidThruDate"), TFieldType::ftDate, 0, false);
    defs.Add(QStringLiteral("PaidThruCount"), TFieldType::ftInteger, 0, false);
    defs.Add(QStringLiteral("PaidThruInfo"), TFieldType::ftString, 35, false);
    defs.Add(QStringLiteral("DetailInfo"), TFieldType::ftString, 100, false);
    defs.Add(QStringLiteral("Gross"), TFieldType::ftCurrency, 0, false);
    defs.Add(QStringLiteral("Hours"), TFieldType::ftFloat, 0, false);
    defs.Add(QStringLiteral("Rate"), TFieldType::ftFloat, 0, false);
    defs.Add(QStringLiteral("NewPaidThruDate"), TFieldType::ftDate, 0, false);
    defs.Add(QStringLiteral("UnitCost"), TFieldType::ftCurrency, 0, false);
    defs.Add(QStringLiteral("CTID_Paid"), TFieldType::ftInteger, 0, false);
    defs.Add(QStringLiteral("CTID_Unpaid"), TFieldType::ftInteger, 0, false);
    QuickPaidThruBDS.SetLogChanges(false);
    // A row passes when it has a SortOrder, whatever the number. The filter takes effect only
    // while SetFiltered(true) is in force.
    QuickPaidThruBDS.SetOnFilterRecord([](TDataSet& rows, bool& accept) { accept = !Fld(rows, "SortOrder")->IsNull(); });
}

// Rebuilds the table from nothing, so charge keys and computed values held in the old rows are
// gone and the rows need a recalculation afterwards. The list remembered in userList_ is applied
// at the end, which is why ApplyUserList may be called before the table is open.
void TQuickPayRows::Open() {
    if (QuickPaidThruBDS.Active())
        QuickPaidThruBDS.Close();
    QuickPaidThruBDS.CreateDataSet();
    TLiteQuery query;
    query.SetDatabaseName(TCustDuesActivityDataForm::DatabaseAlias());
    query.SetSQLText(QStringLiteral("select CT.CHARGE_CODE, CT.DESCRIPTION, CT.DATE_VARIABLE_TYPE, CT.PAID_THRU_FLAGS, "
                                    "CT.SPLIT_CHARGE_FLAGS, CT.USER_INPUTS_COST From Charge_Type CT "
                                    "where CT.Active_Charge = 'T'"));
    query.Open();
    for (; !query.Eof(); query.Next()) {
        QuickPaidThruBDS.Append();
        // Indexes 3 and 4 are the two integer flag fields; the other four are text. Text is
        // trimmed so that codes match the trimmed codes of the user's list in Locate.
        for (int i = 0; i < 6; ++i) {
            TField* from = query.Fields()[i];
            TField* to = QuickPaidThruBDS.Fields()[i];
            if (from->IsNull())
                to->Clear();
            else if (i == 3 || i == 4)
                to->SetAsInteger(from->AsInteger());
            else
                to->SetAsString(from->AsString().trimmed());
        }
        const QString code = Fld(QuickPaidThruBDS, "CHARGE_CODE")->AsString();
        if (ShowDetail && ShowDetail(code))
            Fld(QuickPaidThruBDS, "DetailInfo")->SetAsString(QString());
        QuickPaidThruBDS.Post();
    }
    ApplyUserList(userList_);
}

// The one place where filter, sort order and filtered_ are set together. It ends on the first row,
// so a caller that needs a certain row must locate it again afterwards.
void TQuickPayRows::ApplyFilterAndOrder(bool filtered) {
    filtered_ = filtered;
    QuickPaidThruBDS.SetFiltered(filtered);
    QuickPaidThruBDS.SetIndexFieldNames(filtered ? QStringLiteral("SortOrder") : QStringLiteral("DESCRIPTION"));
    QuickPaidThruBDS.First();
}

void TQuickPayRows::ApplyUserList(const QString& fieldList) {
    // Stored before the check, so that a list given while the table is closed is used by the next
    // Open.
    userList_ = fieldList;
    if (!QuickPaidThruBDS.Active())
        return;
    // With the filter off, rows without a SortOrder can be reached too, both by the clearing loop
    // and by Locate below.
    QuickPaidThruBDS.SetFiltered(false);
    for (QuickPaidThruBDS.First(); !QuickPaidThruBDS.Eof(); QuickPaidThruBDS.Next()) {
        if (Fld(QuickPaidThruBDS, "SortOrder")->IsNull())
            continue;
        QuickPaidThruBDS.Edit();
        Fld(QuickPaidThruBDS, "SortOrder")->Clear();
        QuickPaidThruBDS.Post();
    }
    const QStringList codes = QuickPayListCodes(fieldList);
    // A saved code that is no longer an active charge type is passed over.
    int position = 0;
    for (const QString& code : codes) {
        if (!QuickPaidThruBDS.Locate(QStringLiteral("CHARGE_CODE"), code))
            continue;
        QuickPaidThruBDS.Edit();
        // The number goes up only for codes that are found, so D, X, W with X unknown gives D 0
        // and W 1. A code listed twice keeps its later number: D, W, D ends as W 1, D 2.
        Fld(QuickPaidThruBDS, "SortOrder")->SetAsInteger(position++);
        QuickPaidThruBDS.Post();
    }
    // When no code was found, position is still 0 and the filter stays off, so a list of nothing
    // but outdated codes shows every charge type instead of an empty grid.
    ApplyFilterAndOrder(position > 0);
}

// Walks the rows under the filter and order in force and returns to the bookmarked row, so the
// caller's current row survives.
QStringList TQuickPayRows::ShownCodes() {
    QStringList codes;
    if (!QuickPaidThruBDS.Active())
        return codes;
    const TBookmark here = QuickPaidThruBDS.GetBookmark();
    for (QuickPaidThruBDS.First(); !QuickPaidThruBDS.Eof(); QuickPaidThruBDS.Next())
        codes << Code();
    QuickPaidThruBDS.GotoBookmark(here);
    return codes;
}

// Makes two passes when a list is in force: the filtered rows in list order, then, with the filter
// off, the rows without a SortOrder by description. Without a list the first pass is skipped and
// every row comes back unchecked. The cursor ends on the first row.
std::vector<TQuickPaySetupItem> TQuickPayRows::SetupItems() {
    std::vector<TQuickPaySetupItem> items;
    if (!QuickPaidThruBDS.Active())
        return items;
    const bool filtered = filtered_;
    if (filtered)
        for (QuickPaidThruBDS.First(); !QuickPaidThruBDS.Eof(); QuickPaidThruBDS.Next())
            items.push_back({Code(), Fld(QuickPaidThruBDS, "DESCRIPTION")->AsString(), true});
    QuickPaidThruBDS.SetFiltered(false);
    QuickPaidThruBDS.SetIndexFieldNames(QStringLiteral("DESCRIPTION"));
    for (QuickPaidThruBDS.First(); !QuickPaidThruBDS.Eof(); QuickPaidThruBDS.Next())
        if (!filtered || Fld(QuickPaidThruBDS, "SortOrder")->IsNull())
            items.push_back({Code(), Fld(QuickPaidThruBDS, "DESCRIPTION")->AsString(), false});
    // Puts back the filter and order that the second pass replaced; filtered_ itself was not
    // touched in between.
    ApplyFilterAndOrder(filtered);
    return items;
}

// Writes the form that QuickPayListCodes reads: checked items D and W give "D","W". With nothing
// checked the list is empty, which ApplyUserList takes as showing every row.
QString TQuickPayRows::FieldListOf(const std::vector<TQuickPaySetupItem>& items) {
    QStringList quoted;
    for (const TQuickPaySetupItem& item : items)
        if (item.checked)
            quoted << u'"' + item.code + u'"';
    return quoted.join(u',');
}

// While no list is in force every row is shown, so nothing is left to offer and the result is
// empty. SetupItems leaves the cursor on the first row.
std::vector<TQuickPaySetupItem> TQuickPayRows::EligibleCharges() {
    const QStringList shown = ShownCodes();
    std::vector<TQuickPaySetupItem> all = SetupItems();
    std::vector<TQuickPaySetupItem> out;
    for (const TQuickPaySetupItem& item : all)
        if (!shown.contains(item.code))
            out.push_back(item);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.description < b.description; });
    return out;
}

QString TQuickPayRows::Code() { return Fld(QuickPaidThruBDS, "CHARGE_CODE")->AsString(); }

bool TQuickPayRows::LocateCode(const QString& chargeCode) {
    return QuickPaidThruBDS.Active() && QuickPaidThruBDS.Locate(QStringLiteral("CHARGE_CODE"), chargeCode);
}

// Builds the owed values in two steps, first from the paid-thru row and then by adding the row's
// own unpaid charge; the to-pay values are copied from its paid charge. CTID_Paid and CTID_Unpaid
// link the row to those charges. The lookups move the cursors of the engine's datasets.
void TQuickPayRows::RecalcRow() {
    TClientDataSet& row = QuickPaidThruBDS;
    if (!row.Active() || row.IsEmpty())
        return;
    row.Edit();
    const QString code = Code();
    const QString letterText = Fld(row, "DATE_VARIABLE_TYPE")->AsString().trimmed().left(1).toUpper();
    const QChar letter = letterText.isEmpty() ? QChar() : letterText.at(0);
    const bool money = letter == u'Z';
    TField* owedQuantity = Fld(row, "OwedQuantity");
    TField* owedAmount = Fld(row, "OwedAmount");
    // Cleared first because the unpaid charge is added further down. Otherwise a row with no
    // paid-thru entry and an unpaid quantity of 2 would show 2, then 4, then 6 with each
    // recalculation.
    owedQuantity->Clear();
    owedAmount->Clear();
    TClientDataSet* paidThru = engine_.PaidThruBDS.get();
    const bool found = paidThru && paidThru->Active() && paidThru->Locate(QStringLiteral("CHARGE_CODE"), code);
    if (!found) {
        Fld(row, "PaidThruDate")->Clear();
        Fld(row, "PaidThruCount")->Clear();
        Fld(row, "PaidThruInfo")->Clear();
    } else {
        TField* dateField = paidThru->FieldByName(QStringLiteral("PAID_THRU_DATE"));
        TField* countField = paidThru->FieldByName(QStringLiteral("PAID_THRU_COUNT"));
        const QDate date = dateField->IsNull() ? QDate() : dateField->AsDate();
        const bool hasCount = !countField->IsNull();
        const int count = hasCount ? countField->AsInteger() : 0;
        if (date.isValid())
            Fld(row, "PaidThruDate")->SetAsDate(date);
        else
            Fld(row, "PaidThruDate")->Clear();
        SetOrClear(Fld(row, "PaidThruCount"), count, !hasCount);
        // A valid date is shown as a period of the charge's own type; a row without a usable type
        // letter, or a money row, falls back to the count if there is one.
        if (date.isValid() && !letter.isNull() && letter != u' ' && !money)
            Fld(row, "PaidThruInfo")->SetAsString(PeriodToString(PeriodTypeFromString(QString(letter)), date));
        else if (hasCount)
            Fld(row, "PaidThruInfo")->SetAsString(QString::number(count));
        else
            Fld(row, "PaidThruInfo")->Clear();
        // For a money row nothing is derived from dates or counts; what it owes can come only from
        // its unpaid charge.
        if (!money) {
            if (date.isValid()) {
                QDate working;
                // When the option cannot be read, working stays invalid and the owed values are
                // left blank; the rest of the row is still computed.
                try {
                    working = engine_.OptionPeriod(QStringLiteral("WorkingPeriod"));
                } catch (const std::exception&) {
                }
                const QString typeText = engine_.OptionValue ? engine_.OptionValue(QStringLiteral("PeriodTypeStr")) : QString();
                // The owed periods are counted in the system's period type, not in the charge's
                // own letter used for PaidThruInfo. "M" stands in when the option is missing or
                // empty.
                const TtvnPeriodType systemType = PeriodTypeFromString(typeText.isEmpty() ? QStringLiteral("M") : typeText);
                if (working.isValid()) {
                    const int owed = PeriodCount(systemType, date, working);
                    // A member paid beyond the working period owes nothing.
                    if (owed >= 0) {
                        owedQuantity->SetAsInteger(owed);
                        owedAmount->SetAsCurrency(owed > 0 ? engine_.CalculateChargeAmount(code, owed) : TMoney());
                    }
                }
            } else if (hasCount) {
                // This difference may be negative; with a system count of 5 and a paid count of 7
                // it is -2, which the check before Post clears unless an unpaid charge lifts it to
                // 1 or more. No amount is computed on this path.
                owedQuantity->SetAsInteger(engine_.GetSystemCountForCharge(code) - count);
            }
        }
    }
    // What this transaction pays of the row now.
    const int paidKey = IntOf(row, "CTID_Paid");
    if (paidKey != 0 && engine_.PaidChargeBDS.Active() &&
        engine_.PaidChargeBDS.Locate(QStringLiteral("CHARGE_TABLE_ID"), paidKey)) {
        Fld(row, "ToPayQuantity")->SetAsInteger(IntOf(engine_.PaidChargeBDS, "CHARGE_QUANTITY"));
        Fld(row, "ToPayAmount")->SetAsCurrency(MoneyOf(engine_.PaidChargeBDS, "CHARGE_AMOUNT"));
    } else {
        // A key of a charge this transaction no longer holds (or of an earlier transaction) goes.
        Fld(row, "CTID_Paid")->Clear();
        Fld(row, "ToPayQuantity")->Clear();
        Fld(row, "ToPayAmount")->Clear();
    }
    const int unpaidKey = IntOf(row, "CTID_Unpaid");
    if (unpaidKey != 0 && engine_.UnpaidChargeBDS.Active() &&
        engine_.UnpaidChargeBDS.Locate(QStringLiteral("CHARGE_TABLE_ID"), unpaidKey)) {
        // Added to what the paid-thru row gave: 3 periods owed plus an unpaid charge of 2 shows 5.
        // IntOf and MoneyOf let the sum start from 0 when the field is blank.
        owedQuantity->SetAsInteger(IntOf(row, "OwedQuantity") + IntOf(engine_.UnpaidChargeBDS, "CHARGE_QUANTITY"));
        owedAmount->SetAsCurrency(MoneyOf(row, "OwedAmount") + MoneyOf(engine_.UnpaidChargeBDS, "CHARGE_AMOUNT"));
    } else {
        Fld(row, "CTID_Unpaid")->Clear();
    }
    // Must follow the addition above, since it judges the total. Zero or negative quantities show
    // as blank, as do amounts of less than 10 ticks either way; exactly 10 ticks stays.
    if (!owedQuantity->IsNull() && owedQuantity->AsInteger() < 1)
        owedQuantity->Clear();
    if (!owedAmount->IsNull() && Abs(owedAmount->AsCurrency()) < TMoney::FromTicks(10))
        owedAmount->Clear();
    row.Post();
}

// RecalcRow changes neither SortOrder nor DESCRIPTION, the fields the rows are sorted by, so
// posting a row does not shift it during the walk.
void TQuickPayRows::RecalcAllRows() {
    if (!QuickPaidThruBDS.Active())
        return;
    const TBookmark here = QuickPaidThruBDS.GetBookmark();
    for (QuickPaidThruBDS.First(); !QuickPaidThruBDS.Eof(); QuickPaidThruBDS.Next())
        RecalcRow();
    QuickPaidThruBDS.GotoBookmark(here);
}

void TQuickPayRows::SetPayNowQuantity(int quantity) {
    // Checked before the engine is called, so a refused quantity changes nothing: Increase at
    // 32767 asks for 32768 and throws. Negative quantities within the range pass.
    if (quantity < std::numeric_limits<qint16>::min() || quantity > std::numeric_limits<qint16>::max())
        throw dues::EDuesError(QStringLiteral("%1 is not within the valid range of a quantity (-32768 to 32767).").arg(quantity));
    if (!QuickPaidThruBDS.Active() || QuickPaidThruBDS.IsEmpty())
        return;
    engine_.CreateOrReplaceCharge(QuickPaidThruBDS, quantity);
    RecalcRow();
}

// Makes a charge with Pay off from the row's detail values and stores its key in CTID_Unpaid,
// through which RecalcRow then finds it and adds it to the owed values. A quantity of 0 does
// nothing.
void TQuickPayRows::SetOwedQuantity(int quantity) {
    if (!QuickPaidThruBDS.Active() || QuickPaidThruBDS.IsEmpty() || quantity == 0)
        return;
    if (!engine_.UnpaidChargeBDS.Active())
        throw dues::EDuesError(QStringLiteral("No transaction is open."));
    TProgramCharge charge;
    charge.Code = Code();
    charge.Quantity = quantity;
    charge.Hours = Fld(QuickPaidThruBDS, "Hours")->IsNull() ? 0.0 : Fld(QuickPaidThruBDS, "Hours")->AsFloat();
    charge.Rate = Fld(QuickPaidThruBDS, "Rate")->IsNull() ? 0.0 : Fld(QuickPaidThruBDS, "Rate")->AsFloat();
    charge.Gross = MoneyOf(QuickPaidThruBDS, "Gross");
    charge.UnitCost = MoneyOf(QuickPaidThruBDS, "UnitCost");
    if (!Fld(QuickPaidThruBDS, "NewPaidThruDate")->IsNull())
        charge.PaidThruDate = Fld(QuickPaidThruBDS, "NewPaidThruDate")->AsDate();
    charge.Pay = false;
    std::optional<int> made;
    // The payment screen, when there is one, gets the first chance to make the charge; if it
    // returns no key, the engine makes it directly.
    if (engine_.PaymentScreen)
        made = engine_.PaymentScreen->MakeAKeyboardCharge(charge);
    const int key = made ? *made : engine_.MakeProgramCharge(charge);
    QuickPaidThruBDS.Edit();
    Fld(QuickPaidThruBDS, "CTID_Unpaid")->SetAsInteger(key);
    QuickPaidThruBDS.Post();
    RecalcRow();
}

int TQuickPayRows::ToPayQuantity() { return QuickPaidThruBDS.Active() ? IntOf(QuickPaidThruBDS, "ToPayQuantity") : 0; }
int TQuickPayRows::OwedQuantity() { return QuickPaidThruBDS.Active() ? IntOf(QuickPaidThruBDS, "OwedQuantity") : 0; }

bool TQuickPayRows::IsMoneyRow() {
    return QuickPaidThruBDS.Active() &&
           Fld(QuickPaidThruBDS, "DATE_VARIABLE_TYPE")->AsString().trimmed().startsWith(u'Z', Qt::CaseInsensitive);
}

// The order of the test matters: IsMoneyRow is false while the table is closed, so the amount is
// not read then.
bool TQuickPayRows::CanPayPart() { return IsMoneyRow() && !MoneyOf(QuickPaidThruBDS, "OwedAmount").IsZero(); }

void TQuickPayRows::Increase() { SetPayNowQuantity(ToPayQuantity() + 1); }
void TQuickPayRows::Decrease() { SetPayNowQuantity(ToPayQuantity() - 1); }
void TQuickPayRows::Clear() { SetPayNowQuantity(0); }

void TQuickPayRows::PayOwed() {
    // The owed quantity comes on top of what is already being paid, because the new quantity
    // replaces the old one: 3 owed with 2 being paid asks for 5.
    if (OwedQuantity() != 0)
        SetPayNowQuantity(OwedQuantity() + ToPayQuantity());
}

void TQuickPayRows::PayAllOwed() {
    if (!QuickPaidThruBDS.Active())
        return;
    // An exception from one row ends the walk there; the rows after it are not reached and the
    // cursor does not go back to the first row.
    for (QuickPaidThruBDS.First(); !QuickPaidThruBDS.Eof(); QuickPaidThruBDS.Next())
        PayOwed();
    QuickPaidThruBDS.First();
}

// Gives the row a SortOrder so that it passes the filter, then sets a quantity of one on it. The
// user's list is not changed, so the next ApplyUserList clears the added number again.
void TQuickPayRows::AddCharge(const QString& chargeCode, bool payNow) {
    if (!QuickPaidThruBDS.Active())
        return;
    // The charge type is normally hidden by the filter, and Locate has to reach it. Both ways out
    // put the filter back through ApplyFilterAndOrder.
    QuickPaidThruBDS.SetFiltered(false);
    const bool found = QuickPaidThruBDS.Locate(QStringLiteral("CHARGE_CODE"), chargeCode);
    if (!found) {
        ApplyFilterAndOrder(filtered_);
        throw dues::EDuesError(QStringLiteral("%1 is not an active charge type.").arg(chargeCode));
    }
    // The new row comes first while the list is shown in its order.
    QuickPaidThruBDS.Edit();
    Fld(QuickPaidThruBDS, "SortOrder")->SetAsInteger(kAddedRowOrder);
    QuickPaidThruBDS.Post();
    const bool filtered = filtered_;
    ApplyFilterAndOrder(filtered);
    // ApplyFilterAndOrder has moved to the first row, and the quantity methods work on the current
    // row, so the added one must be found again.
    LocateCode(chargeCode);
    if (payNow)
        SetPayNowQuantity(1);
    else
        SetOwedQuantity(1);
}
