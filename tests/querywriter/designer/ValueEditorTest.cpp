// The value editor over the designer's value grid: what SaveValue refuses and what it writes into the
// grid, the operand rows an operator keeps, a field turned into an expression, a query without
// values, the stored filter's marks, the several-values rule of lookup questions, insertion into
// the expression memo, and "Edit" handing an operand to the filter editor and back.
#include "../dialogs/PromptFixture.h"
#include "querywriter/designer/MpqQueryDialog.h"
#include "querywriter/designer/MpqQueryEditor.h"
#include "querywriter/designer/MpqValueEditor.h"
#include "querywriter/dialogs/MpqEditFilterDlg.h"
#include "querywriter/model/QueryStep.h"
#include "querywriter/params/ParamSpec.h"
#include "querywriter/vocabulary/GridRoutines.h"
#include "support/ModalDialogDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

using VE = TfrmMpqValueEditor;

// Each test starts from a document with one table and, through Open, gets a real designer window
// with its value editor already showing. As a derived class member, window_ is destroyed before
// the members of the base fixtures.
class ValueEditorTest : public PromptFixture {
protected:
    void SetUp() override {
        PromptFixture::SetUp();
        member_ = Add("Member");
    }
    // The designer on the document, its value editor shown at the grid's (row, column).
    VE& Open(int row = mpq_grid::FirstFilter, int column = 1) {
        // make_unique builds the new designer first and the assignment then destroys the old one,
        // so a VE reference from an earlier Open must not be used after a second call.
        window_ = std::make_unique<TfrmMpqQueryDialog>();
        window_->SetDocument(document_.get());
        window_->show();
        // The current cell comes first because the editor takes its page and row from it when it
        // is shown.
        Grid()->setCurrentCell(row, column);
        Editor().SetValueEditorStatus(mpqDialogShow);
        // The designer hands out its editor by a more general type; the cast reaches the window's
        // own widgets, its properties and SaveValue.
        auto* editor = dynamic_cast<VE*>(Editor().ValueEditor());
        EXPECT_NE(editor, nullptr);
        return *editor;
    }
    TmpqQueryEditor& Editor() { return *window_->mpqQueryEditor; }
    QTableWidget* Grid() { return Editor().Grid(); }
    // The column comes first here, the reverse of Open and of Qt's setCurrentCell, which take the
    // row first.
    QString Cell(int column, int row) { return GridCell(Grid(), column, row); }

    // What Add returned for the table: the tests pass it to Value and expect the same text in the
    // grid's Table row.
    QString member_;
    std::unique_ptr<TfrmMpqQueryDialog> window_;
};

TEST_F(ValueEditorTest, SaveRefusesABlankHeaderAndEmptyWordsWithOrderingCommands) {
    Value(member_, "LAST_NAME");
    VE& editor = Open();
    EXPECT_EQ(editor.Property(VE::rowHeader), QStringLiteral("Last_name"));
    EXPECT_EQ(editor.Property(VE::rowType), QStringLiteral("String"));

    // Three blanks rather than an empty text: a header of spaces has to count as blank too.
    editor.SetProperty(VE::rowHeader, QStringLiteral("   "));
    EXPECT_FALSE(editor.SaveValue());
    EXPECT_EQ(LastMessage(), QStringLiteral("Error: Cannot save a value with a blank Header"));
    // A refused save leaves the grid as it was, so the old header is still there.
    EXPECT_EQ(Cell(1, mpq_grid::Header), QStringLiteral("Last_name"));

    editor.SetProperty(VE::rowHeader, QStringLiteral("Surname"));
    editor.ChooseOperator(mpqFilterGT);
    // An operand that stands for an empty value has no order, so "greater than" refuses it, and
    // the message names both the word and the operator's caption.
    editor.SetOperand(0, QStringLiteral("@null"));
    EXPECT_FALSE(editor.SaveValue());
    EXPECT_EQ(LastMessage(), QStringLiteral("Error: Cannot use \"@null\" with the [Is Greater Than] command"));
    EXPECT_EQ(editor.Operand(0), QStringLiteral("@null")) << "the window keeps what was typed";
    EXPECT_TRUE(Cell(1, mpq_grid::FirstRawFilter).isEmpty());

    // The same word is fine with an equality, and NULL typed as an operand is stored as BLANK.
    editor.ChooseOperator(mpqFilterEqual);
    // Typed in lower case on purpose; the save below rewrites it as BLANK both in the window and
    // in the grid.
    editor.SetOperand(0, QStringLiteral("null"));
    editor.SetOperand(1, QStringLiteral("Smith"));
    ASSERT_TRUE(editor.SaveValue()) << LastMessage().toStdString();
    EXPECT_EQ(editor.Operand(0), QStringLiteral("BLANK"));
    EXPECT_EQ(Cell(1, mpq_grid::Header), QStringLiteral("Surname"));
    // The raw filter is F with a number for the operator, then the operands, with a bar after each
    // one: F0 goes with equality here, and F1 with Between in the next test.
    EXPECT_EQ(Cell(1, mpq_grid::FirstRawFilter), QStringLiteral("F0|BLANK|Smith|"));
    // The readable filter row and the raw one are separate cells, and a save has to fill both.
    EXPECT_FALSE(Cell(1, mpq_grid::FirstFilter).isEmpty());
    EXPECT_TRUE(Editor().IsChanged());
}

