/*
 * Lets the user pick a form and fills it with one member's data. The table in PdfFormKinds ties a
 * form to its template file, data set and output prefix, and PdfDataSetSQL gives the query whose
 * column aliases match the form's field names. Showing the dialog loads Settings, OK runs
 * FillAPDFReport, and that opens the query and hands it to Filler. Member key and SSN have to be
 * set before OK is clicked. A new form needs a table row, and new SQL too if no existing data set
 * suits it.
 */
#include "comms/letters/pdfforms/pdfFormFiller.h"

#include "comms/letters/pdfforms/PdfFormDocument.h"
#include "db/access/NoBDEDataSets.h"
#include "framework/controls/RadioGroup.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/mainwindow/CustMAIN.h"

#include <QDate>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Handed to FillInFormData as the field name prefix for every form in the table.
const char* const kPrefix = "b12c96nf";

// An empty folder stays empty, so the file name that follows is relative and does not become a
// path at the root. "forms" becomes "forms/", while "forms/" and a folder ending in a backslash
// are kept as they are.
QString WithSlash(const QString& folder) {
    if (folder.isEmpty() || folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder;
    return folder + u'/';
}

// An option that does not exist reads as an empty string, so callers need no check of their own.
QString OptionValue(const char* name) {
    if (!OptionExists(QString::fromLatin1(name)))
        return QString();
    TtvnOptionItem* item = FindOption(QString::fromLatin1(name));
    return item ? item->AsString().trimmed() : QString();
}

// The member's columns every form reads; "m" is MEMBER.
const QString kPaidThrough = QStringLiteral(
    "(select first 1 p.PAID_THRU_DATE from MEMBER_PAYMENT_DATE p where p.MEMBER_TABLE_ID = m.MEMBER_TABLE_ID "
    "and p.CHARGE_CODE = 'D') as PAID_THROUGH");

}  // namespace

// Item is both the radio button's text and the key FillAPDFReport searches by, so it has to be
// unique. Row order is the order of the buttons. DataSet must be a name PdfDataSetSQL knows, and
// several rows may share one: "NewMemberBDS" serves New Member, Travel Card and New Fee Payer.
// OutputPrefix differs from row to row, which keeps two forms made for one member on one day in
// separate files.
const std::vector<TPdfFormKind>& PdfFormKinds() {
    static const std::vector<TPdfFormKind> kinds{
        {"New Member", "ORVU New Member.pdf", "NM", "NewMemberBDS", "", true, false},
        {"W-9", "W9.pdf", "W9", "W9BDS", "(0)", false, true},
        {"Travel Card", "ORVU Travel Card.pdf", "TC", "NewMemberBDS", "", true, false},
        {"Honorary Withdrawal", "ORVU Honorary Withdrawal.pdf", "HW", "PDFMemberBDS", "", true, false},
        {"Participating Withdrawal", "ORVU Participating Withdrawal.pdf", "PW", "PDFMemberBDS", "", true, false},
        {"Transfer A to BA", "ORVU Transfer A to BA.pdf", "TA2BA", "PDFMemberBDS", "", true, false},
        {"Affadavit of Next of Kin", "ORVU Next Of Kin.pdf", "Affadavit of Next of Kin", "PDFMemberBDS", "(0)", true, false},
        {"IO Name Change", "ORVU Name Change.pdf", "IO Name Change", "NameChangeBDS", "(0)", true, true},
        {"Pension Beneficiary", "ORVU Beneficiary.pdf", "Pension Beneficiary", "BeneficiaryBDS", "(0)", true, true},
        {"New Fee Payer", "ORVU New Fee Payer.pdf", "Fee Payer", "NewMemberBDS", "(0)", true, false},
        {"Active Military Card", "ORVU Active Military Card.pdf", "Active Military", "ActiveMilitaryBDS", "(0)", true, false},
    };
    return kinds;
}

