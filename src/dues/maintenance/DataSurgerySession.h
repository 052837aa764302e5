#pragma once
// The SQL tab's transaction: every statement of the administrator runs in one explicit transaction on
// the connection that stays open until Commit, Roll back or closing. A query's rows are read into a
// data set the tab shows; any other statement marks the session as having changed something, so that
// closing asks whether to keep it (a session of queries only is rolled back without a question).
#include "dues/DuesExport.h"

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>
#include <memory>

class TDatabase;
class TLiteQuery;

namespace dues {

class OSTRIVO_DUES_EXPORT TDataSurgerySession {
public:
    explicit TDataSurgerySession(TDatabase& database);
    ~TDataSurgerySession();

    // Runs the statement in the session's transaction (started when none is open). For a query,
    // the open result (owned by the session, valid until the next Submit); otherwise null.
    TLiteQuery* Submit(const QString& text);
    // A change of the program's own making (a grid edit written by key) in the session's transaction;
    // it counts as an executed statement. The rows it changed.
    int ExecuteChange(const QString& sql, const std::vector<std::pair<QString, QVariant>>& values);
    bool ExecFlag() const { return execFlag_; }
    bool InTransaction() const;
    void Commit();
    void Rollback();
    // Closing: true when the person must be asked (changes were executed in an open transaction);
    // otherwise an open transaction of queries is rolled back here and false is returned.
    bool CloseNeedsQuestion();
    // Changes were executed and the transaction that holds them is still open.
    bool HasPendingChanges() const;
    TDatabase& Database() const { return database_; }

    static QString CloseQuestion(const QString& caption);

private:
    TDatabase& database_;
    std::unique_ptr<TLiteQuery> query_;
    bool execFlag_ = false;
};

}  // namespace dues
