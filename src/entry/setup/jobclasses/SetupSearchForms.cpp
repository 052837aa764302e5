/*
 * Builds the two find dialogs of the set-up screens and runs them. MakeFindDialog ties a dialog to
 * its search form by class name alone, and each search form loads its own SQL, search edits and
 * grid columns in its constructor. RunFindDialog then executes such a dialog and hands back one
 * column of the row picked, through a callback that exists only for that run.
 */
#include "entry/setup/jobclasses/SetupSearchForms.h"

#include "components/edits/DBPictureEdit.h"
#include "components/search/SearchFormSupport.h"
#include "components/search/tvnDBLookupDlg.h"
#include "components/search/tvnSearchFormRegistry.h"
#include "db/connection/ProgramDatabaseName.h"
#include "db/sql/tvnQueryComponent.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

#include <QGroupBox>

namespace {

void SetSearchSql(TtvnSearchForm* form, const QString& sql) {
    form->LocalSearchQuery->BeginLoading();
    form->LocalSearchQuery->SetSQLText(sql);
    form->LocalSearchQuery->Loaded();
}

// The static flag belongs to each instantiation of the template, so each form class is registered
// once, however many dialogs are made. Registration has to come before the dialog is used, because
// the dialog holds the form's class name and not its type.
template <class Form>
TtvnDBLookupDlg* MakeFindDialog(QObject* screen, const QString& caption) {
    static const bool registered = [] {
        RegisterSearchFormClass<Form>();
        return true;
    }();
    (void)registered;
    auto* dialog = new TtvnDBLookupDlg(screen);
    dialog->SearchFormClassName = QString::fromLatin1(Form::staticMetaObject.className());
    dialog->DataBaseName = ProgramDatabaseName();
    dialog->Caption = caption;
    // The dialog itself does nothing with the chosen row; the caller gets it through
    // OnAfterRecordSelection in RunFindDialog.
    dialog->SearchAction = saDoNothing;
    // Codes and descriptions are found whatever the letter case typed.
    dialog->SetCaseSensitive(false);
    return dialog;
}

}  // namespace

// A class whose INACTIVE_CLASS is null counts as active, which is why the query tests for null
// beside 'F'.
TtvnJobClassSearchForm::TtvnJobClassSearchForm(TtvnDBLookupDlg* owner) : TtvnSearchForm(owner) {
    setObjectName(QStringLiteral("tvnJobClassSearchForm"));
    setWindowTitle(QStringLiteral("Find Job Classification"));
    // The classes the classification-code screen lists: the active ones.
    SetSearchSql(this, QStringLiteral("Select * from JOB_CLASS_CODE JOB_CLASS_CODE\n"
                                      "WHERE (JOB_CLASS_CODE.INACTIVE_CLASS = 'F' or JOB_CLASS_CODE.INACTIVE_CLASS IS NULL)"));
    CodeEdit = AddSearchEdit(SearchGroupBox, LocalSearchDataSource, QStringLiteral("Job Class Code"),
                             QStringLiteral("JOB_CLASS_CODE"));
    DescriptionEdit = AddSearchEdit(SearchGroupBox, LocalSearchDataSource, QStringLiteral("Job Class Description"),
                                    QStringLiteral("JOB_CLASS_DESCRIPTION"));
    SetSearchColumns(tvndbGrid1, {{"JOB_CLASS_CODE", 20, "Job Class Code"}, {"JOB_CLASS_DESCRIPTION", 35, "Job Class Description"}});
}

TtvnContractSearchForm::TtvnContractSearchForm(TtvnDBLookupDlg* owner) : TtvnSearchForm(owner) {
    setObjectName(QStringLiteral("tvnContractSearchForm"));
    setWindowTitle(QStringLiteral("Find Contract"));
    // Contracts have no filter here, so every row of the table can be found.
    SetSearchSql(this, QStringLiteral("Select * from CONTRACT CONTRACT"));
    CodeEdit = AddSearchEdit(SearchGroupBox, LocalSearchDataSource, QStringLiteral("Contract Code"),
                             QStringLiteral("CONTRACT_CODE"));
    DescriptionEdit = AddSearchEdit(SearchGroupBox, LocalSearchDataSource, QStringLiteral("Description"),
                                    QStringLiteral("DESCRIPTION"));
    SetSearchColumns(tvndbGrid1, {{"CONTRACT_CODE", 20, "Contract Code"}, {"DESCRIPTION", 35, "Description"}});
}

TtvnDBLookupDlg* MakeJobClassFindDialog(QObject* screen) {
    return MakeFindDialog<TtvnJobClassSearchForm>(screen, QStringLiteral("Find Job Classification"));
}

TtvnDBLookupDlg* MakeContractFindDialog(QObject* screen) {
    return MakeFindDialog<TtvnContractSearchForm>(screen, QStringLiteral("Find Contract"));
}

// Returns empty when the dialog is cancelled, when the row has no column named `keyField`, and
// when the column itself is empty; callers can't tell these apart.
QString RunFindDialog(TtvnDBLookupDlg* dialog, const QString& keyField) {
    QString chosen;
    dialog->OnAfterRecordSelection = [&chosen, keyField](QObject*, TDataSet& row) {
        if (TField* key = row.FindField(keyField))
            chosen = key->AsString();
    };
    const bool picked = dialog->Execute();
    // The callback holds a reference to the local `chosen`, so it must be removed before this
    // function returns; the dialog lives on.
    dialog->OnAfterRecordSelection = nullptr;
    return picked ? chosen : QString();
}
