#include "shell/users/RoleChangeDlg.h"

#include "db/connection/tvnDatabase.h"
#include "shell/administration/AdminSql.h"
#include "shell/administration/AdministrationContext.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TRoleChangeDlg::TRoleChangeDlg(TAdministrationContext& context, QWidget* parent)
    : TScaledForm(parent), context_(context) {
    setObjectName(QStringLiteral("RoleChangeDlg"));
    setWindowTitle(QStringLiteral("Change Roles"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("New Role:"), this));
    roles_ = new QListWidget(this);
    layout->addWidget(roles_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    layout->addWidget(buttons);

    TtvnDatabase& db = context_.Database();
    roles_->addItems(SelectTexts(db,
                                 QStringLiteral("Select RDB$Relation_Name from RDB$USER_PRIVILEGES \nwhere\n"
                                                "RDB$User=:UserName and RDB$PRIVILEGE='M'\nORder by RDB$Relation_Name"),
                                 {{QStringLiteral("UserName"), db.CurrentUserID().trimmed().toUpper()}}));
    ok_->setEnabled(false);
    connect(roles_, &QListWidget::currentRowChanged, this, [this](int row) { ok_->setEnabled(row >= 0); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        ApplyChosenRole();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TRoleChangeDlg::ApplyChosenRole() {
    QListWidgetItem* item = roles_->currentItem();
    if (!item)
        return;
    TtvnDatabase& db = context_.Database();
    const QString role = item->text().trimmed();
    db.SetCurrentRole(role);
    QString master;
    db.LoadRoles(role, master);
    db.SetCurrentMasterRole(master);
    context_.ApplyRightsAgain();
}
