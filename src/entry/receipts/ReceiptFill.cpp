/*
 * Turns one payment's data sets into a single receipt record that is reused from payment to
 * payment. LoadReceiptOptions has to run first, since FillReceiptRec takes the local number,
 * charge codes and print switches from what it stored. The fill copies the payment and member
 * fields, walks the charges, gets the balances from the host, numbers the receipt if required and
 * then decides on the duplicate mark. Many steps branch on the local number, and the lookups move
 * the cursors of the data sets passed in.
 */
#include "entry/receipts/ReceiptFill.h"

#include "db/access/NoBDELiteQuery.h"
#include "db/access/OneStatement.h"
#include "entry/receipts/ReceiptFields.h"
#include "db/access/TransactionScope.h"
#include "db/connection/ProgramDatabaseName.h"
#include "dues/pricing/ORVUChargeCalcForm.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "framework/periods/Periods.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

#include <QFileInfo>
#include <QLocale>
#include <QSet>

using namespace receipt_fields;

namespace {

QString Dollars(TMoney amount) { return QStringLiteral("$") + amount.ToString(2); }

// Finds the paid-through row of (member, code) by scanning: the data set may be indexed otherwise.
bool LocatePaidThru(TDataSet* paidThru, int memberId, const QString& code) {
    // On success the cursor stays on the matching row, and callers read their field from there. A
    // missing, closed or empty data set counts as not found.
    if (!paidThru || !paidThru->Active() || paidThru->IsEmpty())
        return false;
    for (paidThru->First(); !paidThru->Eof(); paidThru->Next())
        if (IntOf(paidThru, "MEMBER_TABLE_ID") == memberId && Text(paidThru, "CHARGE_CODE") == code)
            return true;
    return false;
}


}  // namespace


bool IsIOItemCode(const QString& code) {
    static const QSet<QString> codes = {QStringLiteral("1"), QStringLiteral("3"),  QStringLiteral("5"),
                                        QStringLiteral("7"), QStringLiteral("9"),  QStringLiteral("11"),
                                        QStringLiteral("25")};
    // The comparison is on text, not on numeric value: " 7 " matches after trimming, while "07"
    // does not.
    return codes.contains(code.trimmed());
}

bool IsReceiptPlaceholderNumber(const QString& localNumber, const QString& receiptNumber) {
    // Only the receipt number is trimmed; the local number has to match exactly.
    return localNumber == QLatin1String("0134") && receiptNumber.trimmed() == QLatin1String("1111111");
}

QString TReceiptHost::Option(const QString& name, const QString& factory) {
    // The factory text is used only when there is no option form or no such option. An option that
    // exists but is blank returns its blank text.
    if (TtvnOptionItem* item = GlobalOptionForm() ? FindOption(name) : nullptr)
        return item->AsString();
    return factory;
}

// The fallback uses only the payment: a stored prior balance of 20.00 and a credit of 5.00 give
// 20.00 and 25.00. A null prior balance counts as zero, and the transaction and the member's
// credit are ignored.
void TReceiptHost::GetBalanceValues(int paymentId, int, TMoney paymentCredit, TMoney, TMoney& prior, TMoney& next) {
    const QVariant stored = SelectOne(ProgramDatabaseName(),
                                      QStringLiteral("select PRIOR_BALANCE from PAYMENT where PAYMENT_TABLE_ID = :P"),
                                      {{QStringLiteral("P"), paymentId}});
    prior = stored.isNull() ? TMoney() : TMoney::FromDouble(stored.toDouble());
    next = prior + paymentCredit;
}

bool TReceiptHost::MemberHasCodeFlag(int memberId, const QString& code) {
    return SelectOne(ProgramDatabaseName(),
                     QStringLiteral("select count(*) from MEMBER_CODE where MEMBER_TABLE_ID = :M and CATEGORY_CODE = :C"),
                     {{QStringLiteral("M"), memberId}, {QStringLiteral("C"), code}})
               .toInt() > 0;
}

// The host is kept by reference, so it has to outlive the filler.
TReceiptFiller::TReceiptFiller(TReceiptHost& host, const QString& databaseName)
    : host_(host), databaseName_(databaseName) {}

