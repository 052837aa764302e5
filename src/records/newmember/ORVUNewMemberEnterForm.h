#pragma once
// TORVUNewMemberEnterForm: the union edition of the new-member entry. It adds the union's fields
// (an existing member's card number, checked free; local, member type and the two paid-through dates
// written as overrides), the organising questions and, for the dues module, the choice of the
// activity to start for the new member.
#include "records/RecordsExport.h"
#include "records/newmember/CustNewMemberEnterForm.h"

#include <QStringList>

#include <QDateTime>

class QCheckBox;
class QComboBox;

class OSTRIVO_RECORDS_EXPORT TORVUNewMemberEnterForm : public TCustNewMemberEnterForm {
    Q_OBJECT
public:
    TORVUNewMemberEnterForm(TDatabase& database, QWidget* parent = nullptr);

    // "A" when the main form's local is "0048", else empty.
    QString DefaultMemberType;
    // The owner is the dues module: the activity choice may show.
    bool FFromDuesActivity = false;
    // The activity the person asked for; "XX" for none.
    QString NewRequestedActivity = QStringLiteral("XX");
    // The audit transaction of the new member; 0 until written.
    int NewTransactionTableID() const { return FNewTransactionTableID; }

    QGroupBox* OrvuPanel = nullptr;
    QCheckBox* ExistingMemberCheck = nullptr;
    TDBPictureEdit* CardNumberEdit = nullptr;
    QPushButton* CardCheckButton = nullptr;
    TDBPictureEdit* LocalEdit = nullptr;
    TDBComboBox* MemberTypeCombo = nullptr;
    TDBPictureEdit* BasicPaidThruEdit = nullptr;
    TDBPictureEdit* WorkPaidThruEdit = nullptr;
    QGroupBox* OrgPanel = nullptr;
    TDBComboBox* OrganizedCombo = nullptr;
    TDBComboBox* HowOrganizedCombo = nullptr;
    TDBPictureEdit* TimeInTradeEdit = nullptr;
    TDBComboBox* ContractorCombo = nullptr;
    QWidget* ActivityPanel = nullptr;
    QComboBox* ActivityRB = nullptr;

    // The two paid-through rows (charge codes "D" and "W").
    TClientDataSet PaidThruCDS;
    TDataSource PaidThruSource;

    // --- added virtual operations
    virtual void ClearPriorMemberValues();
    virtual void SetRequestedActivity();
    virtual bool IsOrganizingControlRequired(QWidget* control);

    // The card check (leaving the card edit, its check button).
    void CardCheck();

    void SetStatus() override;
    bool IsRequiredControl(QWidget* control) override;

protected:
    void CreateControls() override;
    void PrepareShow() override;
    bool BeforeEntriesValidated() override;
    void AfterMemberRowsCreated() override;
    void NewTransactionWritten(int transactionTableID) override { FNewTransactionTableID = transactionTableID; }
    TNewMemberRequest WriteRequest() override;
    bool Organized();
    void RefreshHowOrganizedItems();
    void AddContractorWhenNew();

    int FNewTransactionTableID = 0;
    bool cardChecked_ = false;
    // The names the contractor choice offered when the dialog showed, and the ones added since.
    QStringList contractorNames_;
};
