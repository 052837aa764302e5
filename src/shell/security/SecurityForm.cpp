/*
 * Builds a tabbed window over one shared query on TVN_ROLE_DATA and lets the user edit roles,
 * their members and the rights rows. The constructor makes the tabs but reads no rights; the first
 * FormShow opens the query, loads the role names and shows the first tab. From then on ViewChanged
 * is the hub: it turns the radio buttons, role box and check box into view_, then refreshes the
 * visible tab. Edits on the Roles tab go through roles_ and are followed by RefreshRoles or
 * RoleMoved, which read the lists again from the database.
 */
#include "shell/security/SecurityForm.h"

#include "db/access/NoBDE.h"
#include "db/connection/tvnDatabase.h"
#include "framework/registry/FormClassRegistry.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/administration/AdminSql.h"
#include "shell/administration/AdministrationContext.h"
#include "shell/security/CodeRoleLists.h"
#include "shell/security/RoleAdministration.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Not offered as a sub-role in RoleMoved, but appended to the "One Role:" box so that the default
// rows can be viewed alone.
const QString kDefault = QStringLiteral("DEFAULT");

// These texts do three jobs: tab captions, keys of models_ and views_, and arguments of
// RightsPageNamed. Their order is the tab order, which ShowPage relies on. Renaming one means
// changing the comparisons in the constructor, MakeRightsPage and AddFieldRightClick as well.
QStringList PageOrder() {
    return {QStringLiteral("Roles"),         QStringLiteral("Objects"),       QStringLiteral("Reminders"),
            QStringLiteral("Notices"),       QStringLiteral("Tasks"),         QStringLiteral("Period"),
            QStringLiteral("Batches"),       QStringLiteral("Forms"),         QStringLiteral("Tables"),
            QStringLiteral("Fields"),        QStringLiteral("Charges"),       QStringLiteral("Auto Shutdown"),
            QStringLiteral("Admin Options"), QStringLiteral("Full SSN"),      QStringLiteral("Documents"),
            QStringLiteral("Notes")};
}

// Asks for a name in capitals; false when cancelled.
bool AskUpperName(const QString& caption, const QString& prompt, QString& name) {
    QString value;
    // On cancel the caller's name is left as it was. Otherwise blanks at both ends go and the rest
    // is capitalised, so " clerk " comes back as "CLERK".
    if (!InputQuery(caption, prompt, value))
        return false;
    name = value.trimmed().toUpper();
    return true;
}

}  // namespace

