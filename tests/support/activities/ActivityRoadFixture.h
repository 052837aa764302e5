#pragma once
// The activity roads through the widgets: the program started on the payment road's rows with the
// member KANE (7) and the test activities, monthly dues "D" to charge, and the steps every road takes:
// log in, open the payment screen, start a transaction for KANE, open the Activity tab, find a saved
// transaction again, grab the tab to PNG.
#include "activities/chooser/CustomActivityChoiceForm.h"
#include "components/search/mtph2.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/pricing/CustomChargeCalcForm.h"
#include "entry/payment/DuesActivityForm.h"
#include "framework/forms/EntryFormSecurity.h"
#include "support/activities/ActivityRows.h"
#include "support/entry/FindTransactionDriver.h"
#include "support/entry/PaymentMainWindowFixture.h"

#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace activities::test {

class ActivityRoadFixture : public PaymentMainWindowFixture {
protected:
    void SetUp() override {
        PaymentMainWindowFixture::SetUp();
        db_->Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, CREDIT_BALANCE, INACTIVE_RECORD, "
                  "METAPHONE_LAST_NAME) values (7, 'KANE', 'ANNA', 0, 'F', ?)",
                  {Metaphone(QStringLiteral("KANE"), 35)});
        db_->Exec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY, DESCRIPTION) "
                  "values ('D', 'M', 2, 'Dues')");
        db_->Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, CALC_NAME, DATE_VARIABLE_TYPE) "
                  "values ('D', 1, 'T', 'DuesCalc', 'M')");
        AddActivityCodes();
    }
    // The statuses and activity types of the road: the test activities.
    virtual void AddActivityCodes() { AddActivityRows(*db_, QStringLiteral("X")); }
    void TearDown() override {
        SetEntryFormSecurityRoutine({});
        MainWindowFixture::TearDown();
    }

    // Logs CLERK1 in, opens the payment screen (in `screen`) on 15 March 2024 with the calculators
    // "WorkCalc" and "DuesCalc" answering the amounts given, and starts a transaction for KANE.
    void StartTransactionForKane(const char* workAmount, const char* duesAmount) {
        ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
        Item("Payments1")->trigger();
        Settle();
        screen = qobject_cast<TDuesActivityForm*>(TFormUtility::GetForm(QStringLiteral("TDuesActivityForm")));
        ASSERT_NE(screen, nullptr) << TakeMessages().join(" | ").toStdString();
        TCustDuesActivityDataForm& engine = screen->Engine();
        engine.Today = [] { return QDate(2024, 3, 15); };
        engine.ChargeCalculator().LoadCalcDefinitions(
            QStringLiteral(R"({ "Format": "OstrivoCalcDefinitions", "Version": 1,
        "Components": [ { "Class": "TtvnConstantCalc", "Name": "WorkCalc", "ConstantValue": "%1" },
                        { "Class": "TtvnConstantCalc", "Name": "DuesCalc", "ConstantValue": "%2" } ] })")
                .arg(QString::fromLatin1(workAmount), QString::fromLatin1(duesAmount))
                .toUtf8());
        AnswerNextSearch(QStringLiteral("kane"), QStringLiteral("KANE"));
        screen->NewTransButton->click();
        Settle();
        ASSERT_TRUE(engine.TransactionBDS.Active()) << TakeMessages().join(" | ").toStdString();
    }
    void OpenActivityTab() {
        screen->DuesActivityPageControl->setCurrentWidget(screen->ActivitySheet);
        Settle();
    }
    void FindTransaction(int trans) {
        entry::test::PickTransactionInSearch(trans);
        screen->FindTransButton->click();
        Settle();
    }
    // The Activity tab of a screen of a fixed size, saved as `fileName` in the grab folder.
    void GrabActivityTab(const QString& fileName) {
        screen->resize(1000, 720);
        OpenActivityTab();
        const QImage picture = screen->ActivitySheet->grab().toImage();
        ASSERT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(qEnvironmentVariable("OSTRIVO_SCREEN_GRAB_DIR", QDir::tempPath()) + u'/' + fileName));
    }

    int Count(const QString& sql) { return db_->Scalar(sql).toInt(); }
    QString Text(const QString& sql) { return db_->Scalar(sql).toString().trimmed(); }
    TCustomActivityChoiceForm& Chooser() {
        return dynamic_cast<TCustomActivityChoiceForm&>(*screen->CurrentActivityChoiceForm());
    }

    TDuesActivityForm* screen = nullptr;
};

}  // namespace activities::test
