/*
 * Prepares an SQL statement into a shared StatementCore and runs it with QVariant parameters,
 * either to completion or as an open cursor. Prepare takes the input and output metadata from
 * Firebird, turns them into slots and buffers, and installs the core only when all of that has
 * succeeded. Execute and OpenCursor both check the transaction, close the previous result set,
 * encode the parameters into the input buffer and then call the server. Cursors share the core
 * with the statement, so it can outlive the object that prepared it.
 */
#include "db/fb/FbStatement.h"
#include "db/fb/FbAttachment.h"
#include "db/fb/FbCore.h"
#include "db/fb/FbCursor.h"
#include "db/fb/FbTransaction.h"
#include "db/fb/FbValueCodec.h"
#include <ibase.h>

using namespace ostrivo::fb;

namespace {

// Returns the transaction's core once it has a live handle and sits on the statement's own
// attachment. It need not be the transaction the statement was prepared in, only one of the same
// connection.
TransactionCore& ActiveTransaction(const StatementCore& statement, FbTransaction& transaction) {
    const auto& core = transaction.Core();
    if (!core || !core->transaction)
        throw FbError(QStringLiteral("The transaction is not active."));
    if (core->attachment != statement.attachment)
        throw FbError(QStringLiteral("The transaction belongs to another database connection."));
    return *core;
}

// Replaces a message's metadata by a copy in which `change` adjusted some fields.
template <class Change>
void Rebuild(Firebird::IMessageMetadata*& meta, Change&& change) {
    // The new metadata replaces `meta` only after getMetadata has succeeded, so a failing change
    // leaves the old one in place. Field offsets may move, so LayOut has to follow before anything
    // is written to the buffer.
    Call([&](auto& st) {
        Firebird::IMetadataBuilder* builder = meta->getBuilder(&st);
        try {
            change(st, builder);
            Firebird::IMessageMetadata* rebuilt = builder->getMetadata(&st);
            builder->release();
            meta->release();
            meta = rebuilt;
        } catch (...) {
            builder->release();
            throw;
        }
    });
}

// Brings the slots and the buffer size in line with the current metadata. The two null arguments
// leave the public column and parameter descriptions as Prepare made them, so a widened parameter
// still shows its declared type. Without metadata the buffer gets length 0.
void LayOut(StatementCore& core, bool input) {
    Firebird::IMessageMetadata* meta = input ? core.inMeta : core.outMeta;
    DescribeMessage(meta, input ? core.inSlots : core.outSlots, nullptr, nullptr);
    const unsigned length = meta ? Call([&](auto& st) { return meta->getMessageLength(&st); }) : 0;
    (input ? core.inBuffer : core.outBuffer).Resize(length);
}

// Fills the input buffer from the values, widening a text parameter that needs more room than the
// statement described (the server then judges the text against the column, with its own message).
void EncodeParams(StatementCore& core, TransactionCore& transaction, const std::vector<QVariant>& values) {
    if (values.size() != core.inSlots.size())
        throw FbError(QStringLiteral("The statement takes %1 parameter(s); %2 given.")
                          .arg(core.inSlots.size())
                          .arg(values.size()));
    const BlobContext blobs{core.attachment->attachment, transaction.transaction};
    for (;;) {
        bool complete = true;
        for (size_t i = 0; i < values.size(); ++i) {
            unsigned needed = 0;
            if (EncodeValue(core.inSlots[i], values[i], core.inBuffer.Data(), blobs, needed))
                continue;
            Rebuild(core.inMeta, [&](auto& st, Firebird::IMetadataBuilder* builder) {
                builder->setType(&st, unsigned(i), SQL_VARYING);
                builder->setLength(&st, unsigned(i), std::min(needed, 32765u));
            });
            LayOut(core, true);
            if (needed > 32765)
                throw FbError(QStringLiteral("arithmetic exception, numeric overflow, or string truncation\n"
                                             "-string right truncation"),
                              isc_arith_except, -802);
            // Slots and buffer have changed, so what was encoded for earlier parameters no longer
            // counts and the whole pass starts again. With a VARCHAR(10) parameter and a text of
            // 25 bytes, the first pass reports 25, the field is made 25 long, and the second pass
            // fits.
            complete = false;
            break;
        }
        if (complete)
            return;
    }
}

// Whether the statement's text holds the word SELECT outside its literals, quoted names and comments.
bool MentionsSelect(QStringView sql) {
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype end = sql.indexOf(c, i + 1);
            i = end < 0 ? n : end + 1;  // a doubled quote simply starts the next literal
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            i = end < 0 ? n : end + 1;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c.isLetter() || c == u'_') {
            // A word runs on over digits, underscores and dollar signs, so SELECT_LOG or SELECT1
            // is compared whole and does not count.
            qsizetype end = i;
            while (end < n && (sql[end].isLetterOrNumber() || sql[end] == u'_' || sql[end] == u'$'))
                ++end;
            if (sql.mid(i, end - i).compare(u"SELECT", Qt::CaseInsensitive) == 0)
                return true;
            i = end;
        } else {
            ++i;
        }
    }
    return false;
}

