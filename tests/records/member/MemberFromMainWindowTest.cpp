// The member screen reached from the main window: "Members" opens it on the member the search finds;
// a search that finds nobody takes a new screen away again; the screen's edits are guarded by the
// main window while the payment screen works.
#include "records/fixtures/MemberScreenFixture.h"

#include "framework/forms/FormStyle.h"
#include "records/entry/RecordScreenHost.h"
#include "shell/mainwindow/MAIN.h"

#include <QAction>
#include <QApplication>

namespace {

class MemberFromMainWindow : public MemberScreenFixture {
protected:
    void AnswerNextSearch(const QString& typed, const QString& choose) { AnswerNextMemberSearch(&owner_, typed, choose); }
    QObject owner_;
};

TEST_F(MemberFromMainWindow, MembersOpensTheMemberScreenOnTheMemberSearchedFor) {
    LoginAs(QStringLiteral("CLERK1"));
    TMainForm main;
    FinishFormCreation(&main);
    main.show();
    QApplication::processEvents();

    AnswerNextSearch(QStringLiteral("nobody"), QStringLiteral("NOBODY"));
    main.Item(QStringLiteral("Members1"))->trigger();
    QApplication::processEvents();
    EXPECT_EQ(TFormUtility::GetForm(QStringLiteral("TMemberForm")), nullptr) << "nobody found: the new screen went";

    AnswerNextSearch(QStringLiteral("jones"), QStringLiteral("JONES"));
    main.Item(QStringLiteral("Members1"))->trigger();
    QApplication::processEvents();
    auto* screen = qobject_cast<TMemberForm*>(TFormUtility::GetForm(QStringLiteral("TMemberForm")));
    ASSERT_NE(screen, nullptr);
    screens_.push_back(screen);
    EXPECT_EQ(screen->CurrentMemberTableID(), 13);
    EXPECT_EQ(RecordScreenHost().StaffCode(), QStringLiteral("CLERK1")) << "the main window answers as host";
}

TEST_F(MemberFromMainWindow, TheRecordScreensReadTheEditionsSwitchesOfTheMainWindow) {
    LoginAs(QStringLiteral("CLERK1"));
    TMainForm main;
    FinishFormCreation(&main);
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        main.IsCanada = on;
        main.DoSystemCouncil = on;
        main.PayRateSource = on ? 2 : 0;
        EXPECT_EQ(RecordScreenHost().IsCanada(), on) << "a Canadian office enters SINs";
        EXPECT_EQ(RecordScreenHost().DoSystemCouncil(), on);
        EXPECT_EQ(RecordScreenHost().PayRateSource(), on ? 2 : 0);
    }
}

}  // namespace
