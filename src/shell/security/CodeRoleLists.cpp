#include "shell/security/CodeRoleLists.h"

#include "db/access/NoBDE.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "shell/administration/AdminSql.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QTableView* Grid(QWidget* parent, TDataSetModel* model) {
    auto* grid = new QTableView(parent);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setModel(model);
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, model,
                     [model](const QModelIndex& index) { model->SetCurrentRow(index.row()); });
    return grid;
}

}  // namespace

TCodeRolesSection::TCodeRolesSection(TDatabase& database, const TCodeRoleList& list, QWidget* parent)
    : QWidget(parent), database_(database), list_(list), masters_(std::make_unique<TQuery>()),
      roleRows_(std::make_unique<TQuery>()), masterSource_(std::make_unique<TDataSource>(masters_.get())),
      roleSource_(std::make_unique<TDataSource>(roleRows_.get())) {
    setObjectName(list.masterTable);
    masters_->SetDatabaseName(database.DatabaseName);
    roleRows_->SetDatabaseName(database.DatabaseName);
    roleRows_->SetRequestLive(true);
    masters_->SetRequestLive(list.masterEditable);
    available_ = TableExistsIn(database, list.masterTable) && TableExistsIn(database, list.roleTable);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(list.title, this));
    missing_ = new QLabel(QStringLiteral("The table %1 is not in this database.").arg(list.masterTable), this);
    missing_->setVisible(!available_);
    layout->addWidget(missing_);
    auto* grids = new QHBoxLayout;
    masterModel_ = new TDataSetModel(this);
    masterModel_->SetDataSource(masterSource_.get());
    masterGrid_ = Grid(this, masterModel_);
    if (!list.masterEditable)
        masterGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    roleModel_ = new TDataSetModel(this);
    roleModel_->SetDataSource(roleSource_.get());
    roleGrid_ = Grid(this, roleModel_);
    grids->addWidget(masterGrid_, 2);
    grids->addWidget(roleGrid_, 1);
    layout->addLayout(grids);
    auto* buttons = new QHBoxLayout;
    roleChoice_ = new QComboBox(this);
    auto* add = new QPushButton(QStringLiteral("Add Role"), this);
    auto* remove = new QPushButton(QStringLiteral("Delete Role"), this);
    buttons->addWidget(roleChoice_);
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, [this] { AddRole(roleChoice_->currentText()); });
    connect(remove, &QPushButton::clicked, this, [this] { DeleteRoleRow(); });

    masters_->AfterScroll = [this](TDataSet&) { MasterMoved(); };
    if (list.masterTable == QStringLiteral("NOTE_TYPE_CODE"))
        masters_->BeforePost = [](TDataSet& set) {
            // The code of notes without a type is one space.
            TField* code = set.FieldByName(QStringLiteral("NOTE_TYPE_CODE"));
            TField* description = set.FieldByName(QStringLiteral("DESCRIPTION"));
            if (code->AsString().isEmpty() && !description->AsString().isEmpty())
                code->SetAsString(QStringLiteral(" "));
        };
    if (list.masterTable == QStringLiteral("NOTE_TYPE_CODE"))
        masterGrid_->setToolTip(QStringLiteral("Use space character as note type to control access to notes with no type."));
}

TCodeRolesSection::~TCodeRolesSection() {
    masterModel_->SetDataSource(nullptr);
    roleModel_->SetDataSource(nullptr);
}

QString TCodeRolesSection::CurrentCode(const QString& column) const {
    if (!masters_->Active() || masters_->IsEmpty())
        return {};
    TField* field = masters_->FindField(column);
    return field ? field->AsString() : QString();
}

QString TCodeRolesSection::CodeOf(const QString& roleColumn, const QString& masterColumn) const {
    // A reminder type's group is the group chosen in the groups' section.
    if (list_.followsGroupOf && roleColumn == QStringLiteral("REMINDER_GROUP_CODE"))
        return list_.followsGroupOf->CurrentCode(QStringLiteral("REMINDER_GROUP_CODE"));
    return CurrentCode(masterColumn);
}

void TCodeRolesSection::ShowRoles(const QString& oneRole, const QStringList& roleChoices) {
    oneRole_ = oneRole;
    roleChoice_->clear();
    roleChoice_->addItems(roleChoices);
    if (!available_)
        return;
    masterGrid_->setVisible(oneRole.isEmpty());
    masters_->Close();
    QString sql = QStringLiteral("select * from ") + list_.masterTable;
    if (list_.followsGroupOf)
        sql += QStringLiteral(" where REMINDER_GROUP_CODE = :REMINDER_GROUP_CODE");
    masters_->SetSQLText(sql + QStringLiteral(" order by ") + list_.codeColumn);
    if (list_.followsGroupOf)
        masters_->ParamByName(QStringLiteral("REMINDER_GROUP_CODE"))
            .SetAsString(list_.followsGroupOf->CurrentCode(QStringLiteral("REMINDER_GROUP_CODE")));
    masters_->Open();
    OpenRoleRows();
}

void TCodeRolesSection::MasterMoved() {
    if (oneRole_.isEmpty())
        OpenRoleRows();
    if (OnMasterMoved)
        OnMasterMoved();
}

void TCodeRolesSection::OpenRoleRows() {
    roleRows_->Close();
    if (!oneRole_.isEmpty()) {
        roleRows_->SetSQLText(list_.oneRoleSql);
        roleRows_->ParamByName(QStringLiteral("User_Role")).SetAsString(oneRole_);
        if (list_.followsGroupOf)
            roleRows_->ParamByName(QStringLiteral("Reminder_Group_Code"))
                .SetAsString(list_.followsGroupOf->CurrentCode(QStringLiteral("REMINDER_GROUP_CODE")));
    } else {
        QString sql = QStringLiteral("select * from ") + list_.roleTable + QStringLiteral(" where ");
        QStringList conditions;
        for (const auto& [roleColumn, masterColumn] : list_.keys)
            conditions << roleColumn + QStringLiteral(" = :") + roleColumn;
        roleRows_->SetSQLText(sql + conditions.join(QStringLiteral(" and ")) + QStringLiteral(" order by USER_ROLE"));
        for (const auto& [roleColumn, masterColumn] : list_.keys)
            roleRows_->ParamByName(roleColumn).SetAsString(CodeOf(roleColumn, masterColumn));
    }
    roleRows_->Open();
}

void TCodeRolesSection::AddRole(const QString& role, const QString& code) {
    if (!available_)
        return;
    roleRows_->Append();
    roleRows_->FieldByName(QStringLiteral("USER_ROLE"))->SetAsString(oneRole_.isEmpty() ? role.trimmed() : oneRole_);
    for (const auto& [roleColumn, masterColumn] : list_.keys) {
        const bool ownCode = masterColumn == list_.codeColumn;
        roleRows_->FieldByName(roleColumn)
            ->SetAsString(ownCode && !code.isEmpty() ? code : CodeOf(roleColumn, masterColumn));
    }
    if (TField* available = roleRows_->FindField(QStringLiteral("AVAILABLE")))
        available->SetAsString(QStringLiteral("T"));
    try {
        roleRows_->Post();
    } catch (...) {
        if (roleRows_->IsEditing())
            roleRows_->Cancel();
        throw;
    }
}

void TCodeRolesSection::DeleteRoleRow() {
    if (available_ && roleRows_->Active() && !roleRows_->IsEmpty())
        roleRows_->Delete();
}
