#pragma once
// "Manage Imports": the import specifications above, the value positions of the current one below.
// "Post" writes the current row at once, "Delete" deletes it, "Insert" starts a new row and "Cancel"
// reads the rows again.
#include "framework/forms/tvnScaledForm.h"
#include "integrations/IntegrationsExport.h"

class QPushButton;
class QTableWidget;

class OSTRIVO_INTEGRATIONS_EXPORT TCustManageFlexImportForm : public TScaledForm {
    Q_OBJECT
public:
    explicit TCustManageFlexImportForm(QWidget* parent = nullptr);

    QTableWidget* SpecificationGrid;
    QPushButton* SpecInsertButton;
    QPushButton* SpecDeleteButton;
    QPushButton* SpecPostButton;
    QPushButton* SpecCancelButton;
    QTableWidget* DetailGrid;
    QPushButton* DetailInsertButton;
    QPushButton* DetailDeleteButton;
    QPushButton* DetailPostButton;

    void Refresh();
    void PostSpecification();
    void DeleteSpecification();
    void InsertSpecification();
    void PostDetail();
    void DeleteDetail();
    void InsertDetail();

protected:
    void FormShow() override;

private:
    void ShowDetails();
    QString CurrentName() const;
};

class OSTRIVO_INTEGRATIONS_EXPORT TManageFlexImportForm : public TCustManageFlexImportForm {
    Q_OBJECT
public:
    explicit TManageFlexImportForm(QWidget* parent = nullptr);
};
