#pragma once
// Filling the receipt record from one saved payment: the receipt options, the number on first
// printing (drawn, written and the transaction's check value renewed in one database transaction),
// the duplicate mark, the item slots with the locals' rewrites, paid-through dates, balances, class,
// optional field and the amounts still owed. No window: the duplicate question and the program's
// services go through TReceiptHost, whose defaults answer a batch run.
#include "entry/EntryExport.h"
#include "entry/receipts/ReceiptRec.h"

#include <QString>
#include <functional>

class TDataSet;
class TDatabase;
class TMoney;
namespace dues {
class TORVUChargeCalcForm;
}

// What the fill asks of the program and of a person.
class OSTRIVO_ENTRY_EXPORT TReceiptHost {
public:
    virtual ~TReceiptHost() = default;
    // An option's value as text; unset options give `factory`.
    virtual QString Option(const QString& name, const QString& factory);
    // "Print ***Duplicate*** on receipt?" for locals 0134 and 2150. Batch default: no.
    virtual bool ConfirmDuplicateMark() { return false; }
    // The balances before and after the payment (the data module's); default: from the payment.
    virtual void GetBalanceValues(int paymentId, int transactionId, TMoney paymentCredit, TMoney memberCredit,
                                  TMoney& prior, TMoney& next);
    // The main window's check-value switch.
    virtual bool ATLSecurity() { return false; }
    // Whether the member holds the member code (the option screen's flag test).
    virtual bool MemberHasCodeFlag(int memberId, const QString& code);
    virtual QDate Today() { return QDate::currentDate(); }
};

// The data sets of one payment, positioned on it (Charges and ChargeItems hold its rows only).
struct OSTRIVO_ENTRY_EXPORT TReceiptSources {
    TDataSet* Batch = nullptr;
    TDataSet* Transaction = nullptr;
    TDataSet* Payment = nullptr;
    TDataSet* Charges = nullptr;
    TDataSet* ChargeItems = nullptr;
    TDataSet* Member = nullptr;
    TDataSet* ChargeTypeItems = nullptr;
    TDataSet* PaidThru = nullptr;
    // The transaction data set itself here means: the class text is on the member row.
    TDataSet* JobClasses = nullptr;
    TDataSet* MemberCustom = nullptr;
    dues::TORVUChargeCalcForm* ChargeCalc = nullptr;
};

class OSTRIVO_ENTRY_EXPORT TReceiptFiller {
public:
    explicit TReceiptFiller(TReceiptHost& host, const QString& databaseName);

    TReceiptRec& CurrentReceipt() { return receipt_; }
    void LoadReceiptOptions(const QString& localNumber);
    // Fills CurrentReceipt. With a number to assign, the payment row, its number, the check value
    // and the clearing of a new member's earlier initiation are written in one database transaction;
    // a payment with more item codes than the receipt has slots is refused before it is numbered.
    void FillReceiptRec(const TReceiptSources& sources, bool firstTimePrinted, bool assignNumber,
                        bool markDuplicateWithoutAsking);

    // Module state beside the record (the options).
    bool PrintCashIfNotCheck = true;
    QString ReceiptGeneratorCode = QStringLiteral("R");
    QString BasicDuesChargeCode = QStringLiteral("D");
    QString WorkingDuesChargeCode = QStringLiteral("W");
    QString DeathBenefitFeeChargeCode = QStringLiteral("DBF");
    QString ReceiptClassField = QStringLiteral("JOB_CLASS_DESCRIPTION");
    QString OptionalFieldName;
    QString LoadedLocalNumber;

    // The charge-type item's IO code, empty when there is none.
    QString LookupItemIOCode(TDataSet* chargeTypeItems, const QString& chargeCode, int itemNumber) const;
    // "-" and the member's district number, or empty.
    QString GetDistrictSuffix(int memberId) const;

private:
    TDatabase& Database() const;
    bool Opt(const char* name, bool factory);
    void AssignNumber(const TReceiptSources& s, bool clearPriorInitiation);
    void WalkCharges(const TReceiptSources& s);
    void RestampSnapAtl(const TReceiptSources& s, const QString& number);

    TReceiptHost& host_;
    QString databaseName_;
    TReceiptRec receipt_;
};
