/*
 * Runs one automatic charge: it reads the definition and its charge type, asks for period and
 * quantity through the host, counts the members, and then writes charges member by member. Run
 * drives the steps in a fixed order and passes a TRunSettings from one to the next, while
 * Definition, MemberRow, member_, paidThru_, charge_ and chargeItems_ are in-memory rows the steps
 * share. For a member, ChargeMember works out quantity and periods, MakeCharge has the calculator
 * price a charge, and WriteCharge stores it. Each member has a savepoint, and members are
 * committed in groups of GroupSize.
 */
#include "activities/autocharge/CustAutoChargeRun.h"

#include "activities/autocharge/AutoChargeSQL.h"
#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDEErrors.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "dues/posting/PostingStatements.h"
#include "dues/pricing/ChargeCalcForm.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace activities {

namespace {

using enum TFieldType;
using dues::TPostingRow;

const QString kMemberKey = QStringLiteral("MEMBER_TABLE_ID");
// The date that stands for "no period" (day 0).
const QDate kZeroDate(1899, 12, 30);
// A date counts as known only after day 30000.
const QDate kFirstKnownDate = kZeroDate.addDays(30000);

// Where this is thrown decides what it means: inside ChargeMember it becomes an error row for that
// member and the run goes on, while before the member loop it ends the run and reaches the caller.
// The text travels as UTF-8, which Message turns back.
[[noreturn]] void Fail(const QString& message) { throw std::runtime_error(message.toStdString()); }

QString Message(const std::exception& e) { return QString::fromUtf8(e.what()); }

// Day 30000 is 18 February 1982, and only later dates pass. A null date, the zero date and any
// other date up to that day all count as unknown.
bool Known(const QDate& date) { return date.isValid() && date > kFirstKnownDate; }

// An invalid QDate becomes an empty QVariant, so that the database gets null for it.
QVariant DateOrNull(const QDate& date) { return date.isValid() ? QVariant(date) : QVariant(); }

// The English locale is fixed, so 12345 reads "12,345" whatever the workstation's settings are.
QString Thousands(int n) { return QLocale(QLocale::English).toString(n); }

// Makes an empty in-memory table, dropping the fields and rows it had. Text fields get a size of
// 35, other types a size of 0.
void Define(TClientDataSet& ds, std::initializer_list<std::pair<const char*, TFieldType>> fields) {
    ds.Close();
    ds.FieldDefs().Clear();
    for (const auto& [name, type] : fields)
        ds.FieldDefs().Add(QString::fromLatin1(name), type, IsTextType(type) ? 35 : 0);
    ds.CreateDataSet();
}

// The rows of an open query as the rows of `into`; its fields are made again unless `keepColumns` and
// they match.
void CopyRows(TDataSet& q, TClientDataSet& into, bool keepColumns, bool oneRow) {
    // Columns count as the same when number, order and names agree; types are not compared.
    // Keeping them spares a rebuild of the table for each member, which is why the reads in
    // ChargeMember ask for it.
    bool same = keepColumns && into.Active() && into.FieldCount() == q.FieldCount();
    for (int i = 0; same && i < q.FieldCount(); ++i)
        same = into.Fields().Field(i)->FieldName() == q.Fields().Field(i)->FieldName();
    if (same) {
        // A failed member can leave its row half edited, so a pending edit is dropped before the
        // rows are emptied.
        if (into.IsEditing())
            into.Cancel();
        into.EmptyDataSet();
    } else {
        into.Close();
        into.FieldDefs().Clear();
        for (int i = 0; i < q.FieldCount(); ++i) {
            TField* f = q.Fields().Field(i);
            into.FieldDefs().Add(f->FieldName(), f->DataType(), f->Size());
        }
        into.CreateDataSet();
    }
    // Copying starts at the query's current row, not at its first.
    for (; !q.Eof(); q.Next()) {
        into.Append();
        for (int i = 0; i < q.FieldCount(); ++i)
            into.Fields().Field(i)->SetValue(q.Fields().Field(i)->Value());
        into.Post();
        // Leaving before q.Next() keeps the query on the row just copied. Run depends on this: it
        // copies one member's row and moves its cursor on by itself.
        if (oneRow)
            break;
    }
    into.First();
}

// A closed table, an empty one and an unknown column all give an invalid QVariant, so a caller
// cannot tell them apart. WriteCharge uses that to leave out columns without a value.
QVariant ValueOf(const TDataSet& ds, const QString& column) {
    if (!ds.Active() || ds.IsEmpty())
        return {};
    TField* f = ds.FindField(column);
    return f ? f->Value() : QVariant();
}

QString TextOf(const TDataSet& ds, const QString& column) { return ValueOf(ds, column).toString(); }

// Null, an empty table and an unknown column all give an invalid date, which Known refuses and
// DateOrNull turns into null.
QDate DateOf(const TDataSet& ds, const QString& column) {
    TField* f = ds.Active() && !ds.IsEmpty() ? ds.FindField(column) : nullptr;
    return f && !f->IsNull() ? f->AsDate() : QDate();
}

// An unknown column is passed over silently, so a misspelt name loses its value without an error.
// The row has to be in edit or append state.
void SetValue(TClientDataSet& ds, const QString& column, const QVariant& value) {
    if (TField* f = ds.FindField(column))
        f->SetValue(value);
}

}  // namespace

// Everything one call of Run finds out, made afresh each time so that nothing carries over from an
// earlier run. The steps fill it in order: ReadChargeType, Prepare, the count, CreateBatch, and
// then Run itself with the history field and the restriction.
struct TCustomAutoChargeRun::TRunSettings {
    QString ChargeCode;
    QChar Kind;  // DATE_VARIABLE_TYPE
    TtvnPeriodType PeriodType = ptNone;
    bool PeriodBased = false;
    bool Discontinuous = false;
    // This says that the charge code lets the person enter an amount; AmountTyped says that a
    // usable one was entered. Only the second makes the amount replace the computed one.
    bool UserTypesAmount = false;
    bool AmountTyped = false;
    TMoney Amount;
    QDate SelectedPeriod;
    QDate PeriodBefore;  // one period before the selected one
    // Moves on by a second with each charge made, so after the first it is no longer the time
    // chosen in the dialog.
    QDateTime ChargeDateTime;
    bool Restricted = false;
    TtvnPeriodType RestrictionType = ptNone;
    QString HistoryField;  // the member column whose value the charges record
    TMemberQueryParts Parts;
    QString MemberSQL, CountSQL;
    // True exactly when the member and count queries contain :AUTO_CHARGE_PERIOD_BEFORE, so both
    // places that open them know whether to bind it.
    bool LimitsChargeThru = false;
    int MemberCount = 0;
    int BatchID = 0;
    TAutoChargeDialog Dialog;
};

