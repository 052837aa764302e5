// The new-member entry's key-and-prefix checks, which run on every keystroke: the SSN key, the key
// with the last name's first letters, and the key with the birth date, on 100,000 members; through
// the entry's look-ups, and as the same SELECT prepared and run with bare Firebird client calls.
#include "BenchSupport.h"

#include "db/access/NoBDE.h"
#include "BareFirebird.h"
#include "db/fb/FbAttachment.h"
#include "records/newmember/NewMemberLookups.h"

#include <firebird/Interface.h>

#include <QDate>
#include <memory>

using namespace Firebird;

namespace {

constexpr int kMembers = 100000;
// Member i gets entry i % 8. As 10,000 is a multiple of 8, the members sharing a four-digit key
// also share their last name: key 0001 belongs to ten members, all JONES.
const char* const kLastNames[] = {"SMITH", "JONES", "NGUYEN", "GARCIA", "MILLER", "DAVIS", "LOPEZ", "WILSON"};

struct Shared {
    BenchDatabase file;
    std::unique_ptr<TDatabase> database;

    Shared() {
        database = file.Connect();
        TLiteQuery q;
        q.SetDatabaseName(QStringLiteral("Bench"));
        q.SetSQLText(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME, FIRST_NAME, BIRTHDATE) "
                                    "values (:ID, :SSN, :LAST, :FIRST, :BIRTH)"));
        database->StartTransaction();
        // Member 12345 gets the number 745-45-2345: 100 plus 12345 % 900, then 12345 % 100, then
        // 12345 % 10000. Each four-digit ending therefore occurs exactly ten times.
        for (int i = 1; i <= kMembers; ++i) {
            q.ParamByName(QStringLiteral("ID")).SetAsInteger(i);
            // Keys repeat every 10,000 members, as the last four digits of a real roll do.
            q.ParamByName(QStringLiteral("SSN")).SetAsString(QStringLiteral("%1-%2-%3")
                                                                 .arg(100 + i % 900, 3, 10, QChar(u'0'))
                                                                 .arg(i % 100, 2, 10, QChar(u'0'))
                                                                 .arg(i % 10000, 4, 10, QChar(u'0')));
            q.ParamByName(QStringLiteral("LAST")).SetAsString(QString::fromLatin1(kLastNames[i % 8]));
            q.ParamByName(QStringLiteral("FIRST")).SetAsString(QStringLiteral("PAT"));
            // The dates run over 15,000 days, from 1950-01-01 to 1991-01-25. The date the checks
            // ask for, 1960-05-01, is day 3773, which occurs only under the keys 3773 and 8773, so
            // for nearly every key no member has that date.
            q.ParamByName(QStringLiteral("BIRTH")).SetAsDate(QDate(1950, 1, 1).addDays(i % 15000));
            q.ExecSQL();
        }
        database->Commit();
    }
};

// Built on first use and kept until the process ends. main calls it before the benchmarks start,
// so that loading is not part of a measurement.
Shared& Data() {
    static Shared shared;
    return shared;
}

enum class Check { Key, LastName, BirthDate };

// Takes the SQL text from the look-ups themselves, so the bare run prepares the same statement the
// entry uses, and a change there reaches both sides.
QString Statement(Check check) {
    TNewMemberLookups lookups(*Data().database);
    switch (check) {
    case Check::Key: return lookups.KeyStatement();
    case Check::LastName: return lookups.LastNameStatement();
    case Check::BirthDate: return lookups.BirthDateStatement();
    }
    // Reached only by a value outside the enumeration; the three named checks return above.
    return {};
}

void Ours(benchmark::State& state, Check check) {
    // Made once outside the loop, so whatever the object keeps between calls stays available to
    // later iterations, as it would between keystrokes.
    TNewMemberLookups lookups(*Data().database);
    int i = 0;
    for (auto _ : state) {
        // The key changes with each iteration: 0001, 0002 and so on, with 0000 after 9999. The
        // zero padding matters because the stored endings are padded to four digits too.
        const QString key = QStringLiteral("%1").arg(++i % 10000, 4, 10, QChar(u'0'));
        switch (check) {
        case Check::Key: benchmark::DoNotOptimize(lookups.ByKey(key)); break;
        // SMITH is the name of the members whose number is a multiple of 8, so one key in eight
        // has matching members. The look-up gets the letters in mixed case, while the bare run
        // binds the finished pattern SMI%.
        case Check::LastName: benchmark::DoNotOptimize(lookups.ByKeyAndLastName(key, QStringLiteral("Smi"))); break;
        case Check::BirthDate: benchmark::DoNotOptimize(lookups.ByKeyAndBirthDate(key, QDate(1960, 5, 1))); break;
        }
    }
}

