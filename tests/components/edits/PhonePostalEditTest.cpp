// The phone and postal edits driven through their widgets: the masks and hints they build, what
// typing shows, and what reaches the bound fields.
#include "components/edits/PhoneDialer.h"
#include "components/edits/tvnCustomEdit.h"
#include "components/edits/tvnDBPhoneEdit.h"
#include "components/edits/tvnDBPostalEdit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include "support/EditKeys.h"

#include <QMenu>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One record with the phone, postal and phone-part columns, browsing.
struct AddressRecord {
    // The phone column's size is a parameter because the mask depends on it: at 20 characters
    // there is room for an extension after the number, at 15 there is none.
    explicit AddressRecord(int phoneSize = 20) {
        auto& defs = data.FieldDefs();
        defs.Add(QStringLiteral("PHONE"), TFieldType::ftString, phoneSize);
        defs.Add(QStringLiteral("ZIP"), TFieldType::ftString, 10);
        defs.Add(QStringLiteral("PLUS4"), TFieldType::ftString, 4);
        defs.Add(QStringLiteral("AREA"), TFieldType::ftString, 3);
        defs.Add(QStringLiteral("PREFIX"), TFieldType::ftString, 3);
        defs.Add(QStringLiteral("BODY"), TFieldType::ftString, 4);
        defs.Add(QStringLiteral("EXT"), TFieldType::ftString, 5);
        defs.Add(QStringLiteral("DISPLAY"), TFieldType::ftString, 30);
        data.CreateDataSet();
        data.Append();
        data.Post();
        source.SetDataSet(&data);
    }
    // Hands back the QVariant and not a text, so a test can tell a null field, which is an invalid
    // QVariant, from an empty string.
    QVariant Value(const char* name) { return data.FieldByName(QString::fromLatin1(name))->Value(); }
    TClientDataSet data;
    TDataSource source;
};

// Builds a phone edit the way a loaded screen would: all settings first, then Loaded. The edit
// keeps a pointer to the record's source, so the record must outlive it.
std::unique_ptr<TtvnDBPhoneMaskEdit> PhoneEdit(AddressRecord& rec, TtvnAreaCodeMode mode, bool useExtension = false,
                                                const QString& defaultAreaCode = QStringLiteral("555")) {
    auto edit = std::make_unique<TtvnDBPhoneMaskEdit>();
    edit->SetDataSource(&rec.source);
    edit->SetDataField(QStringLiteral("PHONE"));
    edit->SetAreaCodeMode(mode);
    edit->SetDefaultAreaCode(defaultAreaCode);
    edit->SetUseExtension(useExtension);
    // Must come last. Before it the edit builds no mask, so mode, default area code and extension
    // would not show in Picture.
    edit->Loaded();
    return edit;
}

}  // namespace

// One row of the table: the three settings that shape the mask, then the mask and hint expected
// from them.
struct PhoneMaskCase {
    TtvnAreaCodeMode mode;
    bool useExtension;
    int fieldSize;
    const char* mask;
    const char* hint;
};

class PhoneMaskTable : public ::testing::TestWithParam<PhoneMaskCase> {};

TEST_P(PhoneMaskTable, BuildsMaskAndHintFromModeAndField) {
    const PhoneMaskCase& c = GetParam();
    AddressRecord rec(c.fieldSize);
    auto edit = PhoneEdit(rec, c.mode, c.useExtension);
    EXPECT_EQ(edit->Picture(), QString::fromLatin1(c.mask));
    EXPECT_EQ(edit->toolTip(), QString::fromLatin1(c.hint));
}

