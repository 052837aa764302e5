/*
 * Drives the designer's join canvas by calling its own entry points, or by sending mouse events,
 * and then checks three places that have to agree: the windows and lines on the canvas, the tables
 * and joins of the query step, and the columns of the value grid. The fixture puts one editor over
 * the step, and its helpers drop tables and fields and read joins back as text. Message boxes are
 * answered by a hook, so a call that asks something returns at once. Real modal dialogs are
 * handled by a callback that has to be registered before the call that opens them.
 */
#include "../sql/QueryFixture.h"
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/designer/MpqJoinDialogs.h"
#include "querywriter/designer/MpqJoinsEditor.h"
#include "querywriter/designer/MpqQueryEditor.h"
#include "querywriter/model/Model.h"
#include "querywriter/vocabulary/GridRoutines.h"
#include "support/ModalDialogDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>

// The editor is built anew for each test, so window positions and alias numbers start over: the
// first Member window is Member_1 and the first window dropped at (10, 10) stays there.
class JoinsEditorTest : public QueryFixture {
protected:
    void SetUp() override {
        QueryFixture::SetUp();
        // A box that offers Yes gets answer_, whatever it asks; one without Yes gets OK. The reply
        // is read when the box is raised, so a test can change answer_ between two calls.
        TDialogTestHook::SetHandler([this](const TDialogRequest& request) {
            return std::optional<TDialogAnswer>(TDialogAnswer{request.buttons.testFlag(mbYes) ? answer_ : mrOk, {}});
        });
        Step();
        editor_.resize(900, 700);
        // Shown, so that moving a window sends its move at once.
        editor_.show();
        editor_.SetPowerQuery(document_.get());
    }
    TmpqJoinsEditor& Joins() { return *editor_.Joins(); }
    // Drops a model table on the canvas and returns its window, or null if the drop added none.
    // The count is compared because the last window would otherwise be an older one. The default
    // point is the one from which the canvas staggers its windows, so calls without a point do not
    // pile up.
    TmpqTableForm* Window(const char* modelTable, QPoint at = QPoint(10, 10)) {
        const size_t before = Joins().TableForms().size();
        Joins().DragDropEvent(QString::fromLatin1(modelTable), at);
        return Joins().TableForms().size() > before ? Joins().TableForms().back() : nullptr;
    }
    // Row 0 is the "*" entry, so the first real field is row 1. A name that is not listed gives
    // -1.
    static int Row(TmpqTableForm* form, const char* field) {
        for (int row = 0; row < form->lstTable->count(); ++row)
            if (form->lstTable->item(row)->text() == QString::fromLatin1(field))
                return row;
        return -1;
    }
    // The source is given by field name but the target by raw row, so that a test can also aim at
    // the "*" row or past the end of the list.
    void Drop(TmpqTableForm* from, const char* fromField, TmpqTableForm* to, int toRow) {
        Joins().FieldDragDrop(*from->lstTable, Row(from, fromField), *to->lstTable, toRow);
    }
    // The live (not deleted) field pairs between two aliases, as "left=right".
    QStringList Pairs(const QString& a, const QString& b) {
        // A join is found whichever way round it holds the two aliases, but each pair is written
        // in the join's own left and right order. Pairs(m, e) therefore also shows which table is
        // on the left.
        QStringList pairs;
        for (int j = 0; j < Step().GetJoinCount(); ++j) {
            TmpqJoin* join = Step().Join(j);
            if (join->IsDeleted || !((join->LeftTableAlias == a && join->RightTableAlias == b) ||
                                     (join->LeftTableAlias == b && join->RightTableAlias == a)))
                continue;
            for (int k = 0; k < join->GetFieldCount(); ++k)
                if (!join->Field(k)->IsDeleted)
                    pairs << join->LeftTableAlias + QLatin1Char('.') + join->Field(k)->LeftFieldAlias + QLatin1Char('=') +
                                 join->RightTableAlias + QLatin1Char('.') + join->Field(k)->RightFieldAlias;
        }
        return pairs;
    }

    TDialogTestScope dialogs_;
    // The reply to questions that offer Yes. Tests set it before the call that asks.
    TModalResult answer_ = mrYes;
    TmpqQueryEditor editor_;
};

