#include "components/search/JRtvnSearchBook.h"

#include "components/edits/DBPictureEdit.h"
#include "components/grid/tvnDBGrid.h"
#include "components/search/CanadaAdjustments.h"
#include "components/search/CusttvnSearchMember.h"
#include "components/search/CusttvnSearchMemberGeneric.h"
#include "components/search/SearchFormSupport.h"
#include "components/search/tvnDBLookupDlg.h"
#include "db/crypto/SSNUtils.h"
#include "db/sql/tvnQueryComponent.h"
#include "framework/controls/RadioGroup.h"
#include "framework/genutil/GenUtilMembers.h"
#include "framework/properties/csPropertySaver.h"
#include "framework/scaling/DPIUtil.h"
#include "platform/data/Field.h"
#include "platform/data/TypedFields.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>

TJRtvnBookSearchForm::TJRtvnBookSearchForm(TtvnDBLookupDlg* owner) : TtvnSearchForm(owner) {
    setObjectName(QStringLiteral("JRtvnBookSearchForm"));
    setWindowTitle(QStringLiteral("Find Registration"));
    EncryptedSSN = MainWindowEncryptedSSN();
    LocalSearchQuery->BeginLoading();
    LocalSearchQuery->SetSQL(
        {QStringLiteral("Select MEMBER.MEMBER_ID, MEMBER.LAST_NAME, MEMBER.FIRST_NAME, MEMBER.MI, MEMBER.NAME_SUFFIX,"),
         QStringLiteral("MEMBER.MEMBER_TABLE_ID, MEMBER.CARD_NUMBER, MEMBER.INACTIVE_RECORD,"),
         QStringLiteral("Job_Referral_Registration.REGISTRATION_NUMBER, Job_Referral_Registration.APPLICANT_PRIORITY_NUMBER,"),
         QStringLiteral("Job_Referral_Registration.REGISTRATION_TABLE_ID, Job_Referral_Registration.BOOK_NAME,"),
         QStringLiteral("Job_Referral_Registration.BOOK_PRIORITY_NUMBER, Job_Applicant.REFERRAL_STATUS_CODE,"),
         QStringLiteral("Referral_Status_Code.AVAILABLE"),
         QStringLiteral("FROM MEMBER JOIN Job_Referral_Registration ON Job_Referral_Registration.MEMBER_TABLE_ID = MEMBER.MEMBER_TABLE_ID"),
         QStringLiteral("LEFT JOIN Job_Applicant ON Job_Applicant.MEMBER_TABLE_ID = MEMBER.MEMBER_TABLE_ID"),
         QStringLiteral("LEFT JOIN Referral_Status_Code ON Referral_Status_Code.REFERRAL_STATUS_CODE = Job_Applicant.REFERRAL_STATUS_CODE"),
         QStringLiteral("WHERE Job_Referral_Registration.Active_Registration = 'T'")});
    LocalSearchQuery->AddField<TStringField>(QStringLiteral("FullName"), fkCalculated)->SetSize(100);
    LocalSearchQuery->AddField<TStringField>(QStringLiteral("BookTitle"), fkCalculated)->SetSize(50);
    LocalSearchQuery->OnCalcFields = [this](TDataSet&) { CalcFields(); };
    LocalSearchQuery->Loaded();

    IDEdit = AddSearchEdit(SearchGroupBox, LocalSearchDataSource, LocalIsCanada() ? QStringLiteral("SIN") : QStringLiteral("SSN"),
                           QStringLiteral("MEMBER_ID"), &SSNLabel);
    IDEdit->setObjectName(QStringLiteral("IDEdit"));
    // Typed as it is: the masked forms compare their letters as typed.
    IDEdit->setProperty("UpperCaseSet", true);
    LastNameEdit = AddSearchEdit(SearchGroupBox, LocalSearchDataSource, QStringLiteral("Last Name"), QStringLiteral("LAST_NAME"));
    FirstNameEdit = AddSearchEdit(SearchGroupBox, LocalSearchDataSource, QStringLiteral("First Name"), QStringLiteral("FIRST_NAME"));
    MIEdit = AddSearchEdit(SearchGroupBox, LocalSearchDataSource, QStringLiteral("MI"), QStringLiteral("MI"));
    QuickSearchEdit = new QLineEdit(QuickSearchGroupBox);
    QuickSearchEdit->setObjectName(QStringLiteral("QuickSearchEdit"));
    static_cast<QFormLayout*>(QuickSearchGroupBox->layout())->addRow(QuickSearchEdit);
    QuickSearchGroupBox->show();

    BookChoiceRadioGroup = new TRadioGroup(SearchGroupBox);
    BookChoiceRadioGroup->setObjectName(QStringLiteral("BookChoiceRadioGroup"));
    BookChoiceRadioGroup->SetCaption(QStringLiteral("Search Books:"));
    BookChoiceRadioGroup->SetItems({QStringLiteral("All"), QStringLiteral("Current")});
    BookChoiceRadioGroup->SetColumns(2);
    BookChoiceRadioGroup->SetItemIndex(1);
    AddSearchRow(SearchGroupBox, BookChoiceRadioGroup);
    ApplicantStatusRadioGroup = new TRadioGroup(SearchGroupBox);
    ApplicantStatusRadioGroup->setObjectName(QStringLiteral("ApplicantStatusRadioGroup"));
    ApplicantStatusRadioGroup->SetCaption(QStringLiteral("Search Applicant Status"));
    ApplicantStatusRadioGroup->SetItems({QStringLiteral("All"), QStringLiteral("Available")});
    ApplicantStatusRadioGroup->SetColumns(2);
    ApplicantStatusRadioGroup->SetItemIndex(SearchBooleanOption(QStringLiteral("DisplayAvailableOnly"), true) ? 1 : 0);
    AddSearchRow(SearchGroupBox, ApplicantStatusRadioGroup);

    SetSearchColumns(tvndbGrid1, {{"MEMBER_ID", 11, "SSN"}, {"FullName", 31, "Name"}, {"BookTitle", 8, "Book"},
                                  {"CARD_NUMBER", 8, "Card #"}, {"REGISTRATION_NUMBER", 6, "Reg. #"},
                                  {"REFERRAL_STATUS_CODE", 9, "Status"}, {"INACTIVE_RECORD", 1, "Inactive"}});
    PropertySaver = MakeSearchSaver(this, {QStringLiteral("ActiveControl")});
}