// Keeps references to the database and the host, so both have to outlive this object. The
// calculator is told once that it works for an automatic charge and is then used for all charges.
TCustomAutoChargeRun::TCustomAutoChargeRun(TDatabase& database, IAutoChargeHost& host)
    : database_(database), host_(host), calculator_(std::make_unique<dues::TChargeCalcForm>()),
      statements_(std::make_unique<dues::TPostingStatements>(database)) {
    calculator_->DatabaseName = database.DatabaseName;
    calculator_->AutoCharge = true;
}

TCustomAutoChargeRun::~TCustomAutoChargeRun() = default;

// --- the virtual operations' base behaviour

TMoney TCustomAutoChargeRun::GetMemberGross(int, const QDate&) { return TMoney(); }
// An empty code leaves EMPLOYER_CODE unset in the charge.
QString TCustomAutoChargeRun::GetMemberEmployerCode(int) { return QString(); }
// Called after the proposals are filled in and before the host shows them, so an override can
// still change what the person sees.
void TCustomAutoChargeRun::PrepareQuantityDialog(TAutoChargeDialog&) {}
// Called only after the person has also confirmed the number of members, not when the dialog
// closes.
void TCustomAutoChargeRun::AfterQuantityDialog(const TAutoChargeDialog&) {}

// The host settles the query's questions and gives back a text with parameters. Their values are
// kept in promptAnswers_, because the same answers are bound twice, to the count and to the member
// query.
QString TCustomAutoChargeRun::GetChargeQuery() {
    TQueryPromptAnswers answers =
        host_.MemberQuery(TextOf(Definition, QStringLiteral("CHARGE_QUERY")), TextOf(Definition, QStringLiteral("QUERY_FILE")));
    promptAnswers_ = answers.params;
    return answers.parameterSql;
}

QVariant TCustomAutoChargeRun::MemberQueryValue(const QString& column) const { return ValueOf(MemberRow, column); }

// Tells a column the query does not select from one that is selected but null; MemberQueryValue
// alone does not make that plain.
bool TCustomAutoChargeRun::MemberQueryHas(const QString& column) const {
    return MemberRow.Active() && MemberRow.FindField(column) != nullptr;
}

// --- reading

void TCustomAutoChargeRun::ReadInto(const QString& sql, const QVariant& key, TClientDataSet& into, bool keepColumns) {
    // The statement has to name its single parameter :KEY. All its rows are copied, so the query
    // can be closed at once and later steps work on memory only.
    TLiteQuery& q = statements_->Open(sql, {{QStringLiteral("KEY"), key}});
    CopyRows(q, into, keepColumns, false);
    q.Close();
}

// Comes first in a run, since the charge code, the query and the schedule are all taken from this
// row.
void TCustomAutoChargeRun::ReadDefinition(const QString& code) {
    ReadInto(QStringLiteral("SELECT * FROM AUTO_CHARGE WHERE AUTO_CHARGE_CODE = :KEY"), code, Definition, false);
    if (Definition.IsEmpty())
        Fail(QStringLiteral("Record missing"));
}

// Needs Definition to be read. It loads the charge type, its items and the history structure once,
// and the calculator gets the same tables for every charge.
void TCustomAutoChargeRun::ReadChargeType(TRunSettings& run) {
    run.ChargeCode = TextOf(Definition, QStringLiteral("CHARGE_CODE"));
    ReadInto(QStringLiteral("Select * from Charge_Type where CHARGE_CODE = :KEY"), run.ChargeCode, chargeType_, false);
    if (chargeType_.IsEmpty())
        Fail(QStringLiteral("The charge code \"") + run.ChargeCode + QStringLiteral("\" of this automatic charge is not set up."));
    ReadInto(QStringLiteral("Select * from Charge_Type_Item where CHARGE_CODE = :KEY"), run.ChargeCode, chargeTypeItems_,
             false);
    TLiteQuery& q = statements_->Open(QStringLiteral("SELECT * FROM MEMBER_HISTORY_STRUCTURE"));
    CopyRows(q, historyStructure_, false, false);
    q.Close();
    // This one bit of the flags selects the disc page and makes MakeCharge pass and store the end
    // of the period itself.
    run.Discontinuous = (ValueOf(chargeType_, QStringLiteral("PAID_THRU_FLAGS")).toInt() & 0x1000) != 0;
    const QString kind = TextOf(chargeType_, QStringLiteral("DATE_VARIABLE_TYPE")).trimmed().toUpper();
    run.Kind = kind.isEmpty() ? QChar() : kind[0];
    // An empty kind, T and N leave the period type at ptNone. Z works with months, yet PeriodBased
    // stays false for it, so it gets the non-date page and no charge period. For other kinds the
    // first letter decides whether the charge is period based.
    if (!kind.isEmpty() && kind != QLatin1String("T") && kind != QLatin1String("N") && kind != QLatin1String("Z")) {
        run.PeriodType = PeriodTypeFromString(kind);
        run.PeriodBased = QStringLiteral("4BCFHMQSWY").contains(run.Kind);
    } else if (kind == QLatin1String("Z")) {
        run.PeriodType = ptMonthly;
    }
    run.UserTypesAmount = TextOf(chargeType_, QStringLiteral("USER_INPUTS_COST")) == QLatin1String("T");
}

// --- the dialog stage

QString TCustomAutoChargeRun::CheckedMemberSQL(TRunSettings& run) {
    const QString hint = QStringLiteral("  \rPlease refer to support for exact specifications of this query.");
    // This also fills promptAnswers_, so it has to run before either query is opened.
    run.Parts = SplitMemberQuery(GetChargeQuery());
    const QString columns = run.Parts.Columns.toUpper();
    if (!columns.contains(QStringLiteral("MEMBER_TABLE_ID")))
        Fail(QStringLiteral("The member_table_id field must be included in this query.") + hint);
    // ChargeMember falls back on these columns of the query when the member has no paid-through
    // row, and the limiting condition names the MEMBER_PAYMENT_DATE table. The test looks for the
    // name anywhere in the text, in either case.
    if (run.PeriodBased || run.Kind == u'Z') {
        if (!run.Parts.Tables.toUpper().contains(QStringLiteral("MEMBER_PAYMENT_DATE")))
            Fail(QStringLiteral("The member_payment_date table must be included in this query.") + hint);
        if (!columns.contains(QStringLiteral("CHARGE_THRU_DATE")))
            Fail(QStringLiteral("The Charge_Thru_Date field must be included in this query.") + hint);
        if (!columns.contains(QStringLiteral("PAID_THRU_DATE")))
            Fail(QStringLiteral("The Paid_Thru_Date field must be included in this query.") + hint);
    }
    return run.Parts.Columns;
}