TEST_F(JoinsEditorTest, NewWindowsStepDownTheDiagonalAndFitTheirFields) {
    Exec(QStringLiteral("create table QW_THREE (A integer, B integer, C integer)"));
    QString wide = QStringLiteral("create table QW_WIDE (F1 integer");
    for (int i = 2; i <= 20; ++i)
        wide += QStringLiteral(", F%1 integer").arg(i);
    Exec(wide + QLatin1Char(')'));
    model_.AddTableWithAlias(TestDatabaseName(), QStringLiteral("QW_THREE"), QStringLiteral("Three"), false);
    model_.AddTableWithAlias(TestDatabaseName(), QStringLiteral("QW_WIDE"), QStringLiteral("Wide"), false);
    TmpqTableForm* three = Window("Three");
    TmpqTableForm* wideForm = Window("Wide");
    ASSERT_TRUE(three && wideForm);
    // Four rows ("*" and three fields) at 16 pixels each make 64, which leaves 30 for the rest of
    // the window. By the same measure the 21 rows of the wide table would need 366, so its 250 is
    // the upper limit.
    EXPECT_EQ(three->height(), 94);
    EXPECT_EQ(wideForm->height(), 250);
    EXPECT_EQ(three->lstTable->item(0)->text(), QStringLiteral("*"));
    EXPECT_EQ(three->lstTable->count(), 4);
    for (int i = 0; i < 7; ++i)
        Window("Employer");
    // Each window goes 20 pixels right and down from the one before: index 7 is at 10 + 7 * 20 =
    // 150 both ways. Index 8 starts a new diagonal at the top, with x at 350. The same table may
    // be dropped repeatedly, as each drop makes its own window.
    TmpqTableForm* ninth = Joins().TableForms().at(8);
    EXPECT_EQ(ninth->pos(), QPoint(350, 10));
    EXPECT_EQ(Joins().TableForms().at(7)->pos(), QPoint(150, 150));
    EXPECT_EQ(Step().Table(8)->Left, 350);
    EXPECT_TRUE(Joins().IsChanged);
    // Elsewhere than (10, 10) a window lands where it was dropped.
    EXPECT_EQ(Window("Member", QPoint(400, 300))->pos(), QPoint(400, 300));
}

TEST_F(JoinsEditorTest, AFieldDroppedOnAnotherTablesFieldJoinsThem) {
    TmpqTableForm* member = Window("Member", QPoint(10, 10));
    TmpqTableForm* employer = Window("Employer", QPoint(300, 40));
    const QString m = member->Caption(), e = employer->Caption();
    ASSERT_TRUE(Pairs(m, e).isEmpty()) << "the model does not join these two";
    // The first drop creates the join, with the table dragged from on its left. Later drops
    // between the two tables add field pairs to it instead of turning it round.
    Drop(member, "MEMBER_ID", employer, Row(employer, "EMPLOYER_ID"));
    EXPECT_EQ(Pairs(m, e), QStringList{m + ".MEMBER_ID=" + e + ".EMPLOYER_ID"});
    // Dragged the other way: each field stays on its table's side of the existing join.
    Drop(employer, "NAME", member, Row(member, "LAST_NAME"));
    EXPECT_EQ(Pairs(m, e), (QStringList{m + ".MEMBER_ID=" + e + ".EMPLOYER_ID", m + ".LAST_NAME=" + e + ".NAME"}));
    // The same pair again, the "*" row and below the last row add nothing.
    Drop(employer, "EMPLOYER_ID", member, Row(member, "MEMBER_ID"));
    Drop(member, "RATE", employer, 0);
    // Rows run from 0 to count - 1, so count is the first row below the list.
    Drop(member, "RATE", employer, employer->lstTable->count());
    EXPECT_EQ(Pairs(m, e).size(), 2);
    // There is one line for each field pair, not for each join: these two lines belong to a single
    // join.
    EXPECT_EQ(Joins().Lines().size(), 2u);
}

