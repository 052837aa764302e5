// The member screen's mixed-case entry: names and address lines are shown in the case their masks ask
// for, and "Enforce Address Format Restrictions" in the address lines' menu takes the address masks
// off (with a word about mixed case) and puts them back.
#include "records/fixtures/MemberScreenFixture.h"

#include "platform/dialogs/MessageDialogs.h"

#include <QAction>
#include <QMenu>

namespace {

// Compared as a whole with the message shown, so the double spaces belong to the expected text.
const QString kNoRestrictions = QStringLiteral(
    "This will remove all format restrictions on address data entry.  Please be aware that addresses  are "
    "required to be mixed case.");

// Each test starts with member 11 open for editing. What Shown returns is the text after the
// edit's mask has worked on it, which may differ from what was typed.
class MemberAddressFormat : public MemberScreenFixture {
protected:
    void SetUp() override {
        MemberScreenFixture::SetUp();
        LoginAs("clerk1");
        screen = OpenScreen();
        ASSERT_NE(screen, nullptr);
        screen->GetMemberRecord("11");
        screen->bbEdit->click();
    }
    QString Shown(const char* edit) { return Control<TDBPictureEdit>(screen, edit)->text(); }
    // The format switch as the address line's own pop-up menu offers it.
    QAction* FormatItem(const char* line) {
        // Asks the screen for the menu of the given line, so a test can work the switch from
        // either address line. The item is found by its caption, and null means that the menu
        // lacks it.
        QMenu* menu = screen->AddressLineMenu(Control<TDBPictureEdit>(screen, line));
        for (QAction* item : menu->actions())
            if (item->text() == QStringLiteral("Enforce Address Format Restrictions"))
                return item;
        return nullptr;
    }

    // Lives as long as the fixture, so the counts in the tests also include messages shown while
    // the screen was being opened.
    TDialogTestScope dialogs;
    TMemberForm* screen = nullptr;
};

TEST_F(MemberAddressFormat, NamesAndAddressLinesAreShownInMixedCaseAndSavedSo) {
    Type(screen, "FirstNameEdit", "mARY");
    Type(screen, "LastNameEdit", "mCdonald");
    Type(screen, "Address1Edit", "123 main st");
    Type(screen, "Address2Edit", "po box 12");
    Type(screen, "CityEdit", "new york");
    EXPECT_EQ(Shown("FirstNameEdit"), "MaRY");
    EXPECT_EQ(Shown("LastNameEdit"), "Mcdonald");
    EXPECT_EQ(Shown("Address1Edit"), "123 Main st");
    EXPECT_EQ(Shown("Address2Edit"), "PO Box 12");
    EXPECT_EQ(Shown("CityEdit"), "New York");
    screen->SaveButton->click();
    EXPECT_EQ(MemberValue(11, "LAST_NAME_MIXED"), "Mcdonald");
    EXPECT_EQ(MemberValue(11, "ADDRESS_1_MIXED"), "123 Main st");
    EXPECT_EQ(MemberValue(11, "ADDRESS_2_MIXED"), "PO Box 12");
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
}

// The order matters: the masks are first seen working, then switched off with a message, then on
// again without one.
TEST_F(MemberAddressFormat, SwitchingTheRestrictionsOffAndOnAgain) {
    QAction* item = FormatItem("Address1Edit");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isCheckable());
    EXPECT_TRUE(item->isChecked()) << "the restrictions hold when the screen opens";
    Type(screen, "Address1Edit", "#5 main st");
    EXPECT_EQ(Shown("Address1Edit"), "5 Main st") << "the mask refuses the \"#\"";

    // The message is modal, so its answer must be waiting before the item is triggered.
    TDialogTestHook::Push(mrOk);
    item->trigger();
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, kNoRestrictions);
    EXPECT_EQ(TDialogTestHook::Shown()[0].type, mtInformation);
    Type(screen, "Address1Edit", "#5 main st");
    Type(screen, "Address2Edit", "MAIN BLDG");
    EXPECT_EQ(Shown("Address1Edit"), "#5 main st") << "taken as typed";
    EXPECT_EQ(Shown("Address2Edit"), "MAIN BLDG");
    Type(screen, "LastNameEdit", "mCdonald");
    EXPECT_EQ(Shown("LastNameEdit"), "Mcdonald") << "the name's mask is not an address restriction";

    // Switched back from the other line's menu, which shows that both lines share one switch.
    FormatItem("Address2Edit")->trigger();
    EXPECT_EQ(TDialogTestHook::Shown().size(), 1u) << "switching them on says nothing";
    Type(screen, "Address2Edit", "MAIN BLDG");
    // The mask is in force again: the second letter is lowered and the rest of the word is left as
    // typed.
    EXPECT_EQ(Shown("Address2Edit"), "MaIN BLDG");
}

TEST_F(MemberAddressFormat, TheSwitchIsInEachAddressLinesPopUpMenu) {
    for (const char* line : {"Address1Edit", "Address2Edit"}) {
        SCOPED_TRACE(line);
        auto* edit = Control<TDBPictureEdit>(screen, line);
        emit edit->customContextMenuRequested(QPoint(4, 4));
        QMenu* shown = nullptr;
        // The pop-up is looked for among the edit's child menus by visibility, since the signal
        // itself returns nothing.
        for (QMenu* menu : edit->findChildren<QMenu*>())
            if (menu->isVisible())
                shown = menu;
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->actions().contains(screen->EnforceAddressFormat));
        // Closed before the next line's turn, so no menu stays open behind it.
        shown->close();
    }
}

}  // namespace