bool IsSelect(FbStatementType type) {
    return type == FbStatementType::Select || type == FbStatementType::SelectForUpdate;
}

}  // namespace

FbStatement::FbStatement() = default;

FbStatement::FbStatement(FbAttachment& attachment, FbTransaction& transaction, const QString& sql, int dialect) {
    Prepare(attachment, transaction, sql, dialect);
}

FbStatement::~FbStatement() = default;
FbStatement::FbStatement(FbStatement&&) noexcept = default;
FbStatement& FbStatement::operator=(FbStatement&&) noexcept = default;

// Everything is built in a fresh core that is moved into core_ last. A failure therefore leaves
// the earlier statement in place, and cursors opened from it keep their old core alive.
void FbStatement::Prepare(FbAttachment& attachment, FbTransaction& transaction, const QString& sql, int dialect) {
    auto core = std::make_shared<StatementCore>();
    core->attachment = attachment.Core();
    if (!core->attachment)
        throw FbError(QStringLiteral("The database connection is not open."));
    Firebird::IAttachment* raw = core->attachment->Checked();
    HostScope scope(core->attachment->host);
    TransactionCore& tra = ActiveTransaction(*core, transaction);
    core->sql = sql;
    core->dialect = dialect > 0 ? dialect : attachment.SqlDialect();

    const QByteArray text = sql.toUtf8();
    Guarded(sql, [&] {
        Call([&](auto& st) {
            core->statement = raw->prepare(&st, tra.transaction, unsigned(text.size()), text.constData(),
                                           unsigned(core->dialect), Firebird::IStatement::PREPARE_PREFETCH_METADATA);
            core->type = FbStatementType(core->statement->getType(&st));
            core->inMeta = core->statement->getInputMetadata(&st);
            core->outMeta = core->statement->getOutputMetadata(&st);
        });
    });

    // Parameters are described as Firebird sees them; CHAR parameters travel as VARCHAR so that short
    // text needs no padding.
    DescribeMessage(core->inMeta, core->inSlots, nullptr, &core->params);
    bool hasFixedText = false;
    for (const FieldSlot& slot : core->inSlots)
        hasFixedText = hasFixedText || slot.type == FbSqlType::Text;
    if (hasFixedText) {
        Rebuild(core->inMeta, [&](auto& st, Firebird::IMetadataBuilder* builder) {
            for (size_t i = 0; i < core->inSlots.size(); ++i)
                if (core->inSlots[i].type == FbSqlType::Text)
                    builder->setType(&st, unsigned(i), SQL_VARYING);
        });
    }
    // Needed even when nothing was rebuilt, because this sizes the input buffer; after a rebuild
    // it also refreshes the slots, whose types and offsets have changed.
    LayOut(*core, true);
    DescribeMessage(core->outMeta, core->outSlots, &core->columns, nullptr);
    LayOut(*core, false);
    // True for a plain INSERT ... VALUES, whose count is one. INSERT ... SELECT can insert many
    // rows or none, so the word SELECT, even in a subquery, makes Execute ask the server instead.
    core->insertsOneRow = core->type == FbStatementType::Insert && !MentionsSelect(sql);
    core_ = std::move(core);
}

// Gives up this object's share of the core; a cursor that still holds it keeps the statement alive
// until it lets go.
void FbStatement::Unprepare() { core_.reset(); }

bool FbStatement::IsPrepared() const { return core_ && core_->statement; }

const QString& FbStatement::Sql() const {
    static const QString none;
    return core_ ? core_->sql : none;
}

FbStatementType FbStatement::Type() const { return core_ ? core_->type : FbStatementType::Unknown; }

