#pragma once
// The rule of the employer reinstatement waiver, without a window: one EMPLOYER_AUTH row per employer
// and report period, dated the first of the period's month. A second waiver for the same employer and
// month is refused, also when another workstation wrote it first (the table's key holds it).
#include "entry/EntryExport.h"

#include <QDate>
#include <QString>
#include <stdexcept>

class TDatabase;

class OSTRIVO_ENTRY_EXPORT EWaiverRefused : public std::runtime_error {
public:
    explicit EWaiverRefused(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

class OSTRIVO_ENTRY_EXPORT TReinstatementWaiver {
public:
    explicit TReinstatementWaiver(TDatabase& database);

    static const QString kEmployerRequired;

    // The first day of the monthly period that ends at `periodDate`.
    static QDate ReportDate(const QDate& periodDate);
    // Writes the waiver and returns the message to show; raises EWaiverRefused (nothing written) without
    // an employer or when the employer already has a waiver for the period.
    QString Generate(const QString& employerCode, const QDate& periodDate);

private:
    TDatabase& database_;
};