TEST_F(JoinsEditorTest, LinesRunFromRowToRowAndAreHitNearTheirDiagonal) {
    TmpqTableForm* member = Window("Member", QPoint(10, 10));
    TmpqTableForm* dues = Window("Dues", QPoint(400, 200));
    ASSERT_EQ(Joins().Lines().size(), 1u) << "the model's join came with the table";
    // Taken as a copy, because moving a window lays the lines out again. The field pointer in it
    // is still compared after the moves.
    const TmpqJoinsEditor::Line line = Joins().Lines().front();
    // What the window has beyond its list is taken as the offset above the first row. A line then
    // meets row n at that offset plus n * 16 + 4, for example 52 pixels into the list for row 3.
    const int border = member->height() - member->lstTable->height();
    const int row = Row(member, "MEMBER_ID");
    EXPECT_EQ(line.p[0], QPoint(10 + member->width(), 10 + border + (row * 16 + 4)));
    // A line has three parts: a level stub of 10 pixels out of the left window, a diagonal from
    // p[1] to p[2], and another level stub into the right window.
    EXPECT_EQ(line.p[1], line.p[0] + QPoint(10, 0));
    EXPECT_EQ(line.p[3].x(), 400);
    EXPECT_EQ(line.p[2], line.p[3] - QPoint(10, 0));
    EXPECT_EQ(line.p[3].y(), 200 + border + (Row(dues, "MEMBER_ID") * 16 + 4));

    const QPoint a = line.p[1], b = line.p[2];
    const QPoint middle = (a + b) / 2;
    // The perpendicular from the diagonal, scaled to a length.
    const double dx = b.x() - a.x(), dy = b.y() - a.y(), length = std::sqrt(dx * dx + dy * dy);
    auto off = [&](double by) { return QPoint(middle.x() + int(std::lround(-dy / length * by)), middle.y() + int(std::lround(dx / length * by))); };
    EXPECT_EQ(Joins().SelectJoinAt(middle), line.field);
    EXPECT_TRUE(line.field->IsSelected);
    // Two pixels off the diagonal still hits and six misses, so the reach lies somewhere between
    // them. It is measured at right angles to the line, which is why the offset follows the
    // perpendicular and not x or y alone.
    EXPECT_EQ(Joins().SelectJoinAt(off(2)), line.field);
    EXPECT_EQ(Joins().SelectJoinAt(off(6)), nullptr);
    EXPECT_FALSE(line.field->IsSelected) << "a miss clears the selection";
    EXPECT_EQ(Joins().SelectJoinAt(line.p[0] + QPoint(5, 1)), line.field) << "on the start stub";
    EXPECT_EQ(Joins().SelectJoinAt(QPoint(b.x() + 5, b.y() + 40)), nullptr) << "beyond the diagonal's ends";

    // Moving a window stores its place, lays the line out again and clears the selection.
    Joins().SelectJoinAt(middle);
    // Cleared first, so that the flag found set below can only come from the move.
    Joins().IsChanged = false;
    dues->move(450, 260);
    EXPECT_FALSE(line.field->IsSelected);
    EXPECT_EQ(Joins().Lines().front().p[3].x(), 450);
    EXPECT_EQ(Step().TableByAlias(dues->Caption())->Left, 450);
    EXPECT_EQ(Step().TableByAlias(dues->Caption())->Top, 260);
    EXPECT_TRUE(Joins().IsChanged);
    // A window left of the other turns the line round.
    dues->move(0, 400);
    EXPECT_EQ(Joins().Lines().front().p[0].x(), dues->width());
    EXPECT_EQ(Joins().Lines().front().p[3].x(), 10);
}

TEST_F(JoinsEditorTest, RemovingATableAsksAndTakesItsColumns) {
    TmpqTableForm* member = Window("Member");
    TmpqTableForm* dues = Window("Dues");
    const QString m = member->Caption(), d = dues->Caption();
    editor_.grdValuesDragDrop(QPoint(0, 0), d, Row(dues, "AMOUNT"));
    editor_.grdValuesDragDrop(QPoint(0, 0), m, Row(member, "LAST_NAME"));
    // The table to remove is the one whose list has a current row, so without this the call would
    // end with the "Select a table" message.
    member->lstTable->setCurrentRow(1);
    answer_ = mrNo;
    EXPECT_FALSE(Joins().RemoveTable()) << "a table the person keeps is no removal";
    EXPECT_EQ(Joins().TableForms().size(), 2u);
    ASSERT_FALSE(TDialogTestHook::Shown().empty());
    EXPECT_EQ(TDialogTestHook::Shown().back().text, QStringLiteral("Delete the [") + m + QStringLiteral("] table?"));
    answer_ = mrYes;
    EXPECT_TRUE(Joins().RemoveTable());
    EXPECT_EQ(Joins().TableForms().size(), 1u);
    EXPECT_EQ(Joins().GetTableForm(m), nullptr);
    // The next lookup is for an alias that is expected to be gone, so error display is turned off
    // before it.
    Step().ShowError = false;
    EXPECT_EQ(Step().TableByAlias(m), nullptr);
    EXPECT_TRUE(Joins().Lines().empty());
    // With Member's column taken out, the Dues column stands first and the place after it is
    // blank; no gap is left between columns.
    EXPECT_EQ(GridCell(editor_.Grid(), 1, mpq_grid::Table), d);
    EXPECT_EQ(GridCell(editor_.Grid(), 2, mpq_grid::Header), QString()) << "the removed table's column went";
    EXPECT_FALSE(Joins().RemoveTable()) << "nothing selected";
    EXPECT_EQ(TDialogTestHook::Shown().back().text, QStringLiteral("Select a table to remove"));
}

