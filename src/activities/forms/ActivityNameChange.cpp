/*
 * Lets the person correct a member's name, SSN, job class, balance and paid-through values and
 * records what was changed. The paid-through values are edited in a local copy, LocalPaidThruCDS,
 * which holds one row for each charge type and is shown by two grids through a filter. Edited rows
 * are marked and written back by ApplyLocalPaidThru, from ShakeFocus or ValidateActivity. The name
 * and SSN are compared with their old values during validation, and the SSN and address again when
 * the member is posted.
 */
#include "activities/forms/ActivityNameChange.h"

#include "activities/chooser/CustomActivityChoiceForm.h"
#include "activities/forms/ActivityDBDateEdit.h"
#include "activities/forms/ActivityDiffInFee.h"
#include "activities/forms/ActivityLocalRules.h"
#include "activities/forms/ActivityPaymentOnly.h"
#include "components/edits/DBPictureEdit.h"
#include "components/grid/tvnDBGrid.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/edition/CustORVUDuesActivityData.h"
#include "dues/records/DuesExceptions.h"
#include "framework/genutil/GenUtilSSN.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "records/controls/DBControls.h"
#include "records/dialogs/GetMeAnSSN.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The paid-through kinds that are periods.
bool IsPeriodKind(const QString& kind) {
    // "C" stands in the list but is ruled out again, because its rows hold a count and not a date.
    // "M" gives true; "C", "Z", an empty kind and a longer text give false.
    return kind.size() == 1 && QStringLiteral("4BCFHMQSWY").contains(kind) && kind != QLatin1String("C");
}

// The fields of the name and SSN whose change the international office is told of, with the detail
// that keeps the old value.
struct TWatched {
    const char* field;
    const char* detail;
};
// A further field whose change is to be reported needs an entry here and a matching detail field
// that can hold its old value.
constexpr TWatched kWatched[] = {{"LAST_NAME_MIXED", "OLD_LAST_NAME"},
                                 {"NAME_SUFFIX_MIXED", "OLD_SUFFIX"},
                                 {"FIRST_NAME_MIXED", "OLD_FIRST_NAME"},
                                 {"MI", "OLD_MI"},
                                 {"MEMBER_ID", "OLD_SSN"}};

// Null and invalid values become an empty text, so a field that was null and one that is blank
// compare as equal.
QString Text(const QVariant& v) { return v.isValid() && !v.isNull() ? v.toString().trimmed() : QString(); }

}  // namespace

