#include "entry/batches/BatchGridModels.h"

#include <QColor>

namespace {

const QStringList& BatchTitles() {
    static const QStringList titles{QStringLiteral("Batch Name"), QStringLiteral("Type"), QStringLiteral("Creation Date"),
                                    QStringLiteral("Batch Period"), QStringLiteral("Owner"), QStringLiteral("Closed"),
                                    QStringLiteral("Chg Date"), QStringLiteral("Ref Date"), QStringLiteral("Ref #")};
    return titles;
}

const QStringList& TransTitles() {
    static const QStringList titles{QStringLiteral("Trans Date"), QStringLiteral("Name"), QStringLiteral("SSN"),
                                    QStringLiteral("Description"), QStringLiteral("Amount"), QStringLiteral("Pay Type"),
                                    QStringLiteral("Receipt #"), QStringLiteral("Trans #"), QStringLiteral("Effective Date"),
                                    QStringLiteral("Note"), QStringLiteral("I.O. Code"), QStringLiteral("Act. Code")};
    return titles;
}

QString ShortDate(const QDate& date) { return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString(); }

QVariant Title(const QStringList& titles, int section, Qt::Orientation orientation, int role) {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= titles.size())
        return {};
    return titles[section];
}

}  // namespace

void TBatchRowsModel::SetRows(const QList<TBatchRow>* rows, int defaultBatchId, TtvnPeriodType periodType) {
    beginResetModel();
    rows_ = rows;
    defaultId_ = defaultBatchId;
    periodType_ = periodType;
    endResetModel();
}

void TBatchRowsModel::SetShowJournalDate(bool show) {
    beginResetModel();
    ShowJournalDate = show;
    endResetModel();
}

void TBatchRowsModel::SetDefaultBatchID(int id) {
    defaultId_ = id;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

int TBatchRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !rows_ ? 0 : int(rows_->size());
}

int TBatchRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(BatchTitles().size()) + (ShowJournalDate ? 1 : 0);
}

QVariant TBatchRowsModel::data(const QModelIndex& index, int role) const {
    if (!rows_ || !index.isValid() || index.row() >= rows_->size())
        return {};
    const TBatchRow& b = (*rows_)[index.row()];
    switch (role) {
    case Qt::UserRole: return b.ID;
    case Qt::CheckStateRole: return index.column() == 5 ? QVariant(b.Closed ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::BackgroundRole:
        // The default batch aqua, a highlighted type lime.
        if (b.ID == defaultId_)
            return QColor(Qt::cyan);
        return b.Highlighted ? QVariant(QColor(Qt::green)) : QVariant();
    case Qt::DisplayRole:
        switch (index.column()) {
        case 0: return b.Code;
        case 1: return b.TypeDescription;
        case 2: return b.Date.toString(QStringLiteral("MM/dd/yyyy hh:mm AP"));
        case 3: return PeriodToString(periodType_, b.Period);
        case 4: return b.Owner;
        case 6: return ShortDate(b.ChargeDate);
        case 7: return ShortDate(b.ReferenceDate);
        case 8: return b.CheckNumber;
        case 9: return ShortDate(b.JournalDate);
        default: return {};
        }
    default: return {};
    }
}

QVariant TBatchRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (ShowJournalDate && section == int(BatchTitles().size()))
        return Title({QStringLiteral("Journal Date")}, 0, orientation, role);
    return Title(BatchTitles(), section, orientation, role);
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
    if (MarkVoidedNotes && t.Voided && index.column() == 9) {
        if (role == Qt::BackgroundRole)
            return QColor(Qt::yellow);
        if (role == Qt::ForegroundRole)
            return QColor(Qt::black);
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0: return ShortDate(t.Date);
    case 1: {
        QString name = t.LastName;
        if (!t.FirstName.isEmpty())
            name += QStringLiteral(", ") + t.FirstName + (t.MI.isEmpty() ? QString() : u' ' + t.MI);
        return name;
    }
    case 2: return t.MemberNumber;
    case 3: return t.ActivityCode;
    case 4: return t.Amount;
    case 5: return t.PaymentType;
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
