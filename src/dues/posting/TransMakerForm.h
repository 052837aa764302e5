#pragma once
// TTransMakerForm: the transaction engine that callers create. It reads the member's address and
// union columns too, refuses basic dues for a member with an unpaid "NSF" charge, and offers the
// calculator's basic international-office total.
#include "dues/DuesExport.h"
#include "dues/posting/ORVUTransMakerForm.h"

namespace dues {

class OSTRIVO_DUES_EXPORT TTransMakerForm : public TORVUTransMakerForm {
public:
    explicit TTransMakerForm(TDatabase& updateDatabase);

    // Kept for the callers; the engine itself does not use them.
    TMoney BatchCheckAmount;
    int ErrorCount = 0;
    QString MemberEmpID;

    void SetMemberFieldFlags() override;
    void SetMemberUnionFieldFlags() override;
    bool BasicDuesPaymentOK(QString& ErrorMessage) override;

    // True when the member has no unapplied "NSF" charge.
    bool NSFOK(int TargetID);
    // The charge calculator's basic international-office total for the member type and date.
    TMoney GetMeBasicIOTotal(const QDate& TargetDate, const QString& MemberType);
    // An entry point without a body in this edition: it makes nothing and answers 0.
    int MakeMeATransaction() { return 0; }
};

}  // namespace dues
