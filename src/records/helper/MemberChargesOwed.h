#pragma once
// What a member owes now, as the member screen's current-charges grid shows it: the months of dues
// up to now ("D"), a reinstatement fee for types "A" and "BA" more than three months behind ("R"),
// death benefits ("DB") and the member's other unpaid charges, with the total less the credit. Dues
// and fees are counted only for an active member of the office's own local. Changing the months or
// benefits shows their amount; nothing is ever written.
#include "records/RecordsExport.h"
#include "records/helper/MemberDuesCalc.h"

#include <QString>
#include <vector>

struct OSTRIVO_RECORDS_EXPORT TMemberChargeRow {
    QString ChargeCode;
    QString Description;
    int MemberTableID = 0;
    TMoney Amount;
    int Quantity = 0;
};

// The member row's values the charges are built from.
struct OSTRIVO_RECORDS_EXPORT TMemberOwedInput {
    TMemberDuesFacts Dues;
    QString StatusCode;
    QString LocalCode;
    int DBCount = -999;  // -999: no death-benefit count
    bool DBParticipant = false;
    TMoney CreditBalance;
};

class OSTRIVO_RECORDS_EXPORT TMemberChargesOwed {
public:
    // `calc` may be null (no dues engine): then only the unpaid charges are listed.
    TMemberChargesOwed(IMemberDuesCalc* calc, QString homeLocal, bool deathBenefitEnabled);

    // Builds the rows anew; the text of a refusal to show (an invalid paid-through date), else empty.
    // `databaseName` is the connection the member's unpaid charges are read on.
    QString Refresh(const TMemberOwedInput& member, const QString& databaseName);

    const std::vector<TMemberChargeRow>& Rows() const { return rows_; }
    // Minus the credit balance plus every row.
    TMoney TotalOwed() const { return total_; }

    // The spinner: one month or benefit more (+1) or fewer (-1) on row `index`. Only "D" and "DB"
    // change, never below 0; false when nothing changed.
    bool AdjustQuantity(int index, int step);
    static bool QuantityEditable(const QString& chargeCode);

    static const QString& InvalidPaidThruMessage();

private:
    void Append(TMemberChargeRow row);

    IMemberDuesCalc* calc_;
    QString homeLocal_;
    bool deathBenefitEnabled_;
    TMemberOwedInput member_;
    std::vector<TMemberChargeRow> rows_;
    TMoney total_;
};
