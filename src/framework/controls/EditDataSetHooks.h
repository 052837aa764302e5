#pragma once
// What the data-aware list and tree share about the edit data set their detail screens post: hooks
// on its posts that keep the data set's own handlers, and the test that a record was found.
#include "framework/FrameworkExport.h"

#include <QObject>
#include <functional>

class TDataSet;

// Runs `beforePost` before the data set's own BeforePost and `afterPost` after its own AfterPost.
// The data set may outlive `owner`: once the owner is gone the hooks pass straight on.
OSTRIVO_FRAMEWORK_EXPORT void HookDataSetPosts(TDataSet& dataSet, QObject* owner, std::function<void(TDataSet&)> beforePost,
                      std::function<void(TDataSet&)> afterPost);

// True when the data set holds exactly one row (the record was found); it is left on its first row.
OSTRIVO_FRAMEWORK_EXPORT bool HoldsExactlyOneRow(TDataSet& dataSet);
