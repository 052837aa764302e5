/*
 * Offers the organising choices for a job class, read from its industry code, and enables or greys
 * the panel's controls to follow the combo's choice.
 */
#include "shell/edition/JobClassOrganizing.h"

#include "db/access/NoBDEDatabase.h"
#include "framework/genutil/GenUtil.h"
#include "framework/genutil/GenUtilSQL.h"

#include <QComboBox>
#include <QPalette>

QStringList GetOrganizedItemsForJobClass(TDatabase& database, const QString& JobClass) {
    const QString industry =
        GetSingleValue(QStringLiteral("select io_industry_code from job_class_code where job_class_code = :JOB_CLASS"),
                       database.DatabaseName, QString(), {{QStringLiteral("JOB_CLASS"), JobClass}});
    // Trimming lets a padded "B " match; a blank code gets the longer list below.
    if (industry.trimmed() == QLatin1String("B"))
        return {QStringLiteral("Election"), QStringLiteral("Stripped"), QStringLiteral("Employer Signed")};
    return {QStringLiteral("Election"), QStringLiteral("Card Check"), QStringLiteral("Voluntary Recognition"),
            QStringLiteral("Internal Drive")};
}

void SetOrgPanelControls(QWidget* OrgPanel, QComboBox* OrgCombo) {
    if (!OrgPanel || !OrgCombo)
        return;
    // The index is -1 while nothing is chosen, so -1 and 1 disable, 0 enables and 2 or more skips
    // the loop.
    const int choice = OrgCombo->currentIndex();
    if (choice <= 1) {
        const bool enable = choice == 0;
        for (QWidget* control : OrgPanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Comparing meta-objects also skips other child combos of exactly OrgCombo's class, so
            // they keep their state.
            if (control == OrgCombo || control->metaObject() == OrgCombo->metaObject())
                continue;
            GenUtils().FancyEnabled(control, enable, false, OrgPanel->palette().color(QPalette::Base));
        }
    }
    OrgCombo->setEnabled(true);
}
