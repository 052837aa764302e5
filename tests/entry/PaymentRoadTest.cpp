// The whole road of one dues payment through the widgets: log in, open the payment screen from the
// main window on the last batch, find the member, add a monthly charge by code with a quantity of 3,
// pay all, save; find the transaction again and see the same charges, payment and paid-through date.
#include "support/entry/PaymentScreenFixture.h"
#include "support/entry/PaymentMainWindowFixture.h"
#include "support/EditKeys.h"
#include "components/search/mtph2.h"
#include "components/search/tvnSearchFormRegistry.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/edition/CustORVUDuesActivityData.h"
#include "support/dues/PaymentRoadRows.h"
#include "dues/pricing/CustomChargeCalcForm.h"
#include "support/records/TestMemberSearchForm.h"
#include "entry/payment/DuesActivityDataForm.h"
#include "entry/payment/DuesActivityForm.h"
#include "framework/forms/EntryFormSecurity.h"
#include "framework/forms/FormStyle.h"
#include "shell/lookup/LookupDataModule.h"
#include "shell/mainwindow/ChildMnemonics.h"
#include "support/shell/MainWindowFixture.h"
#include "support/ModalDialogDriver.h"
#include "support/entry/FindTransactionDriver.h"

#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

QString GrabFolder() { return qEnvironmentVariable("OSTRIVO_SCREEN_GRAB_DIR", QDir::tempPath()); }

class PaymentRoad : public PaymentMainWindowFixture {
protected:
    void SetUp() override {
        PaymentMainWindowFixture::SetUp();
        db_->Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, CREDIT_BALANCE, INACTIVE_RECORD, "
                  "METAPHONE_LAST_NAME) values (7, 'KANE', 'ANNA', 0, 'F', ?)",
                  {Metaphone(QStringLiteral("KANE"), 35)});
    }

    int Count(const QString& sql) { return db_->Scalar(sql).toInt(); }
    void TearDown() override {
        SetEntryFormSecurityRoutine({});
        MainWindowFixture::TearDown();
    }
    // Opens the payment screen from the main window with the office's dues formula.
    TDuesActivityForm* OpenPayments() {
        Item("Payments1")->trigger();
        Settle();
        auto* screen = qobject_cast<TDuesActivityForm*>(TFormUtility::GetForm(QStringLiteral("TDuesActivityForm")));
        if (!screen)
            return nullptr;
        screen->Engine().Today = [] { return QDate(2024, 3, 15); };
        return screen;
    }
};

