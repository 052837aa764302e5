// The generic member update of 10,000 staged records of five fields each, with changes and audit on,
// run by the process controller in one transaction (single-record mode): each record's member rows
// read, five columns compared and written, one member transaction and five audit rows under one
// batch. Beside it a bare loop that reads the same staged values and member columns and writes the
// same member updates, transactions and audit rows through statements prepared once with the
// Firebird client library, in one transaction. Each iteration stages the other of two value sets, so
// every field changes every time. Goal: within 3x bare; the time per record is printed.
#include "BareFirebird.h"
#include "BenchSupport.h"

#include "components/process/tvnActionController.h"
#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "db/fb/FbAttachment.h"
#include "integrations/imports/engine/GenericMemberUpdate.h"
#include "integrations/imports/process/tvnProcessController.h"

#include <memory>

using namespace Firebird;

namespace {

constexpr int kRecords = 10000;
// The order matters to the bare loop: its member select lists the same columns in the same order,
// and its update statements are indexed by position here. The loops over columns there count to a
// literal 5.
const char* const kFields[] = {"LAST_NAME", "CITY", "ADDRESS_1", "ZIP", "HOME_PHONE"};

struct Shared {
    BenchDatabase file;
    std::unique_ptr<TDatabase> database;
    // Both benchmarks advance this one counter, so the value sets go on alternating when one hands
    // over to the other. With separate counters, one could start on the set already stored in
    // MEMBER and find nothing to change.
    int round = 0;

    Shared() {
        database = file.Connect();
        // Members get the keys 1 to 10000. Only the last name is filled, with a text that neither
        // value set contains, so the first run has changes to make as well.
        ExecOne(*database, QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin "
                                          "insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME) values (:i, :i, 'START'); "
                                          "i = i + 1; end end").arg(kRecords),
                {}, false);
        // The name goes into both the source and the destination column, since arg replaces every
        // %1 in the text.
        for (const char* field : kFields)
            ExecOne(*database, QStringLiteral("insert into PROCESS_FIELD_LOOKUP (SOURCE_FIELD_NAME, DEFAULT_DESTINATION_TABLE, "
                                              "DEFAULT_DESTINATION_FIELD, UPDATE_ACTION, CASE_ACTION, DO_AUDIT) values "
                                              "('%1', 'MEMBER', '%1', 2, 0, 'T')").arg(QString::fromLatin1(field)));
        for (int set = 0; set < 2; ++set) {
            ExecOne(*database, QStringLiteral("insert into PROCESS_INFORMATION (PROCESS_CODE, PROCESS_SUBCODE, INSERT_RULE) "
                                              "values ('GENERIC_UPDATE', 'B%1', 0)").arg(set));
            // The offset keeps the import keys of the sets apart: set 0 uses 1 to 10000 and set 1
            // uses 100001 to 110000. This holds while kRecords stays below 100000. The member's
            // own key travels in DESTINATION_INTEGER_KEY.
            ExecOne(*database, QStringLiteral("insert into IMPORT_RECORD (IMPORT_KEY, PROCESS_CODE, PROCESS_SUBCODE, "
                                              "DESTINATION_INTEGER_KEY) select MEMBER_TABLE_ID + %1, 'GENERIC_UPDATE', 'B%2', "
                                              "MEMBER_TABLE_ID from MEMBER").arg(set * 100000).arg(set));
            // A value joins V, the set number and the import key. Member 7 is given V07 by set 0
            // and V1100007 by set 1, so switching sets changes all five fields.
            for (const char* field : kFields)
                ExecOne(*database, QStringLiteral("insert into IMPORT_FIELD (IMPORT_KEY, SOURCE_FIELD_NAME, SOURCE_FIELD_VALUE) "
                                                  "select IMPORT_KEY, '%1', 'V%2' || IMPORT_KEY from IMPORT_RECORD where "
                                                  "PROCESS_SUBCODE = 'B%2'").arg(QString::fromLatin1(field)).arg(set));
        }
        ExecOne(*database, QStringLiteral("set generator T_GEN1 to 0"));
    }
};

Shared& Data() {
    static Shared shared;
    return shared;
}

// Declared ahead because the wrapper that catches its exceptions comes first.
void GenericUpdateBareRuns(benchmark::State& state);

