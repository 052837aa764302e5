// The payment screen's frame commands: Print, Letter, the payment type edit, the batch button, keeping
// the member screen on the same member, closing, the keys the grids swallow and the window state.
#include "entry/payment/CustDuesActivityForm.h"

#include "components/grid/tvnDBGrid.h"
#include "components/printing/tvnPrinter.h"
#include "db/datasets/tvnCustomClientDataset.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "entry/payment/PaymentTypeDialog.h"
#include "framework/genutil/GenUtilPrinting.h"
#include "framework/registry/Formutil.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/entry/RecordScreenHost.h"
#include "framework/registry/FormClassRegistry.h"
#include "shell/mainwindow/CustMAIN.h"
#include "shell/mainwindow/ScreenInterfaces.h"

#include <QAction>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QWindowStateChangeEvent>

// --- Print

void TCustDuesActivityForm::PrintButtonClick() {
    const QString job = QStringLiteral("Screen Prints");
    bool chosen = false;
    // A SelectPrinterJob hook that is set takes the place of the main form's printer control. With
    // neither, chosen stays false and the click prints nothing.
    if (SelectPrinterJob)
        chosen = SelectPrinterJob(job);
    else if (TCustomMainForm* main = TCustomMainForm::Instance(); main && main->PrinterControl)
        chosen = main->PrinterControl->SetCurrentPrinter(job, false);
    if (!chosen)
        return;
    // With the Activity tab in front, the picture is the entry panel without the chooser beside
    // it; otherwise it is the Payment sheet.
    QWidget* picture = DuesActivityPageControl->currentWidget() == ActivitySheet ? ActivityEntryPanel : PaymentSheet;
    PrintControlImage(picture);
}

// --- Letter

void TCustDuesActivityForm::LetterBtnClick() {
    TCustomMainForm* main = TCustomMainForm::Instance();
    // Letters count as installed through either route: a hook set on this screen or a registered
    // merge form class. Without one of them no merge form is asked for.
    const bool lettersInstalled = ChooseAndMergeLetter || IsFormClassRegistered(QStringLiteral("TMergeProcessForm"));
    if (main && !main->MergeForm() && lettersInstalled) {
        main->InitializeMergeForm(false);
        // Remembers that the merge form came from this screen, so that FormClose frees that one
        // and leaves alone a form that was already there.
        FWeMadeForm = main->MergeForm() != nullptr;
    }
    // The save comes before the transaction ID is read below, so the letter is chosen for the
    // transaction as it stands after saving.
    SaveButtonClick(nullptr);
    std::function<void(const QString&, const QString&)> choose = ChooseAndMergeLetter;
    if (!choose && main)
        if (IMergeProcess* merge = ScreenInterface<IMergeProcess>(main->MergeForm()))
            choose = [merge](const QString& group, const QString& selection) { merge->ChooseAndMergeLetter(group, selection); };
    if (!choose) {
        ShowMessage(QStringLiteral("Form letters are not available: the letters part of the program is not installed."));
        return;
    }
    if (!engine_->TransactionBDS.Active() || engine_->TransactionBDS.IsEmpty())
        return;
    const int transaction = engine_->TransactionBDS.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"))->AsInteger();
    // The letter is limited to this one transaction: ID 1234 gives the selection
    // "Member_Transaction.Transaction_Table_ID=1234".
    choose(QStringLiteral("D"), QStringLiteral("Member_Transaction.Transaction_Table_ID=%1").arg(transaction));
}

// --- payment type and number

void TCustDuesActivityForm::SetAlwaysAllowPayTypeEdit(bool value) {
    FAlwaysAllowPayTYpeEdit = value;
    // FormClosed can change after this call, so the context menu of the check number edit works
    // out the visibility again each time it opens.
    EditPayTypeItem->setVisible(FormClosed && value);
}