// Turns the person's answers into the run's settings and the two query texts. A cancelled dialog
// ends the run by Abort, before anything is written.
void TCustomAutoChargeRun::Prepare(TRunSettings& run) {
    CheckedMemberSQL(run);
    TAutoChargeDialog& dialog = run.Dialog;
    dialog = TAutoChargeDialog{};
    dialog.Description = TextOf(Definition, QStringLiteral("DESCRIPTION"));
    const QString method = TextOf(Definition, QStringLiteral("METHOD"));
    const QDate next = DateOf(Definition, QStringLiteral("NEXT_CHARGE_DATE"));
    // A definition with method R or A proposes the period of its next date. For other methods, or
    // when that date is empty, today's period is proposed.
    const QDate base = (method == QLatin1String("R") || method == QLatin1String("A")) && next.isValid() ? next : Today();
    // The dialog needs a period type even when the charge has none, so months stand in for it.
    dialog.PeriodType = run.PeriodType == ptNone ? ptMonthly : run.PeriodType;
    dialog.Period = PeriodEndDate(dialog.PeriodType, base);
    dialog.Quantity = 1;
    if (!run.PeriodBased) {
        dialog.Page = TAutoChargeDialog::pgNonDate;
        dialog.ShowAmount = run.UserTypesAmount;
    } else {
        dialog.Page = run.Discontinuous ? TAutoChargeDialog::pgDisc : TAutoChargeDialog::pgContinuous;
    }
    dialog.ChargeDateTime = QDateTime::currentDateTime();
    PrepareQuantityDialog(dialog);
    if (!host_.AskQuantityDate(dialog))
        Abort();
    DialogAccepted(dialog);

    if (dialog.Page == TAutoChargeDialog::pgDisc) {
        ChargeMethod = cmDiscontFromPeriod;
        Quantity = dialog.Quantity;
    } else if (dialog.Page == TAutoChargeDialog::pgContinuous) {
        ChargeMethod = dialog.UpToPeriod ? cmContToPeriod : cmContFromPeriod;
        // Up to a period, the number differs from member to member, so it starts at 0 here and
        // ChargeMember counts it for each one.
        Quantity = dialog.UpToPeriod ? 0 : dialog.Quantity;
    } else {
        ChargeMethod = cmNonDate;
        Quantity = dialog.Quantity;
        const auto amount = TMoney::Parse(dialog.AmountText);
        // A blank or unreadable amount leaves this false, and the computed charge stands. A typed
        // zero counts as an amount.
        run.AmountTyped = run.UserTypesAmount && amount.has_value() && !dialog.AmountText.trimmed().isEmpty();
        run.Amount = amount.value_or(TMoney());
    }
    if (run.PeriodBased) {
        if (!dialog.Period.isValid())
            Fail(QStringLiteral("Please choose the period of the charges."));
        // The answer may be any day in the period. It is brought to the period's end, because the
        // charge-through dates are compared with dates derived from it.
        run.SelectedPeriod = PeriodEndDate(run.PeriodType, dialog.Period);
        // For a monthly code with March selected this lies in February: the date up to which a
        // member must already be charged for March to be next.
        run.PeriodBefore = IncPeriod(run.PeriodType, -1, true, run.SelectedPeriod);
    } else if (run.Kind == u'Z') {
        run.SelectedPeriod = PeriodEndDate(ptMonthly, dialog.Period.isValid() ? dialog.Period : Today());
    }
    run.ChargeDateTime = dialog.ChargeDateTime.isValid() ? dialog.ChargeDateTime : QDateTime::currentDateTime();
    UseHistory = dialog.UseHistory;
    CreateHistory = dialog.CreateHistory;

    run.LimitsChargeThru = ChargeMethod == cmContToPeriod || ChargeMethod == cmContFromPeriod ||
                           (ChargeMethod == cmDiscontFromPeriod && dialog.ByChargeThruDate);
    QString condition;
    // Beginning at a period takes only members charged exactly through the period before, which
    // keeps their charges consecutive. The other limited methods take members charged through that
    // period or an earlier one.
    if (run.PeriodBased && run.LimitsChargeThru)
        condition = ChargeMethod == cmContFromPeriod
                        ? QStringLiteral("MEMBER_PAYMENT_DATE.Charge_Thru_Date = :AUTO_CHARGE_PERIOD_BEFORE")
                        : QStringLiteral("MEMBER_PAYMENT_DATE.Charge_Thru_Date <= :AUTO_CHARGE_PERIOD_BEFORE");
    else
        run.LimitsChargeThru = false;
    // Both texts are built from the same parts and condition and differ only in the columns, so
    // the number shown to the person belongs to the members that will be read.
    run.MemberSQL = BuildMemberQuery(run.Parts, condition);
    run.CountSQL = BuildMemberQuery(run.Parts, condition, QStringLiteral("Count(MEMBER.MEMBER_TABLE_ID)"));
}

// Opens the count first, so a faulty query shows up before the batch exists. Its error is shown
// here and then turned into Abort, so the caller does not report it again. A count of 0 fails with
// a message, and a refused confirmation ends quietly.
int TCustomAutoChargeRun::CountMembers(TRunSettings& run) {
    int count = 0;
    try {
        TLiteQuery q;
        q.SetDatabaseName(database_.DatabaseName);
        q.OwnReadOnlyTransaction = true;
        q.SetSQLText(run.CountSQL);
        BindPromptAnswers(promptAnswers_, q.Params());
        // The parameter is in the text only when the run limits by charge-through date, so it is
        // bound only then.
        if (run.LimitsChargeThru)
            q.ParamByName(QStringLiteral("AUTO_CHARGE_PERIOD_BEFORE")).SetAsDate(run.PeriodBefore);
        q.Open();
        count = q.Fields().Field(0)->AsInteger();
        q.Close();
    } catch (const std::exception& e) {
        host_.ShowError(QStringLiteral("Your SQL Query is not correct. \n\r") + Message(e));
        Abort();
    }
    if (count == 0)
        Fail(QStringLiteral("No Members will be affected by this charge"));
    if (!host_.Confirm(Thousands(count) + QStringLiteral(" members will be affected.  Continue?")))
        Abort();
    return count;
}