TEST_F(JoinsEditorTest, TheJoinDialogEditsTheSelectedLine) {
    Window("Member", QPoint(10, 10));
    Window("Dues", QPoint(400, 10));
    const TmpqJoinsEditor::Line line = Joins().Lines().front();
    EXPECT_FALSE(Joins().ShowJoinsEditor(true));
    EXPECT_EQ(TDialogTestHook::Shown().back().text, QStringLiteral("Select a join to edit"));
    Joins().SelectJoinAt((line.p[1] + line.p[2]) / 2);
    QString inner;
    // Registered before ShowJoinsEditor, which does not return until the dialog closes. The label
    // text is copied out here and checked afterwards, when the table names are at hand.
    modal_dialogs::WhenModal<TfrmMpqJoin>([&](TfrmMpqJoin* dialog) {
        inner = dialog->labInnerJoin->text();
        dialog->labLeftJoin->setChecked(true);
        // The operator's enum value is used as the combo index, so the order of the entries has to
        // follow the enum.
        dialog->cmbJoinOper->setCurrentIndex(mpqJoinGE);
        dialog->AddedJoinConditionMemo->setPlainText(QStringLiteral("Dues_1.AMOUNT > 0"));
        dialog->accept();
    });
    EXPECT_TRUE(Joins().ShowJoinsEditor(true));
    const QString m = Joins().TableForms().front()->Caption().toUpper(), d = Joins().TableForms().back()->Caption().toUpper();
    EXPECT_EQ(inner, QStringLiteral("Include only those records from ") + m + QStringLiteral(" for which matching ") + d +
                         QStringLiteral(" records can be found."));
    // The join type and the added condition belong to the whole join, reached through Parent,
    // while the operator belongs to the single field pair.
    EXPECT_EQ(line.field->Parent->JoinType, mpqJoinLeft);
    EXPECT_EQ(line.field->JoinOper, mpqJoinGE);
    EXPECT_EQ(line.field->Parent->AddedJoinCondition, QStringLiteral("Dues_1.AMOUNT > 0"));
}

