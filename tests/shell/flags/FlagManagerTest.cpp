// The flag manager: a FLAGS value as named flags and back (hexadecimal values, filters, a caller's
// list, a duplicate refused), bits that no listed flag names kept through an edit, and the dialog's
// road from the value given to the value accepted.
#include "shell/flags/FlagManager.h"

#include "components/grid/tvnDBGrid.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/ModalDialogDriver.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Takes flag values apart into named flags and puts them together again, first through the parser
// and the flag set alone and then through the dialog. A filter limits which flags are listed. Bits
// of the value that no listed flag names are set aside as kept bits and added back, so an edit
// cannot lose them. The dialog tests register their actions before opening the modal dialog,
// because the call that opens it returns only when it is closed.
const QString kPaidThruFilter = QStringLiteral("(FLAGTYPECODE IS NULL) OR (FLAGTYPECODE <> 'SPLIT')");
const QString kSplitFilter = QStringLiteral("FLAGTYPECODE = 'SPLIT'");

// Walks the list from first to last and leaves its cursor at the end, so a test has to locate a
// record again before it adds or deletes the current one.
QStringList Descriptions(TClientDataSet& list) {
    QStringList names;
    for (list.First(); !list.Eof(); list.Next())
        names << list.FieldByName(QStringLiteral("Description"))->AsString();
    return names;
}

// Makes the found record the current one, which adding and deleting work on. The value is compared
// as text, so it has to be written as the list has it, such as $8000 or 1.
bool LocateFlag(TClientDataSet& list, const QString& value) {
    return list.Locate(QStringLiteral("FlagValue"), value);
}

TEST(FlagValueTest, DecimalAndHexadecimalTexts) {
    EXPECT_EQ(ParseFlagValue("1"), 1);
    EXPECT_EQ(ParseFlagValue("$400"), 1024);
    EXPECT_EQ(ParseFlagValue("$10000000"), 0x10000000);
    EXPECT_EQ(ParseFlagValue(" 17 "), 17);
    // The top bit of 32 is accepted and makes the int negative; the cast writes the same bit
    // pattern.
    EXPECT_EQ(ParseFlagValue("$80000000"), int(0x80000000u));
    EXPECT_EQ(ParseFlagValue("-1"), -1);
    // 4294967296 and $100000000 are the same number, one more than 32 bits can hold. Empty text
    // and a lone dollar sign are errors too, not zero.
    for (const char* bad : {"", "$", "12a", "$G", "4294967296", "$100000000"})
        EXPECT_THROW(ParseFlagValue(bad), EFlagError) << bad;
}

TEST(FlagSetTest, ValueToFlagsAndBackAsATable) {
    struct Case {
        int value;
        QString filter;
        QStringList included;
        int kept;
    };
    // In each case the included flags and the kept bits add up to the value. For example, 0x401
    // under the paid-through filter splits into 1, which is listed, and 0x400, which is a split
    // flag and therefore kept.
    const Case cases[] = {
        {0, {}, {}, 0},
        {3, kPaidThruFilter, {"Cant Unpay", "Cant Edit"}, 0},
        {0x400, {}, {"Allow Partial Payment of Charge"}, 0},
        // The split bit under the paid-through filter is not listed there: kept.
        {0x401, kPaidThruFilter, {"Cant Unpay"}, 0x400},
        // A bit no flag of the whole list names.
        {0x10 | 4, {}, {"Cant Delete"}, 0x10},
        {int(0x80000000u | 0x20), {}, {"Cant Pay Off"}, int(0x80000000u)},
        {0xC00, QStringLiteral("SPLIT"), {"Allow Partial Payment of Charge", "Allow Multiple (no longer in use)"}, 0},
    };
    for (const Case& c : cases) {
        TFlagSet flags;
        // The filter comes before the translation, because it decides which bits have a listed
        // flag.
        flags.SetFilter(c.filter);
        flags.Translate(c.value);
        EXPECT_EQ(Descriptions(flags.Included()), c.included) << c.value;
        EXPECT_EQ(flags.KeptBits(), c.kept) << c.value;
        EXPECT_EQ(flags.Incomplete(), c.kept != 0) << c.value;
        // Without any edit the value must come back unchanged, whether or not the translation was
        // complete.
        EXPECT_EQ(flags.Value(), c.value) << c.value;
    }
}

TEST(FlagSetTest, TheSplitFilterOffersOnlyTheTwoSplitFlags) {
    TFlagSet flags;
    flags.SetFilter(kSplitFilter);
    EXPECT_EQ(Descriptions(flags.LookupList()),
              (QStringList{"Allow Partial Payment of Charge", "Allow Multiple (no longer in use)"}));
    // A plain type name becomes the type's filter, its quote kept inside the literal.
    flags.SetFilter(QStringLiteral("SPLIT"));
    EXPECT_EQ(flags.LookupList().RecordCount(), 2);
    // An unescaped quote would end the literal early and break the filter. Here the filter stays
    // valid and simply matches no flag.
    flags.SetFilter(QStringLiteral("O'NEIL"));
    EXPECT_EQ(flags.LookupList().RecordCount(), 0);
}

