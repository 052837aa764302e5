#pragma once
// TtvnFilterDialog: the filter dialog bound to the program's data sets. It filters the query behind
// its data source's data set by rewriting that query's statement, and keeps each data set's filter in
// the filter-list manager, so that a filter survives moving the dialog to another data set and back,
// and later searches start from the filtered statement.
#include "components/ComponentsExport.h"
#include "components/filter/wwFilterDialog.h"

class TDataSource;

class OSTRIVO_COMPONENTS_EXPORT TtvnFilterDialog : public TwwFilterDialog {
    Q_OBJECT
public:
    explicit TtvnFilterDialog(QObject* owner = nullptr);
    ~TtvnFilterDialog() override;

    TDataSource* DataSource() const { return dataSource_; }
    // Moves the dialog to the data source's data set (see the class comment); raises
    // "TtvnFilterDialog must be connected to tvnDataSet" for a data set of another kind.
    void SetDataSource(TDataSource* dataSource);
    // Forgets the data source when it is being removed.
    void Notification(TDataSource* removed);
    // The data set of the data source when the binding was made.
    TDataSet* BoundDataSet() const { return boundDataSet_; }

    bool Execute() override;
    // Removes the data set's filter and puts back the statement it had before.
    void DropFilter();

private:
    void ExecuteSQL();

    TDataSource* dataSource_ = nullptr;
    TDataSet* boundDataSet_ = nullptr;
    bool applied_ = false;
};
