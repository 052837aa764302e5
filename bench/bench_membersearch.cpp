// A member search over 100,000 members through the search form's own path (criteria lines from the
// search edits, the criteria engine's statement, the query reopened and its rows counted), by a
// last-name prefix and by the sound-alike code, beside the bare indexed SELECT reading the same rows.
#include "BareFirebird.h"
#include "BenchSupport.h"

#include "components/search/CusttvnSearchMemberGeneric.h"
#include "components/edits/DBPictureEdit.h"
#include "components/search/mtph2.h"
#include "components/search/tvnDBLookupDlg.h"
#include "components/search/tvnSearchFormRegistry.h"
#include "db/access/NoBDE.h"
#include "db/fb/FbAttachment.h"
#include "db/sql/tvnQueryComponent.h"
#include "platform/data/DataSource.h"
#include "platform/ini/IniFile.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QTimer>
#include <memory>

using namespace Firebird;

namespace {

// With 8,000 surnames dealt out in turn, 100,000 members give each surname 12 or 13 holders:
// numbers 1 to 4000 get 13, the rest 12. The row counts of the searches follow from this figure.
constexpr int kMembers = 100000;
// Surname indexes this table with remainders of 20, so it must keep exactly 20 entries. Every
// entry has two letters, which makes a four-letter prefix fix exactly the first two syllables.
const char* const kSyllables[] = {"BA", "KO", "MI", "RU", "SE", "TA", "LO", "NI", "PE", "DU",
                                  "GA", "VI", "ZO", "HA", "FE", "JO", "WI", "CA", "RO", "SU"};

// Supplies what the generic search form needs to run: a SELECT to add criteria to, one bound edit,
// and the names of the plain and the sound-alike column. RunFormSearch drives it by filling the
// edit and calling its search button's handler.
class TBenchMemberSearchForm : public TTCustomtvnMemberGenericSearchForm {
public:
    explicit TBenchMemberSearchForm(TtvnDBLookupDlg* owner) : TTCustomtvnMemberGenericSearchForm(owner) {
        LocalSearchQuery->BeginLoading();
        // These six columns are the ones both bare statements select, so the two sides read rows
        // of the same width. Change the lists together or the ratio stops comparing like with
        // like.
        LocalSearchQuery->SetSQLText(QStringLiteral(
            "SELECT MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME, FIRST_NAME, CITY, METAPHONE_LAST_NAME FROM MEMBER"));
        LocalSearchQuery->Loaded();
        LastName = new TDBPictureEdit(SearchGroupBox);
        LastName->SetDataSource(LocalSearchDataSource);
        LastName->SetDataField(QStringLiteral("LAST_NAME"));
        // The cast is unchecked: it relies on the base class having given SearchGroupBox a
        // QFormLayout by the time this constructor body runs.
        static_cast<QFormLayout*>(SearchGroupBox->layout())->addRow(QStringLiteral("Last name"), LastName);
        NameDataField = QStringLiteral("LAST_NAME");
        MetaphoneDataField = QStringLiteral("METAPHONE_LAST_NAME");
    }
    TDBPictureEdit* LastName;
};

// Writes n in base 20, lowest digit first, one syllable per digit. Surname(41) has the digits 1,
// 2, 0 and gives KOMIBA. Values 0 to 7999 give distinct names and 8000 starts over at BABABA; n
// must not be negative, as the remainder would then index before the table.
QString Surname(int n) {
    return QString::fromLatin1(kSyllables[n % 20]) + QString::fromLatin1(kSyllables[(n / 20) % 20]) +
           QString::fromLatin1(kSyllables[(n / 400) % 20]);
}

// Members are destroyed in reverse order, so the dialog goes first, then the connection, then the
// database file under it. The form pointer is taken from the dialog and is not deleted here.
struct Shared {
    BenchDatabase file;
    std::unique_ptr<TDatabase> database;
    TtvnDBLookupDlg dlg;
    TBenchMemberSearchForm* form = nullptr;