TEST_F(PaymentRoad, APaymentTakenSavedAndFoundAgain) {
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    Item("Payments1")->trigger();
    Settle();
    auto* screen = qobject_cast<TDuesActivityForm*>(TFormUtility::GetForm(QStringLiteral("TDuesActivityForm")));
    ASSERT_NE(screen, nullptr) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(screen->BatchtvnEdit->text(), "B1") << "the last batch";
    ASSERT_TRUE(screen->NewTransButton->isEnabled()) << TakeMessages().join(" | ").toStdString();
    // The office's dues formula: W costs 25.00 a month; today is in the batch's period.
    TCustDuesActivityDataForm& engine = screen->Engine();
    engine.Today = [] { return QDate(2024, 3, 15); };
    engine.ChargeCalculator().LoadCalcDefinitions(payment_road::kCalcDefinitions);
    // The pause after typing a quantity is the test's to end.
    auto fakeTimer = std::make_unique<entry::test::FakeTimer>();
    entry::test::FakeTimer& quantityTimer = *fakeTimer;
    screen->SetQuantityTimer(std::move(fakeTimer));

    AnswerNextSearch(QStringLiteral("kane"), QStringLiteral("KANE"));
    screen->NewTransButton->click();
    Settle();
    ASSERT_TRUE(engine.TransactionBDS.Active()) << TakeMessages().join(" | ").toStdString();
    EXPECT_TRUE(screen->HeaderLabel->text().startsWith("KANE"));

    screen->ChargeTypeLookup->setFocus();
    TypeKeys(screen->ChargeTypeLookup, QStringLiteral("W"));
    PressKey(screen->ChargeTypeLookup, Qt::Key_Return);
    ASSERT_EQ(screen->UnpaidChargeGrid->rowCount(), 1) << TakeMessages().join(" | ").toStdString();
    screen->ChargeQuantitySpin->setFocus();
    screen->ChargeQuantitySpin->selectAll();
    PressKey(screen->ChargeQuantitySpin, Qt::Key_3, QStringLiteral("3"));
    // The quantity is recomputed once the typing pauses.
    ASSERT_TRUE(quantityTimer.IsActive());
    quantityTimer.Fire();
    Settle();
    EXPECT_EQ(screen->UnpaidChargeGrid->item(0, 5)->text(), "3");
    EXPECT_EQ(screen->UnpaidChargeGrid->item(0, 6)->text(), "75.00") << TakeMessages().join(" | ").toStdString();

    screen->PayAllButton->click();
    ASSERT_EQ(screen->PaidChargeGrid->rowCount(), 1) << TakeMessages().join(" | ").toStdString();
    if (screen->PaymentAmountEdit->text() != "75.00") {
        screen->PaymentAmountEdit->setFocus();
        screen->PaymentAmountEdit->setText(QStringLiteral("75.00"));
        LeaveEdit(screen->PaymentAmountEdit);
    }
    EXPECT_EQ(screen->BalanceLabel->text(), "(Balanced)");
    const int trans = engine.TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->AsInteger();
    screen->SaveButton->click();
    Settle();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = %1").arg(trans)), 1)
        << TakeMessages().join(" | ").toStdString();
    // The rows the engine's road without a screen leaves too.
    EXPECT_EQ(payment_road::StoredRows([this](const QString& sql) { return db_->Scalar(sql); }).join(" | ").toStdString(),
              payment_road::kRowsAfterRoad);

    // The clerk goes back to the transaction through Find: it is read again from the database.
    entry::test::PickTransactionInSearch(trans);
    screen->FindTransButton->click();
    Settle();
    ASSERT_TRUE(engine.TransactionBDS.Active());
    EXPECT_EQ(engine.TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->AsInteger(), trans);
    ASSERT_EQ(screen->PaidChargeGrid->rowCount(), 1);
    EXPECT_EQ(screen->PaidChargeGrid->item(0, 1)->text(), "W");
    EXPECT_EQ(screen->PaidChargeGrid->item(0, 2)->text(), "Working dues");
    EXPECT_EQ(screen->PaidChargeGrid->item(0, 4)->text(), "3");
    EXPECT_EQ(screen->PaidChargeGrid->item(0, 5)->text(), "75.00");
    EXPECT_EQ(screen->PaymentAmountEdit->text(), "75.00");
    EXPECT_EQ(screen->UnpaidChargeGrid->rowCount(), 0);
    EXPECT_EQ(screen->StatusLabel->text(), "Open");
    ASSERT_TRUE(engine.PaidThruBDS->Locate("CHARGE_CODE", QStringLiteral("W")));
    EXPECT_EQ(engine.PaidThruBDS->FieldByName("PAID_THRU_DATE")->AsDate(), QDate(2024, 5, 31));

    // The database holds them once.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from CHARGE where MEMBER_TABLE_ID = 7")), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from PAYMENT where TRANSACTION_TABLE_ID = %1").arg(trans)), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from MEMBER_TRANSACTION")), 1);
    EXPECT_EQ(db_->Scalar("select PAID_THRU_DATE from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'W'")
                  .toDate(),
              QDate(2024, 5, 31));

    screen->resize(1000, 720);
    QApplication::processEvents();
    const QImage picture = screen->grab().toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(GrabFolder() + "/payment-screen.png"));
}

