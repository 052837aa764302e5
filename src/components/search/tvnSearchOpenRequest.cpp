/*
 * Builds a search over job requests joined to their employer and status rows. The constructor sets
 * the statement, then adds the edits bound to its data source, then the grid columns. FormShow
 * adjusts the form when it is shown, and running the search is left to the base form.
 */
#include "components/search/tvnSearchOpenRequest.h"

#include "components/edits/DBPictureEdit.h"
#include "components/grid/tvnDBGrid.h"
#include "components/search/SearchFormSupport.h"
#include "db/sql/tvnQueryComponent.h"

#include <QGroupBox>

TOpenRequestSearchForm::TOpenRequestSearchForm(TtvnDBLookupDlg* owner) : TtvnSearchForm(owner) {
    setObjectName(QStringLiteral("OpenRequestSearchForm"));
    setWindowTitle(QStringLiteral("Open Request Search Form"));
    // The statement is set between BeginLoading and Loaded, so keep these three calls together and
    // in this order.
    LocalSearchQuery->BeginLoading();
    LocalSearchQuery->SetSQLText(QStringLiteral(
        "Select Employer.Employer_Name, Request_Status.Active_Status, Job_Request.Job_Request_ID, "
        "Job_Request.Job_Request_Table_ID, Job_Request.Employer_Code, Job_Request.Worksite_Code, "
        "Job_Request.Job_Class_Code, Job_Request.Request_Date from  Employer, Request_Status, Job_Request where "
        "(Employer.Employer_Code = Job_Request.Employer_Code) and (Job_Request.Request_Status_Code = "
        "Request_Status.Request_Status_Code) and (Request_Status.Active_Status = 'T')"));
    LocalSearchQuery->Loaded();
    EmployerCodeEdit = AddSearchEdit(SearchGroupBox, LocalSearchDataSource, QStringLiteral("Employer Code"), QStringLiteral("EMPLOYER_CODE"));
    WorksiteCodeEdit = AddSearchEdit(SearchGroupBox, LocalSearchDataSource, QStringLiteral("Worksite Code"), QStringLiteral("WORKSITE_CODE"));
    RequestIdEdit = AddSearchEdit(SearchGroupBox, LocalSearchDataSource, QStringLiteral("Request ID"), QStringLiteral("JOB_REQUEST_ID"));
    // The request number is what the board's clerk usually has at hand.
    FirstSearchControl = RequestIdEdit;
    // Each column named here is one the statement selects. Active_Status and Job_Request_Table_ID
    // are selected too but get no column.
    SetSearchColumns(tvndbGrid1, {{"JOB_REQUEST_ID", 10, "REQUEST ID"}, {"REQUEST_DATE", 12, "REQUEST DATE"},
                                  {"EMPLOYER_CODE", 18, "EMPLOYER CODE"}, {"WORKSITE_CODE", 18, "WORKSITE CODE"},
                                  {"JOB_CLASS_CODE", 15, "JOB CLASS"}});
}

void TOpenRequestSearchForm::FormShow() {
    // The base runs first, so whatever it does to the filter box or the focus is overridden here.
    TtvnSearchForm::FormShow();
    // This search offers no saved filters.
    FilterGroupBox->hide();
    RequestIdEdit->setFocus();
}
