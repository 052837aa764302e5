// Default charges of the second edition layer: basic dues ('D') and death benefit ("DB") are proposed
// anew for each transaction, so unapplied ones are never kept, a zero one is never paid, and leaving
// them unsaved is no change.
#include "dues/edition/ORVUEXPDuesActivityData.h"

#include "db/access/NoBDELiteQuery.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "dues/activity/DuesFields.h"
#include "dues/activity/PublicDatasetList.h"
#include "dues/records/DuesExceptions.h"
#include "dues/records/DuesKinds.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/ControlsDisabled.h"
#include "platform/data/Field.h"
#include "platform/data/Money.h"

using namespace dues;

namespace {

// Which of a charge change's values to judge: the row as it was for a deletion, else as it is.
QVariant ChangeValue(TChangeRecord& change, TField& field) {
    return change.UpdateKind() == ukDelete ? change.OldValue(field) : change.NewValue(field);
}

// The condition on a member's (:MTID) unapplied default charges, over the CHARGE columns named by
// `prefix`. Written as one member-and-code equality per code, not as a list of codes: so the engine
// seeks both columns of the charges' member-and-code index for each code, where the list would seek
// the member alone and read every charge the member ever had.
QString UnappliedDefaultChargesOf(const QString& prefix) {
    return QStringLiteral("(%1MEMBER_TABLE_ID = :MTID and %1CHARGE_CODE = 'D' or %1MEMBER_TABLE_ID = :MTID and "
                          "%1CHARGE_CODE = 'DB') and %1APPLIED = 'F'")
        .arg(prefix);
}

}  // namespace

bool TORVUEXPDuesActivityDataForm::ThisIsADefaultCharge(const QString& chargeCode) {
    const QString code = chargeCode.trimmed().toUpper();
    return code == QLatin1String("D") || code == QLatin1String("DB");
}

void TORVUEXPDuesActivityDataForm::CleanUpDefaultCharges(int memberTableId) {
    if (memberTableId <= 0)
        return;
    // The items go with their charges in one transaction: no item is ever left without its charge.
    const TSqlParamValues member{{QStringLiteral("MTID"), memberTableId}};
    TDatabase& database = UpdateConnection();
    TTransactionScope scope(database);
    // Found through the charges' member index first: the item statement reads every item row, which a
    // member without unapplied default charges (the usual case) need not pay for.
    if (!HasUnappliedDefaultCharges(database, memberTableId)) {
        scope.Commit();
        return;
    }
    ExecOne(database,
            QStringLiteral("delete from CHARGE_ITEM where CHARGE_TABLE_ID in (select C.CHARGE_TABLE_ID from CHARGE C "
                           "where %1)")
                .arg(UnappliedDefaultChargesOf(QStringLiteral("C."))),
            member);
    ExecOne(database,
            QStringLiteral("delete from CHARGE where %1").arg(UnappliedDefaultChargesOf(QString())),
            member);
    scope.Commit();
}

bool TORVUEXPDuesActivityDataForm::HasUnappliedDefaultCharges(TDatabase& database, int memberTableId) {
    if (defaultChargeCheck_ && defaultChargeCheck_->DatabaseName() != database.DatabaseName) {
        defaultChargeCheck_->Close();
        defaultChargeCheck_->Unprepare();
        defaultChargeCheck_.reset();
    }
    if (!defaultChargeCheck_) {
        auto check = std::make_unique<TLiteQuery>();
        check->SetDatabaseName(database.DatabaseName);
        check->SetSQLText(QStringLiteral("select count(*) from CHARGE where %1").arg(UnappliedDefaultChargesOf(QString())));
        defaultChargeCheck_ = std::move(check);
    }
    TLiteQuery& check = *defaultChargeCheck_;
    check.ParamByName(QStringLiteral("MTID")).SetValue(memberTableId);
    try {
        check.Open();
    } catch (...) {
        // A statement that no longer fits the database (another attachment changed the table) is let
        // go: the next call prepares it anew.
        defaultChargeCheck_.reset();
        throw;
    }
    const bool found = !check.Eof() && check.FieldCount() > 0 && check.Fields()[0]->AsInteger() > 0;
    check.Close();
    return found;
}

void TORVUEXPDuesActivityDataForm::RemoveDefaultCharges() {
    if (!UnpaidChargeBDS.Active())
        return;
    TControlsDisabled quiet(UnpaidChargeBDS);
    const bool wasReadOnly = UnpaidChargeBDS.ReadOnly();
    UnpaidChargeBDS.SetReadOnly(false);
    UnpaidChargeBDS.First();
    while (!UnpaidChargeBDS.Eof()) {
        const bool remove = F(UnpaidChargeBDS, "CHARGE_QUANTITY")->AsInteger() == 0 ||
                            ThisIsADefaultCharge(F(UnpaidChargeBDS, "CHARGE_CODE")->AsString());
        if (!remove) {
            UnpaidChargeBDS.Next();
            continue;
        }
        const int before = UnpaidChargeBDS.RecordCount();
        try {
            UnpaidChargeBDS.Delete();
        } catch (const std::exception& e) {
            Log(QStringLiteral("A default charge was left in the unpaid list: ") + QString::fromUtf8(e.what()));
        }
        // A charge the delete rules kept is passed.
        if (UnpaidChargeBDS.RecordCount() == before)
            UnpaidChargeBDS.Next();
    }
    UnpaidChargeBDS.SetReadOnly(wasReadOnly);
    UnpaidChargeBDS.First();
}

