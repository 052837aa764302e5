#include "records/RecordsLibrary.h"

#include "framework/registry/FormClassRegistry.h"
#include "records/member/MemberForm.h"
#include "shell/ShellLibrary.h"

void InstallRecordsLibrary() {
    InstallShellLibrary();
    RegisterFormClass<TMemberForm>();
    RegisterFormClass<TMemberForm2>();
}
