// The client data set's hot paths over 100,000 rows of five columns, each next to the same work
// done on a bare vector of rows (the floor any data set pays for holding rows as values); and the
// memory a data set of 1,000,000 rows takes beside the raw size of its values.
#include "BenchSupport.h"

#include "platform/data/ClientDataSet.h"
#include "platform/data/DataPacketProvider.h"
#include "platform/data/Field.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <unistd.h>

namespace {

// Row count shared by the source, the plain copy and the key searched for in the Locate
// benchmarks. It stays coprime with the 7919 used in the names: the product modulo 100,000 then
// runs through each number once, so no two rows bear the same name.
constexpr int kRows = 100000;

const TMemoryPacketProvider& Source() {
    // Built on the first call and kept until the process ends; nothing deletes it. Callers take
    // the reference before their timed loop, so the 100,000 rows are not made inside a
    // measurement.
    static TMemoryPacketProvider* p = [] {
        auto* provider = new TMemoryPacketProvider;
        provider->Defs.Add("ID", TFieldType::ftInteger);
        provider->Defs.Add("NAME", TFieldType::ftString, 40);
        provider->Defs.Add("CITY", TFieldType::ftString, 30);
        provider->Defs.Add("AMOUNT", TFieldType::ftBCD, 4);
        provider->Defs.Add("SINCE", TFieldType::ftDate);
        // The values follow from i alone, so every run works on the same data. Row i = 1 is ID 2,
        // "Name 7919", "City 1", 0.01 and 2000-01-02. The order of values in a row has to match
        // the order of the Defs above, since rows are read by position.
        for (int i = 0; i < kRows; ++i)
            provider->Rows.push_back(TRowValues{i + 1, QStringLiteral("Name %1").arg((i * 7919) % kRows),
                                                QStringLiteral("City %1").arg(i % 97),
                                                QVariant::fromValue(TMoney::FromCents(i % 10000)),
                                                QDate(2000, 1, 1).addDays(i % 9000)});
        return provider;
    }();
    return *p;
}

// The same values as plain typed members: what the bare loops of the searches walk.
struct PlainRow {
    int Id;
    QString Name, City;
    TMoney Amount;
    QDate Since;
};

// Converts the shared source once, in the same row order, so index i is the same record in both
// forms. The reference is to one const vector used by several benchmarks, which is why the sorts
// below order pointers and leave the rows where they are.
const std::vector<PlainRow>& PlainRows() {
    static std::vector<PlainRow>* rows = [] {
        auto* plain = new std::vector<PlainRow>;
        plain->reserve(kRows);
        // Positions 0 to 4 are ID, NAME, CITY, AMOUNT and SINCE, as laid down in Source(). The
        // variants are unpacked here, outside any timed loop, so the bare searches pay nothing for
        // conversion.
        for (const TRowValues& row : Source().Rows)
            plain->push_back({row[0].toInt(), row[1].toString(), row[2].toString(), row[3].value<TMoney>(),
                              row[4].toDate()});
        return plain;
    }();
    return *rows;
}

// An opened data set with its own copy of the source. The provider is declared before ds because
// ds is given its address: members are destroyed in reverse order, so the provider outlives the
// data set. For the same reason an object of this type must not be copied, as the copy's ds could
// still refer to the first one's provider.
struct OpenDataSet {
    TMemoryPacketProvider provider = Source();
    TClientDataSet ds;
    explicit OpenDataSet(int packetRecords = -1) {
        // Provider and packet size are set before Open, which is the call that uses them.
        ds.SetProvider(&provider);
        ds.PacketRecords = packetRecords;
        ds.Open();
    }
};

void BM_OpenAllRows(benchmark::State& state) {
    // The provider is copied once outside the loop. What is timed is building the data set,
    // opening it and destroying it at the end of each pass.
    TMemoryPacketProvider provider = Source();
    for (auto _ : state) {
        TClientDataSet ds;
        ds.SetProvider(&provider);
        ds.Open();
        benchmark::DoNotOptimize(ds.RecordCount());
    }
}
// The text before the slash ties the two halves of a pair together and is the name main passes to
// SetRatioGoal; the bare half has to be registered under the same one.
BENCHMARK(BM_OpenAllRows)->Name("OpenAllRows/ours")->Unit(benchmark::kMillisecond);

void BM_OpenFirstPacket(benchmark::State& state) {
    TMemoryPacketProvider provider = Source();
    for (auto _ : state) {
        TClientDataSet ds;
        ds.SetProvider(&provider);
        // Asks for 500 of the 100,000 rows at a time, to show the cost until the first rows are
        // there. It has no bare partner and no goal.
        ds.PacketRecords = 500;
        ds.Open();
        benchmark::DoNotOptimize(ds.RecordCount());
    }
}
BENCHMARK(BM_OpenFirstPacket)->Unit(benchmark::kMicrosecond);

// The floor for opening: one copy of the vector of rows, including its release at the end of each
// pass, just as the data set is destroyed in each pass of its partner.
void BM_CopyRowsBare(benchmark::State& state) {
    const TMemoryPacketProvider& source = Source();
    for (auto _ : state) {
        std::vector<TRowValues> rows(source.Rows.begin(), source.Rows.end());
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_CopyRowsBare)->Name("OpenAllRows/bare")->Unit(benchmark::kMillisecond);

void BM_WalkAndReadTwoFields(benchmark::State& state) {
    OpenDataSet open;
    // The fields are looked up once, before timing. Each stays bound to its column and gives the
    // value of whichever row the cursor is on, so the loop measures moving and reading, not the
    // search by name.
    TField* id = open.ds.FieldByName("ID");
    TField* amount = open.ds.FieldByName("AMOUNT");
    for (auto _ : state) {
        // Adding keys to money ticks has no meaning as a figure; it makes every read count, so
        // that the compiler cannot drop one.
        qint64 sum = 0;
        for (open.ds.First(); !open.ds.Eof(); open.ds.Next())
            sum += id->AsInteger() + amount->AsCurrency().Ticks();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_WalkAndReadTwoFields)->Name("WalkAndReadTwoFields/ours")->Unit(benchmark::kMillisecond);

void BM_WalkBare(benchmark::State& state) {
    // Walks the rows as variants rather than PlainRow, so both halves pay for unpacking; positions
    // 0 and 3 are ID and AMOUNT.
    const TMemoryPacketProvider& source = Source();
    for (auto _ : state) {
        qint64 sum = 0;
        for (const TRowValues& row : source.Rows)
            sum += row[0].toInt() + row[3].value<TMoney>().Ticks();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_WalkBare)->Name("WalkAndReadTwoFields/bare")->Unit(benchmark::kMillisecond);

void BM_SortByName(benchmark::State& state) {
    // The data set is opened once, outside the loop. Both index changes inside it are timed.
    OpenDataSet open;
    for (auto _ : state) {
        open.ds.SetIndexFieldNames("NAME");
        open.ds.SetIndexFieldNames("");
    }
}
BENCHMARK(BM_SortByName)->Name("SortByName/ours")->Unit(benchmark::kMillisecond);

// std::stable_sort of the plain rows by their typed name: the floor of a one-field text sort.
void BM_SortBare(benchmark::State& state) {
    // Filling the vector of pointers is timed as part of the sort. QString::compare goes by
    // character code, without locale, so "Name 10" comes before "Name 9". The names are all
    // different, so stability does not affect the result here.
    const std::vector<PlainRow>& rows = PlainRows();
    for (auto _ : state) {
        std::vector<const PlainRow*> order;
        order.reserve(rows.size());
        for (const PlainRow& row : rows)
            order.push_back(&row);
        std::stable_sort(order.begin(), order.end(),
                         [](const PlainRow* a, const PlainRow* b) { return QString::compare(a->Name, b->Name) < 0; });
        benchmark::DoNotOptimize(order.data());
    }
}
BENCHMARK(BM_SortBare)->Name("SortByName/bare")->Unit(benchmark::kMillisecond);

// A local sort by two fields (city, then name) beside std::stable_sort of the plain rows.
void BM_SortByTwoFields(benchmark::State& state) {
    OpenDataSet open;
    for (auto _ : state) {
        open.ds.SetIndexFieldNames("CITY;NAME");
        open.ds.SetIndexFieldNames("");
    }
}
BENCHMARK(BM_SortByTwoFields)->Name("SortByTwoFields100k/ours")->Unit(benchmark::kMillisecond);

void BM_SortByTwoFieldsBare(benchmark::State& state) {
    const std::vector<PlainRow>& rows = PlainRows();
    for (auto _ : state) {
        std::vector<const PlainRow*> order;
        order.reserve(rows.size());
        for (const PlainRow& row : rows)
            order.push_back(&row);
        std::stable_sort(order.begin(), order.end(), [](const PlainRow* a, const PlainRow* b) {
            // The name decides only within a city. With 97 cities over 100,000 rows about 1,030
            // rows share each one, so the second comparison is used a great deal.
            int c = QString::compare(a->City, b->City);
            return c != 0 ? c < 0 : QString::compare(a->Name, b->Name) < 0;
        });
        benchmark::DoNotOptimize(order.data());
    }
}
BENCHMARK(BM_SortByTwoFieldsBare)->Name("SortByTwoFields100k/bare")->Unit(benchmark::kMillisecond);

// Locate by the key column, the row near the end.
void BM_LocateByKey(benchmark::State& state) {
    // The key sought is 99,990, which is the row at index 99,989, ten places before the last index
    // plus one.
    OpenDataSet open;
    for (auto _ : state)
        benchmark::DoNotOptimize(open.ds.Locate("ID", kRows - 10, {}));
}
BENCHMARK(BM_LocateByKey)->Name("LocateByKey100k/ours")->Unit(benchmark::kMicrosecond);

void BM_LocateByKeyBare(benchmark::State& state) {
    const std::vector<PlainRow>& rows = PlainRows();
    int key = kRows - 10;
    for (auto _ : state) {
        // A plain scan: it passes 99,989 rows before the match.
        auto it = std::find_if(rows.begin(), rows.end(), [key](const PlainRow& r) { return r.Id == key; });
        benchmark::DoNotOptimize(it);
    }
}
BENCHMARK(BM_LocateByKeyBare)->Name("LocateByKey100k/bare")->Unit(benchmark::kMicrosecond);

void BM_LocateNearTheEnd(benchmark::State& state) {
    // "Name 3" belongs to the row with i = 53,037, since 53,037 * 7919 = 420,000,003. A scan from
    // the first row therefore passes a little over half of the data.
    OpenDataSet open;
    for (auto _ : state)
        benchmark::DoNotOptimize(open.ds.Locate("NAME", QStringLiteral("Name 3"), {}));
}
BENCHMARK(BM_LocateNearTheEnd)->Unit(benchmark::kMillisecond);

void BM_FilterByCity(benchmark::State& state) {
    OpenDataSet open;
    // The filter text is set once; the loop times switching it on, asking for the count and
    // switching it off again, so every pass starts unfiltered.
    open.ds.SetFilter("CITY = 'City 5'");
    for (auto _ : state) {
        open.ds.SetFiltered(true);
        benchmark::DoNotOptimize(open.ds.RecordCount());
        open.ds.SetFiltered(false);
    }
}
BENCHMARK(BM_FilterByCity)->Name("Filter100k/ours")->Unit(benchmark::kMillisecond);

void BM_FilterByCityBare(benchmark::State& state) {
    const std::vector<PlainRow>& rows = PlainRows();
    const QString city = QStringLiteral("City 5");
    for (auto _ : state) {
        // Nothing is reserved, so the growth of the vector is part of the time. 1,031 rows match:
        // i = 5, 102, 199 and so on up to 99,915.
        std::vector<const PlainRow*> visible;
        for (const PlainRow& row : rows)
            if (row.City == city)
                visible.push_back(&row);
        benchmark::DoNotOptimize(visible.data());
    }
}
BENCHMARK(BM_FilterByCityBare)->Name("Filter100k/bare")->Unit(benchmark::kMillisecond);

// The per-row pattern of live queries: edit, post, then accept the change at once.
void BM_EditPostMerge(benchmark::State& state) {
    OpenDataSet open;
    // Fetched once, as the field follows the cursor from row to row.
    TField* name = open.ds.FieldByName("NAME");
    int n = 0;
    for (auto _ : state) {
        open.ds.Edit();
        // The running number makes each text new, so no edit posts the value already there.
        name->SetAsString(QStringLiteral("Edited %1").arg(++n));
        open.ds.Post();
        open.ds.MergeChangeLog();
        open.ds.Next();
        // Wraps round to the first row, since the loop may run more often than there are rows and
        // Edit needs a current one.
        if (open.ds.Eof())
            open.ds.First();
    }
}
BENCHMARK(BM_EditPostMerge)->Unit(benchmark::kMicrosecond);

void BM_AppendRows(benchmark::State& state) {
    for (auto _ : state) {
        TClientDataSet ds;
        // With no provider the fields have to be defined before CreateDataSet, which builds the
        // empty set from them. The creation and destruction are timed along with the 10,000
        // appends.
        ds.FieldDefs().Add("ID", TFieldType::ftInteger);
        ds.FieldDefs().Add("NAME", TFieldType::ftString, 40);
        ds.CreateDataSet();
        for (int i = 0; i < 10000; ++i)
            ds.AppendRecord({i, QStringLiteral("Row")});
        // Nothing merges the change log here, so the appended rows are still pending changes when
        // they are counted.
        benchmark::DoNotOptimize(ds.ChangeCount());
    }
}
BENCHMARK(BM_AppendRows)->Unit(benchmark::kMillisecond);

// Six columns (integer, two texts of about 20 characters, a date, money, a flag), made a packet at a
// time so that only the data set holds them.
class GeneratedRows : public TDataPacketProvider {
public:
    explicit GeneratedRows(int rows) : rows_(rows) {}
    // Describes the columns in the order in which FetchPacket fills them, and goes back to the
    // first row, so the same provider can be opened again.
    void OpenPacketStream(TFieldDefs& defs) override {
        defs.Clear();
        defs.Add("ID", TFieldType::ftInteger);
        defs.Add("NAME", TFieldType::ftString, 30);
        defs.Add("STREET", TFieldType::ftString, 30);
        defs.Add("SINCE", TFieldType::ftDate);
        defs.Add("AMOUNT", TFieldType::ftBCD, 4);
        defs.Add("ACTIVE", TFieldType::ftBoolean);
        next_ = 0;
    }
    // Appends up to maxRows rows without clearing the caller's vector and returns how many it
    // added, 0 once all are given out. Zero or a negative maxRows sets no limit of its own, but
    // one call never gives more than 1,000: a request for 300 yields 300, a request for -1 yields
    // 1,000. The next call goes on where this one stopped.
    int FetchPacket(int maxRows, std::vector<TRowValues>& rows) override {
        int n = 0;
        for (; next_ < rows_ && (maxRows <= 0 || n < maxRows) && n < 1000; ++n, ++next_)
            rows.push_back(TRowValues{next_ + 1, QStringLiteral("Member name %1").arg(next_, 8, 10, QChar('0')),
                                      QStringLiteral("%1 Long Street").arg(next_ % 100000, 8, 10, QChar('0')),
                                      QDate(1990, 1, 1).addDays(next_ % 12000),
                                      QVariant::fromValue(TMoney::FromCents(next_ % 1000000)), next_ % 3 != 0});
        return n;
    }
    bool EndOfStream() const override { return next_ >= rows_; }
    // Moves to the end, so that nothing more is fetched until OpenPacketStream starts again.
    void ClosePacketStream() override { next_ = rows_; }

private:
    // next_ is the zero-based index of the row to make next; that row's ID is next_ + 1.
    int rows_, next_ = 0;
};

// Resident set size in bytes (after returning freed heap to the system).
double ResidentBytes() {
    malloc_trim(0);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    // The second number in statm is the resident size, counted in pages: 1,200 pages of 4,096
    // bytes are 4,915,200 bytes. If the file cannot be opened or read as expected, the result is
    // 0.
    QList<QByteArray> parts = statm.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toDouble() * double(sysconf(_SC_PAGESIZE)) : 0;
}

// The raw size of one row's values: a 4-byte integer, two texts of 20 UTF-16 characters, a 4-byte day
// number, 8 bytes of money and a 1-byte flag.
constexpr double kRawRowBytes = 4 + 2 * 20 * 2 + 4 + 8 + 1;

void ReportMemory() {
    constexpr int kMemoryRows = 1000000;
    // Both starting figures are taken before the provider and the data set exist, so the
    // differences below are what these two added.
    double before = ResidentBytes();
    double heapBefore = double(mallinfo2().uordblks);
    {
        GeneratedRows provider(kMemoryRows);
        TClientDataSet ds;
        ds.SetProvider(&provider);
        ds.Open();
        // Measured while ds is still in scope. Leaving the block frees the million rows before any
        // benchmark runs.
        double resident = ResidentBytes() - before;
        double heap = double(mallinfo2().uordblks) - heapBefore;
        // 97 bytes a row make 97.0 MB, so the goal allows 194 MB of resident growth. The outcome
        // is only printed; it does not alter the exit code.
        double raw = kRawRowBytes * kMemoryRows;
        std::printf("Memory1M: %d rows of six columns, resident %.1f MB (heap in use %.1f MB), raw values %.1f MB, "
                    "resident/raw = %.2f (goal <= 2.00: %s)\n",
                    ds.RecordCount(), resident / 1e6, heap / 1e6, raw / 1e6, resident / raw,
                    resident / raw <= 2.0 ? "met" : "NOT met");
    }
}

}  // namespace

int main(int argc, char** argv) {
    SetRatioGoal("OpenAllRows", 4.0);
    SetRatioGoal("WalkAndReadTwoFields", 3.0);
    SetRatioGoal("LocateByKey100k", 3.0);
    SetRatioGoal("Filter100k", 3.0);
    bool memory = true;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--no_memory")
            memory = false;
    // The memory report comes before the benchmarks, while the static sources of 100,000 rows have
    // not yet been built and cannot blur its figures.
    if (memory)
        ReportMemory();
    return RunBenchmarks(argc, argv);
}