// In the masks # is a digit, braces hold alternatives and square brackets an optional part. The
// extension digits agree with what the field has left: (###) ###-#### takes 14 characters and x
// one, so a size of 20 leaves 5 and a size of 15 leaves 0, which drops the extension from the
// mask.
INSTANTIATE_TEST_SUITE_P(
    Modes, PhoneMaskTable,
    ::testing::Values(
        PhoneMaskCase{amManualRequired, false, 20, "{1 (,(}###) ###-####",
                      "Enter 10 digits (###) ###-####. Area code is required, parentheses and spaces are not required. "
                      "Initial 1 is optional. "},
        PhoneMaskCase{amManualRequired, true, 20, "{1 (,(}###) ###-####[x*5[#]]",
                      "Enter 10 digits (###) ###-####. Area code is required, parentheses and spaces are not required. "
                      "Initial 1 is optional. For extension, enter x and up to 5 digits."},
        PhoneMaskCase{amAutoDefault, true, 15, "{1 (,(}###) ###-####",
                      "Enter 7 digits ###-####, dashes optional. (Area code 555 will be entered automatically). "
                      "For extension, enter x and up to 0 digits."},
        PhoneMaskCase{amOptionalDefault, false, 20, "{1 (,(}###) ###-####",
                      "Enter either 7 digits ###-#### (area code 555 will be automatic), or use \"(\" or spacebar to "
                      "start manual area code entry. "},
        PhoneMaskCase{amNone, false, 20, "###-####", "Enter 7 digits ###-####. Area code not allowed. "}));

TEST(PhoneMaskEdit, BuildsNothingBeforeLoadingAndKeepsScreenPictureWithoutAutoMask) {
    AddressRecord rec;
    TtvnDBPhoneMaskEdit edit;
    edit.SetPicture(QStringLiteral("{(###) ###-####,###-###-####}"));
    // Changing the mode would normally rebuild the mask. Before Loaded it must not, or the picture
    // set by the screen would be lost.
    edit.SetAreaCodeMode(amNone);
    EXPECT_EQ(edit.Picture(), QStringLiteral("{(###) ###-####,###-###-####}"));
    // Turned off before Loaded, so that loading leaves the screen's picture in place.
    edit.SetAutoMaskEnabled(false);
    edit.Loaded();
    EXPECT_EQ(edit.Picture(), QStringLiteral("{(###) ###-####,###-###-####}"));
    EXPECT_EQ(edit.DesignPicture(), QStringLiteral("{(###) ###-####,###-###-####}"));
    // Follows the second alternative of the picture, the one with dashes, which the automatic
    // masks do not offer. It shows that the kept picture is really the one in use.
    TypeKeys(&edit, QStringLiteral("212-555-0101"));
    EXPECT_EQ(edit.text(), QStringLiteral("212-555-0101"));
}

TEST(PhoneMaskEdit, AutoDefaultFillsAreaCodeOnFirstKey) {
    // One record serves all three blocks. Each block makes its own edit, which is gone at the
    // closing brace, so the next one starts with a blank text.
    AddressRecord rec;
    {
        auto edit = PhoneEdit(rec, amAutoDefault);
        TypeKeys(edit.get(), QStringLiteral("8"));
        EXPECT_EQ(edit->text(), QStringLiteral("(555) 8"));
        // The text "(555) 8" is 7 characters long, so the cursor stands after the typed digit and
        // typing can go on.
        EXPECT_EQ(edit->cursorPosition(), 7);
        // The first key has also moved the data set from browse to edit state.
        EXPECT_EQ(rec.data.State(), dsEdit);
    }
    // Drops the change that the key began and returns to the blank stored record. Without this the
    // next edit would meet a data set still being edited.
    rec.data.Cancel();
    {
        auto edit = PhoneEdit(rec, amAutoDefault);
        // A blank asks for the area code alone: "(555) " is 6 characters, with the cursor at the
        // end.
        TypeKeys(edit.get(), QStringLiteral(" "));
        EXPECT_EQ(edit->text(), QStringLiteral("(555) "));
        EXPECT_EQ(edit->cursorPosition(), 6);
    }
    rec.data.Cancel();
    {
        auto edit = PhoneEdit(rec, amAutoDefault);
        // In this mode the area code is not typed by hand, so an opening bracket leaves the edit
        // empty.
        TypeKeys(edit.get(), QStringLiteral("("));
        EXPECT_EQ(edit->text(), QString());
        // The first three digits equal the default area code on purpose. They must still be taken
        // as the start of the seven-digit number, giving (555) 555-1234.
        TypeKeys(edit.get(), QStringLiteral("5551234"));
        EXPECT_EQ(edit->text(), QStringLiteral("(555) 555-1234"));
        // Leaving writes the text to the field, and Post then stores the record.
        LeaveEdit(edit.get());
        rec.data.Post();
        EXPECT_EQ(rec.Value("PHONE").toString(), QStringLiteral("(555) 555-1234"));
    }
}