TEST(FlagSetTest, AddingAndRemovingFlagsKeepsTheUnlistedBit) {
    TFlagSet flags;
    flags.SetFilter(kPaidThruFilter);
    // 0x401 is flag 1 plus the unlisted 0x400. Adding 0x8000 gives 0x8401, and taking away 1
    // leaves 0x8400.
    flags.Translate(0x401);
    ASSERT_TRUE(LocateFlag(flags.LookupList(), "$8000"));
    flags.AddCurrentLookupFlag();
    EXPECT_EQ(flags.Value(), 0x8401);
    // The same flag again is refused; the value stays.
    EXPECT_THROW(flags.AddCurrentLookupFlag(), EFlagError);
    ASSERT_TRUE(LocateFlag(flags.Included(), "1"));
    flags.DeleteCurrentIncluded();
    EXPECT_EQ(flags.Value(), 0x8400);
    // The sum covers the listed flags alone; the value is this sum plus the kept 0x400.
    EXPECT_EQ(flags.IncludedSum(), 0x8000);
    // Tries the duplicate once more to read the message, which EXPECT_THROW does not give access
    // to.
    try {
        ASSERT_TRUE(LocateFlag(flags.LookupList(), "$8000"));
        flags.AddCurrentLookupFlag();
        FAIL() << "a duplicate was added";
    } catch (const EFlagError& e) {
        EXPECT_EQ(e.Message(), "Already included");
    }
}

TEST(FlagSetTest, ACallersListReplacesTheBuiltInOne) {
    TClientDataSet books;
    books.FieldDefs().Add(QStringLiteral("FlagValue"), TFieldType::ftString, 20);
    books.FieldDefs().Add(QStringLiteral("Description"), TFieldType::ftString, 100);
    books.CreateDataSet();
    // The third entry is written in decimal yet must match the bit 0x400, so flags are compared by
    // number and not by spelling.
    for (auto [value, name] : {std::pair{"1", "Short Calls Only"}, {"16", "Dont Show on Web"}, {"1024", "Same as $400"}}) {
        books.Append();
        books.FieldByName("FlagValue")->SetAsString(value);
        books.FieldByName("Description")->SetAsString(name);
        books.Post();
    }
    TFlagSet flags;
    flags.LoadFrom(books);
    // 17 is 16 + 1, so with 0x400 the three listed flags are all set. The remaining 2 has no entry
    // and is kept.
    flags.Translate(17 | 0x400 | 2);
    EXPECT_EQ(Descriptions(flags.Included()), (QStringList{"Short Calls Only", "Dont Show on Web", "Same as $400"}));
    EXPECT_EQ(flags.KeptBits(), 2);
    // A flag value that is not an integer is a conversion error, not a silent zero.
    books.Append();
    books.FieldByName("FlagValue")->SetAsString("x1");
    books.FieldByName("Description")->SetAsString("Broken");
    books.Post();
    // Loads the list again so that the flag set gets the new row. The bad text is reported by the
    // translation, even for the value 1, which has a proper entry of its own.
    flags.LoadFrom(books);
    EXPECT_THROW(flags.Translate(1), EFlagError);
}

class FlagManagerDialogTest : public ::testing::Test {
protected:
    TDialogTestScope dialogs_;
};

