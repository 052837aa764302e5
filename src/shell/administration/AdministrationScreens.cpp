/*
 * Fills the form registry with factories for the administration screens, so that they can be
 * created by class name. Most are built on the context given at installation; the user monitor
 * takes none.
 */
#include "shell/administration/AdministrationScreens.h"

#include "framework/registry/FormClassRegistry.h"
#include "shell/customfields/AddFieldsForm.h"
#include "shell/maintenance/DBMaintenance.h"
#include "shell/monitor/UserMonitorForm.h"
#include "shell/security/MenuEditForm.h"
#include "shell/security/SecurityForm.h"
#include "shell/server/FBManagerForm.h"
#include "shell/users/ChangePasswordForm.h"
#include "shell/users/RoleChangeDlg.h"
#include "shell/users/UserForm.h"

namespace {

// The registry name comes from the class's own meta-object, so T needs Q_OBJECT and a constructor
// taking the context. The factory holds the context by reference and uses it whenever a form is
// made later.
template <class T>
void Register(TAdministrationContext& context) {
    RegisterFormClass(QString::fromLatin1(T::staticMetaObject.className()), [&context] { return new T(context); },
                      &T::staticMetaObject);
}

}  // namespace

void InstallAdministrationScreens(TAdministrationContext& context) {
    Register<TUserForm>(context);
    Register<TChangePasswordForm>(context);
    Register<TRoleChangeDlg>(context);
    Register<TSecurityForm>(context);
    Register<TMenuEditForm>(context);
    Register<TFBManagerForm>(context);
    Register<TDBMaintenanceForm>(context);
    Register<TAddFieldsForm>(context);
    // Registered directly, because its constructor takes no context and does not fit the template.
    RegisterFormClass(QStringLiteral("TUserMonitorForm"), [] { return new TUserMonitorForm(); },
                      &TUserMonitorForm::staticMetaObject);
}