TEST(PhoneMaskEdit, TypingFillsLiteralsAndRefusesWhatTheMaskDoesNot) {
    struct Case {
        TtvnAreaCodeMode mode;
        const char* typed;
        const char* shown;
    };
    // A refused key is dropped and typing goes on: in "21a2" the a is left out and the 2 follows,
    // which gives "(212". The closing bracket waits for the next digit. The sixth extension digit
    // is dropped in the same way, and so is the bracket in amNone, whose mask has none.
    const Case cases[] = {
        {amManualRequired, "2125550101", "(212) 555-0101"},
        {amManualRequired, "12125550101", "1 (212) 555-0101"},
        {amManualRequired, "(212)555-0101", "(212) 555-0101"},
        {amManualRequired, "21a2", "(212"},
        {amManualRequired, "2125550101x12345", "(212) 555-0101x12345"},
        {amManualRequired, "2125550101x123456", "(212) 555-0101x12345"},
        {amOptionalDefault, "5551234", "(555) 555-1234"},
        {amOptionalDefault, "(212) 5550101", "(212) 555-0101"},
        {amNone, "5551234", "555-1234"},
        {amNone, "(555", "555"},
    };
    for (const Case& c : cases) {
        // A fresh record for each case, so the first key meets a blank field and no open change
        // from the case before.
        AddressRecord rec;
        auto edit = PhoneEdit(rec, c.mode, true);
        TypeKeys(edit.get(), QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown)) << c.typed;
    }
}

TEST(PhoneMaskEdit, BackspaceOverWholeSelectionClearsInDefaultModes) {
    AddressRecord rec;
    auto edit = PhoneEdit(rec, amAutoDefault);
    TypeKeys(edit.get(), QStringLiteral("5551234"));
    edit->selectAll();
    // With everything selected one Backspace empties the edit, including the "(555) " that was
    // filled in automatically and not typed.
    PressKey(edit.get(), Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QString());
    // Blank again: the next digit brings the default area code back.
    TypeKeys(edit.get(), QStringLiteral("7"));
    EXPECT_EQ(edit->text(), QStringLiteral("(555) 7"));
}

TEST(PhoneMaskEdit, DialingOnOffOnLeavesOneWorkingItem) {
    TDialogTestScope dialogs;
    AddressRecord rec;
    rec.data.Edit();
    // The number is stored before the edit is made, so dialling works from a text that came from
    // the record and not from keys.
    rec.data.FieldByName(QStringLiteral("PHONE"))->SetAsString(QStringLiteral("(212) 555-0101x12"));
    rec.data.Post();
    auto edit = PhoneEdit(rec, amManualRequired, true);
    QUrl dialled;
    // The opener is shared by the whole program and here holds a reference to a local. It has to
    // be replaced before dialled goes out of scope.
    TPhoneDialer::SetUrlOpener([&](const QUrl& url) {
        dialled = url;
        return true;
    });
    edit->SetDialingEnabled(true);
    // Switching off must remove the menu object itself, not just hide it; the search among the
    // edit's children would find a leftover.
    edit->SetDialingEnabled(false);
    EXPECT_EQ(edit->DialMenu(), nullptr);
    EXPECT_EQ(edit->findChildren<QMenu*>().size(), 0);
    edit->SetDialingEnabled(true);
    // Switching on a second time must change nothing. A repeated item would offer to dial the same
    // number twice.
    edit->SetDialingEnabled(true);
    ASSERT_NE(edit->DialMenu(), nullptr);
    EXPECT_EQ(edit->findChildren<QMenu*>().size(), 1);
    ASSERT_EQ(edit->DialMenu()->actions().size(), 1);
    QAction* item = edit->DialMenu()->actions().first();
    EXPECT_EQ(item->text(), QStringLiteral("Dial this number"));

    // Answers the question asked before dialling. It is queued first, because trigger does not
    // return until the box is closed.
    TDialogTestHook::Push(mrYes);
    item->trigger();
    // Brackets, blank and dash are stripped from the number, and the part after x becomes the ext
    // parameter: (212) 555-0101x12 gives tel:2125550101;ext=12.
    EXPECT_EQ(dialled, QUrl(QStringLiteral("tel:2125550101;ext=12")));

    // Nothing on the desktop takes the link: the person is told so.
    TPhoneDialer::SetUrlOpener([](const QUrl&) { return false; });
    // Two answers this time: yes to the question, then OK to the notice that no program took the
    // link.
    TDialogTestHook::Push(mrYes);
    TDialogTestHook::Push(mrOk);
    item->trigger();
    ASSERT_FALSE(TDialogTestHook::Shown().empty());
    EXPECT_EQ(TDialogTestHook::Shown().back().text, QStringLiteral("Dialling is not available on this system."));
    // Puts back the default opener, so later tests are not left with one that refuses every link.
    TPhoneDialer::SetUrlOpener(nullptr);
}

