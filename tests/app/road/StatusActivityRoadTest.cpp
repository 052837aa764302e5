// A status activity walked through the built program on a new office's practice database: the payment
// screen, New for a sample member, the Activity tab, the withdrawal chosen among the activities the
// first start made, Save; then, for the same member, a reinstatement. When the program has ended, the
// database holds both transactions with their activities and the member active again, the withdrawal
// having made him withdrawn.
#include "ProgramRoadFixture.h"

#include <QThread>

namespace {

class StatusActivityRoad : public ProgramRoad {
protected:
    // New for the road's member, the Activity tab, the activity `moves` arrow presses below the one
    // the member's status proposes, Save.
    bool RecordActivity(const QString& step, const QString& main, int moves) {
        const QStringList before = desktop_->WindowIds();
        desktop_->Keys({QStringLiteral("alt+n")});
        const QString search = AwaitNew(step + QStringLiteral("-new"), kPaymentMemberSearchTitle, kScreenSeconds, before);
        if (search.isEmpty())
            return false;
        if (!SearchAndGo(step + QStringLiteral("-new"), search, main))
            return false;
        if (AnswerMessages(step + QStringLiteral("-new"), true) > 0)
            return false;
        desktop_->Keys({QStringLiteral("alt+a")});
        QThread::msleep(1500);
        if (AnswerMessages(step + QStringLiteral("-tab"), true) > 0)
            return false;
        Shoot(step + QStringLiteral("-tab"));
        // The keyboard is on the activity the status proposes; the arrows move through those offered.
        for (int i = 0; i < moves; ++i) {
            desktop_->Keys({QStringLiteral("Down")});
            QThread::msleep(800);
        }
        if (AnswerMessages(step + QStringLiteral("-chosen"), true) > 0)
            return false;
        Shoot(step + QStringLiteral("-chosen"));
        desktop_->Keys({QStringLiteral("alt+s")});
        QThread::msleep(2500);
        AnswerMessages(step + QStringLiteral("-save"), false);
        Shoot(step + QStringLiteral("-save"));
        return true;
    }

    // The member's transactions, oldest first, as "ACTIVITY_CODE".
    QStringList Activities(SecondAttachment& attachment) {
        QStringList codes;
        for (const auto& row : attachment.Rows(QStringLiteral("select ACTIVITY_CODE from MEMBER_TRANSACTION where "
                                                              "MEMBER_TABLE_ID = %1 order by TRANSACTION_TABLE_ID")
                                                   .arg(kMember)))
            codes << row.at(0).toString().trimmed();
        return codes;
    }
};

TEST_F(StatusActivityRoad, AWithdrawalThenAReinstatementFromThePaymentScreen) {
    ASSERT_TRUE(StartDesktop(QStringLiteral("status-activity"), false));
    const bool loggedIn = FirstLogin();
    const QString main = loggedIn ? desktop_->WaitForWindow(kMainTitle, 5000) : QString();
    bool withdrawn = false;
    if (!main.isEmpty() && OpenPayments(QStringLiteral("payments"), main)) {
        // An active member is offered the payment first; the withdrawal is the next activity.
        withdrawn = RecordActivity(QStringLiteral("withdrawal"), main, 1);
        // The screen opened again for the withdrawn member offers the reinstatement first.
        if (withdrawn) {
            desktop_->Keys({QStringLiteral("ctrl+F4")});
            QThread::msleep(1000);
            AnswerMessages(QStringLiteral("close-payments"), true);
            if (OpenPayments(QStringLiteral("reopen-payments"), main))
                RecordActivity(QStringLiteral("reinstatement"), main, 0);
        }
    }
    EndProgram(QStringLiteral("exit"), main);
    ASSERT_TRUE(withdrawn);

    SecondAttachment attachment(PracticeDatabase());
    EXPECT_EQ(Activities(attachment), (QStringList{QStringLiteral("WD"), QStringLiteral("RI")}));
    const auto status = Row(attachment, QStringLiteral("select MEMBER_STATUS_CODE from MEMBER where MEMBER_TABLE_ID = %1").arg(kMember));
    ASSERT_TRUE(status);
    EXPECT_EQ(status->at(0).toString().trimmed(), QStringLiteral("A"));
    // The withdrawal found an active member.
    for (const auto& [activity, before] : {std::pair{"WD", "A"}}) {
        const auto old = Row(attachment, QStringLiteral("select max(D.PARAMETER_STRING) from ACTIVITY_DETAIL_VALUE D join "
                                                        "MEMBER_TRANSACTION T on T.TRANSACTION_TABLE_ID = D.TRANSACTION_TABLE_ID "
                                                        "where T.MEMBER_TABLE_ID = %1 and T.ACTIVITY_CODE = '%2' and "
                                                        "D.PARAMETER_CODE = 'Old_Member_Status'")
                                             .arg(kMember)
                                             .arg(QLatin1String(activity)));
        ASSERT_TRUE(old);
        EXPECT_EQ(old->at(0).toString().trimmed(), QLatin1String(before)) << activity;
    }
}

}  // namespace
