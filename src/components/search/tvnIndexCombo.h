#pragma once
// The combo boxes that list a data set's fields and mark which are indexed ("fast") and which are not
// ("slow"): TtvnIndexCombo is the common base; TtvnFindComboBox searches by the chosen field with the
// text of an edit box; TtvnSortComboBox re-sorts by the chosen field. Both rewrite the data set's
// statement through the search component.
#include "components/ComponentsExport.h"
#include "components/grid/tvnDataSetType.h"

#include <QComboBox>
#include <QString>

class TDataSet;
class TDataSource;

class OSTRIVO_COMPONENTS_EXPORT TtvnIndexCombo : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(bool ShowOnlyFast READ ShowOnlyFast WRITE SetShowOnlyFast)
    Q_PROPERTY(bool SelectedFast READ SelectedFast)

public:
    // The role under which an item keeps its picture name, "FAST" or "SLOW".
    static constexpr int PictureRole = Qt::UserRole + 1;

    explicit TtvnIndexCombo(QWidget* parent = nullptr);

    TDataSource* DataSource() const { return dataSource_; }
    // Marks the list for refilling.
    void SetDataSource(TDataSource* dataSource);
    // Forgets the data source when it is being removed.
    void Notification(TDataSource* removed);
    bool ShowOnlyFast() const { return showOnlyFast_; }
    void SetShowOnlyFast(bool on);
    // The chosen item is an indexed field.
    bool SelectedFast() const;
    bool Filled() const { return filled_; }

    // Fills the list with the data set's fields, fast ones marked; then AfterInit. True.
    virtual bool InitCombo();
    static TDataSetType GetDataSetType(TDataSet* dataSet);
    void showPopup() override;

protected:
    virtual void AfterInit() {}
    // The data source's data set; nullptr without one.
    TDataSet* DataSet() const;
    // True while the list is being filled (changes of the current item are not the person's).
    bool filling_ = false;

private:
    TDataSource* dataSource_ = nullptr;
    bool showOnlyFast_ = false;
    bool filled_ = false;
    TDataSetType dataSetType_ = dsQuery;
};