TActivityNameChangeForm::TActivityNameChangeForm(QWidget* parent)
    : TCustORVUActivityMemberDetailForm(parent, QStringLiteral("TActivityNameChangeForm")) {
    TDataSource* member = &DuesActivityDF->MemberSource;
    MasterActivityDatePeriodSpin->setReadOnly(true);
    ActivityPageControl->setTabText(ActivityPageControl->indexOf(MemberInfoSheet), QStringLiteral("Member &Info"));
    Caption(QStringLiteral("Suffix"), MemberGroup, 366, 60, 40);
    SuffixCombo = new TDBComboBox(MemberGroup);
    SuffixCombo->setObjectName(QStringLiteral("SuffixCombo"));
    SuffixCombo->setEditable(true);
    SuffixCombo->addItems({QString(), QStringLiteral("Jr."), QStringLiteral("Sr."), QStringLiteral("III"), QStringLiteral("II")});
    SuffixCombo->SetDataSource(member);
    SuffixCombo->SetDataField(QStringLiteral("NAME_SUFFIX_MIXED"));
    Place(SuffixCombo, MemberGroup, 366, 76, 50);
    MemberGroup->resize(430, 150);
    Caption(QStringLiteral("Local Number"), MemberInfoSheet, 8, 160);
    LocalNumberEdit = new TDBPictureEdit(MemberInfoSheet);
    LocalNumberEdit->setObjectName(QStringLiteral("LocalNumberEdit"));
    LocalNumberEdit->SetDataSource(member);
    LocalNumberEdit->SetDataField(QStringLiteral("LOCAL_CODE"));
    Place(LocalNumberEdit, MemberInfoSheet, 100, 156, 60);
    Caption(QStringLiteral("Initiation Date"), MemberInfoSheet, 170, 160);
    InitiationDateEdit = new TActivityDBDateEdit(MemberInfoSheet);
    InitiationDateEdit->setObjectName(QStringLiteral("InitiationDateEdit"));
    InitiationDateEdit->SetDataSource(member);
    InitiationDateEdit->SetDataField(QStringLiteral("INITIATION_DATE"));
    Place(InitiationDateEdit, MemberInfoSheet, 262, 156, 120);
    Caption(QStringLiteral("Job Classification"), MemberInfoSheet, 4, 188, 96);
    JobCodeLookupDlg = new TDBComboBox(MemberInfoSheet);
    JobCodeLookupDlg->setObjectName(QStringLiteral("JobCodeLookupDlg"));
    JobCodeLookupDlg->SetDataSource(member);
    JobCodeLookupDlg->SetDataField(QStringLiteral("JOB_CLASS_CODE"));
    JobCodeLookupDlg->OnDropDown = [this] { FillJobClasses(*JobCodeLookupDlg); };
    Place(JobCodeLookupDlg, MemberInfoSheet, 100, 184, 150);
    Caption(QStringLiteral("Job Class Date"), MemberInfoSheet, 260, 188);
    JobClassDateEdit = new TActivityDBDateEdit(MemberInfoSheet);
    JobClassDateEdit->setObjectName(QStringLiteral("JobClassDateEdit"));
    // The job class date belongs to the member's union record, so this edit has its own source;
    // the class itself is on the member.
    JobClassDateEdit->SetDataSource(&MemberUnionSource);
    JobClassDateEdit->SetDataField(QStringLiteral("JOB_CLASS_START_DATE"));
    Place(JobClassDateEdit, MemberInfoSheet, 352, 184, 120);
    // The SSN is changed through its dialog (which checks the format and that no one else holds it).
    SSNGroup->show();
    SSNEdit->SetReadOnly(true);
    SSNEditButton = new QPushButton(QStringLiteral("..."), SSNGroup);
    SSNEditButton->setObjectName(QStringLiteral("SSNEditButton"));
    Place(SSNEditButton, SSNGroup, 150, 16, 24);
    SSNEdit->resize(140, 22);
    connect(SSNEditButton, &QPushButton::clicked, this, [this] { SSNEditButtonClick(); });

    AddressSheet = new QWidget;
    AddressSheet->setObjectName(QStringLiteral("AddressSheet"));
    ActivityPageControl->addTab(AddressSheet, QStringLiteral("Address / P&hone"));
    PaidThruSheet = new QWidget;
    PaidThruSheet->setObjectName(QStringLiteral("PaidThruSheet"));
    auto* paidThruLayout = new QVBoxLayout(PaidThruSheet);
    paidThruLayout->addWidget(new QLabel(QStringLiteral("Edit paid thru dates or cumulative counts"), PaidThruSheet));
    LocalPaidThruSource.SetDataSet(&LocalPaidThruCDS);
    PaidThruGrid = new TtvnDBGrid(PaidThruSheet);
    PaidThruGrid->setObjectName(QStringLiteral("PaidThruGrid"));
    // This grid and the one on the Financial page share one dataset, hence one cursor, one filter
    // and one edit state. The page change below has to set the filter for the page that is shown.
    PaidThruGrid->SetDataSource(&LocalPaidThruSource);
    paidThruLayout->addWidget(PaidThruGrid);
    ActivityPageControl->addTab(PaidThruSheet, QStringLiteral("Pd Thru Dates"));
    FinancialSheet = new QWidget;
    FinancialSheet->setObjectName(QStringLiteral("FinancialSheet"));
    auto* financialLayout = new QVBoxLayout(FinancialSheet);
    financialLayout->addWidget(new QLabel(QStringLiteral("Edit Amounts"), FinancialSheet));
    FinancialGrid = new TtvnDBGrid(FinancialSheet);
    FinancialGrid->setObjectName(QStringLiteral("FinancialGrid"));
    FinancialGrid->SetDataSource(&LocalPaidThruSource);
    financialLayout->addWidget(FinancialGrid);
    financialLayout->addWidget(new QLabel(QStringLiteral("Account Balance"), FinancialSheet));
    CreditBalanceEdit = new TDBPictureEdit(FinancialSheet);
    CreditBalanceEdit->setObjectName(QStringLiteral("CreditBalanceEdit"));
    CreditBalanceEdit->SetDataSource(member);
    CreditBalanceEdit->SetDataField(QStringLiteral("CREDIT_BALANCE"));
    connect(CreditBalanceEdit, &QLineEdit::editingFinished, this, [this] { CreditBalanceEditExit(); });
    financialLayout->addWidget(CreditBalanceEdit);
    ActivityPageControl->addTab(FinancialSheet, QStringLiteral("Financial"));
    connect(ActivityPageControl, &QTabWidget::currentChanged, this, [this](int index) {
        // An open row is posted before the page changes, so its values and its WasEdited mark are
        // in place before the filter may hide it.
        if (LocalPaidThruCDS.Active() && LocalPaidThruCDS.IsEditing())
            LocalPaidThruCDS.Post();
        QWidget* page = ActivityPageControl->widget(index);
        if (page == PaidThruSheet || page == FinancialSheet)
            ShowRowsFor(page == PaidThruSheet);
    });

    // The columns have to be defined before BuildLocalPaidThru calls CreateDataSet. Text columns
    // are 60 wide; the other types need no size.
    for (const auto& [name, type] :
         {std::pair{"CHARGE_CODE", TFieldType::ftString}, std::pair{"DESCRIPTION", TFieldType::ftString},
          std::pair{"PAID_THRU_DATE", TFieldType::ftDate}, std::pair{"PAID_THRU_COUNT", TFieldType::ftSmallint},
          std::pair{"CHARGE_AMOUNT", TFieldType::ftCurrency}, std::pair{"PAID_AMOUNT", TFieldType::ftCurrency},
          std::pair{"PAID_AMOUNT_OTHER1", TFieldType::ftCurrency}, std::pair{"DATE_VARIABLE_TYPE", TFieldType::ftString},
          std::pair{"WasEdited", TFieldType::ftBoolean}})
        LocalPaidThruCDS.FieldDefs().Add(QString::fromLatin1(name), type,
                                         type == TFieldType::ftString ? 60 : 0);
    LocalPaidThruCDS.AfterScroll = [this](TDataSet&) { ApplyRowRules(); };
    // Posts made while the rows are being loaded, or while their mark is being reset, must not
    // count as edits; FDoneSettingUp is false during both.
    LocalPaidThruCDS.BeforePost = [this](TDataSet& rows) {
        if (FDoneSettingUp)
            rows.FieldByName(QStringLiteral("WasEdited"))->SetAsBoolean(true);
    };
    // This takes effect at once and does not wait for ApplyLocalPaidThru, which walks the
    // remaining rows and would not meet the deleted one. The code can still be read because the
    // row is current until the delete is done.
    LocalPaidThruCDS.BeforeDelete = [this](TDataSet& rows) {
        // Deleting a row deletes the member's paid-through row of the code.
        LocalActivityChoiceForm->Charges().SetMemberPaidThru(rows.FieldByName(QStringLiteral("CHARGE_CODE"))->AsString(),
                                                             activities::kDeletePaidThruRow,
                                                             activities::kDeletePaidThruRow, true, true, false);
    };
    LocalPaidThruCDS.SetOnFilterRecord([this](TDataSet& rows, bool& accept) {
        // ApplyLocalPaidThru sets this flag to reach the edited rows of both pages in one pass.
        if (FIgnoreFilter) {
            accept = true;
            return;
        }
        const QString kind = rows.FieldByName(QStringLiteral("DATE_VARIABLE_TYPE"))->AsString().trimmed();
        // A "Q" or "C" row shows on the paid-through page, a "Z" row on the Financial page. A row
        // with an empty or any other kind shows on neither.
        accept = !kind.isEmpty() && (FfilterForPaidthru ? (IsPeriodKind(kind) || kind == QLatin1String("C"))
                                                        : kind == QLatin1String("Z"));
    });
}

