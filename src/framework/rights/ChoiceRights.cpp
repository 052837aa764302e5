/*
 * Combines a caller's permission with the data set's own switches, and guards a cascading delete
 * with a typed word.
 */
#include "framework/rights/ChoiceRights.h"

#include "db/datasets/tvnCustomClientDataset.h"
#include "platform/data/ClientDataSet.h"
#include "platform/dialogs/MessageDialogs.h"

bool ChoiceDataSetReadOnly(TDataSet* dataSet) {
    // The cast gives null for other kinds of data set and for a null pointer, so both count as
    // writable.
    if (auto* client = dynamic_cast<TClientDataSet*>(dataSet))
        return client->ReadOnly();
    return false;
}

bool ChoiceInsertRight(TDataSet* dataSet, bool allowed) {
    if (!allowed || ChoiceDataSetReadOnly(dataSet))
        return false;
    // Data sets without this switch, a null one included, keep the caller's permission.
    if (auto* own = dynamic_cast<TtvnCustomClientDataset*>(dataSet))
        return own->AllowInserts();
    return true;
}

bool ChoiceDeleteRight(TDataSet* dataSet, bool allowed) {
    if (!allowed || ChoiceDataSetReadOnly(dataSet))
        return false;
    if (auto* own = dynamic_cast<TtvnCustomClientDataset*>(dataSet))
        return own->AllowDeletes();
    return true;
}

bool ConfirmChoiceDelete(const QString& description) {
    if (MessageDlg(QStringLiteral("This ") + description + QStringLiteral(" and ") +
                       QStringLiteral("included records will be deleted. Continue?"),
                   mtConfirmation, mbOKCancel) != mrOk)
        return false;
    // Repeats until the word matches or the user gives up; cancelling the input ends it at once,
    // without the second question.
    for (;;) {
        QString typed;
        if (!InputQuery(QStringLiteral("Delete Confirmation"), QStringLiteral("Enter YES (uppercase) to confirm:"),
                        typed))
            return false;
        // The comparison is exact: "yes" and "YES " with a trailing space are both refused.
        if (typed == QStringLiteral("YES"))
            return true;
        if (MessageDlg(QStringLiteral("The record was not deleted because the YES confirmation was not typed "
                                      "correctly in uppercase.\r\n\r\nDo you still want to delete this record?"),
                       mtConfirmation, mbYesNo) != mrYes)
            return false;
    }
}
