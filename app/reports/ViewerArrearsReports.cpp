/*
 * Turns an arrears request into one run of the report viewer. Prepare opens the report and puts
 * the request's filters, member keys and texts on it; Show then previews or prints it, and
 * WritePdf writes it to a file. What Prepare sets is held by the viewer, which the source hands
 * out by reference, so output has to follow Prepare on the same viewer. MainWindowReportViewer is
 * such a source.
 */
#include "app/reports/ViewerArrearsReports.h"

#include "framework/forms/ShellServices.h"
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/viewer/ViewerReportWriter.h"
#include "shell/mainwindow/CustMAIN.h"
#include "shell/mainwindow/NotInThisBuild.h"
#include "shell/mainwindow/reports/ReportWriter.h"
#include "querywriter/sql/PowerQuery.h"
#include "querywriter/vocabulary/mpqTypes.h"

#include <QRegularExpression>

TArrearsReportFilter ParseArrearsReportFilter(const QString& filter) {
    // The two-character signs stand before the single ones so that "Age <= 5" yields "<=" and "5";
    // with "<" tried first the value would become "= 5". The field is one run of non-blanks, so a
    // name with a space in it does not match and raises the error.
    static const QRegularExpression shape(QStringLiteral(R"(^\s*(\S+)\s*(<=|>=|<>|=|<|>|NOT\s+LIKE\b|LIKE\b)\s*(.*)$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = shape.match(filter);
    if (!match.hasMatch())
        throw EmpqError(QStringLiteral("Error: The report filter \"") + filter + QStringLiteral("\" cannot be read"));
    QString oper = match.captured(2).toUpper();
    // With the case raised and inner blanks squeezed to one, "not   like" finds the key "NOT
    // LIKE".
    oper.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    static const QMap<QString, TOldMarlOperator> operators{
        {QStringLiteral("="), mrwIsEqual},     {QStringLiteral("<>"), mrwIsNotEqual}, {QStringLiteral("<"), mrwIsLT},
        {QStringLiteral("<="), mrwIsLE},       {QStringLiteral(">"), mrwIsGT},        {QStringLiteral(">="), mrwISGE},
        {QStringLiteral("LIKE"), mrwIsLike},   {QStringLiteral("NOT LIKE"), mrwIsNotLike}};
    // The pattern's operators and the map's keys are the same eight, so the lookup cannot miss; a
    // new operator has to be added to both. The value may be empty, as in "Name =".
    return {match.captured(1), operators.value(oper), match.captured(3).trimmed()};
}

TViewerArrearsReports::TViewerArrearsReports(TViewerSource viewer) : viewer_(std::move(viewer)) {}

bool TViewerArrearsReports::Prepare(TMarlViewerForm& viewer, const TArrearsReportRequest& request) {
    if (!viewer.OpenMarloxReport(request.ReportFile, QString(), false, false))
        return false;
    for (const QString& text : request.Filters) {
        const TArrearsReportFilter filter = ParseArrearsReportFilter(text);
        viewer.SetMarloxFilter(filter.Field, 1, filter.Operator, filter.Value, QString(), false);
    }
    if (request.FilterOnMembers) {
        // The members listed and not exempt; none listed prints nothing rather than everyone.
        if (request.MemberKeys.isEmpty())
            return false;
        // All keys go into a single call: members 7 and 12 become the list "7", "12" under one
        // filter.
        QStringList keys;
        for (int key : request.MemberKeys)
            keys << QString::number(key);
        viewer.SetMarloxFilter(MemberKeyField(), 1, mrwIsEqual, keys, QString(), false);
    }
    // The request does not say whether a name is a label or a memo, so the memo is tried when no
    // label took the text. A name that neither takes does not stop the report.
    for (auto label = request.Labels.cbegin(); label != request.Labels.cend(); ++label)
        if (!viewer.EditReportLabel(label.key(), label.value()))
            viewer.EditReportMemo(label.key(), label.value());
    return true;
}

void TViewerArrearsReports::Show(const TArrearsReportRequest& request) {
    TMarlViewerForm& viewer = viewer_();
    if (!Prepare(viewer, request)) {
        // Prepare gives the same false for a report that did not open and for an empty member
        // list; only the empty list gets this message.
        if (request.FilterOnMembers && request.MemberKeys.isEmpty())
            MessageDlg(NoRecordsText(), mtInformation, TMsgDlgButtons{mbOK});
        return;
    }
    viewer.DisplayOrPrintMarloxReport(request.Preview, !request.Preview, true, true, false, false, false);
}

bool TViewerArrearsReports::WritePdf(const TArrearsReportRequest& request, const QString& fileName) {
    TMarlViewerForm& viewer = viewer_();
    if (!Prepare(viewer, request))
        return false;
    // Nobody is there to answer the report's own questions.
    viewer.mrwReport1.DisplayParams = false;
    // The viewer's result is text, and an empty one counts as no file written.
    return !viewer.PrintMarloxReportToPDF(fileName, true).isEmpty();
}

TMarlViewerForm& MainWindowReportViewer() {
    auto* writer = dynamic_cast<TViewerReportWriter*>(&ReportWriter());
    if (!writer)
        throw ENotInThisBuild(ReportWriterNotInThisBuildText());
    // Asked on each call. Before there is a main window of this type the step is left out and the
    // viewer is returned as it stands.
    if (auto* main = dynamic_cast<TCustomMainForm*>(ShellServices().MainForm()))
        main->InitializeMarloxForm(false);
    return writer->Viewer();
}
