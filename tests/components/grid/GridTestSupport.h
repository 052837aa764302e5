#pragma once
// Helpers of the grid, chooser and navigator tests: an in-memory member list, and driving a modal
// dialog once its loop runs.
#include "components/reconcile/UpdateErrorDialogDriver.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace grid_tests {

// ID, LAST_NAME, CITY, with rows given as (id, last name, city).
inline void FillMembers(TClientDataSet& ds, const std::vector<std::tuple<int, QString, QString>>& rows) {
    ds.FieldDefs().Add(QStringLiteral("ID"), TFieldType::ftInteger);
    ds.FieldDefs().Add(QStringLiteral("LAST_NAME"), TFieldType::ftString, 30);
    ds.FieldDefs().Add(QStringLiteral("CITY"), TFieldType::ftString, 30);
    ds.CreateDataSet();
    for (const auto& [id, name, city] : rows)
        ds.AppendRecord({id, name, city});
    ds.MergeChangeLog();
    ds.First();
}

using update_error_dialogs::WhenModal;

}  // namespace grid_tests
