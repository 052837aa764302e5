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
    // The next member search that shows (its own modal loop) types `typed` and goes to the row of `choose` (cancels when
    // there is none).
    void AnswerNextSearch(const QString& typed, const QString& choose) {
        auto* poll = new QTimer(&owner_);
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, typed, choose] {
            TTestMemberSearchForm* search = nullptr;
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* form = qobject_cast<TTestMemberSearchForm*>(window); form && form->isVisible())
                    search = form;
            if (!search)
                return;
            poll->stop();
            TypeKeys(search->LastName, typed);
            LeaveEdit(search->LastName);
            search->MetaphoneManual = true;
            search->SearchBtnClick();
            if (search->LocalQueryDataSource->DataSet()->Locate(QStringLiteral("LAST_NAME"), choose))
                search->GoToClick();
            else
                search->CancelClick();
            poll->deleteLater();
        });
        poll->start();
    }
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

}  // namespace