// The aliases are the contract with the forms: FillInFormData finds a value by the field's trimmed
// name, so renaming an alias leaves that field as the template has it, without an error. The
// queries select a single member by :MEMBERTABLEID. A name that is not known gives an empty
// string.
QString PdfDataSetSQL(const QString& dataSet) {
    const QString where = QStringLiteral(" from MEMBER m where m.MEMBER_TABLE_ID = :MEMBERTABLEID");
    // CARD_NUMBER is selected under three names because a form field finds its column by name
    // alone. ACTIVITY_CODE, DOCUMENT_DATE and AGE are constants, there so that fields of those
    // names have a column and reach the rules.
    if (dataSet == QStringLiteral("PDFMemberBDS"))
        return QStringLiteral(
                   "select m.MEMBER_TABLE_ID, m.NAME_PREFIX as PREFIX, m.FIRST_NAME, m.MI, m.LAST_NAME, m.NAME_SUFFIX as SUFFIX, "
                   "m.GENDER, m.ADDRESS_1 as ADDRESS, m.CITY, m.STATE, m.ZIP as ZIP_CODE, m.PLUS_4, m.LOCAL_CODE as LOCAL_UNION, "
                   "m.CARD_NUMBER, m.CARD_NUMBER as CARD_NUMBER_BA, m.CARD_NUMBER as CARD_NUMBER_A, 'W' as ACTIVITY_CODE, "
                   "'Document Date' as DOCUMENT_DATE, m.MEMBER_TYPE_CODE as MEMBER_TYPE, m.BIRTHDATE as BIRTH_DATE, "
                   "m.ZIP as ZIP_CODE_2, m.PLUS_4 as PLUS4_2, 0 as AGE, ") +
               kPaidThrough + where;
    // The left joins keep the member's row when there is no union, employer or job class record,
    // so those columns are null and the form is still filled. LOCAL_UNION falls back to
    // :LOCALNUMBER when the member has no local code, and TELEPHONE takes the mobile number before
    // the home number. DATE_OF_HIRE is the latest start among employments without a termination
    // date. PREV_MEMBER is 'T' once a 'D' charge is dated before :THREEMONTHSBACK.
    if (dataSet == QStringLiteral("NewMemberBDS"))
        return QStringLiteral(
                   "select m.MEMBER_TABLE_ID, m.NAME_PREFIX as PREFIX, m.FIRST_NAME, m.MI, m.LAST_NAME, m.NAME_SUFFIX as SUFFIX, "
                   "m.NAME_PREFIX as PREFIX_2, m.FIRST_NAME as FIRST_NAME_2, m.LAST_NAME as LAST_NAME_2, "
                   "m.NAME_SUFFIX as SUFFIX_2, m.GENDER, m.ADDRESS_1 as ADDRESS, m.CITY, m.STATE, m.ZIP as ZIP_CODE, m.PLUS_4, "
                   "coalesce(nullif(m.LOCAL_CODE, ''), :LOCALNUMBER) as LOCAL_UNION, m.CARD_NUMBER, m.BIRTHDATE as BIRTH_DATE, "
                   "m.HOME_E_MAIL as EMAIL, 'W' as ACTIVITY_CODE, 'Document Date' as DOCUMENT_DATE, "
                   "m.MEMBER_TYPE_CODE as MEMBERSHIP_TYPE, m.ZIP as ZIP_CODE_2, m.PLUS_4 as PLUS4_2, "
                   "u.PRIOR_LOCAL_CODE as PREVIOUS_LU, "
                   "coalesce(nullif(m.HOME_MOBILE_PHONE, ''), m.HOME_PHONE) as TELEPHONE, m.INITIATION_DATE, "
                   "cast(:MEMBERSSN as varchar(11)) as SSN, m.SAFE_MEMBER_ID, m.VETERAN, m.REGISTERED_VOTER as VOTER, "
                   "j.IO_INDUSTRY_CODE as INDUSTRY, j.IO_CATEGORY_CODE as INDUSTRY_DESCRIPTION, "
                   "j.JOB_CLASS_DESCRIPTION as CLASSIFICATION, j.JOB_CLASS_DESCRIPTION as TRADE_CLASSIFICATION, "
                   "e.EMPLOYER_NAME as PRESENT_EMPLOYER, m.EMPLOYER_CODE, "
                   "(select first 1 h.START_DATE from EMPLOYMENT_HISTORY h where h.MEMBER_TABLE_ID = m.MEMBER_TABLE_ID "
                   "and h.TERMINATION_EFFECTIVE_DATE is null order by h.START_DATE desc) as DATE_OF_HIRE, "
                   "cast(:CITY as varchar(40)) as CURRENT_CITY, cast(:STATE as varchar(10)) as CURRENT_STATE, ") +
               kPaidThrough +
               QStringLiteral(
                   ", m.CARD_NUMBER as EMPLOYEE_NO, "
                   "case when exists (select 1 from CHARGE c where c.MEMBER_TABLE_ID = m.MEMBER_TABLE_ID and c.CHARGE_CODE = 'D' "
                   "and c.CHARGE_DATE < :THREEMONTHSBACK) then 'T' else 'F' end as PREV_MEMBER, m.ETHNIC_CODE as RACE, "
                   "u.ORGANIZED as BECAME_MEMBER_HOW "
                   "from MEMBER m left join MEMBER_UNION u on u.MEMBER_TABLE_ID = m.MEMBER_TABLE_ID "
                   "left join EMPLOYER e on e.EMPLOYER_CODE = m.EMPLOYER_CODE "
                   "left join IO_JOB_CLASS j on j.IO_JOB_CLASS_CODE = m.JOB_CLASS_CODE "
                   "where m.MEMBER_TABLE_ID = :MEMBERTABLEID");
    // Aliases such as F1_01 and C1_01 are the field names of the W-9 form itself. Mixed-case
    // columns are preferred to the plain ones. The inner coalesce calls matter because || with a
    // null operand gives null: without them a missing middle initial would blank the whole name.
    if (dataSet == QStringLiteral("W9BDS"))
        return QStringLiteral(
            "select trim(coalesce(m.FIRST_NAME_MIXED, m.FIRST_NAME)) || ' ' || trim(coalesce(m.MI, '')) || ' ' || "
            "trim(coalesce(m.LAST_NAME_MIXED, m.LAST_NAME)) as F1_01, "
            "trim(coalesce(m.ADDRESS_1_MIXED, m.ADDRESS_1, '')) || ' ' || trim(coalesce(m.ADDRESS_2_MIXED, m.ADDRESS_2, '')) as F1_04, "
            "trim(coalesce(m.CITY_MIXED, m.CITY, '')) || ', ' || trim(coalesce(m.STATE, '')) || ' ' || trim(coalesce(m.ZIP, '')) as F1_05, "
            "cast(:FIRST3 as varchar(3)) as F1_08, cast(:MIDDLE2 as varchar(2)) as F1_11, cast(:LAST4 as varchar(4)) as F1_13, "
            "m.MEMBER_TABLE_ID, 'True' as C1_01") +
               where;
    // The SSN comes in as three parameters, one for each of the form's three boxes.
    if (dataSet == QStringLiteral("NameChangeBDS"))
        return QStringLiteral(
                   "select m.MEMBER_TABLE_ID, m.NAME_PREFIX as PREFIX, m.FIRST_NAME, m.MI as MEM_MI, m.LAST_NAME, m.GENDER, "
                   "m.LOCAL_CODE as LOCAL_UNION, m.CARD_NUMBER, m.MEMBER_TYPE_CODE as MEMBERSHIP, m.HOME_E_MAIL as EMAIL, "
                   "cast(:FIRST3 as varchar(3)) as SSN0, cast(:MIDDLE2 as varchar(2)) as SSN1, cast(:LAST4 as varchar(4)) as SSN2") +
               where;
    if (dataSet == QStringLiteral("BeneficiaryBDS"))
        return QStringLiteral(
                   "select m.MEMBER_TABLE_ID, m.NAME_PREFIX as MEM_PREFIX, m.FIRST_NAME as MEM_FIRSTNM, m.MI as MEM_MI, "
                   "m.LAST_NAME as MEM_LASTNM, m.GENDER, m.LOCAL_CODE as MEM_LU, m.CARD_NUMBER as MEM_CARDNUMBER, "
                   "m.MEMBER_TYPE_CODE as MEMBER_TYPE, m.HOME_E_MAIL as EMAIL, cast(:FIRST3 as varchar(3)) as MEM_SSN, "
                   "cast(:MIDDLE2 as varchar(2)) as MEM_SSN_2, cast(:LAST4 as varchar(4)) as MEM_SSN_4") +
               where;
    // CITY and STATE are the office's values from the settings, not the member's address, and the
    // issue date is passed in as three separate texts.
    if (dataSet == QStringLiteral("ActiveMilitaryBDS"))
        return QStringLiteral(
                   "select m.MEMBER_TABLE_ID, m.NAME_PREFIX as PREFIX, m.FIRST_NAME, m.MI, m.LAST_NAME, m.NAME_SUFFIX as SUFFIX, "
                   "m.GENDER, m.CARD_NUMBER, m.JOB_CLASS_CODE as CLASSIFICATION, m.LOCAL_CODE as LOCAL_UNION, "
                   "cast(:CITY as varchar(40)) as CITY, cast(:STATE as varchar(10)) as STATE, "
                   "cast(:ISSUEMONTH as varchar(2)) as ISSUE_MONTH, cast(:ISSUEDAY as varchar(2)) as ISSUE_DAY, "
                   "cast(:ISSUEYEAR as varchar(4)) as ISSUE_YEAR") +
               where;
    return QString();
}

