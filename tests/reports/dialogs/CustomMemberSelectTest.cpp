// "Custom Member Select": the checks of OK as a table (blank criteria by name, the local number's and
// zip codes' forms, also with their boxes off, Canadian postal codes), the faulty control marked and
// the dialog left open, and the criteria the user set coming back in a new dialog.
#include "components/lookup/tvnDBLookupComboDlg.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/registry/RegistryStore.h"
#include "reports/dialogs/CustomMemberSelect.h"
#include "reports/dialogs/MemberSelectCheck.h"
#include "support/shell/ShellFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Runs CheckMemberSelection on a table of criteria, with no window, then drives the real dialog
// with CheckAndKeep and reads the result back in a second one. The table settles which control and
// message a set of values gives; the dialog test settles that the same answer reaches the user as
// a message and a mark, and that accepted criteria survive the dialog. The dialog test needs the
// fixture's registry folder, status codes and message handler in place before its first dialog is
// made.
TEST(MemberSelectCheck, RefusesWhatCannotSelectAndAcceptsTheRest) {
    struct Case {
        const char* what;
        // Works on a freshly made TMemberSelectValues, so a case states only what differs from the
        // defaults and nothing carries over from the case before.
        std::function<void(TMemberSelectValues&)> set;
        bool canada;
        // Both empty means the criteria are accepted; otherwise they name the control at fault and
        // the exact text.
        const char *control, *message;
    };
    // Blank is refused only when the criterion's box is on, but text that is present must have the
    // right form either way: "12345" fails with Local on or off, while "0123" passes both times.
    // The to-code counts only with ZipThru: "1" passes without it and is refused with it. With
    // canada on, "K1A 0B1" needs its space and the otherwise good "02134" is refused.
    const std::vector<Case> cases = {
        {"nothing checked", [](TMemberSelectValues&) {}, false, "", ""},
        {"checked blank status", [](TMemberSelectValues& v) { v.Status = true; }, false, "StatusComboDlg", "Status cannot be blank."},
        {"checked blank local", [](TMemberSelectValues& v) { v.Local = true; }, false, "LocalNumberEdit", "Local cannot be blank."},
        {"checked blank report code", [](TMemberSelectValues& v) { v.ReportCode = true; }, false, "ReportCodeComboDlg",
         "ReportCode cannot be blank."},
        {"paid thru without operator", [](TMemberSelectValues& v) { v.PaidThru = true; v.PaidThruPeriod = QDate(2025, 3, 31); },
         false, "PTDTypeCombo", "Paid Thru Date Operator cannot be blank."},
        {"local 12345", [](TMemberSelectValues& v) { v.Local = true; v.LocalText = "12345"; }, false, "LocalNumberEdit",
         "Invalid Local #, please correct."},
        {"local 12345 with its box off", [](TMemberSelectValues& v) { v.LocalText = "12345"; }, false, "LocalNumberEdit",
         "Invalid Local #, please correct."},
        {"local 0123", [](TMemberSelectValues& v) { v.Local = true; v.LocalText = "0123"; }, false, "", ""},
        {"local 0123 with its box off", [](TMemberSelectValues& v) { v.LocalText = "0123"; }, false, "", ""},
        {"local with a letter", [](TMemberSelectValues& v) { v.LocalText = "12A"; }, false, "LocalNumberEdit",
         "Invalid Local #, please correct."},
        {"zip 02134", [](TMemberSelectValues& v) { v.Zip = true; v.ZipFrom = "02134"; }, false, "", ""},
        {"zip 0221", [](TMemberSelectValues& v) { v.Zip = true; v.ZipFrom = "0221"; }, false, "ZipFromEdit",
         "Invalid Zip From, please correct."},
        {"zip 021234 with its box off", [](TMemberSelectValues& v) { v.ZipFrom = "021234"; }, false, "ZipFromEdit",
         "Invalid Zip From, please correct."},
        {"canada K1A 0B1", [](TMemberSelectValues& v) { v.Zip = true; v.ZipFrom = "K1A 0B1"; }, true, "", ""},
        {"canada K1A0B1", [](TMemberSelectValues& v) { v.Zip = true; v.ZipFrom = "K1A0B1"; }, true, "ZipFromEdit",
         "Invalid Zip From, please correct."},
        {"canada 02134", [](TMemberSelectValues& v) { v.ZipFrom = "02134"; }, true, "ZipFromEdit",
         "Invalid Zip From, please correct."},
        {"to-code bad without Thru", [](TMemberSelectValues& v) { v.Zip = true; v.ZipFrom = "02134"; v.ZipTo = "1"; }, false, "", ""},
        {"to-code bad with Thru",
         [](TMemberSelectValues& v) { v.Zip = true; v.ZipThru = true; v.ZipFrom = "02134"; v.ZipTo = "1"; }, false, "ZipToEdit",
         "Invalid Zip To, please correct."},
        {"to-code blank with Thru", [](TMemberSelectValues& v) { v.Zip = true; v.ZipThru = true; v.ZipFrom = "02134"; }, false,
         "ZipToEdit", "Zip cannot be blank."},
    };
    for (const Case& c : cases) {
        TMemberSelectValues values;
        c.set(values);
        // The first argument carries the criteria, the second chooses between the two postal code
        // forms.
        const TMemberSelectProblem problem = CheckMemberSelection(values, c.canada);
        EXPECT_EQ(problem.Control, c.control) << c.what;
        EXPECT_EQ(problem.Message, c.message) << c.what;
    }
}

