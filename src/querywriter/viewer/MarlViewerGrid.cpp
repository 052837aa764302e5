// The record grid of the viewer: its exports to the clipboard and to a spreadsheet file, and the
// selection of rows for them.
#include "querywriter/viewer/MarlViewer.h"

#include "components/grid/tvnDBGrid.h"
#include "framework/printing/GridExport.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QItemSelectionModel>
#include <QTemporaryFile>
#include <QUrl>

void TMarlViewerForm::SetAllowSelection(bool on) {
    gridMultiSelect_ = on;
    if (AllowSelectionItem->isChecked() != on)
        AllowSelectionItem->setChecked(on);
    PreviewGrid->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    if (!on && PreviewGrid->selectionModel())
        PreviewGrid->selectionModel()->clearSelection();
}

bool TMarlViewerForm::PrepareGridExport() {
    const bool selectedOnly = gridMultiSelect_ && PreviewGrid->selectionModel() &&
                              !PreviewGrid->selectionModel()->selectedRows().isEmpty();
    // Without a selection to keep, the export reads every row.
    if (!selectedOnly)
        PreviewGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    return selectedOnly;
}

void TMarlViewerForm::FinishGridExport() {
    if (AllowSelectionItem->isChecked())
        PreviewGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void TMarlViewerForm::ExportGridToClipboard(int exportType) {
    PrepareGridExport();
    ExportSelectedGridRows(PreviewGrid, false, exportType, exportType == wwgetTxt ? QStringLiteral(",") : QString());
    FinishGridExport();
}

void TMarlViewerForm::CopyGridAsSylk() { ExportGridToClipboard(wwgetSYLK); }

void TMarlViewerForm::CopyGridAsCsv() { ExportGridToClipboard(wwgetTxt); }

QString TMarlViewerForm::OpenGridAsSpreadsheet() {
    PrepareGridExport();
    const QString text = GridExportText(GridExportTable(PreviewGrid), wwgetSYLK, QString());
    FinishGridExport();
    // A new file of this user's own, not a guessable name in the shared temporary folder.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/ExportXXXXXX.slk"));
    file.setAutoRemove(false);
    if (!file.open())
        return QString();
    file.write(text.toUtf8());
    file.close();
    QDesktopServices::openUrl(QUrl::fromLocalFile(file.fileName()));
    return file.fileName();
}
