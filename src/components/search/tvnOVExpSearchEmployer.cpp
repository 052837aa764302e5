#include "components/search/tvnOVExpSearchEmployer.h"

#include "components/edits/DBPictureEdit.h"
#include "components/grid/tvnDBGrid.h"
#include "components/search/SearchFormSupport.h"
#include "components/search/tvnDBLookupDlg.h"
#include "db/sql/tvnQueryComponent.h"
#include "framework/properties/csPropertySaver.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHideEvent>
#include <QPushButton>

TtvnOvExpEmployerSearchForm::TtvnOvExpEmployerSearchForm(TtvnDBLookupDlg* owner) : TtvnSearchForm(owner) {
    setObjectName(QStringLiteral("tvnOvExpEmployerSearchForm"));
    setWindowTitle(QStringLiteral("Employer Search Dialog"));
    LocalSearchQuery->BeginLoading();
    LocalSearchQuery->SetSQLText(
        QStringLiteral("Select EMPLOYER_CODE, EMPLOYER_NAME, TAX_ID_STRING, INACTIVE_RECORD FROM EMPLOYER ORDER BY EMPLOYER_CODE"));
    LocalSearchQuery->Loaded();
    EmployerCodeEdit = AddSearchEdit(SearchGroupBox, LocalSearchDataSource, QStringLiteral("Employer Code"),
                                     QStringLiteral("EMPLOYER_CODE"));
    EmployerNameEdit = AddSearchEdit(SearchGroupBox, LocalSearchDataSource, QStringLiteral("Name"), QStringLiteral("EMPLOYER_NAME"));
    TaxIdEdit = AddSearchEdit(SearchGroupBox, LocalSearchDataSource, QStringLiteral("Fed. Tax ID"), QStringLiteral("TAX_ID_STRING"));
    SearchAllCBX = new QCheckBox(QStringLiteral("Search &All"), SearchGroupBox);
    SearchAllCBX->setObjectName(QStringLiteral("SearchAllCBX"));
    SearchAllCBX->setToolTip(QStringLiteral("Check to include inactive records in search"));
    AddSearchRow(SearchGroupBox, SearchAllCBX);
    AltInsertButton = AddInsertButton(this, SearchGroupBox, QStringLiteral("&New"));
    AltInsertButton->setObjectName(QStringLiteral("AltInsertButton"));
    SetSearchColumns(tvndbGrid1, {{"EMPLOYER_CODE", 18, "Employer Code"}, {"EMPLOYER_NAME", 43, "Name"},
                                  {"TAX_ID_STRING", 12, "Fed. Tax ID"}, {"INACTIVE_RECORD", 9, "Inactive"},
                                  {"ALIAS1", 22, "Alias 1"}, {"ALIAS2", 20, "Alias 2"}, {"ALIAS3", 20, "Alias 3"},
                                  {"ALIAS4", 20, "Alias 4"}, {"ALIAS5", 20, "Alias 5"}});
    PropertySaver = MakeSearchSaver(this, {QStringLiteral("SearchAllCBX.Checked")});
}

void TtvnOvExpEmployerSearchForm::FormShow() {
    AltInsertButton->setVisible(LookupDlg() && LookupDlg()->fSearchAndGo);
    TtvnSearchForm::FormShow();
    PropertySaver->Load();
}

void TtvnOvExpEmployerSearchForm::SearchBtnClick() {
    SetExtraCriterion(LookupDlg(), ActiveRecordFilter, !SearchAllCBX->isChecked());
    TtvnSearchForm::SearchBtnClick();
}

void TtvnOvExpEmployerSearchForm::hideEvent(QHideEvent* event) {
    TtvnSearchForm::hideEvent(event);
    StoreQuietly(PropertySaver);
}
