/*
 * Runs the database procedures that bring a member's paid-through rows and credit balance in line
 * with the stored charges. Exec and Rows carry every statement, through the caller's statement
 * cache when there is one and a query of their own otherwise. The count codes need two calls
 * around the save: StoredCountedQuantities before it, and MovePaidThruCounts with that result
 * after it.
 */
#include "dues/records/NormalisedUpkeep.h"

#include "db/access/NoBDELiteQuery.h"
#include "db/access/OneStatement.h"
#include "db/writing/tvnSQLStatementCache.h"
#include "platform/data/Field.h"

namespace dues {

void TNormalisedUpkeep::Exec(const QString& sql, const std::vector<QVariant>& values) const {
    if (statements_) {
        statements_->Exec(databaseName_, sql, values);
        return;
    }
    TLiteQuery query;
    query.SetDatabaseName(databaseName_);
    query.SetSQLText(sql);
    // Values are bound by position, so their order must follow the parameters in the text; the
    // parameter names play no part here.
    for (size_t i = 0; i < values.size(); ++i)
        query.Params()[int(i)].SetValue(values[i]);
    query.ExecSQL();
}

std::vector<std::vector<QVariant>> TNormalisedUpkeep::Rows(const QString& sql, const std::vector<QVariant>& values) const {
    if (statements_)
        return statements_->Select(databaseName_, sql, values);
    std::vector<std::vector<QVariant>> rows;
    TLiteQuery query;
    query.SetDatabaseName(databaseName_);
    query.SetSQLText(sql);
    for (size_t i = 0; i < values.size(); ++i)
        query.Params()[int(i)].SetValue(values[i]);
    for (query.Open(); !query.Eof(); query.Next()) {
        std::vector<QVariant>& row = rows.emplace_back();
        for (int c = 0; c < query.Fields().Count(); ++c)
            row.push_back(query.Fields()[c]->Value());
    }
    return rows;
}

TNormalisedUpkeep::TCountedQuantities TNormalisedUpkeep::StoredCountedQuantities(const QVariant& member) const {
    TCountedQuantities out;
    for (const std::vector<QVariant>& row :
         Rows(QStringLiteral("select CHARGE_CODE, PAID_QUANTITY, CHARGED_QUANTITY from GET_COUNTED_QUANTITIES(:P1)"), {member}))
        out.insert(row[0].toString(), {row[1].toInt(), row[2].toInt()});
    return out;
}

QStringList TNormalisedUpkeep::PaidThruCodes(const QVariant& member, const QStringList& moreCodes) const {
    QStringList codes;
    for (const std::vector<QVariant>& row :
         Rows(QStringLiteral("select CHARGE_CODE from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = :P1"), {member}))
        codes << row[0].toString();
    // The contains test also covers codes added earlier in this loop, so a code repeated in
    // moreCodes goes in once.
    for (const QString& code : moreCodes)
        if (!code.isEmpty() && !codes.contains(code))
            codes << code;
    return codes;
}

void TNormalisedUpkeep::RecalcPaidThruRows(const QVariant& member, const QStringList& codes) const {
    for (const QString& code : codes)
        Exec(QStringLiteral("EXECUTE PROCEDURE RECALC_CUMULATIVE_CHARGE_DATA(:MTID, :CODE)"), {member, code});
    // Runs once per member and after the loop, because the loop may have just created rows whose
    // dates this call has to set.
    Exec(QStringLiteral("EXECUTE PROCEDURE FIX_PAID_THRU_CHARGE_THRU(:MTID)"), {member});
}

// `before` must have been read before the save wrote its charges; read later, it would equal
// `after` and no count would move.
void TNormalisedUpkeep::MovePaidThruCounts(const QVariant& member, const TCountedQuantities& before) const {
    // A count cannot be derived from the charges alone (it starts from the member's own figure).
    const TCountedQuantities after = StoredCountedQuantities(member);
    // Codes from both sides are needed: a code found only in `before` lost its quantities, and one
    // found only in `after` is new. The missing side counts as 0 and 0.
    QStringList codes = before.keys();
    for (const QString& code : after.keys())
        if (!codes.contains(code))
            codes << code;
    for (const QString& code : codes) {
        const std::pair<int, int> was = before.value(code, {0, 0});
        const std::pair<int, int> now = after.value(code, {0, 0});
        if (now == was)
            continue;
        // Only the difference is sent. From 3 paid and 5 charged to 5 and 5, the procedure gets 2
        // and 0; if the code is gone afterwards, it gets -3 and -5. Running this twice with the
        // same `before` would move the counts twice.
        Exec(QStringLiteral("EXECUTE PROCEDURE ADD_TO_PAID_THRU_COUNTS(:MTID, :CODE, :PAID, :CHARGED)"),
             {member, code, now.first - was.first, now.second - was.second});
    }
}

void TNormalisedUpkeep::RecalcCreditBalance(const QVariant& member) const {
    Exec(QStringLiteral("EXECUTE PROCEDURE RECALC_MEMBER_CREDIT_BALANCE(:MTID)"), {member});
}

}  // namespace dues
