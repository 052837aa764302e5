// Pricing a 12-period monthly charge with four items for each of 1,000 members (a receipt batch's
// worth of payments): the members and their paid-through rows read through the program's data sets
// and priced by the charge calculator, beside the same arithmetic done by a bare loop over the same
// rows read with one statement of the bare client library.
#include "BareFirebird.h"
#include "BenchSupport.h"

#include "db/access/NoBDE.h"
#include "db/datasets/tvnSQLDataset.h"
#include "db/fb/FbAttachment.h"
#include "dues/pricing/ChargeCalcForm.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"

#include <cstdio>
#include <memory>

using namespace Firebird;

namespace {

using namespace dues;

// Fills a bench database once with charge types, members and payment dates, then times two ways of
// pricing the same rows and holds their totals against each other. Data() builds the fixture on
// first use, and both benchmarks call it before their timed loops, so the filling is not measured.
// Each benchmark leaves its total in Shared::expected, where the next run finds it, so the rates
// in kCalcs and the literals in PriceBatch_bare must be changed together.
constexpr int kMembers = 1000;

// The parse result is dereferenced without a test, so the text has to be a valid amount; the
// callers here pass literals.
TMoney M(const char* text) { return *TMoney::Parse(QString::fromLatin1(text)); }

// The rates change at the turn of 2024, so a charge can straddle both ranges: twelve months after
// 9/30/2023 are three at 20.00 and nine at 25.00, 285.00 of dues. The two case calcs list type A
// alone, which is why the bare loop adds their money for that type and no other.
const char* kCalcs = R"({ "Format": "OstrivoCalcDefinitions", "Version": 1, "Components": [
  { "Class": "TtvnRangeCalc", "Name": "DuesRangeCalc", "LookupType": "ftDate",
    "List": [ { "RangeFrom": "1/1/2023", "RangeTo": "12/31/2023", "Constant": "20.00" },
              { "RangeFrom": "1/1/2024", "RangeTo": "12/31/2099", "Constant": "25.00" } ] },
  { "Class": "TtvnConstantCalc", "Name": "LocalCalc", "ConstantValue": "5.00" },
  { "Class": "TtvnRangeCalc", "Name": "PensionRangeCalc", "LookupType": "ftDate",
    "List": [ { "RangeFrom": "1/1/2023", "RangeTo": "12/31/2023", "Constant": "21.00" },
              { "RangeFrom": "1/1/2024", "RangeTo": "12/31/2099", "Constant": "23.00" } ] },
  { "Class": "TtvnCaseCalc", "Name": "PensionCaseCalc", "LookupDatasource1": "MemberDS",
    "LookupFieldName1": "MEMBER_TYPE_CODE", "List": [ { "CaseValue": "A", "Calc": "PensionRangeCalc" } ] },
  { "Class": "TtvnCaseCalc", "Name": "PBFCalc", "LookupDatasource1": "MemberDS",
    "LookupFieldName1": "MEMBER_TYPE_CODE", "List": [ { "CaseValue": "A", "Constant": "2.00" } ] } ] })";

struct Shared {
    // Declared before the connection because members are destroyed in reverse order: the
    // connection goes first, then the file it was opened on.
    BenchDatabase file;
    std::unique_ptr<TDatabase> database;
    // Zero means that no total has been stored yet, so the first run has nothing to be compared
    // with.
    TMoney expected;

