#pragma once
// TAutoCheckCreation: a batch of checks made from an automatic check definition, without a window.
// Prepare runs the definition's member query and adds one pending check per row (a second Prepare
// adds to the batch); Post writes the whole pending batch to MEMBER_CHECK in one transaction, and a
// failed write keeps the pending rows so that the person can try again. State: 0 nothing prepared,
// 1 prepared and not posted, 2 posted.
#include "activities/ActivitiesExport.h"
#include "activities/checks/MemberCheck.h"
#include "framework/genutil/GenUtilQueryPrompts.h"

#include <QDateTime>
#include <QString>
#include <vector>

class TDatabase;

namespace activities {

class OSTRIVO_ACTIVITIES_EXPORT IAutoCheckHost {
public:
    virtual ~IAutoCheckHost();
    // The definition's member query with its questions answered. Default: its inline query as it
    // stands; a query that asks questions, or a query file, is refused.
    virtual TQueryPromptAnswers MemberQuery(const QString& checkQuery, const QString& queryFile);
    // OK/Cancel confirmation. Default: OK.
    virtual bool Confirm(const QString& text);
    // Message boxes. Default: nothing shown.
    virtual void ShowInformation(const QString& text);
    virtual void ShowError(const QString& text);
};

// Writes the checks as new MEMBER_CHECK rows, each under a random key not yet taken, in the caller's
// transaction; returns the keys in order.
OSTRIVO_ACTIVITIES_EXPORT std::vector<int> InsertMemberChecks(TDatabase& database, const std::vector<TMemberCheck>& checks);

class OSTRIVO_ACTIVITIES_EXPORT TAutoCheckCreation {
public:
    enum TState { csNothing = 0, csPrepared = 1, csPosted = 2 };

    TAutoCheckCreation(TDatabase& database, IAutoCheckHost& host);
    virtual ~TAutoCheckCreation();

    QString Code;
    QDateTime BatchDate;
    QDateTime CheckDate;

    // Adds the checks of the definition's query to the pending batch. False when the person cancelled
    // (nothing added); raises on a definition without a query or a query without MEMBER_TABLE_ID.
    bool Prepare();
    // Writes the pending batch. False when the person cancelled; raises (after "Check records have not
    // been posted.") when the write fails, keeping the pending rows and the state.
    bool Post();
    // Drops the pending rows.
    void Reset();

    TState State() const { return state_; }
    std::vector<TMemberCheck>& Pending() { return pending_; }

protected:
    // The SQL that the batch runs for the query's SQL; the base runs it unchanged.
    virtual QString AdjustCheckQuery(const QString& sql) { return sql; }

private:
    TDatabase& database_;
    IAutoCheckHost& host_;
    TState state_ = csNothing;
    std::vector<TMemberCheck> pending_;
};

}  // namespace activities
