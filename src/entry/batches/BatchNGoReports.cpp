#include "entry/batches/BatchNGoReports.h"

#include "entry/batches/CustBatchNGo.h"
#include "platform/data/DatabaseError.h"
#include "shell/mainwindow/CustMAIN.h"

QString BatchReportKeyField() { return QStringLiteral("Transaction_Batch_Table_ID"); }

TCustomMainForm& BatchReportMainForm() {
    TCustomMainForm* main = TCustomMainForm::Instance();
    if (!main)
        throw EDatabaseError(QStringLiteral("Reports are run from the main window, which is not open."));
    return *main;
}

void TCustomBatchNGoForm::TransListBtnClick() {
    TCustomMainForm& main = BatchReportMainForm();
    if (!main.InitializeMarloxReport(QStringLiteral("TransactionList.mrw"), false, QStringLiteral("Reports"), false))
        return;
    main.SetMarloxFilter(BatchReportKeyField(), 1, mrwIsEqual, QString::number(CurrentBatchID()));
    main.DisplayOrPrintMRWReport(true, false, true, false, false);
}