// Builds the buttons straight from PdfFormKinds, so a new table row shows up without a change
// here. The first form is preselected. OK is connected to OKClick rather than to accept, because
// the dialog closes only after the form has been made.
TPDFFormFillerForm::TPDFFormFillerForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PDFFormFillerForm"));
    setWindowTitle(QStringLiteral("Create a PDF Form"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Please select a PDF form to fill:"), this));
    rgPDFFormType = new TRadioGroup(this);
    rgPDFFormType->setObjectName(QStringLiteral("rgPDFFormType"));
    QStringList items;
    for (const TPdfFormKind& kind : PdfFormKinds())
        items << QString::fromLatin1(kind.Item);
    rgPDFFormType->SetItems(items);
    rgPDFFormType->SetItemIndex(0);
    layout->addWidget(rgPDFFormType);
    auto* buttons = new QHBoxLayout;
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Without a main form there is no user right to read, so FullSSNAuthorized becomes false and the
// SSN stays out of the form.
void TPDFFormFillerForm::ReadSettings() {
    Settings.TemplateFolder = OptionValue("ReportDataTemplateDirectory");
    Settings.StorageFolder = OptionValue("DocumentStorageDirectory");
    Settings.City = OptionValue("City");
    Settings.State = OptionValue("State");
    Settings.DefaultAreaCode = OptionValue("DefaultAreaCode");
    Settings.LocalNumber = OptionValue("LocalNumber");
    TCustomMainForm* main = TCustomMainForm::Instance();
    Settings.FullSSNAuthorized = main && main->FullSSNAuthorized;
}

// Looks up the table row, works out the template and output paths, runs the row's query and lets
// Filler do the rest. It reads Settings as they stand, so a caller that never shows the dialog has
// to call ReadSettings or fill them in first.
QString TPDFFormFillerForm::FillAPDFReport(const QString& item) {
    // Points into the static table, so it stays valid for the whole call. The match is exact, case
    // included.
    const TPdfFormKind* kind = nullptr;
    for (const TPdfFormKind& k : PdfFormKinds())
        if (item == QString::fromLatin1(k.Item))
            kind = &k;
    if (!kind)
        throw EPdfFormError(QStringLiteral("There is no PDF form \"") + item + QStringLiteral("\"."));
    const QString folder = WithSlash(Settings.TemplateFolder);
    QString source = folder + QString::fromLatin1(kind->SourceFile);
    // For the W-9, a "W9-1.pdf" in the template folder takes precedence over the file named in the
    // table.
    if (QString::fromLatin1(kind->DataSet) == QStringLiteral("W9BDS") && QFileInfo::exists(folder + QStringLiteral("W9-1.pdf")))
        source = folder + QStringLiteral("W9-1.pdf");
    // One date serves the file name, the query parameters and, through Filler, the field rules, so
    // they cannot disagree around midnight.
    const QDate today = Filler.Today;
    // Member 1234 with the W-9 on 5 March 2024 gives "W9_1234_030524.pdf". A second run on the
    // same day comes to the same name.
    const QString output = WithSlash(Settings.StorageFolder) + QString::fromLatin1(kind->OutputPrefix) + u'_' +
                           QString::number(memberTableId_) + u'_' + today.toString(QStringLiteral("MMddyy")) +
                           QStringLiteral(".pdf");
    // The SSN only for a user allowed to see it in full; it is never written to a log.
    const QString ssn = Settings.FullSSNAuthorized ? memberSsn_ : QString();
    TQuery data;
    data.SetDatabaseName(DatabaseName);
    data.SetSQLText(PdfDataSetSQL(QString::fromLatin1(kind->DataSet)));
    // Sets a parameter only if the query has it. That is why the full list below can be applied to
    // any of the data sets, though none of them uses all of it.
    auto setParam = [&data](const char* name, const QVariant& value) {
        if (TParam* param = data.Params().FindParam(QString::fromLatin1(name)))
            param->SetValue(value);
    };
    setParam("MEMBERTABLEID", memberTableId_);
    setParam("MEMBERSSN", ssn);
    // The three cuts count on dashes at positions 3 and 6: "123-45-6789" gives "123", "45" and
    // "6789". A withheld SSN is empty, and so are its three parts.
    setParam("FIRST3", ssn.mid(0, 3));
    setParam("MIDDLE2", ssn.mid(4, 2));
    setParam("LAST4", ssn.mid(7, 4));
    setParam("LOCALNUMBER", Settings.LocalNumber);
    setParam("CITY", Settings.City);
    setParam("STATE", Settings.State);
    // The limit PREV_MEMBER compares charge dates with, counted back from the same day as the
    // rest.
    setParam("THREEMONTHSBACK", today.addMonths(-3));
    setParam("ISSUEMONTH", today.toString(QStringLiteral("MM")));
    setParam("ISSUEDAY", today.toString(QStringLiteral("dd")));
    setParam("ISSUEYEAR", today.toString(QStringLiteral("yyyy")));
    // Opened only after the parameters are set, since the query runs with the values it has at
    // this moment.
    data.Open();
    // FillInFormData copies this into each field's rule input, so it has to be set before the
    // call.
    Filler.DefaultAreaCode = Settings.DefaultAreaCode;
    Filler.FillInFormData(data, QString::fromLatin1(kPrefix), QString::fromLatin1(kind->FieldSuffix), source, output, true,
                          kind->Comb);
    return output;
}

// Settings are read again at each show, so changed options apply without making a new dialog.
// Values a caller put into Settings before showing it are overwritten.
void TPDFFormFillerForm::showEvent(QShowEvent* event) {
    ReadSettings();
    QDialog::showEvent(event);
}

// Closes the dialog only when the form was made. After an error or an abort it stays open, so the
// user can pick another form or try again.
void TPDFFormFillerForm::OKClick() {
    const QStringList& items = rgPDFFormType->Items();
    const int index = rgPDFFormType->ItemIndex();
    if (index < 0 || index >= items.size())
        return;
    try {
        // The notice appears only when there is an SSN that is being withheld; a member without
        // one gets no message.
        if (!Settings.FullSSNAuthorized && !memberSsn_.isEmpty())
            MessageDlg(QStringLiteral("The social security number fields are left blank: you are not allowed to see full "
                                      "social security numbers."),
                       mtInformation, TMsgDlgButtons(mbOK));
        FillAPDFReport(items[index]);
    } catch (const EAbort&) {
        // An abort ends the attempt silently, without the error box of the handler below.
        return;
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
        return;
    }
    accept();
}