    Shared() {
        database = file.Connect();
        TLiteQuery q;
        q.SetDatabaseName(QStringLiteral("Bench"));
        q.SetSQLText(QStringLiteral("INSERT INTO MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, CITY, "
                                    "METAPHONE_LAST_NAME) VALUES (:ID, :LAST, :FIRST, :CITY, :CODE)"));
        // One transaction spans all the inserts, so loading costs one commit instead of one per
        // member.
        database->StartTransaction();
        for (int i = 1; i <= kMembers; ++i) {
            const QString last = Surname(i % 8000);
            q.ParamByName(QStringLiteral("ID")).SetAsInteger(i);
            q.ParamByName(QStringLiteral("LAST")).SetAsString(last);
            q.ParamByName(QStringLiteral("FIRST")).SetAsString(QStringLiteral("FIRST%1").arg(i % 300));
            q.ParamByName(QStringLiteral("CITY")).SetAsString(QStringLiteral("CITY%1").arg(i % 50));
            // The length argument 35 is also used for the searched code in
            // MemberSearchBySound_bare. Both must agree, or the equality test could miss the
            // stored codes.
            q.ParamByName(QStringLiteral("CODE")).SetAsString(Metaphone(last, 35));
            q.ExecSQL();
        }
        // Committed before any search, because the bare runs read in transactions of their own and
        // see committed rows only.
        database->Commit();

        // Registered before Execute, since the dialog is told its form by this name alone. The
        // string here and the one in SearchFormClassName have to match.
        RegisterSearchFormClass(QStringLiteral("TBenchMemberSearchForm"),
                                [](TtvnDBLookupDlg* owner) { return new TBenchMemberSearchForm(owner); });
        dlg.SearchFormClassName = QStringLiteral("TBenchMemberSearchForm");
        dlg.DataBaseName = QStringLiteral("Bench");
        dlg.DataField = QStringLiteral("MEMBER_TABLE_ID");
        dlg.SearchAction = saDoNothing;
        // One run binds the form's query to the dialog; the benchmarks then press Search directly.
        dlg.OnShow = [](QObject*, TtvnSearchForm* shown) {
            // The zero timer fires once the event loop runs again, so the cancel arrives after the
            // show handler has returned. Without it Execute would wait for a user who is not
            // there. Passing the form as context drops the call if the form is destroyed first.
            QTimer::singleShot(0, shown, [shown] { shown->CancelClick(); });
        };
        dlg.Execute();
        // The cast holds because the function registered above makes nothing but this class. It
        // also relies on the dialog keeping its form after Execute has returned.
        form = static_cast<TBenchMemberSearchForm*>(dlg.SearchForm());
        form->show();
    }
};

// Made on first use and ended before the application: its windows must not outlive it.
std::unique_ptr<Shared>& SharedData() {
    static std::unique_ptr<Shared> shared;
    return shared;
}

// The first call loads all the members and opens the dialog, so it has to come before a timed
// loop, and a QApplication must already exist.
Shared& Data() {
    if (!SharedData())
        SharedData() = std::make_unique<Shared>();
    return *SharedData();
}

// The bare indexed SELECT of the same rows: prepared once, then per search a transaction, the value
// bound, every row read and decoded.
int RowsOfBare(benchmark::State& state, const char* sql, const QString& value) {
    Data();
    IAttachment* att = Data().database->Attachment().Raw();
    BareStatus st;
    // This transaction serves only the prepare. A Firebird statement belongs to the attachment and
    // outlives it, so the loop can run the same statement in a new transaction each time.
    ITransaction* prep = att->startTransaction(&st.wrapper, 0, nullptr);
    BareStatement select(att, prep, st, sql);
    prep->commit(&st.wrapper);
    int rows = 0;
    int64_t sum = 0;
    for (auto _ : state) {
        ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
        select.SetText(0, value);
        rows = select.ReadAll(tra, sum);
        tra->commit(&st.wrapper);
    }
    benchmark::DoNotOptimize(sum);
    return rows;
}

// The form is shared by both searches, so the mode and the text are set on each call; otherwise a
// sound search would leave its mode to the next one. The count is taken inside the loop and is
// therefore timed. Its last value is reported as "rows", to be compared with the bare run's.
void RunFormSearch(benchmark::State& state, const QString& typed, bool bySound) {
    Shared& data = Data();
    data.form->MetaphoneManual = bySound;
    data.form->LastName->setText(typed);
    int rows = 0;
    for (auto _ : state) {
        data.form->SearchBtnClick();
        rows = data.form->LocalSearchQuery->RecordCount();
    }
    state.counters["rows"] = rows;
}

// KOMI fixes two syllables and leaves 20 surnames, numbers 41, 441 and so on to 7641. Ten of them
// have 13 holders and ten have 12, so the data holds 250 matching members.
void MemberSearchByPrefix_ours(benchmark::State& state) { RunFormSearch(state, QStringLiteral("KOMI"), false); }

void MemberSearchByPrefix_bare(benchmark::State& state) {
    state.counters["rows"] =
        RowsOfBare(state,
                   "SELECT MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME, FIRST_NAME, CITY, METAPHONE_LAST_NAME "
                   "FROM MEMBER WHERE LAST_NAME STARTING WITH ? ORDER BY LAST_NAME, FIRST_NAME",
                   QStringLiteral("KOMI"));
}

// KOMIBA is Surname(41), held by the 13 members 41, 8041 and so on to 96041. Other surnames with
// the same code match too.
void MemberSearchBySound_ours(benchmark::State& state) { RunFormSearch(state, QStringLiteral("KOMIBA"), true); }

// The code is worked out once, before the loop starts, so the bare time does not include it.
void MemberSearchBySound_bare(benchmark::State& state) {
    state.counters["rows"] =
        RowsOfBare(state,
                   "SELECT MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME, FIRST_NAME, CITY, METAPHONE_LAST_NAME "
                   "FROM MEMBER WHERE METAPHONE_LAST_NAME = ? ORDER BY LAST_NAME, FIRST_NAME",
                   Metaphone(QStringLiteral("KOMIBA"), 35));
}

} // namespace

// The part of the name before the slash must equal the name given to SetRatioGoal in main, and the
// part after it tells the two sides apart.
BENCHMARK(MemberSearchByPrefix_ours)->Name("MemberSearchByPrefix/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(MemberSearchByPrefix_bare)->Name("MemberSearchByPrefix/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(MemberSearchBySound_ours)->Name("MemberSearchBySound/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(MemberSearchBySound_bare)->Name("MemberSearchBySound/bare")->Unit(benchmark::kMillisecond);

// The search form is a window: the benchmark needs a widget application, on the offscreen platform.
int main(int argc, char** argv) {
    // Set before the QApplication is constructed, because that is when Qt chooses its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetRatioGoal("MemberSearchByPrefix", 1.3);
    SetRatioGoal("MemberSearchBySound", 1.3);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The static pointer would otherwise be destroyed after main returns, when the QApplication on
    // this stack is already gone.
    SharedData().reset();
    return 0;
}