// The plan is copied into a QString inside the call and trimmed, as Firebird starts the text with
// a line break.
QString FbStatement::GetPlan(bool detailed) const {
    if (!IsPrepared())
        throw FbError(QStringLiteral("The statement is not prepared."));
    HostScope scope(core_->attachment->host);
    return Call([&](auto& st) { return QString::fromUtf8(core_->statement->getPlan(&st, detailed)); }).trimmed();
}

int FbStatement::ParamCount() const { return core_ ? int(core_->params.size()) : 0; }

const std::vector<FbParamInfo>& FbStatement::Params() const {
    static const std::vector<FbParamInfo> none;
    return core_ ? core_->params : none;
}

const std::vector<FbColumn>& FbStatement::Columns() const {
    static const std::vector<FbColumn> none;
    return core_ ? core_->columns : none;
}

// A select is opened and closed again, which still counts as an opening for the generation, and
// reports 0 rows. For the other types the output values, if there are some, land in outBuffer,
// which OpenCursor relies on for its single-row cursor.
int64_t FbStatement::Execute(FbTransaction& transaction, const std::vector<QVariant>& params) {
    if (!IsPrepared())
        throw FbError(QStringLiteral("The statement is not prepared."));
    StatementCore& core = *core_;
    TransactionCore& tra = ActiveTransaction(core, transaction);
    core.attachment->Checked();
    HostScope scope(core.attachment->host);
    // Firebird allows one open cursor per statement, so the earlier one must be gone before the
    // statement runs again.
    core.CloseResultSet();
    return Guarded(core.sql, [&]() -> int64_t {
        EncodeParams(core, tra, params);
        if (IsSelect(core.type)) {
            core.resultSet = Call([&](auto& st) {
                return core.statement->openCursor(&st, tra.transaction, core.inMeta, core.inBuffer.Data(), core.outMeta, 0);
            });
            ++core.generation;
            core.CloseResultSet();
            core.rowsAffected = 0;
            return 0;
        }
        Call([&](auto& st) {
            core.statement->execute(&st, tra.transaction, core.inMeta, core.inBuffer.Data(), core.outMeta,
                                    core.outMeta ? core.outBuffer.Data() : nullptr);
        });
        // INSERT or UPDATE ... RETURNING arrives as ExecProcedure, so that type is counted as
        // well; DDL and the like report 0 without a query.
        const bool counts = core.type == FbStatementType::Insert || core.type == FbStatementType::Update ||
                            core.type == FbStatementType::Delete || core.type == FbStatementType::ExecProcedure;
        if (core.insertsOneRow)
            core.rowsAffected = 1;
        else
            core.rowsAffected =
                counts ? int64_t(Call([&](auto& st) { return core.statement->getAffectedRecords(&st); })) : 0;
        return core.rowsAffected;
    });
}

// When no row comes back, the result still has one entry per column, each an invalid QVariant, so
// it can be indexed by column. The local cursor closes on return.
std::vector<QVariant> FbStatement::ExecuteReturning(FbTransaction& transaction, const std::vector<QVariant>& params) {
    FbCursor cursor = OpenCursor(transaction, params);
    std::vector<QVariant> row;
    if (!cursor.Fetch(row))
        row.assign(Columns().size(), QVariant());
    return row;
}

FbCursor FbStatement::OpenCursor(FbTransaction& transaction, const std::vector<QVariant>& params) {
    if (!IsPrepared())
        throw FbError(QStringLiteral("The statement is not prepared."));
    StatementCore& core = *core_;
    TransactionCore& tra = ActiveTransaction(core, transaction);
    core.attachment->Checked();
    HostScope scope(core.attachment->host);
    core.CloseResultSet();
    if (!IsSelect(core.type)) {
        // Execute procedure, RETURNING: the output values are the one row.
        Execute(transaction, params);
        ++core.generation;
        // Execute has already put the row into outBuffer. Without output columns, as for DDL, no
        // row is pending.
        return FbCursor(core_, transaction.Core(), core.generation, !core.columns.empty());
    }
    Guarded(core.sql, [&] {
        EncodeParams(core, tra, params);
        core.resultSet = Call([&](auto& st) {
            return core.statement->openCursor(&st, tra.transaction, core.inMeta, core.inBuffer.Data(), core.outMeta, 0);
        });
    });
    ++core.generation;
    core.rowsAffected = 0;
    return FbCursor(core_, transaction.Core(), core.generation, false);
}

int64_t FbStatement::RowsAffected() const { return core_ ? core_->rowsAffected : 0; }

Firebird::IStatement* FbStatement::Raw() const { return core_ ? core_->statement : nullptr; }