// The order of the steps matters: roles_, hasSuperObjectInt_ and rights_ are set up first because
// MakeRightsPage passes them to the models while the tabs are being built.
TCustomSecurityForm::TCustomSecurityForm(TAdministrationContext& context, QWidget* owner)
    : TEntryForm(owner), context_(context), rights_(std::make_unique<TQuery>()) {
    setObjectName(QStringLiteral("SecurityForm"));
    setWindowTitle(QStringLiteral("Security Settings"));
    TtvnDatabase& db = context_.Database();
    roles_ = std::make_unique<TRoleAdministration>(db, db.ApplicationTypeString(), db.CurrentUserID());
    // Looked up once per form, since the column need not exist in the database; the answer is
    // handed to each rights model.
    hasSuperObjectInt_ = ColumnExistsIn(db, QStringLiteral("TVN_ROLE_DATA"), QStringLiteral("SUPEROBJECT_INT"));
    rights_->SetDatabaseName(db.DatabaseName);
    // Asks for an updatable result set, because the Add and Delete buttons of the rights tabs work
    // on rows through models given this query.
    rights_->SetRequestLive(true);

    auto* layout = new QVBoxLayout(this);
    auto* display = new QGroupBox(QStringLiteral("Display settings for:"), this);
    auto* displayLayout = new QHBoxLayout(display);
    allRoles_ = new QRadioButton(QStringLiteral("All Roles"), display);
    oneRole_ = new QRadioButton(QStringLiteral("One Role:"), display);
    viewRole_ = new QComboBox(display);
    viewRole_->setObjectName(QStringLiteral("ViewRole"));
    allRoles_->setChecked(true);
    viewRole_->setEnabled(false);
    displayLayout->addWidget(allRoles_);
    displayLayout->addWidget(oneRole_);
    displayLayout->addWidget(viewRole_);
    displayLayout->addStretch();
    layout->addWidget(display);
    // The two radio buttons share a parent and so exclude each other: choosing either one toggles
    // this one, and a single connection covers both directions.
    connect(allRoles_, &QRadioButton::toggled, this, [this] { ViewChanged(); });
    // The activated signal comes from the user's choice and not from code, so refilling the box in
    // FillRoleLookups does not run ViewChanged. Code that sets the role, such as ShowOneRole, has
    // to call it itself.
    connect(viewRole_, &QComboBox::activated, this, [this] { ViewChanged(); });

    pages_ = new QTabWidget(this);
    layout->addWidget(pages_);
    for (const QString& name : PageOrder()) {
        QWidget* page = nullptr;
        // Three kinds of tab are made here: the Roles tab, the tabs of code lists with their roles
        // (Reminders, Notices, Tasks, Charges), and a rights grid for each remaining name. In the
        // Reminders tab the groups must stand before the types, as MakeCodePage ties the types to
        // the section made just before them.
        if (name == QStringLiteral("Roles"))
            page = MakeRolesPage();
        else if (name == QStringLiteral("Reminders"))
            page = MakeCodePage(
                {{QStringLiteral("Reminder Groups"), QStringLiteral("REMINDER_GROUP"),
                  {{QStringLiteral("REMINDER_GROUP_CODE"), QStringLiteral("REMINDER_GROUP_CODE")}},
                  QStringLiteral("REMINDER_GROUP_CODE"), false, QStringLiteral("REMINDER_GROUP_ROLE"),
                  QStringLiteral("Select * from Reminder_Group_Role \nWhere User_Role=:User_Role\nor User_Role='DEFAULT'\n"
                                 "Order by Reminder_Group_Code")},
                 {QStringLiteral("Reminder Types"), QStringLiteral("REMINDER_TYPE"),
                  {{QStringLiteral("REMINDER_GROUP_CODE"), QStringLiteral("REMINDER_GROUP_CODE")},
                   {QStringLiteral("REMINDER_TYPE_CODE"), QStringLiteral("REMINDER_TYPE_CODE")}},
                  QStringLiteral("REMINDER_TYPE_CODE"), false, QStringLiteral("REMINDER_TYPE_ROLE"),
                  QStringLiteral("Select * from Reminder_Type_Role\nWhere (Reminder_Group_Code=:Reminder_Group_Code)\n"
                                 "and (User_Role=:User_Role)\nor User_Role='DEFAULT'")}});
        else if (name == QStringLiteral("Notices"))
            page = MakeCodePage(
                {{QStringLiteral("Notice Groups"), QStringLiteral("NOTICE_GROUP"),
                  {{QStringLiteral("NOTICE_GROUP_CODE"), QStringLiteral("NOTICE_GROUP_CODE")}},
                  QStringLiteral("NOTICE_GROUP_CODE"), true, QStringLiteral("NOTICE_GROUP_ROLE"),
                  QStringLiteral("Select * from Notice_Group_Role\nWhere User_Role=:User_Role\nor User_Role='DEFAULT'")},
                 {QStringLiteral("Note Types"), QStringLiteral("NOTE_TYPE_CODE"),
                  {{QStringLiteral("NOTE_TYPE_CODE"), QStringLiteral("NOTE_TYPE_CODE")}}, QStringLiteral("NOTE_TYPE_CODE"),
                  true, QStringLiteral("NOTE_TYPE_ROLE"),
                  QStringLiteral("Select * from Note_Type_Role\nWhere (User_Role=:User_Role)\nor User_Role='DEFAULT'")}});
        else if (name == QStringLiteral("Tasks"))
            page = MakeCodePage({{QStringLiteral("Task Groups"), QStringLiteral("TASK_GROUP"),
                                  {{QStringLiteral("TASK_GROUP_CODE"), QStringLiteral("TASK_GROUP_CODE")}},
                                  QStringLiteral("TASK_GROUP_CODE"), false, QStringLiteral("TASK_GROUP_ROLE"),
                                  QStringLiteral("Select * from Task_Group_Role\nWhere User_Role=:User_Role\n"
                                                 "or User_Role='DEFAULT'")}});
        else if (name == QStringLiteral("Charges"))
            page = MakeCodePage({{QStringLiteral("Charge Types"), QStringLiteral("CHARGE_TYPE"),
                                  {{QStringLiteral("CHARGE_TYPE_CODE"), QStringLiteral("CHARGE_CODE")}},
                                  QStringLiteral("CHARGE_CODE"), false, QStringLiteral("CHARGE_TYPE_ROLE"),
                                  QStringLiteral("Select * from Charge_Type_Role\nWhere User_Role=:User_Role\n"
                                                 "or User_Role='DEFAULT'")}});
        else
            page = MakeRightsPage(RightsPageNamed(name));
        // The caption is also the key by which ViewChanged finds the tab's model, so it must stay
        // equal to the name used here.
        pages_->addTab(page, name);
    }
    // The reminder types shown depend on the current group, so when the group list moves, the
    // types section is shown again. The callback reads view_ and roleNames_ at the time of the
    // call and thus follows later changes of role.
    if (TCodeRolesSection* groups = sections_.value(QStringLiteral("REMINDER_GROUP")))
        if (TCodeRolesSection* types = sections_.value(QStringLiteral("REMINDER_TYPE")))
            groups->OnMasterMoved = [this, types] {
                QStringList choices = roleNames_;
                types->ShowRoles(view_.oneRole, choices);
            };
    // Connected after the tabs are added, because adding the first tab already changes the current
    // index and would run ViewChanged in the middle of construction.
    connect(pages_, &QTabWidget::currentChanged, this, [this] { ViewChanged(); });
}

