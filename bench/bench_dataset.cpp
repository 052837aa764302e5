// The client data set's hot paths over 100,000 rows of five columns, each next to the same work
// done on a bare vector of rows (the floor any data set pays for holding rows as values).
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataPacketProvider.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 100000;

const TMemoryPacketProvider& Source() {
    static TMemoryPacketProvider* p = [] {
        auto* provider = new TMemoryPacketProvider;
        provider->Defs.Add("ID", TFieldType::ftInteger);
        provider->Defs.Add("NAME", TFieldType::ftString, 40);
        provider->Defs.Add("CITY", TFieldType::ftString, 30);
        provider->Defs.Add("AMOUNT", TFieldType::ftBCD, 4);
        provider->Defs.Add("SINCE", TFieldType::ftDate);
        for (int i = 0; i < kRows; ++i)
            provider->Rows.push_back(TRowValues{i + 1, QStringLiteral("Name %1").arg((i * 7919) % kRows),
                                                QStringLiteral("City %1").arg(i % 97),
                                                QVariant::fromValue(TMoney::FromCents(i % 10000)),
                                                QDate(2000, 1, 1).addDays(i % 9000)});
        return provider;
    }();
    return *p;
}

struct OpenDataSet {
    TMemoryPacketProvider provider = Source();
    TClientDataSet ds;
    explicit OpenDataSet(int packetRecords = -1) {
        ds.SetProvider(&provider);
        ds.PacketRecords = packetRecords;
        ds.Open();
    }
};

void BM_OpenAllRows(benchmark::State& state) {
    TMemoryPacketProvider provider = Source();
    for (auto _ : state) {
        TClientDataSet ds;
        ds.SetProvider(&provider);
        ds.Open();
        benchmark::DoNotOptimize(ds.RecordCount());
    }
}
BENCHMARK(BM_OpenAllRows)->Unit(benchmark::kMillisecond);

void BM_OpenFirstPacket(benchmark::State& state) {
    TMemoryPacketProvider provider = Source();
    for (auto _ : state) {
        TClientDataSet ds;
        ds.SetProvider(&provider);
        ds.PacketRecords = 500;
        ds.Open();
        benchmark::DoNotOptimize(ds.RecordCount());
    }
}
BENCHMARK(BM_OpenFirstPacket)->Unit(benchmark::kMicrosecond);

void BM_CopyRowsBare(benchmark::State& state) {
    const TMemoryPacketProvider& source = Source();
    for (auto _ : state) {
        std::vector<TRowValues> rows(source.Rows.begin(), source.Rows.end());
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_CopyRowsBare)->Unit(benchmark::kMillisecond);

void BM_WalkAndReadTwoFields(benchmark::State& state) {
    OpenDataSet open;
    TField* id = open.ds.FieldByName("ID");
    TField* amount = open.ds.FieldByName("AMOUNT");
    for (auto _ : state) {
        qint64 sum = 0;
        for (open.ds.First(); !open.ds.Eof(); open.ds.Next())
            sum += id->AsInteger() + amount->AsCurrency().Ticks();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_WalkAndReadTwoFields)->Unit(benchmark::kMillisecond);

void BM_WalkBare(benchmark::State& state) {
    const TMemoryPacketProvider& source = Source();
    for (auto _ : state) {
        qint64 sum = 0;
        for (const TRowValues& row : source.Rows)
            sum += row[0].toInt() + row[3].value<TMoney>().Ticks();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_WalkBare)->Unit(benchmark::kMillisecond);

void BM_SortByName(benchmark::State& state) {
    OpenDataSet open;
    for (auto _ : state) {
        open.ds.SetIndexFieldNames("NAME");
        open.ds.SetIndexFieldNames("");
    }
}
BENCHMARK(BM_SortByName)->Unit(benchmark::kMillisecond);

void BM_SortBare(benchmark::State& state) {
    const TMemoryPacketProvider& source = Source();
    for (auto _ : state) {
        std::vector<const TRowValues*> order;
        for (const TRowValues& row : source.Rows)
            order.push_back(&row);
        std::stable_sort(order.begin(), order.end(), [](const TRowValues* a, const TRowValues* b) {
            return QString::compare((*a)[1].toString(), (*b)[1].toString()) < 0;
        });
        benchmark::DoNotOptimize(order.data());
    }
}
BENCHMARK(BM_SortBare)->Unit(benchmark::kMillisecond);

void BM_LocateNearTheEnd(benchmark::State& state) {
    OpenDataSet open;
    for (auto _ : state)
        benchmark::DoNotOptimize(open.ds.Locate("NAME", QStringLiteral("Name 3"), {}));
}
BENCHMARK(BM_LocateNearTheEnd)->Unit(benchmark::kMillisecond);

void BM_FilterByCity(benchmark::State& state) {
    OpenDataSet open;
    open.ds.SetFilter("CITY = 'City 5'");
    for (auto _ : state) {
        open.ds.SetFiltered(true);
        benchmark::DoNotOptimize(open.ds.RecordCount());
        open.ds.SetFiltered(false);
    }
}
BENCHMARK(BM_FilterByCity)->Unit(benchmark::kMillisecond);

// The per-row pattern of live queries: edit, post, then accept the change at once.
void BM_EditPostMerge(benchmark::State& state) {
    OpenDataSet open;
    TField* name = open.ds.FieldByName("NAME");
    int n = 0;
    for (auto _ : state) {
        open.ds.Edit();
        name->SetAsString(QStringLiteral("Edited %1").arg(++n));
        open.ds.Post();
        open.ds.MergeChangeLog();
        open.ds.Next();
        if (open.ds.Eof())
            open.ds.First();
    }
}
BENCHMARK(BM_EditPostMerge)->Unit(benchmark::kMicrosecond);

void BM_AppendRows(benchmark::State& state) {
    for (auto _ : state) {
        TClientDataSet ds;
        ds.FieldDefs().Add("ID", TFieldType::ftInteger);
        ds.FieldDefs().Add("NAME", TFieldType::ftString, 40);
        ds.CreateDataSet();
        for (int i = 0; i < 10000; ++i)
            ds.AppendRecord({i, QStringLiteral("Row")});
        benchmark::DoNotOptimize(ds.ChangeCount());
    }
}
BENCHMARK(BM_AppendRows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
