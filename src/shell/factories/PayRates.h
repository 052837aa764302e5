#pragma once
// A member's current pay rate and gross wages as new charges take them: the job class's rate or the
// member's own, by the main window's pay-rate source, and the member's gross wages when new charges
// default to them (or the caller forces them).
#include "shell/ShellExport.h"
#include "db/access/NoBDE.h"
#include "platform/data/Money.h"

#include <QDateTime>
#include <QString>

class TShellContext;

struct OSTRIVO_SHELL_EXPORT TRateAndGrossRec {
    TMoney MyRate;
    TMoney MyGross;
};

class OSTRIVO_SHELL_EXPORT TPayRates {
public:
    explicit TPayRates(TShellContext& context);

    TRateAndGrossRec GetCurrentPayRateAndGross(int MemberTableID, const QString& JobClassCode,
                                              const QDateTime& TargetDate, bool ForceGrossWages);
    // The main window's switch: new charges take the member's gross wages.
    bool GetDefaultGrossWages();
    // Opens the member's newest rate row effective on the date, unless it is open for exactly them.
    void OpenMemberRateQuery(int MTID, const QDateTime& TargetDate);

    TQuery GetCurrentJobClassRateQuery;
    TQuery GetCurrentMemberRateQuery;

private:
    TShellContext& context_;
    QString openJobClass_;
    QDateTime jobClassDate_;
    int openMember_ = 0;
    QDateTime memberDate_;
};
