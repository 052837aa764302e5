/*
 * Builds the Address page of the payment-only activity and ties it to the member's record. The
 * constructor creates and binds the controls, and showing the form then settles the phone formats
 * and whether the address check is offered. The check posts a pending member edit first, then runs
 * the address and division steps that the office options allow, gathering its messages in
 * CheckReport. When the activity is posted, the base class goes first, and a changed address then
 * adds a bit to the transaction's STATUS.
 */
#include "activities/forms/ActivityPaymentOnly.h"

#include "activities/chooser/CustomActivityChoiceForm.h"
#include "components/edits/DBPictureEdit.h"
#include "components/edits/tvnDBPhoneEdit.h"
#include "db/access/NoBDELiteQuery.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/edition/CustORVUDuesActivityData.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "platform/data/Field.h"
#include "records/controls/DBControls.h"
#include "shell/options/OptionAccessor.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

// ORs the bit in, so the bits already there survive and setting one twice changes nothing: 0x20000
// with 0x10000 gives 0x30000. The new value is left in the open record, as nothing is posted here.
void SetTransactionStatusBit(TCustDuesActivityDataForm& module, qint32 bit) {
    TDataSet& trans = module.TransactionBDS;
    module.VerifyEdit(trans);
    TField* status = trans.FieldByName(QStringLiteral("STATUS"));
    status->SetAsInteger(status->AsInteger() | bit);
}

