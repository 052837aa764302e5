// The first edition layer's creation, its fields and properties, and the small switches and tests
// that the rules of the other units of the layer stand on.
#include "dues/edition/CustORVUDuesActivityData.h"

#include "db/connection/tvnDatabase.h"
#include "db/login/ServiceAccount.h"
#include "dues/activity/DuesFields.h"
#include "dues/edition/EditionHelpers.h"
#include "dues/records/DuesFlags.h"
#include "platform/data/Field.h"

using namespace dues;

TCustORVUDuesActivityDataForm::TCustORVUDuesActivityDataForm() {
    DBEnabled = OptionIsOn(QStringLiteral("DeathBenefitEnabled"));
    Reversing = false;
    RoleHasOptionRight = [this](const QString& subObject) {
        auto* application = dynamic_cast<TtvnDatabase*>(BatchSDS.Database());
        if (!application)
            return false;
        return application->IsAdminRole() || application->GetRoleProps(QStringLiteral("OPTION"), subObject) > 0;
    };
    LoginChecked = [this] {
        auto* application = dynamic_cast<TtvnDatabase*>(BatchSDS.Database());
        return application && application->LoginOK();
    };
    AtlSecurityOn = [] { return false; };

    ConfigureDataSet(ChargePaidThisMonthQuery, "ChargePaidThisMonthQuery",
                     "select count(*) as N from CHARGE C join MEMBER_TRANSACTION T on T.TRANSACTION_TABLE_ID = "
                     "C.TRANSACTION_TABLE_ID join TRANSACTION_BATCH B on B.TRANSACTION_BATCH_TABLE_ID = "
                     "T.TRANSACTION_BATCH_TABLE_ID where C.CHARGE_CODE = :Charge_code and C.MEMBER_TABLE_ID = :MemberID "
                     "and C.APPLIED = 'T' and B.BATCH_PERIOD = :BatchPeriod and coalesce(T.VOIDED, 'F') = 'F' and "
                     "bin_and(coalesce(T.STATUS, 0), 4096) <> 4096 and bin_and(coalesce(T.STATUS, 0), 16384) <> 16384");
    ChargePaidThisMonthQuery.SetReadOnly(true);
    ConfigureDataSet(LatestTransactionQuery, "LatestTransactionQuery",
                     "select * from Member_Transaction where Member_Table_ID = :MemID and Transaction_Date > :TransDate "
                     "and bin_and(coalesce(STATUS, 0), 4096) <> 4096 and bin_and(coalesce(STATUS, 0), 8192) <> 8192 and "
                     "bin_and(coalesce(STATUS, 0), 16384) <> 16384 and coalesce(DISPLAY_CODE, '') <> '' and "
                     "DISPLAY_CODE <> 'F'");
    LatestTransactionQuery.SetReadOnly(true);
    ConfigureDataSet(PaymentHistorySDS, "PaymentHistorySDS",
                     "select T.TRANSACTION_TABLE_ID, T.ACTIVITY_CODE, T.VOIDED, B.BATCH_CODE, B.BATCH_PERIOD, B.RECONCILED, "
                     "P.PAYMENT_TYPE_CODE, C.CHARGE_CODE, C.CHARGE_QUANTITY from MEMBER_TRANSACTION T "
                     "left join PAYMENT P on P.TRANSACTION_TABLE_ID = T.TRANSACTION_TABLE_ID "
                     "left join CHARGE C on C.PAYMENT_TABLE_ID = P.PAYMENT_TABLE_ID "
                     "left join TRANSACTION_BATCH B on B.TRANSACTION_BATCH_TABLE_ID = T.TRANSACTION_BATCH_TABLE_ID "
                     "where T.MEMBER_TABLE_ID = :MTID and B.BATCH_PERIOD = :PERIOD and coalesce(T.ACTIVITY_CODE, '') <> 'V'");
    PaymentHistorySDS.SetReadOnly(true);
    ConfigureDataSet(JobClassSDS, "JobClassSDS",
                     "select Job_Class_Code, description2, Job_Class_Description from JOB_CLASS_CODE order by Job_Class_Code");
    JobClassSDS.SetReadOnly(true);
    ConfigureDataSet(MemberCustomBDS, "MemberCustomBDS", "select * from MEMBER_CUSTOM where MEMBER_TABLE_ID = :MEMBER_TABLE_ID");
    MemberCustomBDS.BeforeInsert = [](TDataSet&) { Abort(); };
    MemberCustomBDS.BeforeDelete = [](TDataSet&) { Abort(); };
    // The audit-main rows of a transaction start empty: only this transaction's own rows are written.
    AuditMainBDS.SetSQLText(QStringLiteral("Select * from Audit_Main where Audit_main_Table_ID = -1"));
    InstallIOItemLock();
}

