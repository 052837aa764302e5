/*
 * Builds the chooser the payment screen uses and lays the contract rule over the edition's rules.
 * The rule steers the default activity, then after each radio click decides whether the screen
 * turns read-only. The latest chooser built is also reachable through a static pointer.
 */
#include "activities/edition/ActivityChoiceForm.h"

#include "activities/forms/CustomActivityForm.h"
#include "components/controls/tvnRadioGroup.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/edition/CustORVUDuesActivityData.h"

namespace {
TActivityChoiceForm* gInstance = nullptr;
}  // namespace

TActivityChoiceForm::TActivityChoiceForm(TCustDuesActivityForm& screen, QWidget* choicePanel, QWidget* entryPanel)
    : TCustORVUActivityChoiceForm(screen, choicePanel, entryPanel) {
    resize(535, 467);
    // The order matters: the rule afterwards compares CurrentActivityCode, which must already
    // reflect the click.
    ActivityChoiceActivityRadioGroup->OnClick = [this](QObject*) {
        ActivityChoiceActivityRadioGroupClick();
        AfterActivityClick();
    };
    gInstance = this;
}

TActivityChoiceForm::~TActivityChoiceForm() {
    // If a newer chooser was built before this one went, the pointer is the newer one's and must
    // stay.
    if (gInstance == this)
        gInstance = nullptr;
}

TActivityChoiceForm* TActivityChoiceForm::Instance() { return gInstance; }

bool TActivityChoiceForm::ContractRuleApplies() {
    // Nothing sets the contract bit yet: the check of a member's contract compliance is not defined.
    TCustORVUDuesActivityDataForm* edition = Edition();
    // Without the edition's module there is no compliance status, so the rule is off.
    return edition && (edition->CompliantStatus() & 4) && OptionOn("DoContractWarnings");
}

QString TActivityChoiceForm::GetDefaultActivity() {
    if (ContractRuleApplies())
        return QStringLiteral("CN");
    return TCustORVUActivityChoiceForm::GetDefaultActivity();
}

void TActivityChoiceForm::AfterActivityClick() {
    if (ContractRuleApplies() && CurrentActivityCode != QLatin1String("CN"))
        SetDuesFormReadOnly(true);
}

TCustomActivityForm* TActivityChoiceForm::CreateActivityForm(const QString& activityCode, bool readOnly) {
    TCustomActivityForm* made = TCustORVUActivityChoiceForm::CreateActivityForm(activityCode, readOnly);
    // The cast gives null for an empty slot as well as for another data set type, and both skip
    // the edit step.
    auto* union_ = dynamic_cast<TClientDataSet*>(HandOver().MemberUnionDataSet);
    if (made && union_ && union_->Active() && !union_->ReadOnly())
        made->EnsureEditing(*union_);
    return made;
}

std::unique_ptr<IActivityChooser> MakeActivityChooser(TCustDuesActivityForm& screen, QWidget* choicePanel,
                                                      QWidget* entryPanel) {
    return std::make_unique<TActivityChoiceForm>(screen, choicePanel, entryPanel);
}
