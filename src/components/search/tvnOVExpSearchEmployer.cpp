/*
 * Changes only the object name and the wording of the inherited SearchAllCBX; searching itself
 * stays with the base form.
 */
#include "components/search/tvnOVExpSearchEmployer.h"

#include <QCheckBox>

TtvnOvExpEmployerSearchForm::TtvnOvExpEmployerSearchForm(TtvnDBLookupDlg* owner) : TtvnEmployerSearchForm(owner) {
    setObjectName(QStringLiteral("tvnOvExpEmployerSearchForm"));
    SearchAllCBX->setText(QStringLiteral("Search &All"));
    SearchAllCBX->setToolTip(QStringLiteral("Check to include inactive records in search"));
}
