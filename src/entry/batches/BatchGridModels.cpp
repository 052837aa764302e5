/*
 * Presents batches and their transactions as two flat, read-only Qt table models. Both hold only a
 * pointer to a list owned elsewhere, so that list must outlive its use here, and SetRows must be
 * called again when its contents change. The batch model maps positions to fields through a
 * configurable column list, while the transaction model has fixed positions tied to TransTitles.
 */
#include "entry/batches/BatchGridModels.h"

#include "platform/data/FormatSettings.h"

#include <QColor>

namespace {


// The position of a title is the column number that TBatchTransModel::data switches on, so a title
// can't be moved or inserted without changing the cases there, including the note's column 9.
const QStringList& TransTitles() {
    static const QStringList titles{QStringLiteral("Trans Date"), QStringLiteral("Name"), QStringLiteral("SSN"),
                                    QStringLiteral("Description"), QStringLiteral("Amount"), QStringLiteral("Pay Type"),
                                    QStringLiteral("Receipt #"), QStringLiteral("Trans #"), QStringLiteral("Effective Date"),
                                    QStringLiteral("Note"), QStringLiteral("I.O. Code"), QStringLiteral("Act. Code")};
    return titles;
}

QString ShortDate(const QDate& date) { return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString(); }

// Shared by both models. A section beyond the titles gives an empty value, so a title list shorter
// than the columns leaves blank headers.
QVariant Title(const QStringList& titles, int section, Qt::Orientation orientation, int role) {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= titles.size())
        return {};
    return titles[section];
}

}  // namespace

TBatchRowsModel::TBatchRowsModel(QObject* parent) : QAbstractTableModel(parent) {
    SetColumns(GenericColumns(), {QStringLiteral("Batch Name"), QStringLiteral("Type"), QStringLiteral("Creation Date"),
                                  QStringLiteral("Batch Period"), QStringLiteral("Owner"), QStringLiteral("Closed"),
                                  QStringLiteral("Chg Date"), QStringLiteral("Ref Date"), QStringLiteral("Ref #")});
}

QList<TBatchColumn> TBatchRowsModel::GenericColumns() {
    return {bcName, bcTypeDescription, bcCreationDate, bcPeriod, bcOwner, bcClosed, bcChargeDate, bcReferenceDate,
            bcReferenceNumber};
}

// Titles are matched to columns by position only, so both lists must have the same order. The
// reset makes attached views drop what they hold about the old columns.
void TBatchRowsModel::SetColumns(const QList<TBatchColumn>& columns, const QStringList& titles) {
    beginResetModel();
    columns_ = columns;
    titles_ = titles;
    endResetModel();
}

// Gives -1 for a column that is not shown, which callers must expect after SetColumns.
int TBatchRowsModel::ColumnOf(TBatchColumn column) const { return int(columns_.indexOf(column)); }

// A null pointer is allowed and shows as an empty table.
void TBatchRowsModel::SetRows(const QList<TBatchRow>* rows, int defaultBatchId, TtvnPeriodType periodType) {
    beginResetModel();
    rows_ = rows;
    defaultId_ = defaultBatchId;
    periodType_ = periodType;
    endResetModel();
}