void TJRtvnBookSearchForm::CalcFields() {
    TDataSet& data = *LocalSearchQuery;
    data.FieldByName(QStringLiteral("FullName"))->SetAsString(TGenUtilsMembers().GetFullName(data, false));
    data.FieldByName(QStringLiteral("BookTitle"))
        ->SetAsString(data.FieldByName(QStringLiteral("BOOK_NAME"))->AsString() + QStringLiteral("  [") +
                      data.FieldByName(QStringLiteral("BOOK_PRIORITY_NUMBER"))->AsString() + u']');
}

void TJRtvnBookSearchForm::FormShow() {
    TtvnSearchForm::FormShow();
    resize(ScaleToZoom(514), height());
    IDEdit->SetPicture(LocalIsCanada() ? QStringLiteral("{### ### ###,###-##-####,xxx xx# ###}")
                                       : TCustomtvnMemberSearchForm::kFullSSNMask);
    for (const auto& [field, mask] :
         {std::pair{QStringLiteral("MEMBER_ID"), SearchTextOption(QStringLiteral("MemberIDMask"), QString())},
          std::pair{QStringLiteral("LAST_NAME"), QStringLiteral("*{&, ,.}")}})
        if (QuickSearches().IndexOf(field) < 0)
            AddQuickSearch(field, mask);
    PropertySaver->Load();
}

void TJRtvnBookSearchForm::EncodeSSNSearchValue(const QString& value, QString& encoded) const {
    encoded = EncryptedSSN && !value.isEmpty() ? SSNHelper().CoderSetSSN(value) : QString();
}

void TJRtvnBookSearchForm::SearchBtnClick() {
    QStringList extra;
    QObject* screen = LookupDlg() ? LookupDlg()->parent() : nullptr;
    const QVariant book = screen ? screen->property("CurrentBookName") : QVariant();
    const QVariant number = screen ? screen->property("CurrentBookPriorityNumber") : QVariant();
    if (BookChoiceRadioGroup->ItemIndex() == 1 && book.isValid() && number.isValid()) {
        extra << QStringLiteral("Job_Referral_Registration.Book_Name=") + book.toString()
              << QStringLiteral("Job_Referral_Registration.Book_Priority_Number=") + number.toString();
    }
    LookupDlg()->SetExtraFieldValues(extra);
    FocusFirstFilled(QuickSearchGroupBox->isVisible() && !QuickSearchEdit->text().isEmpty() ? QuickSearchControls()
                                                                                            : SearchControls());
    StoreQuietly(PropertySaver);
    TtvnSearchForm::SearchBtnClick();
}
