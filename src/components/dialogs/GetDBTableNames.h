#pragma once
// TGetTableNamesDlg ("Choices Dialog"): the table picker. The two-list chooser without its ordering
// and default buttons: names move between "Source List:" (kept in alphabetical order) and
// "Destination List:" with their attached objects; ">" and "<" move the selected names, ">>" and "<<"
// all of them.
#include "components/ComponentsExport.h"
#include "components/dialogs/GetDualStringLists.h"

class OSTRIVO_COMPONENTS_EXPORT TGetTableNamesDlg : public TDualStringListDlg {
    Q_OBJECT
public:
    explicit TGetTableNamesDlg(QWidget* parent = nullptr);

    // Fills the source list with the user tables of the connection named `databaseName`; names that
    // are not plain identifiers are left out, so that every name chosen can be written into a statement.
    void SetTableNames(const QString& databaseName);
};
