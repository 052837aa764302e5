/*
 * Lets the user choose, from pop-up menus on the employer and job class combos, whether the name
 * or the code comes first in their columns. The constructor sets the starting columns and the
 * matching check marks; after that a click leads to Choose, which builds the column list again for
 * the combo concerned. The menu items stay disabled until Shown is called.
 */
#include "records/member/MemberLookupDisplay.h"

#include "components/audit/FieldAuditDisplay.h"
#include "records/controls/ClickGuard.h"
#include "records/controls/DBLookupCombo.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace {

// An action group is exclusive by default, so checking one item of a pop-up unchecks the other.
QAction* Item(QMenu* menu, QActionGroup* group, const QString& caption, const QString& name) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setCheckable(true);
    group->addAction(item);
    return item;
}

}  // namespace

TMemberLookupDisplay::TMemberLookupDisplay(TDBLookupCombo* employer, TDBLookupCombo* jobClass, QWidget* owner)
    : QObject(owner), employer_(employer), jobClass_(jobClass) {
    EmployerPopup = new QMenu(owner);
    EmployerPopup->setObjectName(QStringLiteral("EmployerDisplayPopup"));
    auto* employerGroup = new QActionGroup(this);
    DisplayName1 = Item(EmployerPopup, employerGroup, QStringLiteral("Display Name"), QStringLiteral("DisplayName1"));
    DisplayCode1 = Item(EmployerPopup, employerGroup, QStringLiteral("Display Code"), QStringLiteral("DisplayCode1"));
    // setChecked does not emit triggered, so Choose does not run here. The columns are set by hand
    // on the next line and must agree with the checked item.
    DisplayName1->setChecked(true);
    employer_->SetColumns(EmployerColumns(true));

    JobClassPopup = new QMenu(owner);
    JobClassPopup->setObjectName(QStringLiteral("JobClassDisplayPopup"));
    auto* jobClassGroup = new QActionGroup(this);
    DisplayJobClassName =
        Item(JobClassPopup, jobClassGroup, QStringLiteral("Display Description"), QStringLiteral("DisplayJobClassName"));
    DisplayJobClassCode = Item(JobClassPopup, jobClassGroup, QStringLiteral("Display Code"), QStringLiteral("DisplayJobClassCode"));
    // Job classes start with the code first, unlike employers, hence the false passed below.
    DisplayJobClassCode->setChecked(true);
    jobClass_->SetColumns(JobClassColumns(false));

    for (QAction* item : {DisplayName1, DisplayCode1, DisplayJobClassName, DisplayJobClassCode}) {
        // Before the first show a click changes nothing, its check mark included.
        item->setEnabled(false);
        connect(item, &QAction::triggered, this, ShowingErrors([this, item] { Choose(item); }));
    }
    // The pop-ups show over the combos and their edits.
    for (QWidget* control : {static_cast<QWidget*>(employer_), static_cast<QWidget*>(employer_->Edit())})
        SetControlPopupMenu(control, EmployerPopup);
    // The edit inside the combo is a widget of its own, so it gets the menu as well as the combo.
    // The casts give the list a single type.
    for (QWidget* control : {static_cast<QWidget*>(jobClass_), static_cast<QWidget*>(jobClass_->Edit())})
        SetControlPopupMenu(control, JobClassPopup);
}

// Both orders hold the same two columns: true gives EMPLOYER_NAME, EMPLOYER_CODE and false the
// reverse.
QStringList TMemberLookupDisplay::EmployerColumns(bool nameFirst) {
    const QString name = QStringLiteral("EMPLOYER_NAME\t50\tName\tF");
    const QString code = QStringLiteral("EMPLOYER_CODE\t10\tCode\tF");
    return nameFirst ? QStringList{name, code} : QStringList{code, name};
}

// Only the first two columns change places; RATE and DESCRIPTION2 stay third and fourth.
QStringList TMemberLookupDisplay::JobClassColumns(bool descriptionFirst) {
    const QString description = QStringLiteral("JOB_CLASS_DESCRIPTION\t24\tClassification\tF");
    const QString code = QStringLiteral("JOB_CLASS_CODE\t10\tCode\tF");
    const QStringList rest{QStringLiteral("RATE\t10\tRate\tF"), QStringLiteral("DESCRIPTION2\t10\tLong Description\tF")};
    return descriptionFirst ? QStringList{description, code} + rest : QStringList{code, description} + rest;
}

// The owner has to call this once the screen is up, or the menus stay disabled. Calling it again
// changes nothing.
void TMemberLookupDisplay::Shown() {
    shown_ = true;
    for (QAction* item : {DisplayName1, DisplayCode1, DisplayJobClassName, DisplayJobClassCode})
        item->setEnabled(true);
}

// Every item other than the two employer ones falls to the job class branch, so an item added for
// employers must be added to this test too.
void TMemberLookupDisplay::Choose(QAction* item) {
    if (!shown_)
        return;
    if (item == DisplayName1 || item == DisplayCode1)
        employer_->SetColumns(EmployerColumns(item == DisplayName1));
    else
        jobClass_->SetColumns(JobClassColumns(item == DisplayJobClassName));
}
