#pragma once
// "Tax Summary"'s statement "TaxStatement.mrw" through the quick report viewer: the report is opened
// from the report folders, filtered to the member, the tax year and the items with an amount, its
// "YearLabel" set to the year, and previewed or written to a PDF file.
#include "entry/maintenance/TaxStatementReport.h"
#include "querywriter/viewer/MarlViewer.h"

#include <functional>

class TViewerTaxStatement : public ITaxStatementReport {
public:
    // The viewer, ready with the report folders, each time the statement is asked for.
    using TViewerSource = std::function<TMarlViewerForm&()>;
    explicit TViewerTaxStatement(TViewerSource viewer);

    void Show(const TTaxStatementRequest& request) override;
    bool WritePdf(const TTaxStatementRequest& request, const QString& fileName) override;

    // The report's fields the statement filters on.
    static QString DateField() { return QStringLiteral("transaction_date"); }
    static QString MemberField() { return QStringLiteral("member_table_id"); }
    static QString AmountField() { return QStringLiteral("item_amount"); }

private:
    // Opens the report and applies the request; false when the report could not be opened.
    bool Prepare(TMarlViewerForm& viewer, const TTaxStatementRequest& request);
    TViewerSource viewer_;
};