// The member's only payment, taken and found again on the payment screen and voided by its engine:
// her paid-through date has no charge behind it (as the practice members' dates have none), and goes
// back to where it stood before the payment.
TEST_F(PaymentRoad, AVoidOfTheMembersOnlyPaymentGivesBackHerPaidThroughDate) {
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    TDuesActivityForm* screen = OpenPayments();
    ASSERT_NE(screen, nullptr) << TakeMessages().join(" | ").toStdString();
    TCustDuesActivityDataForm& engine = screen->Engine();
    engine.ChargeCalculator().LoadCalcDefinitions(payment_road::kCalcDefinitions);
    AnswerNextSearch(QStringLiteral("kane"), QStringLiteral("KANE"));
    screen->NewTransButton->click();
    Settle();
    ASSERT_TRUE(engine.TransactionBDS.Active()) << TakeMessages().join(" | ").toStdString();
    screen->ChargeTypeLookup->setFocus();
    TypeKeys(screen->ChargeTypeLookup, QStringLiteral("W"));
    PressKey(screen->ChargeTypeLookup, Qt::Key_Return);
    screen->PayAllButton->click();
    ASSERT_EQ(screen->PaidChargeGrid->rowCount(), 1) << TakeMessages().join(" | ").toStdString();
    if (screen->PaymentAmountEdit->text() != "25.00") {
        screen->PaymentAmountEdit->setFocus();
        screen->PaymentAmountEdit->setText(QStringLiteral("25.00"));
        LeaveEdit(screen->PaymentAmountEdit);
    }
    const int trans = engine.TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->AsInteger();
    screen->SaveButton->click();
    Settle();
    const QString paidThru =
        QStringLiteral("select PAID_THRU_DATE from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'W'");
    ASSERT_EQ(db_->Scalar(paidThru).toDate(), QDate(2024, 3, 31)) << TakeMessages().join(" | ").toStdString();

    // The clerk goes back to the transaction and voids it.
    entry::test::PickTransactionInSearch(trans);
    screen->FindTransButton->click();
    Settle();
    // The Void button is offered once the payment is receipted; the void itself is the screen's engine's.
    auto* edition = dynamic_cast<TCustORVUDuesActivityDataForm*>(&engine);
    ASSERT_NE(edition, nullptr);
    ASSERT_TRUE(edition->VoidTransaction()) << TakeMessages().join(" | ").toStdString();
    Settle();
    EXPECT_EQ(db_->Scalar(QStringLiteral("select VOIDED from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = %1").arg(trans))
                  .toString(),
              "T");
    EXPECT_EQ(db_->Scalar(paidThru).toDate(), QDate(2024, 2, 29)) << "the month the voided payment bought is given back";
    EXPECT_EQ(db_->Scalar("select WORK_PAID_THRU_DATE from GET_MEMBER_CHARGE_STATUS(7)").toDate(), QDate(2024, 2, 29));
}

