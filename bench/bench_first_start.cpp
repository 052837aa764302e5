// The practice database of a first start: a new file built from the whole schema folder by the schema
// builder (every script read, split and run, the sample data, a first row, forced writes on at the
// end), beside the same statements run by bare client calls on a new file without forced writes, each
// definition committed as it runs (the bare floor of running the schema's definitions: the scripts are
// read and split before the clock starts), then forced writes turned on.
#include "BareFirebird.h"
#include "BenchSupport.h"

#include "db/schema/SchemaBuilder.h"

#include <QFile>
#include <QTemporaryDir>
#include <ibase.h>
#include <vector>

using namespace Firebird;

namespace {

QString ReadAll(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

// Every statement of the schema and its sample data, in the order the builder runs them.
const std::vector<QByteArray>& Statements() {
    static const std::vector<QByteArray> statements = [] {
        TSchemaBuilder builder;
        std::vector<TSchemaScript> scripts = builder.OrderedScripts();
        for (TSchemaScript& sample : builder.OrderedSampleScripts())
            scripts.push_back(std::move(sample));
        std::vector<QByteArray> all;
        for (const TSchemaScript& script : scripts)
            for (const TSchemaStatement& statement : TSchemaBuilder::SplitStatements(ReadAll(script.filePath)))
                all.push_back(statement.text.toUtf8());
        return all;
    }();
    return statements;
}

struct Scratch {
    QTemporaryDir dir;
    int made = 0;
    QString Next() { return dir.filePath(QStringLiteral("built%1.fdb").arg(++made)); }
};

Scratch& Files() {
    static Scratch scratch;
    return scratch;
}

void FirstStartDatabase_ours(benchmark::State& state) {
    TSchemaBuilder builder;
    builder.SetSeedRows({{QStringLiteral("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('DBVersion', ?)"),
                          {QStringLiteral("1.00")}}});
    for (auto _ : state) {
        const QString path = Files().Next();
        builder.CreateDatabase(path, true);
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
    }
}

IXpbBuilder* Dpb(BareStatus& st, bool create) {
    IXpbBuilder* dpb = fb_get_master_interface()->getUtilInterface()->getXpbBuilder(&st.wrapper, IXpbBuilder::DPB,
                                                                                    nullptr, 0);
    dpb->insertString(&st.wrapper, isc_dpb_user_name, "SYSDBA");
    dpb->insertString(&st.wrapper, isc_dpb_lc_ctype, "UTF8");
    if (create) {
        dpb->insertInt(&st.wrapper, isc_dpb_sql_dialect, 1);
        dpb->insertInt(&st.wrapper, isc_dpb_page_size, 8192);
        dpb->insertString(&st.wrapper, isc_dpb_set_db_charset, "UTF8");
        dpb->insertInt(&st.wrapper, isc_dpb_force_write, 0);
    } else {
        dpb->insertInt(&st.wrapper, isc_dpb_force_write, 1);
    }
    return dpb;
}

void FirstStartDatabase_bare(benchmark::State& state) {
    const std::vector<QByteArray>& statements = Statements();
    BareStatus st;
    IProvider* provider = st.master->getDispatcher();
    for (auto _ : state) {
        const QByteArray path = Files().Next().toUtf8();
        IXpbBuilder* dpb = Dpb(st, true);
        IAttachment* att = provider->createDatabase(&st.wrapper, path.constData(), dpb->getBufferLength(&st.wrapper),
                                                    dpb->getBuffer(&st.wrapper));
        dpb->dispose();
        ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
        for (const QByteArray& sql : statements) {
            IStatement* statement = att->prepare(&st.wrapper, tra, 0, sql.constData(), 1, 0);
            const bool definition = statement->getType(&st.wrapper) == isc_info_sql_stmt_ddl;
            statement->execute(&st.wrapper, tra, nullptr, nullptr, nullptr, nullptr);
            statement->free(&st.wrapper);
            if (definition) {
                tra->commit(&st.wrapper);
                tra = att->startTransaction(&st.wrapper, 0, nullptr);
            }
        }
        tra->commit(&st.wrapper);
        att->detach(&st.wrapper);
        dpb = Dpb(st, false);
        att = provider->attachDatabase(&st.wrapper, path.constData(), dpb->getBufferLength(&st.wrapper),
                                       dpb->getBuffer(&st.wrapper));
        dpb->dispose();
        att->detach(&st.wrapper);
        state.PauseTiming();
        QFile::remove(QString::fromUtf8(path));
        state.ResumeTiming();
    }
    provider->release();
    state.counters["statements"] = double(statements.size());
}

BENCHMARK(FirstStartDatabase_ours)->Name("FirstStartDatabase/ours")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(FirstStartDatabase_bare)->Name("FirstStartDatabase/bare")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
    SetRatioGoal("FirstStartDatabase", 1.5);
    return RunBenchmarks(argc, argv);
}
