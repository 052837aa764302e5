/*
 * Copies a run's exceptions from memory into a database table and has the report writer show,
 * print or edit a template over them. RunExceptionReport is the entry: it finds a connection,
 * writes and commits the rows, makes sure the data model knows the table, and then drives the
 * writer. Member names are joined in from the source data by Member_Table_ID. The viewer reaches
 * this code only through the runner that InstallExceptionReportRunner sets, so that call has to
 * come before the first report.
 */
#include "integrations/imports/viewer/ExceptionReportRunner.h"

#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDESession.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "db/connection/ProgramDatabaseName.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/builder/tvnDataModelHelper.h"
#include "querywriter/model/DataModel.h"
#include "querywriter/viewer/ViewerReportWriter.h"
#include "shell/mainwindow/reports/ReportWriter.h"

#include <QHash>
#include <exception>

namespace {

// A missing field and a null one both give an invalid QVariant, so stored data without some column
// still yields rows.
QVariant ValueOf(const TDataSet& data, const char* name) {
    const TField* field = data.FindField(QString::fromLatin1(name));
    return field && !field->IsNull() ? field->Value() : QVariant();
}

struct TMemberNames {
    QVariant memberId, lastName, firstName, status;
};

// The source rows by member, so that each exception row can name its member.
QHash<int, TMemberNames> MembersOf(TClientDataSet* source) {
    // An absent or closed source, or one without the key column, gives an empty map, and the
    // exceptions are then written without names. Rows without a key are skipped, and if a key
    // repeats the last row wins. The walk leaves the source's cursor at the end.
    QHash<int, TMemberNames> members;
    if (!source || !source->Active() || !source->FindField(QStringLiteral("Member_Table_ID")))
        return members;
    source->First();
    while (!source->Eof()) {
        const QVariant key = ValueOf(*source, "Member_Table_ID");
        if (key.isValid())
            members.insert(key.toInt(), {ValueOf(*source, "Member_ID"), ValueOf(*source, "Last_Name"),
                                         ValueOf(*source, "First_Name"), ValueOf(*source, "Member_Status_Code")});
        source->Next();
    }
    return members;
}

// The templates read the rows through the data model, which an office's model (made before the table
// existed) may not know: the table is added to the model in memory.
void MakeTheModelKnowTheRows() {
    // The viewer's writer carries a data model of its own, which takes precedence over the
    // program's main one. With no model at all there is nothing to extend.
    TmpqDataModel* model = MainDataModelHelper().DataModel();
    if (auto* viewerWriter = dynamic_cast<TViewerReportWriter*>(&ReportWriter()))
        model = &viewerWriter->DataModel();
    if (!model)
        return;
    // An unknown alias is an expected answer here, so the model's error display is off during the
    // lookup and then put back as it was.
    const bool showError = model->ShowError;
    model->ShowError = false;
    const bool known = model->GetTableAliasIndex(QStringLiteral("Exception_Report_Row")) >= 0;
    model->ShowError = showError;
    // Adding only when the alias is unknown keeps repeated reports from entering the table twice.
    if (!known)
        model->AddTableWithAlias(ProgramDatabaseName(), QStringLiteral("EXCEPTION_REPORT_ROW"),
                                 QStringLiteral("Exception_Report_Row"), false);
}

}  // namespace

