#include "app/reports/ViewerTaxStatement.h"

#include "entry/maintenance/TaxSummary.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/vocabulary/mpqTypes.h"
#include "shell/mainwindow/CustMAIN.h"

#include <QDateTime>

namespace {

TCustomMainForm& StatementMainForm() {
    TCustomMainForm* main = TCustomMainForm::Instance();
    if (!main)
        throw EDatabaseError(QStringLiteral("Reports are run from the main window, which is not open."));
    return *main;
}

}  // namespace

TViewerTaxStatement::TViewerTaxStatement(TViewerSource viewer) : viewer_(std::move(viewer)) {}

bool TViewerTaxStatement::Prepare(TCustomMainForm& main, const TTaxStatementRequest& request) {
    // The main window's quick report: the custom folder first, then the standard one, and the
    // printer of the "Reports" job made current once the report opened.
    if (!main.InitializeMarloxReport(TaxStatementReportFile(), false, PrinterJob(), false))
        return false;
    // The viewer's between takes both bounds, and the year ends before 1 January of the next: the
    // upper bound is the year's last second (transactions are dated to the day).
    const TTaxYearRange year = TaxYearRange(request.Year);
    const QStringList bounds{year.First.toString(Qt::ISODate),
                             QDateTime(year.BeforeNext.addDays(-1), QTime(23, 59, 59)).toString(Qt::ISODate)};
    bool dated = false;
    try {
        dated = main.SetMarloxFilter(DateField(), 1, mrwIsBetween, bounds);
    } catch (const EmpqError&) {
    }
    if (!dated)
        MessageDlg(TaxReportOutOfDateText(), mtWarning, TMsgDlgButtons{mbOK});
    // Without these two the statement would show other members' payments or empty items: a report
    // lacking them fails with the viewer's message.
    main.SetMarloxFilter(MemberField(), 1, mrwIsEqual, QString::number(request.MemberTableID));
    main.SetMarloxFilter(AmountField(), 1, mrwIsNotEqual, QStringLiteral("0"));
    main.EditReportLabel(QStringLiteral("YearLabel"), QString::number(request.Year));
    return true;
}

void TViewerTaxStatement::Show(const TTaxStatementRequest& request) {
    TCustomMainForm& main = StatementMainForm();
    if (Prepare(main, request))
        main.DisplayOrPrintMRWReport(true, false, true, false, false);
}

bool TViewerTaxStatement::WritePdf(const TTaxStatementRequest& request, const QString& fileName) {
    TCustomMainForm& main = StatementMainForm();
    if (!Prepare(main, request))
        return false;
    TMarlViewerForm& viewer = viewer_();
    // Nobody is there to answer the report's own questions.
    viewer.mrwReport1.DisplayParams = false;
    return !viewer.PrintMarloxReportToPDF(fileName, true).isEmpty();
}
