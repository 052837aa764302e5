/*
 * Turns the records of a shared rights data set into a filtered, sorted table for a Qt view and
 * writes each edit straight back. Reload scans the data set, keeps what Accepts lets through and
 * sorts the copies, which is all the view reads. An edit runs from setData through WriteField,
 * which finds the record by the bookmark kept in the row and posts it, and then Reload runs again.
 * Row numbers therefore hold only until the next write. The data set, page and view settings are
 * held by reference, so they must outlive the model, and a changed setting shows only after
 * Reload.
 */
#include "shell/security/RightsPageModel.h"

#include "db/access/NoBDE.h"
#include "platform/data/Field.h"

#include <algorithm>
#include <tuple>

namespace {

// A column the query lacks reads as empty text. Trimming matters because Accepts compares whole
// strings, so a padded name would miss its page.
QString Text(TDataSet& set, const QString& column) {
    TField* field = set.FindField(column);
    return field ? field->AsString().trimmed() : QString();
}

}  // namespace

// Spacing and case are ignored, so " dues " gives 1. Empty and unlisted types both give 0, which
// AddRow can then store in SUPEROBJECT_INT.
int ApplicationTypeOrdinal(const QString& applicationType) {
    const QString type = applicationType.trimmed().toUpper();
    if (type == QStringLiteral("DUES"))
        return 1;
    if (type == QStringLiteral("REFERRAL"))
        return 2;
    if (type == QStringLiteral("APPRENTICE"))
        return 3;
    return 0;
}

TRightsPageModel::TRightsPageModel(TQuery& rights, const TRightsPage& page, const TRightsView& view,
                                   const QString& applicationType, bool hasSuperObjectInt, QObject* parent)
    : QAbstractTableModel(parent), rights_(rights), page_(page), view_(view), applicationType_(applicationType),
      hasSuperObjectInt_(hasSuperObjectInt) {}

bool TRightsPageModel::Accepts(const Row& row) const {
    if (page_.name == QStringLiteral("Objects")) {
        if (view_.hideSpecialItems && IsSpecialRightsRow(row.object, row.subObject))
            return false;
    } else {
        if (!page_.objectName.isEmpty() && row.object.compare(page_.objectName, Qt::CaseInsensitive) != 0)
            return false;
        if (row.subObject.compare(page_.subObjectName, Qt::CaseInsensitive) != 0)
            return false;
    }
    // With no single role chosen, the page test above decides alone.
    if (view_.oneRole.isEmpty())
        return true;
    const QString role = row.role.toUpper();
    if (role == view_.oneRole.toUpper() || role == QStringLiteral("DEFAULT"))
        return true;
    // With oneRole "CLERK" and parent "OFFICE", the Objects page keeps the rows of CLERK, DEFAULT
    // and OFFICE, while the other pages keep only CLERK and DEFAULT.
    return page_.name == QStringLiteral("Objects") && !view_.parentOfOneRole.isEmpty() &&
           role == view_.parentOfOneRole.toUpper();
}

void TRightsPageModel::Reload() {
    beginResetModel();
    rows_.clear();
    if (rights_.Active()) {
        // The scan moves the cursor that other users of the data set share, so its place is
        // remembered here. An empty set has no record to return to and gets a null bookmark.
        const TBookmark current = rights_.IsEmpty() ? TBookmark{} : rights_.GetBookmark();
        rights_.DisableControls();
        rights_.First();
        while (!rights_.Eof()) {
            Row row{rights_.GetBookmark().Id, Text(rights_, QStringLiteral("ROLE_NAME")),
                    Text(rights_, QStringLiteral("OBJECT_NAME")), Text(rights_, QStringLiteral("SUBOBJECT_NAME")),
                    rights_.FieldByName(QStringLiteral("FLAGS"))->AsInteger()};
            if (Accepts(row))
                rows_.push_back(row);
            rights_.Next();
        }
        if (!current.IsNull() && rights_.BookmarkValid(current))
            rights_.GotoBookmark(current);
        rights_.EnableControls();
    }
    // The page's own order: by role first on the Objects page, by sub-object on the object pages.
    auto key = [this](const Row& r) -> std::tuple<QString, QString, QString> {
        if (page_.name == QStringLiteral("Objects"))
            return {r.role, r.object, r.subObject};
        // Accepts has already matched the sub-object, so apart from letter case the object and
        // then the role decide the order here.
        if (page_.objectName.isEmpty())
            return {r.subObject, r.object, r.role};
        return {r.object, r.subObject, r.role};
    };
    // The comparison is case-sensitive, and rows with equal keys stay in data set order.
    std::stable_sort(rows_.begin(), rows_.end(), [&](const Row& a, const Row& b) { return key(a) < key(b); });
    endResetModel();
}

