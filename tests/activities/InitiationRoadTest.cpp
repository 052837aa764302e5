// The road of an initiation through the widgets: log in, open the payment screen, find a pre-initiated
// member, choose the initiation on the Activity tab, choose the type (which issues the card), pay what
// the initiation requires and save; the member, its paid-through rows and the activity's details are
// written once; found again, the form shows them without letting them change.
#include "activities/forms/ActivityInitiation.h"
#include "components/controls/tvnRadioGroup.h"
#include "components/edits/DBPictureEdit.h"
#include "platform/data/Field.h"
#include "records/controls/DBControls.h"
#include "support/activities/ActivityRoadFixture.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

namespace activities::test {
namespace {

// Builds on the common fixture what an initiation needs: a status whose default activity is "N", a
// member without type or card, a source of card numbers and two required charges. The rows refer
// to one another by code, so a code changed in one place must be changed in the others.
class InitiationRoad : public ActivityRoadFixture {
protected:
    void SetUp() override {
        ActivityRoadFixture::SetUp();
        db_->Exec("insert into MEMBER_STATUS_CODE (MEMBER_STATUS_CODE, DESCRIPTION, DEFAULT_ACTIVITY_CODE) "
                  "values ('IP', 'Pre-initiated', 'N')");
        // The office's initiation activity "N" (the one the initiation fee may be paid in).
        AddActivityType(*db_, "N", 6, "New Member", QString(), "TActivityInitiationForm", "A", "I");
        // Type, local and card number are cleared, so the values the test later finds in these
        // columns must come from the initiation.
        db_->Exec("update MEMBER set MEMBER_STATUS_CODE = 'IP', MEMBER_TYPE_CODE = NULL, LOCAL_CODE = NULL, "
                  "CARD_NUMBER = NULL, BIRTHDATE = '1990-04-02' where MEMBER_TABLE_ID = 7");
        // Works whether or not the fixture has already given member 7 a row in this table.
        db_->Exec("update or insert into MEMBER_UNION (MEMBER_TABLE_ID, ORGANIZED) values (7, 'F') matching (MEMBER_TABLE_ID)");
        for (const char* row : {"('New_Member_Type_Code', '1')", "('New_Card_Number', '1')",
                                "('Issued_New_Card_Number', '5')", "('Initiation_Amount', '7')"})
            db_->Exec(QStringLiteral("insert into ACTIVITY_STRUCTURE (PARAMETER_CODE, PARAMETER_DATATYPE) values %1")
                          .arg(QString::fromLatin1(row)));
        // Type "A" cards come from CARD_GEN1, the next being 1000001.
        db_->Exec("create generator CARD_GEN1");
        // gen_id adds its step before it returns: with N = 1 the stored 1000000 becomes 1000001,
        // which is the number the test expects on the card.
        db_->Exec("set generator CARD_GEN1 to 1000000");
        // The suspend hands the value out as a row, so the procedure can be read with a select.
        db_->Exec("create procedure NEXT_CARD_NUMBER (N integer) returns (V integer) as begin V = gen_id(CARD_GEN1, "
                  ":N); suspend; end");
        db_->Exec("insert into GENERATOR_NUM (GENERATOR_CODE, REUSE_DISCARDS) values ('CNUM', 'T')");
        // The chain to a card number runs from member type A to generator code CNUM, to its active
        // range 1, to the procedure NEXT_CARD_NUMBER and so to CARD_GEN1.
        db_->Exec("insert into GENERATOR_RANGE (GENERATOR_CODE, RANGE_ID, ACTIVE_RANGE, GENERATOR_PROC, GENERATOR_NAME, "
                  "INTERVAL, FIRST) values ('CNUM', 1, 'T', 'NEXT_CARD_NUMBER', 'CARD_GEN1', 1, 1000001)");
        db_->Exec("update or insert into MEMBER_TYPE_CODE (MEMBER_TYPE_CODE, GENERATOR_CODE) values ('A', 'CNUM') "
                  "matching (MEMBER_TYPE_CODE)");
        // The initiation requires its dues (the fixture's "D") and its fee.
        db_->Exec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY, DESCRIPTION) "
                  "values ('I', 'M', 1, 'Initiation')");
        db_->Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, CALC_NAME, DATE_VARIABLE_TYPE) "
                  "values ('I', 1, 'T', 'WorkCalc', 'M')");
        AddRequirementRow(*db_, {.activity = "N", .charge = "D", .method = 1, .offset = 1});
        AddRequirementRow(*db_, {.activity = "N", .charge = "I", .order = 2, .method = 1});
    }
};

