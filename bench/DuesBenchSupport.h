#pragma once
// What the dues benchmarks set up alike on their fresh database: the connection under the program's
// alias, transaction numbers of the code "T" from a generator, and the open receipt batch B1.
#include "BenchSupport.h"

#include "db/access/NoBDE.h"
#include "dues/activity/CustDuesActivityDataForm.h"

#include <QString>
#include <memory>

inline std::unique_ptr<TLiteQuery> DuesBenchStatement(const char* sql) {
    auto q = std::make_unique<TLiteQuery>();
    q->SetDatabaseName(TCustDuesActivityDataForm::DatabaseAlias());
    q->SetSQLText(QString::fromLatin1(sql));
    return q;
}

inline std::unique_ptr<TDatabase> ConnectDuesBench(BenchDatabase& file) {
    std::unique_ptr<TDatabase> database = file.Connect();
    database->Close();
    database->DatabaseName = TCustDuesActivityDataForm::DatabaseAlias();
    database->Open();
    DuesBenchStatement("CREATE GENERATOR TRANS_NUMBERS")->ExecSQL();
    TLiteQuery procedure;
    procedure.SetDatabaseName(TCustDuesActivityDataForm::DatabaseAlias());
    procedure.ParamCheck = false;
    procedure.SetSQLText(QStringLiteral("CREATE PROCEDURE NEXT_TRANS_NUMBER (N INTEGER) RETURNS (V INTEGER) AS "
                                        "BEGIN V = GEN_ID(TRANS_NUMBERS, :N); SUSPEND; END"));
    procedure.ExecSQL();
    if (database->InTransaction())
        database->Commit();
    DuesBenchStatement("insert into GENERATOR_NUM (GENERATOR_CODE, REUSE_DISCARDS) values ('T', 'F')")->ExecSQL();
    DuesBenchStatement("insert into GENERATOR_RANGE (GENERATOR_CODE, RANGE_ID, ACTIVE_RANGE, GENERATOR_PROC, "
                       "GENERATOR_NAME, INTERVAL, FIRST) values ('T', 1, 'T', 'NEXT_TRANS_NUMBER', 'TRANS_NUMBERS', 1, 1)")
        ->ExecSQL();
    DuesBenchStatement("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_PERIOD, RECONCILED) "
                       "values (1, 'B1', '2024-03-31', 'F')")
        ->ExecSQL();
    return database;
}
