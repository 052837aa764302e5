/*
 * Narrows the inherited lookup table editor. The constructor registers the hidden columns, the
 * show handler prunes the tree after the base class has filled it, and a node change sets the grid
 * state and the insert hook before the base class handles the node. The hook and the column lists
 * both act on the dataset that LookupSDS returns.
 */
#include "framework/lookup/ORVUEXPLookupEntry.h"

#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/Field.h"

#include <QTableView>
#include <QTreeWidget>

TORVUEXPLookupEntryForm::TORVUEXPLookupEntryForm(QWidget* owner) : TORVULookupEntryForm(owner) {
    FirstCategoryCaption = QStringLiteral("Individual");
    ExcludeField(QStringLiteral("PAYMENT_TYPE"), QStringLiteral("GROUP_CODE"));
    // Of the sixteen columns SetLookupTableSQL selects for CLASS, only CLASS_CODE and
    // CLASS_DESCRIPTION are absent here. SEQUENCE_CODE and CLASS_TYPE_CODE are hidden yet still
    // selected, because the insert hook writes to them.
    for (const char* field : {"SEQUENCE_CODE", "CLASS_TYPE_CODE", "LOCATION_CODE", "INSTRUCTOR_NAME", "START_DATE",
                              "END_DATE", "CLASS_HOURS", "CLASS_SIZE", "CLASS_SCHEDULE", "CLASS_NOTES",
                              "GRADING_SYSTEM_CODE", "CLASS_PERIOD", "WEIGHTING_METHOD", "CHECK_DATA",
                              "SESSION_DATA", "GRADES_COMPLETE", "APPRENTICE_GROUP_ID"})
        ExcludeField(QStringLiteral("CLASS"), QString::fromLatin1(field));
    for (const char* field : {"COMMENTS", "ADDRESS_LINE_1", "ADDRESS_LINE_2", "CITY", "STATE", "ZIP", "PLUS_4",
                              "PHONE", "FAX", "E_MAIL", "USER_NAME"})
        ExcludeField(QStringLiteral("INSTRUCTOR"), QString::fromLatin1(field));
    ExcludeField(QStringLiteral("MEETING_LOCATION"), QStringLiteral("DIRECTIONS"));
    ExcludeField(QStringLiteral("MEETING_LOCATION"), QStringLiteral("LOCATION_MAP"));
}

void TORVUEXPLookupEntryForm::FormShow(QObject* sender) {
    TORVULookupEntryForm::FormShow(sender);
    // The nodes are collected first, because deleting one during the walk would change the tree
    // under the iterator. Deleting a node also deletes its children.
    QList<QTreeWidgetItem*> unionNodes;
    for (QTreeWidgetItemIterator it(LookupTreeView()); *it; ++it)
        if ((*it)->text(0) == QStringLiteral("ORVU"))
            unionNodes << *it;
    for (QTreeWidgetItem* node : unionNodes)
        delete node;
}

void TORVUEXPLookupEntryForm::OVTreeViewChange(QTreeWidgetItem* node) {
    // A null node gives an empty caption, which matches no name below, so the grid becomes
    // editable and the hook is cleared.
    const QString caption = node ? node->text(0) : QString();
    mainGridReadOnly_ = caption == QStringLiteral("Member Status") || caption == QStringLiteral("Member Type");
    SetMainGridEditable(!mainGridReadOnly_);
    if (caption == QStringLiteral("Course")) {
        LookupSDS().AfterInsert = [](TDataSet& dataSet) {
            dataSet.FieldByName(QStringLiteral("SEQUENCE_CODE"))->SetAsString(QStringLiteral("KDQ_MIGRATE"));
            dataSet.FieldByName(QStringLiteral("CLASS_TYPE_CODE"))->SetAsString(QStringLiteral("KDQ_MIGRATE"));
        };
    } else {
        // Otherwise the course hook would stay on the dataset and look for its two fields after an
        // insert into another table.
        LookupSDS().AfterInsert = nullptr;
    }
    // The generic handling already opens a table node; opening it a second time would only repeat a
    // failure's message.
    TORVULookupEntryForm::OVTreeViewChange(node);
}

void TORVUEXPLookupEntryForm::SetLookupTableSQL(const QString& table) {
    // The upper-case copy serves the comparison only; the SQL keeps the spelling passed in.
    const QString upper = table.toUpper();
    if (upper == QStringLiteral("CLASS"))
        LookupSDS().SetSQLText(
            QStringLiteral("SELECT SEQUENCE_CODE, CLASS_TYPE_CODE, CLASS_CODE, LOCATION_CODE, INSTRUCTOR_NAME, "
                           "START_DATE, END_DATE, CLASS_HOURS, CLASS_SIZE, CLASS_SCHEDULE, GRADING_SYSTEM_CODE, "
                           "CLASS_PERIOD, WEIGHTING_METHOD, GRADES_COMPLETE,APPRENTICE_GROUP_ID, CLASS_DESCRIPTION FROM ") +
            table);
    else if (upper == QStringLiteral("JOB_CLASS_CODE"))
        LookupSDS().SetSQLText(QStringLiteral("SELECT EMPLOYER_CODE, EMPLOYER_NAME, DIVISION_CODE, "
                                              "BALANCE_ADJUSTMENT_CODE, INACTIVE_RECORD FROM ") +
                               table);
    else
        TORVULookupEntryForm::SetLookupTableSQL(table);
}