TEST_F(ValueEditorTest, BetweenKeepsTheFirstTwoOperandsAndClearKeepsNone) {
    Value(member_, "LAST_NAME");
    VE& editor = Open();
    // An equality takes a list of values, so it offers twenty rows where Between offers two.
    EXPECT_EQ(editor.OperandRows(), 20);
    for (int index = 0; index < 5; ++index)
        editor.SetOperand(index, QStringLiteral("v%1").arg(index + 1));
    // Choosing the operator trims the operands at once, before a save: of v1 to v5 the first two
    // stay and v3 to v5 are emptied, not just put out of sight.
    editor.ChooseOperator(mpqFilterBetween);
    EXPECT_EQ(editor.OperandRows(), 2);
    EXPECT_EQ(editor.Operand(0), QStringLiteral("v1"));
    EXPECT_EQ(editor.Operand(1), QStringLiteral("v2"));
    for (int index = 2; index < 5; ++index)
        EXPECT_TRUE(editor.Operand(index).isEmpty()) << index;
    // Index 2 is the third operand, the first one Between has no use for; its row stays in the
    // table but is hidden.
    EXPECT_TRUE(editor.grdFilter->isRowHidden(VE::rowFirstOperand + 2));
    ASSERT_TRUE(editor.SaveValue());
    EXPECT_EQ(Cell(1, mpq_grid::FirstRawFilter), QStringLiteral("F1|v1|v2|"));

    // Clear resets the operator to equality along with the operands. The grid changes with the
    // save that follows, which empties the raw and the readable cell instead of storing a bare F0.
    editor.btnClear->click();
    EXPECT_EQ(editor.OperatorCode(), int(mpqFilterEqual));
    EXPECT_TRUE(editor.Operand(0).isEmpty() && editor.Operand(1).isEmpty());
    ASSERT_TRUE(editor.SaveValue());
    EXPECT_TRUE(Cell(1, mpq_grid::FirstRawFilter).isEmpty());
    EXPECT_TRUE(Cell(1, mpq_grid::FirstFilter).isEmpty());

    // Restore drops edits not yet saved.
    editor.SetOperand(0, QStringLiteral("unsaved"));
    // Restore goes back to the last saved state, which is the empty filter written just above.
    editor.btnRestore->click();
    EXPECT_TRUE(editor.Operand(0).isEmpty());
}

