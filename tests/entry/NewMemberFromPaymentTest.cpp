// A payment for someone not yet a member: the dues module opens the new-member entry through its
// factory, on its own member data sets; the activity the person chose comes back with the new key,
// and the module writes the new member.
#include "support/dues/DuesModuleFixture.h"

#include "entry/newmember/NewMemberDialogAdapter.h"
#include "platform/data/Field.h"
#include "records/controls/DBControls.h"
#include "records/newmember/NewMemberEnterForm.h"
#include "support/ModalDialogDriver.h"

#include "components/edits/DBPictureEdit.h"
#include "support/EditKeys.h"

#include <QComboBox>

namespace {

class NewMemberFromPayment : public dues::test::DuesModuleFixture {
protected:
    void SetUp() override {
        DuesModuleFixture::SetUp();
        TDialogTestHook::SetHandler([](const TDialogRequest&) -> std::optional<TDialogAnswer> {
            return TDialogAnswer{mrOk, {}};
        });
        module->NewMemberDialogFactory = [this]() -> std::unique_ptr<INewMemberDialog> {
            return std::make_unique<TNewMemberDialogAdapter>(module->UpdateConnection());
        };
    }
    static void Type(QWidget* dialog, const char* name, const QString& text) {
        auto* edit = dialog->findChild<TDBPictureEdit*>(QString::fromLatin1(name));
        ASSERT_NE(edit, nullptr) << name;
        edit->setFocus();
        edit->selectAll();
        PressKey(edit, Qt::Key_Delete);
        TypeKeys(edit, text);
        LeaveEdit(edit);
    }
    // The new person entered and OK pressed, with the activity chosen (none: the choice left as it is).
    void Enter(const QString& ssn, const QString& activity, bool* choiceShown) {
        modal_dialogs::WhenModal<TNewMemberEnterForm>([=](TNewMemberEnterForm* dialog) {
            Type(dialog, "SSNEdit", ssn);
            Type(dialog, "LastNameEdit", QStringLiteral("Nguyen"));
            Type(dialog, "FirstNameEdit", QStringLiteral("Lan"));
            Type(dialog, "JobClassEdit", QStringLiteral("LINEMAN-2"));
            const int no = dialog->OrganizedCombo->findText(QStringLiteral("No"));
            dialog->OrganizedCombo->setCurrentIndex(no);
            emit dialog->OrganizedCombo->activated(no);
            *choiceShown = dialog->ActivityPanel->isVisibleTo(dialog);
            if (!activity.isEmpty())
                dialog->ActivityRB->setCurrentText(activity);
            dialog->OKButton->click();
            if (dialog->isVisible())
                dialog->reject();
        });
    }
};

struct ActivityCase {
    const char* chosen;
    bool createTransaction;
    const char* ssn;
    const char* requested;
};

TEST_F(NewMemberFromPayment, TheChosenActivityComesBackWithTheNewMember) {
    const ActivityCase cases[] = {
        {"Payment Only", true, "555-44-0001", "X"},
        {"Initiation", true, "555-44-0002", "N"},
        {"", false, "555-44-0003", "XX"},
    };
    for (const ActivityCase& c : cases) {
        SCOPED_TRACE(c.requested);
        bool choiceShown = false;
        Enter(QString::fromLatin1(c.ssn), QString::fromLatin1(c.chosen), &choiceShown);
        // Without a payment screen the module starts no transaction; the choice shows only when it would.
        const int key = module->CreateANewMemberWithMemberEnterForm(c.createTransaction, false);
        EXPECT_EQ(choiceShown, c.createTransaction);
        QStringList shown;
        for (const TDialogRequest& request : TDialogTestHook::Shown())
            shown << request.text;
        ASSERT_GT(key, 0) << shown.join(u'|').toStdString() << log.join(u'|').toStdString();
        EXPECT_EQ(module->NewRequestedActivity, QString::fromLatin1(c.requested));
        EXPECT_EQ(Scalar(QStringLiteral("select MEMBER_ID from MEMBER where MEMBER_TABLE_ID = %1").arg(key)).toString(),
                  QString::fromLatin1(c.ssn));
        EXPECT_EQ(Count(QStringLiteral("select count(*) from MEMBER_OTHER where MEMBER_TABLE_ID = %1").arg(key)), 1);
        EXPECT_EQ(Scalar(QStringLiteral("select MEMBER_STATUS_CODE from MEMBER where MEMBER_TABLE_ID = %1").arg(key)).toString(),
                  "Z");
    }
}

}  // namespace
