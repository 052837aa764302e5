#pragma once
// "Menu Designer": per role, which items of the main window's menu are enabled and which start by
// themselves. The dialog copies the live main menu into a tree and into its own simulated menu, shows
// the chosen role's state of each item, lets the administrator switch items on and off through the
// tree's pop-up menu, and writes back only the rows that differ from what the role inherits.
#include "shell/ShellExport.h"
#include "framework/forms/tvnScaledForm.h"
#include "shell/security/RoleMenuRights.h"

#include <memory>

class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QTreeWidget;
class QTreeWidgetItem;
class TAdministrationContext;

class OSTRIVO_SHELL_EXPORT TMenuEditForm : public TScaledForm {
    Q_OBJECT
public:
    TMenuEditForm(TAdministrationContext& context, QWidget* parent = nullptr);
    ~TMenuEditForm() override;

    // The connection's application type text ("DUES", ...; empty for none); the main window sets it
    // before the dialog shows.
    QString ApplicationType;

    QComboBox* RoleChoice() const { return roleChoice_; }
    QLabel* ParentLabel() const { return parentLabel_; }
    QTreeWidget* Tree() const { return tree_; }
    QMenuBar* SimulatedMenu() const { return simulated_; }
    QMenu* Popup() const { return popup_; }
    bool Changed() const { return changed_; }
    const QList<TMenuCopyRow>& Items() const { return items_; }

    // Prepares the dialog (the role list); the show does it too.
    void Prepare();
    // Choosing a role in the list (asks to save unsaved changes first).
    void ChooseRole(const QString& role);
    // The role list closed on a role: says when the role bypasses menu security.
    void RoleListClosed();
    void SaveClick();
    // "Cancel": the role's settings as the database has them.
    void CancelClick();
    // The pop-up's two items for an item of the menu copy.
    void ToggleEnabled(const QString& itemName);
    void ToggleAutoStart(const QString& itemName);
    // The tree node of an item (its children are made when it is first expanded).
    QTreeWidgetItem* NodeOf(const QString& itemName);
    // The pop-up as it shows for a node: ticked states and whether "Auto Start" can be chosen.
    void UpdatePopup(const QString& itemName);

protected:
    void FormShow() override;

private:
    void CopyMainMenu();
    void LoadSettings();
    void FillChildren(QTreeWidgetItem* node, const QString& parentName);
    void ShowState(const TMenuCopyRow& row);
    TMenuCopyRow* RowOf(const QString& itemName);

    TAdministrationContext& context_;
    std::unique_ptr<TRoleMenuRights> rights_;
    QComboBox* roleChoice_;
    QLabel* parentLabel_;
    QTreeWidget* tree_;
    QMenuBar* simulated_;
    QMenu* popup_;
    QAction* enabledAction_;
    QAction* autoStartAction_;
    QList<TMenuCopyRow> items_;
    QString role_;
    bool changed_ = false;
    bool prepared_ = false;
};
