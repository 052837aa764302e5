// "What is this Field?" of the edition screen: the table and column behind the control last
// right-clicked, in the words of the program's screen diagnostics.
#include "entry/payment/edition/ORVUEXPDuesActivityForm.h"

#include "framework/diagnostics/ScreenDiagnostics.h"
#include "platform/dialogs/MessageDialogs.h"

void TORVUEXPDuesActivityForm::WhatIsThisFieldClick() {
    QWidget* control = TargetControl;
    if (control && !isAncestorOf(control))
        control = nullptr;
    MessageDlg(DatabaseFieldInfoText(this, control), mtInformation, TMsgDlgButtons(mbOK));
}
