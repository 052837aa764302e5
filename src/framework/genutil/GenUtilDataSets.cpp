// The data-set and grid members of the general routines object.
#include "framework/genutil/GenUtilSQL.h"

#include "db/access/NoBDE.h"
#include "db/datasets/tvnSQLDataset.h"
#include "framework/controls/GridColumnLine.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/ControlsDisabled.h"
#include "platform/data/DataSource.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>

namespace {

QString FieldNotFound(const char* role, const QString& name) {
    return QString::fromLatin1(role) + QStringLiteral(" \"") + name + QStringLiteral("\" not found.");
}

QString KeyText(const TField& key, bool noQuotes) {
    return noQuotes ? key.AsString() : QuotedSqlText(key.AsString());
}

// Null when the grid has no model or one of another class, a proxy included, so callers must test
// the result.
TDataSetModel* ModelOf(QTableView& grid) {
    return qobject_cast<TDataSetModel*>(grid.model());
}

}  // namespace

TGenUtilsSQL::TGenUtilsSQL() = default;
TGenUtilsSQL::~TGenUtilsSQL() = default;

// Collects the keys of the records whose select field is true; null counts as not selected. The
// checks come before the first move, and DatabaseError must not return, because the pointers are
// used right after. The data set ends on its first record, not on the caller's.
QString TGenUtilsSQL::GetListFromDataset(TDataSet& dataSet, const QString& selectField, const QString& keyField,
                                         bool noQuotes, QChar delimiter) {
    if (!dataSet.Active())
        DatabaseError(QStringLiteral("GetListFromDataset requires an active dataset."));
    TField* key = dataSet.FindField(keyField);
    if (!key)
        DatabaseError(FieldNotFound("KeyField", keyField));
    TField* select = dataSet.FindField(selectField);
    if (!select)
        DatabaseError(FieldNotFound("SelectField", selectField));
    QString list;
    bool first = true;
    {
        TControlsDisabled disabled(dataSet);
        dataSet.First();
        while (!dataSet.Eof()) {
            if (!select->IsNull() && select->AsBoolean()) {
                // A flag rather than a test for an empty list: bare keys "" and "7" give ",7", so
                // the empty key keeps its place.
                if (!first)
                    list += delimiter;
                list += KeyText(*key, noQuotes);
                first = false;
            }
            dataSet.Next();
        }
    }
    dataSet.First();
    return list;
}

// Moves the data set to each selected row in the order selectedRows gives, which need not be top
// to bottom. No step moves it back, so it stays on the last row visited. Without selected rows the
// list is empty and nothing moves.
QString TGenUtilsSQL::GetListFromGrid(QTableView& grid, const QString& keyField, bool noQuotes) {
    TDataSetModel* model = ModelOf(grid);
    TDataSource* source = model ? model->DataSource() : nullptr;
    if (!source)
        DatabaseError(QStringLiteral("GetListFromGrid requires that Grid have a datasource."));
    TDataSet* dataSet = source->DataSet();
    if (!dataSet)
        DatabaseError(QStringLiteral("GetListFromGrid requires that Grid have a datasource with a dataset."));
    if (!dataSet->Active())
        DatabaseError(QStringLiteral("GetListFromGrid requires that Grid have an active dataset."));
    TField* key = dataSet->FindField(keyField);
    if (!key)
        DatabaseError(FieldNotFound("KeyField", keyField));
    QString list;
    if (!grid.selectionModel())
        return list;
    const QModelIndexList rows = grid.selectionModel()->selectedRows();
    TControlsDisabled disabled(*dataSet);
    for (int i = 0; i < rows.size(); ++i) {
        // Model rows count from 0 and record numbers from 1: row 4 is record 5.
        dataSet->SetRecNo(rows[i].row() + 1);
        if (i > 0)
            list += u',';
        list += KeyText(*key, noQuotes);
    }
    return list;
}

// Opens the data set if need be and writes the flag record by record. Each record is posted on its
// own, so after an error the earlier ones are not taken back here. Both ways out end on the first
// record with the cursor restored.
void TGenUtilsSQL::SetSelectField(TDataSet& dataSet, const QString& selectField, bool selected) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    dataSet.DisableControls();
    auto finish = [&] {
        dataSet.First();
        dataSet.EnableControls();
        QApplication::restoreOverrideCursor();
    };
    try {
        dataSet.Open();
        dataSet.First();
        while (!dataSet.Eof()) {
            dataSet.Edit();
            dataSet.FieldByName(selectField)->SetAsBoolean(selected);
            dataSet.Post();
            dataSet.Next();
        }
    } catch (...) {
        // The unfinished edit is dropped before finish() moves to the first record, so the move
        // does not meet a half-changed record.
        if (dataSet.IsEditing())
            dataSet.Cancel();
        finish();
        throw;
    }
    finish();
}

// An empty list gives an empty text, so a caller building an SQL "IN (...)" must handle that case
// itself.
QString TGenUtilsSQL::MakeQuotedList(const QStringList& items) const {
    QStringList quoted;
    quoted.reserve(items.size());
    for (const QString& item : items)
        quoted << QuotedSqlText(item);
    return quoted.join(u',');
}

