/*
 * Reads, checks and writes charges (CHARGE_TYPE) and the basic fields of their items
 * (CHARGE_TYPE_ITEM). Read turns a row into a TChargeInfo, filling in defaults for blank columns;
 * Save and AddChargeType send such a structure back through one shared check and one shared
 * parameter list. Each write validates its input before opening a transaction, and an update that
 * hits no row throws before Commit, so a record deleted in the meantime is reported instead of
 * silently lost. AddItem and SaveItem follow the same pattern for items.
 */
#include "dues/setup/charges/ChargeInfo.h"

#include "db/access/NoBDELiteQuery.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "db/connection/tvnDatabase.h"
#include "dues/setup/charges/ChargeSetupText.h"
#include "dues/setup/charges/ChargeTypeEditor.h"
#include "platform/data/Field.h"

namespace dues {

namespace {

// Blank text becomes an invalid QVariant, which is bound as SQL NULL, so optional columns do not
// end up holding empty strings or spaces.
QVariant OrNull(const QString& text) { return text.trimmed().isEmpty() ? QVariant() : QVariant(text.trimmed()); }

// The comparison is exact and case-sensitive, and it looks at the code, not at the caption.
bool IsChoice(const QList<QPair<QString, QString>>& choices, const QString& code) {
    for (const auto& [caption, value] : choices)
        if (value == code)
            return true;
    return false;
}

}  // namespace

// These are the types offered for choosing; IsDateVariableType accepts more codes than these
// three.
QList<QPair<QString, QString>> DateVariableTypeChoices() {
    return {{QStringLiteral("None"), QStringLiteral("N")}, {QStringLiteral("Today's Date"), QStringLiteral("T")},
            {QStringLiteral("Monthly"), QStringLiteral("M")}};
}

// Unlike the date types, this list is also the validation rule: CheckChargeInfo refuses a period
// that is not in it.
QList<QPair<QString, QString>> RestrictionPeriodChoices() {
    return {{QStringLiteral("None"), QStringLiteral("N")},     {QStringLiteral("Monthly"), QStringLiteral("M")},
            {QStringLiteral("Quarterly"), QStringLiteral("Q")}, {QStringLiteral("Yearly"), QStringLiteral("Y")},
            {QStringLiteral("Weekly"), QStringLiteral("W")},    {QStringLiteral("BiWeekly"), QStringLiteral("B")},
            {QStringLiteral("SemiMonthly"), QStringLiteral("S")}};
}

// Accepts codes beyond those in DateVariableTypeChoices, so a charge already stored with "Y", for
// example, can be saved without its type being changed. The length test is needed because contains
// looks for substrings: without it "NT" would pass, and so would an empty string.
bool IsDateVariableType(const QString& code) {
    return code.size() == 1 && QStringLiteral("NTMZYQ4WBSC").contains(code);
}

// The headings stand in the order of the columns ItemRoster selects; change the two together.
QStringList ChargeItemRosterColumns() {
    return {QStringLiteral("Code"),   QStringLiteral("Item #"),     QStringLiteral("Description"),
            QStringLiteral("Active"), QStringLiteral("Calculator"), QStringLiteral("Date Type")};
}

TChargeInfo TChargeInfoStore::Read(const QString& chargeCode) const {
    TLiteQuery q;
    q.SetDatabaseName(database_.DatabaseName);
    q.SetSQLText(QStringLiteral("select CHARGE_CODE, DESCRIPTION, ACTIVE_CHARGE, VALIDATION_FILTER, VALIDATION_HINT, PRIORITY, "
                                "ROUNDOFF_METHOD, ROUNDOFF_PLACES, DATE_VARIABLE_TYPE, RESTRICTION_PERIOD, FIELD_CODE, FIELD_CODE_2, "
                                "CHARGE_HISTORY_FIELD_CODE, CHARGE_GROUP_CODE, USER_INPUTS_COST, PAID_THRU_FLAGS, "
                                "SPLIT_CHARGE_FLAGS from CHARGE_TYPE "
                                "where CHARGE_CODE = :CHARGE_CODE"));
    q.ParamByName(QStringLiteral("CHARGE_CODE")).SetAsString(chargeCode);
    q.Open();
    // A missing charge is an error and not an empty result. AddItem depends on this to refuse an
    // item for a charge that does not exist.
    if (q.Eof())
        throw EChargeSetupError(QStringLiteral("There is no charge ") + chargeCode + u'.');
    // Fields are fetched by position, so every index below follows the select list. A column
    // inserted in the middle shifts all the indexes after it.
    auto text = [&](int c) { return q.Fields()[c]->AsString().trimmed(); };
    TChargeInfo info;
    info.ChargeCode = text(0);
    info.Description = text(1);
    // Any value but "F" counts as active, a blank column included. UserInputsCost below goes the
    // other way and is true only for "T".
    info.Active = text(2) != QLatin1String("F");
    info.ValidationFilter = text(3);
    info.ValidationHint = text(4);
    info.Priority = q.Fields()[5]->AsInteger();
    info.RoundoffMethod = text(6);
    // NULL is tested separately so that a charge without a setting gets 2 places while a stored 0
    // remains 0.
    info.RoundoffPlaces = q.Fields()[7]->IsNull() ? 2 : q.Fields()[7]->AsInteger();
    // A blank type or period is read as "N", the code for none. CheckChargeInfo refuses blanks, so
    // without this default such a charge could not be saved again unchanged.
    info.DateVariableType = text(8).isEmpty() ? QStringLiteral("N") : text(8);
    info.RestrictionPeriod = text(9).isEmpty() ? QStringLiteral("N") : text(9);
    info.FieldCode = text(10);
    info.FieldCode2 = text(11);
    info.ChargeHistoryFieldCode = text(12);
    info.ChargeGroupCode = text(13);
    info.UserInputsCost = text(14) == QLatin1String("T");
    info.PaidThruFlags = q.Fields()[15]->AsInteger();
    info.SplitChargeFlags = q.Fields()[16]->AsInteger();
    q.Close();
    return info;
}

// Returns the stored codes as they are, such as "T" or "N", with no captions put in their place. A
// charge without items and a charge that does not exist both give an empty list.
QList<QStringList> TChargeInfoStore::ItemRoster(const QString& chargeCode) const {
    TLiteQuery q;
    q.SetDatabaseName(database_.DatabaseName);
    q.SetSQLText(QStringLiteral("SELECT CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE, CALC_NAME, DATE_VARIABLE_TYPE "
                                "FROM CHARGE_TYPE_ITEM WHERE CHARGE_CODE=:CHARGE_CODE order by ITEM_NUMBER"));
    q.ParamByName(QStringLiteral("CHARGE_CODE")).SetAsString(chargeCode);
    q.Open();
    QList<QStringList> rows;
    for (; !q.Eof(); q.Next()) {
        QStringList row;
        // The bound equals the number of selected columns and of headings in
        // ChargeItemRosterColumns.
        for (int c = 0; c < 6; ++c)
            row << q.Fields()[c]->AsString().trimmed();
        rows << row;
    }
    q.Close();
    return rows;
}

namespace {

// Common to Save and AddChargeType. It stops at the first problem, so the user sees one message at
// a time, and it leaves the charge code to the callers, because only a new charge has its code
// checked.
void CheckChargeInfo(const TChargeInfo& info) {
    if (info.Description.trimmed().isEmpty())
        throw EChargeSetupError(QStringLiteral("Please enter a description."));
    RequireFits(QStringLiteral("Description"), info.Description, 50);
    RequireFits(QStringLiteral("Validation Filter"), info.ValidationFilter, 255);
    RequireFits(QStringLiteral("Validation Hint"), info.ValidationHint, 50);
    RequireFits(QStringLiteral("Roundoff Method"), info.RoundoffMethod, 1);
    RequireFits(QStringLiteral("Field Code"), info.FieldCode, 35);
    RequireFits(QStringLiteral("Field Code 2"), info.FieldCode2, 35);
    RequireFits(QStringLiteral("Charge History Field Code"), info.ChargeHistoryFieldCode, 35);
    RequireFits(QStringLiteral("Charge Group Code"), info.ChargeGroupCode, 35);
    // The limits are those of a signed 16-bit integer, so 32768 is refused here with a readable
    // message.
    if (info.Priority < -32768 || info.Priority > 32767)
        throw EChargeSetupError(QStringLiteral("The priority must lie between -32768 and 32767."));
    if (info.RoundoffPlaces < 0 || info.RoundoffPlaces > 32767)
        throw EChargeSetupError(QStringLiteral("The roundoff places must lie between 0 and 32767."));
    // The type is tested against the wider code list and the period against the offered choices,
    // so the two checks cannot be swapped for each other.
    if (!IsDateVariableType(info.DateVariableType))
        throw EChargeSetupError(QStringLiteral("Please choose a date variable type."));
    if (!IsChoice(RestrictionPeriodChoices(), info.RestrictionPeriod))
        throw EChargeSetupError(QStringLiteral("Please choose a restriction period."));
}

// Feeds both the update and the insert, so the parameter names must match the placeholders in both
// statements. The code is passed separately because AddChargeType stores a trimmed, upper-case
// form of it while Save must use the key exactly as it was read. Optional texts go through OrNull;
// the description needs no such step, as CheckChargeInfo has refused a blank one.
TSqlParamValues ChargeInfoParams(const TChargeInfo& info, const QString& code) {
    return {{QStringLiteral("DESCRIPTION"), info.Description.trimmed()},
            {QStringLiteral("ACTIVE"), info.Active ? QStringLiteral("T") : QStringLiteral("F")},
            {QStringLiteral("FILTER"), OrNull(info.ValidationFilter)},
            {QStringLiteral("HINT"), OrNull(info.ValidationHint)},
            {QStringLiteral("PRIORITY"), info.Priority},
            {QStringLiteral("ROUNDOFF"), OrNull(info.RoundoffMethod)},
            {QStringLiteral("PLACES"), info.RoundoffPlaces},
            {QStringLiteral("DATE_TYPE"), info.DateVariableType},
            {QStringLiteral("PERIOD"), info.RestrictionPeriod},
            {QStringLiteral("FIELD"), OrNull(info.FieldCode)},
            {QStringLiteral("FIELD_2"), OrNull(info.FieldCode2)},
            {QStringLiteral("HISTORY_FIELD"), OrNull(info.ChargeHistoryFieldCode)},
            {QStringLiteral("GROUP_CODE"), OrNull(info.ChargeGroupCode)},
            {QStringLiteral("INPUTS"), info.UserInputsCost ? QStringLiteral("T") : QStringLiteral("F")},
            {QStringLiteral("PAID_THRU"), info.PaidThruFlags},
            {QStringLiteral("SPLIT"), info.SplitChargeFlags},
            {QStringLiteral("CODE"), code}};
}

}  // namespace

// Updates every editable column at once, so the caller should start from what Read returned; a
// field left at its default overwrites the stored value. The charge code serves only to find the
// row and cannot be changed here.
void TChargeInfoStore::Save(const TChargeInfo& info) {
    CheckChargeInfo(info);
    TTransactionScope scope(database_);
    const int changed = ExecOne(
        database_,
        QStringLiteral("update CHARGE_TYPE set DESCRIPTION = :DESCRIPTION, ACTIVE_CHARGE = :ACTIVE, VALIDATION_FILTER = :FILTER, "
                       "VALIDATION_HINT = :HINT, PRIORITY = :PRIORITY, ROUNDOFF_METHOD = :ROUNDOFF, ROUNDOFF_PLACES = :PLACES, "
                       "DATE_VARIABLE_TYPE = :DATE_TYPE, RESTRICTION_PERIOD = :PERIOD, FIELD_CODE = :FIELD, FIELD_CODE_2 = :FIELD_2, "
                       "CHARGE_HISTORY_FIELD_CODE = :HISTORY_FIELD, CHARGE_GROUP_CODE = :GROUP_CODE, USER_INPUTS_COST = :INPUTS, "
                       "PAID_THRU_FLAGS = :PAID_THRU, SPLIT_CHARGE_FLAGS = :SPLIT where CHARGE_CODE = :CODE"),
        ChargeInfoParams(info, info.ChargeCode));
    // No matching row means the charge was removed after it was read. The throw comes before
    // Commit, so the transaction is not committed.
    if (changed == 0)
        throw EChargeSetupError(QStringLiteral("The charge ") + info.ChargeCode + QStringLiteral(" no longer exists."));
    scope.Commit();
}

// Returns the code as stored, which can differ from what was typed: " dues1 " becomes "DUES1".
// Callers need this form to find the charge again.
QString TChargeInfoStore::AddChargeType(const TChargeInfo& info) {
    const QString code = info.ChargeCode.trimmed().toUpper();
    if (code.isEmpty())
        throw EChargeSetupError(QStringLiteral("The Charge code is required."));
    RequireFits(QStringLiteral("Charge Code"), code, 35);
    CheckChargeInfo(info);
    TTransactionScope scope(database_);
    // The lookup runs inside the transaction that does the insert and uses the normalised code, so
    // "dues1" is recognised as a duplicate of "DUES1".
    if (SelectOne(database_, QStringLiteral("select 1 from CHARGE_TYPE where CHARGE_CODE = :CODE"), {{QStringLiteral("CODE"), code}})
            .isValid())
        throw EChargeSetupError(QStringLiteral("Charge code ") + code + QStringLiteral(" already exists."));
    // IO_RESTRICTED is fixed to 'F' in the statement. It has no field among the shared parameters,
    // and Save leaves the column alone.
    ExecOne(database_,
            QStringLiteral("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, ACTIVE_CHARGE, VALIDATION_FILTER, VALIDATION_HINT, "
                           "PRIORITY, ROUNDOFF_METHOD, ROUNDOFF_PLACES, DATE_VARIABLE_TYPE, RESTRICTION_PERIOD, FIELD_CODE, "
                           "FIELD_CODE_2, CHARGE_HISTORY_FIELD_CODE, CHARGE_GROUP_CODE, USER_INPUTS_COST, PAID_THRU_FLAGS, "
                           "SPLIT_CHARGE_FLAGS, IO_RESTRICTED) values (:CODE, :DESCRIPTION, :ACTIVE, :FILTER, :HINT, :PRIORITY, "
                           ":ROUNDOFF, :PLACES, :DATE_TYPE, :PERIOD, :FIELD, :FIELD_2, :HISTORY_FIELD, :GROUP_CODE, :INPUTS, "
                           ":PAID_THRU, :SPLIT, 'F')"),
            ChargeInfoParams(info, code));
    scope.Commit();
    return code;
}

// Creates the next item of a charge and returns its number. Reading the charge first both confirms
// that it exists and supplies the description the new item starts with.
int TChargeInfoStore::AddItem(const QString& chargeCode) {
    const TChargeInfo charge = Read(chargeCode);
    TTransactionScope scope(database_);
    // Numbers continue from the highest in use: items 1, 2 and 5 give 6, and a charge without
    // items gives 1 because coalesce replaces the NULL maximum by 0. Gaps below the highest number
    // are not filled.
    const int number = SelectOne(database_,
                                 QStringLiteral("select coalesce(max(ITEM_NUMBER), 0) + 1 from CHARGE_TYPE_ITEM where CHARGE_CODE = :CODE"),
                                 {{QStringLiteral("CODE"), chargeCode}})
                           .toInt();
    // The key refuses an item another workstation added under the number meanwhile.
    ExecOne(database_,
            QStringLiteral("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE, DATE_VARIABLE_TYPE) "
                           "values (:CODE, :ITEM, :DESCRIPTION, 'T', 'N')"),
            {{QStringLiteral("CODE"), chargeCode}, {QStringLiteral("ITEM"), number}, {QStringLiteral("DESCRIPTION"), OrNull(charge.Description)}});
    scope.Commit();
    return number;
}

// Changes only the description, the active flag and the date type; the item's other columns,
// CALC_NAME among them, keep their values. Charge code and item number together select the row.
void TChargeInfoStore::SaveItem(const TChargeItemFields& item) {
    if (item.Description.trimmed().isEmpty())
        throw EChargeSetupError(QStringLiteral("Please enter a description."));
    RequireFits(QStringLiteral("Description"), item.Description, 50);
    if (!IsDateVariableType(item.DateVariableType))
        throw EChargeSetupError(QStringLiteral("Please choose a date variable type."));
    TTransactionScope scope(database_);
    const int changed = ExecOne(database_,
                                QStringLiteral("update CHARGE_TYPE_ITEM set DESCRIPTION = :DESCRIPTION, ACTIVE_CHARGE = :ACTIVE, "
                                               "DATE_VARIABLE_TYPE = :DATE_TYPE where CHARGE_CODE = :CODE and ITEM_NUMBER = :ITEM"),
                                {{QStringLiteral("DESCRIPTION"), item.Description.trimmed()},
                                 {QStringLiteral("ACTIVE"), item.Active ? QStringLiteral("T") : QStringLiteral("F")},
                                 {QStringLiteral("DATE_TYPE"), item.DateVariableType},
                                 {QStringLiteral("CODE"), item.ChargeCode},
                                 {QStringLiteral("ITEM"), item.ItemNumber}});
    // Both key parts go into the message, since an item number means something only within its
    // charge. As in Save, the exception leaves before Commit.
    if (changed == 0)
        throw EChargeSetupError(QStringLiteral("Item ") + QString::number(item.ItemNumber) + QStringLiteral(" of ") + item.ChargeCode +
                                QStringLiteral(" no longer exists."));
    scope.Commit();
}

}  // namespace dues