// Follows one initiation from the status's default to the saved rows and back to the screen. The
// steps build on each other: the type issues the card, the requirements fill the unpaid grid, and
// the payment must be entered before the save.
TEST_F(InitiationRoad, APreInitiatedMemberInitiatedPaidSavedAndFoundAgain) {
    ASSERT_NO_FATAL_FAILURE(StartTransactionForKane("100.00", "40.00"));
    TCustDuesActivityDataForm& engine = screen->Engine();

    // The Activity tab opens on the pre-initiated status's default, the initiation.
    OpenActivityTab();
    TCustomActivityChoiceForm& chooser = Chooser();
    TtvnRadioGroup& group = *chooser.ActivityChoiceActivityRadioGroup;
    // Looked up by caption because the position depends on which activities the chooser offers;
    // indexOf gives -1 when the caption is absent.
    const int initiationButton = int(group.Items().indexOf("New Member"));
    ASSERT_GE(initiationButton, 0);
    // When the default has already selected the initiation, the click is left out and the form
    // stays as the chooser opened it.
    if (group.ItemIndex() != initiationButton) {
        group.Button(initiationButton)->click();
        Settle();
    }
    // The cast gives null both when no form is open and when the open form is of another class, so
    // the assertion below covers both.
    auto* initiation = dynamic_cast<TActivityInitiationForm*>(chooser.ActivityForm());
    ASSERT_NE(initiation, nullptr) << TakeMessages().join(" | ").toStdString();
    EXPECT_TRUE(initiation->MEmber_Type_Lookup->currentText().isEmpty()) << "the clerk chooses the type";

    // Type "A": the card is issued from the type's generator.
    TDBComboBox& types = *initiation->MEmber_Type_Lookup;
    // The drop-down handler is called directly, as no list is opened on screen; it runs before
    // findText so that the search sees the list as the clerk would.
    initiation->MEmber_Type_LookupDropDown();
    const int a = types.findText("A");
    ASSERT_GE(a, 0);
    types.setCurrentIndex(a);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it to run the form's reaction to a chosen type.
    emit types.activated(a);
    Settle();
    EXPECT_EQ(initiation->CardEdit->text(), "1000001") << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(Count("select count(*) from CHARGE"), 0) << "nothing is written before the save";
    ASSERT_GE(screen->UnpaidChargeGrid->rowCount(), 1) << TakeMessages().join(" | ").toStdString();

    screen->PayAllButton->click();
    Settle();
    // An empty unpaid grid shows that the button took every required charge, the dues as well as
    // the fee.
    ASSERT_EQ(screen->UnpaidChargeGrid->rowCount(), 0) << TakeMessages().join(" | ").toStdString();
    // The payment is set to exactly what the charges came to, so the test holds no amount of its
    // own. setText does not emit editingFinished, hence the explicit emit on the next line.
    screen->PaymentAmountEdit->setText(engine.Balances().AppliedAmount.ToString());
    emit screen->PaymentAmountEdit->editingFinished();
    // Taken before the save; the queries below and the later search all use this key.
    const int trans = engine.TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->AsInteger();
    screen->SaveButton->click();
    Settle();
    ASSERT_EQ(Count(QStringLiteral("select count(*) from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = %1 and "
                                   "ACTIVITY_CODE = 'N'")
                        .arg(trans)),
              1)
        << TakeMessages().join(" | ").toStdString();
    // In SQL one null part makes the whole concatenation null, so this single comparison also
    // proves that each of the five columns is filled.
    EXPECT_EQ(Text("select MEMBER_STATUS_CODE || ':' || MEMBER_TYPE_CODE || ':' || CARD_NUMBER || ':' || LOCAL_CODE || "
                   "':' || cast(INITIATION_DATE as varchar(24)) from MEMBER where MEMBER_TABLE_ID = 7"),
              "A:A:1000001:0048:15-MAR-2024");
    // The inner select fixes the order before list joins the rows. A second row for either charge
    // would add an entry to the text and fail the comparison.
    EXPECT_EQ(Text("select list(CHARGE_CODE || ':' || cast(PAID_THRU_DATE as varchar(24)), ',') from "
                   "(select CHARGE_CODE, PAID_THRU_DATE from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = 7 and "
                   "CHARGE_CODE in ('D', 'I') order by CHARGE_CODE)"),
              "D:30-APR-2024,I:30-APR-2024")
        << "one row of each, moved by the paid charges";
    EXPECT_EQ(Text(QStringLiteral("select PARAMETER_STRING from ACTIVITY_DETAIL_VALUE where TRANSACTION_TABLE_ID = %1 "
                                  "and PARAMETER_CODE = 'New_Card_Number'")
                       .arg(trans)),
              "1000001");
    EXPECT_EQ(Text(QStringLiteral("select PARAMETER_STRING from ACTIVITY_DETAIL_VALUE where TRANSACTION_TABLE_ID = %1 "
                                  "and PARAMETER_CODE = 'New_Member_Type_Code'")
                       .arg(trans)),
              "A");
    // Counted as well as read, because a parameter written twice could still give the right value
    // above.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ACTIVITY_DETAIL_VALUE where TRANSACTION_TABLE_ID = %1 and "
                                   "PARAMETER_CODE = 'New_Card_Number'")
                        .arg(trans)),
              1);

    // Found again: the initiation shows what was saved, and it can no longer be changed.
    FindTransaction(trans);
    // The form is fetched anew from the chooser, since the one used before the search may no
    // longer exist.
    auto* again = dynamic_cast<TActivityInitiationForm*>(Chooser().ActivityForm());
    ASSERT_NE(again, nullptr) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(again->CardEdit->text(), "1000001");
    EXPECT_EQ(again->MEmber_Type_Lookup->currentText(), "A");
    EXPECT_TRUE(again->CardEdit->ReadOnly());
    const QStringList states = [&] {
        QStringList out;
        TtvnRadioGroup& g = *Chooser().ActivityChoiceActivityRadioGroup;
        // Collects the state of each button as text; contains compares whole strings, so only a
        // state of exactly 0 counts as a button that can still be chosen.
        for (int i = 0; i < g.Items().size(); ++i)
            out << QString::number(g.ItemState(i));
        return out;
    }();
    EXPECT_FALSE(states.contains("0")) << "no other activity can be chosen for a saved one";
    // Brings the member sheet to the front so that the picture taken next shows it.
    again->ActivityPageControl->setCurrentWidget(again->MemberInfoSheet);
    ASSERT_NO_FATAL_FAILURE(GrabActivityTab(QStringLiteral("initiation-activity.png")));
}

}  // namespace
}  // namespace activities::test
