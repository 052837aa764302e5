#pragma once
// The browser of a run's exceptions: a grid of the exception rows and a grid of the source records,
// one following the other. Grouped by exception records (the default), the exceptions fill the window
// and the member of the current exception shows below; grouped by source records, the members fill it
// (by name or by SSN) with the current member's exceptions below.
#include "framework/forms/tvnScaledLibraryForm.h"
#include "integrations/IntegrationsExport.h"
#include "platform/data/DataSource.h"

#include <memory>

class QButtonGroup;
class QGroupBox;
class QSplitter;
class QTableView;
class TClientDataSet;
class TDataSetModel;

class OSTRIVO_INTEGRATIONS_EXPORT TExceptionBrowserForm : public TScaledLibraryForm {
    Q_OBJECT
public:
    explicit TExceptionBrowserForm(QWidget* parent = nullptr);
    ~TExceptionBrowserForm() override;

    TClientDataSet* ExceptionDataSet = nullptr;
    TClientDataSet* SourceDataSet = nullptr;

    enum TGroupBy { gbExceptionRecords, gbSourceRecords };
    enum TSorting { msName, msSSN };
    TGroupBy GroupBy = gbExceptionRecords;
    TSorting Sorting = msName;

    // Orders and links the two data sets by the grouping, and binds the grids. Raises "Source dataset
    // not available. " and the reason when the source cannot be opened.
    void InitializeViewMode();

    QGroupBox* GroupByBox;
    QGroupBox* SortingBox;
    QGroupBox* ExceptionPanel;
    QGroupBox* SourcePanel;
    QTableView* ExceptionGrid;
    QTableView* SourceGrid;
    QSplitter* Splitter;

private:
    void ShowColumns();
    TDataSource exceptionSource_;
    TDataSource sourceSource_;
    std::unique_ptr<TDataSetModel> exceptionModel_;
    std::unique_ptr<TDataSetModel> sourceModel_;
};