// The keyboard goes where the clerk types next: after New the charge code takes the typed code, and
// on the screen its own Alt keys win over the main menu's titles that share their letters (Alt+M is
// the amount received, not Members; Alt+C the charges to pay, not Records), while a letter the screen
// leaves free still opens its menu.
TEST_F(PaymentRoad, TheKeyboardGoesWhereTheClerkTypesNext) {
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw")));
    TDuesActivityForm* screen = OpenPayments();
    ASSERT_NE(screen, nullptr);
    Main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
    screen->NewTransButton->setFocus();
    AnswerNextSearch(QStringLiteral("kane"), QStringLiteral("KANE"));
    screen->NewTransButton->click();
    Settle();
    ASSERT_TRUE(screen->Engine().TransactionBDS.Active()) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(screen->focusWidget(), screen->ChargeTypeLookup);

    const struct {
        Qt::Key key;
        QWidget* focus;
    } keys[] = {
        {Qt::Key_M, screen->PaymentAmountEdit},   // "A&mt Received:", the menu "&Members"
        {Qt::Key_T, screen->PaymentTypeLookup},   // "&Type:", the menu "&Tools"
        {Qt::Key_W, screen->PaymentSourceLookup}, // "Source {&w}:", the menu "&Window"
        {Qt::Key_I, screen->PaidChargeGrid},      // "Pa&id Charges", the menu "F&inancial"
        {Qt::Key_C, screen->UnpaidChargeGrid},    // "&Charges to Pay", the menu "Re&cords"
    };
    for (const auto& key : keys) {
        QTest::keyClick(QApplication::focusWidget(), key.key, Qt::AltModifier);
        Settle();
        EXPECT_EQ(QApplication::focusWidget(), key.focus) << "Alt+" << QKeySequence(key.key).toString().toStdString();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no menu opened by Alt+" << QKeySequence(key.key).toString().toStdString();
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }

    // A screen's Alt key presses its button: Auto Pay ("Auto Pa&y") pays the charge typed.
    screen->Engine().ChargeCalculator().LoadCalcDefinitions(R"({ "Format": "OstrivoCalcDefinitions", "Version": 1,
        "Components": [ { "Class": "TtvnConstantCalc", "Name": "WorkCalc", "ConstantValue": "25.00" } ] })");
    screen->ChargeTypeLookup->setFocus();
    TypeKeys(screen->ChargeTypeLookup, QStringLiteral("W"));
    PressKey(screen->ChargeTypeLookup, Qt::Key_Return);
    ASSERT_EQ(screen->UnpaidChargeGrid->rowCount(), 1) << TakeMessages().join(" | ").toStdString();
    // A mnemonic presses its button the way a click animates it: the click comes a moment later.
    QSignalSpy pressed(screen->PayAllButton, &QAbstractButton::clicked);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::AltModifier);
    if (pressed.isEmpty())
        pressed.wait(5000);
    EXPECT_EQ(pressed.count(), 1) << "Alt+Y pressed Auto Pay";
    Settle();
    EXPECT_EQ(screen->PaidChargeGrid->rowCount(), 1) << TakeMessages().join(" | ").toStdString();

    // A letter whose control is disabled is the menu's again: without its History tab, Alt+H opens Help.
    QTabWidget* tabs = screen->DuesActivityPageControl;
    const int history = tabs->indexOf(screen->MemberSheet);
    ASSERT_GE(history, 0);
    tabs->setTabEnabled(history, false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
    Settle();
    QWidget* popup = QApplication::activePopupWidget();
    EXPECT_NE(popup, nullptr) << "Alt+H opens the Help menu";
    auto* menu = qobject_cast<QMenu*>(popup);
    EXPECT_EQ(menu ? menu->title() : QString(), "&Help");
    if (popup)
        popup->close();
    tabs->setTabEnabled(history, true);
    Settle();
}

// The role's rights reach the screen: a role that takes the two carrier buttons away gets every
// transaction read-only and without the Payment tab.
TEST_F(PaymentRoad, ARoleWithoutTheRightsButtonsGetsReadOnlyTransactionsWithoutPayments) {
    SetEntryFormSecurityRoutine([](TtvnDatabase&, QWidget* form, bool, bool) {
        for (const char* name : {"FormReadOnlyBtn", "EnablePaymentsBtn"})
            if (auto* button = form->findChild<QPushButton*>(QString::fromLatin1(name)))
                button->setEnabled(false);
    });
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw")));
    TDuesActivityForm* screen = OpenPayments();
    ASSERT_NE(screen, nullptr);
    AnswerNextSearch(QStringLiteral("kane"), QStringLiteral("KANE"));
    screen->NewTransButton->click();
    Settle();
    ASSERT_TRUE(screen->Engine().TransactionBDS.Active()) << TakeMessages().join(" | ").toStdString();
    EXPECT_TRUE(screen->FormReadOnly());
    EXPECT_FALSE(screen->SaveButton->isEnabled());
    EXPECT_TRUE(screen->DenyPaymentTab());
    EXPECT_EQ(screen->DuesActivityPageControl->currentWidget(), screen->ActivitySheet);
}

