/*
 * Fills the activity form registry with the forms built into this edition, keyed by class name.
 * The entries are wrapping factories that decide at the moment a form is asked for: with an
 * edition dues instance present they build the real form, otherwise the pending form under the
 * same name. Registering therefore does not need the dues module to exist yet.
 */
#include "activities/forms/ActivityFormClasses.h"

#include "activities/forms/ActivityDeceased.h"
#include "activities/forms/ActivityDiffInFee.h"
#include "activities/forms/ActivityInitiation.h"
#include "activities/forms/ActivityTransferOut.h"
#include "activities/forms/CustORVUActivityChangeStatus.h"
#include "activities/forms/ActivityNameChange.h"
#include "activities/forms/ActivityPaymentOnly.h"
#include "activities/forms/ActivityPreInit.h"
#include "activities/forms/ActivityReturnWithdrawal.h"
#include "activities/forms/ORVUActivityReinstatement.h"
#include "activities/forms/ActivityTransferIn.h"
#include "activities/forms/ActivityWithdrawal.h"
#include "dues/edition/CustORVUDuesActivityData.h"

void RegisterEditionFormClass(const QString& className, TActivityFormFactory make) {
    // The name and the factory are captured by value because the registry keeps this lambda long
    // after the call has returned.
    RegisterActivityFormClass(className, [className, make](QWidget* parent) -> TCustomActivityForm* {
        if (!TCustORVUDuesActivityDataForm::EditionInstance())
            return MakePendingActivityForm(parent, className);
        return make(parent);
    });
}

namespace {
// TForm must be constructible from the parent alone; a form with a name parameter, such as
// TActivityInitiationForm, takes its default here.
template <class TForm>
void Register(const char* className) {
    RegisterEditionFormClass(QString::fromLatin1(className), [](QWidget* parent) { return new TForm(parent); });
}
}  // namespace

// The strings are the lookup keys and must be spelled as in ActivityFormClassNames. Registering a
// name again replaces its factory, so this also works after RegisterActivityFormClasses has put in
// pending forms.
void RegisterActivityForms() {
    Register<TActivityPaymentForm>("TActivityPaymentForm");
    Register<TActivityWithdrawalForm>("TActivityWithdrawalForm");
    Register<TActivityReturnWithdrawalForm>("TActivityReturnWithdrawalForm");
    Register<TActivityReinstatementForm>("TActivityReinstatementForm");
    Register<TActivityTransferInForm>("TActivityTransferInForm");
    Register<TActivityReturnToTradeForm>("TActivityReturnToTradeForm");
    Register<TActivityInitiationForm>("TActivityInitiationForm");
    Register<TActivityNMtoABForm>("TActivityNMtoABForm");
    Register<TActivityAPtoABForm>("TActivityAPtoABForm");
    Register<TActivityAtoBAForm>("TActivityAtoBAForm");
    Register<TActivityBAtoAForm>("TActivityBAtoAForm");
    Register<TActivityABAtoNMForm>("TActivityABAtoNMForm");
    Register<TActivityTransferOutForm>("TActivityTransferOutForm");
    Register<TActivityDiffInFeeForm>("TActivityDiffInFeeForm");
    Register<TActivityDeceasedForm>("TActivityDeceasedForm");
    Register<TActivityNameChangeForm>("TActivityNameChangeForm");
    Register<TActivityPreInitForm>("TActivityPreInitForm");
}
