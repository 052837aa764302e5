/*
 * Reads charge types and their items into plain rows and writes back a type's flag sets or an
 * item's calculation names and tax flag. The two readers go through a query on the database's name
 * and fill rows by column position. The two writers each run a single update inside a transaction
 * scope that counts only once Commit is reached. No rows are kept between calls, so a caller sees
 * its own change only by reading again.
 */
#include "dues/setup/charges/ChargeProperties.h"

#include "db/access/NoBDELiteQuery.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "db/connection/tvnDatabase.h"
#include "dues/setup/charges/ChargeSetupText.h"
#include "platform/data/Field.h"

namespace dues {

namespace {
// Blank text is stored as NULL and other text without its outer blanks: "  " gives NULL, " Calc "
// gives "Calc".
QVariant OrNull(const QString& text) { return text.trimmed().isEmpty() ? QVariant() : QVariant(text.trimmed()); }
}  // namespace

// The IS NULL half is needed because in SQL a NULL compared with <> is not true; without it, flags
// that have no type would show in neither set.
QString TChargeProperties::FlagFilter(TChargeFlagSet set) {
    return set == TChargeFlagSet::Split ? QStringLiteral("FLAGTYPECODE = 'SPLIT'")
                                        : QStringLiteral("(FLAGTYPECODE IS NULL) OR (FLAGTYPECODE <> 'SPLIT')");
}

QList<TChargeTypeProps> TChargeProperties::Types() const {
    TLiteQuery q;
    q.SetDatabaseName(database_.DatabaseName);
    q.SetSQLText(QStringLiteral("select CHARGE_CODE, DESCRIPTION, DATE_VARIABLE_TYPE, CHARGE_GROUP_CODE, RESTRICTION_PERIOD, "
                                "ACTIVE_CHARGE, USER_INPUTS_COST, PAID_THRU_FLAGS, SPLIT_CHARGE_FLAGS, PRIORITY from CHARGE_TYPE "
                                "order by CHARGE_CODE"));
    q.Open();
    QList<TChargeTypeProps> rows;
    // The numbers are positions in the select list above, and the braces fill the struct in its
    // declaration order, so select list, indexes and struct must change together.
    auto text = [&](int c) { return q.Fields()[c]->AsString().trimmed(); };
    for (; !q.Eof(); q.Next())
        rows << TChargeTypeProps{text(0), text(1), text(2), text(3), text(4), text(5), text(6), q.Fields()[7]->AsInteger(),
                                 q.Fields()[8]->AsInteger(), q.Fields()[9]->AsInteger()};
    q.Close();
    return rows;
}

QList<TChargeItemProps> TChargeProperties::Items(const QString& chargeCode) const {
    TLiteQuery q;
    q.SetDatabaseName(database_.DatabaseName);
    q.SetSQLText(QStringLiteral("select CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE, CALC_NAME, DATE_VARIABLE_TYPE, "
                                "DATE_VARIABLE_CALC_NAME, IO_CODE, LOCAL_CODE, TAX_RELATED from CHARGE_TYPE_ITEM where "
                                "CHARGE_CODE = :CHARGE_CODE order by CHARGE_CODE, ITEM_NUMBER"));
    q.ParamByName(QStringLiteral("CHARGE_CODE")).SetAsString(chargeCode);
    q.Open();
    QList<TChargeItemProps> rows;
    auto text = [&](int c) { return q.Fields()[c]->AsString().trimmed(); };
    for (; !q.Eof(); q.Next())
        rows << TChargeItemProps{text(0), q.Fields()[1]->AsInteger(), text(2), text(3), text(4), text(5), text(6), text(7), text(8), text(9)};
    q.Close();
    return rows;
}

// The value replaces the whole set; nothing is merged with the stored flags, so the caller passes
// the complete number.
void TChargeProperties::SetFlags(const QString& chargeCode, TChargeFlagSet set, int value) {
    TTransactionScope scope(database_);
    ExecOne(database_,
            set == TChargeFlagSet::Split ? QStringLiteral("update CHARGE_TYPE set SPLIT_CHARGE_FLAGS = :FLAGS where CHARGE_CODE = :CODE")
                                         : QStringLiteral("update CHARGE_TYPE set PAID_THRU_FLAGS = :FLAGS where CHARGE_CODE = :CODE"),
            {{QStringLiteral("FLAGS"), value}, {QStringLiteral("CODE"), chargeCode}});
    scope.Commit();
}

void TChargeProperties::SetItemCalcs(const TChargeItemProps& item) {
    // Both lengths are checked before the transaction opens, so a refusal leaves nothing to undo.
    RequireFits(QStringLiteral("Calc Name"), item.CalcName, 64);
    RequireFits(QStringLiteral("Date Var Calc Name"), item.DateVariableCalcName, 64);
    TTransactionScope scope(database_);
    // Any tax flag other than exactly "T", an empty one included, is written as "F".
    ExecOne(database_,
            QStringLiteral("update CHARGE_TYPE_ITEM set CALC_NAME = :CALC, DATE_VARIABLE_CALC_NAME = :DATE_CALC, TAX_RELATED = :TAX "
                           "where CHARGE_CODE = :CODE and ITEM_NUMBER = :ITEM"),
            {{QStringLiteral("CALC"), OrNull(item.CalcName)},
             {QStringLiteral("DATE_CALC"), OrNull(item.DateVariableCalcName)},
             {QStringLiteral("TAX"), item.TaxRelated == QLatin1String("T") ? QStringLiteral("T") : QStringLiteral("F")},
             {QStringLiteral("CODE"), item.ChargeCode},
             {QStringLiteral("ITEM"), item.ItemNumber}});
    scope.Commit();
}

}  // namespace dues
