/*
 * Narrows the two-list chooser to a table picker by hiding three buttons and loading the source
 * list from the session.
 */
#include "components/dialogs/GetDBTableNames.h"

#include "db/access/NoBDESession.h"
#include "db/access/SqlIdentifier.h"

#include <QListWidget>
#include <QPushButton>

TGetTableNamesDlg::TGetTableNamesDlg(QWidget* parent) : TDualStringListDlg(parent) {
    setObjectName(QStringLiteral("GetTableNamesDlg"));
    for (QPushButton* ordering : {UpBtn, DownBtn, DefaultButton})
        ordering->setVisible(false);
    SetButtons();
}

void TGetTableNamesDlg::SetTableNames(const QString& databaseName) {
    // Only the source list is replaced; names already chosen stay in the destination.
    SrcList->clear();
    for (const QString& name : Session().GetTableNames(databaseName))
        if (IsPlainSqlIdentifier(name))
            SrcList->addItem(name);
    // The entry count changed, so the move buttons are enabled afresh.
    SetButtons();
}
