/*
 * Searches job requests joined to their employer, with an option to leave closed ones out.
 * RequestSearchOrder turns the filled edits into sort keys, and the constructor hooks it into the
 * owning dialog. Showing the form loads the saved choices. Pressing Search sets the criterion for
 * closed requests, moves the focus and stores the choices before the base class takes over.
 */
#include "components/search/tvnSearchRequest.h"

#include "components/edits/DBPictureEdit.h"
#include "components/grid/tvnDBGrid.h"
#include "components/search/SearchFormSupport.h"
#include "components/search/tvnDBLookupDlg.h"
#include "db/connection/tvnDatabase.h"
#include "db/sql/tvnQueryComponent.h"
#include "framework/properties/csPropertySaver.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPalette>
#include <QPointer>
#include <QPushButton>

// A request number takes precedence over all other edits, and an employer name over an employer
// code. Name "North" with worksite "7" gives EMPLOYER_NAME, WORKSITE_CODE,
// JOB_REQUEST.REQUEST_DATE DESC.
QStringList RequestSearchOrder(const QString& requestId, const QString& employerName, const QString& employerCode,
                               const QString& worksiteCode) {
    QStringList order;
    if (!requestId.isEmpty()) {
        order << QStringLiteral("JOB_REQUEST_ID");
    } else {
        if (!employerName.isEmpty())
            order << QStringLiteral("EMPLOYER_NAME");
        else if (!employerCode.isEmpty())
            order << QStringLiteral("EMPLOYER_CODE");
        if (!worksiteCode.isEmpty())
            order << QStringLiteral("WORKSITE_CODE");
    }
    // The date comes last, so it orders only rows that tie on the keys before it. Request number
    // 12 gives JOB_REQUEST_ID, then JOB_REQUEST.REQUEST_DATE DESC.
    order << (order.isEmpty() ? QStringLiteral("REQUEST_DATE DESC") : QStringLiteral("JOB_REQUEST.REQUEST_DATE DESC"));
    return order;
}

TRequestSearchForm::TRequestSearchForm(TtvnDBLookupDlg* owner) : TtvnSearchForm(owner) {
    setObjectName(QStringLiteral("RequestSearchForm"));
    setWindowTitle(QStringLiteral("Request Search Form"));
    LocalSearchQuery->BeginLoading();
    // REQUEST_STATUS_CODE gets no grid column below, but it must stay in the statement because
    // CalcRowColors reads it.
    LocalSearchQuery->SetSQLText(QStringLiteral(
        "Select JOB_REQUEST_ID,REQUEST_DATE, JOB_REQUEST.EMPLOYER_CODE, REQUEST_STATUS_CODE, WORKSITE_CODE, "
        "JOB_REQUEST_TABLE_ID, JOB_CLASS_CODE, EMPLOYER.EMPLOYER_NAME FROM Job_Request, EMPLOYER where "
        "JOB_REQUEST.Employer_CODE = EMPLOYER.EMPLOYER_CODE"));
    LocalSearchQuery->Loaded();
    RequestIdEdit = AddSearchEdit(SearchGroupBox, LocalSearchDataSource, QStringLiteral("Request ID"), QStringLiteral("JOB_REQUEST_ID"));
    EmployerNameEdit = AddSearchEdit(SearchGroupBox, LocalSearchDataSource, QStringLiteral("Employer Name"), QStringLiteral("EMPLOYER_NAME"));
    EmployerCodeEdit = AddSearchEdit(SearchGroupBox, LocalSearchDataSource, QStringLiteral("Employer Code"), QStringLiteral("EMPLOYER_CODE"));
    WorksiteCodeEdit = AddSearchEdit(SearchGroupBox, LocalSearchDataSource, QStringLiteral("Worksite Code"), QStringLiteral("WORKSITE_CODE"));
    cbActiveOnly = new QCheckBox(QStringLiteral("Search only Requests which are not closed"), SearchGroupBox);
    cbActiveOnly->setObjectName(QStringLiteral("cbActiveOnly"));
    AddSearchRow(SearchGroupBox, cbActiveOnly);
    NewButton = AddInsertButton(this, SearchGroupBox, QStringLiteral("&New"));
    NewButton->setObjectName(QStringLiteral("NewButton"));
    SetSearchColumns(tvndbGrid1, {{"JOB_REQUEST_ID", 10, "REQ. ID"}, {"REQUEST_DATE", 11, "REQ. DATE"},
                                  {"EMPLOYER_CODE", 18, "EMPLOYER CODE"}, {"EMPLOYER_NAME", 29, "EMPLOYER_NAME"},
                                  {"WORKSITE_CODE", 18, "WORKSITE CODE"}, {"JOB_CLASS_CODE", 15, "JOB CLASS"}});
    // These texts repeat the object names given above to the check box and the form, so keep them
    // alike.
    PropertySaver = MakeSearchSaver(this, {QStringLiteral("cbActiveOnly.Checked"), QStringLiteral("RequestSearchForm.ActiveControl")});
    // The dialog outlives a form it replaces by another class: the order then leaves the sort alone.
    if (owner)
        owner->OnSetOrderBy = [form = QPointer<TRequestSearchForm>(this)](QObject*, TDataSet&, QStringList& orderBy) {
            // The edits are read when the dialog asks for the order, not when the form is built,
            // so the keys follow what is typed at that moment. The QPointer turns null once the
            // form is destroyed.
            if (form)
                orderBy = RequestSearchOrder(form->RequestIdEdit->text(), form->EmployerNameEdit->text(),
                                             form->EmployerCodeEdit->text(), form->WorksiteCodeEdit->text());
        };
}

void TRequestSearchForm::FormShow() {
    TtvnSearchForm::FormShow();
    PropertySaver->Load();
    if (TtvnDatabase* database = FindApplicationDatabase())
        database->SetDataControls(this);
}

void TRequestSearchForm::SearchBtnClick() {
    AllowEmptySearch = cbActiveOnly->isChecked();
    // The call is made for both states of the box, so unticking it withdraws the criterion of an
    // earlier search.
    SetExtraCriterion(LookupDlg(), kOpenOnly, cbActiveOnly->isChecked());
    // The focus moves before the store because the saver also keeps the active control; otherwise
    // the Search button could be the one remembered.
    FocusFirstFilled(SearchControls());
    StoreQuietly(PropertySaver);
    TtvnSearchForm::SearchBtnClick();
}

// For rows that are not closed, and for the current one, both colours stay as the caller passed
// them. The status is trimmed first, so a code padded with blanks still counts as CLOSED.
void TRequestSearchForm::CalcRowColors(int row, bool current, QColor& background, QColor& text) const {
    // The current row keeps its highlight, so the person still sees which request is chosen.
    if (current || RowFieldText(row, QStringLiteral("REQUEST_STATUS_CODE")).trimmed() != QLatin1String("CLOSED"))
        return;
    background = QApplication::palette().color(QPalette::Button);
    text = Qt::black;
}
