// The quick-pay panel on the payment screen with the mode switched on: owed quantities from the
// member's paid-thru rows to the working period, typed pay-now quantities after the delay or on
// leaving, the commands on a row, the list of rows and its setup.
#include "support/entry/PaymentScreenFixture.h"
#include "entry/payment/quickpay/QuickPayPanel.h"
#include "entry/payment/quickpay/QuickPaySetupForm.h"

#include <QComboBox>
#include <QListWidget>
#include <QTimer>

namespace entry::test {
namespace {

class QuickPayPanelTest : public PaymentScreenFixture {
protected:
    void SetUp() override {
        // The working period is May 2024: W, paid through February, owes three months.
        options.insert(QStringLiteral("WorkingPeriod"), QStringLiteral("05/31/2024"));
        PaymentScreenFixture::SetUp();
        Exec("update CHARGE_TYPE set DESCRIPTION = 'Working Dues' where CHARGE_CODE = 'W'");
        Exec("update CHARGE_TYPE set DESCRIPTION = 'Monthly Fee' where CHARGE_CODE = 'MO'");
        Exec("update CHARGE_TYPE set DESCRIPTION = 'Basic Dues' where CHARGE_CODE = 'D'");
        Exec("update CHARGE_TYPE set DESCRIPTION = 'Assessment', ACTIVE_CHARGE = 'F' where CHARGE_CODE = 'FE'");
        // MO is paid beyond the working period.
        Exec("update MEMBER_PAYMENT_DATE set PAID_THRU_DATE = '2024-12-31', CHARGE_THRU_DATE = '2024-12-31' "
             "where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'MO'");
    }
    // The panel shown with the given list of rows, on a new transaction of member 7.
    void ShowPanel(const QString& list) {
        form->SetQuickPayFieldList(list);
        form->UseQuickPay = true;
        form->PrepareQuickPay();
        ASSERT_NE(form->QuickPayPanel, nullptr);
        auto fake = std::make_unique<FakeTimer>();
        quickTimer = fake.get();
        panel().SetQuickPayTimer(std::move(fake));
        StartOnMember7();
        panel().Rows().ApplyUserList(list);
        form->RecalcQuickPayPaidThru();
    }
    TQuickPayPanel& panel() { return *form->QuickPayPanel; }
    int RowOf(const QString& code) {
        for (int r = 0; r < panel().QuickPayGrid->rowCount(); ++r)
            if (panel().QuickPayGrid->item(r, 0)->data(Qt::UserRole).toString() == code)
                return r;
        return -1;
    }
    QString Cell(const QString& code, int column) {
        const int r = RowOf(code);
        return r < 0 ? QStringLiteral("(no row)") : panel().QuickPayGrid->item(r, column)->text();
    }
    void Select(const QString& code) {
        const int r = RowOf(code);
        ASSERT_GE(r, 0) << code.toStdString();
        panel().QuickPayGrid->setCurrentCell(r, TQuickPayPanel::colToPayQuantity);
    }
    // The quantity of the paid / unpaid charges of a code, summed ("-" for none).
    QString Charges(TClientDataSet& charges, const char* code) {
        int total = 0;
        bool any = false;
        for (charges.First(); !charges.Eof(); charges.Next())
            if (charges.FieldByName("CHARGE_CODE")->AsString().trimmed() == QString::fromLatin1(code)) {
                any = true;
                total += charges.FieldByName("CHARGE_QUANTITY")->AsInteger();
            }
        return any ? QString::number(total) : QStringLiteral("-");
    }
    void TypeDigit(QWidget* target, int key, const QString& text) { Key(target, key, text); }
    FakeTimer* quickTimer = nullptr;
};

TEST_F(QuickPayPanelTest, OwedQuantityRunsFromThePaidThruToTheWorkingPeriod) {
    ShowPanel(QStringLiteral("\"W\",\"MO\",\"CT\""));
    struct Row {
        const char* code;
        const char* paidThru;
        const char* owedQuantity;
        const char* owedAmount;
    } rows[] = {
        {"W", "2/2024", "3", "75.00"},  // three months at 25.00
        {"MO", "12/2024", "", ""},       // paid beyond the working period: nothing owed
        {"CT", "5", "", ""},             // a count: the paid count shows, no system count is owed
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(Cell(row.code, TQuickPayPanel::colPaidThru), row.paidThru);
        EXPECT_EQ(Cell(row.code, TQuickPayPanel::colOwedQuantity), row.owedQuantity);
        EXPECT_EQ(Cell(row.code, TQuickPayPanel::colOwedAmount), row.owedAmount);
    }
    // The row that owes is bold and red.
    EXPECT_TRUE(panel().QuickPayGrid->item(RowOf("W"), 0)->font().bold());
    EXPECT_FALSE(panel().QuickPayGrid->item(RowOf("MO"), 0)->font().bold());
}

TEST_F(QuickPayPanelTest, ATypedQuantityAppliesAfterTheDelayOrAtOnceOnLeaving) {
    ShowPanel(QStringLiteral("\"W\",\"MO\""));
    Select("W");
    QLineEdit* edit = panel().ToPayEdit;
    edit->setFocus();
    edit->clear();
    TypeDigit(edit, Qt::Key_3, QStringLiteral("3"));
    EXPECT_TRUE(quickTimer->active);
    EXPECT_EQ(quickTimer->interval, 400);
    EXPECT_EQ(Charges(module->PaidChargeBDS, "W"), "-") << "nothing is paid before the delay";
    quickTimer->Fire();
    EXPECT_EQ(Charges(module->PaidChargeBDS, "W"), "3") << Messages().toStdString();
    EXPECT_EQ(Cell("W", TQuickPayPanel::colToPayQuantity), "3");
    EXPECT_EQ(Cell("W", TQuickPayPanel::colToPayAmount), "75.00");

    // A second quantity typed and the cell left before the delay: applied at once, replacing the first.
    edit->setFocus();
    edit->clear();
    TypeDigit(edit, Qt::Key_2, QStringLiteral("2"));
    ASSERT_TRUE(quickTimer->active);
    QFocusEvent leave(QEvent::FocusOut);
    QApplication::sendEvent(edit, &leave);
    EXPECT_FALSE(quickTimer->active);
    EXPECT_EQ(Charges(module->PaidChargeBDS, "W"), "2") << Messages().toStdString();
    EXPECT_EQ(Cell("W", TQuickPayPanel::colToPayQuantity), "2");

    // An unreadable text is passed over.
    edit->setText(QStringLiteral("x"));
    quickTimer->active = true;
    quickTimer->Fire();
    EXPECT_EQ(Charges(module->PaidChargeBDS, "W"), "2");
}

TEST_F(QuickPayPanelTest, KeysIncreaseDecreaseAndPayOwed) {
    ShowPanel(QStringLiteral("\"W\""));
    Select("W");
    QTableWidget* grid = panel().QuickPayGrid;
    Key(grid, Qt::Key_I, QStringLiteral("i"));
    Key(grid, Qt::Key_I, QStringLiteral("i"));
    EXPECT_EQ(Charges(module->PaidChargeBDS, "W"), "2") << Messages().toStdString();
    Key(grid, Qt::Key_D, QStringLiteral("d"));
    EXPECT_EQ(Charges(module->PaidChargeBDS, "W"), "1");
    // The month paid moved the paid-thru to March: two months are owed still, and Pay Owed adds them to
    // the one paid now, through the working period.
    EXPECT_EQ(Cell("W", TQuickPayPanel::colOwedQuantity), "2");
    Key(grid, Qt::Key_O, QStringLiteral("o"));
    EXPECT_EQ(Charges(module->PaidChargeBDS, "W"), "3") << Messages().toStdString();
    EXPECT_EQ(Cell("W", TQuickPayPanel::colOwedQuantity), "");
    Key(grid, Qt::Key_C, QStringLiteral("c"));
    EXPECT_EQ(Charges(module->PaidChargeBDS, "W"), "-");
    EXPECT_EQ(Cell("W", TQuickPayPanel::colToPayQuantity), "");
}

TEST_F(QuickPayPanelTest, ClearDeletesTheOwedUnpaidChargeItPaid) {
    ShowPanel(QStringLiteral("\"MO\""));
    // "Add Charge Owed": W is offered (it is no row yet) and made as an unpaid charge of one.
    panel().AddChargeOwedButton->click();
    QComboBox* lookup = panel().ChargeLookup;
    const int w = lookup->findData(QStringLiteral("W"));
    ASSERT_GE(w, 0);
    EXPECT_EQ(lookup->findData(QStringLiteral("MO")), -1) << "a row already shown is not offered";
    EXPECT_EQ(lookup->findData(QStringLiteral("FE")), -1) << "an inactive type is not offered";
    emit lookup->activated(w);
    EXPECT_EQ(Charges(module->UnpaidChargeBDS, "W"), "1") << Messages().toStdString();
    EXPECT_EQ(RowOf("W"), 0) << "the added row comes first";
    Select("W");
    Key(panel().QuickPayGrid, Qt::Key_O, QStringLiteral("o"));
    EXPECT_EQ(Charges(module->UnpaidChargeBDS, "W"), "-") << Messages().toStdString();
    ASSERT_EQ(Charges(module->PaidChargeBDS, "W"), "4");  // the owed charge with the three owed months
    panel().QuickPayClearSB->click();
    EXPECT_EQ(Charges(module->PaidChargeBDS, "W"), "-");
    EXPECT_EQ(Charges(module->UnpaidChargeBDS, "W"), "-") << "the owed unpaid charge is deleted, not left unpaid";
}

TEST_F(QuickPayPanelTest, AnEmptyListShowsEveryActiveTypeByDescription) {
    Exec("update CHARGE_TYPE set DESCRIPTION = 'Type ' || CHARGE_CODE where DESCRIPTION is null");
    ShowPanel(QString());
    QStringList descriptions;
    for (int r = 0; r < panel().QuickPayGrid->rowCount(); ++r)
        descriptions << panel().QuickPayGrid->item(r, 0)->text();
    EXPECT_FALSE(descriptions.contains("Assessment"));
    EXPECT_TRUE(descriptions.contains("Working Dues"));
    EXPECT_EQ(descriptions.size(), int(Scalar("select count(*) from CHARGE_TYPE where ACTIVE_CHARGE = 'T'").toInt()));
    QStringList sorted = descriptions;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(descriptions, sorted);
    // A saved code that is no longer an active type is passed over.
    panel().Rows().ApplyUserList(QStringLiteral("\"FE\",\"W\""));
    EXPECT_EQ(panel().Rows().ShownCodes(), QStringList{"W"});
}

TEST_F(QuickPayPanelTest, TheSetupOrderRoundTrips) {
    ShowPanel(QStringLiteral("\"W\",\"MO\""));
    std::vector<TQuickPaySetupItem> seen;
    // The modal dialog is answered from the event loop: D checked and moved first, then OK.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TQuickPaySetupForm*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen = dialog->Items();
        for (int i = 0; i < dialog->ChargeList->count(); ++i)
            if (dialog->ChargeList->item(i)->data(Qt::UserRole).toString() == "D") {
                dialog->ChargeList->item(i)->setCheckState(Qt::Checked);
                dialog->MoveItem(i, 0);
            }
        dialog->accept();
    });
    panel().QuickPaySetupButton->click();
    ASSERT_GE(seen.size(), 3u) << "the setup dialog did not show";
    EXPECT_EQ(seen[0].code, "W");
    EXPECT_TRUE(seen[0].checked);
    EXPECT_EQ(seen[1].code, "MO");
    EXPECT_TRUE(seen[1].checked);
    EXPECT_FALSE(seen[2].checked);
    EXPECT_EQ(form->QuickPayFieldList(), "\"D\",\"W\",\"MO\"");
    EXPECT_EQ(panel().Rows().ShownCodes(), (QStringList{"D", "W", "MO"}));

    // The dialog shows the list again in that order; Cancel keeps it.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<TQuickPaySetupForm*>(QApplication::activeModalWidget())) {
            seen = dialog->Items();
            dialog->reject();
        }
    });
    panel().QuickPaySetupButton->click();
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(TQuickPayRows::FieldListOf(seen), "\"D\",\"W\",\"MO\"");
    EXPECT_EQ(panel().Rows().ShownCodes(), (QStringList{"D", "W", "MO"}));
}

TEST_F(QuickPayPanelTest, TheLeafScreenLeavesQuickPayOff) {
    EXPECT_FALSE(form->UseQuickPay);
    EXPECT_EQ(form->QuickPayPanel, nullptr);
    EXPECT_EQ(form->findChild<QWidget*>(QStringLiteral("QuickPayGrid")), nullptr);
}

}  // namespace
}  // namespace entry::test
