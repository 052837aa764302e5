#pragma once
// The normalised modes' upkeep of a member after a save wrote the member's charges and payments: the
// database derives the paid-through rows (the cumulative amounts of each code, then the periodic
// codes' dates, then the count codes' counts moved by what the save changed in their counted
// quantities) and the credit balance from the stored rows. Every statement runs in the connection's
// open transaction, so that it stands or falls with the save.
#include "dues/DuesExport.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

class TSqlStatementCache;

namespace dues {

class OSTRIVO_DUES_EXPORT TNormalisedUpkeep {
public:
    // The member's counted paid and charged quantities by count code, as stored (GET_COUNTED_QUANTITIES).
    using TCountedQuantities = QHash<QString, std::pair<int, int>>;

    explicit TNormalisedUpkeep(QString databaseName) : databaseName_(std::move(databaseName)) {}
    // With the caller's statements, which keep each text prepared between calls (a data module that
    // saves again and again); without, each call prepares its own.
    TNormalisedUpkeep(QString databaseName, TSqlStatementCache* statements)
        : databaseName_(std::move(databaseName)), statements_(statements) {}

    TCountedQuantities StoredCountedQuantities(const QVariant& member) const;
    // The codes of the member's stored paid-through rows, with `moreCodes` (codes that have no row
    // yet) added once each.
    QStringList PaidThruCodes(const QVariant& member, const QStringList& moreCodes = {}) const;
    // The cumulative amounts of each code (they make missing rows), then the dates of the periodic codes.
    void RecalcPaidThruRows(const QVariant& member, const QStringList& codes) const;
    // Moves each count code's counts by the change of its counted quantities since `before`, a void or
    // a reversal taking its payment's quantities back.
    void MovePaidThruCounts(const QVariant& member, const TCountedQuantities& before) const;
    void RecalcCreditBalance(const QVariant& member) const;

private:
    void Exec(const QString& sql, const std::vector<QVariant>& values) const;
    std::vector<std::vector<QVariant>> Rows(const QString& sql, const std::vector<QVariant>& values) const;

    QString databaseName_;
    TSqlStatementCache* statements_ = nullptr;
};

}  // namespace dues
