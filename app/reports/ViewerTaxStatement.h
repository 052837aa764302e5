#pragma once
// "Tax Summary"'s statement "TaxStatement.mrw" as a quick report of the main window: opened from the
// report folders for the printer job "Reports", filtered to the member, the tax year and the items
// with an amount, its "YearLabel" set to the year, and previewed, or written to a PDF file through
// the viewer that runs the main window's quick reports.
#include "entry/maintenance/TaxStatementReport.h"
#include "querywriter/viewer/MarlViewer.h"

#include <functional>

class TCustomMainForm;

class TViewerTaxStatement : public ITaxStatementReport {
public:
    // The viewer, ready with the report folders, each time the statement is written to a file.
    using TViewerSource = std::function<TMarlViewerForm&()>;
    explicit TViewerTaxStatement(TViewerSource viewer);

    void Show(const TTaxStatementRequest& request) override;
    bool WritePdf(const TTaxStatementRequest& request, const QString& fileName) override;

    // The report's fields the statement filters on.
    static QString DateField() { return QStringLiteral("transaction_date"); }
    static QString MemberField() { return QStringLiteral("member_table_id"); }
    static QString AmountField() { return QStringLiteral("item_amount"); }
    // The printer job the statement is printed for.
    static QString PrinterJob() { return QStringLiteral("Reports"); }

private:
    // Opens the report through the main window and applies the request; false when the report
    // could not be opened.
    bool Prepare(TCustomMainForm& main, const TTaxStatementRequest& request);
    TViewerSource viewer_;
};