TEST_F(ValueEditorTest, AFieldMadeAnExpressionKeepsItsColumnAndGetsACustomOneBefore) {
    Value(member_, "LAST_NAME");
    VE& editor = Open();
    editor.tabPages->setCurrentIndex(VE::PageExpression);
    // Text in the expression memo replaces the table and field pair: back on the value page the
    // Table property is blank and Field holds the whole expression, before anything is saved.
    editor.InsertIntoExpression(QStringLiteral("UPPER(Member_1.LAST_NAME)"));
    editor.tabPages->setCurrentIndex(VE::PageValue);
    EXPECT_TRUE(editor.Property(VE::rowTable).isEmpty());
    EXPECT_EQ(editor.Property(VE::rowField), QStringLiteral("UPPER(Member_1.LAST_NAME)"));
    ASSERT_TRUE(editor.SaveValue());

    // The save does not overwrite the field's column. The expression goes into a new column 1 and
    // Last_name moves to column 2 with its table and field intact.
    EXPECT_EQ(Cell(1, mpq_grid::Header), QStringLiteral("Custom"));
    EXPECT_TRUE(Cell(1, mpq_grid::Table).isEmpty());
    EXPECT_EQ(Cell(1, mpq_grid::Field), QStringLiteral("UPPER(Member_1.LAST_NAME)"));
    // The index -2 is what a column made by the value editor carries; the new value in the test
    // with no values gets the same one.
    EXPECT_EQ(Cell(1, mpq_grid::Index), QStringLiteral("-2"));
    EXPECT_EQ(Cell(2, mpq_grid::Header), QStringLiteral("Last_name"));
    EXPECT_EQ(Cell(2, mpq_grid::Table), member_);
    EXPECT_EQ(Cell(2, mpq_grid::Field), QStringLiteral("LAST_NAME"));

    // Saving the query turns both columns into values of the step, so the one value added at the
    // start becomes two.
    ASSERT_TRUE(Editor().SaveQuery());
    ASSERT_EQ(Step().GetValueCount(), 2);
}

TEST_F(ValueEditorTest, AQueryWithoutValuesEditsANewCustomValueAndSavesNothingWithoutAnExpression) {
    // No value was added, so column 1 is empty and the editor fills its properties with the
    // defaults of a new custom value.
    VE& editor = Open(mpq_grid::Header, 1);
    EXPECT_EQ(editor.Property(VE::rowHeader), QStringLiteral("Custom"));
    EXPECT_EQ(editor.Property(VE::rowField), QStringLiteral("{Expression}"));
    EXPECT_EQ(editor.Property(VE::rowWidth), QStringLiteral("25"));
    EXPECT_EQ(editor.Property(VE::rowAlignment), QStringLiteral("Left"));
    // Closing with the {Expression} placeholder untouched must not create a value: the header and
    // index cells of column 1 stay empty.
    editor.close();
    QApplication::processEvents();
    EXPECT_EQ(Editor().ValueEditorStatus(), mpqDialogClose);
    EXPECT_TRUE(Cell(1, mpq_grid::Header).isEmpty());
    EXPECT_TRUE(Cell(1, mpq_grid::Index).isEmpty());

    // With an expression typed the column becomes a new value.
    VE& again = Open(mpq_grid::Header, 1);
    // The inserted text takes the place of the placeholder, so Field ends up as CURRENT_DATE
    // alone.
    again.InsertIntoExpression(QStringLiteral("CURRENT_DATE"));
    ASSERT_TRUE(again.SaveValue());
    EXPECT_EQ(Cell(1, mpq_grid::Header), QStringLiteral("Custom"));
    EXPECT_EQ(Cell(1, mpq_grid::Field), QStringLiteral("CURRENT_DATE"));
    EXPECT_EQ(Cell(1, mpq_grid::Index), QStringLiteral("-2"));
}

TEST_F(ValueEditorTest, StoredMarksShowIgnoreTimesAndDistinctFromAsNotEqual) {
    // The 2 is the filter's number counted from one, so this filter sits in grid row FirstFilter +
    // 1. The last argument is the ignore-times mark, off here and on for BORN below.
    Value(member_, "LAST_NAME").AddFilter(2, mpqFilterDistinctFrom, QStringLiteral("Smith|"), false);
    Value(member_, "BORN").AddFilter(1, mpqFilterEqual, QStringLiteral("1/1/2024|"), true);
    VE& editor = Open(mpq_grid::FirstFilter, 2);
    EXPECT_EQ(editor.Property(VE::rowType), QStringLiteral("DateTime"));
    // isVisibleTo asks whether the box would show if the editor did, so the result does not depend
    // on the state of the window itself.
    EXPECT_TRUE(editor.chkIgnoreTimes->isVisibleTo(&editor));
    EXPECT_TRUE(editor.chkIgnoreTimes->isChecked());
    EXPECT_EQ(editor.Operand(0), QStringLiteral("1/1/2024"));

    // Moving the current cell is enough to reload the open editor with the other value and filter.
    Grid()->setCurrentCell(mpq_grid::FirstFilter + 1, 1);
    EXPECT_FALSE(editor.chkIgnoreTimes->isVisibleTo(&editor));
    // The operator stored as "distinct from" has no caption of its own here and is shown as plain
    // inequality.
    EXPECT_EQ(editor.grdFilter->item(VE::rowCommand, 1)->text(), QStringLiteral("Is Not Equal To"));
    EXPECT_EQ(editor.grdFilter->item(VE::rowNumber, 1)->text(), QStringLiteral("Filter 2"));
    EXPECT_EQ(editor.Operand(0), QStringLiteral("Smith"));
}

