/*
 * Turns a typed request into one call of a stored procedure that returns new dated rates, and the
 * rate arithmetic is left to that procedure. Run repeats Check itself, so a caller cannot skip it.
 * Each returned row carries a result code, which ResultMessage puts into words and
 * CompletionMessage uses to count the rows that failed. Preview and final run share one path and
 * differ only in the flag passed and in how the transaction ends.
 */
#include "dues/setup/jobclasses/PayRateChange.h"

#include "db/access/NoBDE.h"
#include "dues/setup/jobclasses/JobClassRules.h"
#include "platform/data/Field.h"

#include <optional>

const QString TPayRateChange::kChooseTarget = QStringLiteral("Please select either Members or Job Classifications and try again");
const QString TPayRateChange::kChooseKind = QStringLiteral("Please choose how to change each rate.");
const QString TPayRateChange::kNeedDate = QStringLiteral("Please select an effective date for the new pay rates.");
const QString TPayRateChange::kNeedAmount = QStringLiteral("Please enter a pay rate amount or make another selection.");
const QString TPayRateChange::kNeedIncrease = QStringLiteral("Please enter a pay rate increase amount or make another selection.");
const QString TPayRateChange::kNeedPercent =
        QStringLiteral("Please enter a pay rate percentage incease amount or make another selection.");
const QString TPayRateChange::kComplete = QStringLiteral("Pay rate change complete. ");

namespace {

// A percentage as typed, in the number format amounts use (up to four decimals).
std::optional<double> ParsePercent(const QString& text) {
    // Text that does not parse stays apart from a typed zero: the first gives nullopt, which Check
    // answers with kNeedPercent. The number is not divided, so 5 means 5 and not 0.05.
    const std::optional<TMoney> value = TMoney::Parse(text);
    return value ? std::optional<double>(value->ToDouble()) : std::nullopt;
}

}  // namespace

TPayRateChange::TPayRateChange(TDatabase& database) : database_(database) {}

QString TPayRateChange::Check(const TPayRateRequest& r) {
    // The order decides which message shows: a request lacking both target and date gets
    // kChooseTarget, and the date message comes only after a target is chosen.
    if (r.Target == TPayRateTarget::None)
        return kChooseTarget;
    if (!r.EffectiveDate.isValid())
        return kNeedDate;
    switch (r.Kind) {
        case TPayRateChangeKind::None:
            return kChooseKind;
        case TPayRateChangeKind::FlatAmount:
            return TMoney::Parse(r.AmountText) ? QString() : kNeedAmount;
        case TPayRateChangeKind::FlatIncrease:
            return TMoney::Parse(r.AmountText) ? QString() : kNeedIncrease;
        case TPayRateChangeKind::Percentage:
            return ParsePercent(r.PercentText) ? QString() : kNeedPercent;
    }
    // Reached only if Kind holds a value outside the enumerators.
    return kChooseKind;
}

QString TPayRateChange::ResultMessage(const QString& resultCode, const QString& name) {
    if (resultCode == QLatin1String("R"))
        return QStringLiteral("Cannot create new rate for ") + name + QStringLiteral(". No existing pay rate for new rate calculation.");
    if (resultCode == QLatin1String("D"))
        return QStringLiteral("Date conflict for ") + name +
               QStringLiteral(". A pay rate exists for this member with an effective date on or after the date specified.");
    return QStringLiteral("New Pay Rate ok.");
}

