#pragma once
// "Security": the database roles of the program's application type, the users granted each role and
// its sub-roles, the rights rows of every role (screens, controls, tables, fields and the special
// options), and the roles of the reminder, notice, note, task and charge codes. The generic layer
// TCustomSecurityForm holds everything; the leaf TSecurityForm adds nothing but its caption.
#include "shell/ShellExport.h"
#include "framework/forms/Entry.h"
#include "shell/security/RightsPageModel.h"

#include <QMap>
#include <memory>

class QCheckBox;
class QComboBox;
class QListWidget;
class QRadioButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class TAdministrationContext;
class TCodeRolesSection;
class TQuery;
class TRoleAdministration;

class OSTRIVO_SHELL_EXPORT TCustomSecurityForm : public TEntryForm {
    Q_OBJECT
public:
    explicit TCustomSecurityForm(TAdministrationContext& context, QWidget* owner = nullptr);
    ~TCustomSecurityForm() override;

    TRoleAdministration& Roles() { return *roles_; }
    QTabWidget* Pages() const { return pages_; }
    QListWidget* RoleList() const { return roleList_; }
    QListWidget* SubRoleList() const { return subRoleList_; }
    QTableWidget* UserGrid() const { return userGrid_; }
    QComboBox* ViewRole() const { return viewRole_; }
    QCheckBox* HideSpecialItems() const { return hideSpecial_; }
    TRightsPageModel* PageModel(const QString& page) const { return models_.value(page); }
    TCodeRolesSection* Section(const QString& masterTable) const { return sections_.value(masterTable); }
    QComboBox* FieldTable() const { return fieldTable_; }
    QComboBox* FieldField() const { return fieldField_; }
    QStringList FormClassNames() const { return formClasses_; }
    QStringList TableNames() const { return tables_; }

    // The Roles page's buttons.
    void AddRoleClick();
    void DeleteRoleClick();
    void AddUserToRoleClick();
    void DeleteUserFromRoleClick();
    void AddSubRoleClick(const QString& subRole);
    void DeleteSubRoleClick();
    // Makes a role current in the role grid.
    void SelectRole(const QString& role);
    QString CurrentRole() const;

    // "All Roles", or "One Role:" with the role.
    void ShowAllRoles();
    void ShowOneRole(const QString& role);
    void ShowPage(const QString& page);

    // The Fields page's "Add to List".
    void AddFieldRightClick();
    // The Fields page's table list closed on a table: its fields are listed.
    void FieldTableChosen();

protected:
    void FormShow(QObject* sender) override;

private:
    void OpenRights();
    void RefreshRoles(const QString& select = {});
    void RoleMoved();
    void FillRoleLookups();
    void ViewChanged();
    QWidget* MakeRightsPage(const TRightsPage& page);
    QWidget* MakeRolesPage();
    QWidget* MakeCodePage(const QList<struct TCodeRoleList>& lists);

    TAdministrationContext& context_;
    std::unique_ptr<TRoleAdministration> roles_;
    std::unique_ptr<TQuery> rights_;
    TRightsView view_;
    bool hasSuperObjectInt_ = false;
    QTabWidget* pages_ = nullptr;
    QListWidget* roleList_ = nullptr;
    QListWidget* subRoleList_ = nullptr;
    QComboBox* subRoleChoice_ = nullptr;
    QTableWidget* userGrid_ = nullptr;
    QRadioButton* allRoles_ = nullptr;
    QRadioButton* oneRole_ = nullptr;
    QComboBox* viewRole_ = nullptr;
    QCheckBox* hideSpecial_ = nullptr;
    QComboBox* fieldTable_ = nullptr;
    QComboBox* fieldField_ = nullptr;
    QMap<QString, TRightsPageModel*> models_;
    QMap<QString, QTableView*> views_;
    QMap<QString, TCodeRolesSection*> sections_;
    QStringList roleNames_;
    QStringList formClasses_;
    QStringList tables_;
};

class OSTRIVO_SHELL_EXPORT TSecurityForm : public TCustomSecurityForm {
    Q_OBJECT
public:
    explicit TSecurityForm(TAdministrationContext& context, QWidget* owner = nullptr);
};