TEST_F(FlagManagerDialogTest, OkKeepsTheUnlistedBitAfterAnEdit) {
    // The value 0x401 has a bit the paid-through filter does not list, which raises the warning,
    // so its answer must be waiting before the dialog opens.
    TDialogTestHook::Push(mrOk);  // the incomplete-translation warning
    bool kept = false;
    modal_dialogs::WhenModal<TFlagManagerDlg>([&](TFlagManagerDlg* dialog) {
        EXPECT_TRUE(dialog->FlagsToIntegerRadio->isChecked());
        EXPECT_EQ(dialog->OriginalValueEdit->text(), "1025");
        EXPECT_FALSE(dialog->OriginalValueEdit->isEnabled());
        EXPECT_FALSE(dialog->RefreshButton->isVisible());
        EXPECT_TRUE(dialog->CurrentValueEdit->isReadOnly());
        EXPECT_TRUE(dialog->IncludedGrid->isEnabled());
        // The label can be examined only while the dialog is open, so the finding is carried out
        // in a variable and checked afterwards.
        kept = dialog->KeptBitsLabel->isVisible() && dialog->KeptBitsLabel->text().contains("$400");
        // Add "Must Be Paid" by double-click, remove "Cant Unpay" with Delete.
        ASSERT_TRUE(dialog->Flags().LookupList().Locate("FlagValue", "$8000"));
        // Record numbers start at 1 and model rows at 0.
        const int row = dialog->Flags().LookupList().RecNo() - 1;
        const QModelIndex cell = dialog->LookupGrid->model()->index(row, 0);
        dialog->LookupGrid->setCurrentIndex(cell);
        // Sends the grid's signal directly in place of a real double-click; the cell must belong
        // to the record located above.
        emit dialog->LookupGrid->doubleClicked(cell);
        EXPECT_EQ(dialog->CurrentValueEdit->text(), QString::number(0x8401));
        ASSERT_TRUE(dialog->Flags().Included().Locate("FlagValue", "1"));
        dialog->DeleteIncludedFlag();
        EXPECT_EQ(dialog->CurrentValueEdit->text(), QString::number(0x8400));
        dialog->OKButton->click();
    });
    int value = 0x401;
    // The value is passed by reference: OK writes the edited number back into it.
    EXPECT_TRUE(ShowFlagManager(value, kPaidThruFilter, nullptr));
    EXPECT_EQ(value, 0x8400);
    EXPECT_TRUE(kept);
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.startsWith("Warning: Translation of Current Flag Value"));
    EXPECT_EQ(TDialogTestHook::Shown()[0].type, mtWarning);
}

TEST_F(FlagManagerDialogTest, ACompleteValueNeedsNoWarningAndCancelKeepsTheValue) {
    modal_dialogs::WhenModal<TFlagManagerDlg>([](TFlagManagerDlg* dialog) {
        EXPECT_EQ(dialog->Flags().Included().RecordCount(), 2);
        EXPECT_EQ(dialog->CurrentValueEdit->text(), "3");
        dialog->CancelButton->click();
    });
    // 3 is 1 + 2, and both flags are listed under this filter. Nothing is left over, so no message
    // appears and no answer is queued.
    int value = 3;
    EXPECT_FALSE(ShowFlagManager(value, kPaidThruFilter, nullptr));
    EXPECT_EQ(value, 3);
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
}

TEST_F(FlagManagerDialogTest, TypedValuesAreTranslatedAndABadOneIsRefused) {
    TDialogTestHook::Push(mrOk);  // "Invalid Integer value" on Refresh
    TDialogTestHook::Push(mrOk);  // the error of OK, which leaves the dialog open
    modal_dialogs::WhenModal<TFlagManagerDlg>([](TFlagManagerDlg* dialog) {
        dialog->IntegerToFlagsRadio->setChecked(true);
        EXPECT_TRUE(dialog->RefreshButton->isVisible());
        EXPECT_FALSE(dialog->IncludedGrid->isEnabled());
        // $2004 is 0x2000 + 4, which gives the two flags expected below.
        dialog->CurrentValueEdit->setText("$2004");
        dialog->RefreshButton->click();
        EXPECT_EQ(Descriptions(dialog->Flags().Included()), (QStringList{"Cant Delete", "Allow Multiple Charges"}));
        dialog->CurrentValueEdit->setText("ten");
        // Refresh uses up the first queued answer and OK the second. The dialog must still be open
        // after both.
        dialog->RefreshButton->click();
        dialog->OKButton->click();
        EXPECT_TRUE(dialog->isVisible());
        dialog->CurrentValueEdit->setText("$2004");
        // OK is pressed without another Refresh, so it has to read the typed text itself.
        dialog->OKButton->click();
    });
    int value = 0;
    EXPECT_TRUE(ShowFlagManager(value, {}, nullptr));
    EXPECT_EQ(value, 0x2004);
    ASSERT_EQ(TDialogTestHook::Shown().size(), 2u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, "Invalid Integer value");
}

TEST_F(FlagManagerDialogTest, TheModesSwitchTheControls) {
    TFlagManagerDlg dialog;
    // Shown without being modal, so the test goes on at once. A child widget counts as visible
    // only while its window is shown.
    dialog.show();
    dialog.EditFlagsRadio->setChecked(true);
    EXPECT_TRUE(dialog.SaveToFileButton->isVisible());
    EXPECT_FALSE(dialog.LookupGrid->ReadOnly());
    EXPECT_FALSE(dialog.IncludedGrid->isEnabled());
    // Adding is for the flags-to-integer mode only.
    dialog.AddLookupFlag();
    EXPECT_EQ(dialog.Flags().Included().RecordCount(), 0);
    dialog.FlagsToIntegerRadio->setChecked(true);
    EXPECT_FALSE(dialog.SaveToFileButton->isVisible());
    EXPECT_TRUE(dialog.LookupGrid->ReadOnly());
}

}  // namespace
