#pragma once
// TAutoHistoryRun: one run of an automatic member history definition, without a window. For the
// chosen period it records, for every member of the definition's query, the current value of each
// tracked field of the history kind (MEMBER_HISTORY_STRUCTURE rows of its charge code that are not
// calculated) whose source column ("TABLE.FIELD") the query reads. Groups of 1,000 members are
// committed one by one, so a failure keeps the earlier groups. With "keep existing" a value already
// recorded for the period stays; without it, it is overwritten.
#include "activities/ActivitiesExport.h"
#include "framework/genutil/GenUtilQueryPrompts.h"
#include "framework/periods/Periods.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class TDatabase;

namespace activities {

// The question "Create History Records": the period and the two switches.
struct OSTRIVO_ACTIVITIES_EXPORT TAutoHistoryQuestion {
    TtvnPeriodType PeriodType = ptMonthly;
    QDate Period;  // a date inside the period to process
    bool KeepExisting = true;
    bool SkipInteractive = true;
};

class OSTRIVO_ACTIVITIES_EXPORT IAutoHistoryHost {
public:
    virtual ~IAutoHistoryHost();
    // The definition's member query with its questions answered. Default: its inline query as it
    // stands; a query that asks questions, or a query file, is refused.
    virtual TQueryPromptAnswers MemberQuery(const QString& selectQuery, const QString& queryFile);
    // Asks the period and the switches; false when the person cancels. Default: as proposed.
    virtual bool AskPeriod(TAutoHistoryQuestion& question);
    // OK/Cancel confirmation. Default: OK.
    virtual bool Confirm(const QString& text);
    virtual void ShowError(const QString& text);
    virtual void ShowInformation(const QString& text);
    virtual void Progress(const QString& caption, int position, int maximum);
    // After each committed group: the members recorded so far.
    virtual void GroupCommitted(int membersDone);
};

class OSTRIVO_ACTIVITIES_EXPORT TAutoHistoryRun {
public:
    TAutoHistoryRun(TDatabase& database, IAutoHistoryHost& host);

    std::function<QDate()> Today = [] { return QDate::currentDate(); };
    int GroupSize = 1000;
    // The last answers, proposed again by the next run of the same screen.
    bool KeepExisting = true;
    bool SkipInteractive = true;

    // Runs the definition; false when the person cancelled (nothing recorded, the date stays).
    bool Run(const QString& autoHistoryCode);

    // The members recorded by the last run, and its history date.
    int MembersDone() const { return membersDone_; }
    QDate HistoryDate() const { return historyDate_; }

private:
    TDatabase& database_;
    IAutoHistoryHost& host_;
    int membersDone_ = 0;
    QDate historyDate_;
};

}  // namespace activities