// The grids are child widgets and outlive this body, so they let go of their models before those
// are deleted. The models were built on the query, so it is closed after they are gone.
TCustomSecurityForm::~TCustomSecurityForm() {
    for (QTableView* view : views_)
        view->setModel(nullptr);
    qDeleteAll(models_);
    models_.clear();
    rights_->Close();
}

QWidget* TCustomSecurityForm::MakeRolesPage() {
    auto* page = new QWidget(this);
    auto* layout = new QHBoxLayout(page);
    auto* rolesColumn = new QVBoxLayout;
    rolesColumn->addWidget(new QLabel(QStringLiteral("Role Name"), page));
    roleList_ = new QListWidget(page);
    roleList_->setObjectName(QStringLiteral("RoleList"));
    rolesColumn->addWidget(roleList_);
    auto* addRole = new QPushButton(QStringLiteral("Add Role"), page);
    auto* deleteRole = new QPushButton(QStringLiteral("Delete Role"), page);
    // RefreshRoles finds the button by this name; without it the lookup there would return null
    // and be dereferenced.
    deleteRole->setObjectName(QStringLiteral("DeleteRoleButton"));
    rolesColumn->addWidget(addRole);
    rolesColumn->addWidget(deleteRole);
    layout->addLayout(rolesColumn);

    auto* subColumn = new QVBoxLayout;
    subColumn->addWidget(new QLabel(QStringLiteral("Sub-Role Name"), page));
    subRoleList_ = new QListWidget(page);
    subColumn->addWidget(subRoleList_);
    subRoleChoice_ = new QComboBox(page);
    auto* addSub = new QPushButton(QStringLiteral("Add Sub-Role"), page);
    auto* deleteSub = new QPushButton(QStringLiteral("Delete Sub-Role"), page);
    subColumn->addWidget(subRoleChoice_);
    subColumn->addWidget(addSub);
    subColumn->addWidget(deleteSub);
    layout->addLayout(subColumn);

    auto* userColumn = new QVBoxLayout;
    userGrid_ = new QTableWidget(0, 2, page);
    userGrid_->setHorizontalHeaderLabels({QStringLiteral("Users"), QStringLiteral("Grantor")});
    userGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    userGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    userColumn->addWidget(userGrid_);
    auto* addUser = new QPushButton(QStringLiteral("Add User to Role"), page);
    auto* deleteUser = new QPushButton(QStringLiteral("Delete User From Role"), page);
    userColumn->addWidget(addUser);
    userColumn->addWidget(deleteUser);
    layout->addLayout(userColumn);

    // Runs on each change of the current role, whether by the user or through SelectRole, and
    // refills the users and sub-roles from RoleMoved.
    connect(roleList_, &QListWidget::currentRowChanged, this, [this, deleteRole] {
        deleteRole->setEnabled(roleList_->count() > 0);
        RoleMoved();
    });
    connect(addRole, &QPushButton::clicked, this, [this] { AddRoleClick(); });
    connect(deleteRole, &QPushButton::clicked, this, [this] { DeleteRoleClick(); });
    connect(addUser, &QPushButton::clicked, this, [this] { AddUserToRoleClick(); });
    connect(deleteUser, &QPushButton::clicked, this, [this] { DeleteUserFromRoleClick(); });
    connect(addSub, &QPushButton::clicked, this, [this] { AddSubRoleClick(subRoleChoice_->currentText()); });
    connect(deleteSub, &QPushButton::clicked, this, [this] { DeleteSubRoleClick(); });
    return page;
}

