#pragma once
// TViewForm: a data set shown in a grid with a navigator (first, prior, next, last), Close and "Print";
// Print prints the rows as a ruled table in landscape after the printer set-up. The form frees itself
// when it is closed.
#include "components/ComponentsExport.h"

#include <QDialog>

class QPushButton;
class TDataSource;
class TPrintGrid;
class TtvnDataSource;
class TtvnDBGrid;
class TtvnDBNavigator;

class OSTRIVO_COMPONENTS_EXPORT TViewForm : public QDialog {
    Q_OBJECT
public:
    explicit TViewForm(QWidget* parent = nullptr);
    ~TViewForm() override;

    TtvnDataSource* DataSource1;
    TtvnDBGrid* Grid;
    TtvnDBNavigator* Navigator;
    QPushButton* CloseButton;
    QPushButton* PrintButton;
    TPrintGrid* PrintGrid1;

    void PrintButtonClick();
};