// The same statement prepared and run once per check, its first row fetched, with bare client calls.
void Bare(benchmark::State& state, Check check) {
    IAttachment* att = Data().database->Attachment().Raw();
    BareStatus st;
    // The client interface knows only question marks as parameter markers. The replacement is
    // case-sensitive, so these names must be spelled exactly as in the look-ups' statements; a
    // name left in place would make the prepare fail.
    const QByteArray sql = Statement(check).replace(QStringLiteral(":Member_ID"), QStringLiteral("?"))
                               .replace(QStringLiteral(":last_name"), QStringLiteral("?"))
                               .replace(QStringLiteral(":birthdate"), QStringLiteral("?"))
                               .toUtf8();
    IUtil* util = st.master->getUtilInterface();
    int i = 0;
    for (auto _ : state) {
        const QByteArray key = QStringLiteral("%1").arg(++i % 10000, 4, 10, QChar(u'0')).toUtf8();
        ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
        // Preparing is inside the loop and so is timed, along with the transaction. The flag
        // brings the metadata back with the prepare, which spares the two metadata calls below
        // further trips to the server.
        IStatement* stmt = att->prepare(&st.wrapper, tra, 0, sql.constData(), 1, IStatement::PREPARE_PREFETCH_METADATA);
        IMessageMetadata* in = stmt->getInputMetadata(&st.wrapper);
        IMessageMetadata* out = stmt->getOutputMetadata(&st.wrapper);
        std::vector<unsigned char> params(in->getMessageLength(&st.wrapper));
        std::vector<unsigned char> row(out->getMessageLength(&st.wrapper));
        // The parameters in statement order: the name or date first, then the key.
        const unsigned count = in->getCount(&st.wrapper);
        // Each parameter gets a null indicator of 0, meaning a value is present, and then its
        // value at the offset the metadata gives. The key-only statement has a single parameter,
        // so its index 0 is already the key.
        for (unsigned n = 0; n < count; ++n) {
            unsigned char* b = params.data();
            *reinterpret_cast<short*>(b + in->getNullOffset(&st.wrapper, n)) = 0;
            const unsigned off = in->getOffset(&st.wrapper, n);
            const bool isKey = n == count - 1;
            if (!isKey && check == Check::BirthDate) {
                *reinterpret_cast<ISC_DATE*>(b + off) = util->encodeDate(1960, 5, 1);
            } else {
                // A varying-length text is stored as a two-byte length followed by its bytes,
                // without a terminator: SMI% becomes the length 4 and then four characters.
                const QByteArray text = isKey ? key : QByteArray("SMI%");
                *reinterpret_cast<uint16_t*>(b + off) = uint16_t(text.size());
                memcpy(b + off + 2, text.constData(), size_t(text.size()));
            }
        }
        IResultSet* rs = stmt->openCursor(&st.wrapper, tra, in, params.data(), out, 0);
        // One row is fetched even where more match, so the figure is the time to the first answer.
        benchmark::DoNotOptimize(rs->fetchNext(&st.wrapper, row.data()));
        // The cursor is closed before its transaction commits. The metadata objects are
        // reference-counted and need their own release; without it each iteration would leave two
        // behind.
        rs->close(&st.wrapper);
        in->release();
        out->release();
        stmt->free(&st.wrapper);
        tra->commit(&st.wrapper);
    }
}

}  // namespace

// The captured value picks the check, so one function body serves three benchmarks. Name replaces
// the label built from the capture.
BENCHMARK_CAPTURE(Ours, key, Check::Key)->Name("SSNKeyCheck/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Bare, key, Check::Key)->Name("SSNKeyCheck/bare")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ours, last, Check::LastName)->Name("LastNameCheck/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Bare, last, Check::LastName)->Name("LastNameCheck/bare")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ours, birth, Check::BirthDate)->Name("BirthDateCheck/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Bare, birth, Check::BirthDate)->Name("BirthDateCheck/bare")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Each runs on every keystroke: under 50 ms, within 1.5 times the bare statement.
    SetRatioGoal("SSNKeyCheck", 1.5);
    SetRatioGoal("LastNameCheck", 1.5);
    SetRatioGoal("BirthDateCheck", 1.5);
    // Loads the members now, before the first benchmark is run.
    Data();
    return RunBenchmarks(argc, argv);
}
