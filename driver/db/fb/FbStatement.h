#pragma once
// A statement prepared once and executed many times. Message buffers are laid out at prepare time; each
// execution converts the given values into the input buffer by the parameters' own types.
//
// Parameter values: an invalid QVariant is NULL. Any other QVariant is converted to the parameter's
// type: text "12.50" into NUMERIC, an int into VARCHAR, a QDate into TIMESTAMP, a QString or QByteArray
// into a blob, a TMoney into an exact numeric. A value that cannot be read as the parameter's type
// throws FbError (isc_convert_error).
#include "db/fb/FbColumn.h"
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace Firebird {
class IStatement;
}
namespace ostrivo::fb {
struct StatementCore;
}
class FbAttachment;
class FbTransaction;
class FbCursor;

// Firebird's statement types (isc_info_sql_stmt_*).
enum class FbStatementType {
    Unknown = 0,
    Select = 1,
    Insert = 2,
    Update = 3,
    Delete = 4,
    Ddl = 5,
    GetSegment = 6,
    PutSegment = 7,
    ExecProcedure = 8,   // also INSERT/UPDATE ... RETURNING
    StartTransaction = 9,
    Commit = 10,
    Rollback = 11,
    SelectForUpdate = 12,
    SetGenerator = 13,
    SavePoint = 14,
};

class FbStatement {
public:
    FbStatement();
    // Prepares at once; `dialect` 0 takes the attachment's dialect.
    FbStatement(FbAttachment& attachment, FbTransaction& transaction, const QString& sql, int dialect = 0);
    ~FbStatement();
    FbStatement(FbStatement&&) noexcept;
    FbStatement& operator=(FbStatement&&) noexcept;
    FbStatement(const FbStatement&) = delete;
    FbStatement& operator=(const FbStatement&) = delete;

    // Throws FbError with Firebird's text on a syntax error or an unknown table or column.
    void Prepare(FbAttachment& attachment, FbTransaction& transaction, const QString& sql, int dialect = 0);
    // Frees the statement on the server.
    void Unprepare();
    bool IsPrepared() const;

    const QString& Sql() const;
    FbStatementType Type() const;
    // The access plan ("PLAN (T NATURAL)"), detailed when asked.
    QString GetPlan(bool detailed = false) const;

    int ParamCount() const;
    const std::vector<FbParamInfo>& Params() const;
    // The result columns of a select, or the output values of an execute-procedure statement.
    const std::vector<FbColumn>& Columns() const;

    // Runs the statement and returns the rows it inserted, updated or deleted. An execute-procedure
    // statement's output values can be read with ExecuteReturning. A select is run and its cursor closed.
    int64_t Execute(FbTransaction& transaction, const std::vector<QVariant>& params = {});
    // Runs an execute-procedure (or ... RETURNING) statement and hands back its output values.
    std::vector<QVariant> ExecuteReturning(FbTransaction& transaction, const std::vector<QVariant>& params = {});
    // Opens the rows of a select. For a statement with output values but no cursor (execute procedure,
    // RETURNING) the cursor holds its one row. One cursor per statement is open at a time; opening a new
    // one closes the previous.
    FbCursor OpenCursor(FbTransaction& transaction, const std::vector<QVariant>& params = {});

    // Rows inserted, updated and deleted by the last execution.
    int64_t RowsAffected() const;

    Firebird::IStatement* Raw() const;

private:
    std::shared_ptr<ostrivo::fb::StatementCore> core_;
};
