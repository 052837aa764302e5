#pragma once
// Shows a client data set in a Qt item view: columns are the visible fields (headers are their
// display labels), rows the visible records. Reads go through PeekRecord without moving the cursor;
// edits go through Edit and Post. The model follows the data set through a data link and keeps the
// view's current row and the data set's cursor together. Fetching on demand: the view asks for more
// rows only as it scrolls.
#include "platform/PlatformExport.h"

#include <QAbstractTableModel>
#include <QString>
#include <memory>
#include <vector>

class TDataSource;
class TClientDataSet;
class TField;

class OSTRIVO_PLATFORM_EXPORT TDataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDataSetModel(QObject* parent = nullptr);
    ~TDataSetModel() override;

    TDataSource* DataSource() const;
    // The source's data set must be a TClientDataSet (or none).
    void SetDataSource(TDataSource* source);
    TField* FieldForColumn(int column) const;
    int ColumnOfField(const TField* field) const;
    // The row of the data set's current record (-1 when none).
    int CurrentRow() const;
    // The message of the last edit that setData could not post.
    const QString& LastError() const { return lastError_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

public slots:
    // Moves the data set's cursor to the row (the view's current row changed).
    void SetCurrentRow(int row);

signals:
    // The data set's cursor moved to this row.
    void CurrentRowChanged(int row);

private:
    class Link;
    friend class Link;
    TClientDataSet* ClientDataSet() const;
    void Rebuild();
    void SyncRowCount();
    void RecordChanged(TField* field);
    void Scrolled();
    std::unique_ptr<Link> link_;
    std::vector<TField*> columns_;
    int rows_ = 0;
    quint64 generation_ = 0;
    QString lastError_;
    int lastCurrent_ = -1;
    bool moving_ = false;
};