std::vector<TPayRateResult> TPayRateChange::Run(const TPayRateRequest& r, bool preview) {
    // Must come before the parsing below, which dereferences the optionals without a test; Check
    // has already parsed the same texts.
    const QString refusal = Check(r);
    if (!refusal.isEmpty())
        throw EJobClassRefused(refusal);
    const bool members = r.Target == TPayRateTarget::Members;
    TQuery q;
    q.SetDatabaseName(database_.DatabaseName);
    // In SQL, joining text with null gives null, so coalesce keeps the name of a member who has no
    // middle initial. The left joins keep a result row even when no member or class matches it.
    q.SetSQLText(members ? QStringLiteral("select m.last_name || ', ' || m.first_name || coalesce(' ' || m.mi, '') AS FULLNAME, G.* from "
                                          "GET_MTIDS_FOR_UPDATE(:SCP, :SLCT, :EFF_DT, :CHNG_TYPE, :CNST_AMT, :PCT, :INF_ONLY) G LEFT JOIN "
                                          "MEMBER M ON G.MTID = M.MEMBER_TABLE_ID")
                         : QStringLiteral("select J.JOB_CLASS_DESCRIPTION, G.* from GET_CLASS_CODES_FOR_UPDATE(:SCP, :SLCT, :EFF_DT, "
                                          ":CHNG_TYPE, :CNST_AMT, :PCT, :INF_ONLY) G LEFT JOIN JOB_CLASS_CODE  J ON G.CLASS_CODE = "
                                          "J.JOB_CLASS_CODE"));
    // Indexed by the enum's value, so the order must follow TPayRateScope: Contract is 2 and gives
    // "CONTRACT". A new scope needs its entry at the same position.
    static const char* const kScopes[] = {"ALL", "JOBCLASS", "CONTRACT"};
    const int scope = int(r.Scope);
    q.ParamByName(QStringLiteral("SCP")).SetAsString(QString::fromLatin1(kScopes[scope]));
    // For the All scope any leftover Selection is ignored.
    q.ParamByName(QStringLiteral("SLCT")).SetAsString(r.Scope == TPayRateScope::All ? QStringLiteral("ALL") : r.Selection);
    q.ParamByName(QStringLiteral("EFF_DT")).SetAsDate(r.EffectiveDate);
    TMoney amount;
    // The procedure takes both amount and percentage on each call. The one that does not belong to
    // the chosen kind keeps its initial value, and CHNG_TYPE tells them apart.
    double percent = 0;
    QString type;
    switch (r.Kind) {
        case TPayRateChangeKind::FlatAmount:
            type = QStringLiteral("FLAT_AMOUNT");
            amount = *TMoney::Parse(r.AmountText);
            break;
        case TPayRateChangeKind::FlatIncrease:
            type = QStringLiteral("FLAT_INCREASE");
            amount = *TMoney::Parse(r.AmountText);
            break;
        case TPayRateChangeKind::Percentage:
            type = QStringLiteral("PERCENTAGE");
            percent = *ParsePercent(r.PercentText);
            break;
        case TPayRateChangeKind::None:
            break;
    }
    q.ParamByName(QStringLiteral("CHNG_TYPE")).SetAsString(type);
    q.ParamByName(QStringLiteral("CNST_AMT")).SetAsCurrency(amount);
    q.ParamByName(QStringLiteral("PCT")).SetAsFloat(percent);
    // Job-class rates keep their four places.
    q.LiteQuery().BCDRounding = false;
    q.ParamByName(QStringLiteral("INF_ONLY")).SetAsString(preview ? QStringLiteral("T") : QStringLiteral("F"));

    std::vector<TPayRateResult> rows;
    // The final run writes as its rows are fetched: all of them in one transaction, or none.
    TTransactionScope transaction(database_);
    q.Open();
    // The loop has to reach the last row, since rows not fetched in a final run would not be
    // written.
    for (q.First(); !q.Eof(); q.Next()) {
        TPayRateResult row;
        row.Key = q.FieldByName(members ? QStringLiteral("MTID") : QStringLiteral("CLASS_CODE"))->AsString();
        row.Name = q.FieldByName(members ? QStringLiteral("FULLNAME") : QStringLiteral("JOB_CLASS_DESCRIPTION"))->AsString();
        TField* base = q.FieldByName(QStringLiteral("BASE_RATE"));
        TField* next = q.FieldByName(QStringLiteral("NEW_RATE"));
        // The flags keep a missing rate apart from a rate of zero, which the amounts alone would
        // not show.
        row.HasBaseRate = !base->IsNull();
        row.HasNewRate = !next->IsNull();
        row.BaseRate = base->AsCurrency();
        row.NewRate = next->AsCurrency();
        row.BaseDate = q.FieldByName(QStringLiteral("BASE_RATE_EFF_DATE"))->AsDate();
        row.ResultCode = q.FieldByName(QStringLiteral("RESULT_CODE"))->AsString();
        row.Message = ResultMessage(row.ResultCode, row.Name);
        rows.push_back(row);
    }
    // The cursor is closed before the transaction that it reads in ends.
    q.Close();
    // A preview is held back twice: INF_ONLY is 'T', and whatever the procedure did is rolled
    // back.
    if (preview)
        transaction.Rollback();
    else
        transaction.Commit();
    return rows;
}

QString TPayRateChange::CompletionMessage(const std::vector<TPayRateResult>& rows) {
    int notChanged = 0;
    for (const TPayRateResult& row : rows)
        if (!row.IsOk())
            ++notChanged;
    // No rows at all also counts as complete. With 10 rows of which 2 are not "S", the text is
    // "Pay rate change complete. 2 rate(s) not changed."; the space that ends kComplete separates
    // the two sentences.
    if (notChanged == 0)
        return kComplete;
    return kComplete + QStringLiteral("%1 rate(s) not changed.").arg(notChanged);
}
