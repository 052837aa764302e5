#pragma once
// The record rules of job requests: the request number, the default start date, the current rate of
// a classification and the copy of a request.
//
// Request numbers come either from the generator JOB_REQUEST_ID (option UseRequestIDGenerator) or
// from the counter option LastRequestID. The counter is read and advanced under its OPTION_VALUE
// row's lock in the caller's transaction, so two workstations never draw one number; the generator
// is made by the schema and only seeded here, from LastRequestID, while it still stands at 0.
#include "referral/ReferralExport.h"

#include <QDate>
#include <QString>
#include <functional>

class TShellContext;

class OSTRIVO_REFERRAL_EXPORT TRequestRecords {
public:
    explicit TRequestRecords(TShellContext& context);

    // The number of a new or copied request. Runs in the caller's transaction, or in one of its own.
    int GetNextRequestID();
    // The default START_DATE of a request taken on `today`: today for local 1186, else tomorrow,
    // moved past Saturdays, Sundays and DEFAULT_HOLIDAY dates.
    QDate NextWorkingDay(const QDate& today, const QString& localNumber);
    bool IsDefaultHoliday(const QDate& date);
    // The classification's rate effective now; 0 without one.
    double CurrentRate(const QString& jobClassCode);
    // Copies the request (procedure COPY_JOB_REQUEST) and makes the copy a new open request: "ACTIVE",
    // a new number, nothing filled and nobody named; all in one transaction. The new key, or 0 when the
    // source does not exist.
    int CopyRequestRecord(int sourceTableID);

    // How often a counter held by another workstation is tried again before the number is refused.
    int Attempts = 40;
    // What happens before each new try (by default a short pause growing with the attempt).
    std::function<void(int attempt)> BeforeRetry;

private:
    int NextCounterNumber();

    TShellContext& context_;
};
