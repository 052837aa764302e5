/*
 * Passes the main window's requests on to one member form and its dataset assistant, keeping no
 * state beyond the reference to that form.
 */
#include "records/member/MemberScreenLink.h"

#include "records/member/CustomOVMemberFormNew.h"
#include "records/member/MemberRecord.h"

#include <QPushButton>

TMemberScreenLink::TMemberScreenLink(TCustomOVMemberFormNew& form) : QObject(&form), form_(form) {
    setObjectName(QStringLiteral("MemberScreenLink"));
}

// Returns true whenever the form's call returns, so a failure can reach the caller only as an
// exception.
bool TMemberScreenLink::VerifyAddressAndApplyUpdates() {
    form_.VerifyAddressAndApplyUpdates();
    return true;
}

void TMemberScreenLink::GetMemberRecord(const QString& modeOrKey) { form_.GetMemberRecord(modeOrKey); }
void TMemberScreenLink::UpdateButtonState() { form_.UpdateButtonState(); }
void TMemberScreenLink::InsertButtonClick() { form_.InsertButtonClick(); }

// Turns the form's marker for "no member" into 0, the value HasCurrentMember tests.
int TMemberScreenLink::MemberKey() const {
    const int key = form_.CurrentMemberTableID();
    return key == MemberRecord::kNoMemberShown ? 0 : key;
}

bool TMemberScreenLink::HasCurrentMember() const { return MemberKey() != 0; }
bool TMemberScreenLink::CanApplyUpdates() const { return form_.MainDatasetAssistant.CanApplyUpdates(); }
bool TMemberScreenLink::SaveButtonEnabled() const { return form_.SaveButton && form_.SaveButton->isEnabled(); }

// Clicking the button itself means that a disabled button does nothing.
void TMemberScreenLink::ClickSaveButton() {
    if (form_.SaveButton)
        form_.SaveButton->click();
}

void TMemberScreenLink::ClickRefreshButton() { form_.RefreshButtonClick(); }
void TMemberScreenLink::CancelEdits() { form_.MainDatasetAssistant.Cancel(); }
