#pragma once
// The role lists of the security form's Reminders, Notices, Tasks and Charges pages: for a code table
// (reminder groups and types, notice groups, note types, task groups, charge types) the roles that may
// use each code. With every role shown, a code's roles are listed beside the codes; with one role
// shown, the codes that role (or "DEFAULT") has.
#include "shell/ShellExport.h"

#include <QString>
#include <QList>
#include <QPair>
#include <QStringList>
#include <functional>
#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QTableView;
class TDataSetModel;
class TDataSource;
class TDatabase;
class TQuery;

struct OSTRIVO_SHELL_EXPORT TCodeRoleList {
    QString title;
    QString masterTable;
    // The role table's columns that repeat a master row's code, each with the master column it
    // repeats (a reminder type's role rows also repeat its group).
    QList<QPair<QString, QString>> keys;
    // The master table's own key (the code itself).
    QString codeColumn;
    bool masterEditable = false;
    QString roleTable;
    // The one-role view's statement, with :User_Role.
    QString oneRoleSql;
    // Reminder types: the master rows follow the group chosen in this section.
    class TCodeRolesSection* followsGroupOf = nullptr;
};

class OSTRIVO_SHELL_EXPORT TCodeRolesSection : public QWidget {
    Q_OBJECT
public:
    TCodeRolesSection(TDatabase& database, const TCodeRoleList& list, QWidget* parent = nullptr);
    ~TCodeRolesSection() override;

    const TCodeRoleList& List() const { return list_; }
    // Opens (or refreshes) the lists for every role, or for one role when `oneRole` is not empty.
    void ShowRoles(const QString& oneRole, const QStringList& roleChoices);
    TQuery* Masters() const { return masters_.get(); }
    TQuery* RoleRows() const { return roleRows_.get(); }
    QComboBox* RoleChoice() const { return roleChoice_; }
    // Adds a role row: the chosen role for the current code (every-role view), or the one role shown
    // for the code `code` (one-role view; the current code when empty).
    void AddRole(const QString& role, const QString& code = {});
    void DeleteRoleRow();
    // The current master row's value of a column.
    QString CurrentCode(const QString& column) const;
    bool Available() const { return available_; }
    // Told when the current code changed (the reminder types follow their group).
    std::function<void()> OnMasterMoved;

private:
    void MasterMoved();
    QString CodeOf(const QString& roleColumn, const QString& masterColumn) const;
    void OpenRoleRows();

    TDatabase& database_;
    TCodeRoleList list_;
    std::unique_ptr<TQuery> masters_;
    std::unique_ptr<TQuery> roleRows_;
    std::unique_ptr<TDataSource> masterSource_;
    std::unique_ptr<TDataSource> roleSource_;
    TDataSetModel* masterModel_ = nullptr;
    TDataSetModel* roleModel_ = nullptr;
    QTableView* masterGrid_ = nullptr;
    QTableView* roleGrid_ = nullptr;
    QComboBox* roleChoice_ = nullptr;
    QLabel* missing_ = nullptr;
    QString oneRole_;
    bool available_ = true;
};
