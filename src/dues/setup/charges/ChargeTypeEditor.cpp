/*
 * Lists, adds, saves and deletes the charges of the payment-charge editor, where one row joins a
 * charge type to one of its items. Charges and Rates read rows that the caller edits and hands
 * back to Save, SaveRates or Delete. Each writing method makes its changes in one transaction
 * scope, and WriteRates runs inside the scope its caller has opened. A row remembers the code it
 * was read under, which is how Save tells a changed code from an unchanged one. Rule violations
 * are raised as EChargeSetupError.
 */
#include "dues/setup/charges/ChargeTypeEditor.h"

#include "db/access/NoBDELiteQuery.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "db/connection/tvnDatabase.h"
#include "db/login/ServiceAccount.h"
#include "dues/setup/charges/ChargeSetupText.h"
#include "platform/data/Field.h"
#include "platform/data/Money.h"

#include <exception>

namespace dues {

const QString TChargeTypeEditor::kAddBasicDuesQuestion = QStringLiteral(
    "You are about to add a new charge which will be included as part of the Basic Monthly Dues. It will be "
    "calculated in addition to IO per-capita (9), IO Pension (25) and Local dues (10).  It will be itemized "
    "separately on official receipts and certain accounting reports using the receipt code entered.  Continue?");
const QString TChargeTypeEditor::kAddWorkingDuesQuestion = QStringLiteral(
    "You are about to add a new charge which will be included as part of the Working Dues. It will be calculated "
    "in addition to any existing active Working dues charges.  It will be itemized separately on official "
    "receipts and certain accounting reports using the receipt code entered.  Continue?");
const QString TChargeTypeEditor::kAddLocalQuestion = QStringLiteral("You are about to add a new local charge. Continue?");
const QString TChargeTypeEditor::kDeleteQuestion =
    QStringLiteral("You are about to delete a charge. This cannot be undone. Continue?");
// Delete answers with this text when it has only set the charge inactive.
const QString TChargeTypeEditor::kUsedWarning = QStringLiteral(
    "This charge has been used in payments and cannot be deleted. The charge will be set to Inactive.");

namespace {

// These limits apply to trimmed text. The code size also bounds the local code and a rate's lookup
// value.
constexpr int kCodeSize = 35;
constexpr int kDescriptionSize = 50;
constexpr int kReceiptCodeSize = 2;  // the editor's mask

// Charges reads this list by column position, and appends a further condition to it, so the text
// must end inside its Where clause. The Case yields the TChargeCategory numbers and tests the code
// before the receipt code: a "D" item with receipt code 12 lands in 10, not 13. The join leaves
// out items of "D" below 3. A charge type without an item has a null receipt code and so does not
// pass the Where.
const char* const kChargeList =
    "Select CT.Charge_Code, CTI.Description, CT.Active_Charge, CT.User_Inputs_Cost,CT.IO_RESTRICTED, "
    "CTI.Item_Number, CTI.Calc_Name,  CTI.Date_Variable_Type, CTI.Active_Charge Active_Charge_Item, CTI.IO_Code, "
    "CTI.Local_Code, CTI.Date_Variable_Calc_Name, CTI.Charge_Code, CTI.Use_Effective_Date, CTI.Use_Lookup_Value, "
    "CTI.Use_Formula, CT.DESCRIPTION CHARGE_DESCRIPTION, Case when CTI.Charge_Code = ('D') then 10 when "
    "CTI.Charge_Code = ('W') then 11 when CTI.IO_Code in ('12','11') then 13 when CTI.IO_Code in ('1','3') then 12 "
    "else 20 end SortGroup from Charge_Type CT Left Outer Join Charge_Type_Item CTI on CTI.Charge_Code = "
    "CT.Charge_Code and (   ((CTI.Charge_Code = 'D') and (CTI.Item_Number >= 3))   or (CTI.Charge_Code <> 'D')   ) "
    "Where not CTI.IO_Code in ('2', '4', '5','6',  '7')";

QString Text(TLiteQuery& q, int column) { return q.Fields()[column]->AsString().trimmed(); }

// Only an empty text becomes NULL; nothing is trimmed here.
QVariant OrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

// An empty constant amount is written as zero, while an empty minimum or maximum is written as
// NULL, which keeps "no limit entered" apart from a limit of 0. Text that does not parse is
// refused with the text as it was typed, and since this runs while the insert's parameters are
// built, that insert is not sent.
QVariant MoneyOrNull(const QString& text, bool zeroWhenEmpty) {
    if (text.trimmed().isEmpty())
        return zeroWhenEmpty ? QVariant::fromValue(TMoney()) : QVariant();
    const std::optional<TMoney> amount = TMoney::Parse(text.trimmed());
    if (!amount)
        throw EChargeSetupError(QStringLiteral("\"") + text + QStringLiteral("\" is not an amount."));
    return QVariant::fromValue(*amount);
}

}  // namespace

// The entries stand in the order of their SortGroup numbers, the order in which Charges sorts its
// rows. The two categories with an empty last text have no caption for adding a charge.
QList<TChargeCategoryInfo> TChargeTypeEditor::Categories() {
    return {{ccBasicDues, QStringLiteral("Basic Dues"), QStringLiteral("Add Basic Dues Charge")},
            {ccWorkingDues, QStringLiteral("Working Dues"), QStringLiteral("Add Working Dues Charge")},
            {ccInitiationFees, QStringLiteral("Initiation Fees"), QString()},
            {ccDifferenceInDues, QStringLiteral("Difference in Dues"), QString()},
            {ccLocalCharges, QStringLiteral("Local Charges"), QStringLiteral("Add Local Charge")}};
}

// The codes are compared as whole texts, so "13" is not caught by "1", and "8" is free.
// AddDuesItem and CheckSave both use this list.
QStringList TChargeTypeEditor::ReservedReceiptCodes() {
    return QStringLiteral("1,2,3,4,5,6,7,9,10,11,12,25").split(u',');
}

// Two identities must both be administrators: the program's user and the user the database
// connection runs under. The first test needs no query, so an ordinary program user is answered at
// once. The table rdb$database has exactly one row in Firebird, which makes it a source for
// current_user.
bool TChargeTypeEditor::SeesAllReceiptCodes(const QString& programUser) const {
    if (!IsDatabaseAdminUser(programUser))
        return false;
    return IsDatabaseAdminUser(SelectOne(database_, QStringLiteral("select current_user from rdb$database")).toString());
}

// Without allCodes, items with receipt code 11 are left out by the database and never reach the
// caller.
QList<TChargeRow> TChargeTypeEditor::Charges(bool allCodes) const {
    TLiteQuery q;
    q.SetDatabaseName(database_.DatabaseName);
    QString sql = QString::fromLatin1(kChargeList);
    if (!allCodes)
        sql += QStringLiteral(" and  CTI.IO_Code <> '11'");
    q.SetSQLText(sql);
    q.Open();
    QList<TChargeRow> rows;
    for (; !q.Eof(); q.Next()) {
        TChargeRow r;
        r.ChargeCode = Text(q, 0);
        r.Description = Text(q, 1);
        r.ActiveCharge = Text(q, 2);
        r.UserInputsCost = Text(q, 3);
        r.IoRestricted = Text(q, 4);
        r.ItemNumber = q.Fields()[5]->AsInteger();
        r.CalcName = Text(q, 6);
        r.DateVariableType = Text(q, 7);
        r.ActiveChargeItem = Text(q, 8);
        r.IoCode = Text(q, 9);
        r.LocalCode = Text(q, 10);
        r.DateVariableCalcName = Text(q, 11);
        // Column 12 is skipped because it is the item's copy of the charge code, already read from
        // the charge type as column 0. Inserting a column into the list would shift each number
        // after it.
        r.UseEffectiveDate = Text(q, 13);
        r.UseLookupValue = Text(q, 14);
        r.UseFormula = Text(q, 15);
        r.ChargeDescription = Text(q, 16);
        r.SortGroup = q.Fields()[17]->AsInteger();
        // Kept apart from ChargeCode so that Save can find the stored rows after the user has
        // typed another code.
        r.OriginalCode = r.ChargeCode;
        rows << r;
    }
    q.Close();
    // The query has no order of its own, so the order is made here: by category number, then by
    // description regardless of letter case. Rows equal in both keep the order in which they were
    // read.
    std::stable_sort(rows.begin(), rows.end(), [](const TChargeRow& a, const TChargeRow& b) {
        if (a.SortGroup != b.SortGroup)
            return a.SortGroup < b.SortGroup;
        return a.Description.compare(b.Description, Qt::CaseInsensitive) < 0;
    });
    return rows;
}

namespace {

// The statement must deliver the code first and its description second; those are the columns
// taken. The DEFAULT entry is added after the query's rows, so it is present even when the table
// is empty.
QList<std::pair<QString, QString>> Choices(TDatabase& database, const QString& sql, const QString& defaultText) {
    TLiteQuery q;
    q.SetDatabaseName(database.DatabaseName);
    q.SetSQLText(sql);
    q.Open();
    QList<std::pair<QString, QString>> choices;
    for (; !q.Eof(); q.Next())
        choices << std::pair{Text(q, 0), Text(q, 1)};
    q.Close();
    choices << std::pair{QStringLiteral("DEFAULT"), defaultText};
    return choices;
}

}  // namespace

// A class is offered when its inactive flag is 'F' or null; the null test is needed because a null
// never equals 'F'.
QList<std::pair<QString, QString>> TChargeTypeEditor::JobClassChoices() const {
    return Choices(database_,
                   QStringLiteral("Select jcc.JOB_CLASS_CODE, jcc.JOB_CLASS_DESCRIPTION, (select first 1 job_class_rate.rate from "
                                  "job_class_rate where (job_class_rate.JOB_CLASS_CODE = jcc.job_class_code) and "
                                  "(job_class_rate.effective_date <= current_timestamp) order by job_class_rate.EFFECTIVE_DATE desc) "
                                  "as rate FROM JOB_CLASS_CODE jcc WHERE (jcc.INACTIVE_CLASS = 'F') or (jcc.Inactive_Class is null) "
                                  "ORDER BY jcc.JOB_CLASS_CODE"),
                   QStringLiteral("Use for default rate for unlisted classes"));
}

QList<std::pair<QString, QString>> TChargeTypeEditor::CouncilChoices() const {
    return Choices(database_, QStringLiteral("Select SYSTEM_COUNCIL_ID, DESCRIPTION from System_Council"),
                   QStringLiteral("Use for default rate for unlisted councils"));
}

// Rows come grouped by lookup value with the newest date first, so undated rows, stored under
// 12/30/1899, follow the dated ones of the same value. An item without rates gives an empty list.
QList<TRateRow> TChargeTypeEditor::Rates(const QString& chargeCode, int itemNumber) const {
    TLiteQuery q;
    q.SetDatabaseName(database_.DatabaseName);
    q.SetSQLText(QStringLiteral(
        "select FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, CALCULATION_TYPE_CODE, CONSTANT_AMOUNT, MULTIPLIER, MIN_AMT, "
        "MAX_AMT, ROUNDOFF_METHOD, ROUNDOFF_DECIMAL_PLACES from CALC_FORMULA where CHARGE_CODE = :CODE and "
        "ITEM_NUMBER = :ITEM order by FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE desc"));
    q.ParamByName(QStringLiteral("CODE")).SetAsString(chargeCode);
    q.ParamByName(QStringLiteral("ITEM")).SetAsInteger(itemNumber);
    q.Open();
    QList<TRateRow> rows;
    for (; !q.Eof(); q.Next()) {
        TRateRow r;
        r.FormulaLookupValue = Text(q, 0);
        const QDate date = q.Fields()[1]->AsDate();
        // The stored day 12/30/1899 becomes a null date here, and StoredEffectiveDate turns it
        // back into that day when WriteRates looks for the row by its key.
        r.EffectiveDate = IsNoEffectiveDate(date) ? QDate() : date;
        r.CalculationTypeCode = Text(q, 2);
        // A NULL amount is kept as empty text instead of "0.00", so an unset minimum or maximum is
        // written back as NULL by MoneyOrNull.
        r.ConstantAmount = q.Fields()[3]->IsNull() ? QString() : q.Fields()[3]->AsCurrency().ToString(2);
        r.Multiplier = q.Fields()[4]->AsFloat();
        r.MinAmt = q.Fields()[5]->IsNull() ? QString() : q.Fields()[5]->AsCurrency().ToString(2);
        r.MaxAmt = q.Fields()[6]->IsNull() ? QString() : q.Fields()[6]->AsCurrency().ToString(2);
        r.RoundoffMethod = Text(q, 7);
        r.RoundoffDecimalPlaces = q.Fields()[8]->AsInteger();
        rows << r;
    }
    q.Close();
    return rows;
}

// Adds an item to the existing "D" or "W" charge type and returns it as written, ready for
// editing. Category and description length are checked first, then the proposed receipt code, and
// only then does the transaction open.
TChargeRow TChargeTypeEditor::AddDuesItem(TChargeCategory category, const QString& description) {
    if (category != ccBasicDues && category != ccWorkingDues)
        throw EChargeSetupError(QStringLiteral("Only basic dues and working dues take new items."));
    RequireFits(QStringLiteral("Description"), description, kDescriptionSize);
    TChargeRow row;
    row.ChargeCode = category == ccBasicDues ? QStringLiteral("D") : QStringLiteral("W");
    row.OriginalCode = row.ChargeCode;
    row.Description = description;
    // The receipt code is proposed from the first two characters of the description: "30 Building"
    // gives "30", "8 Picnic" gives "8". A description starting with a reserved number, such as "25
    // Fund", is therefore refused below.
    row.IoCode = description.left(2).trimmed();
    row.SortGroup = category;
    row.UseEffectiveDate = QStringLiteral("T");
    row.DateVariableType = QStringLiteral("M");
    row.DateVariableCalcName = QStringLiteral("GenericBasicLocalDuesRangeCalc");
    row.CalcName = QStringLiteral("GenericChargeItemMethodCalc");
    row.ActiveChargeItem = QStringLiteral("T");
    // The proposed receipt code is checked as any other: a reserved one would print the item in the
    // international office's places on official receipts.
    if (ReservedReceiptCodes().contains(row.IoCode))
        throw EChargeSetupError(ReservedCodeMessage(row.IoCode));
    TTransactionScope scope(database_);
    // Numbering continues from the highest item, not from a count, so a gap left by a deleted item
    // does not lead to a number already taken: items 3, 4 and 7 give 8. With no items the maximum
    // is NULL, which converts to 0 and gives 1.
    row.ItemNumber = SelectOne(database_, QStringLiteral("Select Max(Item_Number) from Charge_Type_Item Where Charge_Code = :ThisChargeCode"),
                               {{QStringLiteral("ThisChargeCode"), row.ChargeCode}})
                         .toInt() +
                     1;
    // SelectOne delivers one value, so the three flags travel as one text such as "T|F|T" and are
    // split again below. The coalesce calls matter because in SQL joining a NULL to a text makes
    // the whole result NULL.
    const QVariant type = SelectOne(database_, QStringLiteral("select ACTIVE_CHARGE || '|' || coalesce(USER_INPUTS_COST, '') || '|' || "
                                                              "coalesce(IO_RESTRICTED, '') from CHARGE_TYPE where CHARGE_CODE = :CODE"),
                                    {{QStringLiteral("CODE"), row.ChargeCode}});
    if (type.isValid()) {
        const QStringList parts = type.toString().split(u'|');
        row.ActiveCharge = parts.value(0);
        row.UserInputsCost = parts.value(1);
        row.IoRestricted = parts.value(2);
    }
    // The literals in this statement repeat what the row holds: active, kind "M", dates on,
    // lookups and formulas off. The row is returned without being read again, so a change to one
    // must be made to the other.
    ExecOne(database_,
            QStringLiteral("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE, CALC_NAME, "
                           "DATE_VARIABLE_TYPE, DATE_VARIABLE_CALC_NAME, IO_CODE, LOCAL_CODE, USE_EFFECTIVE_DATE, USE_LOOKUP_VALUE, "
                           "USE_FORMULA) values (:CODE, :ITEM, :DESCRIPTION, 'T', :CALC, 'M', :DATE_CALC, :IO_CODE, :LOCAL_CODE, "
                           "'T', 'F', 'F')"),
            {{QStringLiteral("CODE"), row.ChargeCode},
             {QStringLiteral("ITEM"), row.ItemNumber},
             {QStringLiteral("DESCRIPTION"), row.Description},
             {QStringLiteral("CALC"), row.CalcName},
             {QStringLiteral("DATE_CALC"), row.DateVariableCalcName},
             {QStringLiteral("IO_CODE"), OrNull(row.IoCode)},
             {QStringLiteral("LOCAL_CODE"), OrNull(row.Description.left(kCodeSize))}});
    scope.Commit();
    row.LocalCode = row.Description.left(kCodeSize);
    return row;
}

// Nothing is written here; IsNew makes Save insert the charge later. The blank description does
// not pass CheckSave, which trims it, and the empty charge and receipt codes do not either, so the
// user has to fill in all three.
TChargeRow TChargeTypeEditor::NewLocalCharge(int sortGroup) {
    TChargeRow row;
    row.IsNew = true;
    row.IoRestricted = QStringLiteral("F");
    row.Description = QStringLiteral(" ");
    row.ItemNumber = 1;
    row.CalcName = QStringLiteral("GenericChargeItemMethodCalc");
    row.SortGroup = sortGroup;
    row.ActiveCharge = QStringLiteral("T");
    row.ActiveChargeItem = QStringLiteral("T");
    row.UserInputsCost = QStringLiteral("T");
    row.DateVariableType = QStringLiteral("T");
    row.UseEffectiveDate = row.UseLookupValue = row.UseFormula = QStringLiteral("F");
    return row;
}

// Answers the first refusal found, with the field it belongs to, or nothing when the row may be
// saved. The order is required fields, reserved receipt code, then lengths. It works on the row
// alone; whether a code already exists is checked by Save, which needs the database for it.
std::optional<TChargeSaveRefusal> TChargeTypeEditor::CheckSave(const TChargeRow& row) {
    if (row.ChargeCode.trimmed().isEmpty())
        return TChargeSaveRefusal{TChargeField::ChargeCode, QStringLiteral("The Charge code is required.")};
    if (row.Description.trimmed().isEmpty())
        return TChargeSaveRefusal{TChargeField::Description, QStringLiteral("The Charge description is required.")};
    if (row.IoCode.trimmed().isEmpty())
        return TChargeSaveRefusal{TChargeField::IoCode, QStringLiteral("The Receipt code is required.")};
    // A protected charge may carry a reserved receipt code, because those codes belong to it;
    // other charges may not.
    if (!row.Protected() && ReservedReceiptCodes().contains(row.IoCode.trimmed()))
        return TChargeSaveRefusal{TChargeField::IoCode, ReservedCodeMessage(row.IoCode.trimmed())};
    // The table holds references to the row's own texts, so it must not outlive this call. Lengths
    // are taken after trimming: a receipt code "123" is refused, " 12 " is not.
    struct {
        TChargeField field;
        const char* name;
        const QString& value;
        int size;
    } const sizes[] = {{TChargeField::ChargeCode, "Charge Code", row.ChargeCode, kCodeSize},
                       {TChargeField::Description, "Description", row.Description, kDescriptionSize},
                       {TChargeField::IoCode, "Receipt Code", row.IoCode, kReceiptCodeSize},
                       {TChargeField::LocalCode, "Local Code", row.LocalCode, kCodeSize}};
    for (const auto& s : sizes) {
        if (s.value.trimmed().size() > s.size)
            return TChargeSaveRefusal{s.field, TooLongMessage(QString::fromLatin1(s.name), s.size)};
    }
    return std::nullopt;
}

// With an item number the look goes to CHARGE_ITEM for that one item, without it to CHARGE for the
// whole code. Only whether a row exists matters, so the query stops at the first and a valid
// answer means "in use".
bool TChargeTypeEditor::CodeInUse(const QString& code, std::optional<int> itemNumber) const {
    if (itemNumber)
        return SelectOne(database_, QStringLiteral("select first 1 1 from CHARGE_ITEM where CHARGE_CODE = :CODE and ITEM_NUMBER = :ITEM"),
                         {{QStringLiteral("CODE"), code}, {QStringLiteral("ITEM"), *itemNumber}})
            .isValid();
    return SelectOne(database_, QStringLiteral("select first 1 1 from CHARGE where CHARGE_CODE = :CODE"), {{QStringLiteral("CODE"), code}})
        .isValid();
}

// Normalises and checks the row, then in one transaction inserts a new charge or updates a stored
// one, moving it to a new code first if needed, and finally writes the rates. An exception on the
// way leaves the scope without its Commit.
void TChargeTypeEditor::Save(TChargeRow& row, const TRateChanges& rates) {
    row.ChargeCode = row.ChargeCode.trimmed().toUpper();
    row.IoCode = row.IoCode.trimmed();
    if (const auto refusal = CheckSave(row))
        throw EChargeSetupError(refusal->Message);
    // From here on a copy is worked on, and the caller's row receives it only after Commit. After
    // a failure the caller still has IsNew and OriginalCode as they were, so the same row can be
    // saved again.
    TChargeRow saved = row;
    if (saved.LocalCode.trimmed().isEmpty())
        saved.LocalCode = saved.Description.trimmed().left(kCodeSize);
    // Everything outside "Basic Dues" and "Working Dues" counts as local in this method, including
    // initiation fees and difference in dues. Delete draws the line elsewhere: there only the
    // local charges category counts.
    const bool duesCategory = saved.SortGroup == ccBasicDues || saved.SortGroup == ccWorkingDues;
    const bool localCharge = !duesCategory;
    // Outside "D" the type's active flag follows the item's. For "D" the type keeps its own flag,
    // so switching off one item does not switch off the basic dues with all their other items.
    if (saved.ChargeCode != QLatin1String("D"))
        saved.ActiveCharge = saved.ActiveChargeItem;

    TTransactionScope scope(database_);
    if (saved.IsNew) {
        // Looked up before the insert so that the user reads which code is taken instead of a
        // database error.
        if (SelectOne(database_, QStringLiteral("select 1 from CHARGE_TYPE where CHARGE_CODE = :CODE"), {{QStringLiteral("CODE"), saved.ChargeCode}})
                .isValid())
            throw EChargeSetupError(QStringLiteral("Charge code ") + saved.ChargeCode + QStringLiteral(" already exists."));
        // A new charge becomes two rows, the type and its item, which share the description and
        // the date variable type.
        ExecOne(database_,
                QStringLiteral("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, ACTIVE_CHARGE, USER_INPUTS_COST, IO_RESTRICTED, "
                               "DATE_VARIABLE_TYPE) values (:CODE, :DESCRIPTION, :ACTIVE, :INPUTS, :RESTRICTED, :KIND)"),
                {{QStringLiteral("CODE"), saved.ChargeCode},
                 {QStringLiteral("DESCRIPTION"), saved.Description.trimmed()},
                 {QStringLiteral("ACTIVE"), saved.ActiveCharge},
                 {QStringLiteral("INPUTS"), saved.UserInputsCost},
                 {QStringLiteral("RESTRICTED"), saved.IoRestricted},
                 {QStringLiteral("KIND"), OrNull(saved.DateVariableType)}});
        ExecOne(database_,
                QStringLiteral("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE, CALC_NAME, "
                               "DATE_VARIABLE_TYPE, DATE_VARIABLE_CALC_NAME, IO_CODE, LOCAL_CODE, USE_EFFECTIVE_DATE, "
                               "USE_LOOKUP_VALUE, USE_FORMULA) values (:CODE, :ITEM, :DESCRIPTION, :ACTIVE, :CALC, :KIND, "
                               ":DATE_CALC, :IO_CODE, :LOCAL_CODE, :DATES, :LOOKUPS, :FORMULAS)"),
                {{QStringLiteral("CODE"), saved.ChargeCode},
                 {QStringLiteral("ITEM"), saved.ItemNumber},
                 {QStringLiteral("DESCRIPTION"), saved.Description.trimmed()},
                 {QStringLiteral("ACTIVE"), saved.ActiveChargeItem},
                 {QStringLiteral("CALC"), OrNull(saved.CalcName)},
                 {QStringLiteral("KIND"), OrNull(saved.DateVariableType)},
                 {QStringLiteral("DATE_CALC"), OrNull(saved.DateVariableCalcName)},
                 {QStringLiteral("IO_CODE"), saved.IoCode},
                 {QStringLiteral("LOCAL_CODE"), saved.LocalCode.trimmed()},
                 {QStringLiteral("DATES"), saved.UseEffectiveDate},
                 {QStringLiteral("LOOKUPS"), saved.UseLookupValue},
                 {QStringLiteral("FORMULAS"), saved.UseFormula}});
    } else {
        // A row without an original code is taken as unchanged, so the block for a new code is
        // skipped.
        const QString oldCode = saved.OriginalCode.isEmpty() ? saved.ChargeCode : saved.OriginalCode;
        // A change of code is refused for protected charges, for dues categories and for codes
        // that charges already use; a code that another charge type has is refused as well. The
        // updates then match on the old code alone, without an item number, so all items and rates
        // of the charge move with it.
        if (oldCode != saved.ChargeCode) {
            // A new code for a charge the payments already carry would orphan their rows.
            if (saved.Protected() || duesCategory || CodeInUse(oldCode, std::nullopt))
                throw EChargeSetupError(QStringLiteral("The charge code of a charge in use cannot be changed."));
            if (SelectOne(database_, QStringLiteral("select 1 from CHARGE_TYPE where CHARGE_CODE = :CODE"),
                          {{QStringLiteral("CODE"), saved.ChargeCode}})
                    .isValid())
                throw EChargeSetupError(QStringLiteral("Charge code ") + saved.ChargeCode + QStringLiteral(" already exists."));
            // The charge type first: the database refuses it while a charge another workstation is
            // still saving was made under the old code, which the look above cannot see.
            try {
                // The table name is put into the text because SQL takes no parameter in that
                // place; it comes only from this fixed list, while the codes stay parameters.
                for (const char* table : {"CHARGE_TYPE", "CHARGE_TYPE_ITEM", "CALC_FORMULA"})
                    ExecOne(database_,
                            QStringLiteral("update %1 set CHARGE_CODE = :NEW_CODE where CHARGE_CODE = :OLD_CODE").arg(QLatin1String(table)),
                            {{QStringLiteral("NEW_CODE"), saved.ChargeCode}, {QStringLiteral("OLD_CODE"), oldCode}});
            } catch (const std::exception& error) {
                // Only the foreign key's refusal is turned into the in-use message; other database
                // errors pass on unchanged, so their cause is not hidden.
                if (IsChargeTypeInUseRefusal(error))
                    throw EChargeSetupError(QStringLiteral("The charge code of a charge in use cannot be changed."));
                throw;
            }
        }
        // The charge type first: its description follows the item's in the same transaction.
        const bool followDescription = localCharge && saved.Description.trimmed() != saved.ChargeDescription.trimmed();
        // The new code is used from here on, since a renamed charge is already stored under it at
        // this point.
        ExecOne(database_,
                QStringLiteral("update CHARGE_TYPE set ACTIVE_CHARGE = :ACTIVE, USER_INPUTS_COST = :INPUTS where CHARGE_CODE = :CODE"),
                {{QStringLiteral("ACTIVE"), saved.ActiveCharge},
                 {QStringLiteral("INPUTS"), saved.UserInputsCost},
                 {QStringLiteral("CODE"), saved.ChargeCode}});
        if (followDescription)
            ExecOne(database_, QStringLiteral("update CHARGE_TYPE set DESCRIPTION = :DESCRIPTION where CHARGE_CODE = :CODE"),
                    {{QStringLiteral("DESCRIPTION"), saved.Description.trimmed()}, {QStringLiteral("CODE"), saved.ChargeCode}});
        // Brings the copy in line with what was just stored, so saving the same row again does not
        // see a difference that is gone.
        if (followDescription)
            saved.ChargeDescription = saved.Description.trimmed();
        // The calculation names are not part of this update: they are written when the item is
        // inserted and afterwards through TChargeProperties::SetItemCalcs.
        ExecOne(database_,
                QStringLiteral("update CHARGE_TYPE_ITEM set DESCRIPTION = :DESCRIPTION, ACTIVE_CHARGE = :ACTIVE, IO_CODE = :IO_CODE, "
                               "LOCAL_CODE = :LOCAL_CODE, USE_EFFECTIVE_DATE = :DATES, USE_LOOKUP_VALUE = :LOOKUPS, USE_FORMULA = :FORMULAS, "
                               "DATE_VARIABLE_TYPE = :KIND where CHARGE_CODE = :CODE and ITEM_NUMBER = :ITEM"),
                {{QStringLiteral("DESCRIPTION"), saved.Description.trimmed()},
                 {QStringLiteral("ACTIVE"), saved.ActiveChargeItem},
                 {QStringLiteral("IO_CODE"), saved.IoCode},
                 {QStringLiteral("LOCAL_CODE"), saved.LocalCode.trimmed()},
                 {QStringLiteral("DATES"), saved.UseEffectiveDate},
                 {QStringLiteral("LOOKUPS"), saved.UseLookupValue},
                 {QStringLiteral("FORMULAS"), saved.UseFormula},
                 {QStringLiteral("KIND"), OrNull(saved.DateVariableType)},
                 {QStringLiteral("CODE"), saved.ChargeCode},
                 {QStringLiteral("ITEM"), saved.ItemNumber}});
    }
    // Comes after the change of code: the stored rates are under the new code by then, so the
    // deletes in WriteRates find them there.
    WriteRates(saved.ChargeCode, saved.ItemNumber, rates);
    scope.Commit();
    // The next Save of this row takes the update path and compares against the code now stored.
    saved.IsNew = false;
    saved.OriginalCode = saved.ChargeCode;
    row = saved;
}

// Opens no transaction of its own, so the caller must have one open; otherwise a refusal among the
// inserts would come after the deletes had been made. Unchanged rates cost no statement. If rows A
// and B were read and B and C are shown, A and B are deleted and B and C inserted.
void TChargeTypeEditor::WriteRates(const QString& code, int itemNumber, const TRateChanges& rates) {
    if (!rates.Changed())
        return;
    // The rows read go by their keys, then every row shown is written: rows another workstation added
    // meanwhile stay.
    for (const TRateRow& r : rates.Original)
        ExecOne(database_,
                QStringLiteral("delete from CALC_FORMULA where CHARGE_CODE = :CODE and ITEM_NUMBER = :ITEM and "
                               "FORMULA_LOOKUP_VALUE = :LOOKUP and EFFECTIVE_DATE = :EFFECTIVE"),
                {{QStringLiteral("CODE"), code},
                 {QStringLiteral("ITEM"), itemNumber},
                 {QStringLiteral("LOOKUP"), r.FormulaLookupValue},
                 {QStringLiteral("EFFECTIVE"), StoredEffectiveDate(r.EffectiveDate)}});
    // The inserts wait until all deletes are done, so a row whose key is unchanged does not meet
    // its own old copy, and two rows can exchange their keys.
    for (const TRateRow& r : rates.Current) {
        RequireFits(QStringLiteral("Job Class"), r.FormulaLookupValue, kCodeSize);
        ExecOne(database_,
                QStringLiteral("insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, "
                               "CALCULATION_TYPE_CODE, CONSTANT_AMOUNT, MULTIPLIER, MIN_AMT, MAX_AMT, ROUNDOFF_METHOD, "
                               "ROUNDOFF_DECIMAL_PLACES) values (:CODE, :ITEM, :LOOKUP, :EFFECTIVE, :TYPE, :AMOUNT, :MULTIPLIER, "
                               ":MIN_AMT, :MAX_AMT, :ROUNDOFF, :PLACES)"),
                {{QStringLiteral("CODE"), code},
                 {QStringLiteral("ITEM"), itemNumber},
                 {QStringLiteral("LOOKUP"), r.FormulaLookupValue},
                 {QStringLiteral("EFFECTIVE"), StoredEffectiveDate(r.EffectiveDate)},
                 {QStringLiteral("TYPE"), r.CalculationTypeCode},
                 {QStringLiteral("AMOUNT"), MoneyOrNull(r.ConstantAmount, true)},
                 {QStringLiteral("MULTIPLIER"), r.Multiplier},
                 {QStringLiteral("MIN_AMT"), MoneyOrNull(r.MinAmt, false)},
                 {QStringLiteral("MAX_AMT"), MoneyOrNull(r.MaxAmt, false)},
                 {QStringLiteral("ROUNDOFF"), OrNull(r.RoundoffMethod)},
                 {QStringLiteral("PLACES"), r.RoundoffDecimalPlaces}});
    }
}

// Compares each pair of rows before the transaction opens. Values are compared trimmed and dates
// as they will be stored, so a null date and 12/30/1899 under "DEFAULT" count as the same rate and
// are refused, while the same lookup value under two different dates is fine.
void TChargeTypeEditor::SaveRates(const QString& chargeCode, int itemNumber, const TRateChanges& rates) {
    for (int i = 0; i < rates.Current.size(); ++i)
        for (int j = i + 1; j < rates.Current.size(); ++j)
            if (rates.Current[i].FormulaLookupValue.trimmed() == rates.Current[j].FormulaLookupValue.trimmed() &&
                StoredEffectiveDate(rates.Current[i].EffectiveDate) == StoredEffectiveDate(rates.Current[j].EffectiveDate))
                throw EChargeSetupError(QStringLiteral("Two rates have the lookup value ") + rates.Current[i].FormulaLookupValue.trimmed() +
                                        QStringLiteral(" and the same effective date."));
    TTransactionScope scope(database_);
    // The item may have been deleted on another workstation since it was shown; without this look,
    // rates could be written for an item that is gone.
    if (!SelectOne(database_, QStringLiteral("select 1 from CHARGE_TYPE_ITEM where CHARGE_CODE = :CODE and ITEM_NUMBER = :ITEM"),
                   {{QStringLiteral("CODE"), chargeCode}, {QStringLiteral("ITEM"), itemNumber}})
             .isValid())
        throw EChargeSetupError(QStringLiteral("Item ") + QString::number(itemNumber) + QStringLiteral(" of ") + chargeCode +
                                QStringLiteral(" no longer exists."));
    WriteRates(chargeCode, itemNumber, rates);
    scope.Commit();
}

// Unprotected charges may always go. Of the protected ones, only added dues items may: "D" item 5
// can be deleted and item 4 cannot, "W" item 2 can and item 1 cannot.
bool TChargeTypeEditor::MayDelete(const TChargeRow& row) {
    if (!row.Protected())
        return true;
    if (row.ChargeCode == QLatin1String("D"))
        return row.ItemNumber > 4;
    if (row.ChargeCode == QLatin1String("W"))
        return row.ItemNumber > 1;
    return false;
}

// Deletes the charge, or sets it inactive when charges were made with it. A local charge goes with
// its charge type; in the other categories only the item and its rates go, and the type stays. The
// first value of the answer tells the two outcomes apart: true for set inactive, false for
// deleted.
TChargeDeleteOutcome TChargeTypeEditor::Delete(TChargeRow& row) {
    if (!MayDelete(row))
        throw EChargeSetupError(QStringLiteral("This charge is the union's and cannot be deleted."));
    const bool local = row.SortGroup == ccLocalCharges;
    try {
        TTransactionScope scope(database_);
        // The database refuses the charge type's delete while charges are made under its code; the
        // rule looks first, so that a charge in use is deactivated instead.
        if (local ? CodeInUse(row.ChargeCode, std::nullopt) : CodeInUse(row.ChargeCode, row.ItemNumber)) {
            // The flag goes to the same level that was tested: the whole type for a local charge,
            // the single item otherwise, so the other items of a dues type stay active. The
            // caller's row gets the same flag.
            if (local) {
                ExecOne(database_, QStringLiteral("update CHARGE_TYPE set ACTIVE_CHARGE = 'F' where CHARGE_CODE = :CODE"),
                        {{QStringLiteral("CODE"), row.ChargeCode}});
                row.ActiveCharge = QStringLiteral("F");
            } else {
                ExecOne(database_, QStringLiteral("update CHARGE_TYPE_ITEM set ACTIVE_CHARGE = 'F' where CHARGE_CODE = :CODE and ITEM_NUMBER = :ITEM"),
                        {{QStringLiteral("CODE"), row.ChargeCode}, {QStringLiteral("ITEM"), row.ItemNumber}});
                row.ActiveChargeItem = QStringLiteral("F");
            }
            scope.Commit();
            return {true, kUsedWarning};
        }
        const TSqlParamValues key{{QStringLiteral("CODE"), row.ChargeCode}, {QStringLiteral("ITEM"), row.ItemNumber}};
        // Dependent rows go first: the rates, then the item, and for a local charge the type last.
        ExecOne(database_, QStringLiteral("delete from CALC_FORMULA where CHARGE_CODE = :CODE and ITEM_NUMBER = :ITEM"), key);
        ExecOne(database_, QStringLiteral("delete from CHARGE_TYPE_ITEM where CHARGE_CODE = :CODE and ITEM_NUMBER = :ITEM"), key);
        if (local)
            ExecOne(database_, QStringLiteral("delete from CHARGE_TYPE where CHARGE_CODE = :CODE"), {{QStringLiteral("CODE"), row.ChargeCode}});
        scope.Commit();
        return {false, local ? QStringLiteral("Charge was deleted.") : QStringLiteral("Dues charge item was deleted.")};
    } catch (const EChargeSetupError&) {
        // Passed on as it is, so that its message does not get the prefix added below.
        throw;
    } catch (const std::exception& e) {
        // This also covers a charge made under the code between the look and the delete: the
        // database's refusal reaches the caller as EChargeSetupError with the original text
        // attached.
        throw EChargeSetupError(QStringLiteral("There is a problem with deleting this charge: ") + QString::fromUtf8(e.what()));
    }
}

}  // namespace dues