// The screen is one of the program's entry screens: it comes back at the size the clerk left it, and
// the Notes tab names the staff from the lookup module.
TEST_F(PaymentRoad, TheScreenKeepsItsSizeAndItsNotesTabReadsTheStaff) {
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw")));
    TDuesActivityForm* screen = OpenPayments();
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(qobject_cast<TEntryForm*>(screen), nullptr);

    AnswerNextSearch(QStringLiteral("kane"), QStringLiteral("KANE"));
    screen->NewTransButton->click();
    Settle();
    ASSERT_TRUE(screen->Engine().TransactionBDS.Active()) << TakeMessages().join(" | ").toStdString();
    TDataSet& staff = TDMLookup::Instance()->Lookup(QStringLiteral("StaffLookupSDS"));
    staff.Close();
    screen->DuesActivityPageControl->setCurrentWidget(screen->NotesSheet);
    EXPECT_TRUE(staff.Active());

    QWidget* window = FormWindow(screen);
    window->showNormal();
    window->resize(690, 470);
    Settle();
    const QSize left = window->size();
    const bool closed = screen->close();
    Settle();
    EXPECT_TRUE(closed) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(TFormUtility::GetForm(QStringLiteral("TDuesActivityForm")), nullptr) << "the screen is freed";
    screen = OpenPayments();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(FormWindow(screen)->size(), left);
}

// The height the clerk gave the unpaid charges' panel comes back the next time the screen opens.
TEST_F(PaymentRoad, TheUnpaidPanelKeepsItsHeightForTheUser) {
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw")));
    TDuesActivityForm* screen = OpenPayments();
    ASSERT_NE(screen, nullptr);
    QWidget* window = FormWindow(screen);
    window->showNormal();
    window->resize(1000, 800);
    Settle();
    const int before = screen->UnpaidPanelHeight();
    const int chosen = before == 240 ? 250 : 240;
    screen->SetUnpaidPanelHeight(chosen);
    ASSERT_EQ(screen->UnpaidPanelHeight(), chosen);
    screen->SetUnpaidPanelHeight(20);
    EXPECT_EQ(screen->UnpaidPanelHeight(), chosen) << "a panel too small for the rule is refused";

    ASSERT_TRUE(screen->close()) << TakeMessages().join(" | ").toStdString();
    Settle();
    screen = OpenPayments();
    ASSERT_NE(screen, nullptr);
    Settle();
    // The height waits until the window gives the splitter room for it.
    FormWindow(screen)->resize(1000, 800);
    Settle();
    EXPECT_EQ(screen->UnpaidPanelHeight(), chosen);
}

// The main window keeps the member screen and the payment screen on one member: the dues engine is the
// application's (made by the main window before the screen), and after New the main window's
// reconciler sees the payment screen's member through it.
TEST_F(PaymentRoad, TheMainWindowReachesTheEngineAndSeesThePaymentScreensMember) {
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw")));
    TDuesActivityForm* screen = OpenPayments();
    ASSERT_NE(screen, nullptr);
    QWidget* engineForm = TFormUtility::GetForm(QStringLiteral("TDuesActivityDataForm"));
    auto* data = ScreenInterface<IDuesActivityData>(engineForm);
    ASSERT_NE(data, nullptr) << "the main window made the engine first";
    EXPECT_EQ(static_cast<TDuesActivityDataForm*>(engineForm)->Engine(), &screen->Engine());
    EXPECT_EQ(data->MemberKey(), 0);

    AnswerNextSearch(QStringLiteral("kane"), QStringLiteral("KANE"));
    screen->NewTransButton->click();
    Settle();
    EXPECT_EQ(data->MemberKey(), 7);
    EXPECT_FALSE(data->ChangesMade());

    // The engine outlives the screen: a screen opened again works on the same engine.
    TCustDuesActivityDataForm* engine = &screen->Engine();
    screen->close();
    Settle();
    screen = OpenPayments();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(&screen->Engine(), engine);
}

}  // namespace
