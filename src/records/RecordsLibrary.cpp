#include "records/RecordsLibrary.h"

#include "framework/registry/FormClassRegistry.h"
#include "records/districts/ElectionDivisionForm.h"
#include "records/districts/GoogleDistrictInfo.h"
#include "records/employer/AdvancedEmployerForm.h"
#include "records/employer/EditWorksiteForm.h"
#include "records/entry/MainWindowRecordHost.h"
#include "records/member/MemberForm.h"
#include "records/merge/MergeMember.h"
#include "records/outputs/MainWindowReportViewer.h"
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

// A screen the main window opens by its class name.
template <class TForm>
void RegisterScreen() {
    RegisterFormClass(QString::fromLatin1(TForm::staticMetaObject.className()), [] { return new TForm(); },
                      &TForm::staticMetaObject);
}

}  // namespace

void InstallRecordsLibrary() {
    InstallShellLibrary();
    RegisterMemberScreen<TMemberForm>();
    RegisterMemberScreen<TMemberForm2>();
    RegisterScreen<TElectionDivisionForm>();
    RegisterScreen<TMergeMemberForm>();
    RegisterScreen<TAdvancedEmployerForm>();
    RegisterScreen<TEditWorksiteForm>();
    // The address corrector asks for political districts through this routine.
    if (!GoogleDistrictLookup())
        GoogleDistrictLookup() = &GetGoogleDistrictInfo;
    // The document manager scans through the scan preview.
    records::scanning::InstallDocumentScanning();
    // The record screens' reports run through the main window's quick report.
    InstallMainWindowReportViewer();
    // The main window answers the record screens while it exists.
    static TMainWindowRecordHost host;
    if (&RecordScreenHost() != &host)
        SetRecordScreenHost(&host);
}