void TCustDuesActivityForm::EditPayTypeAndNumberClick() {
    // Repeats the two flags that show the menu item and also asks for a payment row, because Fill
    // reads its fields straight from PaymentBDS.
    if (!(FormClosed && FAlwaysAllowPayTYpeEdit) || !engine_->PaymentBDS.Active() || engine_->PaymentBDS.IsEmpty())
        return;
    TCustEditPayTypeAndNumberDlg dialog(this);
    dialog.Fill(*engine_);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!engine_->ChangePaymentTypeAndNumber(dialog.PaymentType(), dialog.CheckNumber()))
        ShowMessage(QStringLiteral("No changes made."));
}

// --- the batch

void TCustDuesActivityForm::BatchtvnEditButtonClick() {
    // Pending changes are saved while the present batch is still selected; a refused save keeps
    // the screen on that batch.
    if (SaveButton->isEnabled() && !SaveButtonClick(nullptr))
        return;
    engine_->SelectNewBatch(true);
    // The text is read back from BatchSDS rather than taken from the choice, so the edit and the
    // title agree. With no open batch row both show an empty code.
    BatchtvnEdit->setText(engine_->BatchSDS.Active() && !engine_->BatchSDS.IsEmpty()
                              ? engine_->BatchSDS.FieldByName(QStringLiteral("BATCH_CODE"))->AsString()
                              : QString());
    setWindowTitle(QStringLiteral("Enter Payments and Activities for Batch ") + BatchtvnEdit->text());
}

// --- the member screen

void TCustDuesActivityForm::KeepMemberAndDuesReconciled() {
    RecordScreenHost().KeepMemberAndDuesReconciled(this, false, false, -1);
}

void TCustDuesActivityForm::ReportMemberSaved(int memberTableID) {
    // An ID of zero or below names no member and is dropped. A real ID goes to the host with true,
    // where the plain reconcile above passes false and -1.
    if (memberTableID > 0)
        RecordScreenHost().KeepMemberAndDuesReconciled(this, true, false, memberTableID);
}

// --- closing

bool TCustDuesActivityForm::FormCloseQuery() {
    // FormClose holds closing_ true while it runs, so a close query arriving in that time is
    // answered at once and saves nothing again.
    if (closing_)
        return true;
    if (activityChooser_) {
        try {
            SaveButtonClick(nullptr);
        } catch (const EAbort&) {
            // An EAbort keeps the window open without a message.
            return false;
        } catch (const std::exception& e) {
            // Retry keeps the form and its activity. Ignore, or an error while the window is
            // hidden, goes on to the release below and gives up the unsaved changes.
            if (isVisible() &&
                MessageDlg(QStringLiteral("An error occurred while trying to save your last activity. \nThe error was: \n   ") +
                               ExceptionMessage(e) +
                               QStringLiteral("\n\nDo you want to return to your last activity and try again (Retry) or "
                                              "lose the last changes and exit this form (Ignore)"),
                           mtError, TMsgDlgButtons(mbRetry) | mbIgnore) == mrRetry)
                return false;
        }
        // The activity form goes before the chooser that manages it. The empty pointer then makes
        // InitializeDuesForm build a new chooser at the next show.
        activityChooser_->CloseAndFreeActivityForm();
        activityChooser_.reset();
    }
    return true;
}

// The base class is asked first: if it refuses, the activity is neither saved nor released.
bool TCustDuesActivityForm::CloseQuery() { return TEntryForm::CloseQuery() && FormCloseQuery(); }

void TCustDuesActivityForm::FormClose(QObject* sender, TCloseAction& action) {
    TEntryForm::FormClose(sender, action);
    // The base handler may change the action; caNone means the window stays, so its data sets must
    // stay open.
    if (action != caNone)
        FormClose();
}