// Makes the tab for one kind of rights rows: an optional note, the grid with its own model, and
// the buttons. The Objects and Fields tabs get extra controls, which the form keeps in members
// because ViewChanged, FormShow and the field handlers use them.
QWidget* TCustomSecurityForm::MakeRightsPage(const TRightsPage& pageInfo) {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    if (!pageInfo.caption.isEmpty()) {
        auto* note = new QLabel(pageInfo.caption, page);
        note->setWordWrap(true);
        layout->addWidget(note);
    }
    // The model gets no Qt parent, so the form owns it through models_ and deletes it in the
    // destructor.
    auto* model = new TRightsPageModel(*rights_, pageInfo, view_, roles_->ApplicationType(), hasSuperObjectInt_);
    models_.insert(pageInfo.name, model);
    auto* grid = new QTableView(page);
    grid->setObjectName(pageInfo.name);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    views_.insert(pageInfo.name, grid);
    layout->addWidget(grid);
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("Add"), page);
    auto* remove = new QPushButton(QStringLiteral("Delete"), page);
    buttons->addWidget(add);
    buttons->addWidget(remove);
    if (pageInfo.name == QStringLiteral("Objects")) {
        hideSpecial_ = new QCheckBox(QStringLiteral("Hide Special Items"), page);
        // Set before the signal is connected, so the starting state does not trigger a reload.
        hideSpecial_->setChecked(true);
        hideSpecial_->setToolTip(QStringLiteral("Uncheck to show entries for menu security and special purposes normally "
                                                "shown on other tabs"));
        buttons->addWidget(hideSpecial_);
        connect(hideSpecial_, &QCheckBox::toggled, this, [this] { ViewChanged(); });
    }
    if (pageInfo.name == QStringLiteral("Fields")) {
        buttons->addWidget(new QLabel(QStringLiteral("Table"), page));
        fieldTable_ = new QComboBox(page);
        buttons->addWidget(fieldTable_);
        buttons->addWidget(new QLabel(QStringLiteral("Field"), page));
        fieldField_ = new QComboBox(page);
        buttons->addWidget(fieldField_);
        auto* addField = new QPushButton(QStringLiteral("Add to List"), page);
        buttons->addWidget(addField);
        connect(fieldTable_, &QComboBox::activated, this, [this] { FieldTableChosen(); });
        connect(addField, &QPushButton::clicked, this, [this] { AddFieldRightClick(); });
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, [model] { model->AddRow(); });
    // The row is read at the moment of the click; while the grid has no current cell it is -1.
    connect(remove, &QPushButton::clicked, this, [model, grid] { model->DeleteRow(grid->currentIndex().row()); });
    return page;
}

// Puts one section per list on the tab, from top to bottom, and files each under its master table
// so that the constructor and Section can find it.
QWidget* TCustomSecurityForm::MakeCodePage(const QList<TCodeRoleList>& lists) {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    TCodeRolesSection* previous = nullptr;
    // Each list is copied on purpose: followsGroupOf is filled in on the copy, while the caller's
    // lists are const. For Reminders, the first pass leaves previous at the group section, and the
    // second pass stores it in the entry for the types.
    for (TCodeRoleList list : lists) {
        if (list.masterTable == QStringLiteral("REMINDER_TYPE"))
            list.followsGroupOf = previous;
        auto* section = new TCodeRolesSection(context_.Database(), list, page);
        sections_.insert(list.masterTable, section);
        layout->addWidget(section);
        previous = section;
    }
    return page;
}

void TCustomSecurityForm::FormShow(QObject* sender) {
    TEntryForm::FormShow(sender);
    // The open query marks a form that has been set up already, so showing it again keeps the
    // role, tab and filter the user left.
    if (rights_->Active())
        return;
    // The query has to be open before the ViewChanged at the end, which otherwise returns without
    // loading a tab.
    OpenRights();
    RefreshRoles();
    TtvnDatabase& db = context_.Database();
    tables_ = db.TableNames();
    fieldTable_->clear();
    fieldTable_->addItems(tables_);
    // Filling an empty box selects its first entry; -1 takes that back, so the user must choose a
    // table before AddFieldRightClick accepts it.
    fieldTable_->setCurrentIndex(-1);
    formClasses_.clear();
    for (const QString& name : RegisteredFormClassNames())
        formClasses_ << name;
    // Changing the index signals only when another tab was current. The explicit call after it
    // loads the first tab in the usual case, where index 0 is already set.
    pages_->setCurrentIndex(0);
    ViewChanged();
}