void TActivityNameChangeForm::AfterCreate() {
    TCustORVUActivityMemberDetailForm::AfterCreate();
    TCustDuesActivityDataForm& m = Module();
    // The job class date edit writes to this record, so it is put into edit mode before the person
    // reaches the page.
    if (m.MemberUnionBDS.Active())
        EnsureEditing(m.MemberUnionBDS);
    BuildLocalPaidThru();
    SetDenyPaymentTab(true);
}

void TActivityNameChangeForm::FormShow() { TCustORVUActivityMemberDetailForm::FormShow(); }

// Rebuilds the local rows: one for each charge type, filled from the member's paid-through row of
// the same code where there is one. A type without such a row stays empty, so the person can enter
// a first value.
void TActivityNameChangeForm::BuildLocalPaidThru() {
    TCustDuesActivityDataForm& m = Module();
    FDoneSettingUp = false;
    if (LocalPaidThruCDS.Active())
        LocalPaidThruCDS.Close();
    LocalPaidThruCDS.CreateDataSet();
    // Clones have their own cursor, so walking and searching them does not move the shared
    // datasets that other controls show.
    TClientDataSet types;
    types.CloneCursor(m.ChargeTypeClone2);
    TClientDataSet paidThru;
    if (m.PaidThruBDS && m.PaidThruBDS->Active())
        paidThru.CloneCursor(*m.PaidThruBDS);
    for (types.First(); !types.Eof(); types.Next()) {
        const QString code = types.FieldByName(QStringLiteral("CHARGE_CODE"))->AsString().trimmed();
        const QString kind = types.FindField(QStringLiteral("DATE_VARIABLE_TYPE"))
                                 ? types.FieldByName(QStringLiteral("DATE_VARIABLE_TYPE"))->AsString().trimmed()
                                 : QString();
        LocalPaidThruCDS.Append();
        LocalPaidThruCDS.FieldByName(QStringLiteral("CHARGE_CODE"))->SetAsString(code);
        if (TField* description = types.FindField(QStringLiteral("DESCRIPTION")))
            LocalPaidThruCDS.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(description->AsString());
        LocalPaidThruCDS.FieldByName(QStringLiteral("DATE_VARIABLE_TYPE"))->SetAsString(kind);
        if (paidThru.Active() && paidThru.Locate(QStringLiteral("CHARGE_CODE"), code, {loCaseInsensitive})) {
            // Kind "C" takes the count and all others the date, so one of the two columns stays
            // empty in each row.
            if (kind == QLatin1String("C"))
                LocalPaidThruCDS.FieldByName(QStringLiteral("PAID_THRU_COUNT"))
                    ->SetValue(paidThru.FieldByName(QStringLiteral("PAID_THRU_COUNT"))->Value());
            else
                LocalPaidThruCDS.FieldByName(QStringLiteral("PAID_THRU_DATE"))
                    ->SetValue(paidThru.FieldByName(QStringLiteral("PAID_THRU_DATE"))->Value());
            for (const char* money : {"CHARGE_AMOUNT", "PAID_AMOUNT", "PAID_AMOUNT_OTHER1"})
                LocalPaidThruCDS.FieldByName(QString::fromLatin1(money))
                    ->SetValue(paidThru.FieldByName(QString::fromLatin1(money))->Value());
        }
        LocalPaidThruCDS.Post();
    }
    // The code and description can be locked only after the loop, which writes them itself.
    LocalPaidThruCDS.FieldByName(QStringLiteral("CHARGE_CODE"))->SetReadOnly(true);
    LocalPaidThruCDS.FieldByName(QStringLiteral("DESCRIPTION"))->SetReadOnly(true);
    LocalPaidThruCDS.SetFiltered(true);
    LocalPaidThruCDS.First();
    // The save point marks the untouched state. ApplyLocalPaidThru compares with it to see whether
    // there is anything to do, and RevertingActivity goes back to it.
    FStartPoints = LocalPaidThruCDS.SavePoint();
    FDoneSettingUp = true;
    // Called by hand because the scroll events during the loading were ignored.
    ApplyRowRules();
}