TEST(MultiFieldPhoneEdit, WritesPartsAndDisplayFromTypedText) {
    AddressRecord rec;
    TtvnDBPhoneEdit edit;
    edit.SetDataSource(&rec.source);
    // The display column has a data source of its own, which may differ from that of the parts.
    // Here both are the same record.
    edit.SetDisplayDataSource(&rec.source);
    edit.SetDataFieldAreaCode(QStringLiteral("AREA"));
    edit.SetDataFieldPrefix(QStringLiteral("PREFIX"));
    edit.SetDataFieldBody(QStringLiteral("BODY"));
    edit.SetDataFieldExtension(QStringLiteral("EXT"));
    edit.SetDataFieldDisplay(QStringLiteral("DISPLAY"));
    edit.SetAreaCodeMode(amManualRequired);
    edit.SetUseExtension(true);
    edit.Loaded();
    // This edit separates the area code with a dash and not with brackets, in the mask as in the
    // text it shows.
    EXPECT_EQ(edit.EditMask(), QStringLiteral("###-###-####[x*5[#]]"));
    EXPECT_EQ(edit.toolTip(),
              QStringLiteral("Enter 10 digits ###-###-####, dashes optional. For extension, enter x and up to 5 digits."));

    TypeKeys(&edit, QStringLiteral("212-555-0101x12"));
    // The parts are split and written when the edit is left: 212, 555, 0101 and 12 each go to
    // their own column.
    LeaveEdit(&edit);
    EXPECT_EQ(rec.Value("AREA").toString(), QStringLiteral("212"));
    EXPECT_EQ(rec.Value("PREFIX").toString(), QStringLiteral("555"));
    EXPECT_EQ(rec.Value("BODY").toString(), QStringLiteral("0101"));
    EXPECT_EQ(rec.Value("EXT").toString(), QStringLiteral("12"));
    // The display text is put together anew, with brackets and a blank before the x, and so
    // differs from the text typed.
    EXPECT_EQ(rec.Value("DISPLAY").toString(), QStringLiteral("(212) 555-0101 x12"));
    rec.data.Post();

    // Another record's parts show as area-prefix-body x extension.
    rec.data.Edit();
    // Changes one part through the field, not through the edit. The shown text has to follow at
    // once, with the other parts taken from the record.
    rec.data.FieldByName(QStringLiteral("AREA"))->SetAsString(QStringLiteral("416"));
    EXPECT_EQ(edit.text(), QStringLiteral("416-555-0101x12"));
}

