// The member screen's rights by the user's STAFF member level: 0 closes the member records, 1 shows
// them with every data control read-only, 2 lets the user edit once the "Edit" lock is open. SYSDBA
// passes only after the program's own checked login.
#include "records/fixtures/MemberScreenFixture.h"

#include <QMouseEvent>

#include "db/connection/tvnDatabase.h"
#include "db/datasets/tvnSQLDataset.h"
#include "db/login/ServiceAccount.h"
#include "platform/data/Field.h"
#include "platform/settings/SecretSettings.h"
#include "records/controls/DBControls.h"
#include "records/helper/MemberRights.h"
#include "support/shell/ShellFixture.h"

#include <QGroupBox>
#include <QPushButton>

namespace {

// Also the base of the shortcut's tests further down, which take their users and logins from here.
class MemberRights : public MemberScreenFixture {
protected:
    // The base set-up runs first, since the two extra users are added to the database it prepares.
    // CLERK1 is already there.
    void SetUp() override {
        MemberScreenFixture::SetUp();
        AddClerk("VIEWER", 1);
        AddClerk("NOBODY", 0);
    }
    // Every data-aware control of the screen that takes edits, by kind.
    std::vector<std::pair<QString, bool>> DataControlsReadOnly(QWidget* screen) {
        std::vector<std::pair<QString, bool>> controls;
        // An edit without a data source is bound to no column, so its flag says nothing about the
        // member level and it is left out. The other three kinds are listed without that test.
        for (TDBPictureEdit* edit : screen->findChildren<TDBPictureEdit*>())
            if (edit->DataSource())
                controls.emplace_back(edit->objectName(), edit->ReadOnly());
        for (TDBCheckBox* box : screen->findChildren<TDBCheckBox*>())
            controls.emplace_back(box->objectName(), box->ReadOnly());
        for (TDBComboBox* combo : screen->findChildren<TDBComboBox*>())
            controls.emplace_back(combo->objectName(), combo->ReadOnly());
        for (TDBMemo* memo : screen->findChildren<TDBMemo*>())
            controls.emplace_back(memo->objectName(), memo->ReadOnly());
        return controls;
    }
};

TEST_F(MemberRights, ByMemberLevel) {
    // One row per member level: 0, 1 and 2. For NOBODY no member is ever opened, yet the controls
    // are still checked, so allReadOnly has to hold on an empty screen too.
    struct Case {
        const char* user;
        bool canSearch, canSave, allReadOnly;
    } cases[] = {
        {"NOBODY", false, false, true},
        {"VIEWER", true, false, true},
        {"CLERK1", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        LoginAs(QString::fromLatin1(c.user));
        TMemberForm* screen = OpenScreen();
        EXPECT_EQ(screen->FindButton->isEnabled(), c.canSearch);
        if (!c.canSearch) {
            // The refusal sits in GetMemberRecord itself and not just in the disabled Find button,
            // so a caller that does not come through the button is stopped as well.
            EXPECT_THROW(screen->GetMemberRecord("11"), EDatabaseError);
            EXPECT_FALSE(screen->HasRecords());
        } else {
            screen->GetMemberRecord("11");
            ASSERT_TRUE(screen->HasRecords());
            // Pressed for VIEWER too: trying to open the lock must not lift the limit set by the
            // member level.
            screen->bbEdit->click();
            Type(screen, "Address1Edit", "8 Typed St");
            // Compares two booleans. For VIEWER the typed text must not reach the field, so both
            // sides are false; for CLERK1 it must, so both are true.
            EXPECT_EQ(screen->MemberSDS->FieldByName("ADDRESS_1_MIXED")->AsString() == "8 Typed St", c.canSave);
            // The Save button is enabled for CLERK1 because the address typed above is a pending
            // change.
            EXPECT_EQ(screen->SaveButton->isEnabled(), c.canSave);
            EXPECT_EQ(screen->InsertButton->isEnabled(), c.canSave);
            EXPECT_EQ(screen->MemberSDS->ReadOnly(), c.allReadOnly);
            EXPECT_EQ(screen->MemberNoteBDS->ReadOnly(), c.allReadOnly);
        }
        // For CLERK1, whose allReadOnly is false, this means that CardNumberEdit must still be
        // read-only, CreditBalanceEdit is passed over, and a control in neither list must be open.
        // A new control that is display-only for everybody has to be added to one of the lists.
        for (const auto& [name, readOnly] : DataControlsReadOnly(screen)) {
            // Shown only: the credit balance and the charge status.
            static const QStringList shownOnly{"CreditBalanceEdit", "BasicPaidThruDBEdit", "WorkPaidThruDBEdit",
                                               "DBCountEdit", "InitFeeEdit", "DiffFeeEdit", "LastActivityEdit"};
            // The international office's fields change only through "Change Membership Information".
            static const QStringList changedByDialog{"CardNumberEdit", "LocalCodeEdit", "TypeEdit", "StatusEdit",
                                                     "InitiationEdit"};
            if (changedByDialog.contains(name)) {
                EXPECT_TRUE(readOnly) << name.toStdString();
            } else if (!shownOnly.contains(name)) {
                EXPECT_EQ(readOnly, c.allReadOnly) << name.toStdString();
            }
        }
        // CLERK1's typed address is still unsaved, so it is dropped before the screen is deleted.
        // The screen goes before the connection is closed, because its datasets work on that
        // connection.
        screen->MainDatasetAssistant.CancelUpdates();
        delete screen;
        form_->Database().Close();
        // The next login is another user: the security levels are read again.
        form_->Security().SecurityQuery.Close();
    }
}

TEST_F(MemberRights, TheEditLockKeepsTheMembersGroupsClosedUntilEditIsPressed) {
    LoginAs("clerk1");
    TMemberForm* screen = OpenScreen();
    screen->GetMemberRecord("11");
    // Disabling a group box disables the controls inside it, so checking the five boxes covers
    // their contents.
    for (QGroupBox* box : {screen->gbBasic, screen->gbContact, screen->gbEmployment, screen->gbFinancial, screen->gbORVU})
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
    screen->bbEdit->click();
    EXPECT_TRUE(screen->UserInEdit);
    for (QGroupBox* box : {screen->gbBasic, screen->gbContact, screen->gbEmployment, screen->gbFinancial, screen->gbORVU})
        EXPECT_TRUE(box->isEnabled()) << box->objectName().toStdString();
    screen->GetMemberRecord("12");
    EXPECT_FALSE(screen->gbContact->isEnabled()) << "every search closes the lock";
}

TEST_F(MemberRights, SysdbaPassesAfterTheCheckedLoginOnly) {
    // An office that chose its administrator password (the factory one is refused until changed).
    UseOfficeSecrets(QStringLiteral("Office-admin-1"));
    // The password is read back from the settings, so the office's secrets must be in place before
    // this login.
    ASSERT_TRUE(Login(DatabaseAdminUserName(), TSecretSettings::Value(QStringLiteral("DatabaseAdminPassword"))))
        << status_.toStdString();
    const TMemberRights checked = TMemberRights::ForCurrentUser();
    EXPECT_TRUE(checked.IsSysdba());
    EXPECT_TRUE(checked.Full(TSecurityArea::Member)) << "no STAFF row, still full";
    EXPECT_FALSE(checked.NoMemberAccess());
    TMemberForm* screen = OpenScreen();
    screen->GetMemberRecord("11");
    EXPECT_TRUE(screen->HasRecords());

    // A connection that merely names SYSDBA proves nothing.
    TIniFile(dataFile_).WriteString(QStringLiteral("Aliases"), QStringLiteral("OVTEST"), db_->Path());
    TTestWorkstation unchecked(QStringLiteral("OVTEST"), QStringLiteral("UncheckedConnection"), QStringLiteral("SYSDBA"));
    // Makes sure the connection really runs as SYSDBA; otherwise the false below could come from a
    // different user name instead of the missing checked login.
    ASSERT_EQ(unchecked.Database().CurrentUserID().toUpper(), "SYSDBA");
    EXPECT_FALSE(CheckedSysdbaLogin(unchecked.Database()));
}

// The data-surgery shortcut answers only the checked SYSDBA, and says the tool is not in this build.
class DataSurgeryShortcut : public MemberRights {
protected:
    // Opens a member, double-clicks the top panel and returns the texts of the dialogs that came
    // up, or an empty list when nothing answered.
    QStringList DoubleClickTopPanel() {
        TDialogTestScope dialogs;
        TDialogTestHook::SetHandler([](const TDialogRequest&) -> std::optional<TDialogAnswer> { return TDialogAnswer{mrOk, {}}; });
        TMemberForm* screen = OpenScreen();
        // ASSERT macros work only in functions that return void, so the missing screen is recorded
        // with EXPECT and the method returns by hand.
        EXPECT_NE(screen, nullptr);
        if (!screen)
            return {};
        screen->show();
        screen->GetMemberRecord("11");
        QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        // sendEvent delivers the event before it returns, so a local event object is enough and
        // the dialogs can be read straight after it.
        QApplication::sendEvent(screen->TopPanel, &click);
        QStringList shown;
        for (const TDialogRequest& request : TDialogTestHook::Shown())
            shown << request.text;
        return shown;
    }
};

TEST_F(DataSurgeryShortcut, SaysTheToolIsNotInThisBuildToTheCheckedSysdba) {
    UseOfficeSecrets(QStringLiteral("Office-admin-1"));
    ASSERT_TRUE(Login(DatabaseAdminUserName(), TSecretSettings::Value(QStringLiteral("DatabaseAdminPassword"))))
        << status_.toStdString();
    EXPECT_EQ(DoubleClickTopPanel(), QStringList{"The data-surgery tool is not in this build yet."});
}

TEST_F(DataSurgeryShortcut, DoesNothingForAClerk) {
    LoginAs("clerk1");
    // An empty list is also what a missing screen returns, but in that case the helper has already
    // recorded a failure.
    EXPECT_EQ(DoubleClickTopPanel(), QStringList{});
}

}  // namespace