// Read-only is a property of the field, not of the row, so it has to be set again for each row the
// cursor reaches. A "C" row opens the count and locks the date, the other kinds the reverse, and
// an "ASMT" row locks the count, the date and the amounts.
void TActivityNameChangeForm::ApplyRowRules() {
    if (!FDoneSettingUp || !LocalPaidThruCDS.Active() || LocalPaidThruCDS.IsEmpty())
        return;
    const QString kind = LocalPaidThruCDS.FieldByName(QStringLiteral("DATE_VARIABLE_TYPE"))->AsString().trimmed();
    const bool count = kind == QLatin1String("C");
    const bool assessment = LocalPaidThruCDS.FieldByName(QStringLiteral("CHARGE_CODE"))->AsString().trimmed() ==
                            QLatin1String("ASMT");
    LocalPaidThruCDS.FieldByName(QStringLiteral("PAID_THRU_COUNT"))->SetReadOnly(!count || assessment);
    LocalPaidThruCDS.FieldByName(QStringLiteral("PAID_THRU_DATE"))->SetReadOnly(count || assessment);
    for (const char* money : {"CHARGE_AMOUNT", "PAID_AMOUNT", "PAID_AMOUNT_OTHER1"})
        LocalPaidThruCDS.FieldByName(QString::fromLatin1(money))->SetReadOnly(assessment);
}