TEST(MultiFieldPhoneEdit, InsertMaskFollowsModeAndOptionalDefaultCompletesOnExit) {
    struct Case {
        TtvnAreaCodeMode mode;
        const char* insertMask;
    };
    for (const Case& c : {Case{amManualRequired, "###-###-####"}, Case{amAutoDefault, "###-####"},
                          Case{amOptionalDefault, "[(###) ]###-####"}}) {
        TtvnDBPhoneEdit edit;
        // No data source is set, so the edit is empty and the insert mask depends on the mode
        // alone.
        edit.SetAreaCodeMode(c.mode);
        edit.Loaded();
        EXPECT_EQ(edit.InsertMask(), QString::fromLatin1(c.insertMask));
        EXPECT_EQ(edit.Picture(), QString::fromLatin1(c.insertMask)) << "an empty edit uses the insert mask";
    }
    AddressRecord rec;
    // The record is still being inserted, so the edit writes into a new row and not into a stored
    // one.
    rec.data.Append();
    TtvnDBPhoneEdit edit;
    edit.SetDataSource(&rec.source);
    edit.SetDataFieldAreaCode(QStringLiteral("AREA"));
    edit.SetDataFieldPrefix(QStringLiteral("PREFIX"));
    edit.SetDataFieldBody(QStringLiteral("BODY"));
    edit.SetAreaCodeMode(amOptionalDefault);
    // One digit more than an area code has; just the first three, 416, may reach AREA.
    edit.SetDefaultAreaCode(QStringLiteral("4165"));
    edit.Loaded();
    TypeKeys(&edit, QStringLiteral("5550101"));
    // While the person types, the area code is not shown. It is added when the edit is left, which
    // is why the fields are read only after LeaveEdit.
    EXPECT_EQ(edit.text(), QStringLiteral("555-0101"));
    LeaveEdit(&edit);
    EXPECT_EQ(rec.Value("AREA").toString(), QStringLiteral("416"));
    EXPECT_EQ(rec.Value("PREFIX").toString(), QStringLiteral("555"));
    EXPECT_EQ(rec.Value("BODY").toString(), QStringLiteral("0101"));
}

// A pair of modes and the picture they produce together.
struct PostalMaskCase {
    TtvnPostalCodeMode postal;
    TtvnPlusFourMode plusFour;
    const char* mask;
};

TEST(PostalEdit, MaskPerModePair) {
    // In these pictures # takes a digit and & a letter. For Canada the plus-four mode makes no
    // difference; with both countries allowed, the Canadian form comes first and the American form
    // varies with the plus-four mode.
    const PostalMaskCase cases[] = {
        {pmUSA, pfRequired, "#####-####"},
        {pmUSA, pfNone, "#####"},
        {pmUSA, pfOptional, "{#####[-####]}"},
        {pmCanada, pfRequired, "&#& #&#"},
        {pmCanada, pfOptional, "&#& #&#"},
        {pmUSACanada, pfRequired, "{&#& #&#,#####-####}"},
        {pmUSACanada, pfNone, "{&#& #&#,#####}"},
        {pmUSACanada, pfOptional, "{&#& #&#,{#####[-####]}}"},
    };
    TtvnDBPostalEdit edit;
    // An edit with nothing set behaves as American with an optional plus-four part.
    EXPECT_EQ(edit.Picture(), QStringLiteral("{#####[-####]}"));
    for (const PostalMaskCase& c : cases) {
        // One edit goes through all pairs, so each setter has to rebuild the picture on its own.
        // There is no Loaded call to do it.
        edit.SetPostalCodeMode(c.postal);
        edit.SetPlusFourMode(c.plusFour);
        EXPECT_EQ(edit.Picture(), QString::fromLatin1(c.mask));
    }
}

