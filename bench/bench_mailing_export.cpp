// Mailing export: a standard mailing table of 10,000 member rows written by the export run (the query
// read once, the records made and encoded, the dBase table written under a temporary name and
// renamed), beside a bare cursor over the same rows and a plain loop writing the same fixed-width
// records to a file. Goal: within 2x.
#include "BareFirebird.h"
#include "DuesBenchSupport.h"

#include "activities/mailing/AutoExportRun.h"
#include "activities/mailing/MailingRecords.h"
#include "db/access/NoBDE.h"
#include "db/fb/FbAttachment.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

using namespace Firebird;

namespace {

// This count drives both the inserts and the check on the run's result. The benchmark names and
// the ratio goal spell it out as 10k, so they must change with it.
constexpr int kMembers = 10000;

struct Shared {
    // Members are destroyed in reverse order, so the connection goes before the BenchDatabase it
    // was made from.
    BenchDatabase file;
    std::unique_ptr<TDatabase> database;
    QTemporaryDir dir;

    Shared() {
        database = ConnectDuesBench(file);
        database->StartTransaction();
        auto member = DuesBenchStatement("insert into MEMBER (MEMBER_TABLE_ID, FIRST_NAME, MI, LAST_NAME, ADDRESS_1, CITY, STATE, "
                                         "ZIP, PLUS_4, CARRIER_ROUTE, BOOK_NUMBER) values (:ID, 'CHRISTOPHER', 'J', :NAME, "
                                         "'12345 NORTHWEST EVERGREEN PKWY', 'SPRINGFIELD', 'IL', '62704', '1234', 'C001', 'B7')");
        for (int i = 1; i <= kMembers; ++i) {
            member->ParamByName(QStringLiteral("ID")).SetAsInteger(i);
            member->ParamByName(QStringLiteral("NAME")).SetAsString(QStringLiteral("LAST%1").arg(i));
            member->ExecSQL();
        }
        database->Commit();
        // Export finds this row by its code, MAIL. Its query names 14 columns; the bare cursor
        // reads 11, leaving out NAME_SUFFIX, ADDRESS_2 and DELIVERY_POINT, which the inserts above
        // never fill.
        DuesBenchExec("insert into AUTO_EXPORT (AUTO_EXPORT_CODE, SOURCE_TYPE, EXPORT_TYPE, SELECT_QUERY, METHOD) values "
                      "('MAIL', 'M', 'E', 'select MEMBER_TABLE_ID, FIRST_NAME, MI, LAST_NAME, NAME_SUFFIX, ADDRESS_1, ADDRESS_2, "
                      "CITY, STATE, ZIP, PLUS_4, CARRIER_ROUTE, DELIVERY_POINT, BOOK_NUMBER from MEMBER', 'N')");
        if (database->InTransaction())
            database->Commit();
    }
};

// The set-up runs on the first call only. Both benchmarks call this before their timed loop, so
// the inserts never count towards a result.
Shared& Data() {
    static Shared shared;
    return shared;
}

// Answers the save-file question with a fixed path and ignores the suggestions passed in, so the
// run needs nobody at the screen. Path must be set before Export is called.
struct QuietHost : activities::IAutoExportHost {
    QString Path;
    QString ChooseSaveFile(const QString&, const QString&, const QString&) override { return Path; }
};

void MailingTable_ours(benchmark::State& state) {
    Data();
    QuietHost host;
    host.Path = Data().dir.filePath(QStringLiteral("ours.dbf"));
    int written = 0;
    for (auto _ : state) {
        activities::TAutoExportRun run(*Data().database, host);
        run.Export(QStringLiteral("MAIL"));
        written = run.RecordsWritten();
    }
    if (written != kMembers)
        state.SkipWithError("not every record was written");
    state.counters["records"] = written;
}

// Copies at most width bytes and adds no blanks itself: the caller must have filled the record
// with them. Longer text is cut; a 9-byte ZIP and PLUS_4 in a 13-byte field leaves four blanks
// behind it. Latin-1 gives one byte per character, so widths count both.
void PutPadded(QByteArray& record, int at, int width, const QString& text) {
    const QByteArray bytes = text.toLatin1();
    std::copy(bytes.begin(), bytes.begin() + std::min<qsizetype>(bytes.size(), width), record.begin() + at);
}

void MailingTable_bare(benchmark::State& state) {
    Data();
    IAttachment* att = Data().database->Attachment().Raw();
    BareStatus st;
    ITransaction* prep = att->startTransaction(&st.wrapper, 0, nullptr);
    BareStatement rows(att, prep, st,
                       "select MEMBER_TABLE_ID, FIRST_NAME, MI, LAST_NAME, ADDRESS_1, CITY, STATE, ZIP, PLUS_4, CARRIER_ROUTE, "
                       "BOOK_NUMBER from MEMBER");
    prep->commit(&st.wrapper);
    const std::vector<TDbaseField>& fields = activities::StandardMailingFields();
    std::vector<int> offsets;
    // A dBase record starts with a one-byte deletion flag, blank for a live row, so fields start
    // at 1. After a first field of width 21 the second would start at 22.
    int length = 1;
    for (const TDbaseField& f : fields) {
        offsets.push_back(length);
        length += f.Width;
    }
    const QString path = Data().dir.filePath(QStringLiteral("bare.dbf"));
    for (auto _ : state) {
        ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
        QFile out(path);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // Takes up the room of a dBase header: 32 bytes, 32 more per field and one terminator.
        // Only the size is reproduced; the bytes are zeros.
        out.write(QByteArray(32 + 32 * int(fields.size()) + 1, '\0'));
        QByteArray record(length, ' ');
        rows.Open(tra);
        while (rows.Fetch()) {
            // Blanks must be restored for each row, or a shorter value keeps the tail of the last
            // one: LAST9 written over LAST10 would read LAST90.
            record.fill(' ');
            PutPadded(record, offsets[0], 21, QString::number(rows.Int(0)));
            PutPadded(record, offsets[1], 46, rows.Text(1) + u' ' + rows.Text(2) + u' ' + rows.Text(3));
            PutPadded(record, offsets[2], 46, rows.Text(4));
            // Gives "SPRINGFIELD, IL 62704-1234". The offset indexes and the literal widths here
            // have to agree with StandardMailingFields, which needs at least 19 entries; fields
            // not written stay blank.
            PutPadded(record, offsets[3], 46, rows.Text(5) + QStringLiteral(", ") + rows.Text(6) + u' ' + rows.Text(7) + u'-' +
                                                  rows.Text(8));
            PutPadded(record, offsets[8], 13, rows.Text(7) + rows.Text(8));
            PutPadded(record, offsets[16], 46, rows.Text(10));
            PutPadded(record, offsets[18], 4, rows.Text(9));
            out.write(record);
        }
        // The cursor was opened in this pass's transaction, so it is closed before the commit.
        rows.Close();
        out.write("\x1a", 1);
        out.close();
        tra->commit(&st.wrapper);
    }
}

BENCHMARK(MailingTable_ours)->Name("MailingTable10k/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(MailingTable_bare)->Name("MailingTable10k/bare")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AnswerEveryMessage();
    SetRatioGoal("MailingTable10k", 2.0);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