void TActivityNameChangeForm::ShowRowsFor(bool paidThruDates) {
    FfilterForPaidthru = paidThruDates;
    // The filter is switched off and on so that the rows are tested again; changing
    // FfilterForPaidthru alone would leave the old selection standing.
    LocalPaidThruCDS.SetFiltered(false);
    LocalPaidThruCDS.SetFiltered(true);
    LocalPaidThruCDS.First();
}

// Writes the rows marked WasEdited back to the member's paid-through data. It may be called
// repeatedly: marks are cleared as rows are written, and with no change since the last save point
// it returns early.
void TActivityNameChangeForm::ApplyLocalPaidThru() {
    if (!LocalPaidThruCDS.Active())
        return;
    // The row still being typed is posted first; otherwise its change would be neither in the save
    // point compared next nor marked as edited.
    if (LocalPaidThruCDS.IsEditing())
        LocalPaidThruCDS.Post();
    if (LocalPaidThruCDS.SavePoint() == FStartPoints)
        return;
    TCustDuesActivityDataForm& m = Module();
    activities::TActivityCharges& charges = LocalActivityChoiceForm->Charges();
    const bool wasEditing = m.ProgrammerEdit;
    m.SetProgrammerEdit(true);
    // From here the filter lets all rows through, so edits on the page that is not shown are
    // written too.
    FIgnoreFilter = true;
    LocalPaidThruCDS.SetFiltered(false);
    LocalPaidThruCDS.SetFiltered(true);
    // Brings back the page's filter and the former edit mode, also when one of the calls in the
    // loop throws.
    struct TRestore {
        TActivityNameChangeForm& form;
        TCustDuesActivityDataForm& m;
        bool editing;
        ~TRestore() {
            form.FIgnoreFilter = false;
            form.LocalPaidThruCDS.SetFiltered(false);
            form.LocalPaidThruCDS.SetFiltered(true);
            m.SetProgrammerEdit(editing);
        }
    } restore{*this, m, wasEditing};
    for (LocalPaidThruCDS.First(); !LocalPaidThruCDS.Eof(); LocalPaidThruCDS.Next()) {
        TField* edited = LocalPaidThruCDS.FieldByName(QStringLiteral("WasEdited"));
        if (!edited->AsBoolean())
            continue;
        const QString code = LocalPaidThruCDS.FieldByName(QStringLiteral("CHARGE_CODE"))->AsString().trimmed();
        const QString kind = LocalPaidThruCDS.FieldByName(QStringLiteral("DATE_VARIABLE_TYPE"))->AsString().trimmed();
        // Unpaid charges of the code were made for the old value, so they go before the new one is
        // written.
        m.DeleteUnpaidCharges(code, true);
        if (kind == QLatin1String("C")) {
            const int count = LocalPaidThruCDS.FieldByName(QStringLiteral("PAID_THRU_COUNT"))->AsInteger();
            // The same count is passed for both arguments: a typed 7 is sent as 7 and 7. The date
            // branch passes its date twice in the same way.
            charges.SetMemberPaidThruCounts(code, count, count, true, true);
        } else if (kind == QLatin1String("Z")) {
            m.SetPaidthruMoney(code, LocalPaidThruCDS.FieldByName(QStringLiteral("PAID_AMOUNT"))->AsCurrency(),
                               LocalPaidThruCDS.FieldByName(QStringLiteral("CHARGE_AMOUNT"))->AsCurrency(),
                               LocalPaidThruCDS.FieldByName(QStringLiteral("PAID_AMOUNT_OTHER1"))->AsCurrency(), true, true,
                               true);
            // The amounts are left in an open edit in some cases, so the row is posted before the
            // next one is handled.
            if (m.PaidThruBDS && m.PaidThruBDS->IsEditing())
                m.PaidThruBDS->Post();
        } else {
            TField* date = LocalPaidThruCDS.FieldByName(QStringLiteral("PAID_THRU_DATE"));
            // An emptied date is passed on as a null QDate, not as some default day.
            const QDate when = date->IsNull() ? QDate() : date->AsDate();
            charges.SetMemberPaidThru(code, when, when, true, true, false);
        }
        // With the flag down, BeforePost does not set WasEdited to true again while it is being
        // cleared. Without this the row would be written anew on each later call.
        FDoneSettingUp = false;
        LocalPaidThruCDS.Edit();
        edited->SetAsBoolean(false);
        LocalPaidThruCDS.Post();
        FDoneSettingUp = true;
    }
    // The written state is the new base for comparison, so the next call without a further edit
    // does nothing.
    FStartPoints = LocalPaidThruCDS.SavePoint();
}