int WriteExceptionReportRows(TDatabase& database, const TExceptionReportRequest& request) {
    // The map is built before the transaction starts, so the transaction covers only the delete
    // and the inserts.
    const QHash<int, TMemberNames> members = MembersOf(request.SourceData);
    TTransactionScope scope(database, TTransactionScope::Mode::MustOwn);
    // The old rows go in the same transaction as the new ones arrive, so a failed insert does not
    // leave a half-filled table. With no open exception data the table is just emptied and the
    // result is 0.
    ExecOne(database, QStringLiteral("delete from EXCEPTION_REPORT_ROW"));
    int written = 0;
    if (TClientDataSet* data = request.ExceptionData; data && data->Active()) {
        data->First();
        while (!data->Eof()) {
            const QVariant key = ValueOf(*data, "Member_Table_ID");
            // A key that is not in the map gives a default TMemberNames, whose four values are
            // invalid; the exception row is still written.
            const TMemberNames names = key.isValid() ? members.value(key.toInt()) : TMemberNames{};
            // ROW_ORDER keeps the data set's present order in the table. It is incremented before
            // use, so three exceptions get 1, 2 and 3, and the function returns 3.
            ExecOne(database,
                    QStringLiteral("insert into EXCEPTION_REPORT_ROW (ROW_ORDER, MEMBER_TABLE_ID, EXCEPTION_NUMBER, "
                                   "EXCEPTION_CODE, EXCEPTION_TYPE, EXCEPTION_DESCRIPTION, EXCEPTION_DETAILS, "
                                   "RECORD_DESCRIPTION, MEMBER_ID, LAST_NAME, FIRST_NAME, MEMBER_STATUS_CODE, "
                                   "PROCESS_LABEL) values (:ROW_ORDER, :MEMBER_TABLE_ID, :EXCEPTION_NUMBER, "
                                   ":EXCEPTION_CODE, :EXCEPTION_TYPE, :EXCEPTION_DESCRIPTION, :EXCEPTION_DETAILS, "
                                   ":RECORD_DESCRIPTION, :MEMBER_ID, :LAST_NAME, :FIRST_NAME, :MEMBER_STATUS_CODE, "
                                   ":PROCESS_LABEL)"),
                    {{QStringLiteral("ROW_ORDER"), ++written},
                     {QStringLiteral("MEMBER_TABLE_ID"), key},
                     {QStringLiteral("EXCEPTION_NUMBER"), ValueOf(*data, "Exception_Number")},
                     {QStringLiteral("EXCEPTION_CODE"), ValueOf(*data, "Exception_Code")},
                     {QStringLiteral("EXCEPTION_TYPE"), ValueOf(*data, "Exception_Type")},
                     {QStringLiteral("EXCEPTION_DESCRIPTION"), ValueOf(*data, "Exception_Description")},
                     {QStringLiteral("EXCEPTION_DETAILS"), ValueOf(*data, "Exception_Details")},
                     {QStringLiteral("RECORD_DESCRIPTION"), ValueOf(*data, "Record_Description")},
                     {QStringLiteral("MEMBER_ID"), names.memberId},
                     {QStringLiteral("LAST_NAME"), names.lastName},
                     {QStringLiteral("FIRST_NAME"), names.firstName},
                     {QStringLiteral("MEMBER_STATUS_CODE"), names.status},
                     {QStringLiteral("PROCESS_LABEL"), request.ProcessLabel}});
            data->Next();
        }
        // The cursor goes back to the first row, so a later reader of the same data set does not
        // start at its end.
        data->First();
    }
    scope.Commit();
    return written;
}

bool RunExceptionReport(const TExceptionReportRequest& request, TDatabase* database) {
    // Without a database from the caller, the session is asked for the program's own by name.
    if (!database)
        database = Session().FindDatabase(ProgramDatabaseName());
    if (!database) {
        MessageDlg(QStringLiteral("Report is not available."), mtError, TMsgDlgButtons(mbOK));
        return false;
    }
    // The report follows a finished run: whatever goes wrong here is said, never passed on to the run.
    try {
        // The rows must be committed and the table known to the model before the writer opens a
        // template that reads them.
        WriteExceptionReportRows(*database, request);
        MakeTheModelKnowTheRows();
        TReportWriter& writer = ReportWriter();
        // Edit is tested first, so the Preview flag has no effect on a request to edit.
        if (request.Edit) {
            writer.EditQuickReport(request.TemplateFile, false);
            return true;
        }
        if (!writer.OpenQuickReport(request.TemplateFile, true, false))
            return false;
        // The label belongs to the opened report, so it is set after opening and before output.
        writer.EditQuickReportLabel(QStringLiteral("ProcessLabel"), request.ProcessLabel);
        // The first two arguments are opposites: Preview true displays without printing, and false
        // prints without displaying.
        return writer.DisplayOrPrintQuickReport(request.Preview, !request.Preview, true, true, false, false, false);
    } catch (const std::exception& error) {
        MessageDlg(QStringLiteral("Report is not available. ") + QString::fromUtf8(error.what()), mtError, TMsgDlgButtons(mbOK));
        return false;
    }
}

void InstallExceptionReportRunner() {
    // The viewer's runner returns nothing, so the result is dropped here; the person has already
    // seen any message shown.
    SetExceptionReportRunner([](const TExceptionReportRequest& request) { RunExceptionReport(request); });
}
