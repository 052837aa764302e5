#pragma once
// The new-member entry as the dues module's new-member dialog: a payment for someone not yet a
// member opens "Add New Person Information to Database" on the module's member data sets, with the
// activity choice, and the module writes the rows the dialog filled in one transaction together with
// the dialog's checks and audit rows.
#include "entry/EntryExport.h"
#include "dues/activity/DuesActivityHost.h"

#include <memory>

class TDatabase;
class TNewMemberEnterForm;

class OSTRIVO_ENTRY_EXPORT TNewMemberDialogAdapter : public INewMemberDialog {
public:
    explicit TNewMemberDialogAdapter(TDatabase& database);
    ~TNewMemberDialogAdapter() override;

    void SetNoSSNRequired(bool noSSN) override;
    void SetActivityChoiceEnabled(bool enabled) override;
    void SetDatasets(TClientDataSet* member, TClientDataSet* memberOther, TClientDataSet* memberWork,
                     TClientDataSet* memberUnion) override;
    TModalResult ShowModal() override;
    int NewMemberTableID() const override;
    QString NewRequestedActivity() const override;
    void WriteFollowingRows() override;

    TNewMemberEnterForm& Dialog() { return *dialog_; }

private:
    std::unique_ptr<TNewMemberEnterForm> dialog_;
    TClientDataSet* member_ = nullptr;
};

// Installs the new-member entry for the member screen's Insert and as the dues module's default
// new-member dialog (on the program's connection). One call, made by the program and by tests.
OSTRIVO_ENTRY_EXPORT void InstallNewMemberDialogs();
