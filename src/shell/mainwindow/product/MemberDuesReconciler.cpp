/*
 * Reacts to reports from the member and dues screens by comparing the sender's class name with the
 * one remembered from the previous report. Reconcile looks the screens up afresh on each call,
 * handles a switch between them first, then a saved payment, and last records who saved which
 * member. Calls made on a screen may report back into Reconcile, so inMovingFocus_ marks the steps
 * during which such a nested report must not count as another switch.
 */
#include "shell/mainwindow/product/MemberDuesReconciler.h"

#include "framework/forms/FormStyle.h"
#include "framework/registry/Formutil.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/mainwindow/CommandScopes.h"
#include "shell/mainwindow/ScreenInterfaces.h"

#include <QWidget>

namespace {

const QString kMemberForm = QStringLiteral("TMemberForm");
const QString kDuesForm = QStringLiteral("TDuesActivityForm");
const QString kDuesData = QStringLiteral("TDuesActivityDataForm");

QString ClassOf(const QWidget* form) { return QString::fromLatin1(form->metaObject()->className()); }

}  // namespace

TMemberDuesReconciler::TMemberDuesReconciler(TFindForm find, TBringToFront bringToFront)
    : find_(std::move(find)), bringToFront_(std::move(bringToFront)) {
    // An empty std::function throws when called, so missing callbacks are replaced here and
    // Reconcile can call both unchecked.
    if (!find_)
        find_ = [](const QString& className) { return TFormUtility::GetForm(className); };
    if (!bringToFront_)
        bringToFront_ = [](QWidget* form) {
            QWidget* window = FormWindow(form);
            window->show();
            window->raise();
            window->activateWindow();
        };
}

void TMemberDuesReconciler::Reconcile(QWidget* senderForm, bool saving, int memberTableID, bool editing) {
    // Returning before the visit recorder exists leaves lastFormVisited_ as it was.
    if (Closing || !senderForm || IsFormFreed(senderForm))
        return;
    const QString senderClass = ClassOf(senderForm);
    QWidget* memberForm = find_(kMemberForm);
    QWidget* duesForm = find_(kDuesForm);
    auto* member = ScreenInterface<IMemberScreen>(memberForm);
    auto* dues = ScreenInterface<IDuesActivityScreen>(duesForm);
    auto* data = ScreenInterface<IDuesActivityData>(find_(kDuesData));
    // Key 0 stands for no member, also when the dues data screen is not found.
    const int duesMemberKey = data ? data->MemberKey() : 0;

    // Records the visit on every way out, including exceptions, while the code below still sees
    // the previous screen.
    struct TVisited {
        QString& last;
        const QString& now;
        ~TVisited() { last = now; }
    } visited{lastFormVisited_, senderClass};

    if (!inMovingFocus_ && !lastFormVisited_.isEmpty() && lastFormVisited_ != senderClass) {
        if (senderClass == kDuesForm) {
            if (member && member->MemberKey() == duesMemberKey) {
                TFlagScope moving(inMovingFocus_);
                // The member's edits are saved only while the payments have no changes of their
                // own, and only for the member both screens show.
                if (!(data && data->ChangesMade()) && (member->CanApplyUpdates() || saving) && member->SaveButtonEnabled())
                    member->ClickSaveButton();
            }
            if (!saving) {
                TFlagScope moving(inMovingFocus_);
                // If the member screen saved member 12 and the dues screen shows 12, the details
                // are read again; lastFormToSave_ then changes, so the next visit does not repeat
                // it.
                if (lastFormToSave_ == kMemberForm && data && duesMemberKey == lastMemberIDChanged_) {
                    data->SetRefreshingDetailsFromMemberFormChanges(true);
                    try {
                        data->OpenTransactionDetails();
                    } catch (...) {
                        // The mark must also come off on failure, or later reads would still count
                        // as caused by the member screen.
                        data->SetRefreshingDetailsFromMemberFormChanges(false);
                        throw;
                    }
                    data->SetRefreshingDetailsFromMemberFormChanges(false);
                    lastFormToSave_ = kDuesForm;
                }
                // With no member on the dues screen there is nothing to read again, so the pending
                // member save is dropped.
                if (duesMemberKey == 0)
                    lastFormToSave_ = kDuesForm;
            }
            {
                TFlagScope moving(inMovingFocus_);
                bringToFront_(duesForm ? duesForm : senderForm);
            }
        } else if (senderClass == kMemberForm && dues && !dues->FormReadOnly() && member &&
                   (member->MemberKey() == duesMemberKey || duesMemberKey == 0)) {
            if (editing && data && data->ChangesMade()) {
                MessageDlg(QStringLiteral("Changes made in the %1 window must be saved before you can edit in the %2 window.")
                               .arg(QStringLiteral("Dues"), QStringLiteral("Member")),
                           mtWarning, TMsgDlgButtons(mbOK));
                // Must precede Abort, which leaves by exception.
                member->CancelEdits();
                TFlagScope moving(inMovingFocus_);
                Abort();
            }
            if (!editing)
                member->ClickRefreshButton();
        }
    }
    // A payment saved for the member the member screen shows: the screen reads again what the save
    // changed (the paid-through dates, the months owed, the credit), unless it holds edits of its own.
    if (saving && senderClass == kDuesForm && memberTableID > 0 && member && member->MemberKey() == memberTableID &&
        !member->SaveButtonEnabled()) {
        TFlagScope moving(inMovingFocus_);
        member->ClickRefreshButton();
    }
    // An ID of -1 leaves the remembered save untouched.
    if (saving && memberTableID != -1 && (lastFormToSave_.isEmpty() || senderClass != lastFormToSave_)) {
        lastMemberIDChanged_ = memberTableID;
        lastFormToSave_ = senderClass;
    }
}