// Loads the rights rows of the application type, or the whole table when the type is unknown
// (empty text). Sorting by object and sub-object before role puts the rows of different roles for
// the same item next to each other.
void TCustomSecurityForm::OpenRights() {
    QStringList sql{QStringLiteral("SELECT * FROM TVN_ROLE_DATA")};
    if (!roles_->ApplicationType().isEmpty())
        sql << QStringLiteral("Where SuperObject_Name=:APPLICATION_TYPE");
    sql << QStringLiteral("ORDER BY OBJECT_NAME,SUBOBJECT_NAME,ROLE_NAME");
    rights_->Close();
    rights_->SetSQL(sql);
    // The parameter exists only when the Where line was added, so the same condition guards both.
    if (!roles_->ApplicationType().isEmpty())
        rights_->ParamByName(QStringLiteral("APPLICATION_TYPE")).SetAsString(roles_->ApplicationType());
    rights_->Open();
}

// Reads the role names again and restores a selection: the role asked for, else the one that was
// current. It must run after a role is added or deleted, since the "One Role:" box and the
// sub-role choices are filled from roleNames_ too.
void TCustomSecurityForm::RefreshRoles(const QString& select) {
    // Taken before the list is cleared, because CurrentRole reads the list.
    const QString keep = select.isEmpty() ? CurrentRole() : select;
    roleNames_ = roles_->Roles();
    // Clearing and filling would otherwise signal row changes and query members for roles that are
    // current just in passing.
    roleList_->blockSignals(true);
    roleList_->clear();
    roleList_->addItems(roleNames_);
    roleList_->blockSignals(false);
    const int index = roleNames_.indexOf(keep);
    // After deleting "CLERK" the name is no longer found, index is -1 and row 0 becomes current;
    // with no roles left the row is -1.
    roleList_->setCurrentRow(index >= 0 ? index : (roleNames_.isEmpty() ? -1 : 0));
    // Set here as well as in the list's handler, which does not run while signals are blocked or
    // when the row stays the same.
    findChild<QPushButton*>(QStringLiteral("DeleteRoleButton"))->setEnabled(!roleNames_.isEmpty());
    FillRoleLookups();
    // Needed even though a row change calls it too: with an empty list no change is signalled, and
    // the old users and sub-roles would stay on screen.
    RoleMoved();
}

// Refills the "One Role:" box and keeps its text if that role still exists. Otherwise the index
// becomes -1 and the box shows nothing. A role that ShowOneRole added by hand is dropped here
// unless it is among the names read.
void TCustomSecurityForm::FillRoleLookups() {
    const QString shown = viewRole_->currentText();
    viewRole_->clear();
    viewRole_->addItems(roleNames_);
    viewRole_->addItem(kDefault);
    const int index = viewRole_->findText(shown);
    viewRole_->setCurrentIndex(index);
}

// An empty result means that no role is current; the button handlers test for it before they touch
// the database.
QString TCustomSecurityForm::CurrentRole() const {
    QListWidgetItem* item = roleList_ ? roleList_->currentItem() : nullptr;
    return item ? item->text() : QString();
}

void TCustomSecurityForm::SelectRole(const QString& role) {
    // Role names are compared in capitals without outer blanks, so " clerk " selects "CLERK". An
    // unknown name leaves the selection alone.
    const int index = roleNames_.indexOf(role.trimmed().toUpper());
    if (index >= 0)
        roleList_->setCurrentRow(index);
}

