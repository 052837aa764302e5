// The query designer's editor: loading a query of 30 tables, 40 joins and 200 values (its table
// windows, their lines and the value grid), and one line layout with repaint as a table window
// moves. Goals: under 300 ms to load, under 5 ms per move.
#include "BenchSupport.h"

#include "db/access/NoBDE.h"
#include "db/access/NoBDEDataSets.h"
#include "querywriter/designer/MpqJoinsEditor.h"
#include "querywriter/designer/MpqQueryEditor.h"
#include "querywriter/model/DataModel.h"
#include "querywriter/sql/PowerQuery.h"

#include <QApplication>
#include <memory>

namespace {

// Builds one large query document in memory and times the editor widgets that show it. Shared
// creates the tables, registers them in the data model and fills a single query step; Data() makes
// it on first use and both benchmarks load the same document into an editor of their own. The
// model must outlive the document, which points to it, and so is declared first. main creates the
// QApplication before any benchmark runs, because the editors are widgets.
struct Shared {
    BenchDatabase file;
    std::unique_ptr<TDatabase> database = file.Connect();
    TmpqDataModel model;
    TmpqPowerQuery document;

    Shared() {
        // Five database tables of eight columns, each taken six times into the step.
        for (int t = 0; t < 5; ++t) {
            QString columns = QStringLiteral("ID integer not null");
            for (int c = 1; c < 8; ++c)
                columns += QStringLiteral(", C%1 varchar(20)").arg(c);
            Exec(QStringLiteral("create table QB_T%1 (%2)").arg(t).arg(columns));
            model.AddTableWithAlias(QStringLiteral("Bench"), QStringLiteral("QB_T%1").arg(t), QStringLiteral("T%1").arg(t), false);
        }
        model.SetDatabaseType(mpqInterBase);
        document.DataModel = &model;
        document.DatabaseName = QStringLiteral("Bench");
        TmpqQuery& step = document.AddQuery();
        QStringList aliases;
        for (int i = 0; i < 30; ++i) {
            TmpqTable* table = step.Table(step.AddTable(QStringLiteral("T%1").arg(i % 5), QString(), false));
            // Lays the windows out in diagonal runs of eight: number 7 sits at 150,150 and number
            // 8 starts a new run at 350,10.
            table->Left = 20 * i + 180 * (i / 8) + 10;
            table->Top = 20 * i - 160 * (i / 8) + 10;
            aliases << table->TableAlias();
        }
        for (int j = 0; j < 40; ++j) {
            // The first 29 joins chain each table to the next, 0-1 up to 28-29; the other 11 skip
            // one, 0-2 up to 10-12, so no pair repeats. The qMin below would matter only with more
            // joins, from j = 57 on.
            const int left = j % 29, right = (j % 29) + 1 + (j / 29);
            const int index = step.AddJoin(aliases.at(left), mpqJoinInner, aliases.at(qMin(right, 29)), 0, QString(), false);
            step.Join(index)->AddField(QStringLiteral("ID"), mpqJoinEqual, QStringLiteral("ID"));
        }
        // Tables repeat every 30 values and columns every 7, so a pair would first recur at value
        // 210, beyond the 200 added.
        for (int v = 0; v < 200; ++v)
            step.AddValue(aliases.at(v % 30), QStringLiteral("C%1").arg(1 + v % 7), QString());
    }
    static void Exec(const QString& sql) {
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

void LoadQuery_ours(benchmark::State& state) {
    Shared& d = Data();
    TmpqQueryEditor editor;
    editor.resize(1200, 800);
    editor.show();
    for (auto _ : state) {
        // From the second pass on this replaces a document already loaded, so clearing the old
        // windows is part of the time. Processing events then lets queued layout and paint work
        // finish inside the measurement.
        editor.SetPowerQuery(&d.document);
        QApplication::processEvents();
    }
    // Guards against timing a partial load: 30 windows and 40 lines must be there at the end.
    if (editor.Joins()->TableForms().size() != 30 || editor.Joins()->Lines().size() != 40)
        state.SkipWithError("the query did not load whole");
}

void MoveTableWindow_ours(benchmark::State& state) {
    Shared& d = Data();
    TmpqQueryEditor editor;
    editor.resize(1200, 800);
    editor.show();
    editor.SetPowerQuery(&d.document);
    TmpqTableForm* form = editor.Joins()->TableForms().at(15);
    int step = 0;
    for (auto _ : state) {
        // The position differs from the previous one on every step, since Qt sends no move event
        // for a widget that stays where it is.
        form->move(300 + (step % 50), 200 + (step % 30));
        ++step;
        // repaint draws at once, whereas update would only queue the work and leave it out of the
        // timing.
        editor.Joins()->Canvas()->repaint();
    }
}

BENCHMARK(LoadQuery_ours)->Name("LoadQuery30Tables/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(MoveTableWindow_ours)->Name("MoveTableWindow/ours")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The goals are absolute (under 300 ms to load, under 5 ms per move).
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication picks its platform plugin while it is constructed, so the variable has to be
    // set by now; offscreen lets the editors run without a display.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
