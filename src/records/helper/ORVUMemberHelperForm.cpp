/*
 * Extends the base helper's show step by hiding or showing the Grievances tab according to rights
 * and option, and keeps the worksite display choice that ShowWorksiteName hands out.
 */
#include "records/helper/ORVUMemberHelperForm.h"

#include "records/member/ORVUExpMemberForm.h"
#include "records/options/RecordsOptions.h"

#include <QAction>
#include <QTabWidget>

void TORVUMemberHelperForm::IMHFormShow(QObject* Sender) {
    TCustORVUMemberHelperForm::IMHFormShow(Sender);
    TORVUExpMemberForm* screen = MemberForm();
    if (!screen)
        return;
    if (QWidget* grievances = screen->findChild<QWidget*>(QStringLiteral("GrievanceSheet"))) {
        // Others need both the right and the option; SYSDBA sees the page even with the option
        // off.
        const bool visible = (Rights.Level(TSecurityArea::Grievance) >= 1 &&
                              RecordsOptionIsOn(QStringLiteral("GrievanceEnabled"))) ||
                             Rights.IsSysdba();
        const int index = screen->MainPageControl->indexOf(grievances);
        // indexOf gives -1 when the sheet is not a page of this tab control.
        if (index >= 0)
            screen->MainPageControl->setTabVisible(index, visible);
    }
}

void TORVUMemberHelperForm::IMHAdjustWorksiteCodeDisplay(QObject* Sender) {
    if (!MemberFormShown)
        return;
    if (auto* item = qobject_cast<QAction*>(Sender)) {
        item->setChecked(true);
        showWorksiteName_ = item->objectName() == QLatin1String("DisplayWorksiteName");
    }
}
