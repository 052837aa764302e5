#pragma once
// TActivityPaymentForm: the payment-only activity. Beside the payment it lets the clerk correct the
// member's address, phones and e-mail on its Address tab and check the address with the office's
// address corrector; a changed address marks the transaction (STATUS bit 0x10000).
#include "activities/ActivitiesExport.h"
#include "activities/edition/CustORVUActivityForm.h"
#include "platform/data/DataSource.h"

class QPushButton;
class TDBCheckBox;
class TDBComboBox;
class TDBPictureEdit;
class TtvnDBPhoneMaskEdit;

// The transaction STATUS bits the activity forms set.
namespace TransactionStatus {
constexpr qint32 AddressChanged = 0x10000, SSNChanged = 0x20000;
}

class OSTRIVO_ACTIVITIES_EXPORT TActivityPaymentForm : public TCustORVUActivityForm {
    Q_OBJECT
public:
    explicit TActivityPaymentForm(QWidget* parent, const QString& name = QStringLiteral("TActivityPaymentForm"));

    QWidget* AddressSheet;
    TDBPictureEdit *Address1Edit, *Address2Edit, *CityEdit, *ZipEdit, *Plus4Edit, *CountryEdit, *EMailEdit;
    TDBComboBox* StateLookupCombo;
    TtvnDBPhoneMaskEdit *HomePhoneEdit, *MobilePhoneEdit, *WorkPhoneEdit;
    TDBCheckBox* BadAddressCheck;
    QPushButton* AddressButton;
    QLabel* DistrictWarningLabel;
    // What the last "Check" reported (the corrector's return description, "Divisions updated").
    QStringList CheckReport;

    void LoadDefaults() override;
    bool PostMemberChanges() override;
    void ShakeFocus() override {}
    void AddressButtonClick();
    void StateLookupComboDropDown();

protected:
    void FormShow() override;
    TDataSource MemberOtherSource;
};

// Sets a STATUS bit of the open transaction.
OSTRIVO_ACTIVITIES_EXPORT void SetTransactionStatusBit(TCustDuesActivityDataForm& module, qint32 bit);