void TActivityNameChangeForm::ShakeFocus() {
    // Applying deletes unpaid charges, so it waits until that dataset is open.
    if (Module().UnpaidChargeBDS.Active())
        ApplyLocalPaidThru();
}

void TActivityNameChangeForm::SSNEditButtonClick() {
    TCustDuesActivityDataForm& m = Module();
    QString ssn = MemberText("MEMBER_ID");
    const bool encrypted = DuesActivityDF->SSNsEncrypted && DuesActivityDF->SSNsEncrypted();
    try {
        // A cancelled dialog leaves the member untouched, and so does an exception, whose text is
        // shown as a note.
        if (!GetMeAnSSN(ssn, m.OptionIsOn(QStringLiteral("AllowDuplicateMemberID")), encrypted, false,
                        Option(QStringLiteral("MemberIDMask")), false, TCustDuesActivityDataForm::DatabaseAlias()))
            return;
    } catch (const std::exception& e) {
        m.Tell(TDuesNote::Information, ExceptionMessage(e));
        return;
    }
    EnsureEditing(m.MemberBDS);
    if (encrypted && DuesActivityDF->EncipherSSN) {
        // With encryption in use the enciphered number goes to E_MEMBER_ID, and MEMBER_ID keeps
        // only the masked text for display. Both must be written together, or the two fields would
        // speak of different numbers.
        m.MemberBDS.FieldByName(QStringLiteral("E_MEMBER_ID"))->SetAsString(DuesActivityDF->EncipherSSN(ssn));
        m.MemberBDS.FieldByName(QStringLiteral("MEMBER_ID"))->SetAsString(MaskSSNText(ssn, false));
    } else {
        m.MemberBDS.FieldByName(QStringLiteral("MEMBER_ID"))->SetAsString(ssn);
    }
    m.MemberBDS.Post();
}

// Carries the corrected account balance into the payment's NEW_BALANCE, so that the payment does
// not go on with the old one. Without a payment row or one of the two fields nothing happens.
void TActivityNameChangeForm::CreditBalanceEditExit() {
    TCustDuesActivityDataForm& m = Module();
    if (!m.PaymentBDS.Active() || m.PaymentBDS.IsEmpty())
        return;
    TField* balance = m.PaymentBDS.FindField(QStringLiteral("NEW_BALANCE"));
    TField* credit = MemberField("CREDIT_BALANCE");
    if (!balance || !credit)
        return;
    EnsureEditing(m.PaymentBDS);
    balance->SetValue(credit->Value());
}