TEST_F(ValueEditorTest, AMultiChoiceLookupQuestionLosesSeveralValuesUnderAnOrderingCommand) {
    Value(member_, "MEMBER_ID");
    VE& editor = Open();
    TtvnParamStructure question;
    question.ParamName = QStringLiteral("Member");
    question.TableName = QStringLiteral("QW_MEMBER");
    question.Field1 = QStringLiteral("MEMBER_ID");
    question.Field2 = QStringLiteral("LAST_NAME");
    question.ControlType = QStringLiteral("L");
    question.MultipleChoices = true;
    // mid(6) drops the first six characters of the built spec, as many as "Member" has, and the
    // bracketed name takes their place, giving the form in which an operand holds a question.
    const QString several = QStringLiteral("[Member]") + BuildParamSpec(question).mid(6);
    // Reads the flag back from the operand's text. The table name is checked as well, because a
    // spec that failed to parse would also report no multiple choice and look like a pass.
    auto multiple = [&] {
        TtvnParamStructure read;
        ParseParamSpec(editor.Operand(0), true, read);
        EXPECT_EQ(read.TableName, QStringLiteral("QW_MEMBER"));
        return read.MultipleChoices;
    };
    editor.SetOperand(0, several);
    ASSERT_TRUE(multiple());
    editor.ChooseOperator(mpqFilterNotEqual);
    EXPECT_TRUE(multiple());
    // Greater-than compares with a single value, so choosing it takes the flag out of the stored
    // question; the change from equal to not equal above left it alone.
    editor.ChooseOperator(mpqFilterGT);
    EXPECT_FALSE(multiple());
}

TEST_F(ValueEditorTest, InsertionReplacesTheSelectionOrPutsBlanksAroundAndLeavesTheCaretAfter) {
    struct Case {
        const char* before;
        int start, end;
        const char* after;
        int caret;
    };
    Value(member_, "LAST_NAME");
    VE& editor = Open();
    // With a caret and no selection, blanks part the new text from what is there: at the end of X
    // it becomes "X A " with the caret at 4, past the trailing blank. Selecting the Y of XYZ
    // replaces it without blanks, and an empty memo gets none either.
    for (const Case& c : {Case{"", 0, 0, "A", 1}, Case{"X", 0, 0, "A X", 2}, Case{"X", 1, 1, "X A ", 4},
                          Case{"XYZ", 1, 2, "XAZ", 2}}) {
        SCOPED_TRACE(c.before);
        editor.memExpression->setPlainText(QString::fromUtf8(c.before));
        QTextCursor cursor = editor.memExpression->textCursor();
        cursor.setPosition(c.start);
        // KeepAnchor leaves the anchor at start, so the range up to end is selected; where both
        // are equal there is just a caret.
        cursor.setPosition(c.end, QTextCursor::KeepAnchor);
        // textCursor() returned a copy, so the selection takes effect once it is set back.
        editor.memExpression->setTextCursor(cursor);
        editor.InsertIntoExpression(QStringLiteral("A"));
        EXPECT_EQ(editor.memExpression->toPlainText(), QString::fromUtf8(c.after));
        EXPECT_EQ(editor.memExpression->textCursor().position(), c.caret);
        EXPECT_TRUE(editor.memExpression->document()->isModified());
    }
}

