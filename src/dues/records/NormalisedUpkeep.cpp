#include "dues/records/NormalisedUpkeep.h"

#include "db/access/NoBDELiteQuery.h"
#include "db/access/OneStatement.h"
#include "platform/data/Field.h"

namespace dues {

TNormalisedUpkeep::TCountedQuantities TNormalisedUpkeep::StoredCountedQuantities(const QVariant& member) const {
    TCountedQuantities out;
    TLiteQuery stored;
    stored.SetDatabaseName(databaseName_);
    stored.SetSQLText(QStringLiteral("select CHARGE_CODE, PAID_QUANTITY, CHARGED_QUANTITY from GET_COUNTED_QUANTITIES(:P1)"));
    stored.Params()[0].SetValue(member);
    for (stored.Open(); !stored.Eof(); stored.Next())
        out.insert(stored.Fields()[0]->AsString(), {stored.Fields()[1]->AsInteger(), stored.Fields()[2]->AsInteger()});
    return out;
}

QStringList TNormalisedUpkeep::PaidThruCodes(const QVariant& member, const QStringList& moreCodes) const {
    QStringList codes;
    {
        TLiteQuery stored;
        stored.SetDatabaseName(databaseName_);
        stored.SetSQLText(QStringLiteral("select CHARGE_CODE from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = :P1"));
        stored.Params()[0].SetValue(member);
        for (stored.Open(); !stored.Eof(); stored.Next())
            codes << stored.Fields()[0]->AsString();
    }
    for (const QString& code : moreCodes)
        if (!code.isEmpty() && !codes.contains(code))
            codes << code;
    return codes;
}

void TNormalisedUpkeep::RecalcPaidThruRows(const QVariant& member, const QStringList& codes) const {
    for (const QString& code : codes)
        ExecOne(databaseName_, QStringLiteral("EXECUTE PROCEDURE RECALC_CUMULATIVE_CHARGE_DATA(:MTID, :CODE)"),
                {{QStringLiteral("MTID"), member}, {QStringLiteral("CODE"), code}});
    ExecOne(databaseName_, QStringLiteral("EXECUTE PROCEDURE FIX_PAID_THRU_CHARGE_THRU(:MTID)"),
            {{QStringLiteral("MTID"), member}});
}

void TNormalisedUpkeep::MovePaidThruCounts(const QVariant& member, const TCountedQuantities& before) const {
    // A count cannot be derived from the charges alone (it starts from the member's own figure).
    const TCountedQuantities after = StoredCountedQuantities(member);
    QStringList codes = before.keys();
    for (const QString& code : after.keys())
        if (!codes.contains(code))
            codes << code;
    for (const QString& code : codes) {
        const std::pair<int, int> was = before.value(code, {0, 0});
        const std::pair<int, int> now = after.value(code, {0, 0});
        if (now == was)
            continue;
        ExecOne(databaseName_, QStringLiteral("EXECUTE PROCEDURE ADD_TO_PAID_THRU_COUNTS(:MTID, :CODE, :PAID, :CHARGED)"),
                {{QStringLiteral("MTID"), member},
                 {QStringLiteral("CODE"), code},
                 {QStringLiteral("PAID"), now.first - was.first},
                 {QStringLiteral("CHARGED"), now.second - was.second}});
    }
}

void TNormalisedUpkeep::RecalcCreditBalance(const QVariant& member) const {
    ExecOne(databaseName_, QStringLiteral("EXECUTE PROCEDURE RECALC_MEMBER_CREDIT_BALANCE(:MTID)"),
            {{QStringLiteral("MTID"), member}});
}

}  // namespace dues
