#pragma once
// TReceiptRec: everything one printed receipt says, filled from a payment (ReceiptFill) and drawn by
// the receipt layout (ReceiptLayout). Money that is printed as text is already formatted; amounts the
// layout still computes with are money.
#include "entry/EntryExport.h"
#include "platform/data/Money.h"

#include <QDate>
#include <QString>
#include <array>

// One mark (or a blank) per month, index 1 to 12 = January to December; index 0 is unused.
using ReceiptCharArray = std::array<QString, 13>;

struct OSTRIVO_ENTRY_EXPORT TReceiptRec {
    int IOCount = 0;
    std::array<QString, 7> IOPay, IOPayCode;  // slots 1..6
    int LUCount = 0;
    std::array<QString, 7> LUPay, LUPayCode;  // slots 1..6
    QString Total;
    QDate DatePaidThrough;
    QString ActivityCode;
    QDate ActivityDate;
    int CurrentDeathCount = 0;
    QDate WorkingPaidThru;
    int BasicMonthsPaid = 0;
    ReceiptCharArray DuesMonthArray;
    int WorkingMonthsPaid = 0;
    TMoney WorkingDuesAmount;
    ReceiptCharArray WorkingDuesMonthArray;
    QString PreviousBal, NewBal;
    QString ChkNum;
    QString ReceiptNum;
    QString DeathBCount;
    int DeathNumber = 0;
    QString LocalNumber;
    QString CardNumber;
    QString MemberType;
    QString FirstName, Middle, LastName;
    QString StreetAddress, DeliveryAddress;
    QString City, State, Zip;
    QString OptionField;
    QString Classst;
    QString AutoSigFileName;
    QString FinancialSec;
    bool Official = false;
    TMoney SubTotal;
    bool ForceUppercase = false, MiscReceiptWPTD = false, MiscReceiptClass = false, OldStyleReceipts = false;
    bool TractorFeeder = false;
    bool KDQ = false;
    bool PrintCashorCheck = false, PrintDeathCount = false;
    QString CurrentPeriod;
    double fLeftMargin = 0, fTopMargin = 0;
    QString AnotherPaidThruComment;
    bool AlwaysPrintDeath = false, PrintAlternativeBalanceInfo = false, PrintAddress = false,
         PrintYearinBasicMonthArray = false;
    TMoney PensionAmount;
    bool Reprint = false;
    bool ReverseSignOnBalances = false;
    QDate CurrentMonth;
    TMoney BasicAmtOwed, OtherAmtOwed;
    bool FirstTimePrinted = false;
    int ReceiptOverrideFontSize = 0;
    QString ReceiptOverrideFontName;
    bool TruncateClass = false;
    QDate TransDate;
    bool DoubleCode = false;
};

// The seven international-office item codes of an official receipt.
OSTRIVO_ENTRY_EXPORT bool IsIOItemCode(const QString& code);
// Local "0134" keeps "1111111" on payments not yet receipted.
OSTRIVO_ENTRY_EXPORT bool IsReceiptPlaceholderNumber(const QString& localNumber, const QString& receiptNumber);
