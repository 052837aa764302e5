/*
 * Prints a list widget through the program's grid printing, which works on data sets. The texts
 * are copied into a temporary in-memory data set, which is then put behind a table view that is
 * printed but not shown.
 */
#include "entry/member/DuesOwedDetailPrint.h"

#include "framework/genutil/GenUtil.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/DataSource.h"
#include "records/entry/RecordScreenHost.h"

#include <QTableView>
#include <QTableWidget>

void PrintDuesOwedDetail(const QTableWidget& grid, const QString& title) {
    if (!RecordScreenHost().SelectPrinterJob(QStringLiteral("Screen Prints")))
        return;
    // The grid printer reads data sets: the list's texts become one, a text field per column, each as
    // wide as its longest text so that nothing is cut.
    TClientDataSet rows;
    for (int c = 0; c < grid.columnCount(); ++c) {
        // Starts at 1 so that a column with no text still gets a field of valid width. The cells
        // "Dues" and "Initiation fee" give 14.
        int width = 1;
        for (int r = 0; r < grid.rowCount(); ++r)
            if (const QTableWidgetItem* cell = grid.item(r, c))
                width = qMax(width, int(cell->text().size()));
        const QTableWidgetItem* header = grid.horizontalHeaderItem(c);
        // A column without a header item gets a numbered name, counted from 1: the third becomes
        // COLUMN_3.
        rows.FieldDefs().Add(header ? header->text() : QStringLiteral("COLUMN_%1").arg(c + 1), TFieldType::ftString,
                             width);
    }
    rows.CreateDataSet();
    for (int r = 0; r < grid.rowCount(); ++r) {
        QVariantList values;
        for (int c = 0; c < grid.columnCount(); ++c) {
            const QTableWidgetItem* cell = grid.item(r, c);
            // A missing cell adds an empty text, which keeps the later values in their own
            // columns.
            values << (cell ? cell->text() : QString());
        }
        rows.AppendRecord(values);
    }
    rows.MergeChangeLog();
    rows.First();
    // Each of these objects refers to the one declared before it, so the order matters: on return
    // the view goes first and the data set last.
    TDataSource source;
    source.SetDataSet(&rows);
    TDataSetModel model;
    model.SetDataSource(&source);
    QTableView view;
    view.setModel(&model);
    GenUtils().PrintTable(&view, title);
}
