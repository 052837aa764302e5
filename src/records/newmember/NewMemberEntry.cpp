#include "records/newmember/NewMemberEntry.h"

#include "components/assistants/HeldApply.h"
#include "records/helper/CustORVUMemberHelperForm.h"
#include "records/member/ORVUExpMemberForm.h"
#include "records/newmember/NewMemberEnterForm.h"
#include "db/connection/tvnDatabase.h"
#include "db/datasets/tvnSQLDataset.h"
#include "shell/datamodule/data.h"

#include <memory>

void InstallNewMemberEntry() {
    SetNewMemberEntry([](TORVUExpMemberForm& screen, int& newMemberTableID) {
        TDatabase* connection = screen.MainDatasetAssistant.Connection();
        if (!connection && DataForm())
            connection = &DataForm()->Database();
        if (!connection)
            return false;
        TNewMemberEnterForm dialog(*connection, &screen);
        dialog.SetDatasetAssistant(&screen.MainDatasetAssistant);
        dialog.LocalMemberBDS = screen.MemberSDS.get();
        dialog.LocalMemberOtherBDS = screen.MemberOtherBDS.get();
        dialog.LocalMemberUnionSDS = screen.MemberUnionBDS.get();
        // The screen's rows are written inside the new member's transaction; their changes are
        // accepted only after it committed.
        std::unique_ptr<THeldApply> written;
        dialog.WriteCallerRows = [&] {
            written = std::make_unique<THeldApply>();
            screen.MainDatasetAssistant.Post();
            screen.MainDatasetAssistant.ApplyUpdates(*written);
        };
        if (dialog.ShowModal() != mrOk) {
            // A write that failed left the rows posted in the screen's cache: they go with the entry.
            if (written) {
                screen.MainDatasetAssistant.Cancel();
                screen.MainDatasetAssistant.CancelUpdates();
            }
            return false;
        }
        if (written)
            written->Accept();
        newMemberTableID = dialog.NewMemberTableID();
        return newMemberTableID > 0;
    });
}
