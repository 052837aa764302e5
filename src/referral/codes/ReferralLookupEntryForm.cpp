/*
 * Narrows the general lookup-table editor to the referral code tables. The constructor gives the
 * base class the tree of tables, FormShow takes out a group that does not belong, and
 * SetLookupTableSQL replaces the base's select where a table needs its own columns or filter. The
 * navigators follow the base class through its RebindNavigators and SetMainGridEditable hooks.
 */
#include "referral/codes/ReferralLookupEntryForm.h"

#include "db/datasets/tvnSQLDataset.h"

#include <QTreeWidget>

// The navigators are built on the base form's panels, which exist by then because a base class is
// constructed before the members.
TReferralLookupEntryForm::TReferralLookupEntryForm(QWidget* owner)
    : TORVULookupEntryForm(owner), navigators_(MasterPanel(), MasterPanelLayout(), DetailPanel(), DetailPanelLayout()) {
    setObjectName(QStringLiteral("ReferralLookupEntryForm"));
    setWindowTitle(QStringLiteral("Lookup Tables"));
    AddDesignedTree(ReferralTree());
}

// The name in parentheses is the table; SetLookupTableSQL has a select of its own for six of these
// nine.
QStringList TReferralLookupEntryForm::ReferralTree() {
    return {QStringLiteral("#Referral"),
            QStringLiteral("  Referral Status(REFERRAL_STATUS_CODE)"),
            QStringLiteral("  Offer Outcome(OFFER_OUTCOME)"),
            QStringLiteral("  Termination Reasons(TERMINATION_REASON)"),
            QStringLiteral("  Regions(REGION)"),
            QStringLiteral("  Job Conditions(JOB_CONDITION)"),
            QStringLiteral("  Job Skills(JOB_SKILL)"),
            QStringLiteral("  Job Type(JOB_TYPE_CODE)"),
            QStringLiteral("  Job Shifts(SHIFT_CODE)"),
            QStringLiteral("  Holidays(DEFAULT_HOLIDAY)")};
}

void TReferralLookupEntryForm::FormShow(QObject* sender) {
    TORVULookupEntryForm::FormShow(sender);
    QList<QTreeWidgetItem*> editionNodes;
    // The nodes are gathered first and deleted afterwards, since deleting an item under a running
    // iterator would break the walk. Deleting a tree item also removes it and its children from
    // the view.
    for (QTreeWidgetItemIterator it(LookupTreeView()); *it; ++it)
        if ((*it)->text(0) == QStringLiteral("ORVU"))
            editionNodes << *it;
    for (QTreeWidgetItem* node : editionNodes)
        delete node;
}

void TReferralLookupEntryForm::RebindNavigators() { navigators_.Bind(LookupSource(), LookupDetailSource()); }

void TReferralLookupEntryForm::SetMainGridEditable(bool editable) {
    TORVULookupEntryForm::SetMainGridEditable(editable);
    navigators_.SetMainEditable(editable);
}

// The base class goes first, so that the select set here is the one that stays. The table name is
// compared without regard to case; job types, shifts and holidays match no branch and keep the
// base's select.
void TReferralLookupEntryForm::SetLookupTableSQL(const QString& table) {
    TORVULookupEntryForm::SetLookupTableSQL(table);
    const QString upper = table.toUpper();
    if (upper == QStringLiteral("REFERRAL_STATUS_CODE"))
        LookupSDS().SetSQLText(QStringLiteral("SELECT REFERRAL_STATUS_CODE, AVAILABLE, RESIGN_EXEMPT, PENALTY_EXEMPT FROM  ") + table);
    else if (upper == QStringLiteral("REGION"))
        LookupSDS().SetSQLText(QStringLiteral("SELECT REGION_CODE, REGION_DESCRIPTION FROM  ") + table);
    else if (upper == QStringLiteral("OFFER_OUTCOME"))
        LookupSDS().SetSQLText(QStringLiteral("SELECT * FROM  OFFER_OUTCOME WHERE OFFER_OUTCOME_CODE <> \"A\""));
    else if (upper == QStringLiteral("TERMINATION_REASON"))
        LookupSDS().SetSQLText(QStringLiteral("SELECT TERMINATION_REASON_CODE, TERMINATION_REASON_DESCRIPTION FROM  ") + table);
    else if (upper == QStringLiteral("JOB_SKILL"))
        LookupSDS().SetSQLText(QStringLiteral("SELECT JOB_SKILL_CODE, JOB_SKILL_DESCRIPTION FROM  ") + table);
    else if (upper == QStringLiteral("JOB_CONDITION"))
        LookupSDS().SetSQLText(QStringLiteral("SELECT JOB_CONDITION_CODE, JOB_CONDITION_DESCRIPTION FROM  ") + table);
}
