/*
 * Runs the batch screen's transaction list and member labels for the current batch through the
 * main window. Both handlers fetch that window first, so without one they raise before a report or
 * query is started.
 */
#include "entry/batches/BatchNGoReports.h"

#include "db/access/NoBDE.h"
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
    // A false result ends the click without a message here; the batch filter is set only on a
    // report that was initialized.
    if (!main.InitializeMarloxReport(QStringLiteral("TransactionList.mrw"), false, QStringLiteral("Reports"), false))
        return;
    main.SetMarloxFilter(BatchReportKeyField(), 1, mrwIsEqual, QString::number(CurrentBatchID()));
    main.DisplayOrPrintMRWReport(true, false, true, false, false);
}

void TCustomBatchNGoForm::LabelBtnClick() {
    TCustomMainForm& main = BatchReportMainForm();
    // The members of the batch's transactions with their names and addresses, in transaction order.
    TQuery MemberLabelQuery;
    MemberLabelQuery.SetDatabaseName(QStringLiteral("Ostrivo32Q"));
    // The inner joins leave out transactions without a member, and a member with two transactions
    // in the batch gets two records.
    MemberLabelQuery.SetSQLText(QStringLiteral(
        "select M.Last_Name, M.First_Name, M.MI, M.Name_Prefix, M.Name_Suffix, M.Address_1, M.Address_2, M.City,\n"
        "  M.State, M.Zip, M.Plus_4, M.Carrier_Route, M.Delivery_Point, T.Transaction_Number\n"
        "from Transaction_Batch B\n"
        "  join Member_Transaction T on T.Transaction_Batch_Table_ID = B.Transaction_Batch_Table_ID\n"
        "  join Member M on M.Member_Table_ID = T.Member_Table_ID\n"
        "where B.Transaction_Batch_Table_ID = :Transaction_Batch_Table_ID\n"
        "Order by T.Transaction_Number"));
    MemberLabelQuery.ParamByName(QStringLiteral("Transaction_Batch_Table_ID")).SetAsInteger(CurrentBatchID());
    MemberLabelQuery.Open();
    // The query is passed by address and is local to this method, so it stays open until the label
    // run returns.
    main.RunIndLabel(&MemberLabelQuery, false, main.MemberLabelReportName(), false, false);
    MemberLabelQuery.Close();
}