void TCustDuesActivityForm::FormClose() {
    closing_ = true;
    // Clears the flag on every way out, an exception included; a flag left true would make later
    // close queries skip the save.
    struct Back {
        bool& flag;
        ~Back() { flag = false; }
    } back{closing_};
    try {
        // An error here is shown and then passed over, so that the merge form is still released.
        engine_->CloseFormDatasets();
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, mbOK);
    }
    if (FWeMadeForm) {
        if (TCustomMainForm* main = TCustomMainForm::Instance(); main && main->MergeForm())
            main->FreeMergeForm();
        FWeMadeForm = false;
    }
}

// --- keys and window state

void TCustDuesActivityForm::SetFocusControl(QWidget* control) {
    // While the flag is up, a window activation caused by setting the focus does not start the
    // member reconcile in changeEvent.
    FAlreadyHaveFocus = true;
    struct Back {
        bool& flag;
        ~Back() { flag = false; }
    } back{FAlreadyHaveFocus};
    if (control)
        control->setFocus(Qt::OtherFocusReason);
}

bool TCustDuesActivityForm::FrameEventFilter(QObject* watched, QEvent* event) {
    if (watched == ActivityEntryPanel && event->type() == QEvent::Resize) {
        if (activityChooser_)
            activityChooser_->ResizeActivityForm(ActivityEntryPanel->contentsRect().size());
        // False lets the panel handle its own resize as well.
        return false;
    }
    // Qt sends ShortcutOverride before it tries shortcuts, so both events are examined; otherwise
    // a shortcut could take the key first.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!(key->modifiers() & Qt::ControlModifier) || (key->key() != Qt::Key_Delete && key->key() != Qt::Key_Insert))
        return false;
    // Stays false for a plain table widget and for a grid without a data set, so both lose
    // Ctrl+Delete and Ctrl+Insert.
    bool allowed = false;
    if (auto* grid = qobject_cast<TtvnDBGrid*>(watched)) {
        TDataSet* data = grid->DataSet();
        allowed = data && data->CanModify() && !grid->ReadOnly() && !FFormReadOnly;
        // A client data set narrows the answer by key: Delete asks AllowDeletes and Insert asks
        // AllowInserts.
        if (auto* client = dynamic_cast<TtvnCustomClientDataset*>(data))
            allowed = allowed && (key->key() == Qt::Key_Delete ? client->AllowDeletes() : client->AllowInserts());
    } else if (!qobject_cast<QTableWidget*>(watched)) {
        return false;
    }
    // The charge and history grids add and delete rows only through the screen's commands.
    if (allowed)
        return false;
    event->accept();
    return true;
}

void TCustDuesActivityForm::resizeEvent(QResizeEvent* event) {
    TEntryForm::resizeEvent(event);
    if (activityChooser_ && !isMinimized())
        activityChooser_->ResizeToPanel(ActivityChoicePanel->contentsRect().size());
}

void TCustDuesActivityForm::changeEvent(QEvent* event) {
    TEntryForm::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        // Only the step into the minimized state records the height; other state changes of an
        // already minimized window leave FOldHeight alone.
        if (isMinimized() && !(change->oldState() & Qt::WindowMinimized)) {
            FWasMinimized = true;
            FOldHeight = height();
        } else if (!isMinimized() && FWasMinimized) {
            FWasMinimized = false;
            // A window minimized at 700 high returns to 700 at its current width; a maximized one
            // keeps the height the window system gives it.
            if (FOldHeight > 0 && !isMaximized())
                resize(width(), FOldHeight);
        }
    } else if (event->type() == QEvent::ActivationChange) {
        // Coming to the front reconciles the member; losing activation while visible saves the
        // window's size and position. Errors are caught here because exceptions must not escape
        // into Qt's event loop.
        if (isActiveWindow() && !FAlreadyHaveFocus) {
            try {
                KeepMemberAndDuesReconciled();
            } catch (const EAbort&) {
            } catch (const std::exception& e) {
                MessageDlg(ExceptionMessage(e), mtError, mbOK);
            }
        }
        else if (!isActiveWindow() && isVisible())
            if (TFormUtility* registry = FormUtility())
                registry->SaveFormSizeandPos(this);
    }
}
