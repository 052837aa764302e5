// The text filer over 100,000 rows of ten columns, written and read as comma-delimited, double-quoted
// text, beside a bare loop that writes and reads the same text with QTextStream and QFile from and
// into a plain vector of typed rows (the floor any exporter of these values pays: formatting each value
// and converting it back).
#include "BenchSupport.h"

#include "components/importexport/tvnImportExportFiler.h"
#include "components/progress/tvnProgressPanel.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/FormatSettings.h"
#include "platform/data/Money.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <memory>
#include <vector>

namespace {

constexpr int kRows = 100000;

// Rows are filled by position, so the member order must follow the initializer in Rows.
struct Row {
    int id;
    QString last, first, city, state, zip;
    TMoney dues;
    QDate since;
    bool active;
    QString notes;
};

// The values depend only on the row index, so every run handles the same text. For i = 90000 the
// ID is 90001, the ZIP is 10000 + 90000 % 89999 = 10001 and the dues are 900.00. ZIPs stay between
// 10000 and 99998, always five digits. Each note holds a comma, so a reader cannot simply split
// the whole line.
const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = [] {
        std::vector<Row> r;
        r.reserve(kRows);
        for (int i = 0; i < kRows; ++i)
            r.push_back(Row{i + 1, QStringLiteral("Lastname%1").arg(i % 5003), QStringLiteral("First%1").arg(i % 701),
                            QStringLiteral("City %1").arg(i % 97), QStringLiteral("NY"),
                            QStringLiteral("%1").arg(10000 + i % 89999), TMoney::FromCents(i % 100000),
                            QDate(1950, 1, 1).addDays(i % 25000), i % 3 == 0,
                            QStringLiteral("Note about member %1, see file").arg(i)});
        return r;
    }();
    return rows;
}

// The column order here must match the order of the values that FilledSet appends.
std::unique_ptr<TClientDataSet> EmptySet() {
    auto ds = std::make_unique<TClientDataSet>();
    auto& d = ds->FieldDefs();
    d.Add("ID", TFieldType::ftInteger);
    d.Add("LAST_NAME", TFieldType::ftString, 30);
    d.Add("FIRST_NAME", TFieldType::ftString, 20);
    d.Add("CITY", TFieldType::ftString, 30);
    d.Add("STATE", TFieldType::ftString, 2);
    d.Add("ZIP", TFieldType::ftString, 10);
    d.Add("DUES", TFieldType::ftBCD, 2);
    d.Add("SINCE", TFieldType::ftDate);
    d.Add("ACTIVE", TFieldType::ftBoolean);
    d.Add("NOTES", TFieldType::ftString, 60);
    ds->CreateDataSet();
    // Without this, a client data set would also keep a change log entry for each appended row.
    ds->SetLogChanges(false);
    return ds;
}

// Filled once and shared by the export and by the import's preparation. Callers fetch it before
// their timed loop, which keeps the filling out of the measurement.
TClientDataSet& FilledSet() {
    static std::unique_ptr<TClientDataSet> ds = [] {
        auto set = EmptySet();
        for (const Row& r : Rows())
            set->AppendRecord({r.id, r.last, r.first, r.city, r.state, r.zip, QVariant::fromValue(r.dues), r.since,
                               r.active, r.notes});
        return set;
    }();
    return *ds;
}

