#pragma once
// The edition's creation of automatic activity batches: definition codes with a behaviour of their
// own. A code containing CHECKOFF (any case) is a payroll-deduction batch: each row a payment with
// dues charges of "D", refused for a member who needs reinstatement, whose status is neither "A"
// nor "W", or whose dues are charged past what is paid; a member in withdrawal returns from it. "Rate
// Change" writes the rows' new rates as member rates instead of transactions. "Withdrawal" withdraws
// from the period after the member's paid-through date. "DROP" transfers out to inactive with a hot
// note "Dropped <date>" on each member and keeps his old charges. For every code the member's status
// follows the activity ("A" active, "H" withdrawn) and "T-I" is the transfer "T" with subcode "I".
#include "activities/ActivitiesExport.h"
#include "activities/autoactivity/AutoActivityCreation.h"

#include <stdexcept>

namespace activities {

// A payroll-deduction row that cannot be posted; it becomes the row's error.
class OSTRIVO_ACTIVITIES_EXPORT ECantMakeORVUDuesException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class OSTRIVO_ACTIVITIES_EXPORT TORVUAutoActivityCreation : public TAutoActivityCreation {
public:
    using TAutoActivityCreation::TAutoActivityCreation;

    static bool IsCheckoff(const QString& code) { return code.toUpper().contains(QLatin1String("CHECKOFF")); }

protected:
    void AddCreateQuestions(TAutoActivityAnswers& answers) override;
    void BeforeCreateRun(dues::TTransMakerForm& engine, const TAutoActivityAnswers& answers) override;
    void BeginMember(dues::TTransMakerForm& engine) override;
    void MemberTransaction(dues::TTransMakerForm& engine, TClientDataSet& rows, const TAutoActivityAnswers& answers) override;
    void AdjustMemberRecord(dues::TTransMakerForm& engine) override;

private:
    QDate returnDate_;
    QDate effectiveDate_;
};

}  // namespace activities