namespace {

// The sheet is the Qt parent of both the label and the edit and deletes them with itself, so
// callers keep plain pointers. The caption goes in column 0 and the edit in column 1 of the given
// row; the caller advances the row.
TDBPictureEdit* MemberEdit(QWidget* sheet, QGridLayout* grid, int row, const QString& caption, const char* field,
                           TDataSource* source, const char* name) {
    auto* edit = new TDBPictureEdit(sheet);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetDataSource(source);
    edit->SetDataField(QString::fromLatin1(field));
    grid->addWidget(new QLabel(caption, sheet), row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

// Same layout as MemberEdit, but it returns the phone type, which FormShow needs for
// SetupPhoneEdit.
TtvnDBPhoneMaskEdit* PhoneEdit(QWidget* sheet, QGridLayout* grid, int row, const QString& caption, const char* field,
                               TDataSource* source, const char* name) {
    auto* edit = new TtvnDBPhoneMaskEdit(sheet);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetDataSource(source);
    edit->SetDataField(QString::fromLatin1(field));
    grid->addWidget(new QLabel(caption, sheet), row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

}  // namespace

TActivityPaymentForm::TActivityPaymentForm(QWidget* parent, const QString& name) : TCustORVUActivityForm(parent, name) {
    // The payment only takes effect on the batch's date: no activity date to choose.
    EffectiveDatePicker->hide();
    DatePickerLabel->hide();
    MasterActivityDatePeriodSpin->hide();
    Label3->hide();
    TDataSource* member = &DuesActivityDF->MemberSource;
    // BAD_ADDRESS is bound through this second source because it comes from MemberOtherBDS, while
    // the other controls use MemberSource.
    MemberOtherSource.SetDataSet(&DuesActivityDF->MemberOtherBDS);
    AddressSheet = new QWidget;
    AddressSheet->setObjectName(QStringLiteral("AddressSheet"));
    auto* grid = new QGridLayout(AddressSheet);
    int row = 0;
    Address1Edit = MemberEdit(AddressSheet, grid, row++, QStringLiteral("Address"), "ADDRESS_1_MIXED", member, "Address1Edit");
    Address2Edit = MemberEdit(AddressSheet, grid, row++, QString(), "ADDRESS_2_MIXED", member, "Address2Edit");
    CityEdit = MemberEdit(AddressSheet, grid, row++, QStringLiteral("City"), "CITY_MIXED", member, "CityEdit");
    StateLookupCombo = new TDBComboBox(AddressSheet);
    StateLookupCombo->setObjectName(QStringLiteral("StateLookupCombo"));
    StateLookupCombo->setEditable(true);
    StateLookupCombo->SetDataSource(member);
    StateLookupCombo->SetDataField(QStringLiteral("STATE"));
    // The list is filled on the first drop-down, so opening the form costs no query. Being
    // editable, the combo can still take a state while its list is empty.
    StateLookupCombo->OnDropDown = [this] { StateLookupComboDropDown(); };
    grid->addWidget(new QLabel(QStringLiteral("State"), AddressSheet), row, 0);
    grid->addWidget(StateLookupCombo, row++, 1);
    ZipEdit = MemberEdit(AddressSheet, grid, row++, QStringLiteral("Zip"), "ZIP", member, "ZipEdit");
    Plus4Edit = MemberEdit(AddressSheet, grid, row++, QStringLiteral("Plus 4"), "PLUS_4", member, "Plus4Edit");
    CountryEdit = MemberEdit(AddressSheet, grid, row++, QStringLiteral("Country"), "COUNTRY", member, "CountryEdit");
    // Country codes are kept in capitals.
    connect(CountryEdit, &QLineEdit::textEdited, CountryEdit, [edit = CountryEdit](const QString& text) {
        // textEdited fires for the user's typing but not for setText, so the correction below does
        // not call this handler again. setText moves the cursor to the end, hence the saved
        // position: "uS" with the cursor at 1 becomes "US" with the cursor still at 1.
        if (text != text.toUpper()) {
            const int at = edit->cursorPosition();
            edit->setText(text.toUpper());
            edit->setCursorPosition(at);
        }
    });
    HomePhoneEdit = PhoneEdit(AddressSheet, grid, row++, QStringLiteral("Home Phone"), "HOME_PHONE", member, "HomePhoneEdit");
    MobilePhoneEdit =
        PhoneEdit(AddressSheet, grid, row++, QStringLiteral("Mobile Phone"), "HOME_MOBILE_PHONE", member, "MobilePhoneEdit");
    WorkPhoneEdit = PhoneEdit(AddressSheet, grid, row++, QStringLiteral("Work Phone"), "WORK_PHONE", member, "WorkPhoneEdit");
    EMailEdit = MemberEdit(AddressSheet, grid, row++, QStringLiteral("E-Mail"), "HOME_E_MAIL", member, "EMailEdit");
    BadAddressCheck = new TDBCheckBox(QStringLiteral("Bad Address"), AddressSheet);
    BadAddressCheck->setObjectName(QStringLiteral("BadAddressCheck"));
    BadAddressCheck->SetDataSource(&MemberOtherSource);
    BadAddressCheck->SetDataField(QStringLiteral("BAD_ADDRESS"));
    grid->addWidget(BadAddressCheck, row++, 1);
    AddressButton = new QPushButton(QStringLiteral("Check"), AddressSheet);
    AddressButton->setObjectName(QStringLiteral("AddressButton"));
    // Stays hidden until FormShow knows whether an address corrector is active.
    AddressButton->hide();
    connect(AddressButton, &QPushButton::clicked, this, [this] { AddressButtonClick(); });
    // The row is not advanced here, so the warning label lands beside the button.
    grid->addWidget(AddressButton, row, 0);
    DistrictWarningLabel = new QLabel(AddressSheet);
    DistrictWarningLabel->setObjectName(QStringLiteral("DistrictWarningLabel"));
    grid->addWidget(DistrictWarningLabel, row++, 1);
    // The empty row after the last control takes the spare height and keeps the fields together at
    // the top.
    grid->setRowStretch(row, 1);
    ActivityPageControl->addTab(AddressSheet, QStringLiteral("Address"));
    ActivityPageControl->tabBar()->show();
}

void TActivityPaymentForm::FormShow() {
    // A phone option that cannot be read leaves the edit's own format (the office has not set it).
    for (TtvnDBPhoneMaskEdit* phone : {HomePhoneEdit, MobilePhoneEdit, WorkPhoneEdit})
        try {
            // The try stands inside the loop, so a failure for one phone still lets the others be
            // set up.
            SetupPhoneEdit(*phone);
        } catch (const std::exception&) {
        }
    TCustORVUActivityForm::FormShow();
    // Module() is called only when there is a choice form; without one the button stays hidden.
    IDuesAddressCorrector* corrector = LocalActivityChoiceForm ? Module().AddressCorrector : nullptr;
    AddressButton->setVisible(corrector && corrector->Active());
}

void TActivityPaymentForm::StateLookupComboDropDown() {
    // A filled list is kept, so the states are read once per form unless the query returned no
    // rows.
    if (StateLookupCombo->count() > 0)
        return;
    // The first item added to an empty combo becomes the current one and would replace the
    // member's state, so the text is saved here and put back after the fill.
    const QString current = StateLookupCombo->currentText();
    TLiteQuery query;
    query.SetDatabaseName(TCustDuesActivityDataForm::DatabaseAlias());
    query.SetSQLText(QStringLiteral("select STATE_CODE from STATE order by STATE_CODE"));
    query.Open();
    for (; !query.Eof(); query.Next())
        StateLookupCombo->addItem(query.Fields()[0]->AsString().trimmed());
    query.Close();
    StateLookupCombo->setCurrentText(current);
}

void TActivityPaymentForm::AddressButtonClick() {
    // Cleared before the early return, so a click without an active corrector leaves an empty
    // report, not the previous one.
    CheckReport.clear();
    TCustDuesActivityDataForm& m = Module();
    IDuesAddressCorrector* corrector = m.AddressCorrector;
    if (!corrector || !corrector->Active())
        return;
    // Puts the clerk's pending edits into the dataset before the steps below work on the address.
    if (m.MemberBDS.IsEditing())
        m.MemberBDS.Post();
    if (m.OptionIsOn(QStringLiteral("InteractiveAddressEnabled")) && corrector->AddressOption()) {
        const int code = corrector->VerifyDatasetAddress();
        corrector->SetAddressVerifiedOnce();
        CheckReport << corrector->GetReturnDescription(code);
        m.Tell(TDuesNote::Information, CheckReport.last());
    }
    if (m.OptionIsOn(QStringLiteral("InteractiveDivisionEnabled"))) {
        TField* plus4 = MemberField("PLUS_4");
        // Without the Google API the divisions depend on PLUS_4: a missing field or one holding
        // only blanks leads to their deletion instead of an update.
        if (corrector->GetUseGoogleAPI() || (plus4 && !plus4->AsString().trimmed().isEmpty()))
            m.UpdateDivisions(DistrictWarningLabel->text());
        else
            m.DeleteDivisions();
        CheckReport << QStringLiteral("Divisions updated");
        m.Tell(TDuesNote::Information, CheckReport.last());
    }
}

// Needs LocalActivityChoiceForm to be set. The base defaults come first, then the paid-through
// date is worked out from the current dues date, and the required charges are created last.
void TActivityPaymentForm::LoadDefaults() {
    TCustORVUActivityForm::LoadDefaults();
    UpdateRequirementsPaidThruDate(CurrentEffectiveDuesDate(), false);
    LocalActivityChoiceForm->CreateRequiredCharges(true);
}

bool TActivityPaymentForm::PostMemberChanges() {
    const bool posted = TCustORVUActivityForm::PostMemberChanges();
    // The address is compared only after a successful post of an unlocked activity. The base
    // result is returned either way, so marking the transaction does not affect whether the post
    // counts as successful.
    if (posted && !Locked() && DuesActivityDF->AddressValuesChanged(true))
        SetTransactionStatusBit(Module(), TransactionStatus::AddressChanged);
    return posted;
}
