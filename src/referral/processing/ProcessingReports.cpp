/*
 * Sends the processing screens' reports to the main window's report writer and their lists to the
 * "Reports" printer, and shows a standard exception as a message instead of passing it to the
 * caller.
 */
#include "referral/processing/ProcessingReports.h"

#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/printing/CurrentPrinter.h"
#include "referral/processing/ProcessingLists.h"
#include "components/printing/tvnPrinter.h"
#include "shell/mainwindow/CustMAIN.h"

#include <QPrinter>

bool RunProcessingReport(const QString& fileName, const std::vector<TProcessingReportFilter>& filters) {
    TCustomMainForm* main = TCustomMainForm::Instance();
    if (!main) {
        MessageDlg(QStringLiteral("The report cannot be shown: the report writer is not in this build."), mtError, TMsgDlgButtons(mbOK));
        return false;
    }
    try {
        // The report is opened before its filters are set and displayed after them; a false here
        // ends the run with no message from this function.
        if (!main->InitializeMarloxReport(fileName, true, QStringLiteral("Reports"), false))
            return false;
        for (const TProcessingReportFilter& filter : filters)
            main->SetMarloxFilter(filter.Field, filter.Number, filter.Operator, filter.Values);
        return main->DisplayOrPrintMRWReport(true, true, true, false, false);
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
        return false;
    }
}

void PrintProcessingListOnReportsPrinter(const TProcessingListData& data, const QString& title) {
    try {
        // With no main window, or one without PrinterControl, the printer is left as it is and the
        // list still prints; a false from SetCurrentPrinter cancels the list.
        if (TCustomMainForm* main = TCustomMainForm::Instance())
            if (main->PrinterControl && !main->PrinterControl->SetCurrentPrinter(QStringLiteral("Reports"), false))
                return;
        TPrinter& printer = Printer();
        // The title goes in first because the painter in PrintProcessingList starts the job.
        printer.SetTitle(title);
        PrintProcessingList(printer.JobPrinter(), data);
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
    }
}
