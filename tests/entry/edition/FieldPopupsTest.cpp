// The right-click help of the edition screen through its widgets: "What is this Field?" on a data
// control names its table and column while Prev and Next keep their sort menu, and "Enter/Edit Lookup
// Values" edits the document types only with the user's lookup-table right.
#include "support/entry/PaymentScreenFixture.h"

#include "components/audit/FieldAuditDisplay.h"
#include "components/grid/tvnDBGrid.h"
#include "components/grid/tvnDBNav.h"
#include "components/prompts/EditLookupDlg.h"
#include "support/ModalDialogDriver.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QWindow>

namespace entry::test {
namespace {

// Drives the edition form's right-click help with mouse events and menu actions, then reads the
// outcome from the dialog hook and the database. SetUp opens batch 1 and transaction 500 on the
// payment sheet, so the controls are on screen with a row behind them. RightRelease lets the form
// note its TargetControl, a test then triggers a menu action, and LastMessage gives the text that
// came up. The lookup test also installs an edit right, which TearDown takes away again.
class EditionFieldPopups : public PaymentScreenFixture {
protected:
    void SetUp() override {
        PaymentScreenFixture::SetUp();
        form->OpenBatch(1, false);
        form->OpenTransActionAndDetails(500);
        // The form has to be shown before RightRelease is used: windowHandle() gives a window only
        // once the native one has been created.
        form->show();
        form->DuesActivityPageControl->setCurrentWidget(form->PaymentSheet);
        QApplication::processEvents();
    }
    void TearDown() override {
        // Clears a right that a test installed, also when a failed assertion ended that test
        // early.
        SetLookupEditRights(nullptr);
        PaymentScreenFixture::TearDown();
    }
    // A right button released over the control, as the mouse hook sees it.
    void RightRelease(QWidget* over) {
        const QPoint global = over->mapToGlobal(over->rect().center());
        const QPoint local = form->window()->mapFromGlobal(global);
        QMouseEvent event(QEvent::MouseButtonRelease, local, local, global, Qt::RightButton, Qt::NoButton,
                          Qt::NoModifier);
        // The event goes to the native window and not to the control, so Qt itself finds the
        // widget under the point. That is why the position is given in window coordinates, and why
        // the control must be visible on the current sheet.
        QApplication::sendEvent(form->window()->windowHandle(), &event);
    }
    QString LastMessage() {
        return TDialogTestHook::Shown().empty() ? QString() : TDialogTestHook::Shown().back().text;
    }
};

TEST_F(EditionFieldPopups, WhatIsThisFieldNamesTheColumnBehindADataControl) {
    struct Case {
        QWidget* control;
        const char* table;
        const char* column;
    } cases[] = {{form->PaymentNoteEdit, "PAYMENT", "PAYMENT_NOTE"},
                 {form->PaymentAmountEdit, "PAYMENT", "PAYMENT_AMOUNT"},
                 {form->PaymentTypeLookup, "PAYMENT", "PAYMENT_TYPE_CODE"},
                 {form->BatchtvnEdit, "TRANSACTION_BATCH", "BATCH_CODE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        RightRelease(c.control);
        EXPECT_EQ(form->TargetControl, c.control)
            << (form->TargetControl ? form->TargetControl->objectName().toStdString() : std::string("none"));
        // Asserted, because the item triggered below would prove nothing if the control had
        // another menu.
        ASSERT_EQ(ControlPopupMenu(c.control), form->WhatIsThisFieldPopupMenu) << "the field pop-up is the control's";
        EXPECT_TRUE(form->WhatisthisField1->isVisible());
        form->WhatisthisField1->trigger();
        const QString text = LastMessage();
        EXPECT_TRUE(text.startsWith("This object is connected to a database field:")) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Table: \t") + QString::fromLatin1(c.table))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Field: \t") + QString::fromLatin1(c.column))) << text.toStdString();
    }
}

TEST_F(EditionFieldPopups, TheCheckNumberKeepsItsOwnMenuWithTheItemAdded) {
    EXPECT_TRUE(form->CheckNoPopupItems.contains(form->WhatisthisField1));
    RightRelease(form->CheckNoEdit);
    EXPECT_EQ(ControlPopupMenu(form->CheckNoEdit), nullptr) << "no second menu over the check number's own";
    // The target is set by hand, so the message check does not depend on what the release above
    // left in TargetControl.
    form->TargetControl = form->CheckNoEdit;
    form->WhatisthisField1->trigger();
    EXPECT_TRUE(LastMessage().contains("Field: \tCHECK_NUMBER")) << LastMessage().toStdString();
}

TEST_F(EditionFieldPopups, PrevAndNextKeepTheirSortMenuAndButtonsGetNoFieldPopup) {
    for (QWidget* button : {static_cast<QWidget*>(form->bbPrev), static_cast<QWidget*>(form->bbNext),
                            static_cast<QWidget*>(form->LegendBtn)}) {
        RightRelease(button);
        EXPECT_EQ(form->TargetControl, button);
        EXPECT_EQ(ControlPopupMenu(button), nullptr) << button->objectName().toStdString();
    }
    // The signal is emitted directly, which tests the form's handler for the sort menu without
    // going through Qt's own delivery of a context menu.
    emit form->bbPrev->customContextMenuRequested(QPoint(2, 2));
    EXPECT_TRUE(form->PrevNextPopup->isVisible()) << "a right click on Prev still offers the sort orders";
    form->PrevNextPopup->hide();
    form->SortBySSNItem->trigger();
    EXPECT_EQ(form->SequenceOrder(), TTransSequenceOrder::SSN);
}

TEST_F(EditionFieldPopups, LookupValuesAreEditedOnlyWithTheLookupTableRight) {
    ASSERT_NE(form->DocumentManager, nullptr) << Messages().toStdString();
    EXPECT_TRUE(form->DocumentManagerPopup->actions().contains(form->EnterEditLookupValues1))
        << "the item is on the document manager's pop-up";
    // No right installed: refused with a word, nothing opened or written.
    TDialogTestHook::Push(mrOk);
    form->EnterEditLookupValues1->trigger();
    EXPECT_EQ(LastMessage(), "You do not have permission to edit lookup tables");
    // The empty table also matters further down: the single SCAN row counted at the end can then
    // only come from the dialog.
    EXPECT_EQ(Count("select count(*) from DOCUMENT_TYPE"), 0);

    // The function answers in two ways, by its result and through viewOnly; both must allow
    // editing for the insert below to go through.
    SetLookupEditRights([](bool& viewOnly) {
        viewOnly = false;
        return true;
    });
    // Registered before the trigger, because a modal dialog holds up the call that opens it until
    // bbOK closes it.
    modal_dialogs::WhenModal<TEditLookupDlg>([](TEditLookupDlg* dialog) {
        TDataSet& table = *dialog->wwDBGrid1->DataSet();
        // The insert comes first, so that the two fields are set in a new row.
        dialog->wwDBNavigator1->BtnClick(nbInsert);
        table.FieldByName("DOCUMENT_TYPE_CODE")->SetAsString("SCAN");
        table.FieldByName("DESCRIPTION")->SetAsString("Scanned form");
        dialog->bbOK->click();
    });
    form->EnterEditLookupValues1->trigger();
    EXPECT_EQ(Count("select count(*) from DOCUMENT_TYPE where DOCUMENT_TYPE_CODE = 'SCAN' and DESCRIPTION = 'Scanned form'"), 1)
        << Messages().toStdString();

}

}  // namespace
}  // namespace entry::test
