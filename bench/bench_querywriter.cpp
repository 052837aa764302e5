// The query writer's two hot paths: loading the data model of the whole schema from the database
// (beside one bare read of the same column descriptions), and writing the SELECT of a six-table
// query step with twenty values and ten filters.
#include "BareFirebird.h"
#include "BenchSupport.h"

#include "db/access/NoBDE.h"
#include "db/fb/FbAttachment.h"
#include "querywriter/model/DataModel.h"
#include "querywriter/sql/PowerQuery.h"

#include <memory>

using namespace Firebird;

namespace {

// Times three things: a data model loading the schema through AutoLoad, a bare Firebird read of
// the column descriptions, and BuildQuery on a document made in memory. The AutoLoad pair shares
// one database, opened by the first call to Data() ahead of the timed loop; the BuildQuery
// benchmark does without it. The ratio goal set in main applies to that pair by the part of their
// names before the slash.
struct Shared {
    // Declared before database, which is made from it and, as fields go in reverse order, is
    // destroyed first.
    BenchDatabase file;
    std::unique_ptr<TDatabase> database = file.Connect();
};

Shared& Data() {
    static Shared shared;
    return shared;
}

void AutoLoad_ours(benchmark::State& state) {
    Data();
    int tables = 0;
    for (auto _ : state) {
        // A new model each round, so that no round starts with tables already loaded; making and
        // destroying it is timed too.
        TmpqDataModel model;
        model.SetDatabaseType(mpqInterBase);
        if (!model.AutoLoad(QStringLiteral("Bench"), false, false, {}, {}))
            state.SkipWithError("nothing loaded");
        tables = model.GetTableCount();
    }
    state.counters["tables"] = tables;
}

void AutoLoad_bare(benchmark::State& state) {
    Data();
    IAttachment* att = Data().database->Attachment().Raw();
    BareStatus st;
    // Preparing has its own transaction. A prepared Firebird statement belongs to the attachment,
    // so it outlives this commit and the rounds time no preparation.
    ITransaction* prep = att->startTransaction(&st.wrapper, 0, nullptr);
    // A column's own null flag wins over its domain's, and 0 stands in when neither is set. The
    // sort keeps the columns of a table together.
    BareStatement rows(att, prep, st,
                       "select trim(rf.RDB$RELATION_NAME), trim(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, "
                       "f.RDB$FIELD_SUB_TYPE, coalesce(f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_LENGTH), f.RDB$FIELD_SCALE, "
                       "coalesce(rf.RDB$NULL_FLAG, f.RDB$NULL_FLAG, 0) "
                       "from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                       "order by 1, rf.RDB$FIELD_POSITION");
    prep->commit(&st.wrapper);
    int64_t checksum = 0;
    for (auto _ : state) {
        ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
        benchmark::DoNotOptimize(rows.ReadAll(tra, checksum));
        tra->commit(&st.wrapper);
    }
}

// Six tables in a chain, ten fields each; the step shows twenty of them and filters ten.
struct Step {
    // The document keeps a pointer to this model, so the model is declared first to outlive it,
    // and a Step must not be copied or moved.
    TmpqModel model;
    TmpqPowerQuery document;

    Step() {
        model.SetDatabaseType(mpqInterBase);
        for (int t = 0; t < 6; ++t) {
            const QString name = QStringLiteral("TABLE_%1").arg(t);
            TmpqTable* table = model.Table(model.CreateTable(QStringLiteral("Bench"), name, QString(), false));
            for (int f = 0; f < 10; ++f)
                table->CreateField(QStringLiteral("FIELD_%1").arg(f), QStringLiteral("FIELD_%1").arg(f),
                                   f % 2 ? TFieldType::ftInteger : TFieldType::ftString, 20);
            if (t > 0)
                model.Join(model.AddJoin(model.Table(t - 1)->TableAlias(), mpqJoinInner, table->TableAlias(), 0, QString(), false))
                    ->AddField(QStringLiteral("FIELD_1"), mpqJoinEqual, QStringLiteral("FIELD_1"));
        }
        document.DataModel = &model;
        TmpqQuery& step = document.AddQuery();
        // Tables enter in chain order, so when table t is joined, its neighbour t - 1 is already
        // in the step.
        for (int t = 0; t < 6; ++t) {
            const QString modelAlias = model.Table(t)->TableAlias();
            const QString alias = step.Table(step.AddTable(modelAlias, QString(), false))->TableAlias();
            step.AutoJoinTables(modelAlias, alias);
        }
        // Value 13 takes FIELD_3 of table 1. Table and field repeat together only after 30 values,
        // so all twenty differ. An odd v always meets an integer field and an even v a string one,
        // which lets the filters choose their operands by v % 2.
        for (int v = 0; v < 20; ++v) {
            const QString alias = step.Table(v % 6)->TableAlias();
            TmpqQueryValue& value = *step.Value(step.AddValue(alias, QStringLiteral("FIELD_%1").arg(v % 10), QString()));
            if (v < 10)
                value.AddFilter(1 + v % 3, v % 2 ? mpqFilterGE : mpqFilterEqual,
                                v % 2 ? QStringLiteral("10|20|") : QStringLiteral("O'Brien|Smith|"), false);
            if (v == 19)
                value.Sort = mpqSortAscending;
        }
    }
};

void BuildQuery_ours(benchmark::State& state) {
    Step step;
    for (auto _ : state)
        if (!step.document.BuildQuery())
            state.SkipWithError("refused");
    state.counters["lines"] = step.document.SQL.size();
}

BENCHMARK(AutoLoad_ours)->Name("AutoLoad/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(AutoLoad_bare)->Name("AutoLoad/bare")->Unit(benchmark::kMillisecond);
// Goal: under 1 ms a statement.
BENCHMARK(BuildQuery_ours)->Name("BuildQuery6x20x10")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    SetRatioGoal("AutoLoad", 3.0);
    return RunBenchmarks(argc, argv);
}