    Shared() {
        database = file.Connect();
        Exec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PAID_THRU_FLAGS) values ('D', 'M', 0)");
        // Each string supplies the first three values of the insert below; the quoted names must
        // match calc names in kCalcs.
        const char* items[] = {"1, 'DuesRangeCalc', 'DuesRangeCalc'", "2, 'LocalCalc', 'DuesRangeCalc'",
                               "3, 'PensionCaseCalc', 'PensionRangeCalc'", "4, 'PBFCalc', 'DuesRangeCalc'"};
        for (const char* item : items)
            Exec(QStringLiteral("insert into CHARGE_TYPE_ITEM (ITEM_NUMBER, CALC_NAME, DATE_VARIABLE_CALC_NAME, "
                                "CHARGE_CODE, ACTIVE_CHARGE, DATE_VARIABLE_TYPE) values (%1, 'D', 'T', 'M')")
                     .arg(QString::fromLatin1(item)));
        TLiteQuery member, paid;
        member.SetDatabaseName("Bench");
        member.SetSQLText("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_TYPE_CODE) values (:ID, :TYPE)");
        paid.SetDatabaseName("Bench");
        paid.SetSQLText("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_THRU_DATE, PAID_THRU_DATE) "
                        "values (:ID, 'D', :THRU, :THRU2)");
        // One transaction holds all 2,000 inserts, and the two statements are reused with new
        // parameter values instead of being set up again for each row.
        database->StartTransaction();
        for (int id = 1; id <= kMembers; ++id) {
            member.ParamByName("ID").SetAsInteger(id);
            // Odd ids get type A and even ids BA, so half of the members are priced with four
            // items and half with two.
            member.ParamByName("TYPE").SetAsString(id % 2 ? "A" : "BA");
            member.ExecSQL();
            // Every third member is paid through September 2023 and needs months from both years;
            // the others start in January 2024 and use the later rate alone. Member 1 comes to 300
            // + 60 + 276 + 24 = 660.00, member 3 to 285 + 60 + 270 + 24 = 639.00.
            const QDate thru = id % 3 ? QDate(2023, 12, 31) : QDate(2023, 9, 30);
            paid.ParamByName("ID").SetAsInteger(id);
            paid.ParamByName("THRU").SetAsDate(thru);
            paid.ParamByName("THRU2").SetAsDate(thru);
            paid.ExecSQL();
        }
        database->Commit();
    }
    void Exec(const QString& sql) {
        TLiteQuery q;
        q.SetDatabaseName("Bench");
        q.SetSQLText(sql);
        q.ExecSQL();
    }
};

// The static local is built on the first call and then shared, so both benchmarks see the same
// rows and the same expected total.
Shared& Data() {
    static Shared shared;
    return shared;
}

// Builds an empty in-memory set from name and type pairs. Text fields get a width of 35, and the
// other types pass 0 because their size follows from the type.
std::unique_ptr<TClientDataSet> MakeSet(std::initializer_list<std::pair<const char*, TFieldType>> fields) {
    auto ds = std::make_unique<TClientDataSet>();
    for (const auto& [name, type] : fields)
        ds->FieldDefs().Add(QString::fromLatin1(name), type, type == TFieldType::ftString ? 35 : 0);
    ds->CreateDataSet();
    return ds;
}

// Opens the charge type tables once, outside the timing, but reopens the members and their payment
// dates in every pass, since the bare loop also reads its rows anew each time.
void PriceBatch_ours(benchmark::State& state) {
    Data();
    TChargeCalcForm calc;
    calc.DatabaseName = "Bench";
    calc.LoadCalcDefinitions(kCalcs);
    TQuery types, typeItems, members;
    for (auto [q, sql] : {std::pair{&types, "select * from CHARGE_TYPE"},
                          std::pair{&typeItems, "select * from CHARGE_TYPE_ITEM"}}) {
        q->SetDatabaseName("Bench");
        q->SetSQLText(sql);
        q->Open();
    }
    members.SetDatabaseName("Bench");
    members.SetSQLText("select MEMBER_TABLE_ID, MEMBER_TYPE_CODE from MEMBER order by MEMBER_TABLE_ID");
    TDataSource memberSource(&members);
    TtvnBatchSQLDataset paidThru;
    paidThru.SetDatabaseName("Bench");
    paidThru.SetSQLText("select * from MEMBER_PAYMENT_DATE order by MEMBER_TABLE_ID");
    using enum TFieldType;
    auto charges = MakeSet({{"CHARGE_TABLE_ID", ftInteger}, {"CHARGE_CODE", ftString}, {"CHARGE_QUANTITY", ftSmallint},
                            {"CHARGE_UNIT_COST", ftCurrency}, {"CHARGE_AMOUNT", ftCurrency}, {"PAID_THRU_DATE", ftDateTime},
                            {"CHARGE_SUBCODE", ftString}, {"CHARGE_COUNT", ftSmallint}, {"CONTROL_FLAG", ftInteger}});
    auto items = MakeSet({{"CHARGE_TABLE_ID", ftInteger}, {"ITEM_NUMBER", ftSmallint}, {"ITEM_QUANTITY", ftSmallint},
                          {"ITEM_AMOUNT", ftCurrency}, {"MEMBER_TABLE_ID", ftInteger}, {"CHARGE_CODE", ftString}});
    // Looked up once, as the set stays open for the whole run; the member field below is fetched
    // again after each Open.
    TField* chargeAmount = charges->FieldByName("CHARGE_AMOUNT");
    TMoney total;
    for (auto _ : state) {
        total = TMoney();
        members.Close();
        members.Open();
        paidThru.Close();
        paidThru.Open();
        // Each member's paid-through rows, as the data module holds them for one transaction.
        paidThru.SetMasterFields("MEMBER_TABLE_ID");
        // With the link in place, stepping through members also selects the payment rows of the
        // current member, which ComputeCharge is handed through paidThru.
        paidThru.SetMasterSource(&memberSource);
        TField* memberId = members.FieldByName("MEMBER_TABLE_ID");
        for (members.First(); !members.Eof(); members.Next()) {
            // Both sets are emptied for each member, so the calculator works on one fresh charge
            // row and the items of earlier members do not pile up.
            charges->EmptyDataSet();
            items->EmptyDataSet();
            charges->Append();
            charges->FieldByName("CHARGE_TABLE_ID")->SetAsInteger(memberId->AsInteger());
            charges->FieldByName("CHARGE_CODE")->SetAsString("D");
            // The charge row is still being appended here, with its id and code filled in, and 12
            // is the number of periods that the bare loop counts out. A result other than 0 marks
            // the benchmark as failed.
            if (calc.ComputeCharge(memberId->AsInteger(), {}, "D", 0, 12, false, charges.get(), items.get(), &types,
                                   &typeItems, &paidThru, &members, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr) != 0)
                state.SkipWithError("refused");
            // Read from the row just priced, before Post ends the edit.
            total += chargeAmount->AsCurrency();
            charges->Post();
        }
        // The link is dropped before the next pass closes and reopens members, so that paidThru
        // does not follow a master that is being reopened.
        paidThru.SetMasterSource(nullptr);
    }
    // The library may call this function more than once to settle its iteration count, so the
    // total is compared with whichever run came before, of either kind. For these rows the bare
    // arithmetic gives 504,003.00.
    if (total != Data().expected && !Data().expected.IsZero())
        state.SkipWithError("the two loops disagree");
    Data().expected = total;
    state.counters["total"] = total.ToDouble();
}

