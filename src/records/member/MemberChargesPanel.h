#pragma once
// The member screen's current charges: what the member owes now (TMemberChargesOwed) in a grid with
// the "Total Owed:" footer, the spinner that shows the amount of more or fewer months of dues or
// death benefits (writing nothing) and the dues-and-fees detail.
#include "records/RecordsExport.h"
#include "records/helper/MemberChargesOwed.h"

#include <QGroupBox>
#include <memory>

class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;
class TDataSet;
class TORVUExpMemberForm;

class OSTRIVO_RECORDS_EXPORT TMemberChargesPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit TMemberChargesPanel(TORVUExpMemberForm& form, QWidget* parent);
    ~TMemberChargesPanel() override;

    QTableWidget* CurrentChargesGrid = nullptr;
    QLabel* TotalOwedCaption = nullptr;
    QLabel* TotalOwedLabel = nullptr;
    QSpinBox* ChargeQuantitySpinEdit = nullptr;
    QPushButton* DuesOwedDetailButton = nullptr;

    // Rebuilds the charges for the member shown (none: an empty grid).
    void IMHRefreshCurrentCharges();
    // The spinner's step on the current row (+1 or -1).
    void IMHAdjustChargeQuantity(int step);
    void IMHGetDuesOwedDetail();
    const TMemberChargesOwed* Charges() const { return charges_.get(); }
    // Whether the spinner may change quantities (full member rights).
    void SetSpinnerEnabled(bool enabled);

private:
    TMemberOwedInput ReadMember(TDataSet& member) const;
    void ShowRows();
    void UpdateFooter();
    void FollowCurrentRow();

    TORVUExpMemberForm& form_;
    std::unique_ptr<IMemberDuesCalc> calc_;
    std::unique_ptr<TMemberChargesOwed> charges_;
    bool spinnerEnabled_ = true;
    bool settingSpinner_ = false;
    int spinnerValue_ = 0;
};
