/*
 * Runs typed statements and the program's own edits on one connection and remembers whether
 * anything other than a query was executed. Submit and ExecuteChange start a transaction only when
 * none is open, so successive calls share it. Commit and Rollback close the shown result before
 * ending the transaction, and CloseNeedsQuestion builds on Rollback when there is nothing to ask.
 */
#include "dues/maintenance/DataSurgerySession.h"

#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "dues/maintenance/DataSurgeryRules.h"
#include "dues/posting/PostingStatements.h"

namespace dues {

TDataSurgerySession::TDataSurgerySession(TDatabase& database) : database_(database) {}

TDataSurgerySession::~TDataSurgerySession() = default;

bool TDataSurgerySession::InTransaction() const { return database_.InTransaction(); }

TLiteQuery* TDataSurgerySession::Submit(const QString& text) {
    if (query_)
        query_->Close();
    // Destroys the previous query, so a pointer from an earlier Submit must no longer be used.
    query_ = std::make_unique<TLiteQuery>();
    query_->SetDatabaseName(database_.DatabaseName);
    // The administrator's own statement, as typed: no parameters are read from it.
    query_->ParamCheck = false;
    query_->SetSQLText(text);
    if (!database_.InTransaction())
        database_.StartTransaction();
    if (IsQueryStatement(text)) {
        query_->Open();
        return query_.get();
    }
    query_->ExecSQL();
    // Reached only when the statement did not throw, so a failed one does not set the flag.
    execFlag_ = true;
    return nullptr;
}

int TDataSurgerySession::ExecuteChange(const QString& sql, const std::vector<std::pair<QString, QVariant>>& values) {
    if (!database_.InTransaction())
        database_.StartTransaction();
    const int rows = TPostingStatements(database_).Exec(sql, values);
    execFlag_ = true;
    return rows;
}

void TDataSurgerySession::Commit() {
    if (query_)
        query_->Close();
    if (database_.InTransaction())
        database_.Commit();
}

void TDataSurgerySession::Rollback() {
    if (query_)
        query_->Close();
    if (database_.InTransaction())
        database_.Rollback();
}

bool TDataSurgerySession::HasPendingChanges() const { return database_.InTransaction() && execFlag_; }

// Not a mere test: on a false answer the transaction has been rolled back and the result closed.
bool TDataSurgerySession::CloseNeedsQuestion() {
    if (HasPendingChanges())
        return true;
    Rollback();
    return false;
}

QString TDataSurgerySession::CloseQuestion(const QString& caption) {
    return QStringLiteral("Pending database changes exist; make them permanent?\n\nChoose YES to keep the changes\n"
                          "Choose NO to abandon the changes\nChoose CANCEL to return to the ") +
           caption + QStringLiteral(" form");
}

}  // namespace dues
