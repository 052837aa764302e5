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
    AltInsertButton = new QPushButton(QStringLiteral("&New"), SearchGroupBox);
    AltInsertButton->setObjectName(QStringLiteral("AltInsertButton"));
    AltInsertButton->setToolTip(QStringLiteral("Insert a new record"));
    AddSearchRow(SearchGroupBox, AltInsertButton);
    connect(AltInsertButton, &QPushButton::clicked, this, [this] {
        try {
            InsertBtnClick();
        } catch (const std::exception& e) {
            ShowMessage(ExceptionMessage(e));
        }
    });
    QStringList columns;
    for (const auto& [field, width, title] :
         {std::tuple{"EMPLOYER_CODE", 18, "Employer Code"}, {"EMPLOYER_NAME", 43, "Name"}, {"TAX_ID_STRING", 12, "Fed. Tax ID"},
          {"INACTIVE_RECORD", 9, "Inactive"}, {"ALIAS1", 22, "Alias 1"}, {"ALIAS2", 20, "Alias 2"},
          {"ALIAS3", 20, "Alias 3"}, {"ALIAS4", 20, "Alias 4"}, {"ALIAS5", 20, "Alias 5"}})
        columns << QStringLiteral("%1\t%2\t%3").arg(QLatin1String(field)).arg(width).arg(QLatin1String(title));
    tvndbGrid1->SetSelected(columns);
    tvndbGrid1->Loaded();
    PropertySaver = new TcsPropertySaver(this);
    PropertySaver->SetAutoLoad(alNone);
    PropertySaver->SetAutoStore(asNone);
    PropertySaver->SetItems({QStringLiteral("SearchAllCBX.Checked")});
}

void TtvnOvExpEmployerSearchForm::FormShow() {
    AltInsertButton->setVisible(LookupDlg() && LookupDlg()->fSearchAndGo);
    TtvnSearchForm::FormShow();
    PropertySaver->Load();
}

void TtvnOvExpEmployerSearchForm::SearchBtnClick() {
    QStringList extra = LookupDlg()->ExtraFieldValues();
    extra.removeIf([this](const QString& line) { return line.trimmed().compare(ActiveRecordFilter, Qt::CaseInsensitive) == 0; });
    if (!SearchAllCBX->isChecked())
        extra.append(ActiveRecordFilter);
    LookupDlg()->SetExtraFieldValues(extra);
    TtvnSearchForm::SearchBtnClick();
}

void TtvnOvExpEmployerSearchForm::hideEvent(QHideEvent* event) {
    TtvnSearchForm::hideEvent(event);
    try {
        PropertySaver->Store();
    } catch (const std::exception&) {
    }
}
