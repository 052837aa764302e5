#pragma once
// The member screen's way to the dues engine's calculator, which the record screens do not see: the
// entry installs a factory of calculators in its install call. Until it does (a batch caller, the
// record screens alone) no calculator is made: the owed grid shows no dues and no death benefits,
// only the unpaid charges, and the dues-and-fees detail says that it is not in this build yet.
#include "records/RecordsExport.h"
#include "platform/data/Money.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// The member's side of every question: what the calculator prices dues for.
struct OSTRIVO_RECORDS_EXPORT TMemberDuesFacts {
    int MemberTableID = 0;
    QString JobClass;
    QString SystemCouncil;
    QString MemberType;
    QDate PaidThru;
};

struct OSTRIVO_RECORDS_EXPORT TMemberOwed {
    int Quantity = 0;
    TMoney Amount;
    int CurrentCount = 0;  // death benefits: the office's current count
};

class OSTRIVO_RECORDS_EXPORT IMemberDuesCalc {
public:
    virtual ~IMemberDuesCalc() = default;
    // Months of basic dues owed up to now and their amount.
    virtual TMemberOwed DuesOwed(const TMemberDuesFacts& member) = 0;
    // Basic dues of `months` months after the paid-through date.
    virtual TMoney BasicDuesOf(const TMemberDuesFacts& member, int months) = 0;
    virtual TMemberOwed DeathBenefitsOwed(int paidCount) = 0;
    virtual TMoney DeathBenefitsAmount(int paidCount, int quantity) = 0;
    // Shows the outstanding dues and fees of the member; `caption` names the member on the list.
    virtual void ShowDuesOwedDetail(const TMemberDuesFacts& member, int monthsOwed, int dbCount, bool doDBs,
                                    TMoney creditBalance, const QString& caption) = 0;
};

using TMemberDuesCalcFactory = std::function<std::unique_ptr<IMemberDuesCalc>()>;
// Installs the factory; an empty one restores the default (none).
OSTRIVO_RECORDS_EXPORT void SetMemberDuesCalcFactory(TMemberDuesCalcFactory factory);
// A calculator from the installed factory; null without one.
OSTRIVO_RECORDS_EXPORT std::unique_ptr<IMemberDuesCalc> MakeMemberDuesCalc();
