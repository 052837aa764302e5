#pragma once
// "Manage Imports": the payroll-deduction import specifications of the database administrator. A
// grid of the specifications (IMPORT_SPECIFICATION) with its navigator, and below it a grid of the
// current specification's value positions (IMPORT_SPECIFICATION_DETAIL) with its own; a new position
// takes the specification's name. The target column and the charge code of a position are chosen
// from the names the import reads and the active charge codes (the deposit code "D" aside).
#include "entry/EntryExport.h"
#include "db/datasets/tvnSQLDataset.h"

#include <QDialog>
#include <QStringList>

class QPushButton;
class TtvnDBGrid;
class TtvnDBNavigator;
class TtvnDataSource;

class OSTRIVO_ENTRY_EXPORT TManageImportForm : public QDialog {
    Q_OBJECT
public:
    explicit TManageImportForm(const QString& alias, QWidget* parent = nullptr);
    ~TManageImportForm() override;

    // The target column names a position may name.
    static const QStringList& TargetFieldNames();
    // The charge codes offered, read when the form is made.
    const QStringList& ChargeCodes() const { return chargeCodes_; }

    TtvnSQLDataSet SpecificationSDS, DetailSDS;
    TtvnDataSource *SpecificationSource, *DetailSource;
    TtvnDBGrid *SpecificationGrid, *DetailGrid;
    TtvnDBNavigator *SpecificationNavigator, *DetailNavigator;
    QPushButton* CloseButton;

protected:
    // Opens both sets when they are closed.
    void showEvent(QShowEvent* event) override;

private:
    void OpenSets();
    void OfferChoices();
    QStringList chargeCodes_;
};