TEST(PostalEdit, TypedCodesReachPostalAndPlusFourFields) {
    struct Case {
        TtvnPostalCodeMode postal;
        const char* typed;
        const char* shown;
        const char* zip;
        // A QVariant and not a text, because a missing plus-four must leave the field null, which
        // an empty string would not show.
        QVariant plusFour;
    };
    const Case cases[] = {
        {pmUSA, "12345-6789", "12345-6789", "12345", QStringLiteral("6789")},
        {pmUSA, "123456789", "12345-6789", "12345", QStringLiteral("6789")},
        {pmUSA, "12345", "12345", "12345", QVariant()},
        {pmUSA, "1234a", "1234", "1234", QVariant()},
        {pmUSACanada, "K1A 0B1", "K1A 0B1", "K1A 0B1", QVariant()},
        {pmUSACanada, "k1a0b1", "K1A 0B1", "K1A 0B1", QVariant()},
        {pmUSACanada, "12345-6789", "12345-6789", "12345", QStringLiteral("6789")},
        {pmCanada, "k1a0b1", "K1A 0B1", "K1A 0B1", QVariant()},
    };
    for (const Case& c : cases) {
        AddressRecord rec;
        rec.data.Edit();
        // A value is stored beforehand so that clearing can be seen: "12345" must turn 1111 into
        // null, while in Canadian mode 1111 has to survive.
        rec.data.FieldByName(QStringLiteral("PLUS4"))->SetAsString(QStringLiteral("1111"));
        rec.data.Post();
        TtvnDBPostalEdit edit;
        edit.SetDataSource(&rec.source);
        edit.SetDataFieldPostalCode(QStringLiteral("ZIP"));
        edit.SetDataFieldPlusFour(QStringLiteral("PLUS4"));
        edit.SetPostalCodeMode(c.postal);
        // The edit may already show the stored value. With everything selected, the first key
        // replaces it.
        edit.selectAll();
        TypeKeys(&edit, QString::fromLatin1(c.typed));
        LeaveEdit(&edit);
        // Letters come out in capitals with the blank filled in, so k1a0b1 shows as K1A 0B1. In
        // "1234a" the letter is refused, and the short code 1234 is still written.
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(rec.Value("ZIP").toString(), QString::fromLatin1(c.zip)) << c.typed;
        // The mode decides here, not the code typed: K1A 0B1 clears the plus-four field in
        // pmUSACanada but leaves it alone in pmCanada.
        if (c.postal == pmCanada)
            EXPECT_EQ(rec.Value("PLUS4"), QVariant(QStringLiteral("1111"))) << "Canada leaves the plus-four field";
        else
            EXPECT_EQ(rec.Value("PLUS4"), c.plusFour) << c.typed;
    }
}

TEST(PostalEdit, ShowsStoredPartsAndPostsWhatWasTypedThroughBeforePostHook) {
    AddressRecord rec;
    int earlierHandlerCalls = 0;
    // Set before the edit exists, so the edit finds a handler already in place and has to keep
    // calling it.
    rec.data.BeforePost = [&](TDataSet&) { ++earlierHandlerCalls; };
    rec.data.Edit();
    rec.data.FieldByName(QStringLiteral("ZIP"))->SetAsString(QStringLiteral("90210"));
    rec.data.FieldByName(QStringLiteral("PLUS4"))->SetAsString(QStringLiteral("1234"));
    rec.data.Post();
    EXPECT_EQ(earlierHandlerCalls, 1);
    {
        TtvnDBPostalEdit edit;
        edit.SetDataSource(&rec.source);
        edit.SetDataFieldPostalCode(QStringLiteral("ZIP"));
        edit.SetDataFieldPlusFour(QStringLiteral("PLUS4"));
        // The edit was bound after the record was stored. Refresh announces the data again, and
        // the edit shows the two parts joined by a dash.
        rec.data.Refresh();
        EXPECT_EQ(edit.text(), QStringLiteral("90210-1234"));
        edit.selectAll();
        // Presses only: the text changes without the releases that would write it.
        for (QChar c : QStringLiteral("10001")) {
            // The field is written on key release, so sending presses alone leaves the edit ahead
            // of the record: 10001 is shown while ZIP still holds 90210.
            QKeyEvent press(QEvent::KeyPress, KeyOf(c), Qt::NoModifier, QString(c));
            QApplication::sendEvent(&edit, &press);
        }
        EXPECT_EQ(edit.text(), QStringLiteral("10001"));
        EXPECT_EQ(rec.Value("ZIP").toString(), QStringLiteral("90210"));
        // Post has to fetch the pending text from the edit before the row is stored; otherwise
        // 90210 would be kept.
        rec.data.Post();
        EXPECT_EQ(earlierHandlerCalls, 2) << "the earlier handler still runs";
        EXPECT_EQ(rec.Value("ZIP").toString(), QStringLiteral("10001"));
        // 10001 has no plus-four part, so the old 1234 is cleared to null and not left beside a
        // code it does not belong to.
        EXPECT_FALSE(rec.Value("PLUS4").isValid());
    }
    // The edit is gone: its handler with it, the earlier one back.
    rec.data.Edit();
    // The count goes up by exactly one. A hook left behind by the destroyed edit would be called
    // here on an object that no longer exists.
    rec.data.Post();
    EXPECT_EQ(earlierHandlerCalls, 3);
}

