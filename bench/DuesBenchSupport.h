#pragma once
// What the dues benchmarks set up alike on their fresh database: the connection under the program's
// alias, transaction numbers of the code "T" from a generator, the open receipt batch B1, and the
// data module's user and period type.
#include "BenchSupport.h"

#include "db/access/NoBDE.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QString>
#include <cstdio>
#include <memory>
#include <optional>

inline std::unique_ptr<TLiteQuery> DuesBenchStatement(const char* sql) {
    auto q = std::make_unique<TLiteQuery>();
    q->SetDatabaseName(TCustDuesActivityDataForm::DatabaseAlias());
    q->SetSQLText(QString::fromLatin1(sql));
    return q;
}

inline void DuesBenchExec(const char* sql) { DuesBenchStatement(sql)->ExecSQL(); }

// The module reads through the program's alias.
inline std::unique_ptr<TDatabase> ConnectUnderDuesAlias(BenchDatabase& file) {
    std::unique_ptr<TDatabase> database = file.Connect();
    database->Close();
    database->DatabaseName = TCustDuesActivityDataForm::DatabaseAlias();
    database->Open();
    return database;
}

inline void AddDuesBenchBatch() {
    DuesBenchExec("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_PERIOD, RECONCILED) "
                  "values (1, 'B1', '2024-03-31', 'F')");
}

inline std::unique_ptr<TDatabase> ConnectDuesBench(BenchDatabase& file) {
    std::unique_ptr<TDatabase> database = ConnectUnderDuesAlias(file);
    // Transaction numbers come from the database's own numbering ("T").
    AddDuesBenchBatch();
    return database;
}

// The keys the module draws for new rows start above the fixed keys the set-up and the bare
// benchmark write.
inline void StartDuesBenchKeysAt1000() {
    DuesBenchExec("set generator TRANSACTION_TABLE_ID to 1000");
    DuesBenchExec("set generator PAYMENT_TABLE_ID to 1000");
    DuesBenchExec("set generator CHARGE_TABLE_ID to 1000");
}

// The user BENCH, and monthly periods.
inline void UseDuesBenchUserAndPeriods(TCustDuesActivityDataForm& module) {
    module.CurrentUser = [] { return QStringLiteral("BENCH"); };
    module.OptionValue = [](const QString& name) {
        return name == QLatin1String("PeriodTypeStr") ? QStringLiteral("M") : QString();
    };
}

// The module in batch mode over the batch B1.
inline void OpenDuesBenchBatch(TCustDuesActivityDataForm& module) {
    module.BatchAction = true;
    UseDuesBenchUserAndPeriods(module);
    module.InitializeGlobals();
    module.OpenBatch(1, false);
}

// A message would wait for an answer nobody gives: every one is written to stderr and answered OK
// (or Yes), and the run goes on.
inline void AnswerEveryMessage() {
    TDialogTestHook::SetHandler([](const TDialogRequest& request) {
        std::fprintf(stderr, "message: %s\n", request.text.toLocal8Bit().constData());
        return std::optional<TDialogAnswer>(TDialogAnswer{request.buttons & mbOK ? mrOk : mrYes, {}});
    });
}
