#pragma once
// TAutoChargeRun: the run the program makes. The definition's VARIABLE_QUANTITY "T" takes each
// member's number of charges from the member query's CHARGE_QUANTITY column (a query without it makes
// every member an error row); the charges carry the member's gross wages (his job class's, as of the
// charge's period) and employer.
#include "activities/ActivitiesExport.h"
#include "activities/autocharge/CustAutoChargeRun.h"

namespace activities {

class OSTRIVO_ACTIVITIES_EXPORT TAutoChargeRun : public TCustomAutoChargeRun {
public:
    using TCustomAutoChargeRun::TCustomAutoChargeRun;

protected:
    TMoney GetMemberGross(int memberTableID, const QDate& targetDate) override;
    QString GetMemberEmployerCode(int memberTableID) override;
    void PrepareQuantityDialog(TAutoChargeDialog& dialog) override;
    void BeforeMemberCharges() override;
    void DialogAccepted(const TAutoChargeDialog& dialog) override;

private:
    bool VariableQuantity() const;
};

}  // namespace activities
