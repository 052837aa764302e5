// A query document run and exported: Execute of a ten-column query over 100,000 rows (building the
// statement, opening it in its own read-only transaction, dressing the columns) beside one bare
// prepared read of the same rows, and the run followed by ExportRecords to a comma-delimited file
// beside the same bare read written out by a plain QTextStream loop.
#include "BareFirebird.h"
#include "BenchSupport.h"

#include "db/access/NoBDE.h"
#include "db/access/NoBDEDataSets.h"
#include "db/fb/FbAttachment.h"
#include "platform/data/Field.h"
#include "querywriter/model/DataModel.h"
#include "querywriter/sql/PowerQuery.h"

#include <QFile>
#include <QTextStream>
#include <memory>

using namespace Firebird;

namespace {

constexpr int kRows = 100000;

struct Shared {
    BenchDatabase file;
    std::unique_ptr<TDatabase> database = file.Connect();
    TmpqDataModel model;
    TmpqPowerQuery document;
    TQuery query;
    QString exportFile = file.Path() + QStringLiteral(".csv");

    Shared() {
        Exec(QStringLiteral("create table QD_ROW (ID integer not null, LAST_NAME varchar(30), FIRST_NAME varchar(30), "
                            "STATUS char(1), AMOUNT numeric(9,2), RATE integer, PAID timestamp, CITY varchar(30), "
                            "ZIP varchar(10), NOTE varchar(60))"));
        Exec(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                            "insert into QD_ROW values (:i, 'Last ' || :i, 'First', 'A', :i / 100.0, mod(:i, 50), "
                            "cast('2015-01-01' as timestamp) + mod(:i, 3000), 'Springfield', '12345', 'a note, with a comma'); "
                            "i = i + 1; end end")
                 .arg(kRows));
        model.SetDatabaseType(mpqInterBase);
        model.AddTableWithAlias(QStringLiteral("Bench"), QStringLiteral("QD_ROW"), QStringLiteral("Rows"), false);
        document.DataModel = &model;
        document.DatabaseName = QStringLiteral("Bench");
        document.DisplayParams = false;
        query.SetDatabaseName(QStringLiteral("Bench"));
        document.DataQuery = &query;
        TmpqQuery& step = document.AddQuery();
        const QString alias = step.Table(step.AddTable(QStringLiteral("Rows"), QString(), false))->TableAlias();
        for (const char* field : {"ID", "LAST_NAME", "FIRST_NAME", "STATUS", "AMOUNT", "RATE", "PAID", "CITY", "ZIP", "NOTE"})
            step.AddValue(alias, QString::fromLatin1(field), QString());
    }
    void Exec(const QString& sql) {
        TLiteQuery q;
        q.SetDatabaseName(QStringLiteral("Bench"));
        q.ParamCheck = false;  // the block's own variables are no parameters
        q.SetSQLText(sql);
        q.ExecSQL();
    }
};

Shared& Data() {
    static Shared shared;
    return shared;
}

void Execute_ours(benchmark::State& state) {
    Shared& d = Data();
    int rows = 0;
    for (auto _ : state) {
        if (!d.document.Execute())
            state.SkipWithError("refused");
        // Rows arrive as they are read: every row and value is read, as the bare side does.
        rows = 0;
        for (d.query.First(); !d.query.Eof(); d.query.Next(), ++rows)
            for (int i = 0; i < d.query.FieldCount(); ++i)
                benchmark::DoNotOptimize(d.query.Fields()[i]->Value());
    }
    state.counters["rows"] = rows;
}

// The document's SELECT, prepared by bare calls.
BareStatement PreparedRows(IAttachment* att, BareStatus& st) {
    ITransaction* prep = att->startTransaction(&st.wrapper, 0, nullptr);
    BareStatement rows(att, prep, st,
                       "select ID, LAST_NAME, FIRST_NAME, STATUS, AMOUNT, RATE, PAID, CITY, ZIP, NOTE from QD_ROW");
    prep->commit(&st.wrapper);
    return rows;
}

void Execute_bare(benchmark::State& state) {
    Shared& d = Data();
    IAttachment* att = d.database->Attachment().Raw();
    BareStatus st;
    BareStatement rows = PreparedRows(att, st);
    int64_t checksum = 0;
    for (auto _ : state) {
        ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
        benchmark::DoNotOptimize(rows.ReadAll(tra, checksum));
        tra->commit(&st.wrapper);
    }
}

// The query run and its rows written as a comma-delimited file with a header, as Export does from
// the document's grid.
void ExportRecords_ours(benchmark::State& state) {
    Shared& d = Data();
    for (auto _ : state) {
        if (!d.document.Execute() || !d.document.ExportRecords(d.exportFile, mpqExportComma, true, false))
            state.SkipWithError("refused");
    }
}

void WriteQuoted(QTextStream& out, const QString& text) { out << '"' << text << '"'; }

// The same rows read by one bare prepared SELECT and written with a plain QTextStream: the numbers as
// they stand, the texts and the time stamps in double quotes (none of them holds one).
void ExportRecords_bare(benchmark::State& state) {
    Shared& d = Data();
    IAttachment* att = d.database->Attachment().Raw();
    BareStatus st;
    BareStatement rows = PreparedRows(att, st);
    const QString stampFormat = QStringLiteral("M/d/yyyy h:mm:ss AP");
    for (auto _ : state) {
        ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
        QFile file(d.exportFile);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
            state.SkipWithError("cannot write");
        QTextStream out(&file);
        out << "ID,LAST_NAME,FIRST_NAME,STATUS,AMOUNT,RATE,PAID,CITY,ZIP,NOTE\n";
        rows.Open(tra);
        while (rows.Fetch()) {
            out << rows.Int(0) << ',';
            WriteQuoted(out, rows.Text(1));
            out << ',';
            WriteQuoted(out, rows.Text(2));
            out << ',';
            WriteQuoted(out, rows.Text(3));
            out << ',' << rows.NumberText(4) << ',' << rows.Int(5) << ',';
            WriteQuoted(out, rows.Timestamp(6).toString(stampFormat));
            out << ',';
            WriteQuoted(out, rows.Text(7));
            out << ',';
            WriteQuoted(out, rows.Text(8));
            out << ',';
            WriteQuoted(out, rows.Text(9));
            out << '\n';
        }
        rows.Close();
        tra->commit(&st.wrapper);
    }
}

BENCHMARK(Execute_ours)->Name("Execute/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(Execute_bare)->Name("Execute/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(ExportRecords_ours)->Name("ExportRecords/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(ExportRecords_bare)->Name("ExportRecords/bare")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    SetRatioGoal("Execute", 2.0);
    SetRatioGoal("ExportRecords", 2.0);
    const int result = RunBenchmarks(argc, argv);
    QFile::remove(Data().exportFile);
    return result;
}
