#pragma once
// TCustORVUEntranceACtivityForm: the base of the activities that take a person into the local
// (initiation, transfer in, return to trade, NM to A/BA): dates, current employer, the organizing
// questions the international office asks about new members, and the death-benefit count.
#include "activities/ActivitiesExport.h"
#include "activities/forms/CustORVUActivityMemberDetail.h"

class QCheckBox;
class QSpinBox;
class TActivityDBDateEdit;
class TDBCheckBox;
class TtvnDBPeriodSpin;

class OSTRIVO_ACTIVITIES_EXPORT TCustORVUEntranceACtivityForm : public TCustORVUActivityMemberDetailForm {
    Q_OBJECT
public:
    explicit TCustORVUEntranceACtivityForm(QWidget* parent, const QString& name);

    QGroupBox *DatesGroup, *OrganizingGroup, *DeathBenefitGroup;
    TActivityDBDateEdit *BirthDateEdit, *SeniorityDateEdit, *InitDateEdit, *ClassDateEdit, *ActDateEdit;
    TtvnDBPeriodSpin* WorkPdThruEdit;
    QLabel *BirthLabel, *SeniorityLabel, *InitLabel, *ClassDateLabel, *ActDateLabel, *WorkPdThruLabel, *EmployerLabel;
    TDBComboBox* EmployerLookup;
    TDBComboBox *IOOrganizedCombo, *OrganizedCombo, *ContractorCombo;
    TDBPictureEdit* TimeInTradeEdit;
    QLabel *HowOrganizedLabel, *TimeInTradeLabel, *ContractorLabel;
    QSpinBox* DeathBenefitDBSpinEdit;
    TDBCheckBox* DBParticipantCheck;

    void LoadDefaults() override;
    bool ValidateActivity() override;
    // "How Organized", "Contractor" and "Time In Trade" follow the answer to "Was this member
    // organized?"; with "Yes" the ways offered follow the IO industry of the member's job class.
    void SetupOrganizing();
    void DeathBenefitDBSpinEditEnter();
    void DeathBenefitDBSpinEditChange();
    // A contractor typed that is not in the list joins the organized contractors.
    void ContractorComboNotInList(const QString& name);
    int FOldDBValue = 0;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Marks a control the validation points at and raises its message.
    [[noreturn]] void Refuse(QWidget* control, const QString& message);
    bool OrganizingShown() const;
    // The organizing answers a list of missing items names (the transfer in's and the initiation's).
    void ListMissingOrganizing(QStringList& missing);
};