// Shows the users and sub-roles of the current role. The three lists are emptied first, so with no
// current role they stay empty.
void TCustomSecurityForm::RoleMoved() {
    const QString role = CurrentRole();
    userGrid_->setRowCount(0);
    subRoleList_->clear();
    subRoleChoice_->clear();
    if (role.isEmpty())
        return;
    const QList<TRoleMember> members = roles_->Members(role);
    // The rows must exist before the items are set, as the table ignores items outside its range.
    userGrid_->setRowCount(int(members.size()));
    for (int i = 0; i < members.size(); ++i) {
        userGrid_->setItem(i, 0, new QTableWidgetItem(members[i].user));
        userGrid_->setItem(i, 1, new QTableWidgetItem(members[i].GrantorText()));
        // The cell shows GrantorText, while the grantor itself is kept as hidden data, because
        // DeleteUserFromRoleClick needs the stored value and not the display text.
        userGrid_->item(i, 1)->setData(Qt::UserRole, members[i].grantor);
    }
    if (members.size() > 0)
        userGrid_->setCurrentCell(0, 0);
    subRoleList_->addItems(roles_->SubRoles(role));
    // A role cannot be offered as its own sub-role: with ADM and CLERK defined and CLERK current,
    // the box holds ADM alone.
    for (const QString& candidate : roleNames_)
        if (candidate != role && candidate != kDefault)
            subRoleChoice_->addItem(candidate);
}

void TCustomSecurityForm::AddRoleClick() {
    QString name;
    if (!AskUpperName(QStringLiteral("Add Role"), QStringLiteral("Role Name:"), name))
        return;
    const QString warning = roles_->AddRole(name);
    if (!warning.isEmpty())
        MessageDlg(warning, mtWarning, mbOK);
    // Passing the new name makes the added role current; the refresh also happens after a warning.
    RefreshRoles(name);
}

// Deletes after two confirmations: a question that includes the number of members, then a typed
// word. Cancelling the first ends silently, cancelling the second reports that nothing was
// deleted.
void TCustomSecurityForm::DeleteRoleClick() {
    const QString role = CurrentRole();
    if (role.isEmpty())
        return;
    const int members = int(roles_->Members(role).size());
    if (MessageDlg(TRoleAdministration::DeleteRoleQuestion(role, members), mtConfirmation, mbOKCancel) != mrOk)
        return;
    QString answer;
    if (!InputQuery(QStringLiteral("Confirmation"), QStringLiteral("(Type YES to confirm)"), answer)) {
        ShowMessage(QStringLiteral("Role was not deleted."));
        return;
    }
    // Compared exactly as typed, neither trimmed nor capitalised, so "yes" and "YES " are both
    // refused.
    if (answer != QStringLiteral("YES")) {
        ShowMessage(QStringLiteral("You must type uppercase YES to delete this Role."));
        return;
    }
    roles_->DeleteRole(role);
    // The deleted role is still the current item in the old list; its name is not found in the new
    // one, so the first role takes its place.
    RefreshRoles();
    ShowMessage(QStringLiteral("Role was Deleted."));
}

void TCustomSecurityForm::AddUserToRoleClick() {
    const QString role = CurrentRole();
    if (role.isEmpty())
        return;
    QString user;
    if (!AskUpperName(QStringLiteral("Add User to Role \"") + role + u'"', QStringLiteral("User Name:"), user))
        return;
    roles_->AddUserToRole(role, user);
    RoleMoved();
}

void TCustomSecurityForm::DeleteUserFromRoleClick() {
    const QString role = CurrentRole();
    const int row = userGrid_->currentRow();
    if (role.isEmpty() || row < 0)
        return;
    const QString user = userGrid_->item(row, 0)->text();
    // User and grantor are read from the grid before the dialogs open, and both go to
    // DeleteUserFromRole to identify the grant.
    const QString grantor = userGrid_->item(row, 1)->data(Qt::UserRole).toString();
    if (MessageDlg(QStringLiteral("Delete User \"") + user + QStringLiteral("\" from Role \"") + role + QStringLiteral("\"?"),
                   mtConfirmation, mbOKCancel) != mrOk)
        return;
    QString answer;
    if (!InputQuery(QStringLiteral("Confirmation"), QStringLiteral("Delete User from Role (YES to confirm)"), answer)) {
        ShowMessage(QStringLiteral("User was not deleted."));
        return;
    }
    if (answer != QStringLiteral("YES")) {
        ShowMessage(QStringLiteral("You must type uppercase YES to delete this user from the role."));
        return;
    }
    roles_->DeleteUserFromRole(role, user, grantor);
    RoleMoved();
    ShowMessage(QStringLiteral("User was deleted from Role."));
}

void TCustomSecurityForm::AddSubRoleClick(const QString& subRole) {
    const QString role = CurrentRole();
    if (role.isEmpty() || subRole.isEmpty())
        return;
    roles_->AddSubRole(role, subRole);
    RoleMoved();
}

