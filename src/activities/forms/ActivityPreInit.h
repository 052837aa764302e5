#pragma once
// TActivityPreInitForm: records an applicant before the initiation: the member type, no local until
// the save, a card number at once when the office issues them on pre-initiation, and the payment page
// only where the office allows a payment with it.
#include "activities/ActivitiesExport.h"
#include "activities/edition/CustORVUActivityForm.h"

class TDBComboBox;
class TDBPictureEdit;

class OSTRIVO_ACTIVITIES_EXPORT TActivityPreInitForm : public TCustORVUActivityForm {
    Q_OBJECT
public:
    explicit TActivityPreInitForm(QWidget* parent);

    TDBComboBox* MEmber_Type_Lookup;
    TDBPictureEdit* CardEdit;
    QLabel* CardLabel;
    QString FOldMemberType;

    void AfterCreate() override;
    void DeletingActivity() override;
    void LoadDefaults() override;
    bool PostMemberChanges() override;
    void RevertingActivity() override;
    void MEmber_Type_LookupDropDown();
    void MEmber_Type_LookupCloseUp(const QString& chosenType);

protected:
    void FormShow() override;

private:
    bool IssuesCards();
};