// Hides every field first, then shows the ones named in the lines, in line order; an empty list
// therefore leaves all hidden. A line without a width or title keeps the field's present one.
void TGenUtilsSQL::SetFieldsToMatchGrid(TDataSource* source, const QStringList& selectedColumns) {
    TDataSet* dataSet = source ? source->DataSet() : nullptr;
    if (!dataSet)
        return;
    TFields& fields = dataSet->Fields();
    for (int i = 0; i < fields.Count(); ++i)
        fields[i]->SetVisible(false);
    for (int position = 0; position < selectedColumns.size(); ++position) {
        const QString& line = selectedColumns[position];
        TField* field = dataSet->FindField(GridColumnLineField(line));
        if (!field)
            continue;
        if (const std::optional<int> width = GridColumnLineWidth(line))
            field->SetDisplayWidth(*width);
        if (const std::optional<QString> title = GridColumnLineTitle(line))
            field->SetDisplayLabel(*title);
        // Unknown names still use up a position, so there can be more positions than fields: with
        // 3 fields, position 4 becomes index 2.
        field->SetIndex(std::min(position, fields.Count() - 1));
        field->SetVisible(true);
    }
}

// Reads the header in visual order, so columns the user has dragged keep their new places, and
// hands the lines to the other overload. Hidden columns end up as hidden fields.
void TGenUtilsSQL::SetFieldsToMatchGrid(QTableView& grid) {
    TDataSetModel* model = ModelOf(grid);
    if (!model || !model->DataSource())
        return;
    QHeaderView* header = grid.horizontalHeader();
    const int charWidth = std::max(1, QFontMetrics(grid.font()).averageCharWidth());
    QStringList entries;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical))
            continue;
        const TField* field = model->FieldForColumn(logical);
        if (!field)
            continue;
        // Field name, width and title, parted by tabs. The width is in average characters: 85
        // pixels at 7 per character give 12, and a narrower column than one character gives 1.
        entries << field->FieldName() + u'\t' + QString::number(std::max(1, header->sectionSize(logical) / charWidth)) +
                       u'\t' + model->headerData(logical, Qt::Horizontal).toString();
    }
    SetFieldsToMatchGrid(model->DataSource(), entries);
}

void TGenUtilsSQL::Refresh_PreservePosition(QTableView& grid) {
    TDataSetModel* model = ModelOf(grid);
    TDataSet* dataSet = model && model->DataSource() ? model->DataSource()->DataSet() : nullptr;
    if (!dataSet || !dataSet->Active())
        return;
    const int currentRow = model->CurrentRow();
    const int topRow = std::max(0, grid.rowAt(0));
    const int screenLine = currentRow >= 0 ? std::max(1, currentRow - topRow + 1) : 1;
    const TBookmark bookmark = dataSet->GetBookmark();
    // Rows are read anew by a refresh, so the record is found again by its key where the bookmark no
    // longer names it.
    QStringList keyNames;
    QVariantList keyValues;
    for (TField* field : dataSet->DataFields()) {
        if (field->ProviderFlags().Contains(pfInKey)) {
            keyNames << field->FieldName();
            keyValues << field->Value();
        }
    }
    dataSet->Refresh();
    {
        TControlsDisabled disabled(*dataSet);
        // The key values read before the refresh serve only when the bookmark fails. A single key
        // is passed as a plain value, several as a list matching the names joined by ";".
        if (!bookmark.IsNull() && dataSet->BookmarkValid(bookmark))
            dataSet->GotoBookmark(bookmark);
        else if (!keyNames.isEmpty())
            dataSet->Locate(keyNames.join(u';'), keyValues.size() == 1 ? keyValues[0] : QVariant(keyValues));
        // Back by the lines above the record and forward by as many as were really gone back, so that
        // the same record stays current also near the top of the data set.
        const int back = dataSet->MoveBy(-(screenLine - 1));
        dataSet->MoveBy(-back);
    }
    const int row = model->CurrentRow();
    if (row >= 0) {
        grid.setCurrentIndex(model->index(row, std::max(0, grid.currentIndex().column())));
        grid.verticalScrollBar()->setValue(std::max(0, row - (screenLine - 1)));
    }
}

// `changed` is only ever set to true here, so the caller must start it at false and can carry it
// over several data sets.
void TGenUtilsSQL::FetchNSync(TDataSet& dataSet, bool& changed) {
    auto* sqlDataSet = dynamic_cast<TtvnSQLDataSet*>(&dataSet);
    if (sqlDataSet && !sqlDataSet->FetchOnDemand) {
        sqlDataSet->FetchOnDemand = true;
        changed = true;
    }
}

// The query is made at the first call and kept, so a later change of CheckCountryDatabaseName has
// no effect on it. Closing it first also covers an earlier call that ended in an exception while
// it was open. A state without a row gives "UNKNOWN".
QString TGenUtilsSQL::GetCountryCode(const QString& stateCode) {
    if (!checkCountryQuery_) {
        checkCountryQuery_ = std::make_unique<TLiteQuery>();
        checkCountryQuery_->SetName(QStringLiteral("CheckCountryQuery"));
        checkCountryQuery_->SetDatabaseName(CheckCountryDatabaseName);
        checkCountryQuery_->SetSQL({QStringLiteral("select S.COUNTRY_CODE FROM STATE S"),
                                    QStringLiteral("WHERE S.STATE_CODE = :STATE_CODE")});
    }
    checkCountryQuery_->Close();
    checkCountryQuery_->ParamByName(QStringLiteral("STATE_CODE")).SetAsString(stateCode);
    checkCountryQuery_->Open();
    const QString code = checkCountryQuery_->Eof()
                             ? QStringLiteral("UNKNOWN")
                             : checkCountryQuery_->FieldByName(QStringLiteral("COUNTRY_CODE"))->AsString();
    checkCountryQuery_->Close();
    return code;
}
