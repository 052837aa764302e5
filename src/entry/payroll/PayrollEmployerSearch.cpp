/*
 * Runs the shared lookup dialog with the employer search form and copies the picked row's code and
 * name out through a callback.
 */
#include "entry/payroll/PayrollEmployerSearch.h"

#include "components/search/tvnDBLookupDlg.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

bool RunPayrollEmployerSearch(QWidget* parent, const QString& alias, QString& code, QString& name) {
    TtvnDBLookupDlg search(parent);
    search.SearchFormClassName = QStringLiteral("TtvnEmployerSearchForm");
    search.SearchAction = saDoNothing;
    search.DataBaseName = alias;
    bool chosen = false;
    search.OnAfterRecordSelection = [&](QObject*, TDataSet& row) {
        code = row.FieldByName(QStringLiteral("EMPLOYER_CODE"))->AsString();
        name = row.FieldByName(QStringLiteral("EMPLOYER_NAME"))->AsString();
        chosen = true;
    };
    // Accepting the dialog without a picked row gives false, and code and name then keep the
    // caller's values.
    return search.Execute() && chosen;
}