// The same money, worked out by hand over the rows of one query.
TMoney MonthRate(const QDate& month, const char* in2023, const char* from2024) {
    // Stands in for the two date ranges of kCalcs: any month up to December 2023 takes the first
    // rate, any later one the second.
    return month.year() <= 2023 ? M(in2023) : M(from2024);
}

void PriceBatch_bare(benchmark::State& state) {
    Data();
    // The raw handle belongs to the shared connection, so both benchmarks read through the same
    // attachment and it must not be released here.
    IAttachment* att = Data().database->Attachment().Raw();
    BareStatus st;
    // This transaction serves the prepare alone. A Firebird statement outlives the transaction it
    // was prepared in, so each pass can run it in one of its own.
    ITransaction* prep = att->startTransaction(&st.wrapper, 0, nullptr);
    // The join yields one row per member because the fixture writes exactly one payment date for
    // each; a second row for a member would price that member twice.
    BareStatement rows(att, prep, st,
                       "select M.MEMBER_TABLE_ID, M.MEMBER_TYPE_CODE, P.CHARGE_THRU_DATE from MEMBER M "
                       "join MEMBER_PAYMENT_DATE P on P.MEMBER_TABLE_ID = M.MEMBER_TABLE_ID and P.CHARGE_CODE = 'D' "
                       "order by M.MEMBER_TABLE_ID");
    prep->commit(&st.wrapper);
    const TMoney local = M("5.00"), pbf = M("2.00");
    TMoney total;
    for (auto _ : state) {
        total = TMoney();
        ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
        rows.Open(tra);
        while (rows.Fetch()) {
            const bool active = !rows.IsNull(1) && rows.Text(1) == QLatin1String("A");
            QDate month = rows.Date(2);
            TMoney items[4];
            for (int i = 0; i < 12; ++i) {
                // Steps from month end to month end by way of the first of the month: 9/30 becomes
                // 10/1, 11/1, then 10/31. Adding a month directly would give 10/30 and lose the
                // month end.
                month = month.addDays(1).addMonths(1).addDays(-1);
                items[0] += MonthRate(month, "20.00", "25.00");
                items[1] += local;
                if (active) {
                    items[2] += MonthRate(month, "21.00", "23.00");
                    items[3] += pbf;
                }
            }
            // Each item is rounded on its own before it joins the total, since rounding one grand
            // sum could differ by a cent if a rate ever had fractions of a cent.
            for (const TMoney& item : items)
                total += item.RoundedHalfEven(2);
        }
        // The cursor is closed before its transaction is committed, and the prepared statement
        // stays ready for the next pass.
        rows.Close();
        tra->commit(&st.wrapper);
    }
    if (total != Data().expected && !Data().expected.IsZero())
        state.SkipWithError("the two loops disagree");
    Data().expected = total;
    state.counters["total"] = total.ToDouble();
}

BENCHMARK(PriceBatch_ours)->Name("PriceBatch1000/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(PriceBatch_bare)->Name("PriceBatch1000/bare")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
