// The masked edit shows what a person types or pastes in the letter case of the picture's places.
#include "components/edits/PictureMaskEdit.h"

#include "support/EditKeys.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

struct TypedCase {
    const char* picture;
    const char* typed;
    const char* shown;
};

}  // namespace

TEST(PictureMaskCase, TypedLettersTakeTheCaseOfTheirPlace) {
    const TypedCase cases[] = {
        {"&[~]*[@]", "mCdonald", "Mcdonald"},
        {"&[~]*[@]", "McDonald", "McDonald"},
        {"&[~]*[@]", "o'brien", "O'brien"},
        {"{PO Box*[@],*[#] ![~]*[@],&[~]*[@]}", "123 main st", "123 Main st"},
        {"{PO Box*[@],*[#] ![~]*[@],&[~]*[@]}", "po box 12", "PO Box 12"},
        {"{PO Box*[@],*[#] ![~]*[@],&[~]*[@]}", "MAPLE AVE", "MaPLE AVE"},
        {"*[![*?]*[{#, ,.,;,,;;,:,;[,;],(,),}]]", "new york", "New York"},
        // a literal is filled in only where every reading needs it: no blank is pushed before "#"
        {"{PO Box*[@],*[#] ![~]*[@],&[~]*[@]}", "#5 main st", "5 Main st"},
        {"(###) ###-####", "2125551234", "(212) 555-1234"},
        {"#####[-####]", "802021234", "80202-1234"},
        // pictures of capitals only keep upper-casing every letter, literals still filled in
        {"&#& #&#", "k1a0b1", "K1A 0B1"},
        {"{&,;0}&######", "ab123456", "AB123456"},
        // no picture: taken as typed
        {"", "mIxEd", "mIxEd"},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " / " + c.typed);
        TPictureMaskEdit edit;
        edit.SetPicture(QString::fromLatin1(c.picture));
        TypeKeys(&edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.shown));
    }
}

TEST(PictureMaskCase, TypingIntoAStoredTextLeavesItsOtherLettersAlone) {
    // Text from before the masks (upper case) keeps its letters when a person adds to it.
    const struct {
        const char* picture;
        const char* stored;
        int at;
        const char* typed;
        const char* shown;
    } cases[] = {
        {"{PO Box*[@],*[#] ![~]*[@],&[~]*[@]}", "12 MAIN ST", 10, "E", "12 MAIN STE"},
        {"&[~]*[@]", "SMITH", 5, "e", "SMITHe"},
        {"&[~]*[@]", "mith", 0, "s", "Smith"},
        // a literal the text turns out to stand on is shown as the picture writes it
        {"{PO Box*[@],*[#] ![~]*[@],&[~]*[@]}", "Po bo", 5, "x", "PO Box"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " + " + c.typed);
        TPictureMaskEdit edit;
        edit.SetPicture(QString::fromLatin1(c.picture));
        edit.setText(QString::fromLatin1(c.stored));
        edit.setCursorPosition(c.at);
        TypeKeys(&edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.shown));
    }
}

TEST(PictureMaskCase, ARefusedCharacterChangesNothing) {
    TPictureMaskEdit edit;
    edit.SetPicture(QStringLiteral("&[~]*[@]"));
    EXPECT_FALSE(edit.TypeText(QStringLiteral("1")));
    EXPECT_TRUE(edit.text().isEmpty());
    EXPECT_TRUE(edit.TypeText(QStringLiteral("s")));
    EXPECT_EQ(edit.text(), QStringLiteral("S"));
}

TEST(PictureMaskCase, PastedTextIsShownAsTypedTextWouldBe) {
    TPictureMaskEdit edit;
    edit.SetPicture(QStringLiteral("&[~]*[@]"));
    edit.show();
    QGuiApplication::clipboard()->setText(QStringLiteral("mCdonald"));
    PressKey(&edit, Qt::Key_V, QString(), Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("Mcdonald"));
    EXPECT_EQ(edit.cursorPosition(), 8);

    // A paste the picture cannot read stays as pasted (the picture's check on the whole text tells).
    edit.clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("1 st"));
    PressKey(&edit, Qt::Key_V, QString(), Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("1 st"));
    EXPECT_FALSE(edit.IsValidPicture());

    // A paste over a selection: the pasted letters only.
    edit.setText(QStringLiteral("SMITH"));
    edit.setSelection(1, 2);
    QGuiApplication::clipboard()->setText(QStringLiteral("AB"));
    PressKey(&edit, Qt::Key_V, QString(), Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("SaBTH"));
}

TEST(PictureMaskCase, DeletingLeavesTheRestAsItWas) {
    TPictureMaskEdit edit;
    edit.SetPicture(QStringLiteral("&[~]*[@]"));
    edit.show();
    edit.setText(QStringLiteral("Mcdonald"));
    edit.setCursorPosition(0);
    PressKey(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), QStringLiteral("cdonald"));
}
