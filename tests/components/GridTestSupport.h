#pragma once
// Helpers of the grid, chooser and navigator tests: an in-memory member list, and driving a modal
// dialog once its loop runs.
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

// Runs `drive` on the modal dialog of class Form once its loop runs; a dialog left open is rejected
// after a while so that a failing test cannot hang.
template <class Form>
void WhenModal(std::function<void(Form*)> drive) {
    QTimer::singleShot(0, [drive] {
        auto* form = qobject_cast<Form*>(QApplication::activeModalWidget());
        if (!form) {
            ADD_FAILURE() << "no modal dialog of the expected kind";
            if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                other->reject();
            return;
        }
        drive(form);
    });
    QTimer::singleShot(5000, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "dialog left open";
            dialog->reject();
        }
    });
}

}  // namespace grid_tests