void TCustomSecurityForm::DeleteSubRoleClick() {
    QListWidgetItem* item = subRoleList_->currentItem();
    if (!item)
        return;
    // The sub-role list is filled only for a current role, so when it has a current item
    // CurrentRole is not empty.
    roles_->DeleteSubRole(CurrentRole(), item->text());
    RoleMoved();
}

void TCustomSecurityForm::ShowAllRoles() {
    allRoles_->setChecked(true);
    // Called explicitly because checking a button that is already checked sends no signal.
    ViewChanged();
}

// Leaving "All Roles" runs ViewChanged once with the box's old text; the call at the end, after
// the role is set, gives the final view.
void TCustomSecurityForm::ShowOneRole(const QString& role) {
    oneRole_->setChecked(true);
    int index = viewRole_->findText(role);
    // Lets a caller view a role that is not in the box, for instance before the first FormShow has
    // filled it.
    if (index < 0) {
        viewRole_->addItem(role);
        index = viewRole_->count() - 1;
    }
    viewRole_->setCurrentIndex(index);
    ViewChanged();
}

// Tabs are added in the order of PageOrder, so a name's position in that list is its tab index.
void TCustomSecurityForm::ShowPage(const QString& page) { pages_->setCurrentIndex(int(PageOrder().indexOf(page))); }

// Rebuilds view_ from the controls and refreshes the visible tab alone; other tabs catch up when
// they are selected, since a tab change ends here too.
void TCustomSecurityForm::ViewChanged() {
    viewRole_->setEnabled(oneRole_->isChecked());
    // An empty name stands for the view of all roles; the parent is then empty as well and is not
    // looked up.
    view_.oneRole = oneRole_->isChecked() ? viewRole_->currentText() : QString();
    view_.parentOfOneRole = view_.oneRole.isEmpty() ? QString() : roles_->ParentOf(view_.oneRole);
    view_.hideSpecialItems = !hideSpecial_ || hideSpecial_->isChecked();
    // Before the first FormShow there are no rows to load, but view_ is already up to date by this
    // point.
    if (!rights_->Active())
        return;
    const QString page = pages_->tabText(pages_->currentIndex());
    // The Roles tab and the code tabs have no entry in models_, so the lookup yields null and the
    // reload is skipped.
    if (TRightsPageModel* model = models_.value(page))
        model->Reload();
    QStringList choices = roleNames_;
    // Sections are matched by the tab that contains them: two on Reminders, one on Tasks, none on
    // a rights tab.
    for (TCodeRolesSection* section : sections_)
        if (pages_->currentWidget()->isAncestorOf(section))
            section->ShowRoles(view_.oneRole, choices);
}

void TCustomSecurityForm::FieldTableChosen() {
    fieldField_->clear();
    if (fieldTable_->currentIndex() >= 0)
        fieldField_->addItems(context_.Database().FieldNames(fieldTable_->currentText()));
    fieldField_->setCurrentIndex(-1);
}

// Adds a rights row for the chosen table and field, and raises an error if either choice is open.
// The role is taken from the grid's current row, so the new row belongs to the role the user is
// working on.
void TCustomSecurityForm::AddFieldRightClick() {
    if (fieldTable_->currentIndex() < 0 || fieldTable_->currentText().isEmpty())
        throw EDatabaseError(QStringLiteral("You must choose a table"));
    if (fieldField_->currentIndex() < 0 || fieldField_->currentText().isEmpty())
        throw EDatabaseError(QStringLiteral("You must choose a field"));
    TRightsPageModel* model = models_.value(QStringLiteral("Fields"));
    QTableView* grid = views_.value(QStringLiteral("Fields"));
    const QString role = model->Value(grid->currentIndex().row(), QStringLiteral("ROLE_NAME")).toString();
    // Table and field are joined with a dot: EMPLOYEE and SALARY give "EMPLOYEE.SALARY".
    model->AddRow(role, fieldTable_->currentText() + u'.' + fieldField_->currentText());
}

// The base constructor runs first and sets "Security Settings"; this title then replaces it, while
// the object name "SecurityForm" stays.
TSecurityForm::TSecurityForm(TAdministrationContext& context, QWidget* owner) : TCustomSecurityForm(context, owner) {
    setWindowTitle(QStringLiteral("Security"));
}
