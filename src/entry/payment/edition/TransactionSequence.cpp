/*
 * Lists a batch's transaction keys in a chosen sort order and moves through such a list by
 * position. The list is a snapshot taken by one query, and stepping works on it without going back
 * to the database.
 */
#include "entry/payment/edition/TransactionSequence.h"

#include "db/access/NoBDELiteQuery.h"
#include "platform/data/Field.h"

#include <algorithm>

std::vector<int> BatchTransactionSequence(const QString& databaseName, int batchID, TTransSequenceOrder order) {
    // The order comes from the fixed choices, never from outside text.
    QString orderBy;
    switch (order) {
    case TTransSequenceOrder::LastName: orderBy = QStringLiteral("SNAP_LAST_NAME, SNAP_FIRST_NAME, SNAP_MI"); break;
    case TTransSequenceOrder::SSN: orderBy = QStringLiteral("SNAP_MEMBER_ID"); break;
    case TTransSequenceOrder::TransactionNumber: orderBy = QStringLiteral("TRANSACTION_NUMBER"); break;
    }
    TLiteQuery query;
    query.SetDatabaseName(databaseName);
    query.SetSQLText(QStringLiteral("Select SNAP_LAST_NAME, SNAP_FIRST_NAME, SNAP_MI, TRANSACTION_NUMBER, SNAP_MEMBER_ID, "
                                    "Transaction_Table_ID from Member_Transaction "
                                    "where transaction_Batch_Table_ID = :TBTID order by ") +
                     orderBy + QStringLiteral(", Transaction_Table_ID"));
    query.Params().ParamByName(QStringLiteral("TBTID")).SetAsInteger(batchID);
    query.Open();
    std::vector<int> keys;
    // Field 5 is Transaction_Table_ID, the sixth column of the select list, so a change to that
    // list must keep its position.
    for (; !query.Eof(); query.Next())
        keys.push_back(query.Fields()[5]->AsInteger());
    return keys;
}

int StepInSequence(const std::vector<int>& keys, int current, int step) {
    if (keys.empty())
        return 0;
    const auto at = std::find(keys.begin(), keys.end(), current);
    if (current == 0 || at == keys.end())
        return keys.front();
    // The clamp holds the index inside the list: in 10, 20, 30 a step of +1 from 30 gives index 3,
    // cut back to 2, which is 30 again.
    const auto index = std::clamp<std::ptrdiff_t>((at - keys.begin()) + step, 0, std::ptrdiff_t(keys.size()) - 1);
    return keys[size_t(index)];
}
