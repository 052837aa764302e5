// The edition form base's parts that the edition's forms use: the difference in fee taken as the
// unit amount of the activity's "DF" charge, and the death-benefit group with the member's count.
#include "support/activities/EditionFormFixture.h"

#include "dues/edition/CustORVUDuesActivityData.h"

#include <QGroupBox>
#include <QLineEdit>

namespace activities::test {
namespace {

// An edition form that shows the death-benefit counts, as the forms with a count group do.
class TCountsShownForm : public TCustORVUActivityForm {
public:
    explicit TCountsShownForm(QWidget* parent) : TCustORVUActivityForm(parent, QStringLiteral("TCountsShownForm")) {}
    bool ShowDeathBenefitCounts() override { return showCounts; }
    bool showCounts = true;
};

// Reads the charges back from the module's unpaid-charge dataset, so the tests judge the charge
// rows themselves and not what the form displays.
class EditionFormParts : public EditionFormFixture {
protected:
    // The charges of a code, "quantity@unit cost=amount" each.
    QStringList ChargesOf(const char* code) {
        QStringList out;
        TClientDataSet view;
        // The clone shares the module's rows but has its own cursor and filter, so reading here
        // neither moves the module's position nor narrows what it sees.
        view.CloneCursor(module->UnpaidChargeBDS);
        view.SetFilter(QStringLiteral("APPLIED = 'F' and CHARGE_CODE = '%1'").arg(QString::fromLatin1(code)));
        view.SetFiltered(true);
        for (view.First(); !view.Eof(); view.Next())
            out << QStringLiteral("%1@%2=%3")
                       .arg(view.FieldByName("CHARGE_QUANTITY")->AsInteger())
                       .arg(view.FieldByName("CHARGE_UNIT_COST")->AsCurrency().ToString(),
                            view.FieldByName("CHARGE_AMOUNT")->AsCurrency().ToString());
        return out;
    }
};

TEST_F(EditionFormParts, TheDifferenceInFeeBecomesTheUnitAmountOfTheFeeCharge) {
    // The charge type, its item and the activity's requirement go in before the transaction
    // starts, because the charge must already stand when member 7 is opened.
    Exec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY, ACTIVE_CHARGE) values ('DF', NULL, 4, 'T')");
    Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, CALC_NAME) values ('DF', 1, 'T', 'WorkCalc')");
    AddRequirement({.activity = "X", .charge = "DF"});
    StartOnMember7();
    // With exactly one row beforehand, one row afterwards shows that the charge was replaced and
    // not doubled.
    ASSERT_EQ(ChargesOf("DF").size(), 1) << Messages().toStdString();
    Form().DiffInFeeEdit->setReadOnly(false);
    Form().DiffInFeeEdit->setText("12.50");
    // Setting the text moves no focus, so the exit handler that takes over the typed amount is
    // called by hand.
    Form().DiffInFeeEditExit();
    EXPECT_EQ(module->ActivityDetailsPDS.FieldByName("Difference_In_Fee")->AsFloat(), 12.5);
    // One unit at 12.50 makes an amount of 12.50. Comparing the whole list also catches a row left
    // at the earlier fee.
    EXPECT_EQ(ChargesOf("DF"), QStringList{"1@12.50=12.50"}) << "made again at the fee, once";
    EXPECT_FALSE(module->ProgrammerEdit);
}

TEST_F(EditionFormParts, TheDeathBenefitGroupShowsTheMembersCountWhereTheOfficeHasDeathBenefits) {
    RegisterActivityFormClass(QStringLiteral("TCountsShownForm"),
                              [](QWidget* parent) -> TCustomActivityForm* { return new TCountsShownForm(parent); });
    Exec("update ACTIVITY_TYPE set FORM_NAME = 'TCountsShownForm' where ACTIVITY_CODE = 'X'");
    // FORM_NAME was changed directly in the database, so the data is read again before a
    // transaction picks its form.
    Reread();
    const struct {
        const char* name;
        bool dbEnabled;
        bool showCounts;
        bool shown;
    } cases[] = {
        {"death benefits on", true, true, true},
        {"death benefits off", false, true, false},
        {"a form without counts", true, false, false},
    };
    StartOnMember7();
    auto* edition = dynamic_cast<TCustORVUDuesActivityDataForm*>(module.get());
    ASSERT_NE(edition, nullptr);
    // One transaction serves all the cases, so each pass sets both switches afresh; the group
    // shows only when both are true.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        edition->DBEnabled = c.dbEnabled;
        auto& counting = dynamic_cast<TCountsShownForm&>(Form());
        counting.showCounts = c.showCounts;
        // A child of the form but on the stack: it is destroyed at the end of the pass and
        // detaches itself from the form, which lives on.
        QGroupBox group(&counting);
        module->ActivityDetailsPDS.Edit();
        // Emptied on each pass, so the 10 from the first case cannot pass for the result of a
        // later one; an empty field reads as 0.
        module->ActivityDetailsPDS.FieldByName("Initial_DB_Count")->Clear();
        module->ActivityDetailsPDS.Post();
        Form().ShowDeathBenefitGroup(&group);
        // isHidden gives the group's own state, while isVisible would also depend on whether the
        // form is on screen.
        EXPECT_EQ(!group.isHidden(), c.shown);
        EXPECT_EQ(module->ActivityDetailsPDS.FieldByName("Initial_DB_Count")->AsInteger(), c.shown ? 10 : 0);
    }
}

}  // namespace
}  // namespace activities::test

