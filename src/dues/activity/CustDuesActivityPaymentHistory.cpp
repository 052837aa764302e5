// The member's history of payments as an activity takes a payment back: the history rows of the
// charge's periods erased, and for some payment types the value booked back as a credit priced for
// the member's type; the trial price that books it; and the history view of one charge code.
#include "dues/activity/CustDuesActivityDataForm.h"
#include "db/datasets/GeneratorKeyBlock.h"
#include "dues/activity/DuesFields.h"
#include "dues/records/DuesExceptions.h"
#include "dues/records/DuesFlags.h"
#include "dues/records/DuesKinds.h"
#include "platform/data/ControlsDisabled.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

#include <algorithm>
#include <iterator>
#include <utility>

using namespace dues;

namespace {

const QString kHistoryKey = QStringLiteral("MEMBER_TABLE_ID;CHARGE_CODE;HISTORY_DATE;FIELD_CODE");

// A text as a literal of the filter language: quoted, a quote inside doubled, so the code stays one
// literal whatever it holds.
QString FilterLiteral(const QString& text) {
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

}  // namespace

void TCustDuesActivityDataForm::ConfigureHistoryDataSets() {
    // Every history value is shown as text (type code 1), whatever type its source column has.
    ConfigureDataSet(MemberHistoryStructureSDS, "MemberHistoryStructureSDS",
                     "SELECT S.FIELD_CODE, S.CHARGE_CODE, S.DESCRIPTION, S.FIELD_ORDER, S.TABLE_NAME, S.FIELD_NAME, "
                     "S.CALC_FIELD, S.INTERACTIVE, 1 AS FIELD_DATATYPE FROM MEMBER_HISTORY_STRUCTURE S ORDER BY "
                     "S.FIELD_ORDER");
    MemberHistoryStructureSDS.SetReadOnly(true);
    ConfigureDataSet(MemberHistoryChargePaymentSDS, "MemberHistoryChargePaymentSDS",
                     "Select T.Transaction_Date, P.Payment_Type_Code\n"
                     "From CHARGE C join MEMBER_TRANSACTION T on T.TRANSACTION_TABLE_ID = C.TRANSACTION_TABLE_ID\n"
                     "left join PAYMENT P on P.PAYMENT_TABLE_ID = C.PAYMENT_TABLE_ID\n"
                     "where C.MEMBER_TABLE_ID = :Member_Table_ID and C.CHARGE_CODE = :Charge_Code\n"
                     "Order by T.Transaction_Date");
    MemberHistoryChargePaymentSDS.SetReadOnly(true);
    ConfigureDataSet(HistoryAuditBDS, "HistoryAuditBDS",
                     "SELECT * FROM AUTO_AUDIT_DETAIL WHERE TRANSACTION_TABLE_ID=:TRANSACTION_TABLE_ID");
    ProxyMemberHistoryCDS.SetName(QStringLiteral("ProxyMemberHistoryCDS"));
    DummyPaidThruBDS.SetName(QStringLiteral("DummyPaidThruBDS"));

    // One record per charge code and period, one text field per history field of the structure.
    MemberHistoryPDS.SetName(QStringLiteral("MemberHistoryPDS"));
    MemberHistoryPDS.ValueTable = &MemberHistoryBDS;
    MemberHistoryPDS.StructureTable = &MemberHistoryStructureSDS;
    MemberHistoryPDS.SetParmMasterDataSource(&MemberSource);
    MemberHistoryPDS.MasterKeyFieldNames = QStringLiteral("MEMBER_TABLE_ID");
    MemberHistoryPDS.ExtraKeyFieldNames = QStringLiteral("CHARGE_CODE;HISTORY_DATE");
    // Never stored: the payment-method column has no history row of its own.
    MemberHistoryPDS.IgnoreFieldNames = QStringLiteral("REQUEST_DATE;CalcMethodOfPayment");
    MemberHistoryPDS.ParmCodeFieldName = QStringLiteral("FIELD_CODE");
    MemberHistoryPDS.ParmValueFieldName = QStringLiteral("PARAMETER_STRING");
    MemberHistoryPDS.StructCodeFieldName = QStringLiteral("FIELD_CODE");
    MemberHistoryPDS.StructCodeTypeFieldName = QStringLiteral("FIELD_DATATYPE");
    MemberHistoryPDS.OverrideBuildStructure = [this](TtvnParmDataset& view) {
        view.FieldDefs().Clear();
        view.FieldDefs().Add(QStringLiteral("MEMBER_TABLE_ID"), TFieldType::ftInteger, 0, false);
        view.FieldDefs().Add(QStringLiteral("CHARGE_CODE"), TFieldType::ftString, 35, false);
        view.FieldDefs().Add(QStringLiteral("HISTORY_DATE"), TFieldType::ftDate, 0, false);
        view.FieldDefs().Add(QStringLiteral("REQUEST_DATE"), TFieldType::ftDate, 0, false);
        TDataSet& structure = *view.StructureTable;
        if (!structure.Active())
            structure.Open();
        QStringList made;
        for (structure.First(); !structure.Eof(); structure.Next()) {
            const QString name = F(structure, "FIELD_CODE")->AsString().trimmed();
            if (name.isEmpty() || made.contains(name, Qt::CaseInsensitive) ||
                view.FieldDefs().IndexOf(name) >= 0)
                continue;
            made << name;
            view.FieldDefs().Add(name, TFieldType::ftString, 255, false);
        }
        view.FieldDefs().Add(QStringLiteral("CalcMethodOfPayment"), TFieldType::ftString, 12, false);
    };
    MemberHistoryPDS.BeforeEdit = [this](TDataSet&) { MemberHistoryBeforeEdit(); };
    // History rows go only through ErasePaymentHistory.
    MemberHistoryPDS.BeforeDelete = [](TDataSet&) { Abort(); };
}

// --- erasing the history of a charge's periods

QString TCustDuesActivityDataForm::GetPayTypeGroup(const QString& paymentTypeCode) {
    if (paymentTypeCode.isEmpty())
        return {};
    if (!PaymentTypeBDS.Active())
        PaymentTypeBDS.Open();
    const QVariant group =
        PaymentTypeBDS.Lookup(QStringLiteral("PAYMENT_TYPE_CODE"), paymentTypeCode, QStringLiteral("GROUP_CODE"));
    return group.isValid() && !group.isNull() ? group.toString().trimmed() : QString();
}

void TCustDuesActivityDataForm::OpenMemberHistoryOf(int memberTableId) {
    TParam& memberKey = MemberHistoryBDS.QueryParams().ParamByName(QStringLiteral("MEMBER_TABLE_ID"));
    if (!MemberHistoryBDS.Active() || memberKey.Value().toInt() != memberTableId) {
        memberKey.SetValue(memberTableId);
        ReopenDataset(MemberHistoryBDS);
    }
}

void TCustDuesActivityDataForm::ErasePaymentHistory(const QString& chargeCode, int quantity, bool applied,
                                                    bool eraseValues, const QDate& periodEnd) {
    if (!ChargeTypeClone1.Active() || !ChargeTypeClone1.Locate(QStringLiteral("CHARGE_CODE"), chargeCode))
        return;
    const QString fieldCode = F(ChargeTypeClone1, "FIELD_CODE")->AsString().trimmed();
    if (fieldCode.isEmpty())
        return;
    const QString payTypeField = F(ChargeTypeClone1, "FIELD_CODE_2")->AsString().trimmed();
    const QChar kind = ChargeKindLetter(F(ChargeTypeClone1, "DATE_VARIABLE_TYPE")->AsString());
    const bool periodic = ChargeKindOf(kind) == TChargeKind::Periodic;
    QDate paidThru;
    if (!periodic && PaidThruBDS && PaidThruBDS->Active() && PaidThruBDS->Locate(QStringLiteral("CHARGE_CODE"), chargeCode))
        paidThru = PeriodOf(F(*PaidThruBDS, "PAID_THRU_DATE"));
    const int member = F(MemberBDS, "MEMBER_TABLE_ID")->AsInteger();
    OpenMemberHistoryOf(member);
    TControlsDisabled off(MemberHistoryBDS);
    // One day for the whole erase, and the credits' keys drawn together; both end with the erase (an
    // erase begun inside another keeps the outer one's).
    struct TErasing {
        TCustDuesActivityDataForm& form;
        bool mine;
        explicit TErasing(TCustDuesActivityDataForm& f) : form(f), mine(!f.FErasingDay.isValid()) {
            if (mine)
                form.FErasingDay = form.ChargeDay();
        }
        ~TErasing() {
            if (mine) {
                form.FErasingDay = QDate();
                form.FErasingKeys.clear();
            }
        }
    } erasing(*this);
    // Each period is one step back from the one before, rather than i steps back from the end.
    const TtvnPeriodType periodType = periodic ? KindPeriodType(kind) : ptNone;
    QDate period = periodic ? IncPeriod(periodType, 0, true, periodEnd) : paidThru;
    for (int i = 0; i < quantity; ++i) {
        if (periodic && i > 0)
            period = IncPeriod(periodType, -1, true, period);
        MemberHistoryBDS.CheckBrowseMode();
        QString oldPayType;
        if (!payTypeField.isEmpty() &&
            MemberHistoryBDS.Locate(kHistoryKey, QVariantList{member, chargeCode, period, payTypeField})) {
            if (eraseValues)
                oldPayType = F(MemberHistoryBDS, "PARAMETER_STRING")->AsString().trimmed();
            MemberHistoryBDS.Delete();
        }
        if (!eraseValues || !MemberHistoryBDS.Locate(kHistoryKey, QVariantList{member, chargeCode, period, fieldCode}))
            continue;
        const QString value = F(MemberHistoryBDS, "PARAMETER_STRING")->AsString();
        MemberHistoryBDS.Delete();
        const TMoney amount =
            ChargeAmountForMemberType(chargeCode, F(MemberBDS, "MEMBER_TYPE_CODE")->AsString(), 1, value, period);
        if (GetPayTypeGroup(oldPayType) == QLatin1String("V")) {
            // Keys for this credit and every later period's, in one draw.
            if (FErasingKeys.empty())
                FErasingKeys = GetNextGeneratorKeys(DatabaseAlias(), QStringLiteral("CHARGE"),
                                                    QStringLiteral("CHARGE_TABLE_ID"), quantity - i);
            BookHistoryCredit(amount, applied);
        } else if (oldPayType == QLatin1String("R") && PaidThruBDS && PaidThruBDS->Active() &&
                   PaidThruBDS->Locate(QStringLiteral("CHARGE_CODE"), QStringLiteral("D"))) {
            const int count = F(*PaidThruBDS, "PAID_THRU_COUNT")->AsInteger();
            if (count > 0) {
                PaidThruBDS->Edit();
                F(*PaidThruBDS, "PAID_THRU_COUNT")->SetAsInteger(count - 1);
                PaidThruBDS->Post();
            }
        }
    }
}

void TCustDuesActivityDataForm::BookHistoryCredit(TMoney amount, bool applied) {
    const bool wasInside = std::exchange(InsideComputeChargeRoutine, true);
    try {
        UnpaidChargeBDS.CheckBrowseMode();
        UnpaidChargeBDS.Insert();
        F(UnpaidChargeBDS, "CHARGE_CODE")->SetAsString(QStringLiteral("AD"));
        F(UnpaidChargeBDS, "CHARGE_QUANTITY")->SetAsInteger(1);
        qint32 flags = 0;
        SetFlag(flags, ControlFlag::MayNotEdit);
        SetFlag(flags, ControlFlag::MayNotDelete);
        if (applied)
            SetFlag(flags, ControlFlag::MayNotUnpay);
        F(UnpaidChargeBDS, "CONTROL_FLAG")->SetAsInteger(flags);
        F(UnpaidChargeBDS, "CHARGE_AMOUNT")->SetAsCurrency(TMoney() - amount);
        if (applied) {
            VerifyEdit(PaymentBDS);
            F(UnpaidChargeBDS, "APPLIED")->SetAsString(QStringLiteral("T"));
            F(UnpaidChargeBDS, "PAYMENT_TABLE_ID")->SetValue(F(PaymentBDS, "PAYMENT_TABLE_ID")->Value());
        }
        UnpaidChargeBDS.Post();
    } catch (...) {
        if (UnpaidChargeBDS.IsEditing())
            UnpaidChargeBDS.Cancel();
        InsideComputeChargeRoutine = wasInside;
        throw;
    }
    InsideComputeChargeRoutine = wasInside;
    if (applied)
        Recalc();
}

// --- the trial price

TMoney TCustDuesActivityDataForm::ChargeAmountForMemberType(const QString& chargeCode, const QString& memberTypeCode,
                                                            int quantity, const QString& /*value*/,
                                                            const QDate& periodEnd) {
    if (!UnpaidChargeBDS.Active() || !MemberBDS.Active() || MemberBDS.IsEmpty())
        throw EDuesError(QStringLiteral("No transaction is open."));
    // Pending edits are posted first: the marks then hold everything that was there. The member's
    // history goes back too: the calculator records the values it priced with there.
    TClientDataSet* marked[] = {&UnpaidChargeBDS, &AllChargeItemsBDS, &ChargeTypeLookupBDS, &ChargeTypeItemBDS,
                                &MemberBDS,       &MemberWorkBDS,     &MemberHistoryBDS};
    constexpr int kMarked = int(std::size(marked));
    int marks[kMarked];
    for (int i = 0; i < kMarked; ++i) {
        if (marked[i]->Active())
            marked[i]->CheckBrowseMode();
        marks[i] = marked[i]->Active() ? marked[i]->SavePoint() : -1;
    }
    const bool wasInside = std::exchange(InsideComputeChargeRoutine, true);
    const bool wasTrial = std::exchange(FTrialPricing, true);
    const int unpaidPosition = UnpaidChargeBDS.RecNo();
    auto restore = [&] {
        for (int i = kMarked - 1; i >= 0; --i) {
            TClientDataSet* ds = marked[i];
            if (!ds->Active() || marks[i] < 0)
                continue;
            if (ds->IsEditing())
                ds->Cancel();
            // A set the trial did not change keeps its rows and current record as they are.
            if (ds->SavePoint() == marks[i])
                continue;
            ds->SetSavePoint(std::min(marks[i], ds->SavePoint()));
            ds->Resync();
        }
        if (PaidChargeBDS.Active())
            PaidChargeBDS.Resync();
        if (unpaidPosition > 0 && unpaidPosition <= UnpaidChargeBDS.RecordCount())
            UnpaidChargeBDS.SetRecNo(unpaidPosition);
        InsideComputeChargeRoutine = wasInside;
        FTrialPricing = wasTrial;
    };
    TMoney amount;
    try {
        TControlsDisabled off(UnpaidChargeBDS);
        UnpaidChargeBDS.Insert();
        F(UnpaidChargeBDS, "CHARGE_CODE")->SetAsString(chargeCode);
        F(UnpaidChargeBDS, "CHARGE_QUANTITY")->SetAsInteger(quantity);
        PrepareDummyPaidThru(chargeCode, periodEnd);
        // Pricing for the member's own type leaves the member row alone: no edit to post and take back.
        TField* memberType = F(MemberBDS, "MEMBER_TYPE_CODE");
        if (memberType->AsString() != memberTypeCode) {
            MemberBDS.Edit();
            memberType->SetAsString(memberTypeCode);
        }
        TClientDataSet* items = AllChargeItemsBDS.Active() ? &PrepareTrialChargeItems() : &AllChargeItemsBDS;
        ComputeCharge(F(MemberBDS, "MEMBER_TABLE_ID")->AsInteger(), chargeCode, chargeCode, quantity, quantity, false,
                      &UnpaidChargeBDS, items, &DummyPaidThruBDS, &MemberBDS, &MemberWorkBDS);
        amount = F(UnpaidChargeBDS, "CHARGE_AMOUNT")->AsCurrency();
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return amount;
}

TClientDataSet& TCustDuesActivityDataForm::PrepareTrialChargeItems() {
    int dataFields = 0;
    for (int i = 0; i < AllChargeItemsBDS.FieldCount(); ++i)
        dataFields += AllChargeItemsBDS.Fields()[i]->FieldKind() == fkData;
    if (!FTrialChargeItems.Active() || FTrialChargeItems.FieldCount() != dataFields) {
        FTrialChargeItems.Close();
        FTrialChargeItems.SetName(QStringLiteral("TrialChargeItems"));
        FTrialChargeItems.FieldDefs().Clear();
        for (int i = 0; i < AllChargeItemsBDS.FieldCount(); ++i) {
            TField* field = AllChargeItemsBDS.Fields()[i];
            if (field->FieldKind() == fkData)
                FTrialChargeItems.FieldDefs().Add(field->FieldName(), field->DataType(), field->Size(), false);
        }
        FTrialChargeItems.CreateDataSet();
        FTrialChargeItems.SetLogChanges(false);
    }
    FTrialChargeItems.EmptyDataSet();
    return FTrialChargeItems;
}

void TCustDuesActivityDataForm::PrepareDummyPaidThru(const QString& chargeCode, const QDate& periodEnd) {
    if (!DummyPaidThruBDS.Active()) {
        // The fields of the member's paid-through rows, which the calculator reads.
        TDataSet& shape = PaidThruBDS && PaidThruBDS->Active() ? static_cast<TDataSet&>(*PaidThruBDS)
                                                               : static_cast<TDataSet&>(PaidThruBDSStorage);
        DummyPaidThruBDS.FieldDefs().Clear();
        if (shape.Active()) {
            for (int i = 0; i < shape.FieldCount(); ++i) {
                TField* field = shape.Fields()[i];
                if (field->FieldKind() == fkData)
                    DummyPaidThruBDS.FieldDefs().Add(field->FieldName(), field->DataType(), field->Size(), false);
            }
        } else {
            DummyPaidThruBDS.FieldDefs().Add(QStringLiteral("MEMBER_TABLE_ID"), TFieldType::ftInteger);
            DummyPaidThruBDS.FieldDefs().Add(QStringLiteral("CHARGE_CODE"), TFieldType::ftString, 35);
            DummyPaidThruBDS.FieldDefs().Add(QStringLiteral("PAID_THRU_DATE"), TFieldType::ftDate);
            DummyPaidThruBDS.FieldDefs().Add(QStringLiteral("CHARGE_THRU_DATE"), TFieldType::ftDate);
            DummyPaidThruBDS.FieldDefs().Add(QStringLiteral("PAID_THRU_COUNT"), TFieldType::ftInteger);
            DummyPaidThruBDS.FieldDefs().Add(QStringLiteral("CHARGE_THRU_COUNT"), TFieldType::ftInteger);
        }
        DummyPaidThruBDS.CreateDataSet();
    }
    DummyPaidThruBDS.EmptyDataSet();
    DummyPaidThruBDS.Append();
    if (TField* member = DummyPaidThruBDS.FindField(QStringLiteral("MEMBER_TABLE_ID")))
        member->SetValue(F(MemberBDS, "MEMBER_TABLE_ID")->Value());
    F(DummyPaidThruBDS, "CHARGE_CODE")->SetAsString(chargeCode);
    SetPeriod(F(DummyPaidThruBDS, "CHARGE_THRU_DATE"), periodEnd);
    SetPeriod(F(DummyPaidThruBDS, "PAID_THRU_DATE"), periodEnd);
    DummyPaidThruBDS.Post();
}

// --- the history view

QStringList TCustDuesActivityDataForm::MemberHistoryChargeCodes() {
    QStringList codes;
    if (!ChargeTypeLookupBDS.Active())
        return codes;
    TClientDataSet types;
    types.CloneCursor(ChargeTypeLookupBDS);  // without its filter
    for (types.First(); !types.Eof(); types.Next())
        codes << F(types, "CHARGE_CODE")->AsString();
    return codes;
}

void TCustDuesActivityDataForm::ReOpenMemberHistory(const QString& chargeCode) {
    MemberHistoryPDS.Close();
    MemberHistoryChargePaymentSDS.Close();
    MemberHistoryCode = chargeCode;
    if (!MemberBDS.Active() || MemberBDS.IsEmpty())
        return;
    const QVariant member = F(MemberBDS, "MEMBER_TABLE_ID")->Value();
    MemberHistoryChargePaymentSDS.QueryParams().ParamByName(QStringLiteral("Member_Table_ID")).SetValue(member);
    MemberHistoryChargePaymentSDS.QueryParams().ParamByName(QStringLiteral("Charge_Code")).SetValue(chargeCode);
    MemberHistoryChargePaymentSDS.Open();
    OpenMemberHistoryOf(member.toInt());
    // The fields of this code and those common to every code.
    const QString code = FilterLiteral(chargeCode);
    MemberHistoryStructureSDS.Close();
    MemberHistoryStructureSDS.SetFilter(QStringLiteral("(CHARGE_CODE=%1) Or (CHARGE_CODE IS NULL)").arg(code));
    MemberHistoryStructureSDS.SetFiltered(true);
    MemberHistoryStructureSDS.Open();
    // A code without history fields has no view.
    if (MemberHistoryStructureSDS.IsEmpty())
        return;
    // The view shows the periods of this code only; the history rows themselves stay unfiltered, so
    // that the rules that find a row of another code still find it.
    MemberHistoryPDS.SetFilter(QStringLiteral("(CHARGE_CODE=%1)").arg(code));
    MemberHistoryPDS.SetFiltered(true);
    MemberHistoryPDS.Open();
    LayOutMemberHistoryView();
    MemberHistoryPDS.Last();
}

void TCustDuesActivityDataForm::LayOutMemberHistoryView() {
    for (const char* hidden : {"MEMBER_TABLE_ID", "REQUEST_DATE", "CHARGE_CODE"})
        if (TField* field = MemberHistoryPDS.FindField(QString::fromLatin1(hidden)))
            field->SetVisible(false);
    if (TField* method = MemberHistoryPDS.FindField(QStringLiteral("CalcMethodOfPayment"))) {
        method->SetDisplayLabel(QStringLiteral("Payment~Method"));
        method->SetDisplayWidth(12);
    }
    for (TField* field : MemberHistoryPDS.Fields()) {
        if (field->FieldName() != QLatin1String("HISTORY_DATE") &&
            field->FieldName() != QLatin1String("CalcMethodOfPayment"))
            field->SetDisplayWidth(1);
    }
    const int fieldCount = MemberHistoryPDS.FieldCount();
    for (MemberHistoryStructureSDS.First(); !MemberHistoryStructureSDS.Eof(); MemberHistoryStructureSDS.Next()) {
        TField* field = MemberHistoryPDS.FindField(F(MemberHistoryStructureSDS, "FIELD_CODE")->AsString().trimmed());
        if (!field)
            continue;
        const QString caption = F(MemberHistoryStructureSDS, "DESCRIPTION")->AsString();
        if (!caption.isEmpty())
            field->SetDisplayLabel(caption);
        TField* order = F(MemberHistoryStructureSDS, "FIELD_ORDER");
        if (!order->IsNull())
            field->SetIndex(std::clamp(order->AsInteger(), 0, fieldCount - 1));
    }
    if (TField* date = MemberHistoryPDS.FindField(QStringLiteral("HISTORY_DATE"))) {
        date->SetIndex(0);
        date->SetDisplayWidth(11);
    }
}

void TCustDuesActivityDataForm::MemberHistoryBeforeEdit() {
    if (!ManuallyChangingHistory || ProgrammerEdit)
        return;
    QDate paidThru;
    if (PaidThruBDS && PaidThruBDS->Active()) {
        TClientDataSet rows;
        rows.CloneCursor(*PaidThruBDS);
        if (rows.Locate(QStringLiteral("CHARGE_CODE"), QStringLiteral("D")))
            paidThru = PeriodOf(F(rows, "PAID_THRU_DATE"));
    }
    const bool cachedChanges = MemberHistoryPDS.ChangeCount() > 0 || MemberHistoryBDS.ChangeCount() > 0;
    if (GetChargeThruDate(QStringLiteral("D")) != paidThru && !cachedChanges && IsNewTransaction())
        throw EDuesError(QStringLiteral("Please remove or pay any pending charges before making dues adjustments"));
}
