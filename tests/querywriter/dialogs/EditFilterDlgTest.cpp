/*
 * Checks how a stored filter operand is read as a kind with its display text and composed back,
 * and then how the filter dialog edits operands and questions. The operand functions are tested
 * alone, without a window. The dialog tests get a dialog that is already set up and shown, change
 * it through its child widgets, call accept and read the result and the Filter record. Questions
 * are written in their stored text form, parsed on the way in and rebuilt as text for comparison.
 * A refused accept leaves the dialog open, and the fixture keeps the message it gave.
 */
#include "PromptFixture.h"
#include "components/edits/TwoDigitYearDateEdit.h"
#include "querywriter/dialogs/FilterOperand.h"
#include "querywriter/dialogs/MpqEditFilterDlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <gtest/gtest.h>

TEST(FilterOperandTest, StoredOperandsReadAsTheirKindAndComposeBack) {
    struct Case {
        const char* stored;
        TFilterOperandKind kind;
        const char* shown;
    };
    // A field name has its doubled quotes undone, so O''NEIL reads as O'NEIL. A literal is taken
    // as it stands between the outer quotes, so it''s keeps both of its quotes. The leading words
    // match in either case, and an empty operand reads as a question, the kind a new filter opens
    // with.
    for (const Case& c : {Case{"@FIELD('MEMBER_1.O''NEIL')", fokField, "MEMBER_1.O'NEIL"},
                          Case{"@field('Dues_1.PAID')", fokField, "Dues_1.PAID"},
                          Case{"@LITERAL('it''s (x) 'y'')", fokLiteral, "it''s (x) 'y'"},
                          Case{"@LITERAL()", fokLiteral, ""},
                          Case{"@blank_or_null", fokSpecial, "@BLANK_OR_NULL"},
                          Case{"Smith", fokValue, "Smith"},
                          Case{"", fokQuestion, ""}}) {
        QString shown;
        EXPECT_EQ(ReadFilterOperand(QString::fromUtf8(c.stored), shown), c.kind) << c.stored;
        EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.stored;
    }
    // Composing mirrors reading: quotes are doubled for a field and left alone for a literal.
    // Doubling them in both would change a literal each time it was opened and saved.
    EXPECT_EQ(ComposeFieldOperand(QStringLiteral("MEMBER_1.O'NEIL")), QStringLiteral("@FIELD('MEMBER_1.O''NEIL')"));
    EXPECT_EQ(ComposeLiteralOperand(QStringLiteral("it''s (x) 'y'")), QStringLiteral("@LITERAL('it''s (x) 'y'')"));
    // Nothing chosen composes to an empty operand, not to a wrapper around an empty name.
    EXPECT_TRUE(ComposeFieldOperand(QString()).isEmpty());
    EXPECT_TRUE(ComposeLiteralOperand(QString()).isEmpty());
}

TEST(FilterOperandTest, RelativeDefaultsReadAndCompose) {
    struct Case {
        const char* text;
        TRelativeDefault expected;
    };
    // The parts are the word in capitals, the sign, the number and a mark that is true for the
    // period word. A number that cannot be read becomes 0 while its sign stays, and a plain date
    // gives the empty default.
    for (const Case& c : {Case{"@MONTHEND_MINUS_3", {"@MONTHEND", "_MINUS", 3, false}},
                          Case{"@monthend", {"@MONTHEND", "", 0, false}},
                          Case{"@THISPERIOD_PLUS_1", {"@THISPERIOD", "_PLUS", 1, true}},
                          Case{"@TODAY_PLUS_x", {"@TODAY", "_PLUS", 0, false}},
                          Case{"5/1/2024", {}}})
        EXPECT_EQ(ReadRelativeDefault(QString::fromUtf8(c.text)), c.expected) << c.text;
    EXPECT_EQ(ComposeRelativeDefault(QStringLiteral("@MONTHEND"), QStringLiteral("_MINUS"), 3), QStringLiteral("@MONTHEND_MINUS_3"));
    // Without a sign the 3 has no meaning and is dropped; without a word, as below, nothing is
    // composed.
    EXPECT_EQ(ComposeRelativeDefault(QStringLiteral("@MONTHEND"), QString(), 3), QStringLiteral("@MONTHEND"));
    EXPECT_TRUE(ComposeRelativeDefault(QString(), QStringLiteral("_PLUS"), 3).isEmpty());
}