// QTemporaryDir deletes the folder and the files in it when it is destroyed, here at program exit.
struct Scratch {
    QTemporaryDir dir;
    QString File(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

Scratch& Files() {
    static Scratch scratch;
    return scratch;
}

// Created on first use, after main has made the QApplication. A widget built earlier, as a
// namespace-scope object would be, makes Qt abort.
TtvnProgressPanel& Panel() {
    static TtvnProgressPanel panel;
    return panel;
}

// Writer and reader share these settings, so a file exported by one filer can be read by the
// other.
void Configure(TtvnImportExportFiler& filer, TDataSet* ds, const QString& file) {
    filer.FileName = file;
    filer.FileFormat = iefDelimited;
    // The delimiter stands between values; the separator set next is the quote mark around each
    // value.
    filer.Delimiter = u',';
    filer.Separator = u'"';
    filer.SetDateFormat(QStringLiteral("MM/DD/YYYY"));
    filer.SetDataset(ds);
    filer.SetProgressPanel(&Panel());
}

// --- writing

void ExportDelimited_ours(benchmark::State& state) {
    TClientDataSet& ds = FilledSet();
    TtvnImportExportFiler filer;
    Configure(filer, &ds, Files().File("ours.txt"));
    for (auto _ : state)
        filer.ExportData();
    state.counters["rows"] = ds.RecordCount();
}

// Quotes inside the value are not doubled, so this suits only text without them, such as the
// generated rows.
QString Quoted(const QString& s) { return u'"' + s + u'"'; }

void WriteBare(const QString& file) {
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    // Declared after the file so that it is destroyed first: its buffered text is flushed while
    // the file is still open.
    QTextStream out(&f);
    // QTextStream would otherwise encode as UTF-8. The bare reader sets the same encoding.
    out.setEncoding(QStringConverter::Latin1);
    for (const Row& r : Rows()) {
        out << Quoted(QString::number(r.id)) << u',' << Quoted(r.last) << u',' << Quoted(r.first) << u','
            << Quoted(r.city) << u',' << Quoted(r.state) << u',' << Quoted(r.zip) << u',' << Quoted(r.dues.ToString())
            << u',' << Quoted(DateToText(r.since)) << u',' << Quoted(r.active ? QStringLiteral("True") : QStringLiteral("False"))
            << u',' << Quoted(r.notes) << "\r\n";
    }
}

void ExportDelimited_bare(benchmark::State& state) {
    for (auto _ : state)
        WriteBare(Files().File("bare.txt"));
}

// --- reading

void ImportDelimited_ours(benchmark::State& state) {
    // The input is written before the clock starts, by a filer in its own block that is gone
    // before the reading begins.
    const QString file = Files().File("ours_in.txt");
    {
        TtvnImportExportFiler writer;
        Configure(writer, &FilledSet(), file);
        writer.ExportData();
    }
    auto ds = EmptySet();
    TtvnImportExportFiler filer;
    Configure(filer, ds.get(), file);
    for (auto _ : state)
        filer.ImportData();
    // Over several iterations this shows 100000 only if each import replaces the rows of the one
    // before.
    state.counters["rows"] = ds->RecordCount();
    // Every value read back: the dates and amounts of the last row as written.
    ds->Last();
    // The last row has i = 99999: dues of 999.99, a date 24999 days after 1 January 1950 and a
    // note with a comma. The counter is 1 if all three came back unchanged, otherwise 0.
    const Row& last = Rows().back();
    state.counters["last_row_intact"] = ds->FieldByName("SINCE")->AsDate() == last.since &&
                                        ds->FieldByName("DUES")->AsCurrency() == last.dues &&
                                        ds->FieldByName("NOTES")->AsString() == last.notes;
}

// Drops the first and last character without checking that they are quotes. A quoted NY has four
// characters and gives back the middle two, a quoted empty value gives an empty text, and anything
// shorter than two characters is returned whole.
QString Unquoted(QStringView s) { return s.size() >= 2 ? s.mid(1, s.size() - 2).toString() : s.toString(); }

void ImportDelimited_bare(benchmark::State& state) {
    const QString file = Files().File("bare_in.txt");
    WriteBare(file);
    std::vector<Row> rows;
    for (auto _ : state) {
        // Clearing keeps the vector's capacity, so the reserve allocates only in the first
        // iteration.
        rows.clear();
        rows.reserve(kRows);
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        QTextStream in(&f);
        in.setEncoding(QStringConverter::Latin1);
        QString line;
        while (in.readLineInto(&line)) {
            // The pieces are views into line and hold only until the next line is read; Unquoted
            // copies what the row keeps. The comma in the note yields an eleventh piece, so the
            // note is taken from the start of piece 9 to the end of the line. Only the last column
            // may contain a comma.
            const QList<QStringView> v = QStringView(line).split(u',');
            Row r;
            r.id = Unquoted(v[0]).toInt();
            r.last = Unquoted(v[1]);
            r.first = Unquoted(v[2]);
            r.city = Unquoted(v[3]);
            r.state = Unquoted(v[4]);
            r.zip = Unquoted(v[5]);
            // Text that does not parse becomes a default amount, and in the next line a null date,
            // so a bad value does not stop the loop.
            r.dues = TMoney::Parse(Unquoted(v[6])).value_or(TMoney());
            r.since = TextToDate(Unquoted(v[7])).value_or(QDate());
            r.active = Unquoted(v[8]) == u"True";
            // The notes hold a comma: the rest of the line is the last value.
            r.notes = Unquoted(QStringView(line).mid(v[9].data() - line.constData()));
            rows.push_back(std::move(r));
        }
    }
    state.counters["rows"] = double(rows.size());
}

}  // namespace

BENCHMARK(ExportDelimited_ours)->Name("ExportDelimited/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(ExportDelimited_bare)->Name("ExportDelimited/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(ImportDelimited_ours)->Name("ImportDelimited/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(ImportDelimited_bare)->Name("ImportDelimited/bare")->Unit(benchmark::kMillisecond);

// The import shows its progress on a panel, a widget: the benchmark needs a widget application.
int main(int argc, char** argv) {
    // Must be set before the QApplication is constructed, which picks its platform plugin then.
    // With it the benchmark runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Takes the arguments Qt recognises out of argc and argv, so the benchmark library then parses
    // what is left.
    QApplication app(argc, argv);
    // Only the export pair is given a goal here.
    SetRatioGoal("ExportDelimited", 1.0);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
