/*
 * Reads and writes the standard charges, each one a row of CHARGE_TYPE_ITEM_FORMULA joined with
 * its item and its charge type, and the basic local dues amounts held in CALC_FORMULA. Both
 * editors hand out plain rows with amounts as text, and take a row back to save or delete it;
 * input they refuse raises EChargeSetupError. The writes run inside a TTransactionScope, and the
 * caller's row takes on its saved key and derived values after the commit. A standard charge is
 * spread over three tables that are written from charge type down to formula and emptied in the
 * opposite direction. A free function at the end brings stored calculation names back to the exact
 * spelling of the names it is given.
 */
#include "dues/setup/charges/StandardCharges.h"

#include "db/access/NoBDELiteQuery.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "db/connection/tvnDatabase.h"
#include "dues/setup/charges/ChargeSetupText.h"
#include "dues/setup/charges/ChargeTypeEditor.h"
#include "platform/data/Field.h"
#include "platform/data/Money.h"

namespace dues {

namespace {

// The longest texts let through to the SQL: 35 serves the charge code, the IO code and the job
// classification alike, 50 the description.
constexpr int kCodeSize = 35;
constexpr int kDescriptionSize = 50;

// Turns typed text into money. Blank text counts as no amount and gives a default TMoney, while
// text that cannot be parsed is refused with the original wording quoted, so the person can find
// the field.
TMoney Amount(const QString& text) {
    if (text.trimmed().isEmpty())
        return TMoney();
    const std::optional<TMoney> amount = TMoney::Parse(text.trimmed());
    if (!amount)
        throw EChargeSetupError(QStringLiteral("\"") + text + QStringLiteral("\" is not an amount."));
    return *amount;
}

// Stores an empty text as a database null. Text made of spaces is not empty and goes through as it
// is.
QVariant OrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

}  // namespace

// Gives one row per formula, not per charge: an item with three effective dates appears three
// times, with the same description and codes. The joins are inner, so an item that has no formula
// row does not appear at all.
QList<TStandardCharge> TStandardCharges::Rows() const {
    TLiteQuery q;
    q.SetDatabaseName(database_.DatabaseName);
    q.SetSQLText(QStringLiteral(
        "select CF.CHARGE_CODE, CF.ITEM_NUMBER, CF.EFFECTIVE_DATE, CI.DESCRIPTION, CI.LOCAL_CODE, CI.IO_CODE, CF.FORMULA_CODE, "
        "CF.CONSTANT_AMOUNT, CF.PERCENTAGE, CF.ROUNDOFF_METHOD, CF.ROUNDOFF_DECIMAL_PLACES, CF.REQUIRED_FIELDS, CF.USE_MIN, "
        "CF.USE_MAX, CF.MIN_AMT, CF.MAX_AMT, C.USER_INPUTS_COST, C.ACTIVE_CHARGE, C.CHARGE_GROUP_CODE, CI.CALC_NAME "
        "from CHARGE_TYPE_ITEM_FORMULA CF join CHARGE_TYPE C on C.CHARGE_CODE = CF.CHARGE_CODE join CHARGE_TYPE_ITEM CI on "
        "CI.CHARGE_CODE = CF.CHARGE_CODE and CI.ITEM_NUMBER = CF.ITEM_NUMBER order by CF.CHARGE_CODE, CF.ITEM_NUMBER, CF.EFFECTIVE_DATE"));
    q.Open();
    QList<TStandardCharge> rows;
    // Fields are picked by their position in the select list, so a column added or moved there
    // means renumbering the reads below.
    auto text = [&](int c) { return q.Fields()[c]->AsString().trimmed(); };
    for (; !q.Eof(); q.Next()) {
        TStandardCharge r;
        r.ChargeCode = text(0);
        r.ItemNumber = q.Fields()[1]->AsInteger();
        r.EffectiveDate = q.Fields()[2]->AsDate();
        r.Description = text(3);
        r.LocalCode = text(4);
        r.IoCode = text(5);
        r.FormulaCode = text(6);
        // Money travels as text with two decimals, the form the editor shows; Save parses it back
        // through Amount.
        r.ConstantAmount = q.Fields()[7]->AsCurrency().ToString(2);
        r.Percentage = q.Fields()[8]->AsFloat();
        r.RoundoffMethod = text(9);
        r.RoundoffDecimalPlaces = q.Fields()[10]->AsInteger();
        r.RequiredFields = text(11);
        r.UseMin = text(12);
        r.UseMax = text(13);
        r.MinAmt = q.Fields()[14]->AsCurrency().ToString(2);
        r.MaxAmt = q.Fields()[15]->AsCurrency().ToString(2);
        r.UserInputsCost = text(16);
        r.ActiveCharge = text(17);
        r.ChargeGroupCode = text(18);
        r.CalcName = text(19);
        rows << r;
    }
    q.Close();
    return rows;
}

// Refuses a code that is blank, too long or already taken. It tests the trimmed, upper-case form,
// the same form that Insert and ChangeCode store, so " ab1" is refused when AB1 exists.
void TStandardCharges::CheckNewCode(const QString& code) const {
    const QString c = code.trimmed().toUpper();
    if (c.isEmpty())
        throw EChargeSetupError(QStringLiteral("The Charge code is required."));
    RequireFits(QStringLiteral("Charge Code"), c, kCodeSize);
    // All three tables are searched, so a code left in just one of them also counts as taken. A
    // table name cannot be a bound parameter, so it is put into the text from this fixed list; the
    // code itself is bound.
    for (const char* table : {"CHARGE_TYPE", "CHARGE_TYPE_ITEM", "CHARGE_TYPE_ITEM_FORMULA"}) {
        if (SelectOne(database_, QStringLiteral("select first 1 1 from %1 where CHARGE_CODE = :CODE").arg(QLatin1String(table)),
                      {{QStringLiteral("CODE"), c}})
                .isValid())
            throw EChargeSetupError(QStringLiteral("Charge code ") + c + QStringLiteral(" already exists.  If you feel ") +
                                    QStringLiteral("this is in error, please call ") + msgName_ + QStringLiteral(" support."));
    }
}

// Creates and stores a charge under a new code, dated today and active, with the amount, input
// flag and group carried over from the charge saved last. The returned row is as Save left it,
// with its derived calculation name.
TStandardCharge TStandardCharges::Insert(const QString& code, const TStandardChargeLast& last, const QDate& today) {
    TStandardCharge row;
    row.ChargeCode = code.trimmed().toUpper();
    row.LocalCode = row.ChargeCode;
    row.EffectiveDate = today;
    row.ConstantAmount = last.Amount;
    row.ActiveCharge = QStringLiteral("T");
    row.UserInputsCost = last.Input;
    row.ChargeGroupCode = last.Group;
    TTransactionScope scope(database_);
    // Has to come before Save, which updates whatever it finds under the code: without this check,
    // a code already in use would have its existing charge type overwritten instead of being
    // refused.
    CheckNewCode(row.ChargeCode);
    // Save writes its last-used values into this argument, so it gets a copy and the caller's own
    // defaults stay as they were. Save also opens its own scope, which nests in the one above.
    TStandardChargeLast unchanged = last;
    Save(row, unchanged);
    scope.Commit();
    return row;
}

// Writes the charge type, the item and the formula, each by an update that turns into an insert
// when it touched no row. The effective date is part of the formula's key, so saving a row with a
// changed date adds a second formula and leaves the earlier one in place. Description and active
// flag belong to the type and item, so saving one date changes them for the item's other dates as
// well.
void TStandardCharges::Save(TStandardCharge& row, TStandardChargeLast& last) {
    RequireFits(QStringLiteral("Description"), row.Description, kDescriptionSize);
    RequireFits(QStringLiteral("IO Code"), row.IoCode, kCodeSize);
    // Parsed ahead of the transaction, because the calculation name below depends on the value and
    // a bad amount should stop the save before any statement runs.
    const TMoney amount = Amount(row.ConstantAmount);
    // Changes go into a copy, so a save that throws leaves the caller's row and last-used values
    // untouched.
    TStandardCharge saved = row;
    // The local code and the calculation name are derived here, and what the row carried in them
    // is replaced. The comparison below has no lower limit, so a negative amount gets UserSetCalc
    // too, while an amount such as 25.00 clears the name.
    saved.LocalCode = saved.ChargeCode;
    // A flat amount of (next to) nothing is the clerk's to type at the payment.
    saved.CalcName = amount <= TMoney::FromTicks(10) ? QStringLiteral("UserSetCalc") : QString();
    const TSqlParamValues key{{QStringLiteral("CODE"), saved.ChargeCode}, {QStringLiteral("ITEM"), saved.ItemNumber}};
    TTransactionScope scope(database_);
    // One parameter list serves both the update and the insert, so a column added to one statement
    // belongs in the other and in this list.
    const TSqlParamValues type{{QStringLiteral("CODE"), saved.ChargeCode},
                               {QStringLiteral("DESCRIPTION"), saved.Description},
                               {QStringLiteral("ACTIVE"), saved.ActiveCharge},
                               {QStringLiteral("INPUTS"), OrNull(saved.UserInputsCost)},
                               {QStringLiteral("GRP"), OrNull(saved.ChargeGroupCode)}};
    if (ExecOne(database_, QStringLiteral("update CHARGE_TYPE set DESCRIPTION = :DESCRIPTION, ACTIVE_CHARGE = :ACTIVE, "
                                          "USER_INPUTS_COST = :INPUTS, CHARGE_GROUP_CODE = :GRP where CHARGE_CODE = :CODE"),
                type) == 0)
        ExecOne(database_, QStringLiteral("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, ACTIVE_CHARGE, USER_INPUTS_COST, "
                                          "CHARGE_GROUP_CODE) values (:CODE, :DESCRIPTION, :ACTIVE, :INPUTS, :GRP)"),
                type);
    const TSqlParamValues item{{QStringLiteral("CODE"), saved.ChargeCode},
                               {QStringLiteral("ITEM"), saved.ItemNumber},
                               {QStringLiteral("DESCRIPTION"), saved.Description},
                               {QStringLiteral("ACTIVE"), saved.ActiveCharge},
                               {QStringLiteral("IO_CODE"), OrNull(saved.IoCode)},
                               {QStringLiteral("LOCAL_CODE"), saved.LocalCode},
                               {QStringLiteral("CALC"), OrNull(saved.CalcName)}};
    if (ExecOne(database_, QStringLiteral("update CHARGE_TYPE_ITEM set DESCRIPTION = :DESCRIPTION, ACTIVE_CHARGE = :ACTIVE, "
                                          "IO_CODE = :IO_CODE, LOCAL_CODE = :LOCAL_CODE, CALC_NAME = :CALC where CHARGE_CODE = :CODE "
                                          "and ITEM_NUMBER = :ITEM"),
                item) == 0)
        ExecOne(database_, QStringLiteral("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE, "
                                          "IO_CODE, LOCAL_CODE, CALC_NAME) values (:CODE, :ITEM, :DESCRIPTION, :ACTIVE, :IO_CODE, "
                                          ":LOCAL_CODE, :CALC)"),
                item);
    // The minimum and maximum are parsed here, with the scope already open; a bad one throws
    // before the commit below is reached.
    const TSqlParamValues formula{{QStringLiteral("CODE"), saved.ChargeCode},
                                  {QStringLiteral("ITEM"), saved.ItemNumber},
                                  {QStringLiteral("EFFECTIVE"), saved.EffectiveDate},
                                  {QStringLiteral("FORMULA"), saved.FormulaCode},
                                  {QStringLiteral("AMOUNT"), QVariant::fromValue(amount)},
                                  {QStringLiteral("PERCENTAGE"), saved.Percentage},
                                  {QStringLiteral("USE_MIN"), saved.UseMin},
                                  {QStringLiteral("USE_MAX"), saved.UseMax},
                                  {QStringLiteral("MIN_AMT"), QVariant::fromValue(Amount(saved.MinAmt))},
                                  {QStringLiteral("MAX_AMT"), QVariant::fromValue(Amount(saved.MaxAmt))},
                                  {QStringLiteral("ROUNDOFF"), OrNull(saved.RoundoffMethod)},
                                  {QStringLiteral("PLACES"), saved.RoundoffDecimalPlaces},
                                  {QStringLiteral("REQUIRED"), OrNull(saved.RequiredFields)}};
    // Matches on code, item and date together, so formulas for the item's other dates keep their
    // amounts.
    if (ExecOne(database_, QStringLiteral("update CHARGE_TYPE_ITEM_FORMULA set FORMULA_CODE = :FORMULA, CONSTANT_AMOUNT = :AMOUNT, "
                                          "PERCENTAGE = :PERCENTAGE, USE_MIN = :USE_MIN, USE_MAX = :USE_MAX, MIN_AMT = :MIN_AMT, "
                                          "MAX_AMT = :MAX_AMT, ROUNDOFF_METHOD = :ROUNDOFF, ROUNDOFF_DECIMAL_PLACES = :PLACES, "
                                          "REQUIRED_FIELDS = :REQUIRED where CHARGE_CODE = :CODE and ITEM_NUMBER = :ITEM and "
                                          "EFFECTIVE_DATE = :EFFECTIVE"),
                formula) == 0)
        ExecOne(database_, QStringLiteral("insert into CHARGE_TYPE_ITEM_FORMULA (CHARGE_CODE, ITEM_NUMBER, EFFECTIVE_DATE, FORMULA_CODE, "
                                          "CONSTANT_AMOUNT, PERCENTAGE, USE_MIN, USE_MAX, MIN_AMT, MAX_AMT, ROUNDOFF_METHOD, "
                                          "ROUNDOFF_DECIMAL_PLACES, REQUIRED_FIELDS) values (:CODE, :ITEM, :EFFECTIVE, :FORMULA, "
                                          ":AMOUNT, :PERCENTAGE, :USE_MIN, :USE_MAX, :MIN_AMT, :MAX_AMT, :ROUNDOFF, :PLACES, :REQUIRED)"),
                formula);
    scope.Commit();
    (void)key;
    // From here on the data is committed, so the caller may see it. The values put into last
    // become the starting values of the next Insert.
    row = saved;
    last.Active = saved.ActiveCharge;
    last.Input = saved.UserInputsCost;
    last.Group = saved.ChargeGroupCode;
    last.Amount = saved.ConstantAmount;
}

// The one wording for a code that charges already use, shared by Delete and by both places where
// ChangeCode can find that out.
QString TStandardCharges::InUseMessage() const {
    return QStringLiteral("Charges have already been created using this charge code, so it cannot be deleted.  The charge "
                          "code can be changed to something different, or you can request help from ") +
           msgName_ + QStringLiteral(" Support.");
}

// Looks by code alone, not by item: a charge made with one item of a code blocks deleting or
// renaming all of them.
bool TStandardCharges::CodeCharged(const QString& code) const {
    return SelectOne(database_, QStringLiteral("Select First 1 Charge_Code from Charge where Charge_Code = :MyChargeCode"),
                     {{QStringLiteral("MyChargeCode"), code}})
        .isValid();
}

// Removes the formula of one date, then whatever that leaves empty. With two dates on an item, the
// first delete takes just that formula; the second takes the last formula, then the item, and then
// the charge type if no other item uses the code. A code that charges use is refused here, not set
// inactive as in TChargeTypeEditor.
void TStandardCharges::Delete(const TStandardCharge& row) {
    TTransactionScope scope(database_);
    if (CodeCharged(row.ChargeCode))
        throw EChargeSetupError(InUseMessage());
    const TSqlParamValues key{{QStringLiteral("CODE"), row.ChargeCode}, {QStringLiteral("ITEM"), row.ItemNumber}};
    ExecOne(database_, QStringLiteral("delete from CHARGE_TYPE_ITEM_FORMULA where CHARGE_CODE = :CODE and ITEM_NUMBER = :ITEM and "
                                      "EFFECTIVE_DATE = :EFFECTIVE"),
            {{QStringLiteral("CODE"), row.ChargeCode}, {QStringLiteral("ITEM"), row.ItemNumber}, {QStringLiteral("EFFECTIVE"), row.EffectiveDate}});
    // Asked after the delete above, so it sees only the formulas that remain.
    if (!SelectOne(database_, QStringLiteral("select first 1 1 from CHARGE_TYPE_ITEM_FORMULA where CHARGE_CODE = :CODE and ITEM_NUMBER = :ITEM"), key)
             .isValid()) {
        ExecOne(database_, QStringLiteral("delete from CHARGE_TYPE_ITEM where CHARGE_CODE = :CODE and ITEM_NUMBER = :ITEM"), key);
        if (!SelectOne(database_, QStringLiteral("select first 1 1 from CHARGE_TYPE_ITEM where CHARGE_CODE = :CODE"),
                       {{QStringLiteral("CODE"), row.ChargeCode}})
                 .isValid())
            ExecOne(database_, QStringLiteral("delete from CHARGE_TYPE where CHARGE_CODE = :CODE"), {{QStringLiteral("CODE"), row.ChargeCode}});
    }
    scope.Commit();
}

// Renames the code itself, with all its items and dates, not just the given row. Other rows the
// caller read earlier under the old code no longer match the database and need reading again.
void TStandardCharges::ChangeCode(TStandardCharge& row, const QString& newCode) {
    const QString code = newCode.trimmed().toUpper();
    if (code == row.ChargeCode)
        throw EChargeSetupError(QStringLiteral("Charge code ") + code + QStringLiteral(" already exists.  "));
    TTransactionScope scope(database_);
    // The payments' charges keep the code they were made under: while there are any, the code stays.
    if (CodeCharged(row.ChargeCode))
        throw EChargeSetupError(InUseMessage());
    // Refuses a blank or taken code; without it the renamed rows could mix with those of another
    // charge.
    CheckNewCode(code);
    // The charge type first: the database refuses it while a charge another workstation is still
    // saving was made under the old code, which the look above cannot see.
    try {
        for (const char* table : {"CHARGE_TYPE", "CHARGE_TYPE_ITEM", "CHARGE_TYPE_ITEM_FORMULA"})
            ExecOne(database_, QStringLiteral("update %1 set CHARGE_CODE = :NEW_CODE where CHARGE_CODE = :OLD_CODE").arg(QLatin1String(table)),
                    {{QStringLiteral("NEW_CODE"), code}, {QStringLiteral("OLD_CODE"), row.ChargeCode}});
    } catch (const std::exception& error) {
        // Only the database's refusal over a charge type in use becomes the readable message;
        // other errors go on unchanged with their own type.
        if (IsChargeTypeInUseRefusal(error))
            throw EChargeSetupError(InUseMessage());
        throw;
    }
    // Keeps the rule from Save that the local code equals the charge code. The items already carry
    // the new code by now, and the check above made sure no others had it.
    ExecOne(database_, QStringLiteral("update CHARGE_TYPE_ITEM set LOCAL_CODE = :NEW_CODE where CHARGE_CODE = :NEW_CODE"),
            {{QStringLiteral("NEW_CODE"), code}});
    scope.Commit();
    row.ChargeCode = code;
    row.LocalCode = code;
}

// --- basic local dues amounts

const QString TBasicLocalDuesAmounts::kClassRequired = QStringLiteral("Job Classification code or \"DEFAULT\" is required");

// The outer join keeps amounts whose job class has no record any more. "DEFAULT" stands for no job
// class, so its description comes from the query itself.
QList<TBasicLocalDuesRow> TBasicLocalDuesAmounts::Rows() const {
    TLiteQuery q;
    q.SetDatabaseName(database_.DatabaseName);
    q.SetSQLText(QStringLiteral(
        "Select CF.FORMULA_LOOKUP_VALUE, CASE WHEN FORMULA_LOOKUP_VALUE = 'DEFAULT' then 'DEFAULT' else JC.JOB_CLASS_DESCRIPTION END "
        "as JOB_CLASS_DESCRIPTION, CF.EFFECTIVE_DATE, CF.CONSTANT_AMOUNT from Calc_Formula CF LEFT OUTER JOIN JOB_CLASS_CODE JC on "
        "CF.FORMULA_LOOKUP_VALUE = JC.JOB_CLASS_CODE where FORMULA_CATEGORY_CODE = 'BLD' order by CF.FORMULA_LOOKUP_VALUE, "
        "CF.EFFECTIVE_DATE"));
    q.Open();
    QList<TBasicLocalDuesRow> rows;
    for (; !q.Eof(); q.Next()) {
        TBasicLocalDuesRow r;
        // The class and date as read are kept beside the editable ones, because together they
        // identify the stored row once the person has changed either.
        r.FormulaLookupValue = r.OriginalLookupValue = q.Fields()[0]->AsString().trimmed();
        r.JobClassDescription = q.Fields()[1]->AsString().trimmed();
        r.EffectiveDate = r.OriginalEffectiveDate = q.Fields()[2]->AsDate();
        r.ConstantAmount = q.Fields()[3]->AsCurrency().ToString(2);
        rows << r;
    }
    q.Close();
    return rows;
}

// Puts "DEFAULT" first, as it has no record in the table, followed by the job classes whether
// active or not.
QList<std::pair<QString, QString>> TBasicLocalDuesAmounts::JobClasses() const {
    QList<std::pair<QString, QString>> classes{{QStringLiteral("DEFAULT"), QStringLiteral("DEFAULT")}};
    TLiteQuery q;
    q.SetDatabaseName(database_.DatabaseName);
    q.SetSQLText(QStringLiteral("Select JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION from JOB_CLASS_CODE ORDER BY JOB_CLASS_CODE"));
    q.Open();
    for (; !q.Eof(); q.Next())
        classes << std::pair{q.Fields()[0]->AsString().trimmed(), q.Fields()[1]->AsString().trimmed()};
    q.Close();
    return classes;
}

// Replaces the stored row by deleting its old key and inserting the new one, so a changed class or
// date moves the amount instead of leaving the old one behind. For example, a row read as class A1
// and changed to B2 deletes A1 and inserts B2. The trimmed, upper-case class and the filled-in
// date stay in the caller's row even when a later step fails.
void TBasicLocalDuesAmounts::Save(TBasicLocalDuesRow& row) {
    row.FormulaLookupValue = row.FormulaLookupValue.trimmed().toUpper();
    if (row.FormulaLookupValue.isEmpty())
        throw EChargeSetupError(kClassRequired);
    RequireFits(QStringLiteral("Job Classification"), row.FormulaLookupValue, kCodeSize);
    // A row without a date gets one early enough to count as in force from the start, since the
    // date is part of what identifies it.
    if (!row.EffectiveDate.isValid())
        row.EffectiveDate = QDate(1900, 1, 1);
    const TMoney amount = Amount(row.ConstantAmount);
    // The BLD rows share the rate table's key with the charge items' rates under an empty code.
    TTransactionScope scope(database_);
    // An empty original class marks a row that was not read from or saved to the table yet, so
    // there is nothing to remove.
    if (!row.OriginalLookupValue.isEmpty())
        ExecOne(database_, QStringLiteral("delete from CALC_FORMULA where FORMULA_CATEGORY_CODE = 'BLD' and CHARGE_CODE = '' and "
                                          "ITEM_NUMBER = 0 and FORMULA_LOOKUP_VALUE = :LOOKUP and EFFECTIVE_DATE = :EFFECTIVE"),
                {{QStringLiteral("LOOKUP"), row.OriginalLookupValue}, {QStringLiteral("EFFECTIVE"), row.OriginalEffectiveDate}});
    ExecOne(database_,
            QStringLiteral("insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, "
                           "FORMULA_CATEGORY_CODE, CALCULATION_TYPE_CODE, CONSTANT_AMOUNT, MULTIPLIER) values ('', 0, :LOOKUP, "
                           ":EFFECTIVE, 'BLD', 'A', :AMOUNT, 1)"),
            {{QStringLiteral("LOOKUP"), row.FormulaLookupValue},
             {QStringLiteral("EFFECTIVE"), row.EffectiveDate},
             {QStringLiteral("AMOUNT"), QVariant::fromValue(amount)}});
    scope.Commit();
    // The row now answers to its new key. Without this, saving it again would look for the old
    // key, miss the row just written and insert it a second time.
    row.OriginalLookupValue = row.FormulaLookupValue;
    row.OriginalEffectiveDate = row.EffectiveDate;
}

// Goes by the class and date as stored, so edits not yet saved do not change which row is removed.
// A row that was not stored yet is left to the caller to drop.
void TBasicLocalDuesAmounts::Delete(const TBasicLocalDuesRow& row) {
    if (row.OriginalLookupValue.isEmpty())
        return;
    TTransactionScope scope(database_);
    ExecOne(database_, QStringLiteral("delete from CALC_FORMULA where FORMULA_CATEGORY_CODE = 'BLD' and FORMULA_LOOKUP_VALUE = :LOOKUP "
                                      "and EFFECTIVE_DATE = :EFFECTIVE"),
            {{QStringLiteral("LOOKUP"), row.OriginalLookupValue}, {QStringLiteral("EFFECTIVE"), row.OriginalEffectiveDate}});
    scope.Commit();
}

// --- calculation names

int RepairCalcNames(TDatabase& database, const QStringList& objectNames) {
    // Corrects names that differ from a known object name in upper and lower case alone; a stored
    // name with no such match is left as it is. The result counts distinct spellings, not items:
    // if five items hold USERSETCALC and two hold usersetcalc, with UserSetCalc known, it returns
    // 2.
    TLiteQuery q;
    q.SetDatabaseName(database.DatabaseName);
    q.SetSQLText(QStringLiteral("Select Distinct CALC_NAME from Charge_Type_Item"));
    q.Open();
    // The names are collected and the query closed before any update, so the cursor is not reading
    // the rows being changed. They are kept untrimmed because the update looks them up by the
    // stored value.
    QStringList stored;
    for (; !q.Eof(); q.Next())
        if (!q.Fields()[0]->IsNull() && !q.Fields()[0]->AsString().trimmed().isEmpty())
            stored << q.Fields()[0]->AsString();
    q.Close();
    int changed = 0;
    TTransactionScope scope(database);
    for (const QString& old : stored) {
        // This comparison is case-sensitive, so a name already spelled exactly right costs no
        // update and is not counted.
        if (objectNames.contains(old))
            continue;
        for (const QString& name : objectNames) {
            if (name.compare(old, Qt::CaseInsensitive) != 0)
                continue;
            ExecOne(database, QStringLiteral("Update Charge_Type_Item set CALC_NAME  = :NewCalcName where Calc_Name = :OldCalcName"),
                    {{QStringLiteral("NewCalcName"), name}, {QStringLiteral("OldCalcName"), old}});
            ++changed;
            // The first match wins when the given names themselves differ only in case; going on
            // would count the same stored name twice.
            break;
        }
    }
    scope.Commit();
    return changed;
}

}  // namespace dues
