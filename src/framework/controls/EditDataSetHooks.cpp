/*
 * Chains handlers onto a data set's posts and tests for a single row. Each hooking call wraps the
 * handlers found at that moment, so after two calls the later beforePost runs first and the later
 * afterPost runs last.
 */
#include "framework/controls/EditDataSetHooks.h"

#include "platform/data/DataSet.h"

#include <QPointer>

void HookDataSetPosts(TDataSet& dataSet, QObject* owner, std::function<void(TDataSet&)> beforePost,
                      std::function<void(TDataSet&)> afterPost) {
    QPointer<QObject> alive(owner);
    TDataSetNotifyEvent priorBefore = dataSet.BeforePost;
    dataSet.BeforePost = [alive, priorBefore, beforePost](TDataSet& ds) {
        if (alive && beforePost)
            beforePost(ds);
        if (priorBefore)
            priorBefore(ds);
    };
    TDataSetNotifyEvent priorAfter = dataSet.AfterPost;
    dataSet.AfterPost = [alive, priorAfter, afterPost](TDataSet& ds) {
        if (priorAfter)
            priorAfter(ds);
        if (alive && afterPost)
            afterPost(ds);
    };
}

bool HoldsExactlyOneRow(TDataSet& dataSet) {
    dataSet.First();
    if (dataSet.Eof())
        return false;
    // Reaching the end after one step proves there is no second row, without counting them all.
    dataSet.Next();
    const bool one = dataSet.Eof();
    dataSet.First();
    return one;
}
