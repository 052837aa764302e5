// Editing 10,000 rows of a loaded self-writing SQL data set, each post checked against the server's
// row and written back, inside one caller's transaction; beside the same updates run as one prepared
// statement of the bare client library in one transaction.
#include "BareFirebird.h"
#include "BenchSupport.h"

#include "db/access/NoBDE.h"
#include "db/datasets/tvnSQLDataset.h"
#include "db/fb/FbAttachment.h"
#include "platform/ini/IniFile.h"

#include <memory>

using namespace Firebird;

namespace {

constexpr int kRows = 10000;

struct Shared {
    BenchDatabase file;
    std::unique_ptr<TDatabase> database;

    Shared() {
        database = file.Connect();
        Exec(QStringLiteral("create table BENCH_MEMBER (ID integer not null primary key, NAME varchar(40), "
                            "PHONE varchar(20), AMOUNT numeric(9,2))"));
        TLiteQuery q;
        q.SetDatabaseName(QStringLiteral("Bench"));
        q.SetSQLText(QStringLiteral("insert into BENCH_MEMBER (ID, NAME, PHONE, AMOUNT) values (:ID, :NAME, :PHONE, :AMOUNT)"));
        database->StartTransaction();
        for (int i = 1; i <= kRows; ++i) {
            q.ParamByName(QStringLiteral("ID")).SetAsInteger(i);
            q.ParamByName(QStringLiteral("NAME")).SetAsString(QStringLiteral("Member %1").arg(i));
            q.ParamByName(QStringLiteral("PHONE")).SetAsString(QStringLiteral("555-%1").arg(i));
            q.ParamByName(QStringLiteral("AMOUNT")).SetAsCurrency(TMoney::FromCents(i));
            q.ExecSQL();
        }
        database->Commit();
    }
    void Exec(const QString& sql) {
        TLiteQuery q;
        q.SetDatabaseName(QStringLiteral("Bench"));
        q.SetSQLText(sql);
        q.ExecSQL();
    }
};

Shared& Data() {
    static Shared shared;
    return shared;
}

int round_ = 0;

void EditApply10k_ours(benchmark::State& state) {
    Data();
    TtvnSQLDataSet ds;
    ds.SetName(QStringLiteral("BenchSDS"));
    ds.SetDatabaseName(QStringLiteral("Bench"));
    ds.SetSQLText(QStringLiteral("select ID, NAME, PHONE, AMOUNT from BENCH_MEMBER order by ID"));
    ds.Open();
    TField* name = ds.FieldByName(QStringLiteral("NAME"));
    for (auto _ : state) {
        ++round_;
        Data().database->StartTransaction();
        ds.First();
        while (!ds.Eof()) {
            ds.Edit();
            name->SetAsString(QStringLiteral("Name %1").arg(round_));
            ds.Post();
            ds.Next();
        }
        Data().database->Commit();
    }
}

void EditApply10k_bare(benchmark::State& state) {
    Data();
    IAttachment* att = Data().database->Attachment().Raw();
    BareStatus st;
    for (auto _ : state) {
        ++round_;
        ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
        BareStatement update(att, tra, st, "update BENCH_MEMBER set NAME = ? where ID = ?");
        update.SetText(0, QStringLiteral("Name %1").arg(round_));
        for (int i = 1; i <= kRows; ++i) {
            update.SetInt(1, i);
            update.Execute(tra);
        }
        tra->commit(&st.wrapper);
    }
}

// Not a baseline: the checked update the data set runs (every shown column compared with what the
// edit began with), by bare calls in the kind of transaction the program starts (read committed, no
// wait). What the engine itself takes for the data set's way of writing, so that ours minus this is
// what the data set's own code adds.
void EditApply10k_bareChecked(benchmark::State& state) {
    Data();
    IAttachment* att = Data().database->Attachment().Raw();
    BareStatus st;
    const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                 isc_tpb_nowait};
    for (auto _ : state) {
        const QString before = round_ == 0 ? QString() : QStringLiteral("Name %1").arg(round_);
        ++round_;
        ITransaction* tra = att->startTransaction(&st.wrapper, sizeof(tpb), tpb);
        BareStatement update(att, tra, st,
                             "Update BENCH_MEMBER set NAME = ? where ID = ? And ID is not distinct from ? "
                             "And NAME is not distinct from ? And PHONE is not distinct from ? "
                             "And AMOUNT is not distinct from ?");
        update.SetText(0, QStringLiteral("Name %1").arg(round_));
        for (int i = 1; i <= kRows; ++i) {
            update.SetInt(1, i);
            update.SetInt(2, i);
            update.SetText(3, before.isEmpty() ? QStringLiteral("Member %1").arg(i) : before);
            update.SetText(4, QStringLiteral("555-%1").arg(i));
            update.SetInt(5, i);  // the cents, as the column's scale stores them
            update.Execute(tra);
        }
        tra->commit(&st.wrapper);
    }
    TLiteQuery check;
    check.SetDatabaseName(QStringLiteral("Bench"));
    check.SetSQLText(QStringLiteral("select count(*) from BENCH_MEMBER where NAME = :NAME"));
    check.ParamByName(QStringLiteral("NAME")).SetAsString(QStringLiteral("Name %1").arg(round_));
    check.OpenRowStream();
    TRowValues row;
    if (!check.FetchRow(row) || row.value(0).toInt() != kRows)
        state.SkipWithError("the checked updates did not find their rows");
    check.CloseRowStream();
}

}  // namespace

BENCHMARK(EditApply10k_ours)->Name("EditApply10k/ours")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(EditApply10k_bare)->Name("EditApply10k/bare")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(EditApply10k_bareChecked)->Name("EditApply10k/bare_checked_update")->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    SetRatioGoal("EditApply10k", 1.5);
    return RunBenchmarks(argc, argv);
}