// Finds out whether the name or SSN differs from before, keeps the old values in the detail and
// sets the transaction's DISPLAY_CODE from the result. Only members of status "A" whose type is
// not "FP" are examined; for the others the code is cleared.
void TActivityNameChangeForm::MarkChangedNamesAndSSN() {
    TCustDuesActivityDataForm& m = Module();
    if (m.MemberBDS.IsEditing())
        m.MemberBDS.Post();
    const bool examined = MemberText("MEMBER_STATUS_CODE") == QLatin1String("A") &&
                          MemberText("MEMBER_TYPE_CODE") != QLatin1String("FP");
    bool changed = false;
    if (examined) {
        // A reopened transaction has been saved before, so the value just loaded may already be
        // the changed one. The old value recorded in the detail is then the one to compare with.
        const bool reopened = !m.IsNewTransaction();
        for (const TWatched& w : kWatched) {
            TField* f = MemberField(w.field);
            if (!f)
                continue;
            const QString loaded = Text(f->OldValue());
            const QString now = f->AsString().trimmed();
            const QString recorded = DetailText(w.detail);
            bool fieldChanged;
            if (reopened)
                fieldChanged = Detail(w.detail) && !recorded.isEmpty() ? recorded != now : loaded != now;
            else
                fieldChanged = f->OldValue().isValid() && !f->OldValue().isNull() && loaded != now;
            // The old value is recorded once and not overwritten, so after "Jr." to "Sr." to "III"
            // the detail still says "Jr.".
            if (fieldChanged && recorded.isEmpty() && Detail(w.detail))
                SetDetail(w.detail, loaded);
            changed = changed || fieldChanged;
        }
    }
    EditTransaction();
    TField* display = m.TransactionBDS.FieldByName(QStringLiteral("DISPLAY_CODE"));
    // "F" also needs the member to belong to the office's own local. Clearing it otherwise matters
    // for a reopened transaction, where an earlier change may have been taken back.
    if (examined && changed && MemberText("LOCAL_CODE") == Option(QStringLiteral("LocalNumber")))
        display->SetAsString(QStringLiteral("F"));
    else
        display->Clear();
}

bool TActivityNameChangeForm::ValidateActivity() {
    TCustORVUActivityMemberDetailForm::ValidateActivity();
    // The grids' edits are written before the checks that follow, so a row still open when the
    // person finishes is not lost.
    ApplyLocalPaidThru();
    DuesActivityDF->ValidateJobDate();
    MarkChangedNamesAndSSN();
    return true;
}

bool TActivityNameChangeForm::PostMemberChanges() {
    TCustDuesActivityDataForm& m = Module();
    const bool posted = TCustORVUActivityMemberDetailForm::PostMemberChanges();
    if (!posted || Locked())
        return posted;
    // Open edits on the member and union records are posted so that the comparisons below see the
    // final values.
    if (m.MemberBDS.IsEditing())
        m.MemberBDS.Post();
    if (m.MemberUnionBDS.Active() && m.MemberUnionBDS.IsEditing())
        m.MemberUnionBDS.Post();
    TField* ssn = MemberField("MEMBER_ID");
    // Both sides are trimmed, so padding in the stored number does not pass for a change.
    if (ssn && Text(ssn->OldValue()) != ssn->AsString().trimmed())
        SetTransactionStatusBit(m, TransactionStatus::SSNChanged);
    if (DuesActivityDF->AddressValuesChanged(true))
        SetTransactionStatusBit(m, TransactionStatus::AddressChanged);
    return posted;
}

void TActivityNameChangeForm::DeletingActivity() {
    TCustORVUActivityMemberDetailForm::DeletingActivity();
    TCustDuesActivityDataForm& m = Module();
    TDataSet& audit = m.AutoAuditBDS;
    // Without audit rows the old balance is not known here, and the member keeps the present one.
    if (!audit.Active())
        return;
    // The balance as it was before the change, from the transaction's audit row.
    for (audit.First(); !audit.Eof(); audit.Next())
        if (audit.FieldByName(QStringLiteral("TABLE_NAME"))->AsString().trimmed() == QLatin1String("MEMBER") &&
            audit.FieldByName(QStringLiteral("FIELD_NAME"))->AsString().trimmed() == QLatin1String("CREDIT_BALANCE")) {
            EnsureEditing(m.MemberBDS);
            m.MemberBDS.FieldByName(QStringLiteral("CREDIT_BALANCE"))
                ->SetAsString(audit.FieldByName(QStringLiteral("OLD_VALUE"))->AsString());
            // The first matching row decides; later ones for the same field are not looked at.
            return;
        }
}

void TActivityNameChangeForm::RevertingActivity() {
    TCustORVUActivityMemberDetailForm::RevertingActivity();
    if (LocalPaidThruCDS.Active()) {
        // An open row is cancelled first, so that its unfinished values are gone before the
        // dataset returns to the save point.
        if (LocalPaidThruCDS.IsEditing())
            LocalPaidThruCDS.Cancel();
        LocalPaidThruCDS.SetSavePoint(FStartPoints);
    }
}
