/*
 * Copies stored options into the receipt record by name, and adds the local number and the current
 * month's end.
 */
#include "entry/receipts/ReceiptOptionsForLayout.h"

#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"

#include <QFileInfo>

namespace {

bool Flag(const char* name) { return FindOption(QString::fromLatin1(name))->AsBoolean(); }

}  // namespace

void LoadReceiptOptionsForLayout(TReceiptRec& r, const QString& localNumber) {
    r.TruncateClass = Flag("TruncateClassOnReceipt");
    r.AutoSigFileName = FindOption(QStringLiteral("AutoSigFileName"))->AsString();
    r.PrintYearinBasicMonthArray = Flag("PrintYearonReceiptBasicMonthArray");
    // The secretary's name is read only when the signature option is empty or names no existing
    // file; otherwise FinancialSec keeps its earlier value.
    if (r.AutoSigFileName.isEmpty() || !QFileInfo(r.AutoSigFileName).isFile())
        r.FinancialSec = FindOption(QStringLiteral("FinancialSecretary"))->AsString();
    r.OldStyleReceipts = Flag("OldStyleReceipts");
    r.PrintCashorCheck = Flag("PrintCheckOrCash");
    r.MiscReceiptClass = Flag("MiscReceiptClass");
    r.MiscReceiptWPTD = Flag("MiscReceiptWPTD");
    // Style 0 turns the death count on; other values turn it off.
    r.PrintDeathCount = FindOption(QStringLiteral("DeathBenefitPrintStyle"))->AsInteger() == 0;
    r.AlwaysPrintDeath = Flag("AlwaysPrintDeath");
    r.ForceUppercase = Flag("ForceUppercaseReceipts");
    r.ReverseSignOnBalances = Flag("ReverseSignOnReceiptBalances");
    r.KDQ = false;
    r.LocalNumber = localNumber;
    const QDate today = QDate::currentDate();
    // The last day of the month: on 10 April this gives 30 April.
    r.CurrentMonth = QDate(today.year(), today.month(), today.daysInMonth());
}