// Gives a test the shell's database with two status codes, a registry store of its own and
// messages that answer themselves.
class CustomMemberSelect : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Must come before a dialog is made, so that criteria are read from and kept in this
        // test's temporary folder and not in a store shared with other runs.
        TRegistry::SetStoreFolder(registry_.path());
        for (const char* status : {"('A', 'Active')", "('D', 'Dropped')"})
            Exec(QStringLiteral("insert into MEMBER_STATUS_CODE (MEMBER_STATUS_CODE, DESCRIPTION) values ") + QString::fromLatin1(status));
        // Answers each message with OK at once; otherwise a refused check would wait for someone
        // to click. The texts stay readable through Shown().
        TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}}); });
    }
    void TearDown() override {
        // Done while registry_ still exists: its folder is removed when the fixture object is
        // destroyed, which is after TearDown.
        TRegistry::SetStoreFolder(QString());
        ShellFixture::TearDown();
    }
    // Gives the texts in a list, so one comparison also fails on an extra message.
    static QStringList Shown() {
        QStringList texts;
        for (const auto& shown : TDialogTestHook::Shown())
            texts << shown.text;
        return texts;
    }
    QTemporaryDir registry_;
};

TEST_F(CustomMemberSelect, ABlankCheckedCriterionKeepsTheDialogOpenAndTheCriteriaComeBack) {
    {
        // Lives in its own block, so it is destroyed before the second dialog is made and only
        // stored criteria can link the two.
        TCustomMemberSelectForm dialog;
        EXPECT_EQ(dialog.windowTitle(), "Custom Member Select");
        EXPECT_FALSE(dialog.StatusComboDlg->isEnabled());
        dialog.cbStatus->setChecked(true);
        EXPECT_TRUE(dialog.StatusComboDlg->isEnabled());
        EXPECT_FALSE(dialog.CheckAndKeep());
        EXPECT_EQ(Shown(), QStringList{"Status cannot be blank."});
        EXPECT_TRUE(dialog.StatusComboDlg->property("marked").toBool());

        dialog.StatusComboDlg->SetText(QStringLiteral("D"));
        dialog.cbZip->setChecked(true);
        // The Zip box alone is not enough for the to-code; its edit waits for the Thru box as
        // well.
        EXPECT_FALSE(dialog.ZipToEdit->isEnabled());
        dialog.cbZipThru->setChecked(true);
        EXPECT_TRUE(dialog.ZipToEdit->isEnabled());
        dialog.ZipFromEdit->setText(QStringLiteral("02134"));
        dialog.ZipToEdit->setText(QStringLiteral("02199"));
        dialog.cbPTD->setChecked(true);
        dialog.PTDTypeCombo->setCurrentIndex(2);
        dialog.PTDSpin->setDate(QDate(2025, 2, 28));
        // Set while the Local box is off: the text must still pass the form check, and it must be
        // kept although it selects nothing.
        dialog.LocalNumberEdit->setText(QStringLiteral("0123"));
        EXPECT_TRUE(dialog.CheckAndKeep()) << Shown().join(" | ").toStdString();
        // A check that passes has to remove the mark left by the earlier refusal.
        EXPECT_FALSE(dialog.StatusComboDlg->property("marked").toBool());
    }
    // A new dialog shows the user's last criteria.
    TCustomMemberSelectForm again;
    EXPECT_TRUE(again.cbStatus->isChecked());
    EXPECT_EQ(again.StatusComboDlg->Text(), "D");
    // Restoring the box must also restore what depends on it, or the user would see a ticked
    // criterion that can't be edited.
    EXPECT_TRUE(again.StatusComboDlg->isEnabled());
    EXPECT_TRUE(again.cbZip->isChecked());
    EXPECT_TRUE(again.cbZipThru->isChecked());
    EXPECT_EQ(again.ZipFromEdit->text(), "02134");
    EXPECT_EQ(again.ZipToEdit->text(), "02199");
    EXPECT_TRUE(again.cbPTD->isChecked());
    EXPECT_EQ(again.PTDTypeCombo->currentIndex(), 2);
    EXPECT_EQ(again.Values().PaidThruPeriod, QDate(2025, 2, 28));
    // The number comes back without its box being ticked, so the edit shows "0123" but stays
    // disabled.
    EXPECT_EQ(again.LocalNumberEdit->text(), "0123");
    EXPECT_FALSE(again.cbLocal->isChecked());
    EXPECT_FALSE(again.LocalNumberEdit->isEnabled());
}

}  // namespace
