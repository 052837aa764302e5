#pragma once
// "Change Roles": the user picks another of the database roles granted to them; the program then
// works with that role's rights. The connection is not reopened: only the rights change.
#include "shell/ShellExport.h"
#include "framework/forms/tvnScaledForm.h"

class QListWidget;
class QPushButton;
class TAdministrationContext;

class OSTRIVO_SHELL_EXPORT TRoleChangeDlg : public TScaledForm {
    Q_OBJECT
public:
    explicit TRoleChangeDlg(TAdministrationContext& context, QWidget* parent = nullptr);

    QListWidget* RoleList() const { return roles_; }
    QPushButton* OKButton() const { return ok_; }
    // Makes the chosen role the current one and applies its rights; nothing without a choice.
    void ApplyChosenRole();

private:
    TAdministrationContext& context_;
    QListWidget* roles_;
    QPushButton* ok_;
};