TCustORVUDuesActivityDataForm::~TCustORVUDuesActivityDataForm() = default;

TCustORVUDuesActivityDataForm* TCustORVUDuesActivityDataForm::EditionInstance() {
    return dynamic_cast<TCustORVUDuesActivityDataForm*>(Instance());
}

bool TCustORVUDuesActivityDataForm::CheckedSysdba() {
    return IsDatabaseAdminUser(CurrentUser ? CurrentUser() : QString()) && LoginChecked && LoginChecked();
}

// --- fields of the open transaction

QString TCustORVUDuesActivityDataForm::MemberText(const char* field) {
    if (!MemberBDS.Active() || MemberBDS.IsEmpty())
        return {};
    TField* f = MemberBDS.FindField(QString::fromLatin1(field));
    return f ? f->AsString().trimmed() : QString();
}

QString TCustORVUDuesActivityDataForm::TransactionText(const char* field) {
    if (!TransactionBDS.Active() || TransactionBDS.IsEmpty())
        return {};
    TField* f = TransactionBDS.FindField(QString::fromLatin1(field));
    return f ? f->AsString().trimmed() : QString();
}

QString TCustORVUDuesActivityDataForm::RulesActivity() {
    const QString activity = TransactionText("ACTIVITY_CODE");
    return activity.isEmpty() ? GetPaymentTransactionCode() : activity;
}

qint32 TCustORVUDuesActivityDataForm::TransactionStatus() {
    if (!TransactionBDS.Active() || TransactionBDS.IsEmpty())
        return 0;
    return FlagValue(TransactionBDS.FindField(QStringLiteral("STATUS")));
}

TtvnPeriodType TCustORVUDuesActivityDataForm::LocalPeriodType() {
    const QString text = OptionValue ? OptionValue(QStringLiteral("PeriodTypeStr")).trimmed() : QString();
    return PeriodTypeFromString(text.isEmpty() ? GlobalPeriodTypeString : text);
}

QDate TCustORVUDuesActivityDataForm::BatchPeriod() {
    if (!BatchSDS.Active() || BatchSDS.IsEmpty())
        return {};
    return BatchSDS.FieldByName(QStringLiteral("BATCH_PERIOD"))->AsDate();
}

QString TCustORVUDuesActivityDataForm::RulesMemberType() {
    QString type = MemberText("MEMBER_TYPE_CODE");
    if (AutoAuditBDS.Active() && !AutoAuditBDS.IsEmpty()) {
        const QVariant old = AutoAuditBDS.Lookup(QStringLiteral("TABLE_NAME;FIELD_NAME"),
                                                 QVariantList{QStringLiteral("MEMBER"), QStringLiteral("MEMBER_TYPE_CODE")},
                                                 QStringLiteral("OLD_VALUE"));
        if (old.isValid() && !old.isNull() && old.toString().trimmed() != type)
            type = old.toString().trimmed();
    }
    return type;
}

// --- properties

bool TCustORVUDuesActivityDataForm::Voided() { return IsFlagSet(TransactionStatus(), TransStatus::Voided); }
bool TCustORVUDuesActivityDataForm::Reversed() { return IsFlagSet(TransactionStatus(), TransStatus::Reversed); }
bool TCustORVUDuesActivityDataForm::IsReplacement() { return IsFlagSet(TransactionStatus(), TransStatus::Replacement); }

int TCustORVUDuesActivityDataForm::GetCompliantStatus() {
    FCompliantStatus |= 1;
    return FCompliantStatus;
}

bool TCustORVUDuesActivityDataForm::MemberAllowedTransactions() { return (CompliantStatus() & 8) == 0; }

void TCustORVUDuesActivityDataForm::GetRuleExceptionMessage(QString& text) {
    text = QStringLiteral("\rDues charges are allowed for any member with a paid thru date\rand no rules are enforced "
                          "about arrears and dues payments.");
}

// --- tests of the member and the batch

