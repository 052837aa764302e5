#pragma once
// The batch screen's two grids as models over the rows it read: cells are made when the view asks for
// them, so a list of thousands of batches or a batch of a thousand transactions costs one read of its
// rows and nothing per cell until it is shown.
#include "entry/EntryExport.h"
#include "entry/batches/BatchList.h"
#include "framework/periods/Periods.h"

#include <QAbstractTableModel>

// The columns a batch grid can show; each layer of the screen chooses its own list.
enum TBatchColumn {
    bcName, bcTypeDescription, bcCreationDate, bcPeriod, bcOwner, bcClosed, bcChargeDate, bcReferenceDate,
    bcReferenceNumber, bcJournalDate, bcCheckNumber, bcBatchType, bcTotalCount, bcTotalReceived,
    bcLastTransactionDate, bcDescription
};

class OSTRIVO_ENTRY_EXPORT TBatchRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TBatchRowsModel(QObject* parent = nullptr);

    // The generic screen's columns.
    static QList<TBatchColumn> GenericColumns();
    // The columns and their titles, in order; the period column shows its period type's text.
    void SetColumns(const QList<TBatchColumn>& columns, const QStringList& titles);
    // Where a column is shown (-1: not in this layout).
    int ColumnOf(TBatchColumn column) const;

    void SetRows(const QList<TBatchRow>* rows, int defaultBatchId, TtvnPeriodType periodType);
    // The default batch changed: its colour moves.
    void SetDefaultBatchID(int id);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const QList<TBatchRow>* rows_ = nullptr;
    int defaultId_ = -5;
    TtvnPeriodType periodType_ = ptMonthly;
    QList<TBatchColumn> columns_;
    QStringList titles_;
};

class OSTRIVO_ENTRY_EXPORT TBatchTransModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetRows(const QList<TBatchTransRow>* rows);
    // The edition draws the note of a voided transaction yellow with black text.
    bool MarkVoidedNotes = false;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const QList<TBatchTransRow>* rows_ = nullptr;
};
