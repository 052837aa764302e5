// A clerk's day in the built program, beside the first morning's road: while the program runs, a
// second start of it says that it runs and ends, the first copy going on; a payment is taken; and
// after the day no per-user file was written beside the program (its workstation settings and
// printer setups are in the user's folders).
#include "ClerkDaySteps.h"

namespace {

TEST_F(ClerkDayRoad, ASecondStartSaysItRunsAndNoUsersFileIsWrittenBesideTheProgram) {
    ASSERT_TRUE(StartDesktop(QStringLiteral("clerk-day"), false));
    ASSERT_TRUE(FirstLogin());
    const QString main = desktop_->WaitForWindow(kMainTitle, 5000);
    ASSERT_FALSE(main.isEmpty());
    SecondCopySaysItRuns(main);
    TakePayment(main);
    EndProgram(QStringLiteral("exit"), main);
    const QStringList beside = FilesBesideTheProgram();
    for (const QString& perUser : {QStringLiteral("ostrivo_local.ini"), QStringLiteral("TVNPrint.cds")})
        EXPECT_FALSE(beside.contains(perUser, Qt::CaseInsensitive)) << perUser.toStdString() << " beside the program: "
                                                                    << beside.join(u' ').toStdString();
}

}  // namespace
