#pragma once
// The shared services of the out-of-work books: a new registration with its place and number, the
// history of registration activities, penalties (strikes) and their sums, the re-sign deadlines, and
// the nightly recomputation of every book's order.
//
// Places: a new active registration takes the book's highest position plus one, read while the book
// is locked in the registering transaction (TBookLock), so two workstations registering on one book at
// once get different places; numbers come from the book's range in the same transaction.
#include "shell/ShellExport.h"
#include "db/access/NoBDE.h"
#include "db/writing/tvnSQLWriter.h"
#include "shell/referral/BookLock.h"

#include <QDateTime>
#include <QString>

class TShellContext;

class OSTRIVO_SHELL_EXPORT TRegistrationServices {
public:
    explicit TRegistrationServices(TShellContext& context);

    // The new registration's key (generator REGISTRATION_TABLE_ID). Active: the next place on the
    // book and NewRegNumber, or when that is 0 the book's next number; inactive: the reason, no place
    // and no number. An AppPriorityNumber of 0.01 or less orders the applicant by the registration's
    // moment. A "REGISTER" activity is written with it. Out_Of_Work_Date is not written. Runs in the
    // caller's transaction, or in one of its own.
    int CreateNewReg(const QString& BookName, int BookNumber, int MemID, const QString& Comment,
                     const QDateTime& RegDate, bool MakeActive, int EmpHistID, int NewRegNumber,
                     const QString& InactiveReasonCode, const QDateTime& Out_Of_Work_Date, double AppPriorityNumber);
    // The book's highest position, active or not, plus one; 1 for an empty book.
    int GetNewPosNumber(const QString& BookName, int BookNumber);
    // The book's next registration number (consumed with Do_Update); a range that starts again shows
    // the reset message when asked to.
    int GetNextAssignedRegNumber(const QString& BookName, int BookNumber, bool Do_Update, bool ShowResetMessage);
    // One activity; ids arrive as text, empty texts leave their columns empty, a RegDate of 0 is now.
    void AddRegActivityRecord(const QString& RegTabID, const QString& MemTabID, const QString& RegAction,
                              const QString& RegPriStat, const QString& RegNewStat, const QString& RegDescription,
                              const QString& RegComment, const QDateTime& RegDate);
    // One penalty row with a random key that no row holds yet.
    void AddPenalty(const QString& MemID, const QString& RegID, const QString& PenaltyCode,
                    const QString& PenaltyTime, const QString& Comment, const QString& PenaltyValue);
    // The registration's strike total; the query stays open for the registration unless CloseQuery.
    int GetPenaltySum(int RegID, bool CloseQuery);
    // The total of the registration's penalties dated today.
    int GetPenaltySumToday(int RegID);

    // The re-sign windows of the member (procedure GET_RESIGN_INFO), read again only for another
    // member, for the member -1, or when forced.
    void GetResignInfo(int InMemberTableID, bool ForceRequery);
    // No next re-sign window is known.
    bool NoResignPeriodData(bool ForceRefresh);
    // A deadline is known and the window read last is open.
    bool ResignIsCurrentlyOpen(int InMTID, const QDateTime& CurrentDeadline);
    // DeadlineType 0: the current window's close while today is not after it, else the next close;
    // other types: the next close.
    QDateTime GetResignDeadline(int DeadlineType, int InMTID);
    // The re-sign rule's words with the deadline.
    QString GetResignDescription(const QDateTime& ADeadline);

    // Recomputes every book (procedure UPDATE_REG_ALL, as of today) in a transaction of its own and
    // records the time in option LastBookReorder. A failure is rolled back, logged to "reflog.txt" in
    // the custom report folder and reported ("Update failed." with GiveMessage); LastBookReorder then
    // keeps its value. Raises only when its transaction cannot be started (one is open already).
    void UpdateRegistrationStuff(bool GiveMessage);
    // Opens the statement in the generic select; true when it returned a row (left open to read). An
    // error is swallowed (false) when IgnoreException.
    bool RunThisSelectSQL(const QString& SQLSTatement, bool IgnoreException);

    // The flags passed to the book recomputation ("T" until the main window sets them from options).
    QString ExcludeWeekends = QStringLiteral("T");
    QString ExcludeHolidays = QStringLiteral("T");

    TtvnSQLWriterDataset swRegistration;
    TtvnSQLWriterDataset swRegActivity;
    TtvnSQLWriterDataset swRegPenalty;
    TQuery PenaltySumQuery;
    TQuery PenaltySumTodayQuery;
    TQuery ResignInfoQuery;
    TQuery GenericSelectSQL;
    TBookLock BookLock;

private:
    // Runs UPDATE_REG_ALL as the whole of a transaction of its own (raising when one is open already);
    // false when it failed and was rolled back.
    bool RecomputeRegistrations();

    TShellContext& context_;
    int penaltyReg_ = 0;
    int todayReg_ = 0;
    int resignMember_ = 0;
};
