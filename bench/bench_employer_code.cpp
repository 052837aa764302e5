// Changing the code of an employer with 5,000 members, their 5,000 employment-history rows and 500
// charges: through the employer rule (the check, the EMPLOYER row, and the database's trigger that
// carries the code to every table naming the employer), and as the same updates written as bare
// Firebird client statements in one transaction (the referring tables first, then the EMPLOYER row,
// whose trigger then finds nothing left to carry). Each repetition swaps the code back and forth.
#include "BenchSupport.h"

#include "BareFirebird.h"
#include "db/access/NoBDE.h"
#include "db/fb/FbAttachment.h"
#include "records/employer/EmployerRecord.h"

#include <firebird/Interface.h>

#include <memory>

using namespace Firebird;

namespace {

constexpr int kMembers = 5000;
constexpr int kCharges = 500;

struct Shared {
    BenchDatabase file;
    std::unique_ptr<TDatabase> database;
    QString oursCode = QStringLiteral("BIGCO");
    QString bareCode = QStringLiteral("BARECO");

    Shared() {
        database = file.Connect();
        database->StartTransaction();
        for (const QString& code : {oursCode, bareCode}) {
            Exec(QStringLiteral("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) values (:C, :C)"), code, 0);
            Exec(QStringLiteral("insert into WORKSITE (EMPLOYER_CODE, WORKSITE_CODE) values (:C, 'YARD')"), code, 0);
        }
        TLiteQuery member, history, charge;
        for (TLiteQuery* q : {&member, &history, &charge})
            q->SetDatabaseName(QStringLiteral("Bench"));
        member.SetSQLText(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, EMPLOYER_CODE) "
                                         "values (:ID, 'SMITH', 'PAT', :C)"));
        history.SetSQLText(QStringLiteral("insert into EMPLOYMENT_HISTORY (EMPLOYMENT_HISTORY_TABLE_ID, MEMBER_TABLE_ID, "
                                          "EMPLOYER_CODE) values (:ID, :ID, :C)"));
        charge.SetSQLText(QStringLiteral("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, "
                                         "EMPLOYER_CODE) values (:ID, :ID, 'D', '2024-03-15', :C)"));
        int id = 0;
        for (const QString& code : {oursCode, bareCode}) {
            for (int m = 0; m < kMembers; ++m) {
                ++id;
                for (TLiteQuery* q : {&member, &history}) {
                    q->ParamByName(QStringLiteral("ID")).SetAsInteger(id);
                    q->ParamByName(QStringLiteral("C")).SetAsString(code);
                    q->ExecSQL();
                }
                if (m < kCharges) {
                    charge.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
                    charge.ParamByName(QStringLiteral("C")).SetAsString(code);
                    charge.ExecSQL();
                }
            }
        }
        database->Commit();
    }
    void Exec(const QString& sql, const QString& code, int) {
        TLiteQuery q;
        q.SetDatabaseName(QStringLiteral("Bench"));
        q.SetSQLText(sql);
        q.ParamByName(QStringLiteral("C")).SetAsString(code);
        q.ExecSQL();
    }
};

Shared& Data() {
    static Shared shared;
    return shared;
}

void Ours(benchmark::State& state) {
    TEmployerRecord record(*Data().database);
    for (auto _ : state) {
        const QString next = Data().oursCode == QLatin1String("BIGCO") ? QStringLiteral("BIGCO2") : QStringLiteral("BIGCO");
        record.ChangeCode(Data().oursCode, next);
        Data().oursCode = next;
    }
}

void Bare(benchmark::State& state) {
    IAttachment* att = Data().database->Attachment().Raw();
    BareStatus st;
    const char* const updates[] = {
        "update MEMBER set EMPLOYER_CODE = ? where EMPLOYER_CODE = ?",
        "update EMPLOYMENT_HISTORY set EMPLOYER_CODE = ? where EMPLOYER_CODE = ?",
        "update CHARGE set EMPLOYER_CODE = ? where EMPLOYER_CODE = ?",
        "update WORKSITE set EMPLOYER_CODE = ? where EMPLOYER_CODE = ?",
        "update EMPLOYER set EMPLOYER_CODE = ? where EMPLOYER_CODE = ?",
    };
    for (auto _ : state) {
        const QString next = Data().bareCode == QLatin1String("BARECO") ? QStringLiteral("BARECO2") : QStringLiteral("BARECO");
        ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
        for (const char* sql : updates) {
            BareStatement update(att, tra, st, sql);
            update.SetText(0, next);
            update.SetText(1, Data().bareCode);
            update.Execute(tra);
        }
        tra->commit(&st.wrapper);
        Data().bareCode = next;
    }
}

}  // namespace

BENCHMARK(Ours)->Name("EmployerCodeChange/ours")->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(Bare)->Name("EmployerCodeChange/bare")->Unit(benchmark::kMillisecond)->Iterations(6);

int main(int argc, char** argv) {
    // A clerk waits for the new code: under a second, within 1.5 times the bare updates.
    SetRatioGoal("EmployerCodeChange", 1.5);
    Data();
    return RunBenchmarks(argc, argv);
}