void TCustomAutoChargeRun::CreateBatch(TRunSettings& run) {
    const QString code = TextOf(Definition, QStringLiteral("DESCRIPTION")) + u' ' +
                         QLocale(QLocale::English).toString(run.ChargeDateTime, QStringLiteral("M/d/yyyy h:mm:ss AP"));
    // The longest time, such as "12/31/2024 12:59:59 PM", takes 22 characters and the space one
    // more, so a description of up to 27 characters fits at any time.
    if (code.size() > 50)
        Fail(QStringLiteral("The charge batch's name \"") + code +
             QStringLiteral("\" is longer than 50 characters: shorten the description of the automatic charge."));
    // The batch is committed in a transaction of its own, before the first member. Later groups
    // can refer to it, and it stays on file even if the run ends early.
    TTransactionScope scope(database_);
    TPostingRow row;
    row.Set(QStringLiteral("BATCH_CODE"), code);
    row.Set(QStringLiteral("BATCH_DATE"), run.ChargeDateTime);
    // The column gets day 0 rather than null when the charge has no period.
    row.Set(QStringLiteral("BATCH_PERIOD"), run.PeriodBased ? run.SelectedPeriod : kZeroDate);
    row.Set(QStringLiteral("BATCH_OWNER"), BatchOwner);
    row.Set(QStringLiteral("RECONCILED"), QStringLiteral("F"));
    run.BatchID = statements_->InsertWithRandomKey(QStringLiteral("CHARGE_BATCH"), row, QStringLiteral("CHARGE_BATCH_TABLE_ID"));
    scope.Commit();
    result_.ChargeBatchTableID = run.BatchID;
}

// --- the members

void TCustomAutoChargeRun::ChargeMember(TRunSettings& run, int memberTableID) {
    ReadInto(QStringLiteral("select * from MEMBER where MEMBER_TABLE_ID = :KEY"), memberTableID, member_, true);
    if (member_.IsEmpty())
        Fail(QStringLiteral("The member is no longer on file."));
    // May come back empty; the calculator gets the table in either case.
    ReadInto(QStringLiteral("select * from MEMBER_UNION where MEMBER_TABLE_ID = :KEY"), memberTableID, memberUnion_, true);
    // The paid-through row is locked before it is read, so that what the member is charged from
    // cannot change at another workstation until the group is written.
    const dues::TPostingValues keys{{QStringLiteral("ID"), memberTableID}, {QStringLiteral("CODE"), run.ChargeCode}};
    statements_->Exec(QStringLiteral("update MEMBER_PAYMENT_DATE set CHARGE_THRU_DATE = CHARGE_THRU_DATE "
                                     "where MEMBER_TABLE_ID = :ID and CHARGE_CODE = :CODE"),
                      keys);
    TLiteQuery& q = statements_->Open(
        QStringLiteral("select MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_THRU_DATE, PAID_THRU_DATE, PAID_THRU_COUNT, "
                       "CHARGE_THRU_COUNT, CHARGE_AMOUNT, MASTER_CHARGE_TABLE_ID, PAID_AMOUNT, PAID_AMOUNT_OTHER1 "
                       "from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = :ID and CHARGE_CODE = :CODE"),
        keys);
    // An empty result leaves paidThru_ with its columns but no row, which MakeCharge takes as the
    // sign to append one.
    CopyRows(q, paidThru_, true, true);
    q.Close();
    const bool hasPaidThruRow = !paidThru_.IsEmpty();
    // The row just locked is preferred to the query's value, which was read when the cursor
    // reached the member and may be older.
    const QDate chargeThru = hasPaidThruRow ? DateOf(paidThru_, QStringLiteral("CHARGE_THRU_DATE"))
                                            : MemberQueryValue(QStringLiteral("CHARGE_THRU_DATE")).toDate();

    // This is the last period already covered, not the first to charge: the first charge ends one
    // period after it.
    QDate start;
    switch (ChargeMethod) {
    case cmContToPeriod:
        start = chargeThru;
        // An unknown date gives no number to count from. For a period-based charge the next test
        // turns that into an error row instead of passing over the member unnoticed.
        Quantity = Known(start) ? PeriodCount(run.PeriodType, start, run.SelectedPeriod) : 0;
        if (!Known(start) && run.PeriodBased)
            Fail(QStringLiteral("Previos or charge thru date is required"));
        break;
    case cmContFromPeriod:
        // Charged on meanwhile at another workstation: the query would no longer select the member.
        if (hasPaidThruRow && chargeThru != run.PeriodBefore)
            Quantity = 0;
        // Starting one period earlier makes the first charge end at the selected period.
        start = run.PeriodBefore;
        break;
    case cmDiscontFromPeriod:
        if (run.LimitsChargeThru && hasPaidThruRow && Known(chargeThru) && chargeThru > run.PeriodBefore)
            Quantity = 0;
        start = run.PeriodBefore;
        break;
    default:
        start = kZeroDate;
        break;
    }
    // Called once the quantity is settled and before it is tested, so it also runs for members who
    // end up with nothing to charge.
    BeforeMemberCharges();
    if (Quantity <= 0)
        return;

    // One charge for the whole quantity, with the selected period as both start and end. As
    // PeriodBased is false for Z, no period is stored and the paid-through row is not touched.
    if (run.Kind == u'Z') {
        MakeCharge(run, memberTableID, Quantity, run.SelectedPeriod, run.SelectedPeriod);
    } else if (run.PeriodBased && run.Restricted) {
        // A charge may not cross a boundary of the restriction period, so the quantity is cut
        // there. With 5 periods to charge and room for 2 and then 12, the loop makes a charge of 2
        // and one of 3. This branch comes before the test of ChargeQuantityMethod, which therefore
        // has no effect on restricted charges.
        int remaining = Quantity;
        QDate from = start;
        while (remaining > 0) {
            if (!Known(from))
                Fail(QStringLiteral("Previos or charge thru date is required"));
            const int room = PeriodsToPeriodBoundary(run.PeriodType, run.RestrictionType, false, from);
            // At least one period is taken even when the room is 0; otherwise remaining would
            // never shrink and the loop would not end.
            const int n = std::max(1, std::min(remaining, room));
            const QDate to = IncPeriod(run.PeriodType, n, true, from);
            MakeCharge(run, memberTableID, n, from, to);
            from = to;
            remaining -= n;
        }
    } else if (ChargeQuantityMethod == cqmSeparate) {
        // With a quantity of 3 this makes three charges of 1, each starting where the one before
        // ended. The branch below makes a single charge with quantity 3.
        QDate from = start;
        for (int i = 0; i < Quantity; ++i) {
            const QDate to = run.PeriodBased ? IncPeriod(run.PeriodType, 1, true, from) : QDate();
            MakeCharge(run, memberTableID, 1, from, to);
            if (run.PeriodBased)
                from = to;
        }
    } else {
        const QDate to = run.PeriodBased ? IncPeriod(run.PeriodType, Quantity, true, start) : QDate();
        MakeCharge(run, memberTableID, Quantity, start, to);
    }
}