QVariant TRightsPageModel::Value(int row, const QString& column) const {
    if (row < 0 || row >= int(rows_.size()))
        return {};
    const Row& r = rows_[size_t(row)];
    if (column == QStringLiteral("ROLE_NAME"))
        return r.role;
    if (column == QStringLiteral("OBJECT_NAME"))
        return r.object;
    if (column == QStringLiteral("SUBOBJECT_NAME"))
        return r.subObject;
    if (column == QStringLiteral("FLAGS"))
        return r.flags;
    return {};
}

// Any title other than "Role" and "Sub Object" maps to OBJECT_NAME, so a page with a new kind of
// text column needs a branch here.
QString TRightsPageModel::ColumnOfText(const QString& textColumn) const {
    if (textColumn == QStringLiteral("Role"))
        return QStringLiteral("ROLE_NAME");
    if (textColumn == QStringLiteral("Sub Object"))
        return QStringLiteral("SUBOBJECT_NAME");
    return QStringLiteral("OBJECT_NAME");
}

int TRightsPageModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

// Text columns come first and the boxes follow, a layout that the other methods rely on when they
// convert indexes. With 2 text columns, column 5 is box 3, counted from 0.
int TRightsPageModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(page_.textColumns.size() + page_.boxes.size());
}

QVariant TRightsPageModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < page_.textColumns.size())
        return page_.textColumns[section];
    const TRightFlagBox* box = RightFlagBoxNamed(page_.boxes.value(section - page_.textColumns.size()));
    return box ? box->caption : QString();
}

QVariant TRightsPageModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return {};
    const int textCount = int(page_.textColumns.size());
    if (index.column() < textCount) {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return Value(index.row(), ColumnOfText(page_.textColumns[index.column()]));
        return {};
    }
    const TRightFlagBox* box = RightFlagBoxNamed(page_.boxes.value(index.column() - textCount));
    if (role == Qt::CheckStateRole && box)
        return RightFlagBoxTicked(rows_[size_t(index.row())].flags, box->bit) ? Qt::Checked : Qt::Unchecked;
    return {};
}

Qt::ItemFlags TRightsPageModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.column() < page_.textColumns.size())
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable;
}

// Finds a row again after Reload has rebuilt and sorted the rows; -1 means that the filter no
// longer keeps it.
int TRightsPageModel::RowOfBookmark(qint64 bookmark) const {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].bookmark == bookmark)
            return int(i);
    return -1;
}

// Needs a valid row, which setData has checked, and leaves the shared cursor on the edited record.
void TRightsPageModel::WriteField(int row, const QString& column, const QVariant& value) {
    rights_.GotoBookmark(TBookmark{rows_[size_t(row)].bookmark});
    rights_.Edit();
    TField* field = rights_.FieldByName(column);
    if (column == QStringLiteral("FLAGS"))
        field->SetAsInteger(value.toInt());
    else
        field->SetAsString(value.toString().trimmed());
    try {
        rights_.Post();
    } catch (...) {
        // A failed Post can leave the record in edit state, so the edit is dropped before Reload
        // moves the cursor. The error then goes on to the caller.
        if (rights_.IsEditing())
            rights_.Cancel();
        Reload();
        throw;
    }
}