bool TReceiptFiller::Opt(const char* name, bool factory) {
    const QString value = host_.Option(QString::fromLatin1(name), factory ? QStringLiteral("True") : QStringLiteral("False"));
    // Only the first character decides: "True" and "yes" are on, "1" and "False" are off. A blank
    // option is off even when its factory value is true.
    return !value.isEmpty() && QStringLiteral("TtYy").contains(value.at(0));
}

void TReceiptFiller::LoadReceiptOptions(const QString& localNumber) {
    TReceiptRec& r = receipt_;
    auto text = [&](const char* name, const char* factory = "") {
        return host_.Option(QString::fromLatin1(name), QString::fromLatin1(factory)).trimmed();
    };
    r.TruncateClass = Opt("TruncateClassOnReceipt", true);
    r.AutoSigFileName = text("AutoSigFileName");
    r.PrintYearinBasicMonthArray = Opt("PrintYearonReceiptBasicMonthArray", false);
    // The financial secretary's name is read only when there is no signature file to use, either
    // because none is named or because the named file does not exist.
    if (r.AutoSigFileName.isEmpty() || !QFileInfo::exists(r.AutoSigFileName))
        r.FinancialSec = text("FinancialSecretary");
    r.OldStyleReceipts = Opt("OldStyleReceipts", false);
    r.PrintCashorCheck = Opt("PrintCheckOrCash", true);
    PrintCashIfNotCheck = Opt("PrintCashIfNotCheck", true);
    r.MiscReceiptClass = Opt("MiscReceiptClass", false);
    r.MiscReceiptWPTD = Opt("MiscReceiptWPTD", false);
    // Text that is not a number converts to 0, so it prints the death count just as style 0 does.
    r.PrintDeathCount = text("DeathBenefitPrintStyle", "0").toInt() == 0;
    ReceiptGeneratorCode = text("ReceiptGeneratorCode", "R");
    BasicDuesChargeCode = text("BasicDuesChargeCode", "D");
    WorkingDuesChargeCode = text("WorkingDuesChargeCode", "W");
    DeathBenefitFeeChargeCode = text("DeathBenefitFeeChargeCode", "DBF");
    ReceiptClassField = text("ReceiptClassField", "JOB_CLASS_DESCRIPTION");
    r.AlwaysPrintDeath = Opt("AlwaysPrintDeath", false);
    r.ForceUppercase = Opt("ForceUppercaseReceipts", false);
    r.ReverseSignOnBalances = Opt("ReverseSignOnReceiptBalances", true);
    // An empty field name is how the fill knows that the optional field is switched off.
    OptionalFieldName = Opt("PrintOptionalField", false) ? text("OptionalFieldName") : QString();
    r.KDQ = false;
    r.LocalNumber = localNumber;
    LoadedLocalNumber = localNumber;
    // The last day of the month is used so that a member paid through this month's end does not
    // compare as behind: on 10 March this is 31 March, which is later than 28 February but not
    // later than 31 March.
    r.CurrentMonth = LastDayOfMonth(host_.Today());
}

QString TReceiptFiller::LookupItemIOCode(TDataSet* items, const QString& chargeCode, int itemNumber) const {
    if (!items || !items->Active())
        return QString();
    // The first row matching both code and item number wins, and the scan leaves the cursor moved.
    for (items->First(); !items->Eof(); items->Next())
        if (Text(items, "CHARGE_CODE") == chargeCode && IntOf(items, "ITEM_NUMBER") == itemNumber)
            return Text(items, "IO_CODE").trimmed();
    return QString();
}

QString TReceiptFiller::GetDistrictSuffix(int memberId) const {
    const QVariant district = SelectOne(databaseName_,
                                        QStringLiteral("Select DISTRICT_NUMBER from MEMBER_UNION Where MEMBER_TABLE_ID = :MYID"),
                                        {{QStringLiteral("MYID"), memberId}});
    const QString text = district.isNull() ? QString() : district.toString().trimmed();
    // The dash comes with the suffix, so district 3 turns "11" into "11-3" and a member without a
    // district keeps plain "11".
    return text.isEmpty() ? QString() : QStringLiteral("-") + text;
}

