// The registry of activity form classes, by the names the activity types' FORM_NAME give.
#include "activities/chooser/CustomActivityChoiceForm.h"
#include "activities/forms/CustomActivityForm.h"

#include "db/access/OneStatement.h"
#include "dues/activity/CustDuesActivityDataForm.h"

#include <QHash>
#include <QLabel>

namespace {

// Built on first use, so a registration made during static initialisation finds a live hash
// whatever the order of the source files. There is no lock around it.
QHash<QString, TActivityFormFactory>& Registry() {
    static QHash<QString, TActivityFormFactory> registry;
    return registry;
}

// The bare activity form of a class whose screen is not part of this build: it says so, keeps the
// effective date and makes the charges the activity requires, so that the payment goes on.
class TPendingActivityForm : public TCustomActivityForm {
public:
    TPendingActivityForm(QWidget* parent, const QString& className) : TCustomActivityForm(parent, className) {
        FillerActivityLabel->setText(QStringLiteral("The activity form \"%1\" is not in this build yet.").arg(className));
        FillerActivityLabel->show();
    }
    void LoadDefaults() override {
        // The base defaults come first, then the requirements are moved to the effective dues
        // date, and the charges are created last, on requirements that are already dated.
        TCustomActivityForm::LoadDefaults();
        UpdateRequirementsPaidThruDate(CurrentEffectiveDuesDate(), false);
        LocalActivityChoiceForm->CreateRequiredCharges(true);
    }
    // The member's history of activities keeps the date of each tracked kind.
    bool PostMemberChanges() override {
        const bool posted = TCustomActivityForm::PostMemberChanges();
        const QString code = LocalActivityChoiceForm->CurrentActivityCode;
        // A kind is tracked when LAST_ACTIVITY_STRUCTURE has at least one row for its code. With a
        // count of 0, or on a locked form, no date is written.
        if (!Locked() && SelectOne(TCustDuesActivityDataForm::DatabaseAlias(),
                                   QStringLiteral("select count(*) from LAST_ACTIVITY_STRUCTURE where PARAMETER_CODE = :CODE"),
                                   {{QStringLiteral("CODE"), code}})
                                 .toInt() > 0)
            SetLastActivityDate(code, CurrentEffectiveDuesDate());
        return posted;
    }
};

}  // namespace

// Lets other files create the pending form while its class stays local to this one.
TCustomActivityForm* MakePendingActivityForm(QWidget* parent, const QString& className) {
    return new TPendingActivityForm(parent, className);
}

void RegisterActivityFormClass(const QString& className, TActivityFormFactory factory) {
    // Inserting under a name already present replaces the old factory, so the last registration
    // wins.
    Registry().insert(className, std::move(factory));
}

// Null means the name is unknown. The pointer leads into the hash itself, so use it before the
// next registration, which may move or replace the entry.
const TActivityFormFactory* FindActivityFormClass(const QString& className) {
    auto it = Registry().constFind(className);
    return it == Registry().constEnd() ? nullptr : &it.value();
}

const QStringList& ActivityFormClassNames() {
    static const QStringList names = {
        QStringLiteral("TActivityPaymentForm"),        QStringLiteral("TActivityWithdrawalForm"),
        QStringLiteral("TActivityReturnWithdrawalForm"), QStringLiteral("TActivityReinstatementForm"),
        QStringLiteral("TActivityTransferInForm"),     QStringLiteral("TActivityInitiationForm"),
        QStringLiteral("TActivityNMtoABForm"),         QStringLiteral("TActivityAPtoABForm"),
        QStringLiteral("TActivityAtoBAForm"),          QStringLiteral("TActivityBAtoAForm"),
        QStringLiteral("TActivityABAtoNMForm"),        QStringLiteral("TActivityTransferOutForm"),
        QStringLiteral("TActivityDiffInFeeForm"),      QStringLiteral("TActivityDeceasedForm"),
        QStringLiteral("TActivityNameChangeForm"),     QStringLiteral("TActivityPreInitForm"),
        QStringLiteral("TActivityReturnToTradeForm"),  QStringLiteral("TOVExpActivityPaymentForm"),
    };
    return names;
}

void RegisterActivityFormClasses() {
    // Names that already have a factory are skipped, so a real form registered earlier stays.
    // TOVExpActivityPaymentForm, for example, is not registered by RegisterActivityForms and gets
    // the pending form unless another caller has provided one.
    for (const QString& name : ActivityFormClassNames())
        if (!FindActivityFormClass(name))
            RegisterActivityFormClass(name, [name](QWidget* parent) { return new TPendingActivityForm(parent, name); });
}
