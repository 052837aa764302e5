#pragma once
// Keeps the member screen and the payment screen from working on one member at once. The two screens
// report when they are activated, start editing or save; the reconciler, remembering which kind of
// screen was visited and which saved a member last, saves the member screen's pending edits before the
// payment screen takes over, re-reads the open transaction's member details once after the member was
// saved elsewhere, re-reads the member screen when it is visited again or when a payment of its member
// was saved, and refuses to start editing a
// member while the payments hold unsaved changes for that member.
//
// Screens are found by class name (the form registry in the program; a test may give its own finder)
// and reached through the interfaces of ScreenInterfaces.h.
#include "shell/ShellExport.h"

#include <QString>
#include <functional>

class QWidget;

class OSTRIVO_SHELL_EXPORT TMemberDuesReconciler {
public:
    using TFindForm = std::function<QWidget*(const QString& className)>;
    // Shows a screen brought to the front (the main window raises and activates it).
    using TBringToFront = std::function<void(QWidget* form)>;

    explicit TMemberDuesReconciler(TFindForm find = {}, TBringToFront bringToFront = {});

    // SenderForm reports being activated (neither saving nor editing), entering edit mode (editing),
    // or having saved the member `memberTableID` (saving; -1 when no member was saved). Refusing an
    // edit cancels the member screen's edits and raises the silent abort (EAbort).
    void Reconcile(QWidget* senderForm, bool saving, int memberTableID, bool editing);

    // The main window is going: nothing is reconciled any more.
    bool Closing = false;

    const QString& LastFormVisited() const { return lastFormVisited_; }
    const QString& LastFormToSave() const { return lastFormToSave_; }
    int LastMemberIDChanged() const { return lastMemberIDChanged_; }
    bool InMovingFocus() const { return inMovingFocus_; }

private:
    TFindForm find_;
    TBringToFront bringToFront_;
    QString lastFormVisited_;
    QString lastFormToSave_;
    int lastMemberIDChanged_ = 0;
    bool inMovingFocus_ = false;
};