void TBatchRowsModel::SetDefaultBatchID(int id) {
    defaultId_ = id;
    // Repaints backgrounds without a reset, so views keep selection and scroll position. With no
    // rows the last index would be row -1, hence the test.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

int TBatchRowsModel::rowCount(const QModelIndex& parent) const {
    // A valid parent means a cell, and cells of a flat table have no children.
    return parent.isValid() || !rows_ ? 0 : int(rows_->size());
}

int TBatchRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant TBatchRowsModel::data(const QModelIndex& index, int role) const {
    if (!rows_ || !index.isValid() || index.row() >= rows_->size() || index.column() >= columns_.size())
        return {};
    const TBatchRow& b = (*rows_)[index.row()];
    const TBatchColumn column = columns_[index.column()];
    switch (role) {
    // The batch key is available from any column, so a selected cell is enough to identify its
    // batch.
    case Qt::UserRole: return b.ID;
    // An empty value, unlike Unchecked, keeps views from drawing a check box in the other columns.
    case Qt::CheckStateRole: return column == bcClosed ? QVariant(b.Closed ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::TextAlignmentRole:
        return column == bcTotalCount || column == bcTotalReceived ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    // The default batch is tested first, so its colour wins when its type is highlighted too.
    case Qt::BackgroundRole:
        // The default batch aqua, a highlighted type lime.
        if (b.ID == defaultId_)
            return QColor(Qt::cyan);
        return b.Highlighted ? QVariant(QColor(Qt::green)) : QVariant();
    case Qt::DisplayRole:
        switch (column) {
        case bcName: return b.Code;
        case bcTypeDescription:
        case bcDescription: return b.TypeDescription;
        case bcCreationDate: return b.Date.toString(QStringLiteral("MM/dd/yyyy hh:mm AP"));
        case bcPeriod: return PeriodToString(periodType_, b.Period);
        case bcOwner: return b.Owner;
        // Shown by its check box alone, without text beside it.
        case bcClosed: return {};
        case bcChargeDate: return ShortDate(b.ChargeDate);
        case bcReferenceDate: return ShortDate(b.ReferenceDate);
        case bcReferenceNumber:
        case bcCheckNumber: return b.CheckNumber;
        case bcJournalDate: return ShortDate(b.JournalDate);
        case bcBatchType: return b.TypeCode;
        case bcTotalCount: return FormatNumberPattern(QStringLiteral("#,##0"), double(b.TotalCount));
        case bcTotalReceived: return FormatNumberPattern(QStringLiteral("$#,##0.00;-$#,##0.00"), b.TotalReceived);
        case bcLastTransactionDate: return ShortDate(b.LastTransactionDate);
        }
        return {};
    default: return {};
    }
}

QVariant TBatchRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    return Title(titles_, section, orientation, role);
}

void TBatchTransModel::SetRows(const QList<TBatchTransRow>* rows) {
    beginResetModel();
    rows_ = rows;
    endResetModel();
}

int TBatchTransModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !rows_ ? 0 : int(rows_->size());
}

int TBatchTransModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(TransTitles().size()); }

QVariant TBatchTransModel::data(const QModelIndex& index, int role) const {
    if (!rows_ || !index.isValid() || index.row() >= rows_->size())
        return {};
    const TBatchTransRow& t = (*rows_)[index.row()];
    if (role == Qt::UserRole)
        return t.ID;
    // A voided transaction is marked on its note ("*Voided on ...*"), and says so on every cell.
    if (MarkVoidedNotes && t.Voided) {
        if (role == Qt::ToolTipRole)
            return QStringLiteral("This payment was voided");
        if (index.column() == 9 && role == Qt::BackgroundRole)
            return QColor(Qt::yellow);
        if (index.column() == 9 && role == Qt::ForegroundRole)
            return QColor(Qt::black);
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0: return ShortDate(t.Date);
    // Last name Smith, first name Ann and initial B give "Smith, Ann B". Without a first name the
    // initial is left out as well.
    case 1: {
        QString name = t.LastName;
        if (!t.FirstName.isEmpty())
            name += QStringLiteral(", ") + t.FirstName + (t.MI.isEmpty() ? QString() : u' ' + t.MI);
        return name;
    }
    case 2: return t.MemberNumber;
    // Falls back to the code when there is no description, as the payment type below does.
    case 3: return t.ActivityDescription.isEmpty() ? t.ActivityCode : t.ActivityDescription;
    case 4: return t.Amount;
    case 5: return t.PaymentTypeDescription.isEmpty() ? t.PaymentType : t.PaymentTypeDescription;
    case 6: return t.ReceiptNumber;
    case 7: return QString::number(t.Number);
    case 8: return ShortDate(t.EffectiveDate);
    case 9: return t.Note;
    case 11: return t.ActivityCode;
    default: return {};
    }
}

QVariant TBatchTransModel::headerData(int section, Qt::Orientation orientation, int role) const {
    return Title(TransTitles(), section, orientation, role);
}