// Builds one charge in memory, has the calculator price it, and passes it to WriteCharge. start is
// the period already covered and end the last one this charge covers; end is an invalid date when
// there are no periods.
void TCustomAutoChargeRun::MakeCharge(TRunSettings& run, int memberTableID, int n, const QDate& start, const QDate& end) {
    // A Firebird generator does not go back on a rollback, so a member that fails leaves a gap in
    // the keys but no key is handed out twice.
    const int key = SelectOneKept(database_, QStringLiteral("select gen_id(CHARGE_TABLE_ID, 1) from RDB$DATABASE")).toInt();
    // Both tables hold one charge at a time, so the items of the charge before have to go first.
    chargeItems_.EmptyDataSet();
    charge_.EmptyDataSet();
    charge_.Append();
    SetValue(charge_, kMemberKey, memberTableID);
    SetValue(charge_, QStringLiteral("CHARGE_TABLE_ID"), key);
    SetValue(charge_, QStringLiteral("CHARGE_CODE"), run.ChargeCode);
    if (CreateHistory && !run.HistoryField.isEmpty())
        SetValue(charge_, QStringLiteral("CHARGE_SUBCODE"), ValueOf(member_, run.HistoryField).toString());
    // Charges made from 9:00:00 on get 9:00:00, 9:00:01, 9:00:02 and so on, across members as
    // well.
    SetValue(charge_, QStringLiteral("CHARGE_DATE"), run.ChargeDateTime);
    // The charges of a run list in the order they were made.
    run.ChargeDateTime = run.ChargeDateTime.addSecs(1);
    if (run.PeriodBased)
        SetValue(charge_, QStringLiteral("CHARGE_PERIOD"), end);
    SetValue(charge_, QStringLiteral("CHARGE_QUANTITY"), n);
    SetValue(charge_, QStringLiteral("APPLIED"), QStringLiteral("F"));
    SetValue(charge_, QStringLiteral("CHARGE_BATCH_TABLE_ID"), run.BatchID);
    const TMoney gross = GetMemberGross(memberTableID, end);
    // The default gross of zero leaves the column null, and WriteCharge then leaves it out of the
    // row.
    if (std::abs(gross.ToDouble()) > 0.001)
        SetValue(charge_, QStringLiteral("GROSS"), QVariant::fromValue(gross));
    const QString employer = GetMemberEmployerCode(memberTableID).trimmed();
    if (!employer.isEmpty())
        SetValue(charge_, QStringLiteral("EMPLOYER_CODE"), employer);

    if (run.PeriodBased) {
        // A member never charged with this code has no row yet. One is made in memory so that the
        // calculator finds the same columns; it reaches the database only through WriteCharge.
        if (paidThru_.IsEmpty()) {
            paidThru_.Append();
            SetValue(paidThru_, kMemberKey, memberTableID);
            SetValue(paidThru_, QStringLiteral("CHARGE_CODE"), run.ChargeCode);
            SetValue(paidThru_, QStringLiteral("PAID_THRU_DATE"), MemberQueryValue(QStringLiteral("PAID_THRU_DATE")));
        } else {
            paidThru_.First();
            paidThru_.Edit();
        }
        // The calculator is given the row with the start of this charge, which may differ from the
        // stored date. What the row holds after the calculation is what WriteCharge stores as the
        // charge-through date.
        SetValue(paidThru_, QStringLiteral("CHARGE_THRU_DATE"), start);
        paidThru_.Post();
    }

    TClientDataSet* history = nullptr;
    std::unique_ptr<TClientDataSet> historyRows;
    // Read again for each charge, newest first, because WriteCharge may have added a history row
    // for the charge before.
    if (UseHistory) {
        historyRows = std::make_unique<TClientDataSet>();
        ReadInto(QStringLiteral("SELECT * FROM MEMBER_HISTORY WHERE MEMBER_TABLE_ID = :KEY ORDER BY HISTORY_DATE DESC"),
                 memberTableID, *historyRows, false);
        history = historyRows.get();
    }
    // Set again before each calculation. If it is cleared before the test below, the computed
    // amount stands even though the person typed one.
    AlterChargeFlag = true;
    BeforeComputeCharge(*calculator_);
    // Fills charge_ and chargeItems_. The paid-through row is passed only for period-based
    // charges, and the end date only for discontinuous ones.
    const int refused = calculator_->ComputeCharge(
        memberTableID, QStringLiteral(" "), run.ChargeCode, 0, n, false, &charge_, &chargeItems_, &chargeType_,
        &chargeTypeItems_, run.PeriodBased ? &paidThru_ : nullptr, &member_, &member_, history, nullptr,
        &historyStructure_, nullptr, &memberUnion_, nullptr, run.Discontinuous ? end : QDate());
    // Failing here undoes the member's earlier charges of this run too, as they share one
    // savepoint.
    if (refused != 0)
        Fail(QStringLiteral("The charge would cross the charge code's restriction period."));
    // The calculator may have posted the row, and the values below can only be set while it is
    // being edited.
    if (!charge_.IsEditing())
        charge_.Edit();
    // The typed amount is the whole charge and is not multiplied: 25.00 with quantity 3 gives a
    // charge of 25.00. The computed items are replaced by a single one, so that the items still
    // add up to the charge.
    if (ChargeMethod == cmNonDate && run.AmountTyped && AlterChargeFlag) {
        SetValue(charge_, QStringLiteral("CHARGE_AMOUNT"), QVariant::fromValue(run.Amount));
        SetValue(charge_, QStringLiteral("CHARGE_UNIT_COST"), QVariant::fromValue(run.Amount));
        chargeItems_.EmptyDataSet();
        chargeItems_.Append();
        SetValue(chargeItems_, QStringLiteral("CHARGE_TABLE_ID"), key);
        SetValue(chargeItems_, QStringLiteral("ITEM_NUMBER"), 1);
        SetValue(chargeItems_, QStringLiteral("ITEM_QUANTITY"), 1);
        SetValue(chargeItems_, QStringLiteral("ITEM_UNIT_COST"), QVariant::fromValue(run.Amount));
        SetValue(chargeItems_, QStringLiteral("ITEM_AMOUNT"), QVariant::fromValue(run.Amount));
        SetValue(chargeItems_, kMemberKey, memberTableID);
        SetValue(chargeItems_, QStringLiteral("CHARGE_CODE"), run.ChargeCode);
        chargeItems_.Post();
    }
    // A discontinuous charge takes the end of its own period, and one without periods takes null.
    // For consecutive periods the value in the row after the calculation stays.
    if (run.Discontinuous)
        SetValue(charge_, QStringLiteral("PAID_THRU_DATE"), end);
    else if (!run.PeriodBased)
        SetValue(charge_, QStringLiteral("PAID_THRU_DATE"), QVariant());
    charge_.Post();
    WriteCharge(run, memberTableID);
}

