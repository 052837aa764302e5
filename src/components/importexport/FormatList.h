#pragma once
// The record types of a file that mixes several record layouts: each item names a type code (the
// record's first characters) and the data set that takes the records of that type.
#include "components/ComponentsExport.h"
#include "db/datasets/tvnCollection.h"
#include "platform/data/DataSource.h"

#include <QString>
#include <functional>

class TDataSet;
class TtvnImportExportFiler;

class OSTRIVO_COMPONENTS_EXPORT TFormatListItem : public TCollectionItem {
public:
    TFormatListItem() = default;

    QString FormatCode;
    // Forgotten when the data set is freed.
    TDataSet* Dataset() const { return link_.DataSet(); }
    void SetDataset(TDataSet* dataSet) { link_.SetDataSet(dataSet); }
    // Kept for the item's users; the filer never calls them.
    std::function<void()> DefaultAction;
    std::function<void(QString& recordDescription)> OnGetSourceRecordDescription;

    // "CODE(DataSetName)" when both are set, else the class name.
    QString DisplayName() const override;

private:
    TDataSource link_;
};

class OSTRIVO_COMPONENTS_EXPORT TFormatList : public TtvnOwnedCollection {
public:
    explicit TFormatList(TtvnImportExportFiler* owner = nullptr) : owner_(owner) {}

    TFormatListItem* Add() { return TOwnedCollection::Add<TFormatListItem>(); }
    TFormatListItem* GetItem(int index) const { return ItemAs<TFormatListItem>(index); }
    // The data set of the first item whose code equals `code` once the owner's qualifier is removed
    // from it; none when no item has it.
    TDataSet* GetDataset(const QString& code) const;

private:
    TtvnImportExportFiler* owner_;
};