void TORVUEXPDuesActivityDataForm::OpenTransactionDetails() {
    const bool refreshing = RefreshingDetailsFromMemberFormChanges && RefreshingDetailsFromMemberFormChanges();
    employerNames_.clear();  // names may have changed since the last transaction
    if (refreshing || !RemovesDefaultChargesOnOpen) {
        TCustORVUDuesActivityDataForm::OpenTransactionDetails();
        InstallFormulaInputHandlers();
        SetPeriodDisplayFormats();
        return;
    }
    if (TransactionBDS.Active() && !TransactionBDS.IsEmpty()) {
        TField* member = TransactionBDS.FieldByName(QStringLiteral("MEMBER_TABLE_ID"));
        try {
            CleanUpDefaultCharges(member->IsNull() ? 0 : member->AsInteger());
        } catch (const std::exception& e) {
            // Another workstation holds them in its save: they are read as they stand.
            Log(QStringLiteral("The member's unapplied default charges were not removed: ") +
                QString::fromUtf8(e.what()));
        }
    }
    TCustORVUDuesActivityDataForm::OpenTransactionDetails();
    RemoveDefaultCharges();
    InstallFormulaInputHandlers();
    SetPeriodDisplayFormats();
}

bool TORVUEXPDuesActivityDataForm::BatchPeriodNotCurrent() {
    if (!BatchSDS.Active() || BatchSDS.IsEmpty())
        return false;
    const QDate today = Today ? Today() : QDate::currentDate();
    const QDate monthEnd(today.year(), today.month(), today.daysInMonth());
    return PeriodOf(F(BatchSDS, "BATCH_PERIOD")) != monthEnd;
}

void TORVUEXPDuesActivityDataForm::SetPeriodDisplayFormats() {
    // The fields are made anew when their data sets open.
    if (TField* period = PaidChargeBDS.FindField(QStringLiteral("PAID_THRU_DATE")))
        period->SetDisplayFormat(QStringLiteral("mm/yyyy"));
    if (TField* period = BatchSDS.FindField(QStringLiteral("BATCH_PERIOD")))
        period->SetDisplayFormat(QStringLiteral("mm/yyyy"));
}

bool TORVUEXPDuesActivityDataForm::PayCharge() {
    if (DoingAutoPay && UnpaidChargeBDS.Active() && !UnpaidChargeBDS.IsEmpty() &&
        ThisIsADefaultCharge(F(UnpaidChargeBDS, "CHARGE_CODE")->AsString()) &&
        Magnitude(Money(UnpaidChargeBDS, "CHARGE_AMOUNT")) < TMoney::FromTicks(50))
        return false;
    return TCustORVUDuesActivityDataForm::PayCharge();
}

void TORVUEXPDuesActivityDataForm::PublicValidateUnpaidChargeForPayment(TPublicDatasetList& list,
                                                                       const QString& activityCode, QString& result) {
    QString dropped;
    TCustORVUDuesActivityDataForm::PublicValidateUnpaidChargeForPayment(list, activityCode, dropped);
    result.clear();
    // A transaction whose activity was never set up is a payment.
    const QString activity = activityCode.isEmpty() ? RulesActivity() : activityCode;
    if (activity != QLatin1String("X"))
        return;
    TClientDataSet* charges = list.UnpaidChargeDataset ? list.UnpaidChargeDataset : &UnpaidChargeBDS;
    if (!charges->Active() || charges->IsEmpty())
        return;
    if (ThisIsADefaultCharge(F(*charges, "CHARGE_CODE")->AsString()) &&
        Magnitude(Money(*charges, "CHARGE_AMOUNT")) < TMoney::FromTicks(10))
        throw EChargeException(QStringLiteral("Charge amount is required for this charge."));
}

bool TORVUEXPDuesActivityDataForm::DatasetHasChanges(TClientDataSet* dataSet, bool cancel) {
    const bool changed = TCustORVUDuesActivityDataForm::DatasetHasChanges(dataSet, cancel);
    if (cancel || !changed || RulesActivity() != QLatin1String("X"))
        return changed;
    if (dataSet == &AllChargeItemsBDS)
        return false;
    if (dataSet != AllChargesCDS.get())
        return changed;
    TField* code = dataSet->FieldByName(QStringLiteral("CHARGE_CODE"));
    TField* applied = dataSet->FieldByName(QStringLiteral("APPLIED"));
    for (TChangeRecord& change : dataSet->PendingChanges()) {
        const bool isDefault = ThisIsADefaultCharge(ChangeValue(change, *code).toString());
        const bool isApplied = ChangeValue(change, *applied).toString() == QLatin1String("T");
        if (!isDefault || isApplied)
            return true;
    }
    return false;
}
