/*
 * Hands the member screen a factory that builds the portal account editor for its page, and
 * registers the review form by class.
 */
#include "integrations/portal/PortalLibrary.h"

#include "db/connection/tvnDatabase.h"
#include "db/datasets/tvnDataSource.h"

#include <QTabWidget>
#include "framework/registry/FormClassRegistry.h"
#include "integrations/portal/PortalRights.h"
#include "integrations/portal/WebModifyEditorForm.h"
#include "integrations/portal/WebUserEditorForm.h"
#include "records/member/MemberWebPage.h"
#include "records/member/ORVUExpMemberForm.h"
#include "shell/datamodule/data.h"
#include "shell/datamodule/CustData.h"

void InstallPortal() {
    InstallMemberWebPageFactory([](TORVUExpMemberForm& screen, QWidget& page) -> QWidget* {
        TDataForm* data = DataForm();
        // Without the data module there is no database to give the editor, so the factory answers
        // null.
        if (!data)
            return nullptr;
        auto* editor = new TWebUserEditorForm(&page, screen.PrimaryDataSource, data->Database());
        // A role may hide or lock any of the editor's controls.
        if (TtvnDatabase* rights = PortalRightsConnection())
            rights->SetDataControls(editor);
        // With no rights connection the editor is returned with its controls as built.
        return editor;
    });
    RegisterFormClass<TWebModifyEditorForm>();
}