class EditFilterDlgTest : public PromptFixture {
protected:
    std::unique_ptr<TtvnEditFilterDlg> Dialog(const TtvnParamStructure& filter, TFieldType type = TFieldType::ftString,
                                              TmpqFilterOper oper = mpqFilterEqual) {
        // The type, operator, field names and filter are set before show, because opening the
        // dialog already works on them: it fills in a missing control letter and takes away a
        // multiple choice the operator does not allow.
        auto dialog = std::make_unique<TtvnEditFilterDlg>();
        dialog->DatabaseName = TestDatabaseName();
        dialog->ValueDatatype = type;
        dialog->FilterOperator = oper;
        // The second name matches the quoted @FIELD operand of the round-trip test, so a name with
        // an apostrophe is among the fields offered.
        dialog->SetFieldNames({QStringLiteral("Member_1.LAST_NAME"), QStringLiteral("MEMBER_1.O'NEIL")});
        dialog->Filter = filter;
        dialog->show();
        return dialog;
    }
    static TtvnParamStructure Element(const char* text) {
        TtvnParamStructure s;
        ParseParamSpec(QString::fromUtf8(text), true, s);
        return s;
    }
    template <class T>
    static T* Find(QWidget& dialog, const char* name) {
        // Widgets are reached by object name, so renaming one in the dialog breaks the tests that
        // look for it; the name is printed when that happens.
        T* widget = dialog.findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
};

TEST_F(EditFilterDlgTest, OperandsAndQuestionsSurviveOpeningAndOk) {
    struct Case {
        const char* element;
        TFilterOperandKind kind;
        TFieldType type;
    };
    for (const Case& c : {Case{"@FIELD('MEMBER_1.O''NEIL')", fokField, TFieldType::ftString},
                          Case{"@LITERAL('UPPER(''a'') || 'b'')", fokLiteral, TFieldType::ftString},
                          Case{"@BLANK_OR_NULL", fokSpecial, TFieldType::ftString},
                          Case{"Smith", fokValue, TFieldType::ftString},
                          Case{"[Paid Through\\D]=@MONTHEND_MINUS_3", fokQuestion, TFieldType::ftDate},
                          Case{"[Status]={Active,Inactive,Retired}", fokQuestion, TFieldType::ftString},
                          Case{"[Employer]={~QW_EMPLOYER,EMPLOYER_ID,NAME,NAME <> 'x',;;NAME}", fokQuestion,
                               TFieldType::ftInteger}}) {
        SCOPED_TRACE(c.element);
        const TtvnParamStructure before = Element(c.element);
        auto dialog = Dialog(before, c.type);
        EXPECT_EQ(dialog->OperandKind(), c.kind);
        // The expected record is the one that went in: opening and pressing OK without an edit
        // must not alter what is stored.
        TtvnParamStructure expected = before;
        dialog->accept();
        EXPECT_EQ(dialog->result(), QDialog::Accepted) << LastMessage().toStdString();
        TtvnParamStructure after = dialog->Filter;
        // The result text is blanked on both sides because it is not part of what has to survive
        // the round trip.
        expected.ParamResult = after.ParamResult = QString();
        EXPECT_EQ(BuildParamSpec(after), BuildParamSpec(expected));
        // Compared on its own, because a plain operand such as Smith is a filter value and not a
        // question.
        EXPECT_EQ(after.FilterValue, expected.FilterValue);
    }
}

TEST_F(EditFilterDlgTest, OkChecksNameTheirFaultAndFocusTheControl) {
    struct Case {
        const char* element;
        const char* message;
        const char* focus;
    };
    // The last two cases give the same message and differ in the control that gets the focus,
    // which tells a bad condition from a bad sort order.
    for (const Case& c : {Case{"[]", "You must enter a question prompt.", "PromptEdit"},
                          Case{"[Status]={}", "You must enter a list of choices for the user.", "ChoiceGrid"},
                          Case{"[Employer]={~,EMPLOYER_ID,NAME}", "You must enter a table name for the lookup function.",
                               "LookupTableCombo"},
                          Case{"[Employer]={~QW_EMPLOYER,,NAME}", "You must enter a Filter Field.", "FilterFieldCombo"},
                          Case{"[Employer]={~QW_EMPLOYER,EMPLOYER_ID,NAME,NO_SUCH_COLUMN = 1}",
                               "The filter lookup query is not configured correctly. ", "LookupWhereEdit"},
                          Case{"[Employer]={~QW_EMPLOYER,EMPLOYER_ID,NAME,,;;NO_SUCH_COLUMN}",
                               "The filter lookup query is not configured correctly. ", "LookupOrderEdit"}}) {
        SCOPED_TRACE(c.element);
        TtvnParamStructure filter = Element(c.element);
        // With nothing between the braces the control letter is set by hand, so that the question
        // opens as a list of choices and the check for an empty list is reached.
        if (QString::fromUtf8(c.element).contains(u"={}"))
            filter.ControlType = QStringLiteral("P");
        auto dialog = Dialog(filter);
        dialog->accept();
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        EXPECT_TRUE(dialog->isVisible());
        // Compared by its start, which leaves room for details after the fixed text of a lookup
        // error.
        EXPECT_TRUE(LastMessage().startsWith(QString::fromUtf8(c.message))) << LastMessage().toStdString();
        // An editable combo box or a grid can hand the focus to a child widget, so a focus inside
        // the named control counts as well.
        QWidget* focus = Find<QWidget>(*dialog, c.focus);
        // The window is not active offscreen: the focus set is the dialog's focus widget.
        EXPECT_TRUE(focus && (dialog->focusWidget() == focus || focus->isAncestorOf(dialog->focusWidget())))
            << c.focus;
    }
}

TEST_F(EditFilterDlgTest, SeveralValuesOnlyForEqualAndNotEqual) {
    for (TmpqFilterOper oper : {mpqFilterEqual, mpqFilterNotEqual, mpqFilterGT, mpqFilterBetween}) {
        const bool allowed = oper == mpqFilterEqual || oper == mpqFilterNotEqual;
        for (const char* element : {"[Names]//M", "[Born\\D]//M", "[Status]={A,B}//M", "[Employer]={~QW_EMPLOYER,EMPLOYER_ID}//M"}) {
            SCOPED_TRACE(std::string(element) + " operator " + std::to_string(int(oper)));
            TtvnParamStructure filter = Element(element);
            // The //M at the end of the spec is the multiple-choice mark; this makes sure it was
            // parsed before the dialog gets to drop it.
            ASSERT_TRUE(filter.MultipleChoices);
            auto dialog = Dialog(filter, QString::fromUtf8(element).contains(u"\\D") ? TFieldType::ftDate : TFieldType::ftString, oper);
            int enabled = 0;
            // The four boxes are checked for each question, not just the one on its own page, so a
            // later change of question type cannot bring the choice back under a forbidden
            // operator.
            for (const char* box : {"TextMultipleCheck", "DateMultipleCheck", "PickMultipleCheck", "LookupMultipleCheck"}) {
                auto* check = Find<QCheckBox>(*dialog, box);
                enabled += check->isEnabled();
                EXPECT_EQ(check->isChecked(), allowed) << box;
            }
            EXPECT_EQ(enabled, allowed ? 4 : 0);
            // Read without an accept: showing the dialog is enough to clear the flag in the record
            // under greater-than or Between.
            EXPECT_EQ(dialog->Filter.MultipleChoices, allowed);
        }
    }
}

TEST_F(EditFilterDlgTest, HideShowAllDisablesShowAllDefault) {
    auto dialog = Dialog(Element("[Name]"));
    auto* hide = Find<QCheckBox>(*dialog, "HideShowAllCheck");
    auto* showAll = Find<QCheckBox>(*dialog, "ShowAllCheck");
    EXPECT_TRUE(showAll->isEnabled());
    // The first click ticks the box and the second clears it, so the dependent box is seen to go
    // off and come back on.
    hide->click();
    EXPECT_FALSE(showAll->isEnabled());
    hide->click();
    EXPECT_TRUE(showAll->isEnabled());
}

TEST_F(EditFilterDlgTest, NewDateQuestionGetsItsLetterAndTheFirstKind) {
    TtvnParamStructure filter;
    auto dialog = Dialog(filter, TFieldType::ftDate);
    EXPECT_EQ(dialog->OperandKind(), fokQuestion);
    // The record came in empty; opening it for a date field supplied the letter D.
    EXPECT_EQ(dialog->Filter.ControlType, QStringLiteral("D"));
    EXPECT_EQ(Find<QComboBox>(*dialog, "QuestionTypeCombo")->currentText(), QStringLiteral("Text Box"));
    // Letters without an entry keep theirs and open as a text box.
    for (const char* letter : {"I", "N", "C"}) {
        TtvnParamStructure kept;
        kept.ParamName = QStringLiteral("Amount");
        kept.ControlType = QString::fromUtf8(letter);
        auto other = Dialog(kept, TFieldType::ftInteger);
        EXPECT_EQ(Find<QComboBox>(*other, "QuestionTypeCombo")->currentIndex(), 0);
        other->accept();
        // OK without picking a type must keep the letter, or a stored question would change its
        // type just by being opened.
        EXPECT_EQ(other->Filter.ControlType, QString::fromUtf8(letter));
    }
}

TEST_F(EditFilterDlgTest, LastDayOfMonthMinusThreeComposes) {
    TtvnParamStructure filter;
    auto dialog = Dialog(filter, TFieldType::ftDate);
    Find<QLineEdit>(*dialog, "PromptEdit")->setText(QStringLiteral("Paid Through"));
    auto* kind = Find<QComboBox>(*dialog, "QuestionTypeCombo");
    kind->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is sent by hand.
    emit kind->activated(1);
    // The second kind of date question changes the page but keeps the letter D.
    EXPECT_EQ(dialog->Filter.ControlType, QStringLiteral("D"));
    for (QRadioButton* radio : dialog->findChildren<QRadioButton*>())
        if (radio->text() == u"Special Date")
            radio->click();
    auto* relative = Find<QComboBox>(*dialog, "RelativeDateCombo");
    // The lists show captions while the stored default uses words: Last Day of Month gives
    // @MONTHEND, Minus gives _MINUS and the spin box adds 3, which makes @MONTHEND_MINUS_3.
    relative->setCurrentIndex(relative->findText(QStringLiteral("Last Day of Month")));
    auto* sign = Find<QComboBox>(*dialog, "DateSignCombo");
    sign->setCurrentIndex(sign->findText(QStringLiteral("Minus")));
    Find<QSpinBox>(*dialog, "DaysSpin")->setValue(3);
    dialog->accept();
    ASSERT_EQ(dialog->result(), QDialog::Accepted) << LastMessage().toStdString();
    EXPECT_EQ(dialog->Filter.ParamValue, QStringLiteral("@MONTHEND_MINUS_3"));
    EXPECT_EQ(dialog->Filter.ParamName, QStringLiteral("Paid Through"));
    // A question and a fixed operand exclude each other, so the filter value stays empty here,
    // just as the literal in the next test clears the question.
    EXPECT_TRUE(dialog->Filter.FilterValue.isEmpty());
}

TEST_F(EditFilterDlgTest, ValuePagesWriteTheOperandAndClearTheQuestion) {
    auto dialog = Dialog(Element("[Old question\\T]=x"));
    // The dialog opened on a question. Changing the kind has to drop the old prompt and letter on
    // OK, or the record would hold a question and a literal at once.
    dialog->SetOperandKind(fokLiteral);
    Find<QPlainTextEdit>(*dialog, "LiteralMemo")->setPlainText(QStringLiteral("CURRENT_DATE - 1"));
    dialog->accept();
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->Filter.FilterValue, QStringLiteral("@LITERAL('CURRENT_DATE - 1')"));
    EXPECT_TRUE(dialog->Filter.ParamName.isEmpty());
    EXPECT_TRUE(dialog->Filter.ControlType.isEmpty());
    // A value that cannot stand in an integer filter keeps the dialog open with the engine's message.
    auto number = Dialog(Element("12"), TFieldType::ftInteger, mpqFilterGT);
    // The field is an integer one, so text that is no number is refused on OK and the dialog does
    // not end as accepted.
    Find<QPlainTextEdit>(*number, "ValueMemo")->setPlainText(QStringLiteral("twelve"));
    number->accept();
    EXPECT_NE(number->result(), QDialog::Accepted);
    EXPECT_TRUE(LastMessage().contains(u"integer field")) << LastMessage().toStdString();
}

TEST_F(EditFilterDlgTest, DelClearsThePlusOrMinusListsAndShortYearsReadByTheWindow) {
    TtvnParamStructure filter;
    auto dialog = Dialog(filter, TFieldType::ftDate);
    for (const char* name : {"DateSignCombo", "PeriodSignCombo"}) {
        auto* sign = Find<QComboBox>(*dialog, name);
        // Minus is chosen first so that the -1 below shows the Delete key at work and not a list
        // that was empty from the start.
        sign->setCurrentIndex(sign->findText(QStringLiteral("Minus")));
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        // sendEvent delivers the key straight to the combo box, so neither focus nor an active
        // window is needed, and it returns before the event on the stack goes away.
        QApplication::sendEvent(sign, &del);
        EXPECT_EQ(sign->currentIndex(), -1) << name;
    }
    // The default date is the program's date edit, whose two-digit years read by the program's one window.
    EXPECT_NE(qobject_cast<TTwoDigitYearDateEdit*>(Find<QDateEdit>(*dialog, "DefaultDateEdit")), nullptr);
}
