/*
 * Shows a list of checks as a printed grid in a preview window. The checks are first copied into
 * an in-memory data set, whose fields supply the grid's columns, and the grid is then printed from
 * it each time the preview asks for its pages. No database is read or written.
 */
#include "activities/checks/PreparedChecksReport.h"

#include "activities/checks/CheckInterchangeExport.h"
#include "components/printing/Prtgrid.h"
#include "framework/genutil/GenUtilPrinting.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"

#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace activities {

void FillPreparedChecks(const std::vector<TMemberCheck>& checks, TClientDataSet& rows) {
    // Closing and clearing the definitions first lets a data set that was already filled be used
    // again; otherwise the fields would be added a second time.
    rows.Close();
    rows.FieldDefs().Clear();
    const std::pair<const char*, int> text[] = {{"Name", 60},  {"Code", 35},  {"Created", 10}, {"Check Date", 10},
                                                {"Mail", 1},   {"Address 1", 50}, {"Address 2", 50}, {"City", 35},
                                                {"ST", 2},     {"ZIP", 10}};
    for (const auto& [name, size] : text)
        rows.FieldDefs().Add(QString::fromLatin1(name), TFieldType::ftString, size);
    rows.FieldDefs().Add(QStringLiteral("Amount"), TFieldType::ftCurrency);
    rows.CreateDataSet();
    auto date = [](const QDateTime& d) { return d.date().toString(QStringLiteral("MM/dd/yyyy")); };
    for (const TMemberCheck& c : checks) {
        rows.Append();
        rows.FieldByName(QStringLiteral("Name"))->SetAsString(CheckName(c));
        rows.FieldByName(QStringLiteral("Code"))->SetAsString(c.AutoCheckCode);
        rows.FieldByName(QStringLiteral("Created"))->SetAsString(date(c.CreationDate));
        rows.FieldByName(QStringLiteral("Check Date"))->SetAsString(date(c.CheckDate));
        // Cut to one character to fit the field's width of 1.
        rows.FieldByName(QStringLiteral("Mail"))->SetAsString(c.Mail.left(1));
        rows.FieldByName(QStringLiteral("Address 1"))->SetAsString(c.Address1);
        rows.FieldByName(QStringLiteral("Address 2"))->SetAsString(c.Address2);
        rows.FieldByName(QStringLiteral("City"))->SetAsString(c.City);
        rows.FieldByName(QStringLiteral("ST"))->SetAsString(c.State);
        rows.FieldByName(QStringLiteral("ZIP"))->SetAsString(c.Zip);
        rows.FieldByName(QStringLiteral("Amount"))->SetAsCurrency(c.CheckAmount);
        rows.Post();
    }
    // Appending leaves the cursor at the last row, so it is put back for whoever reads next.
    rows.First();
}

void PreviewPreparedChecks(const std::vector<TMemberCheck>& checks, QWidget* parent) {
    TClientDataSet rows;
    FillPreparedChecks(checks, rows);
    TDataSource source;
    source.SetDataSet(&rows);
    const TScreenPrintHooks& hooks = ScreenPrintHooks();
    // A printer supplied by the hook takes precedence; without a hook a default QPrinter is made.
    std::unique_ptr<QPrinter> printer = hooks.MakePrinter ? hooks.MakePrinter() : std::make_unique<QPrinter>();
    printer->setDocName(QStringLiteral("Prepared Checks"));
    printer->setPageOrientation(QPageLayout::Landscape);
    QPrintPreviewDialog preview(printer.get(), parent);
    preview.setObjectName(QStringLiteral("PreparedChecksPreview"));
    preview.setWindowTitle(QStringLiteral("Prepared Checks"));
    // Qt emits this signal again whenever the preview must be redrawn, for instance after a change
    // of page layout, so each run builds a new grid and rewinds the rows that the previous run has
    // read through. The captured locals stay alive because exec() below does not return until the
    // window closes.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* target) {
        TPrintGrid grid;
        grid.SetGridDataSource(&source);
        grid.SetHeader(QStringLiteral("Prepared Checks"));
        grid.SetDateLabel(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
        grid.SetTargetPrinter(target);
        rows.First();
        grid.Print();
    });
    preview.exec();
}

}  // namespace activities
