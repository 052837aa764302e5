#pragma once
// The arrears run without a window: the list of active members paid through less than a cut-off
// month, and the change of every listed member not marked exempt in one database transaction (the
// new status, the archive flag and reason, one member transaction each in a new batch, the status
// audit row, the optional note and the employment and registration clean-up). Either every member
// is changed and the batch kept, or nothing is.
#include "entry/EntryExport.h"
#include "entry/arrears/ArrearsSettings.h"
#include "platform/data/Money.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <vector>

class TShellContext;
class TRecordFactories;
class TRegistrationServices;

struct OSTRIVO_ENTRY_EXPORT TArrearsMember {
    int MemberTableID = 0;
    QString LastName, LastNameMixed, FirstName, FirstNameMixed, MI, NameSuffixMixed;
    QString CardNumber, MemberType, MemberID, JobClassification;
    TMoney CreditBalance;
    QDate PaidThruDate;
    bool Exempt = false;
    QString InactiveReason = QStringLiteral("Left the Union");

    QString FullName() const;
};

// The note made for each member, when Make is set.
struct OSTRIVO_ENTRY_EXPORT TArrearsNote {
    bool Make = false;
    QString Text;
    QString Type;
    QDate Date;
    bool Priority = false;
    bool Hot = false;
};

struct OSTRIVO_ENTRY_EXPORT TArrearsRunInput {
    QString BatchName;
    QDate BatchPeriod;  // the month end chosen in the batch prompt
    QDate Today;
    QDateTime Now;
    // The main window's local number: local "1186" keeps the new batch open.
    QString LocalNumber;
    TArrearsNote Note;
};

struct OSTRIVO_ENTRY_EXPORT TArrearsRunResult {
    int BatchID = 0;
    int Changed = 0;
};

class OSTRIVO_ENTRY_EXPORT TArrearsRun {
public:
    TArrearsRun(TShellContext& context, TRecordFactories& factories, TRegistrationServices& registration,
                TArrearsSettings settings);

    // Reasons the inactive list offers.
    static const QStringList kInactiveReasons;

    // Active members with a basic dues row paid through strictly before the end of the cut-off
    // month, by name.
    std::vector<TArrearsMember> List(const QDate& cutoffMonth) const;

    // Runs with the employment and registration clean-up (the leaf's administrator option).
    bool CleanUpOn() const;
    // Sets the archive flag as well (inactive run with option ArchiveDuringBatchInactive).
    bool ArchiveOn() const;
    // The question asked before a run.
    QString ConfirmationText() const;
    // The default note text for today.
    QString DefaultNoteText(const QDate& today) const;
    // The effective date of one member's change.
    QDate EffectiveDate(const TArrearsMember& member, const QDate& batchPeriod) const;
    // The keys of the listed members that are not exempt: the members a run changes and the only
    // ones the letters are made for.
    static QList<int> NonExemptKeys(const std::vector<TArrearsMember>& members);

    // The run, in one transaction: the whole of it is rolled back on any error, which is raised.
    TArrearsRunResult Process(const std::vector<TArrearsMember>& members, const TArrearsRunInput& input);

private:
    void ChangeMember(const TArrearsMember& member, int batchID, const TArrearsRunInput& input, bool cleanUp,
                      bool archive);
    void CleanUpEmployment(const TArrearsMember& member, const QDate& today);

    TShellContext& context_;
    TRecordFactories& factories_;
    TRegistrationServices& registration_;
    TArrearsSettings settings_;
};