void TReceiptFiller::FillReceiptRec(const TReceiptSources& s, bool firstTimePrinted, bool assignNumber,
                                    bool markDuplicateWithoutAsking) {
    TReceiptRec& r = receipt_;
    // Local tests below use this copy because r.LocalNumber is rewritten for local 0011 further
    // down. Resetting it here also drops the previous member's district suffix.
    const QString local = LoadedLocalNumber;
    r.LocalNumber = local;
    r.PrintAlternativeBalanceInfo = false;
    r.DoubleCode = false;
    r.SubTotal = TMoney();

    r.CurrentPeriod = DateOf(s.Batch, "BATCH_PERIOD").isValid() ? DateOf(s.Batch, "BATCH_PERIOD").toString(QStringLiteral("MM/yyyy")) : QString();
    r.ActivityCode = Text(s.Transaction, "ACTIVITY_CODE");
    r.ActivityDate = DateOf(s.Transaction, "EFFECTIVE_DATE");
    const QString memberType = Text(s.Member, "MEMBER_TYPE_CODE");
    r.Official = Text(s.Transaction, "OFFICIAL_RECEIPT") == QLatin1String("T") ||
                 (local == QLatin1String("0048") && !memberType.isEmpty() && memberType != QLatin1String("ASSOC"));
    r.TransDate = DateOf(s.Transaction, "TRANSACTION_DATE");
    // The English locale fixes the separators whatever the machine's settings: 1234.5 prints as
    // 1,234.50.
    r.Total = QLocale(QLocale::English).toString(MoneyOf(s.Payment, "PAYMENT_AMOUNT").ToDouble(), 'f', 2);

    if (local == QLatin1String("0047") && Text(s.Batch, "BATCH_TYPE_CODE") == QLatin1String("P")) {
        r.ChkNum = QStringLiteral("Payroll Deduct.");
    } else {
        const QString check = Text(s.Payment, "CHECK_NUMBER").trimmed();
        r.ChkNum = check.isEmpty() ? QString() : QStringLiteral("Chk# ") + check;
        // The payment type code stands in for a missing check number only when PrintCashIfNotCheck
        // is off; otherwise the text stays empty.
        if (r.ChkNum.isEmpty() && !PrintCashIfNotCheck)
            r.ChkNum = Text(s.Payment, "PAYMENT_TYPE_CODE");
    }

    // Whether this fill numbers the receipt: it had none (or the placeholder) before.
    bool firstTime = firstTimePrinted;
    bool numberNow = false;
    const QString stored = Text(s.Payment, "RECEIPT_NUMBER").trimmed();
    // When numbering is requested, and in any case for local 0076, the stored number overrides the
    // caller's firstTimePrinted. A blank number gets a new one; a stored "5021" makes this a
    // reprint that keeps its number.
    if (assignNumber || local == QLatin1String("0076")) {
        firstTime = stored.isEmpty() ? true : IsReceiptPlaceholderNumber(local, stored);
        numberNow = firstTime;
    }
    r.FirstTimePrinted = firstTime;

    // Class.
    const int memberId = IntOf(s.Member, "MEMBER_TABLE_ID");
    r.Classst.clear();
    if (s.JobClasses && s.JobClasses == s.Transaction) {
        r.Classst = Text(s.Member, ReceiptClassField.toLatin1().constData());
    } else if (s.JobClasses && s.JobClasses->Active()) {
        const QString jobClass = Text(s.Member, "JOB_CLASS_CODE");
        // The class stays empty when no row carries the member's job class code.
        for (s.JobClasses->First(); !s.JobClasses->Eof(); s.JobClasses->Next())
            if (Text(s.JobClasses, "JOB_CLASS_CODE") == jobClass) {
                r.Classst = Text(s.JobClasses, ReceiptClassField.toLatin1().constData());
                break;
            }
    }
    if (r.TruncateClass && local != QLatin1String("0047") && local != QLatin1String("0551") &&
        local != QLatin1String("1249"))
        r.Classst = r.Classst.left(18);

    // Member.
    r.CardNumber = Text(s.Member, "CARD_NUMBER");
    r.MemberType = memberType;
    r.FirstName = Text(s.Member, "FIRST_NAME_MIXED");
    r.Middle = Text(s.Member, "MI");
    r.LastName = Text(s.Member, "LAST_NAME_MIXED");
    const QString suffix = Text(s.Member, "NAME_SUFFIX_MIXED").trimmed();
    if (!suffix.isEmpty())
        r.LastName += QStringLiteral(" ") + suffix;
    r.DeliveryAddress = Text(s.Member, "ADDRESS_1_MIXED");
    r.StreetAddress = Text(s.Member, "ADDRESS_2_MIXED");
    r.City = Text(s.Member, "CITY_MIXED");
    r.State = Text(s.Member, "STATE");
    r.Zip = Text(s.Member, "ZIP");
    const QString plus4 = Text(s.Member, "PLUS_4").trimmed();
    if (!plus4.isEmpty())
        r.Zip += QStringLiteral("-") + plus4;
    // The name suffix has already been joined to the last name, so it is raised with it.
    if (r.ForceUppercase)
        for (QString* t : {&r.FirstName, &r.LastName, &r.DeliveryAddress, &r.StreetAddress, &r.City})
            *t = t->toUpper();

    // Optional field.
    r.OptionField.clear();
    if (!OptionalFieldName.isEmpty()) {
        // The first data set that has the field wins, in the order member, payment, member custom,
        // even if its value there is blank. Data sets that are missing, closed or empty are passed
        // over.
        for (TDataSet* ds : {s.Member, s.Payment, s.MemberCustom})
            if (TField* f = FieldOf(ds, OptionalFieldName)) {
                r.OptionField = f->AsString();
                break;
            }
    }

    // Paid-through rows.
    r.CurrentDeathCount = LocatePaidThru(s.PaidThru, memberId, DeathBenefitFeeChargeCode) ? IntOf(s.PaidThru, "PAID_THRU_COUNT") : 0;
    // Each lookup moves the same PaidThru cursor, so the date has to be read straight after its
    // own lookup and before the next one.
    r.DatePaidThrough = LocatePaidThru(s.PaidThru, memberId, BasicDuesChargeCode) ? DateOf(s.PaidThru, "PAID_THRU_DATE") : QDate();
    r.WorkingPaidThru = LocatePaidThru(s.PaidThru, memberId, WorkingDuesChargeCode) ? DateOf(s.PaidThru, "PAID_THRU_DATE") : QDate();

    // The local's paid-through line.
    const QString status = Text(s.Member, "MEMBER_STATUS_CODE");
    r.AnotherPaidThruComment.clear();
    auto comment = [&](const char* code, const char* label) {
        // Without a matching row the line stays empty. With one, June 2024 under "HH" gives "HH PD
        // THRU 06/24", and a row without a date prints the label alone.
        if (LocatePaidThru(s.PaidThru, memberId, QString::fromLatin1(code))) {
            const QDate thru = DateOf(s.PaidThru, "PAID_THRU_DATE");
            r.AnotherPaidThruComment = QString::fromLatin1(label) + (thru.isValid() ? thru.toString(QStringLiteral("MM/yy")) : QString());
        }
    };
    // Read before WalkCharges gets the data set, from the row Charges stands on at this point.
    const QString chargeAtStart = Text(s.Charges, "CHARGE_CODE");
    if (local == QLatin1String("0011") && status == QLatin1String("IP"))
        comment("HH", "HH PD THRU ");
    else if (local == QLatin1String("0011") && status != QLatin1String("A"))
        comment("DB", "DB PD THRU ");
    // This starts a second chain, so local 0011 gets its district suffix in addition to the line
    // chosen above. Its members with status "A" get the suffix but no extra line.
    if (local == QLatin1String("0011"))
        r.LocalNumber = QStringLiteral("11") + GetDistrictSuffix(memberId);
    else if (local == QLatin1String("0702") && Text(s.Member, "DUES_TYPE_CODE") == QLatin1String("99"))
        comment("U", "ULL PD THRU ");
    else if (local == QLatin1String("1249") && chargeAtStart == QLatin1String("DF"))
        comment("D", "DUES PD THRU ");
    else if (local == QLatin1String("0134") && status != QLatin1String("A"))
        comment("GLIM", "GLI PD THRU ");
    else if (local == QLatin1String("1245") && status != QLatin1String("A"))
        comment("RT", "RT PD THRU ");

    // The walk comes before the numbering, so a payment refused here has not yet been given a
    // number.
    WalkCharges(s);

    // Balances.
    TMoney prior, next;
    host_.GetBalanceValues(IntOf(s.Payment, "PAYMENT_TABLE_ID"), IntOf(s.Transaction, "TRANSACTION_TABLE_ID"),
                           MoneyOf(s.Payment, "CREDIT_AMOUNT"), MoneyOf(s.Member, "CREDIT_BALANCE"), prior, next);
    // The sign is turned only after the host has worked out both balances, so its arithmetic is
    // unaffected: 20.00 and 25.00 are shown as -20.00 and -25.00.
    if (r.ReverseSignOnBalances) {
        prior = -prior;
        next = -next;
    }
    r.PreviousBal = Dollars(prior);
    r.NewBal = Dollars(next);
    if (r.WorkingMonthsPaid != 0)
        r.MiscReceiptWPTD = Opt("MiscReceiptWPTD", false);

    // The number, written with the payment row and the check value in one database transaction; a
    // new member's earlier initiation is cleared with them when the receipt is really printed first.
    const bool clearInitiation = firstTimePrinted && r.ActivityCode == QLatin1String("N") &&
                                 (!(assignNumber || local == QLatin1String("0076")) || numberNow);
    // Clearing needs the caller's first-print flag and activity code "N". If numbering was
    // requested but the payment already had a number, clearInitiation is false and neither branch
    // runs. The second branch is therefore reached only when no numbering was requested and the
    // local is not 0076.
    if (numberNow) {
        AssignNumber(s, clearInitiation);
    } else if (clearInitiation) {
        // ClearPriorInitiation works inside its caller's transaction, and with no numbering going
        // on this branch has to open and commit one itself.
        TTransactionScope scope(Database());
        ClearPriorInitiation(Database(), memberId);
        scope.Commit();
    }

    // Read again after the numbering step, because the value taken earlier was the one from before
    // it.
    r.ReceiptNum = Text(s.Payment, "RECEIPT_NUMBER");
    if (!r.FirstTimePrinted && !r.ReceiptNum.trimmed().isEmpty()) {
        if (local == QLatin1String("0134") || local == QLatin1String("2150")) {
            // For these two locals, a transaction of 1 March is left unmarked through 4 March,
            // three days later, and qualifies from 5 March. The question is skipped when the
            // caller has already agreed to the mark, and a missing date never leads to one.
            if (r.TransDate.isValid() && r.TransDate.daysTo(host_.Today()) > 3 &&
                (markDuplicateWithoutAsking || host_.ConfirmDuplicateMark()))
                r.ReceiptNum += QStringLiteral(" ***Duplicate***");
        } else {
            // The mark is added to the record's text only; the payment row is not touched here.
            r.ReceiptNum += QStringLiteral(" ***Duplicate***");
        }
    }

    // The member code is looked up only for local 0011; every other local prints the address.
    r.PrintAddress = !(local == QLatin1String("0011") && host_.MemberHasCodeFlag(memberId, QStringLiteral("NO RECEIPT ADDRESS")));

    // Local 0048's remittance stub.
    if (local == QLatin1String("0048") && s.ChargeCalc && Text(s.Transaction, "OFFICIAL_RECEIPT") == QLatin1String("T")) {
        const QString jobClass = Text(s.Member, "JOB_CLASS_CODE");
        r.BasicAmtOwed = TMoney();
        // Paid through 31 January with a current month of 31 March, the amount owed is calculated
        // up to March. A member paid up to date or ahead, or without a valid date, gets one
        // month's basic dues instead.
        if (r.DatePaidThrough.isValid() && r.CurrentMonth > r.DatePaidThrough)
            r.BasicAmtOwed = s.ChargeCalc->GetDuesOwedInfo(r.DatePaidThrough, jobClass, QString(), memberType, TMoney(), 0,
                                                           memberId, r.CurrentMonth)
                                 .AmountOwed;
        else
            r.BasicAmtOwed = s.ChargeCalc->GetOneMonthBasicDuesTotal(r.DatePaidThrough, jobClass, QString(), memberType,
                                                                     TMoney(), 0, memberId);
        // The member's credit reduces the other charges: 30.00 owed less 10.00 credit gives 20.00.
        // A larger credit makes the amount negative.
        r.OtherAmtOwed = s.ChargeCalc->GetNonDuesAmountOwed(memberId) - MoneyOf(s.Member, "CREDIT_BALANCE");
    }
}