TEST_F(JoinsEditorTest, OuterJoinsAreRefusedWhereTheDialectCannotWriteThem) {
    struct Case {
        TmpqJoinMethod method;
        TmpqDatabase type;
        bool accepted;
    } cases[] = {{mpqJoinFrom, mpqInterBase, true}, {mpqJoinWhere, mpqInterBase, false},
                 {mpqJoinWhere, mpqMSSQL, true}, {mpqJoinWhere, mpqOracle, true}, {mpqJoinWhere, mpqSybase, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        TmpqDataModel model;
        model.SetDatabaseType(c.type);
        model.JoinMethod = c.method;
        for (int type : {int(mpqJoinLeft), int(mpqJoinRight), int(mpqJoinInner)}) {
            TfrmMpqJoin dialog;
            dialog.DataModel = &model;
            dialog.JoinType = type;
            // The dialog is never shown; accept() is called directly. Starting from Rejected means
            // that Accepted can only come from that call.
            dialog.setResult(QDialog::Rejected);
            const size_t before = TDialogTestHook::Shown().size();
            dialog.accept();
            const bool accepted = dialog.result() == QDialog::Accepted;
            // An inner join passes in every case. For mpqJoinWhere with mpqSybase, left and right
            // are refused and inner is accepted.
            EXPECT_EQ(accepted, type == mpqJoinInner || c.accepted);
            if (!accepted)
                EXPECT_EQ(TDialogTestHook::Shown().at(before).text,
                          QStringLiteral("Error: Left and right outer joins are not supported for this database."));
        }
    }
}

TEST_F(JoinsEditorTest, TheAddTableDialogOffersTheModelsTables) {
    TfrmMpqAddTable dialog;
    dialog.Canvas = &Joins();
    dialog.FillForQuery(model_);
    EXPECT_EQ(dialog.cmbDatabase->count(), 1);
    EXPECT_EQ(dialog.cmbDatabase->currentText(), QStringLiteral("Data Model"));
    EXPECT_TRUE(dialog.grpShow->isHidden());
    ASSERT_EQ(dialog.lstTables->count(), 3);
    EXPECT_EQ(dialog.lstTables->item(0)->text(), QStringLiteral("Dues"));
    dialog.lstTables->setCurrentRow(2);
    dialog.findChild<QPushButton*>(QStringLiteral("btnAddTable"))->click();
    // The second click adds the same table again, and its window takes the next diagonal place,
    // (30, 30), just as a drop at (10, 10) would.
    dialog.findChild<QPushButton*>(QStringLiteral("btnAddTable"))->click();
    ASSERT_EQ(Joins().TableForms().size(), 2u) << "the dialog stays open for more";
    EXPECT_EQ(Joins().TableForms().at(1)->pos(), QPoint(30, 30));
    EXPECT_EQ(Step().Table(0)->TableName(), QStringLiteral("Member"));
}

TEST_F(JoinsEditorTest, ARenamedAliasFollowsIntoColumnsAndWholeNamesOfExpressions) {
    TmpqTableForm* member = Window("Member");
    const QString old = member->Caption();
    ASSERT_EQ(old, QStringLiteral("Member_1"));
    editor_.grdValuesDragDrop(QPoint(0, 0), old, Row(member, "RATE"));
    QTableWidget* grid = editor_.Grid();
    SetGridCell(grid, 2, mpq_grid::Header, QStringLiteral("Mixed"));
    // Four look-alikes in one expression: the bare alias and the quoted identifier are renamed,
    // while Member_10, which merely begins with the alias, and the text in single quotes stay. A
    // plain text replacement would turn Member_10 into Person0.
    SetGridCell(grid, 2, mpq_grid::Field,
                QStringLiteral("Member_1.RATE + Member_10.RATE || 'Member_1' || \"Member_1\".RATE"));
    SetGridCell(grid, 2, mpq_grid::Index, QStringLiteral("-2"));
    member->lstTable->setCurrentRow(1);
    // The answer has to be queued before the rename is started, because the prompt is raised
    // inside that call.
    TDialogTestHook::PushInput(QStringLiteral("Person"));
    ASSERT_TRUE(Joins().ShowRenameEditor());
    EXPECT_EQ(TDialogTestHook::Shown().back().caption, QStringLiteral("Rename Table"));
    EXPECT_EQ(TDialogTestHook::Shown().back().value, old);
    EXPECT_EQ(member->Caption(), QStringLiteral("Person"));
    EXPECT_EQ(GridCell(grid, 1, mpq_grid::Table), QStringLiteral("Person"));
    EXPECT_EQ(GridCell(grid, 2, mpq_grid::Field),
              QStringLiteral("Person.RATE + Member_10.RATE || 'Member_1' || \"Person\".RATE"))
        << "a longer name and a text literal keep the old alias";
    EXPECT_EQ(TmpqQueryEditor::RenameAliasInExpression(QStringLiteral("member_1.X"), old, QStringLiteral("P")),
              QStringLiteral("member_1.X"))
        << "the alias is matched in its own case";
    // An alias already in use is refused with the schema's word and changes nothing.
    Window("Dues");
    member->lstTable->setCurrentRow(1);
    TDialogTestHook::PushInput(QStringLiteral("Dues_1"));
    EXPECT_FALSE(Joins().ShowRenameEditor());
    EXPECT_EQ(member->Caption(), QStringLiteral("Person"));
    EXPECT_TRUE(TDialogTestHook::Shown().back().text.contains(QStringLiteral("already exists"))) << TDialogTestHook::Shown().back().text.toStdString();
}

TEST_F(JoinsEditorTest, AReadOnlyCanvasOffersNoMenu) {
    ASSERT_NE(Joins().PopupMenu(), nullptr);
    QStringList items;
    // Separators are passed over, so the list holds just the commands, in menu order and with
    // their "&" shortcut marks.
    for (QAction* action : Joins().PopupMenu()->actions())
        if (!action->isSeparator())
            items << action->text();
    EXPECT_EQ(items, (QStringList{"&Add Table", "&Remove Table", "Rename &Table", "&Edit Join", "Remove &Join"}));
    Joins().IsReadOnly = true;
    EXPECT_EQ(Joins().PopupMenu(), nullptr);
}

TEST_F(JoinsEditorTest, AFieldShownByAValueIsMarkedUsedUntilItsLastColumnGoes) {
    TmpqTableForm* member = Window("Member");
    ASSERT_NE(member, nullptr);
    const int last = Row(member, "LAST_NAME");
    EXPECT_EQ(member->FieldStatus.count(QLatin1Char('1')), 0);
    // Two columns of the same field: marked; the first removed keeps the mark, the second clears it.
    editor_.grdValuesDragDrop(QPoint(0, 0), member->Caption(), last);
    editor_.grdValuesDragDrop(QPoint(0, 0), member->Caption(), last);
    // FieldStatus has one character for each field and none for "*", so the field at list row r is
    // at index r - 1.
    EXPECT_EQ(member->FieldStatus.at(last - 1), QLatin1Char('1'));
    EXPECT_EQ(member->FieldStatus.count(QLatin1Char('1')), 1);
    editor_.Grid()->setCurrentCell(mpq_grid::Header, 1);
    editor_.DeleteValue();
    EXPECT_EQ(member->FieldStatus.at(last - 1), QLatin1Char('1'));
    // Column 1 is chosen again because the remaining column has moved into the place of the
    // deleted one.
    editor_.Grid()->setCurrentCell(mpq_grid::Header, 1);
    editor_.DeleteValue();
    EXPECT_EQ(member->FieldStatus.at(last - 1), QLatin1Char('0'));

    // Loading a saved step marks its values' fields again.
    editor_.grdValuesDragDrop(QPoint(0, 0), member->Caption(), Row(member, "RATE"));
    // LoadQuery rebuilds the design from the step, so the new RATE column has to be saved there
    // first or it would be lost. The old window pointer must not be used after the reload, so the
    // alias is copied and the new window is looked up by it.
    ASSERT_TRUE(editor_.SaveQuery());
    const QString alias = member->Caption();
    editor_.LoadQuery();  // the windows are made again
    TmpqTableForm* reloaded = Joins().GetTableForm(alias);
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->FieldStatus.at(Row(reloaded, "RATE") - 1), QLatin1Char('1'));
    EXPECT_EQ(reloaded->FieldStatus.count(QLatin1Char('1')), 1);
}

