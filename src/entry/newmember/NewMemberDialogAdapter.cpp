/*
 * Forwards the dues module's new-member calls to an owned TNewMemberEnterForm. The caller hands
 * over the data sets first, then runs ShowModal, which opens those still closed, and afterwards
 * reads the ID and activity and has the following rows written. The installer registers a factory
 * that builds each dialog on the connection the module writes through.
 */
#include "entry/newmember/NewMemberDialogAdapter.h"

#include "db/connection/tvnDatabase.h"
#include "db/datasets/tvnSQLDataset.h"
#include "records/newmember/NewMemberEnterForm.h"
#include "records/newmember/NewMemberEntry.h"
#include "shell/datamodule/data.h"

#include <QComboBox>

TNewMemberDialogAdapter::TNewMemberDialogAdapter(TDatabase& database)
    : dialog_(std::make_unique<TNewMemberEnterForm>(database)) {
    dialog_->FFromDuesActivity = true;
}

// Defined here because the header only forward-declares TNewMemberEnterForm, and unique_ptr needs
// the complete type to delete it.
TNewMemberDialogAdapter::~TNewMemberDialogAdapter() = default;

void TNewMemberDialogAdapter::SetNoSSNRequired(bool noSSN) { dialog_->SetNoSSNRequirementMode(noSSN); }

void TNewMemberDialogAdapter::SetActivityChoiceEnabled(bool enabled) { dialog_->ActivityRB->setEnabled(enabled); }

void TNewMemberDialogAdapter::SetDatasets(TClientDataSet* member, TClientDataSet* memberOther,
                                          TClientDataSet* memberWork, TClientDataSet* memberUnion) {
    member_ = member;
    dialog_->LocalMemberBDS = member;
    dialog_->LocalMemberOtherBDS = memberOther;
    dialog_->LocalMemberWorkBDS = memberWork;
    dialog_->LocalMemberUnionSDS = memberUnion;
}

TModalResult TNewMemberDialogAdapter::ShowModal() {
    // The module hands its member data sets over closed: they are opened on no member, for the new
    // rows alone.
    for (TDataSet* ds : {dialog_->LocalMemberBDS, dialog_->LocalMemberOtherBDS, dialog_->LocalMemberWorkBDS,
                         dialog_->LocalMemberUnionSDS}) {
        auto* sql = dynamic_cast<TtvnBatchSQLDataset*>(ds);
        // The cast also yields null for a data set that was never handed over, so such an entry is
        // skipped. One that is already open keeps its rows and its parameter.
        if (!sql || sql->Active())
            continue;
        if (sql->QueryParams().Count() > 0)
            sql->QueryParams()[0].SetValue(-1);
        sql->Open();
    }
    return dialog_->ShowModal();
}

int TNewMemberDialogAdapter::NewMemberTableID() const { return dialog_->NewMemberTableID(); }

QString TNewMemberDialogAdapter::NewRequestedActivity() const { return dialog_->NewRequestedActivity; }

void TNewMemberDialogAdapter::WriteFollowingRows() { dialog_->WriteFollowingRows(); }

void InstallNewMemberDialogs() {
    InstallNewMemberEntry();
    SetDefaultNewMemberDialogFactory([]() -> std::unique_ptr<INewMemberDialog> {
        // Looked up each time a dialog is made, not at installation, so the installer may run
        // before the data form exists.
        TDataForm* data = DataForm();
        if (!data)
            throw std::runtime_error("The new-member dialog needs the program's connection.");
        // The connection the module writes through, so that the dialog's rows join its transaction.
        TtvnDatabase& application = data->Database();
        // Without a separate update connection the application's own connection is used.
        TDatabase* update = application.UpdateDataBase();
        return std::make_unique<TNewMemberDialogAdapter>(update ? *update : static_cast<TDatabase&>(application));
    });
}