bool TCustORVUDuesActivityDataForm::InArrears() {
    if (!PaidThruBDS || !PaidThruBDS->Active())
        return false;
    const QVariant value =
        PaidThruBDS->Lookup(QStringLiteral("CHARGE_CODE"), QStringLiteral("D"), QStringLiteral("PAID_THRU_DATE"));
    if (!value.isValid() || value.isNull())
        return false;
    const QDate paidThru = value.toDate();
    // Day 30000 of the date count (18 February 1982) and earlier stand for no date.
    if (!paidThru.isValid() || paidThru <= QDate(1982, 2, 18))
        return false;
    const QDate batchPeriod = BatchPeriod();
    if (!batchPeriod.isValid())
        return false;
    return PeriodCount(LocalPeriodType(), paidThru, batchPeriod) > 3;
}

bool TCustORVUDuesActivityDataForm::BatchHasNotBeenReported() {
    const QDate firstOpen = OptionPeriod(QStringLiteral("FirstOpenPeriod"));
    const QDate batchPeriod = BatchPeriod();
    if (!firstOpen.isValid() || !batchPeriod.isValid())
        return true;
    return PeriodCount(LocalPeriodType(), firstOpen, batchPeriod) >= 0;
}

bool TCustORVUDuesActivityDataForm::IsIOActivity() { return !TransactionText("DISPLAY_CODE").isEmpty(); }

void TCustORVUDuesActivityDataForm::MarkPriorityCharge(bool setOn) {
    if (!UnpaidChargeBDS.Active() || UnpaidChargeBDS.IsEmpty())
        return;
    edition::TProgramEditScope programs(*this);
    VerifyEdit(UnpaidChargeBDS);
    TField* flag = UnpaidChargeBDS.FieldByName(QStringLiteral("CONTROL_FLAG"));
    if (setOn)
        SetFieldFlag(flag, TFlagMask{0x08040006});
    else
        ClearFieldFlag(flag, TFlagMask{0x48040006});
    UnpaidChargeBDS.Post();
}

// --- charge tests of the base

bool TCustORVUDuesActivityDataForm::PaidThruOrderTestApplies() {
    if (UnpaidChargeBDS.Active() && !UnpaidChargeBDS.IsEmpty() &&
        UnpaidChargeBDS.FieldByName(QStringLiteral("CHARGE_CODE"))->AsString() == QStringLiteral("D") &&
        MemberText("MEMBER_TYPE_CODE") == QStringLiteral("FP"))
        return false;
    return TCustDuesActivityDataForm::PaidThruOrderTestApplies();
}

int TCustORVUDuesActivityDataForm::GetChargeQuanToEndOfPeriod(const QString& chargeCode, const QDate& chargeDate) {
    if (MemberText("MEMBER_TYPE_CODE") == QStringLiteral("FP"))
        return 1;
    return TCustDuesActivityDataForm::GetChargeQuanToEndOfPeriod(chargeCode, chargeDate);
}

void TCustORVUDuesActivityDataForm::SetNewChargeControlBits() {
    if (!UnpaidChargeBDS.Active() || UnpaidChargeBDS.IsEmpty())
        return;
    const QString code = UnpaidChargeBDS.FieldByName(QStringLiteral("CHARGE_CODE"))->AsString();
    const QString type = MemberText("MEMBER_TYPE_CODE");
    TFlagMask bits;
    if (code == QStringLiteral("D") && (type == QStringLiteral("FP") || type == QStringLiteral("AP")))
        bits = TFlagMask{0x1180};
    else if (code == QStringLiteral("W"))
        bits = ControlFlag::Discontinuous;
    else
        return;
    TField* flag = UnpaidChargeBDS.FieldByName(QStringLiteral("CONTROL_FLAG"));
    if (IsFlagSet(FlagValue(flag), bits))
        return;
    const bool editing = UnpaidChargeBDS.IsEditing();
    // The program's own mark: the edit rules of the cashier's entries do not apply to it.
    edition::TProgramEditScope programs(*this);
    if (!editing)
        UnpaidChargeBDS.Edit();
    SetFieldFlag(flag, bits);
    if (!editing)
        UnpaidChargeBDS.Post();
}

void TCustORVUDuesActivityDataForm::ComputeUnpaidCharge(const QString& oldChargeCode, const QString& newChargeCode,
                                                        int oldQuan, int newQuan) {
    TCustDuesActivityDataForm::ComputeUnpaidCharge(oldChargeCode, newChargeCode, oldQuan, newQuan);
    SetNewChargeControlBits();
}

void TCustORVUDuesActivityDataForm::ActivityComputeUnpaidCharge(int oldQuan) {
    TCustDuesActivityDataForm::ActivityComputeUnpaidCharge(oldQuan);
    SetNewChargeControlBits();
}
