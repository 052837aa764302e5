#pragma once
// TActivityChoiceForm: the chooser the payment screen makes. Over the edition's rules it adds the
// contract rule: a member under the contract check ("CN") gets that activity first, and the screen
// stays read-only outside it.
#include "activities/ActivitiesExport.h"
#include "activities/edition/CustORVUActivityChoiceForm.h"

class OSTRIVO_ACTIVITIES_EXPORT TActivityChoiceForm : public TCustORVUActivityChoiceForm {
    Q_OBJECT
public:
    TActivityChoiceForm(TCustDuesActivityForm& screen, QWidget* choicePanel, QWidget* entryPanel);
    ~TActivityChoiceForm() override;

    // The one chooser the edition's code reaches (null when none is open).
    static TActivityChoiceForm* Instance();

    QString GetDefaultActivity() override;
    TCustomActivityForm* CreateActivityForm(const QString& activityCode, bool readOnly) override;
    void LoadDefaults() {}

    // The contract check applies to the member and the office does contract warnings.
    bool ContractRuleApplies();
    void AfterActivityClick();
};
