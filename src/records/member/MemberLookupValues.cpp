/*
 * One pop-up item serves many controls of the member screen. Attach gives a control the shared
 * menu and, on a right click, stores that control and its enclosing lookup combo on the form; the
 * item then hands the stored control to AddLookupValuesForTarget. That method tries lookup combo,
 * skill edit and report codes in this order and opens the lookup editor for the first match.
 */
#include "records/member/MemberLookupValues.h"

#include "components/audit/FieldAuditDisplay.h"
#include "components/grid/tvnDBGrid.h"
#include "components/prompts/EditLookupDlg.h"
#include "components/prompts/LookupCombo.h"
#include "db/connection/ProgramDatabaseName.h"
#include "db/datasets/tvnSQLDataset.h"
#include "framework/genutil/GenUtilSQL.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/member/MemberReferralPage.h"
#include "records/member/ORVUExpMemberForm.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

namespace {

// A right click can land on a part inside a combo, such as its line edit, so the search climbs the
// parents until one is a combo. The screen itself ends the climb untested; null means no combo
// encloses the control.
ItvnLookupCombo* LookupComboOf(QWidget* control, QWidget* screen) {
    for (QWidget* part = control; part && part != screen; part = part->parentWidget())
        if (auto* combo = dynamic_cast<ItvnLookupCombo*>(part))
            return combo;
    return nullptr;
}

}  // namespace

TMemberLookupValues::TMemberLookupValues(TORVUExpMemberForm& form) : QObject(&form), form_(form) {
    setObjectName(QStringLiteral("MemberLookupValues"));
    LookupTablePopup = new QMenu(&form);
    LookupTablePopup->setObjectName(QStringLiteral("LookupTablePopup"));
    AddLookupValues1 = LookupTablePopup->addAction(QStringLiteral("Enter/Edit Lookup Values"));
    AddLookupValues1->setObjectName(QStringLiteral("AddLookupValues1"));
    connect(AddLookupValues1, &QAction::triggered, this, [this] {
        try {
            AddLookupValuesForTarget(form_.TargetControl);
        } catch (const std::exception& e) {
            MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
        }
    });
}

void TMemberLookupValues::Attach(QWidget* control) {
    if (!control)
        return;
    SetControlPopupMenu(control, LookupTablePopup);
    connect(control, &QWidget::customContextMenuRequested, this, [this, control] {
        form_.TargetControl = control;
        // Becomes null when no combo encloses the control, so a combo from an earlier right click
        // does not linger.
        form_.TargetLookup = dynamic_cast<QWidget*>(LookupComboOf(control, &form_));
    });
}

bool TMemberLookupValues::AddLookupValuesForTarget(QWidget* target) {
    if (!target)
        return false;
    if (ItvnLookupCombo* combo = LookupComboOf(target, &form_)) {
        EditLookupValues(combo, nullptr);
        return true;
    }
    TMemberReferralPage* referral = form_.ReferralPage;
    if (referral && (target == referral->SkillCustomEdit || target == referral->SkillEditBtn)) {
        std::unique_ptr<TtvnSQLDataSet> skills = BuildSelectStatement(
            ProgramDatabaseName(), QStringLiteral("JOB_SKILL"), QStringLiteral(" JOB_SKILL_CODE, JOB_SKILL_DESCRIPTION "),
            QStringLiteral("JOB_SKILL_CODE"), QString());
        EditLookupValues(nullptr, skills.get());
        referral->RefreshSkills();
        return true;
    }
    // isAncestorOf is false for the grid itself, hence the separate comparison; the call catches
    // the widgets inside the grid.
    if (target == form_.CodeGrid || target == form_.EditCodesButton ||
        (form_.CodeGrid && form_.CodeGrid->isAncestorOf(target))) {
        std::unique_ptr<TtvnSQLDataSet> codes = BuildSelectStatement(
            ProgramDatabaseName(), QStringLiteral("CATEGORY_CODE"), QStringLiteral(" CATEGORY_CODE, DESCRIPTION "),
            QStringLiteral("CATEGORY_CODE"), QString());
        // Opened before the editor gets it, because the labels are set on the fields of the open
        // set.
        codes->Open();
        codes->FieldByName(QStringLiteral("CATEGORY_CODE"))->SetDisplayLabel(QStringLiteral("REPORT CODE"));
        codes->FieldByName(QStringLiteral("DESCRIPTION"))->SetDisplayLabel(QStringLiteral("DESCRIPTION"));
        EditLookupValues(nullptr, codes.get(), 0, 0, false, QStringLiteral("REPORT CODES"));
        return true;
    }
    return false;
}
