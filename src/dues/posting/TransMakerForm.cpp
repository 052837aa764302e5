/*
 * Extends the base engine's field marking and dues check. Both flag methods run the base version
 * first and then mark further columns; the dues check asks the base first and queries the Charge
 * table only when the base agrees. That query runs through the engine's shared prepared
 * statements, while the international-office total comes from the charge calculator, which is
 * initialized on first need.
 */
#include "dues/posting/TransMakerForm.h"

#include "db/access/NoBDELiteQuery.h"
#include "dues/pricing/ChargeCalcForm.h"
#include "dues/records/DuesExceptions.h"
#include "platform/data/Field.h"

namespace dues {

TTransMakerForm::TTransMakerForm(TDatabase& updateDatabase) : TORVUTransMakerForm(updateDatabase) {
    ForceConsecutiveMonths = true;
}

void TTransMakerForm::SetMemberFieldFlags() {
    TORVUTransMakerForm::SetMemberFieldFlags();
    for (const char* column : {"LOCAL_CODE", "EMPLOYER_CODE", "INACTIVE_RECORD", "MEMBER_ID", "ZIP", "STATE",
                               "ADDRESS_1_MIXED", "CITY_MIXED", "ADDRESS_1", "CITY", "PLUS_4", "SENIORITY_DATE"})
        MarkMemberField(QString::fromLatin1(column));
}

void TTransMakerForm::SetMemberUnionFieldFlags() {
    TORVUTransMakerForm::SetMemberUnionFieldFlags();
    for (const char* column : {"CASH_ONLY_EXPIRATION", "JOB_CLASS_START_DATE", "EXAM_DATE"})
        MarkMemberUnionField(QString::fromLatin1(column));
}

bool TTransMakerForm::BasicDuesPaymentOK(QString& ErrorMessage) {
    if (!TORVUTransMakerForm::BasicDuesPaymentOK(ErrorMessage))
        return false;
    // The message is set here for the NSF refusal alone; after a refusal by the base it holds
    // whatever the base put there.
    if (!NSFOK(MemberTableID)) {
        ErrorMessage = QStringLiteral("NSF charge exists");
        return false;
    }
    return true;
}

bool TTransMakerForm::NSFOK(int TargetID) {
    TLiteQuery& q = Statements().Open(QStringLiteral("Select count(*) from Charge where (Member_Table_ID=:Member_Table_ID) "
                                                     "and (Charge_Code=:Charge_Code) and (Applied='F')"),
                                      {{QStringLiteral("Member_Table_ID"), TargetID},
                                       {QStringLiteral("Charge_Code"), QStringLiteral("NSF")}});
    // Read before Close, while the query still stands on its row.
    const int count = q.Eof() ? 0 : q.Fields().Field(0)->AsInteger();
    q.Close();
    return count == 0;
}

TMoney TTransMakerForm::GetMeBasicIOTotal(const QDate& TargetDate, const QString& type) {
    if (!MyChargeCalcForm)
        InitializeChargeCalc();
    return MyChargeCalcForm->GetMeBasicIOTotal(TargetDate, type);
}

}  // namespace dues
