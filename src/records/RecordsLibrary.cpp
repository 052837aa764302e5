#include "records/RecordsLibrary.h"

#include "framework/registry/FormClassRegistry.h"
#include "records/entry/MainWindowRecordHost.h"
#include "records/member/MemberForm.h"
#include "records/member/MemberScreenLink.h"
#include "records/scanning/DocumentScanning.h"
#include "shell/ShellLibrary.h"

namespace {

// A member screen with the link through which the main window reaches it.
template <class TForm>
void RegisterMemberScreen() {
    RegisterFormClass(
        QString::fromLatin1(TForm::staticMetaObject.className()),
        [] {
            auto* form = new TForm();
            new TMemberScreenLink(*form);
            return form;
        },
        &TForm::staticMetaObject);
}

}  // namespace

void InstallRecordsLibrary() {
    InstallShellLibrary();
    RegisterMemberScreen<TMemberForm>();
    RegisterMemberScreen<TMemberForm2>();
    // The document manager scans through the scan preview.
    records::scanning::InstallDocumentScanning();
    // The main window answers the record screens while it exists.
    static TMainWindowRecordHost host;
    if (&RecordScreenHost() != &host)
        SetRecordScreenHost(&host);
}