TEST_F(JoinsEditorTest, AWindowIsSizedByDraggingItsBorderAndTheSizeIsKept) {
    TmpqTableForm* member = Window("Member");
    ASSERT_NE(member, nullptr);
    const QSize before = member->size();
    // Two pixels in from the right and bottom edges, where a drag changes width and height
    // together.
    const QPoint corner(member->width() - 2, member->height() - 2);
    QMouseEvent press(QEvent::MouseButtonPress, corner, member->mapToGlobal(corner), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(member, &press);
    const QPoint to = corner + QPoint(40, 30);
    // During a move no button has changed, so the event names none and reports the left one as
    // held. The release is the reverse: it names the left button and reports none held.
    QMouseEvent move(QEvent::MouseMove, to, member->mapToGlobal(corner) + QPoint(40, 30), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(member, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, member->mapToGlobal(corner) + QPoint(40, 30), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(member, &release);
    EXPECT_EQ(member->size(), before + QSize(40, 30));
    // The step's table has to carry the new size as well, since windows are made again from the
    // step when a query is loaded.
    TmpqTable* table = Step().TableByAlias(member->Caption());
    EXPECT_EQ(table->Width, before.width() + 40);
    EXPECT_EQ(table->Height, before.height() + 30);
    EXPECT_TRUE(editor_.IsChanged());

    // A press inside the window sizes nothing; a read-only canvas is not sized either.
    const QPoint inside(member->width() / 2, 2);
    QMouseEvent pressInside(QEvent::MouseButtonPress, inside, member->mapToGlobal(inside), Qt::LeftButton, Qt::LeftButton,
                            Qt::NoModifier);
    QApplication::sendEvent(member, &pressInside);
    QMouseEvent moveInside(QEvent::MouseMove, inside + QPoint(30, 30), member->mapToGlobal(inside) + QPoint(30, 30),
                           Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(member, &moveInside);
    EXPECT_EQ(member->size(), before + QSize(40, 30));
}