bool TRightsPageModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return false;
    const int textCount = int(page_.textColumns.size());
    // Taken before the write, because Reload replaces rows_ and the edited row may sort to another
    // place.
    const qint64 bookmark = rows_[size_t(index.row())].bookmark;
    if (index.column() < textCount) {
        if (role != Qt::EditRole)
            return false;
        WriteField(index.row(), ColumnOfText(page_.textColumns[index.column()]), value);
    } else {
        if (role != Qt::CheckStateRole)
            return false;
        const TRightFlagBox* box = RightFlagBoxNamed(page_.boxes.value(index.column() - textCount));
        if (!box)
            return false;
        // Only Qt::Checked ticks the box; a partially checked value clears it.
        const bool ticked = value.toInt() == Qt::Checked;
        WriteField(index.row(), QStringLiteral("FLAGS"), RebuiltRightFlags(rows_[size_t(index.row())].flags, box->bit, ticked));
    }
    Reload();
    const int row = RowOfBookmark(bookmark);
    // Changing the role or object can take the row off this page. The write still succeeded, so
    // the result is true either way.
    if (row >= 0)
        emit dataChanged(this->index(row, 0), this->index(row, columnCount() - 1));
    return true;
}

void TRightsPageModel::SetBox(int row, const QString& boxName, bool ticked) {
    // For a box the page does not have, indexOf gives -1 and the column becomes the last text
    // column, where setData refuses the check role, so nothing is written.
    const int column = int(page_.textColumns.size() + page_.boxes.indexOf(boxName));
    setData(index(row, column), ticked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

int TRightsPageModel::AddRow(const QString& role, const QString& objectName) {
    rights_.Append();
    if (!applicationType_.isEmpty())
        rights_.FieldByName(QStringLiteral("SUPEROBJECT_NAME"))->SetAsString(applicationType_);
    if (hasSuperObjectInt_ && rights_.FindField(QStringLiteral("SUPEROBJECT_INT")))
        rights_.FieldByName(QStringLiteral("SUPEROBJECT_INT"))->SetAsInteger(ApplicationTypeOrdinal(applicationType_));
    if (!page_.objectName.isEmpty())
        rights_.FieldByName(QStringLiteral("OBJECT_NAME"))->SetAsString(page_.objectName);
    // Runs after the page's own object has been set, so a name passed by the caller replaces it.
    if (!objectName.isEmpty())
        rights_.FieldByName(QStringLiteral("OBJECT_NAME"))->SetAsString(objectName);
    if (!page_.subObjectName.isEmpty())
        rights_.FieldByName(QStringLiteral("SUBOBJECT_NAME"))->SetAsString(page_.subObjectName);
    rights_.FieldByName(QStringLiteral("FLAGS"))->SetAsInteger(page_.newRowFlags);
    // The one role on show wins over the argument, so that the new row passes the role filter.
    const QString rowRole = !view_.oneRole.isEmpty() ? view_.oneRole : role;
    if (!rowRole.isEmpty())
        rights_.FieldByName(QStringLiteral("ROLE_NAME"))->SetAsString(rowRole);
    try {
        rights_.Post();
    } catch (...) {
        if (rights_.IsEditing())
            rights_.Cancel();
        throw;
    }
    // Read while the cursor is still on the posted record, since Reload rebuilds the rows and the
    // new one is found by this id.
    const qint64 bookmark = rights_.GetBookmark().Id;
    Reload();
    return RowOfBookmark(bookmark);
}

void TRightsPageModel::DeleteRow(int row) {
    if (row < 0 || row >= int(rows_.size()))
        return;
    rights_.GotoBookmark(TBookmark{rows_[size_t(row)].bookmark});
    rights_.Delete();
    Reload();
}
