// The layout check of the edition's activity chooser and forms (see support/screens/ScreenLayoutCheck.h):
// the payment-only activity with the dues and death benefits it proposes (Activity and Payment tabs),
// an activity the edition's arrears rule disabled with its help, and the edition form's difference in
// fee shown as the forms that take one show it.
#include "support/activities/EditionFormFixture.h"
#include "support/screens/FixtureScreenCase.h"

#include "activities/edition/OvExpActivityPayment.h"
#include "components/controls/tvnRadioGroup.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace activities::test {
namespace {

class EditionScreenStage : public PaymentOnlyFixture {
public:
    using EditionFormFixture::Form;
    using EditionFormFixture::Unpaid;
    using PaymentOnlyFixture::Chooser;
    using PaymentOnlyFixture::Exec;
    using PaymentOnlyFixture::form;
    using PaymentOnlyFixture::Messages;
    using PaymentOnlyFixture::Reread;

    void Show(QWidget* sheet, const TInspectScreen& inspect) {
        form->DuesActivityPageControl->setCurrentWidget(sheet);
        QApplication::processEvents();
        inspect(form.get());
    }
    void Start() { StartOnMember7(); }
};

using TEditionScreenCase = TFixtureScreenCase<EditionScreenStage>;

const TEditionScreenCase kEditionScreens[] = {
    {"EditionPaymentOnly",
     [](EditionScreenStage& stage, const TInspectScreen& inspect) {
         stage.Start();
         ASSERT_NE(dynamic_cast<TOVExpActivityPaymentForm*>(stage.Chooser().ActivityForm()), nullptr)
             << stage.Messages().toStdString();
         ASSERT_EQ(stage.Unpaid(), (QStringList{"D:2", "DB:2"})) << stage.Messages().toStdString();
         stage.Show(stage.form->ActivitySheet, inspect);
         stage.Show(stage.form->PaymentSheet, inspect);
     }},
    {"EditionChooserArrearsRule",
     [](EditionScreenStage& stage, const TInspectScreen& inspect) {
         // Four periods behind: the initiation wants a member up to date.
         stage.Exec("update ACTIVITY_TYPE set FLAGS = 8 where ACTIVITY_CODE = 'I'");
         stage.Exec("update MEMBER_PAYMENT_DATE set PAID_THRU_DATE = '2023-11-30' where MEMBER_TABLE_ID = 7 and "
                    "CHARGE_CODE = 'D'");
         stage.Reread();
         stage.Start();
         ASSERT_EQ(stage.Chooser().HelpCaption("I"), "This member is in arrears and must be up to date.");
         stage.Show(stage.form->ActivitySheet, inspect);
     }},
    {"EditionFormDifferenceInFee",
     [](EditionScreenStage& stage, const TInspectScreen& inspect) {
         stage.Start();
         TCustORVUActivityForm& edition = stage.Form();
         edition.Label2X4->show();
         edition.DiffInFeeEdit->show();
         edition.DiffInFeeEdit->setReadOnly(false);
         stage.Show(stage.form->ActivitySheet, inspect);
     }},
};

class EditionScreens : public EditionScreenStage, public ::testing::WithParamInterface<TEditionScreenCase> {};

TEST_P(EditionScreens, FitTheirTextAndRights) { RunFixtureScreenCase<EditionScreenStage>(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Layout, EditionScreens, ::testing::ValuesIn(kEditionScreens), ScreenCaseName());

}  // namespace
}  // namespace activities::test