// Writes the posted charge_ row, its items, the charge-through date and the history, all in the
// member's savepoint. The charge goes first, because a clash may change the key that the rows
// after it refer to.
void TCustomAutoChargeRun::WriteCharge(TRunSettings& run, int memberTableID) {
    TPostingRow row;
    int key = ValueOf(charge_, QStringLiteral("CHARGE_TABLE_ID")).toInt();
    const TMoney amount = charge_.FieldByName(QStringLiteral("CHARGE_AMOUNT"))->AsCurrency();
    row.Set(QStringLiteral("CHARGE_TABLE_ID"), key);
    row.Set(kMemberKey, memberTableID);
    row.Set(QStringLiteral("CHARGE_BATCH_TABLE_ID"), run.BatchID);
    row.Set(QStringLiteral("CHARGE_CODE"), run.ChargeCode);
    row.Set(QStringLiteral("CHARGE_DATE"), ValueOf(charge_, QStringLiteral("CHARGE_DATE")));
    if (run.PeriodBased) {
        row.Set(QStringLiteral("CHARGE_PERIOD"), ValueOf(charge_, QStringLiteral("CHARGE_PERIOD")));
        row.Set(QStringLiteral("PAID_THRU_DATE"), ValueOf(charge_, QStringLiteral("PAID_THRU_DATE")));
    }
    row.Set(QStringLiteral("CHARGE_QUANTITY"), ValueOf(charge_, QStringLiteral("CHARGE_QUANTITY")).toInt());
    row.Set(QStringLiteral("APPLIED"), QStringLiteral("F"));
    // These columns are named in the insert only when they hold a value.
    for (const char* column : {"CONTROL_FLAG", "CHARGE_SUBCODE", "GROSS", "EMPLOYER_CODE"})
        if (const QVariant v = ValueOf(charge_, QString::fromLatin1(column)); v.isValid())
            row.Set(QString::fromLatin1(column), v);
    row.Set(QStringLiteral("CHARGE_AMOUNT"), QVariant::fromValue(amount));
    if (const QVariant master = ValueOf(charge_, QStringLiteral("MASTER_CHARGE_AMOUNT")); master.isValid())
        row.Set(QStringLiteral("MASTER_CHARGE_AMOUNT"), master);
    // A key in use (a charge made with a key drawn past the generator) is drawn again from it.
    for (int attempt = 1;; ++attempt) {
        try {
            statements_->Insert(QStringLiteral("CHARGE"), row);
            break;
        } catch (const std::exception& e) {
            // Up to five inserts are tried, with four new keys at most. Errors other than a key
            // clash are not repeated and go straight to the member's error row.
            if (attempt >= 5 || !IsKeyViolation(e))
                throw;
            key = SelectOneKept(database_, QStringLiteral("select gen_id(CHARGE_TABLE_ID, 1) from RDB$DATABASE")).toInt();
            row.Set(QStringLiteral("CHARGE_TABLE_ID"), key);
        }
    }
    ++result_.ChargesWritten;
    for (chargeItems_.First(); !chargeItems_.Eof(); chargeItems_.Next()) {
        TPostingRow item;
        // The local key is used, not the one in chargeItems_, which still has the first key if a
        // new one had to be drawn.
        item.Set(QStringLiteral("CHARGE_TABLE_ID"), key);
        item.Set(QStringLiteral("ITEM_NUMBER"), ValueOf(chargeItems_, QStringLiteral("ITEM_NUMBER")).toInt());
        item.Set(QStringLiteral("ITEM_QUANTITY"), ValueOf(chargeItems_, QStringLiteral("ITEM_QUANTITY")).toInt());
        // An empty amount is left out, so null is not turned into zero.
        for (const char* column : {"ITEM_UNIT_COST", "ITEM_AMOUNT"})
            if (TField* f = chargeItems_.FindField(QString::fromLatin1(column)); f && !f->IsNull())
                item.Set(QString::fromLatin1(column), QVariant::fromValue(f->AsCurrency()));
        item.Set(kMemberKey, memberTableID);
        item.Set(QStringLiteral("CHARGE_CODE"), run.ChargeCode);
        statements_->Insert(QStringLiteral("CHARGE_ITEM"), item);
    }
    QDate chargeThru;
    if (run.PeriodBased) {
        chargeThru = DateOf(paidThru_, QStringLiteral("CHARGE_THRU_DATE"));
        // The paid-through row keeps the amount of the member's last charge of the code.
        const dues::TPostingValues values{{QStringLiteral("CHARGE_THRU_DATE"), DateOrNull(chargeThru)},
                                          {QStringLiteral("Charge_Amount"), QVariant::fromValue(amount)},
                                          {QStringLiteral("MEMBER_TABLE_ID"), memberTableID},
                                          {QStringLiteral("CHARGE_CODE"), run.ChargeCode}};
        // The update reports how many rows it changed; 0 means the member has no row for this
        // code, and only then is one inserted.
        if (statements_->Exec(QStringLiteral("Update Member_Payment_Date Set CHARGE_THRU_DATE = :CHARGE_THRU_DATE, "
                                             "Charge_Amount = :Charge_Amount Where (Member_Table_ID = :MEMBER_TABLE_ID) "
                                             "and (Charge_CODE = :CHARGE_CODE)"),
                              values) == 0)
            statements_->Exec(QStringLiteral("Insert Into Member_Payment_Date (MEMBER_TABLE_ID, CHARGE_CODE, "
                                             "CHARGE_THRU_DATE, Charge_Amount) values (:MEMBER_TABLE_ID, :CHARGE_CODE, "
                                             ":CHARGE_THRU_DATE, :Charge_Amount)"),
                              values);
    }
    // Both history options have to be on, and the charge code has to name a member column. Charges
    // without periods use day 0 as their history date.
    if (UseHistory && CreateHistory && !run.HistoryField.isEmpty()) {
        const dues::TPostingValues values{{QStringLiteral("MEMBER_TABLE_ID"), memberTableID},
                                          {QStringLiteral("CHARGE_CODE"), run.ChargeCode},
                                          {QStringLiteral("HISTORY_DATE"), run.PeriodBased ? chargeThru : kZeroDate},
                                          {QStringLiteral("FIELD_CODE"), QStringLiteral("D")},
                                          {QStringLiteral("PARAMETER_STRING"), ValueOf(member_, run.HistoryField).toString()},
                                          {QStringLiteral("CHARGE_TABLE_ID"), key}};
        try {
            statements_->Exec(QStringLiteral("Insert Into Member_History (MEMBER_TABLE_ID, CHARGE_CODE, HISTORY_DATE, "
                                             "FIELD_CODE, PARAMETER_STRING, CHARGE_TABLE_ID) values (:MEMBER_TABLE_ID, "
                                             ":CHARGE_CODE, :HISTORY_DATE, :FIELD_CODE, :PARAMETER_STRING, :CHARGE_TABLE_ID)"),
                              values);
        } catch (const std::exception& e) {
            // If the history row already exists, it is updated to the new value and the new
            // charge. Other errors go on to the member's error row.
            if (!IsKeyViolation(e))
                throw;
            statements_->Exec(QStringLiteral("UPDATE Member_History SET PARAMETER_STRING = :PARAMETER_STRING, "
                                             "CHARGE_TABLE_ID = :CHARGE_TABLE_ID WHERE MEMBER_TABLE_ID = :MEMBER_TABLE_ID "
                                             "AND CHARGE_CODE = :CHARGE_CODE AND HISTORY_DATE = :HISTORY_DATE "
                                             "AND FIELD_CODE = :FIELD_CODE"),
                              values);
        }
    }
}