// The controller, the actions and the update are wired together once, outside the clock; an
// iteration only changes the selection and executes.
void GenericUpdate_ours(benchmark::State& state) {
    Shared& shared = Data();
    TtvnProcessController controller;
    TtvnActionController actions;
    controller.Options = {poManageTransactions};
    controller.Database = shared.database.get();
    controller.SetActionController(&actions);
    TGenericMemberUpdate update(*shared.database);
    update.MakeChanges = true;
    update.MakeAudit = true;
    update.Batch.BatchName = QStringLiteral("Bench");
    update.Batch.Owner = QStringLiteral("BENCH");
    update.Attach(controller, actions, nullptr);
    for (auto _ : state) {
        // Must be set before Execute: rounds 0, 1, 2 select B0, B1, B0.
        update.Selection = {{QStringLiteral("GENERIC_UPDATE"), QStringLiteral("B%1").arg(shared.round++ % 2)}};
        controller.Execute();
    }
    // The loop runs more than once but the count is compared with a single run's 10000, so
    // RecordsDone has to stand for the last run alone.
    if (controller.RecordsDone() != kRecords)
        state.SkipWithError("the run did not walk every record");
    // The flags multiply the count by the iterations, divide by the time and invert the result,
    // giving seconds per record. Two iterations in 4 seconds give 20000 / 4 = 5000 records a
    // second, shown as 0.0002 seconds.
    state.counters["time_per_record"] =
        benchmark::Counter(double(kRecords), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Turns a Firebird error into a skipped benchmark with the server's message, where an uncaught
// exception would end the whole program.
void GenericUpdate_bare(benchmark::State& state) {
    try {
        GenericUpdateBareRuns(state);
    } catch (const FbException& e) {
        char text[512];
        fb_get_master_interface()->getUtilInterface()->formatStatus(text, sizeof text, e.getStatus());
        state.SkipWithError(text);
    }
}

// Plays one full run per iteration: it prepares the statements, writes the batch, collects the
// record keys, then handles the records one by one and commits them together.
void GenericUpdateBareRuns(benchmark::State& state) {
    Shared& shared = Data();
    IAttachment* att = shared.database->Attachment().Raw();
    BareStatus st;
    int written = 0;
    for (auto _ : state) {
        const int set = shared.round++ % 2;
        ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
        BareStatement records(att, tra, st, "select IMPORT_KEY, DESTINATION_INTEGER_KEY from IMPORT_RECORD where "
                                            "PROCESS_CODE = 'GENERIC_UPDATE' and PROCESS_SUBCODE = ? order by IMPORT_KEY");
        BareStatement fields(att, tra, st, "select SOURCE_FIELD_NAME, SOURCE_FIELD_VALUE from IMPORT_FIELD where IMPORT_KEY = ?");
        BareStatement member(att, tra, st, "select LAST_NAME, CITY, ADDRESS_1, ZIP, HOME_PHONE from MEMBER where MEMBER_TABLE_ID = ?");
        // A column name cannot be a statement parameter, so each column has its own update. The
        // vector may move its elements as it grows, which BareStatement must allow.
        std::vector<BareStatement> updates;
        for (const char* field : kFields)
            updates.emplace_back(att, tra, st, QStringLiteral("update MEMBER set %1 = ? where MEMBER_TABLE_ID = ?")
                                                   .arg(QString::fromLatin1(field)).toUtf8().constData());
        // gen_id with step 1 draws a new key, and with step 0 it reads the current one. The later
        // inserts use step 0 to name their parent row, so the batch must be executed before the
        // transactions, and each transaction before its audit rows. Generators lie outside
        // transaction control, so another connection drawing from them in between would break the
        // links.
        BareStatement batch(att, tra, st, "insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_OWNER, "
                                          "RECONCILED) values (gen_id(TRANSACTION_BATCH_TABLE_ID, 1), 'Bench', 'BENCH', 'F')");
        BareStatement transaction(att, tra, st, "insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, "
                                                "ACTIVITY_CODE, TRANSACTION_BATCH_TABLE_ID, EFFECTIVE_DATE, TRANSACTION_NUMBER, "
                                                "USER_CODE) values (gen_id(TRANSACTION_TABLE_ID, 1), ?, 'CI', "
                                                "gen_id(TRANSACTION_BATCH_TABLE_ID, 0), 'TODAY', gen_id(T_GEN1, 1), 'BENCH')");
        BareStatement audit(att, tra, st, "insert into AUTO_AUDIT (TRANSACTION_TABLE_ID, TABLE_NAME, FIELD_NAME, OLD_VALUE, "
                                          "NEW_VALUE) values (gen_id(TRANSACTION_TABLE_ID, 0), 'MEMBER', ?, ?, ?)");
        batch.Execute(tra);
        records.SetText(0, QStringLiteral("B%1").arg(set));
        // The keys are read to the end and the cursor closed before any member is touched, so no
        // updates run under an open record cursor.
        std::vector<std::pair<int, int>> keys;
        records.Open(tra);
        while (records.Fetch())
            keys.emplace_back(records.Int(0), records.Int(1));
        records.Close();
        // Reset for each iteration, so the check after the loop covers the last one only.
        written = 0;
        for (const auto& [importKey, memberKey] : keys) {
            fields.SetInt(0, importKey);
            std::vector<std::pair<QString, QString>> values;
            fields.Open(tra);
            while (fields.Fetch())
                values.emplace_back(fields.Text(0), fields.Text(1));
            fields.Close();
            member.SetInt(0, memberKey);
            member.Open(tra);
            member.Fetch();
            QStringList current;
            for (unsigned c = 0; c < 5; ++c)
                current << member.Text(c);
            member.Close();
            transaction.SetInt(0, memberKey);
            transaction.Execute(tra);
            // The staged fields come in no fixed order, so they are matched to columns by name: 25
            // comparisons for a record, of which 5 match. Surrounding spaces are ignored in
            // deciding whether a value changed, but the untrimmed texts are what is stored and
            // audited.
            for (const auto& [name, value] : values)
                for (unsigned c = 0; c < 5; ++c)
                    if (name == QLatin1String(kFields[c]) && current[c].trimmed() != value.trimmed()) {
                        updates[c].SetText(0, value);
                        updates[c].SetInt(1, memberKey);
                        updates[c].Execute(tra);
                        audit.SetText(0, name);
                        audit.SetText(1, current[c]);
                        audit.SetText(2, value);
                        audit.Execute(tra);
                        ++written;
                    }
        }
        tra->commit(&st.wrapper);
    }
    // Expects 10000 * 5 = 50000 writes. A lower count means some values were already in place, so
    // the run did less work than the one it is compared with.
    if (written != kRecords * 5)
        state.SkipWithError("the bare loop did not write every field");
    state.counters["time_per_record"] =
        benchmark::Counter(double(kRecords), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Two fixed iterations apply each value set once, and keep the library from choosing a count for
// so long a run.
BENCHMARK(GenericUpdate_ours)->Name("GenericUpdate10k/ours")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(GenericUpdate_bare)->Name("GenericUpdate10k/bare")->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    SetRatioGoal("GenericUpdate10k", 3.0);
    return RunBenchmarks(argc, argv);
}
