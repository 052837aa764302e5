#include "app/reports/ViewerTaxStatement.h"

#include "entry/maintenance/TaxSummary.h"
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/vocabulary/mpqTypes.h"

#include <QDateTime>

TViewerTaxStatement::TViewerTaxStatement(TViewerSource viewer) : viewer_(std::move(viewer)) {}

bool TViewerTaxStatement::Prepare(TMarlViewerForm& viewer, const TTaxStatementRequest& request) {
    if (!viewer.OpenMarloxReport(TaxStatementReportFile(), QString(), false, false))
        return false;
    // The viewer's between takes both bounds, and the year ends before 1 January of the next: the
    // upper bound is the year's last second (transactions are dated to the day).
    const TTaxYearRange year = TaxYearRange(request.Year);
    const QStringList bounds{year.First.toString(Qt::ISODate),
                             QDateTime(year.BeforeNext.addDays(-1), QTime(23, 59, 59)).toString(Qt::ISODate)};
    bool dated = false;
    try {
        dated = viewer.SetMarloxFilter(DateField(), 1, mrwIsBetween, bounds, QString(), false);
    } catch (const EmpqError&) {
    }
    if (!dated)
        MessageDlg(TaxReportOutOfDateText(), mtWarning, TMsgDlgButtons{mbOK});
    // Without these two the statement would show other members' payments or empty items: a report
    // lacking them fails with the viewer's message.
    viewer.SetMarloxFilter(MemberField(), 1, mrwIsEqual, QString::number(request.MemberTableID), QString(), false);
    viewer.SetMarloxFilter(AmountField(), 1, mrwIsNotEqual, QStringLiteral("0"), QString(), false);
    viewer.EditReportLabel(QStringLiteral("YearLabel"), QString::number(request.Year));
    return true;
}

void TViewerTaxStatement::Show(const TTaxStatementRequest& request) {
    TMarlViewerForm& viewer = viewer_();
    if (Prepare(viewer, request))
        viewer.DisplayOrPrintMarloxReport(true, false, true, true, false, false, false);
}

bool TViewerTaxStatement::WritePdf(const TTaxStatementRequest& request, const QString& fileName) {
    TMarlViewerForm& viewer = viewer_();
    if (!Prepare(viewer, request))
        return false;
    // Nobody is there to answer the report's own questions.
    viewer.mrwReport1.DisplayParams = false;
    return !viewer.PrintMarloxReportToPDF(fileName, true).isEmpty();
}