TEST(PostalEdit, DropsKeysWhenTheDataSetCannotBeModified) {
    AddressRecord rec;
    // A read-only data set cannot enter edit state. The keys are dropped without a message, and
    // the edit does not show a text that could not be stored.
    rec.data.SetReadOnly(true);
    TtvnDBPostalEdit edit;
    edit.SetDataSource(&rec.source);
    edit.SetDataFieldPostalCode(QStringLiteral("ZIP"));
    TDialogTestScope dialogs;
    TypeKeys(&edit, QStringLiteral("12345"));
    EXPECT_EQ(edit.text(), QString());
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
    EXPECT_EQ(rec.data.State(), dsBrowse);
}

TEST(CustomEdit, ButtonAndAltEnterRaiseButtonClickWithTheEdit) {
    AddressRecord rec;
    TtvnCustomEdit edit;
    edit.SetDataSource(&rec.source);
    edit.SetDataField(QStringLiteral("ZIP"));
    QObject* sender = nullptr;
    int clicks = 0;
    // Both ways of asking, the button and Alt+Enter, come to this handler. It must be given the
    // edit as sender, not the button inside it.
    edit.OnButtonClick = [&](QObject* s) {
        sender = s;
        ++clicks;
    };
    edit.Button()->click();
    PressKey(&edit, Qt::Key_Return, QString(), Qt::AltModifier);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(sender, &edit);
    PressKey(&edit, Qt::Key_Return);
    EXPECT_EQ(clicks, 2) << "plain Enter is the edit's own";
    // After the clicks the edit must still work as an ordinary bound edit: what is typed reaches
    // ZIP when it is left.
    TypeKeys(&edit, QStringLiteral("ab"));
    LeaveEdit(&edit);
    EXPECT_EQ(rec.Value("ZIP").toString(), QStringLiteral("ab"));
}

TEST(PhoneMaskEdit, ShowsANumberStoredInAnotherFormInItsOwn) {
    // Ten digits are put into the edit's own form whatever separates them. A leading 1 is dropped,
    // and an extension is kept after the x. A text that does not yield an area code and a number
    // is shown unchanged.
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"720-555-0188", "(720) 555-0188"},
        {"(303) 555-0142", "(303) 555-0142"},
        {"1 720 555 0188", "(720) 555-0188"},
        {"720.555.0188x12", "(720) 555-0188x12"},
        {"555-0188", "555-0188"},        // no area code: left as stored
        {"call the hall", "call the hall"},
    };
    for (const auto& c : cases) {
        AddressRecord rec;
        rec.data.Edit();
        rec.data.FieldByName(QStringLiteral("PHONE"))->SetAsString(QString::fromLatin1(c.stored));
        rec.data.Post();
        // The edit is made after the record is stored, so the text it shows comes from binding
        // alone, with no key pressed.
        auto edit = PhoneEdit(rec, amManualRequired, true);
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown)) << c.stored;
        // Showing is not editing: the stored text stays as it was.
        EXPECT_EQ(rec.Value("PHONE").toString(), QString::fromLatin1(c.stored));
    }
}

TEST(PostalEdit, ShowsACanadianCodeStoredWithoutItsBlankWithIt) {
    // Both modes that accept Canadian codes are tried, since each has a picture of its own.
    for (TtvnPostalCodeMode mode : {pmCanada, pmUSACanada}) {
        AddressRecord rec;
        rec.data.Edit();
        rec.data.FieldByName(QStringLiteral("ZIP"))->SetAsString(QStringLiteral("K1A0B1"));
        rec.data.Post();
        TtvnDBPostalEdit edit;
        edit.SetPostalCodeMode(mode);
        edit.SetDataFieldPostalCode(QStringLiteral("ZIP"));
        edit.SetDataFieldPlusFour(QStringLiteral("PLUS4"));
        // Setting the source last makes the edit read the record with mode and fields already
        // known. K1A0B1 then gets the blank that the picture &#& #&# asks for.
        edit.SetDataSource(&rec.source);
        EXPECT_EQ(edit.text(), QStringLiteral("K1A 0B1")) << int(mode);
    }
}
