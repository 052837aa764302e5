/*
 * Connects the general screen-printing routines to the component grids. Each hook receives a plain
 * widget or data source and finds out itself whether it can serve it. A TtvnDBGrid goes out
 * through ExportGrid, while a bare data source is printed by a temporary TPrintGrid set up by
 * ConfigurePrintGrid1.
 */
#include "components/printing/ComponentPrintHooks.h"

#include "components/printing/Prtgrid.h"
#include "components/grid/tvnDBGrid.h"
#include "framework/printing/GridExport.h"

#include <QApplication>

void ConfigurePrintGrid1(TPrintGrid& grid) {
    grid.setObjectName(QStringLiteral("PrintGrid1"));
    grid.SetLeftMargin(30);
    grid.SetTopMargin(40);
    grid.SetRightMargin(30);
    grid.SetBottomMargin(40);
    QFont font(QStringLiteral("Segoe UI"));
    font.setPointSize(10);  // 13 pixels at 96 pixels per inch
    grid.SetTitleFont(font);
    grid.SetHeaderFont(font);
    grid.SetLinesFont(font);
    grid.SetPrintMgrTitle(QStringLiteral("PrintGrid1"));
    grid.SetHeaderAlignment(pgaCenter);
    grid.SetPrintToFile(false);
    grid.SetFromPage(1);
    // Pages 1 to 1000 are the same range that TPrintGrid::PrintDialog starts from.
    grid.SetToPage(1000);
    grid.SetBorder(true);
    grid.SetColLines(true);
    grid.SetRowLines(false);
    grid.SetHorizontalGap(2);
    grid.SetVerticalGapPct(20);
    grid.SetPageNumberPos(pnTopRight);
    grid.SetPageNumberLabel(QStringLiteral("Page: "));
    grid.SetDatePos(pnTopLeft);
}

// The hooks come in by value and only three members are replaced, so the other settings of the
// caller pass through unchanged.
TScreenPrintHooks ComponentScreenPrintHooks(TScreenPrintHooks base) {
    base.ComponentGridDataSource = [](QWidget* control) -> TDataSource* {
        auto* grid = qobject_cast<TtvnDBGrid*>(control);
        // A grid without a data set answers null, just as a widget of another class does.
        return grid && grid->DataSet() ? grid->DataSource() : nullptr;
    };
    base.PrintComponentGrid = [](QWidget* control, const QString&) {
        auto* grid = qobject_cast<TtvnDBGrid*>(control);
        // False tells the caller that nothing was printed because the widget is no TtvnDBGrid.
        if (!grid)
            return false;
        ExportGrid(grid, false, wwgetHTML, QString(), QString(), false, true, QString());
        return true;
    };
    base.PrintDataSource = [](TDataSource* source, const QString& title, const QString& dateText) {
        TPrintGrid grid;
        ConfigurePrintGrid1(grid);
        grid.SetGridDataSource(source);
        grid.SetHeader(title);
        grid.SetDateLabel(dateText);
        grid.Print();
    };
    return base;
}

void InstallComponentPrintHooks() { SetScreenPrintHooks(ComponentScreenPrintHooks(ScreenPrintHooks())); }