TEST_F(ValueEditorTest, EditHandsTheOperandToTheFilterEditorAndTakesItsAnswerBack) {
    Value(member_, "BORN");
    VE& editor = Open();
    editor.SetOperand(0, QStringLiteral("1/1/2024"));
    QString info;
    // The handler has to be in place before the click, because the click does not return until the
    // modal dialog has closed.
    modal_dialogs::WhenModal<TtvnEditFilterDlg>([&info](TtvnEditFilterDlg* dialog) {
        info = dialog->findChild<QLabel*>(QStringLiteral("InfoPanel"))->text();
        EXPECT_EQ(dialog->OperandKind(), fokValue);
        dialog->SetOperandKind(fokQuestion);
        dialog->findChild<QLineEdit*>(QStringLiteral("PromptEdit"))->setText(QStringLiteral("Start Date"));
        // accept() can refuse and leave the dialog open. The reject that follows then ends it, so
        // the test fails instead of hanging.
        dialog->accept();
        if (dialog->isVisible())
            dialog->reject();
    });
    editor.btnEdit->click();
    // The panel names the field, the operator's caption and the operand's place counted from one,
    // so operand 0 is Value 1.
    EXPECT_EQ(info, QStringLiteral("Edit Filter for Field: Born (Is Equal To, Value 1)"));
    EXPECT_TRUE(editor.Operand(0).startsWith(QStringLiteral("[Start Date"))) << editor.Operand(0).toStdString();
    ASSERT_TRUE(editor.SaveValue());
    EXPECT_TRUE(Cell(1, mpq_grid::FirstRawFilter).startsWith(QStringLiteral("F0|[Start Date")));

    // Cancelled, nothing changes.
    const QString kept = editor.Operand(0);
    modal_dialogs::WhenModal<TtvnEditFilterDlg>([](TtvnEditFilterDlg* dialog) { dialog->reject(); });
    editor.btnEdit->click();
    EXPECT_EQ(editor.Operand(0), kept);
}

TEST_F(ValueEditorTest, TheOperatorListMarksTheAdvancedEntriesAndLeavingTheGridChecks) {
    TmpqQueryValue& rate = Value(member_, "RATE");
    // Set before Open so that the editor loads the value as a number; the check at the end depends
    // on that.
    rate.DataType = TFieldType::ftInteger;
    VE& editor = Open();
    editor.grdFilter->setCurrentCell(VE::rowCommand, 1);
    // The operator list exists just while its cell is being edited, as a child of the grid's
    // viewport, so editing has to start before the search.
    editor.grdFilter->editItem(editor.grdFilter->item(VE::rowCommand, 1));
    auto* list = editor.grdFilter->viewport()->findChild<QComboBox*>();
    ASSERT_NE(list, nullptr);
    // Entries 0 to 9 are upright and those from 10 on, beginning with "Is Like", are italic.
    for (int i = 0; i < list->count(); ++i)
        EXPECT_EQ(list->itemData(i, Qt::FontRole).value<QFont>().italic(), i >= 10) << list->itemText(i).toStdString();
    EXPECT_EQ(list->itemText(10), QStringLiteral("Is Like"));
    EXPECT_EQ(list->toolTip(),
              QStringLiteral("Scroll down to see items below the line and in italics; these are for advanced users only."));
    editor.grdFilter->closePersistentEditor(editor.grdFilter->item(VE::rowCommand, 1));

    // A number operand that is no number is named as soon as the focus leaves the filter grid.
    editor.SetOperand(0, QStringLiteral("ten"));
    editor.grdFilter->setCurrentCell(VE::rowFirstOperand, 1);
    // Focus changes are delivered to an active window, so the editor is activated and the grid
    // focused before the focus is moved away.
    editor.activateWindow();
    editor.grdFilter->setFocus();
    QApplication::processEvents();
    // Earlier messages stay in the list, so the count before the focus change is what a new
    // message is measured against.
    const size_t shown = TDialogTestHook::Shown().size();
    editor.btnClear->setFocus();
    // The check does not have to run inside setFocus; a few rounds of the event loop let queued
    // work finish first.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    ASSERT_GT(TDialogTestHook::Shown().size(), shown) << "Check ran";
    EXPECT_EQ(editor.tabPages->currentIndex(), VE::PageFilter);
}

}  // namespace
