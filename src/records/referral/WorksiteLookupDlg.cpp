/*
 * Fills a list with one employer's worksites when the dialog is constructed, keeping the code of
 * each row as item data beside the text shown. The caller's current worksite is preselected when
 * it is among them, and the caller reads the selected row's code back after the dialog closes.
 */
#include "records/referral/WorksiteLookupDlg.h"

#include "records/referral/DialogButtonRow.h"

#include "db/access/NoBDE.h"
#include "db/connection/ProgramDatabaseName.h"
#include "platform/data/Field.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

// A description of blanks only counts as none, so the row still shows its code.
QString TWorksiteLookupDlg::WorksiteDisplay(const QString& code, const QString& description, bool showName) {
    const QString name = description.trimmed();
    return showName && !name.isEmpty() ? name : code;
}

TWorksiteLookupDlg::TWorksiteLookupDlg(const QString& employerCode, const QString& currentWorksite, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("WorksiteLookupDlg"));
    setWindowTitle(QStringLiteral("Select a Worksite"));
    auto* layout = new QVBoxLayout(this);
    WorksiteList = new QListWidget(this);
    WorksiteList->setObjectName(QStringLiteral("WorksiteList"));
    layout->addWidget(WorksiteList);
    TQuery sites;
    sites.SetDatabaseName(ProgramDatabaseName());
    sites.SetSQLText(QStringLiteral("select WORKSITE_CODE, WORKSITE_DESCRIPTION from WORKSITE where EMPLOYER_CODE = :EMPLOYER_CODE "
                                    "order by WORKSITE_CODE"));
    sites.ParamByName(QStringLiteral("EMPLOYER_CODE")).SetAsString(employerCode);
    sites.Open();
    for (sites.First(); !sites.Eof(); sites.Next()) {
        const QString code = sites.Fields()[0]->AsString();
        auto* item = new QListWidgetItem(WorksiteDisplay(code, sites.Fields()[1]->AsString()), WorksiteList);
        // The code is stored apart because the visible text may be the description, which cannot
        // be turned back into a code.
        item->setData(Qt::UserRole, code);
        if (code == currentWorksite)
            WorksiteList->setCurrentItem(item);
    }
    sites.Close();
    std::tie(OKBtn, CancelBtn) = AddDialogButtonRow(*this, *layout);
    connect(WorksiteList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

QString TWorksiteLookupDlg::ChosenWorksite() const {
    // This is the current row however the dialog ended, so the caller checks the dialog's result
    // first.
    QListWidgetItem* item = WorksiteList->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}
