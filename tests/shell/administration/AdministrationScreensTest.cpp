// The administration screens are reached through the form registry by their class names.
#include "shell/administration/AdminFixture.h"
#include "shell/administration/AdministrationScreens.h"
#include "framework/registry/FormClassRegistry.h"

#include <QWidget>

using AdministrationScreens = AdminFixture;

TEST_F(AdministrationScreens, EveryScreenIsMadeByItsClassName) {
    Connect();
    InstallAdministrationScreens(context_);
    // The Firebird Manager closes the connection while it exists: it is made last.
    const QStringList names = {QStringLiteral("TUserForm"), QStringLiteral("TChangePasswordForm"), QStringLiteral("TRoleChangeDlg"),
                                QStringLiteral("TSecurityForm"), QStringLiteral("TMenuEditForm"), QStringLiteral("TUserMonitorForm"),
                               QStringLiteral("TDBMaintenanceForm"), QStringLiteral("TAddFieldsForm"), QStringLiteral("TFBManagerForm")};
    for (const QString& name : names) {
        ASSERT_TRUE(IsFormClassRegistered(name)) << name.toStdString();
        std::unique_ptr<QWidget> form(CreateRegisteredForm(name));
        ASSERT_NE(form, nullptr) << name.toStdString();
        EXPECT_EQ(QString::fromLatin1(form->metaObject()->className()), name);
    }
    EXPECT_TRUE(Db().Connected());   // given back when the manager went
    for (const QString& name : names)
        UnregisterFormClass(name);
}
