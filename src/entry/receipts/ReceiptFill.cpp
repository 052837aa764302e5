#include "entry/receipts/ReceiptFill.h"

#include "db/access/NoBDELiteQuery.h"
#include "db/access/NoBDESession.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "db/connection/ProgramDatabaseName.h"
#include "db/datasets/tvnClientDS.h"
#include "db/writing/tvnNumberGenerator.h"
#include "dues/pricing/ORVUChargeCalcForm.h"
#include "framework/genutil/GenUtilReceiptCheck.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "framework/periods/Periods.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

#include <QFileInfo>
#include <QLocale>
#include <QSet>

namespace {

QString Text(TDataSet* ds, const char* name) {
    if (!ds || !ds->Active() || ds->IsEmpty())
        return QString();
    TField* f = ds->FindField(QString::fromLatin1(name));
    return f ? f->AsString() : QString();
}

TField* FieldOf(TDataSet* ds, const QString& name) {
    return ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(name) : nullptr;
}

QDate DateOf(TDataSet* ds, const char* name) {
    TField* f = FieldOf(ds, QString::fromLatin1(name));
    return f && !f->IsNull() ? f->AsDateTime().date() : QDate();
}

TMoney MoneyOf(TDataSet* ds, const char* name) {
    TField* f = FieldOf(ds, QString::fromLatin1(name));
    return f && !f->IsNull() ? f->AsCurrency() : TMoney();
}

int IntOf(TDataSet* ds, const char* name) {
    TField* f = FieldOf(ds, QString::fromLatin1(name));
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

QString Dollars(TMoney amount) { return QStringLiteral("$") + amount.ToString(2); }

// The item slots of one side of the receipt: a code joins its slot or takes the next free one.
struct TSlots {
    int usable;
    std::array<QString, 7> codes;
    std::array<TMoney, 7> amounts;
    int count = 0;
    QStringList refused;
    void Add(const QString& code, TMoney amount) {
        for (int i = 1; i <= count; ++i)
            if (codes[size_t(i)] == code) {
                amounts[size_t(i)] += amount;
                return;
            }
        if (count == usable) {
            if (!refused.contains(code))
                refused << code;
            return;
        }
        ++count;
        codes[size_t(count)] = code;
        amounts[size_t(count)] = amount;
    }
};

// Finds the paid-through row of (member, code) by scanning: the data set may be indexed otherwise.
bool LocatePaidThru(TDataSet* paidThru, int memberId, const QString& code) {
    if (!paidThru || !paidThru->Active() || paidThru->IsEmpty())
        return false;
    for (paidThru->First(); !paidThru->Eof(); paidThru->Next())
        if (IntOf(paidThru, "MEMBER_TABLE_ID") == memberId && Text(paidThru, "CHARGE_CODE") == code)
            return true;
    return false;
}

// A new member's initiation paid at the prior local no longer counts once the receipt is printed: it
// is set to 0 and the member's 'DF' amount recomputed (as the data module's repair does), inside the
// caller's transaction.
void ClearPriorInitiation(TDatabase& database, int memberId) {
    ExecOne(database, QStringLiteral("UPDATE MEMBER_UNION SET PRIOR_LOCAL_INIT_PAID = 0 WHERE MEMBER_TABLE_ID = :MTID"),
            {{QStringLiteral("MTID"), memberId}});
    ExecOne(database, QStringLiteral("execute procedure RECALC_CUMULATIVE_CHARGE_DATA ( :MTID ,'DF' )"),
            {{QStringLiteral("MTID"), memberId}});
}

}  // namespace

bool IsIOItemCode(const QString& code) {
    static const QSet<QString> codes = {QStringLiteral("1"), QStringLiteral("3"),  QStringLiteral("5"),
                                        QStringLiteral("7"), QStringLiteral("9"),  QStringLiteral("11"),
                                        QStringLiteral("25")};
    return codes.contains(code.trimmed());
}

bool IsReceiptPlaceholderNumber(const QString& localNumber, const QString& receiptNumber) {
    return localNumber == QLatin1String("0134") && receiptNumber.trimmed() == QLatin1String("1111111");
}

QString TReceiptHost::Option(const QString& name, const QString& factory) {
    if (TtvnOptionItem* item = GlobalOptionForm() ? FindOption(name) : nullptr)
        return item->AsString();
    return factory;
}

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

TReceiptFiller::TReceiptFiller(TReceiptHost& host, const QString& databaseName)
    : host_(host), databaseName_(databaseName) {}

TDatabase& TReceiptFiller::Database() const {
    TDatabase* database = Session().FindDatabase(databaseName_);
    if (!database)
        throw EDatabaseError(QStringLiteral("The receipt cannot be numbered: no database ") + databaseName_);
    return *database;
}

bool TReceiptFiller::Opt(const char* name, bool factory) {
    const QString value = host_.Option(QString::fromLatin1(name), factory ? QStringLiteral("True") : QStringLiteral("False"));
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
    if (r.AutoSigFileName.isEmpty() || !QFileInfo::exists(r.AutoSigFileName))
        r.FinancialSec = text("FinancialSecretary");
    r.OldStyleReceipts = Opt("OldStyleReceipts", false);
    r.PrintCashorCheck = Opt("PrintCheckOrCash", true);
    PrintCashIfNotCheck = Opt("PrintCashIfNotCheck", true);
    r.MiscReceiptClass = Opt("MiscReceiptClass", false);
    r.MiscReceiptWPTD = Opt("MiscReceiptWPTD", false);
    r.PrintDeathCount = text("DeathBenefitPrintStyle", "0").toInt() == 0;
    ReceiptGeneratorCode = text("ReceiptGeneratorCode", "R");
    BasicDuesChargeCode = text("BasicDuesChargeCode", "D");
    WorkingDuesChargeCode = text("WorkingDuesChargeCode", "W");
    DeathBenefitFeeChargeCode = text("DeathBenefitFeeChargeCode", "DBF");
    ReceiptClassField = text("ReceiptClassField", "JOB_CLASS_DESCRIPTION");
    r.AlwaysPrintDeath = Opt("AlwaysPrintDeath", false);
    r.ForceUppercase = Opt("ForceUppercaseReceipts", false);
    r.ReverseSignOnBalances = Opt("ReverseSignOnReceiptBalances", true);
    OptionalFieldName = Opt("PrintOptionalField", false) ? text("OptionalFieldName") : QString();
    r.KDQ = false;
    r.LocalNumber = localNumber;
    LoadedLocalNumber = localNumber;
    r.CurrentMonth = LastDayOfMonth(host_.Today());
}

QString TReceiptFiller::LookupItemIOCode(TDataSet* items, const QString& chargeCode, int itemNumber) const {
    if (!items || !items->Active())
        return QString();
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
    return text.isEmpty() ? QString() : QStringLiteral("-") + text;
}

void TReceiptFiller::FillReceiptRec(const TReceiptSources& s, bool firstTimePrinted, bool assignNumber,
                                    bool markDuplicateWithoutAsking) {
    TReceiptRec& r = receipt_;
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
    r.Total = QLocale(QLocale::English).toString(MoneyOf(s.Payment, "PAYMENT_AMOUNT").ToDouble(), 'f', 2);

    if (local == QLatin1String("0047") && Text(s.Batch, "BATCH_TYPE_CODE") == QLatin1String("P")) {
        r.ChkNum = QStringLiteral("Payroll Deduct.");
    } else {
        const QString check = Text(s.Payment, "CHECK_NUMBER").trimmed();
        r.ChkNum = check.isEmpty() ? QString() : QStringLiteral("Chk# ") + check;
        if (r.ChkNum.isEmpty() && !PrintCashIfNotCheck)
            r.ChkNum = Text(s.Payment, "PAYMENT_TYPE_CODE");
    }

    // Whether this fill numbers the receipt: it had none (or the placeholder) before.
    bool firstTime = firstTimePrinted;
    bool numberNow = false;
    const QString stored = Text(s.Payment, "RECEIPT_NUMBER").trimmed();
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
    if (r.ForceUppercase)
        for (QString* t : {&r.FirstName, &r.LastName, &r.DeliveryAddress, &r.StreetAddress, &r.City})
            *t = t->toUpper();

    // Optional field.
    r.OptionField.clear();
    if (!OptionalFieldName.isEmpty()) {
        for (TDataSet* ds : {s.Member, s.Payment, s.MemberCustom})
            if (TField* f = FieldOf(ds, OptionalFieldName)) {
                r.OptionField = f->AsString();
                break;
            }
    }

    // Paid-through rows.
    r.CurrentDeathCount = LocatePaidThru(s.PaidThru, memberId, DeathBenefitFeeChargeCode) ? IntOf(s.PaidThru, "PAID_THRU_COUNT") : 0;
    r.DatePaidThrough = LocatePaidThru(s.PaidThru, memberId, BasicDuesChargeCode) ? DateOf(s.PaidThru, "PAID_THRU_DATE") : QDate();
    r.WorkingPaidThru = LocatePaidThru(s.PaidThru, memberId, WorkingDuesChargeCode) ? DateOf(s.PaidThru, "PAID_THRU_DATE") : QDate();

    // The local's paid-through line.
    const QString status = Text(s.Member, "MEMBER_STATUS_CODE");
    r.AnotherPaidThruComment.clear();
    auto comment = [&](const char* code, const char* label) {
        if (LocatePaidThru(s.PaidThru, memberId, QString::fromLatin1(code))) {
            const QDate thru = DateOf(s.PaidThru, "PAID_THRU_DATE");
            r.AnotherPaidThruComment = QString::fromLatin1(label) + (thru.isValid() ? thru.toString(QStringLiteral("MM/yy")) : QString());
        }
    };
    const QString chargeAtStart = Text(s.Charges, "CHARGE_CODE");
    if (local == QLatin1String("0011") && status == QLatin1String("IP"))
        comment("HH", "HH PD THRU ");
    else if (local == QLatin1String("0011") && status != QLatin1String("A"))
        comment("DB", "DB PD THRU ");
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

    WalkCharges(s);

    // Balances.
    TMoney prior, next;
    host_.GetBalanceValues(IntOf(s.Payment, "PAYMENT_TABLE_ID"), IntOf(s.Transaction, "TRANSACTION_TABLE_ID"),
                           MoneyOf(s.Payment, "CREDIT_AMOUNT"), MoneyOf(s.Member, "CREDIT_BALANCE"), prior, next);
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
    if (numberNow) {
        AssignNumber(s, clearInitiation);
    } else if (clearInitiation) {
        TTransactionScope scope(Database());
        ClearPriorInitiation(Database(), memberId);
        scope.Commit();
    }

    r.ReceiptNum = Text(s.Payment, "RECEIPT_NUMBER");
    if (!r.FirstTimePrinted && !r.ReceiptNum.trimmed().isEmpty()) {
        if (local == QLatin1String("0134") || local == QLatin1String("2150")) {
            if (r.TransDate.isValid() && r.TransDate.daysTo(host_.Today()) > 3 &&
                (markDuplicateWithoutAsking || host_.ConfirmDuplicateMark()))
                r.ReceiptNum += QStringLiteral(" ***Duplicate***");
        } else {
            r.ReceiptNum += QStringLiteral(" ***Duplicate***");
        }
    }

    r.PrintAddress = !(local == QLatin1String("0011") && host_.MemberHasCodeFlag(memberId, QStringLiteral("NO RECEIPT ADDRESS")));

    // Local 0048's remittance stub.
    if (local == QLatin1String("0048") && s.ChargeCalc && Text(s.Transaction, "OFFICIAL_RECEIPT") == QLatin1String("T")) {
        const QString jobClass = Text(s.Member, "JOB_CLASS_CODE");
        r.BasicAmtOwed = TMoney();
        if (r.DatePaidThrough.isValid() && r.CurrentMonth > r.DatePaidThrough)
            r.BasicAmtOwed = s.ChargeCalc->GetDuesOwedInfo(r.DatePaidThrough, jobClass, QString(), memberType, TMoney(), 0,
                                                           memberId, r.CurrentMonth)
                                 .AmountOwed;
        else
            r.BasicAmtOwed = s.ChargeCalc->GetOneMonthBasicDuesTotal(r.DatePaidThrough, jobClass, QString(), memberType,
                                                                     TMoney(), 0, memberId);
        r.OtherAmtOwed = s.ChargeCalc->GetNonDuesAmountOwed(memberId) - MoneyOf(s.Member, "CREDIT_BALANCE");
    }
}

void TReceiptFiller::WalkCharges(const TReceiptSources& s) {
    TReceiptRec& r = receipt_;
    const QString local = LoadedLocalNumber;
    r.IOCount = r.LUCount = r.BasicMonthsPaid = r.WorkingMonthsPaid = r.DeathNumber = 0;
    r.WorkingDuesAmount = TMoney();
    for (auto* a : {&r.IOPay, &r.IOPayCode, &r.LUPay, &r.LUPayCode})
        a->fill(QString());
    r.DuesMonthArray.fill(QString());
    r.WorkingDuesMonthArray.fill(QString());

    TSlots io{5}, lu{6};
    bool firstD = true, firstW = true;
    TDataSet* charges = s.Charges;
    TDataSet* items = s.ChargeItems;
    if (charges && charges->Active() && !charges->IsEmpty()) {
        const TBookmark at = charges->GetBookmark();
        for (charges->First(); !charges->Eof(); charges->Next()) {
            const QString code = Text(charges, "CHARGE_CODE");
            const int quantity = IntOf(charges, "CHARGE_QUANTITY");
            const QDate thru = DateOf(charges, "PAID_THRU_DATE");
            if (code == DeathBenefitFeeChargeCode && local != QLatin1String("0011"))
                r.DeathNumber += quantity;
            if (code == QLatin1String("W") && thru.isValid() && (firstW || thru > r.WorkingPaidThru)) {
                r.WorkingPaidThru = thru;
                firstW = false;
            }
            if (code == QLatin1String("D")) {
                if (thru.isValid() && (firstD || thru > r.DatePaidThrough))
                    r.DatePaidThrough = thru;
                firstD = false;
                r.BasicMonthsPaid += quantity;
            }
            r.SubTotal += MoneyOf(charges, "CHARGE_AMOUNT");
            if (!items || !items->Active())
                continue;
            const int chargeId = IntOf(charges, "CHARGE_TABLE_ID");
            for (items->First(); !items->Eof(); items->Next()) {
                if (IntOf(items, "CHARGE_TABLE_ID") != chargeId)
                    continue;
                const int number = IntOf(items, "ITEM_NUMBER");
                if (number < 1 || number > 999)
                    continue;
                const TMoney amount = MoneyOf(items, "ITEM_AMOUNT");
                QString itemCode = LookupItemIOCode(s.ChargeTypeItems, code, number);
                if (itemCode == QLatin1String("125") || itemCode == QLatin1String("*") ||
                    (itemCode == QLatin1String("71") && local == QLatin1String("0076"))) {
                    r.WorkingMonthsPaid += IntOf(items, "ITEM_QUANTITY");
                    r.WorkingDuesAmount += amount;
                }
                if (local == QLatin1String("0046") && code == QLatin1String("W")) {
                    itemCode = QStringLiteral("*");
                    r.WorkingDuesAmount += amount;
                } else if (local == QLatin1String("0569") && itemCode == QLatin1String("126")) {
                    itemCode = QStringLiteral("125");
                    r.WorkingDuesAmount += amount;
                } else if (local == QLatin1String("0357") && itemCode == QLatin1String("16")) {
                    itemCode = QStringLiteral("*");
                    r.WorkingDuesAmount += amount;
                } else if (local == QLatin1String("1249") && itemCode == QLatin1String("125")) {
                    itemCode.clear();
                    r.WorkingDuesAmount = TMoney();
                } else if (local == QLatin1String("1186")) {
                    if (code == QLatin1String("WH"))
                        itemCode = !r.Official && Text(s.Member, "LOCAL_CODE") != QLatin1String("1186") ? QStringLiteral("14")
                                                                                                      : QStringLiteral("10");
                    else if (code == QLatin1String("D")) {
                        if (number == 5)
                            r.DoubleCode = true;
                        if (number > 2)
                            itemCode = QStringLiteral("10");
                    }
                }
                (IsIOItemCode(itemCode) ? io : lu).Add(itemCode, amount);
            }
        }
        charges->GotoBookmark(at);
    }
    // The slots cannot hold more codes: printing without them would misstate an official receipt.
    if (!io.refused.isEmpty() || !lu.refused.isEmpty())
        throw EDatabaseError(QStringLiteral("This payment has more item codes than a receipt can show (%1). The receipt "
                                            "cannot be printed.")
                                 .arg((io.refused + lu.refused).join(QStringLiteral(", "))));
    if (r.DoubleCode)
        for (int i = 1; i <= lu.count; ++i)
            if (lu.codes[size_t(i)] == QLatin1String("10")) {
                lu.codes[size_t(i)] = QStringLiteral("10&17");
                break;
            }
    r.IOCount = io.count;
    r.LUCount = lu.count;
    for (int i = 1; i <= 6; ++i) {
        if (i <= 5) {
            r.IOPayCode[size_t(i)] = io.codes[size_t(i)];
            r.IOPay[size_t(i)] = i <= io.count ? io.amounts[size_t(i)].ToString(2) : QString();
        }
        r.LUPayCode[size_t(i)] = lu.codes[size_t(i)];
        r.LUPay[size_t(i)] = i <= lu.count ? lu.amounts[size_t(i)].ToString(2) : QString();
    }
    if (r.DeathNumber > 0 && r.CurrentDeathCount > 0)
        r.CurrentDeathCount -= r.DeathNumber;
}

void TReceiptFiller::AssignNumber(const TReceiptSources& s, bool clearPriorInitiation) {
    TDatabase* database = &Database();
    const QString local = LoadedLocalNumber;
    TDataSet* payment = s.Payment;
    const int transactionId = IntOf(s.Transaction, "TRANSACTION_TABLE_ID");
    const int memberId = IntOf(s.Member, "MEMBER_TABLE_ID");
    int paymentId = IntOf(payment, "PAYMENT_TABLE_ID");
    const bool newRow = FieldOf(payment, QStringLiteral("PAYMENT_TABLE_ID")) == nullptr ||
                        payment->FieldByName(QStringLiteral("PAYMENT_TABLE_ID"))->IsNull();
    QString number;
    {
        TTransactionScope scope(*database);
        if (local == QLatin1String("0011"))
            number = Text(s.Transaction, "TRANSACTION_NUMBER");
        else if (!receipt_.Official && local == QLatin1String("0076"))
            number = TNumberGenerator(*database).GetNextNumberReusingCancelled(QStringLiteral("MR"), false);
        else
            number = TNumberGenerator(*database).GetNextNumberReusingCancelled(ReceiptGeneratorCode, false);
        if (newRow) {
            paymentId = GetNextGeneratorKey(databaseName_, QStringLiteral("PAYMENT"), QStringLiteral("PAYMENT_TABLE_ID"), true);
            ExecOne(*database,
                    QStringLiteral("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, RECEIPT_NUMBER) "
                                   "values (:P, :T, :R)"),
                    {{QStringLiteral("P"), paymentId}, {QStringLiteral("T"), transactionId}, {QStringLiteral("R"), number}});
        } else {
            ExecOne(*database, QStringLiteral("update PAYMENT set RECEIPT_NUMBER = :R where PAYMENT_TABLE_ID = :P"),
                    {{QStringLiteral("R"), number}, {QStringLiteral("P"), paymentId}});
        }
        if (clearPriorInitiation)
            ClearPriorInitiation(*database, memberId);
        RestampSnapAtl(s, number);
        scope.Commit();
    }
    // The caller's rows show what was written.
    auto* table = dynamic_cast<TClientDataSet*>(payment);
    if (newRow && payment->IsEmpty())
        payment->Append();
    else
        payment->Edit();
    payment->FieldByName(QStringLiteral("PAYMENT_TABLE_ID"))->SetAsInteger(paymentId);
    if (TField* t = payment->FindField(QStringLiteral("TRANSACTION_TABLE_ID")))
        t->SetAsInteger(transactionId);
    payment->FieldByName(QStringLiteral("RECEIPT_NUMBER"))->SetAsString(number);
    payment->Post();
    if (table)
        table->MergeChangeLog();
}

void TReceiptFiller::RestampSnapAtl(const TReceiptSources& s, const QString& number) {
    const TReceiptRec& r = receipt_;
    TDataSet* t = s.Transaction;
    const QString stored = Text(t, "SNAP_ATL");
    if (LoadedLocalNumber == QLatin1String("1186") || !host_.ATLSecurity() || s.Transaction == s.Member ||
        Text(t, "OFFICIAL_RECEIPT") != QLatin1String("T") || stored.isEmpty())
        return;
    const int transactionId = IntOf(t, "TRANSACTION_TABLE_ID");
    const QString firstName = Text(t, "SNAP_FIRST_NAME");
    const QString memberId = Text(t, "SNAP_MEMBER_ID");
    const TMoney amount = MoneyOf(s.Payment, "PAYMENT_AMOUNT");
    const QDate transDate = DateOf(t, "TRANSACTION_DATE");
    const QString check = ComputeSnapAtl(transactionId, r.BasicMonthsPaid, firstName, amount, r.DatePaidThrough,
                                         transDate, r.ActivityCode, memberId, 0, QString::number(transactionId), true);
    QString renewed;
    if (check == stored) {
        const bool receipted = !number.isEmpty() || r.Official || r.BasicMonthsPaid > 0;
        renewed = ComputeSnapAtl(transactionId, r.BasicMonthsPaid, firstName, amount, r.DatePaidThrough, transDate,
                                 r.ActivityCode, memberId, number.toInt(), QString::number(transactionId), receipted);
    }
    ExecOne(Database(), QStringLiteral("update MEMBER_TRANSACTION set SNAP_ATL = :S where TRANSACTION_TABLE_ID = :T"),
            {{QStringLiteral("S"), renewed.isEmpty() ? QVariant() : QVariant(renewed)}, {QStringLiteral("T"), transactionId}});
    t->Edit();
    t->FieldByName(QStringLiteral("SNAP_ATL"))->SetAsString(renewed);
    t->Post();
    if (auto* table = dynamic_cast<TClientDataSet*>(t))
        table->MergeChangeLog();
}