// Changes one column of the definition both in Definition and in the table, so that later steps of
// the run see the new value. A column the table does not have is ignored.
void TCustomAutoChargeRun::StoreDefinitionValue(const QString& column, const QString& value) {
    TField* f = Definition.FindField(column);
    if (!f)
        return;
    Definition.Edit();
    f->SetAsString(value);
    Definition.Post();
    TTransactionScope scope(database_);
    // The column name is one of the definition table's own, checked against the row just read.
    statements_->Exec(QStringLiteral("update AUTO_CHARGE set %1 = :V where AUTO_CHARGE_CODE = :C").arg(f->FieldName()),
                      {{QStringLiteral("V"), value}, {QStringLiteral("C"), TextOf(Definition, QStringLiteral("AUTO_CHARGE_CODE"))}});
    scope.Commit();
}

// Run calls this after the last group is committed, so a run that is aborted leaves the date
// alone. Members with errors do not hold it back.
void TCustomAutoChargeRun::MoveNextDate() {
    TField* next = Definition.FieldByName(QStringLiteral("NEXT_CHARGE_DATE"));
    // The fields of Definition are handed over themselves, so whatever is set in them is what the
    // update below writes.
    ResetNextProcessDate(Definition.FieldByName(QStringLiteral("METHOD")), Definition.FieldByName(QStringLiteral("FREQUENCY")),
                         Definition.FieldByName(QStringLiteral("REMINDER_DAY")), next, Today());
    const QString method = TextOf(Definition, QStringLiteral("METHOD"));
    // Other methods have no schedule to store, so the table is left as it is.
    if (method != QLatin1String("R") && method != QLatin1String("A"))
        return;
    TTransactionScope scope(database_);
    statements_->Exec(QStringLiteral("update AUTO_CHARGE set FREQUENCY = :F, REMINDER_DAY = :D, NEXT_CHARGE_DATE = :N "
                                     "where AUTO_CHARGE_CODE = :C"),
                      {{QStringLiteral("F"), TextOf(Definition, QStringLiteral("FREQUENCY"))},
                       {QStringLiteral("D"), TextOf(Definition, QStringLiteral("REMINDER_DAY"))},
                       {QStringLiteral("N"), DateOrNull(next->AsDate())},
                       {QStringLiteral("C"), TextOf(Definition, QStringLiteral("AUTO_CHARGE_CODE"))}});
    scope.Commit();
}

// --- the run

