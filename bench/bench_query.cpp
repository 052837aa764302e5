// Opening a query on 100,000 rows and walking them, and inserting 100,000 rows with parameters in one
// transaction: through the program's query classes, and with bare Firebird client calls on the same
// database.
#include "BenchSupport.h"

#include "db/access/NoBDE.h"
#include "BareFirebird.h"
#include "db/fb/FbAttachment.h"
#include "platform/data/Field.h"
#include "platform/ini/IniFile.h"

#include <firebird/Interface.h>

#include <QDateTime>
#include <memory>

using namespace Firebird;

namespace {

// Times a full read and a bulk insert twice each, once through the query classes and once through
// raw Firebird interfaces on the same connection. The fixture creates two tables and fills
// BENCH_ROW, which the read benchmarks walk, with the same Insert that InsertRows_ours later times
// on BENCH_COPY. The bare versions handle the message buffers by hand, so their column order,
// types and values must stay in step with the table definitions and with Insert.
constexpr int kRows = 100000;

struct Shared {
    // Comes before the connection so that it is destroyed after it.
    BenchDatabase file;
    std::unique_ptr<TDatabase> database;

    Shared() {
        database = file.Connect();
        Exec(QStringLiteral("create table BENCH_ROW (ID integer not null primary key, NAME varchar(40), "
                            "AMOUNT numeric(9,2), CREATED timestamp, NOTE varchar(60))"));
        // Unlike BENCH_ROW, the copy has no primary key, so the timed inserts carry no index
        // upkeep.
        Exec(QStringLiteral("create table BENCH_COPY (ID integer not null, NAME varchar(40), "
                            "AMOUNT numeric(9,2), CREATED timestamp, NOTE varchar(60))"));
        Insert(QStringLiteral("BENCH_ROW"));
    }
    void Exec(const QString& sql) {
        TLiteQuery q;
        q.SetDatabaseName(QStringLiteral("Bench"));
        q.SetSQLText(sql);
        q.ExecSQL();
    }
    // The program's way: one transaction, one prepared statement, parameters by name.
    void Insert(const QString& table) {
        // The parameters are looked up by name once, after the SQL text that defines them is set,
        // and the references are reused for every row. Changing the text inside the loop would put
        // them at risk.
        TLiteQuery q;
        q.SetDatabaseName(QStringLiteral("Bench"));
        q.SetSQLText(QStringLiteral("insert into %1 (ID, NAME, AMOUNT, CREATED, NOTE) values (:ID, :NAME, :AMOUNT, "
                                    ":CREATED, :NOTE)").arg(table));
        QDateTime created(QDate(2026, 1, 1), QTime(9, 30), Qt::UTC);
        database->StartTransaction();
        TParam& id = q.ParamByName(QStringLiteral("ID"));
        TParam& name = q.ParamByName(QStringLiteral("NAME"));
        TParam& amount = q.ParamByName(QStringLiteral("AMOUNT"));
        TParam& when = q.ParamByName(QStringLiteral("CREATED"));
        TParam& note = q.ParamByName(QStringLiteral("NOTE"));
        for (int i = 1; i <= kRows; ++i) {
            id.SetAsInteger(i);
            name.SetAsString(QStringLiteral("Member %1").arg(i));
            // The remainder keeps amounts between 0.00 and 999.99, well inside numeric(9,2): row
            // 12345 gets 123.45 and the last row, 100000, gets 0.00.
            amount.SetAsCurrency(TMoney::FromCents(i % 100000));
            when.SetAsDateTime(created);
            note.SetAsString(QStringLiteral("note"));
            q.ExecSQL();
        }
        database->Commit();
    }
};

// Built on the first call, so the 100,000 rows are loaded before any timed loop begins.
Shared& Data() {
    static Shared shared;
    return shared;
}

void OpenAndWalk_ours(benchmark::State& state) {
    Data();
    for (auto _ : state) {
        // The query is made anew in each pass, so setting it up, opening it and tearing it down
        // all count, as prepare and free do on the bare side.
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Bench"));
        q.SetSQLText(QStringLiteral("select ID, NAME, AMOUNT, CREATED, NOTE from BENCH_ROW"));
        q.Open();
        int64_t sum = 0;
        // Fields are fetched by position once after Open, in the order of the select list, which
        // keeps name lookups out of the row loop.
        TField* fields[] = {q.Fields()[0], q.Fields()[1], q.Fields()[2], q.Fields()[3], q.Fields()[4]};
        while (!q.Eof()) {
            sum += fields[0]->AsInteger();
            sum += fields[1]->AsString().size();
            sum += fields[2]->AsCurrency().Ticks();
            sum += fields[3]->AsDateTime().isValid();
            sum += fields[4]->AsString().size();
            q.Next();
        }
        // The sum exists to keep the compiler from dropping the reads; it is not compared with the
        // bare loop's.
        benchmark::DoNotOptimize(sum);
    }
}

void OpenAndWalk_bare(benchmark::State& state) {
    Data();
    IAttachment* att = Data().database->Attachment().Raw();
    BareStatus st;
    for (auto _ : state) {
        ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
        // Prepared inside the loop, to match the fresh query object of the other version. Asking
        // for the metadata in advance saves a separate trip to fetch it.
        IStatement* stmt = att->prepare(&st.wrapper, tra, 0,
                                        "select ID, NAME, AMOUNT, CREATED, NOTE from BENCH_ROW", 1,
                                        IStatement::PREPARE_PREFETCH_METADATA);
        IMessageMetadata* meta = stmt->getOutputMetadata(&st.wrapper);
        std::vector<unsigned char> buffer(meta->getMessageLength(&st.wrapper));
        // Firebird lays a row out as one message. For each column these hold where its value
        // starts and where its two-byte null flag sits, and a flag other than 0 means NULL.
        unsigned off[5], nul[5];
        for (unsigned i = 0; i < 5; ++i) {
            off[i] = meta->getOffset(&st.wrapper, i);
            nul[i] = meta->getNullOffset(&st.wrapper, i);
        }
        IResultSet* rs = stmt->openCursor(&st.wrapper, tra, nullptr, nullptr, meta, 0);
        int64_t sum = 0;
        IUtil* util = st.master->getUtilInterface();
        // Every fetch overwrites the same buffer, so a value has to be used or copied before the
        // next one.
        while (rs->fetchNext(&st.wrapper, buffer.data()) == IStatus::RESULT_OK) {
            unsigned char* b = buffer.data();
            // ID is declared not null, so its flag is not looked at; the other four columns can be
            // NULL and are tested first.
            sum += *reinterpret_cast<int32_t*>(b + off[0]);
            if (!*reinterpret_cast<short*>(b + nul[1])) {
                // A varchar is a two-byte length followed by that many bytes, with no terminator,
                // hence the offset of 2 and the explicit length.
                auto len = *reinterpret_cast<uint16_t*>(b + off[1]);
                sum += QString::fromUtf8(reinterpret_cast<char*>(b + off[1] + 2), len).size();
            }
            if (!*reinterpret_cast<short*>(b + nul[2]))
                sum += *reinterpret_cast<int32_t*>(b + off[2]);
            // The time stamp arrives as two encoded integers, a date and a time, and is decoded
            // into a QDateTime so that this side also pays for building one.
            if (!*reinterpret_cast<short*>(b + nul[3])) {
                unsigned y, m, d, hh, mm, ss, frac;
                auto* ts = reinterpret_cast<ISC_TIMESTAMP*>(b + off[3]);
                util->decodeDate(ts->timestamp_date, &y, &m, &d);
                util->decodeTime(ts->timestamp_time, &hh, &mm, &ss, &frac);
                sum += QDateTime(QDate(int(y), int(m), int(d)), QTime(int(hh), int(mm), int(ss)), Qt::UTC).isValid();
            }
            if (!*reinterpret_cast<short*>(b + nul[4])) {
                auto len = *reinterpret_cast<uint16_t*>(b + off[4]);
                sum += QString::fromUtf8(reinterpret_cast<char*>(b + off[4] + 2), len).size();
            }
        }
        benchmark::DoNotOptimize(sum);
        // The cursor goes first, then the statement, then the transaction they ran in. close and
        // free also give up their interfaces, while the metadata needs its own release.
        rs->close(&st.wrapper);
        meta->release();
        stmt->free(&st.wrapper);
        tra->commit(&st.wrapper);
    }
}

void InsertRows_ours(benchmark::State& state) {
    Data();
    for (auto _ : state) {
        // Emptying the copy is set-up, not the work measured.
        state.PauseTiming();
        // The copy must be empty before each pass, or later passes would insert into an ever
        // larger table.
        Data().Exec(QStringLiteral("delete from BENCH_COPY"));
        state.ResumeTiming();
        Data().Insert(QStringLiteral("BENCH_COPY"));
    }
}

void InsertRows_bare(benchmark::State& state) {
    Data();
    IAttachment* att = Data().database->Attachment().Raw();
    BareStatus st;
    for (auto _ : state) {
        // Emptying the copy is set-up, not the work measured.
        state.PauseTiming();
        Data().Exec(QStringLiteral("delete from BENCH_COPY"));
        state.ResumeTiming();
        ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
        IStatement* stmt = att->prepare(&st.wrapper, tra, 0,
                                        "insert into BENCH_COPY (ID, NAME, AMOUNT, CREATED, NOTE) values (?, ?, ?, ?, ?)",
                                        1, IStatement::PREPARE_PREFETCH_METADATA);
        IMessageMetadata* meta = stmt->getInputMetadata(&st.wrapper);
        // One buffer serves all rows, sized and laid out by the statement's own input metadata.
        std::vector<unsigned char> buffer(meta->getMessageLength(&st.wrapper));
        unsigned off[5], nul[5];
        for (unsigned i = 0; i < 5; ++i) {
            off[i] = meta->getOffset(&st.wrapper, i);
            nul[i] = meta->getNullOffset(&st.wrapper, i);
        }
        IUtil* util = st.master->getUtilInterface();
        // The same moment that Insert uses, 9:30 on 1 January 2026, encoded once because it does
        // not vary by row.
        ISC_TIMESTAMP created{util->encodeDate(2026, 1, 1), util->encodeTime(9, 30, 0, 0)};
        for (int i = 1; i <= kRows; ++i) {
            unsigned char* b = buffer.data();
            // Zero flags mark all five values as present; without them the server could take
            // leftover bytes as NULL.
            for (unsigned n = 0; n < 5; ++n)
                *reinterpret_cast<short*>(b + nul[n]) = 0;
            *reinterpret_cast<int32_t*>(b + off[0]) = i;
            // The integers around this line are written in Firebird's own form: numeric(9,2) is a
            // 32-bit count of hundredths, so 12345 stands for 123.45. The longest name, "Member
            // 100000", is 13 bytes and fits varchar(40).
            QByteArray name = QStringLiteral("Member %1").arg(i).toUtf8();
            *reinterpret_cast<uint16_t*>(b + off[1]) = uint16_t(name.size());
            memcpy(b + off[1] + 2, name.constData(), size_t(name.size()));
            *reinterpret_cast<int32_t*>(b + off[2]) = i % 100000;
            *reinterpret_cast<ISC_TIMESTAMP*>(b + off[3]) = created;
            *reinterpret_cast<uint16_t*>(b + off[4]) = 4;
            memcpy(b + off[4] + 2, "note", 4);
            // Runs once per row with no output message, as ExecSQL does in Insert, so the two
            // sides send the same number of executions.
            stmt->execute(&st.wrapper, tra, meta, b, nullptr, nullptr);
        }
        meta->release();
        stmt->free(&st.wrapper);
        tra->commit(&st.wrapper);
    }
}

}  // namespace

// The iteration counts are fixed because a pass over 100,000 rows is long; the library would
// otherwise choose its own.
BENCHMARK(OpenAndWalk_ours)->Name("OpenAndWalk100k/ours")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(OpenAndWalk_bare)->Name("OpenAndWalk100k/bare")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(InsertRows_ours)->Name("Insert100k/ours")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(InsertRows_bare)->Name("Insert100k/bare")->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    // Goals are keyed by the part of the benchmark name before the slash and are set before the
    // run starts.
    SetRatioGoal("OpenAndWalk100k", 1.3);
    SetRatioGoal("Insert100k", 1.1);
    return RunBenchmarks(argc, argv);
}
