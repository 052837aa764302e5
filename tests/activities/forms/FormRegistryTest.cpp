// The registry of the activity forms: each name an activity type's FORM_NAME may give opens its own
// screen, none the placeholder of a screen not yet built.
#include "support/activities/StatusFormFixture.h"

#include "activities/edition/OvExpActivityPayment.h"
#include "activities/forms/ActivityDeceased.h"
#include "activities/forms/ActivityDiffInFee.h"
#include "activities/forms/ActivityInitiation.h"
#include "activities/forms/ActivityNameChange.h"
#include "activities/forms/ActivityPaymentOnly.h"
#include "activities/forms/ActivityPreInit.h"
#include "activities/forms/ActivityReturnWithdrawal.h"
#include "activities/forms/ActivityTransferIn.h"
#include "activities/forms/ActivityTransferOut.h"
#include "activities/forms/ActivityWithdrawal.h"
#include "activities/forms/CustORVUActivityChangeStatus.h"
#include "activities/forms/ORVUActivityReinstatement.h"

#include <QLabel>
#include <functional>
#include <memory>

namespace activities::test {
namespace {

// Tells whether a form is exactly a T. The cast alone would also accept a class derived from T, so
// the class name of the object is compared with T's own.
template <class T>
bool Is(TCustomActivityForm* f) {
    // A failed cast, which includes a null form, ends the test before the pointer is used. Going
    // through QByteArray compares the text of the names and not the addresses of two char
    // pointers.
    return dynamic_cast<T*>(f) != nullptr && f->metaObject()->className() == QByteArray(T::staticMetaObject.className());
}

TEST_F(StatusFormFixture, EachRegisteredNameOpensItsOwnForm) {
    const struct {
        const char* name;
        // Each row carries its own instance of the template above, so a single loop can check
        // forms of unrelated classes.
        std::function<bool(TCustomActivityForm*)> isItsClass;
    } cases[] = {
        {"TActivityPaymentForm", Is<TActivityPaymentForm>},
        {"TActivityWithdrawalForm", Is<TActivityWithdrawalForm>},
        {"TActivityReturnWithdrawalForm", Is<TActivityReturnWithdrawalForm>},
        {"TActivityReinstatementForm", Is<TActivityReinstatementForm>},
        {"TActivityTransferInForm", Is<TActivityTransferInForm>},
        {"TActivityInitiationForm", Is<TActivityInitiationForm>},
        {"TActivityNMtoABForm", Is<TActivityNMtoABForm>},
        {"TActivityAPtoABForm", Is<TActivityAPtoABForm>},
        {"TActivityAtoBAForm", Is<TActivityAtoBAForm>},
        {"TActivityBAtoAForm", Is<TActivityBAtoAForm>},
        {"TActivityABAtoNMForm", Is<TActivityABAtoNMForm>},
        {"TActivityTransferOutForm", Is<TActivityTransferOutForm>},
        {"TActivityDiffInFeeForm", Is<TActivityDiffInFeeForm>},
        {"TActivityDeceasedForm", Is<TActivityDeceasedForm>},
        {"TActivityNameChangeForm", Is<TActivityNameChangeForm>},
        {"TActivityPreInitForm", Is<TActivityPreInitForm>},
        {"TActivityReturnToTradeForm", Is<TActivityReturnToTradeForm>},
        {"TOVExpActivityPaymentForm", Is<TOVExpActivityPaymentForm>},
    };
    // Keeps the table in step with the registry: a form registered without a row here fails at
    // once, before any form is made.
    ASSERT_EQ(std::size(cases), size_t(ActivityFormClassNames().size()));
    // Declared outside the loop so that it outlives every form made with it as parent.
    QWidget parent;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An unknown name gives a null pointer, and the factory is dereferenced below, so the
        // check that follows has to stop the test.
        const TActivityFormFactory* factory = FindActivityFormClass(QString::fromLatin1(c.name));
        ASSERT_NE(factory, nullptr);
        // The form has both a parent and this owner. It is deleted at the end of each pass and
        // takes itself off the parent's children, so the parent does not delete it a second time.
        std::unique_ptr<TCustomActivityForm> made((*factory)(&parent));
        EXPECT_TRUE(c.isItsClass(made.get())) << made->metaObject()->className();
        // Guards against a name that is registered but still opens the placeholder, which is
        // recognised by this text in its label.
        EXPECT_FALSE(made->FillerActivityLabel->text().contains("is not in this build yet"));
        // The object name has to match the registered name as well as the class, so a form that
        // passes another name to its base fails here.
        EXPECT_EQ(made->objectName(), QString::fromLatin1(c.name));
    }
}

}  // namespace
}  // namespace activities::test