TAutoChargeResult TCustomAutoChargeRun::Run(const QString& autoChargeCode) {
    result_ = TAutoChargeResult{};
    ReadDefinition(autoChargeCode);
    // The answers of an earlier run must not be bound to this one's queries; Prepare fills them
    // again.
    promptAnswers_.Clear();
    TRunSettings run;
    ReadChargeType(run);
    Prepare(run);
    run.MemberCount = CountMembers(run);
    AfterQuantityDialog(run.Dialog);

    const QString caption = QStringLiteral("Creating automatic charges");
    host_.ShowProgress(caption, run.MemberCount);
    // Destroyed on every way out of Run, by return or by exception, so the progress display does
    // not stay behind after an Abort.
    struct THide {
        IAutoChargeHost& host;
        ~THide() { host.HideProgress(); }
    } hide{host_};

    TLiteQuery members;
    members.SetDatabaseName(database_.DatabaseName);
    // Read in a transaction of its own, so that the groups' commits leave the cursor open; the text
    // comes from the definition, so it can change nothing.
    members.OwnReadOnlyTransaction = true;
    // The rows are read forward only and once; each is copied to MemberRow before it is used.
    members.Unidirectional = true;
    try {
        members.SetSQLText(run.MemberSQL);
        BindPromptAnswers(promptAnswers_, members.Params());
        if (run.LimitsChargeThru)
            members.ParamByName(QStringLiteral("AUTO_CHARGE_PERIOD_BEFORE")).SetAsDate(run.PeriodBefore);
        members.Open();
    } catch (const std::exception& e) {
        host_.ShowError(QStringLiteral("Your SQL Query is not correct. \n\r") + Message(e));
        Abort();
    }

    // Made only once the member query is open, so a query that fails leaves no empty batch.
    CreateBatch(run);
    // The member column whose value the charges record as history.
    if (CreateHistory) {
        const QString fieldCode = TextOf(chargeType_, QStringLiteral("FIELD_CODE")).trimmed();
        QString table, field;
        if (!fieldCode.isEmpty() && historyStructure_.Locate(QStringLiteral("FIELD_CODE"), fieldCode)) {
            table = TextOf(historyStructure_, QStringLiteral("TABLE_NAME")).trimmed();
            field = TextOf(historyStructure_, QStringLiteral("FIELD_NAME")).trimmed();
        }
        // The value is read from the member's own row, so only a column of MEMBER can be recorded.
        // For other tables, or without a field code, history is switched off for the rest of the
        // run.
        if (table.compare(QLatin1String("MEMBER"), Qt::CaseInsensitive) == 0 && !field.isEmpty())
            run.HistoryField = field;
        else
            CreateHistory = false;
    }
    const QString restriction = TextOf(chargeType_, QStringLiteral("RESTRICTION_PERIOD")).trimmed();
    // A restriction has a meaning only when there are periods to count up to its boundary.
    if (run.PeriodType != ptNone && !restriction.isEmpty()) {
        run.Restricted = true;
        run.RestrictionType = PeriodTypeFromString(restriction);
    }
    // The charge and item tables are made once per run; MakeCharge empties and refills them for
    // each charge.
    Define(charge_, {{"CHARGE_TABLE_ID", ftInteger}, {"MEMBER_TABLE_ID", ftInteger}, {"TRANSACTION_TABLE_ID", ftInteger},
                     {"CHARGE_BATCH_TABLE_ID", ftInteger}, {"CHARGE_CODE", ftString}, {"CHARGE_NUMBER", ftInteger},
                     {"CHARGE_DATE", ftDateTime}, {"CHARGE_PERIOD", ftDate}, {"CHARGE_QUANTITY", ftSmallint},
                     {"CHARGE_UNIT_COST", ftCurrency}, {"CHARGE_AMOUNT", ftCurrency}, {"PAID_THRU_DATE", ftDate},
                     {"CONTROL_FLAG", ftInteger}, {"CHARGE_SUBCODE", ftString}, {"MASTER_CHARGE_TABLE_ID", ftInteger},
                     {"MASTER_CHARGE_AMOUNT", ftCurrency}, {"CHARGE_COUNT", ftSmallint}, {"PAYMENT_TABLE_ID", ftInteger},
                     {"APPLIED", ftString}, {"JOB_CLASS_CODE", ftString}, {"GROSS", ftCurrency}, {"HOURS", ftFloat},
                     {"RATE", ftCurrency}, {"EMPLOYER_CODE", ftString}});
    Define(chargeItems_, {{"CHARGE_TABLE_ID", ftInteger}, {"ITEM_NUMBER", ftSmallint}, {"ITEM_QUANTITY", ftSmallint},
                          {"ITEM_UNIT_COST", ftCurrency}, {"ITEM_AMOUNT", ftCurrency}, {"MEMBER_TABLE_ID", ftInteger},
                          {"PAYMENT_TABLE_ID", ftInteger}, {"CHARGE_CODE", ftString}});

    // A transaction is opened by the first member after a commit and closed by writeGroup, which
    // does nothing when none is open. With a GroupSize of 100 and 250 members, commits come after
    // 100, 200 and 250; with 200 members the last call finds nothing to do.
    std::unique_ptr<TTransactionScope> group;
    auto writeGroup = [&] {
        if (!group)
            return;
        group->Commit();
        group.reset();
        host_.GroupWritten(result_.MembersRead);
    };
    bool firstRow = true;
    for (; !members.Eof(); members.Next()) {
        // The first row makes the columns afresh, since MemberRow may still have those of another
        // query; later rows reuse them.
        CopyRows(members, MemberRow, !firstRow, true);
        firstRow = false;
        if (!group)
            group = std::make_unique<TTransactionScope>(database_);
        ++result_.MembersRead;
        const int memberTableID = MemberQueryValue(kMemberKey).toInt();
        try {
            // The savepoint undoes only the failing member, so the others in the group keep their
            // charges. An abort is passed on and ends the run, while any other error becomes a row
            // in the error list.
            statements_->InSavePoint([&] { ChargeMember(run, memberTableID); });
        } catch (const EAbort&) {
            throw;
        } catch (const std::exception& e) {
            // The name comes from member_ only if it holds this member: when reading failed, it
            // may still have the one before. Otherwise the query's row is used, and a name column
            // it does not select gives empty text.
            const TDataSet& named = member_.Active() && !member_.IsEmpty() &&
                                            ValueOf(member_, kMemberKey).toInt() == memberTableID
                                        ? static_cast<const TDataSet&>(member_)
                                        : static_cast<const TDataSet&>(MemberRow);
            result_.Errors.push_back({TextOf(named, QStringLiteral("LAST_NAME")) + QStringLiteral(", ") +
                                          TextOf(named, QStringLiteral("FIRST_NAME")),
                                      TextOf(named, QStringLiteral("MEMBER_ID")), Message(e).left(200)});
        }
        // Reported at every tenth member; the call after the loop brings the display to the final
        // number.
        if (result_.MembersRead % 10 == 0)
            host_.MoveProgress(caption + QStringLiteral(" - ") + QString::number(result_.MembersRead) + QStringLiteral(" of ") +
                                   QString::number(run.MemberCount),
                               result_.MembersRead);
        if (result_.MembersRead % GroupSize == 0)
            writeGroup();
    }
    // Writes the last, incomplete group. It has to come before MoveNextDate, which works in a
    // transaction of its own.
    writeGroup();
    members.Close();
    host_.MoveProgress(caption, result_.MembersRead);
    MoveNextDate();

    // The errors are shown after the charges and the next date are on file, so looking at them
    // holds no transaction open.
    if (!result_.Errors.empty()) {
        host_.ShowError(QStringLiteral("Errors were encountered during the creation of charges.  Please review the errors "
                                       "to resolve any problems."));
        host_.ShowErrorRows(result_.Errors);
    }
    host_.ShowInformation(QStringLiteral("Process complete. ") + Thousands(result_.MembersRead) +
                          QStringLiteral(" Members were affected"));
    AfterRun();
    return result_;
}

}  // namespace activities
