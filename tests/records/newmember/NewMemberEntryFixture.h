#pragma once
// The member screen with the new-member entry installed, and the means to drive its dialog as a
// person does: type into its edits, choose in its lists, press OK.
#include "records/fixtures/MemberScreenFixture.h"

#include "records/controls/DBControls.h"
#include "records/helper/CustORVUMemberHelperForm.h"
#include "records/newmember/NewMemberEnterForm.h"
#include "records/newmember/NewMemberEntry.h"
#include "support/ModalDialogDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

class NewMemberEntryFixture : public MemberScreenFixture {
protected:
    void SetUp() override {
        MemberScreenFixture::SetUp();
        InstallNewMemberEntry();
        db_->Exec("update MEMBER set BIRTHDATE = '1970-05-01', CARD_NUMBER = 'C11' where MEMBER_TABLE_ID = 11");
        // Messages are answered with their first button and remembered.
        TDialogTestHook::SetHandler([](const TDialogRequest& request) -> std::optional<TDialogAnswer> {
            if (request.buttons & mbOK)
                return TDialogAnswer{mrOk, {}};
            if (request.buttons & mbYes)
                return TDialogAnswer{mrYes, {}};
            return TDialogAnswer{mrCancel, {}};
        });
        LoginAs("clerk1");
    }
    void TearDown() override {
        SetNewMemberEntry({});
        TDialogTestHook::Reset();
        MemberScreenFixture::TearDown();
    }
    TMemberForm* OpenMemberScreen() {
        TMemberForm* screen = OpenScreen();
        EXPECT_NE(screen, nullptr);
        if (screen)
            screen->show();
        return screen;
    }
    // Insert on the screen, with the dialog driven from inside its loop; a dialog left open is cancelled.
    void InsertWith(TMemberForm* screen, const std::function<void(TNewMemberEnterForm*)>& drive) {
        bool shown = false;
        modal_dialogs::WhenModal<TNewMemberEnterForm>([&](TNewMemberEnterForm* dialog) {
            shown = true;
            QApplication::processEvents();
            drive(dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        screen->InsertButton->click();
        EXPECT_TRUE(shown);
    }
    static void Choose(TDBComboBox* combo, const QString& text) {
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    // The name, job class and organising answer a new person needs.
    void FillPerson(TNewMemberEnterForm* dialog, const QString& last, const QString& first) {
        Type(dialog, "LastNameEdit", last);
        Type(dialog, "FirstNameEdit", first);
        Type(dialog, "JobClassEdit", QStringLiteral("LINEMAN-2"));
        Choose(dialog->OrganizedCombo, QStringLiteral("No"));
    }
    // An existing member's card, checked on leaving the edit, with local and member type.
    void FillUnion(TNewMemberEnterForm* dialog, const QString& card) {
        dialog->ExistingMemberCheck->setChecked(true);
        Type(dialog, "CardNumberEdit", card);
        Type(dialog, "LocalEdit", QStringLiteral("48"));
        Choose(dialog->MemberTypeCombo, QStringLiteral("BA"));
    }
    QStringList MessagesShown() {
        QStringList texts;
        for (const TDialogRequest& request : TDialogTestHook::Shown())
            texts << request.text;
        return texts;
    }
};
