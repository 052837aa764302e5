/*
 * Gives certain definition codes their own way of creating transactions. AddCreateQuestions
 * decides what the user is asked, and BeforeCreateRun passes the answers to the engine and keeps
 * the return and effective dates in the object. MemberTransaction then uses these dates row by
 * row, so BeforeCreateRun has to come first. BeginMember and AdjustMemberRecord work from the
 * engine's activity code, which MemberTransaction may have changed for the row. A row that cannot
 * be posted is refused by an exception.
 */
#include "activities/autoactivity/ORVUAutoActivityCreation.h"

#include "dues/posting/TransMakerForm.h"
#include "framework/periods/Periods.h"
#include "platform/data/Field.h"
#include "platform/data/FormatSettings.h"

namespace activities {

namespace {

const QString kRateChange = QStringLiteral("Rate Change");

// A closed or empty data set, a missing column and a null value all give an invalid date. Two
// invalid dates compare as equal, which matters where charge and paid dates are compared.
QDate DateOf(const TClientDataSet& ds, const QString& column) {
    TField* f = ds.Active() && !ds.IsEmpty() ? ds.FindField(column) : nullptr;
    return f && !f->IsNull() ? f->AsDate() : QDate();
}

QString TextOf(const TDataSet& ds, const QString& column) {
    TField* f = ds.Active() && !ds.IsEmpty() ? ds.FindField(column) : nullptr;
    return f ? f->AsString() : QString();
}

}  // namespace

// A rate change returns before the base class adds its questions, so its caption and dates are set
// completely in this branch.
void TORVUAutoActivityCreation::AddCreateQuestions(TAutoActivityAnswers& answers) {
    if (Code() == kRateChange) {
        answers.Caption = QStringLiteral("Create rate changes");
        answers.AskBase = false;
        answers.AskEffectiveDate = true;
        answers.EffectiveDateLabel = QStringLiteral("Effective date of New Rates:");
        answers.EffectiveDate = Today();
        // The run still needs a period and a date of its own.
        const QDate working = WorkingPeriod.isValid() ? WorkingPeriod : Today();
        // With the base questions off the user is not asked for these two, so they are filled in
        // here, from the working period or else from today.
        answers.BatchPeriod = PeriodEndDate(ptMonthly, working);
        answers.TransDate = Now();
        return;
    }
    TAutoActivityCreation::AddCreateQuestions(answers);
    if (IsCheckoff(Code())) {
        answers.AskReturn = true;
        answers.SkipBAReceipts = true;
        answers.ReturnPeriod = PeriodEndDate(ptMonthly, WorkingPeriod.isValid() ? WorkingPeriod : Today());
    } else if (Code() == QLatin1String("DROP")) {
        answers.AskEffectiveDate = true;
        answers.EffectiveDateLabel = QStringLiteral("Effective date of suspension:");
        answers.EffectiveDate = Today();
    }
}

void TORVUAutoActivityCreation::BeforeCreateRun(dues::TTransMakerForm& engine, const TAutoActivityAnswers& answers) {
    if (IsCheckoff(Code())) {
        // The return date is brought to the end of its monthly period, because it is later
        // compared with paid-through dates. Without a valid answer the engine's transaction period
        // is used.
        returnDate_ = answers.ReturnPeriod.isValid() ? PeriodEndDate(ptMonthly, answers.ReturnPeriod)
                                                     : engine.TransPeriodDate.date();
        engine.EffectiveDateStr = dues::TCustomTransMakerForm::DateText(returnDate_);
        // The question is whether to skip the receipts and the engine's flag is whether to print
        // them, hence the negation.
        engine.PrintBAReceipts = !answers.SkipBAReceipts;
        engine.CheckNumber = answers.CheckNumber;
        engine.TransBatchType = QStringLiteral("PRD");
    } else if (Code() == kRateChange) {
        engine.TransBatchType = kRateChange;
        effectiveDate_ = answers.EffectiveDate.isValid() ? answers.EffectiveDate : Today();
        // An empty QTime with a valid date gives midnight at the start of that day.
        engine.EffectiveDate = QDateTime(effectiveDate_, QTime());
    } else if (Code() == QLatin1String("Withdrawal") || Code() == QLatin1String("Inactive") ||
               Code() == QLatin1String("FP Inactive")) {
        engine.PrintBAReceipts = true;
    } else if (Code() == QLatin1String("DROP")) {
        engine.StaffCode = StaffCode;
        engine.NotePriority = QStringLiteral("T");
        engine.NoteHot = QStringLiteral("T");
        const QDate suspension = answers.EffectiveDate.isValid() ? answers.EffectiveDate : Today();
        engine.NoteText = QStringLiteral("Dropped ") + DateToText(suspension);
        engine.DeleteOldCharges = false;
    }
}

// The definition holds the transfer as one code, "T-I", while the engine keeps code and subcode
// apart. Other codes pass unchanged.
void TORVUAutoActivityCreation::BeginMember(dues::TTransMakerForm& engine) {
    if (engine.ActivityCode == QLatin1String("T-I")) {
        engine.ActivityCode = QStringLiteral("T");
        engine.ActivitySubcode = QStringLiteral("I");
    }
}

// The status follows the engine's activity code, not the definition's. A payroll-deduction row
// that was switched to "A" for a return makes the member active, and the "H" of a withdrawal sets
// status "W". Other activities leave the status alone.
void TORVUAutoActivityCreation::AdjustMemberRecord(dues::TTransMakerForm& engine) {
    if (engine.ActivityCode == QLatin1String("A"))
        engine.SetMemberValue(QStringLiteral("MEMBER_STATUS_CODE"), QStringLiteral("A"));
    else if (engine.ActivityCode == QLatin1String("H"))
        engine.SetMemberValue(QStringLiteral("MEMBER_STATUS_CODE"), QStringLiteral("W"));
    if (Code() == QLatin1String("DROP"))
        engine.CreateNote();
}

void TORVUAutoActivityCreation::MemberTransaction(dues::TTransMakerForm& engine, TClientDataSet& rows,
                                                  const TAutoActivityAnswers& answers) {
    if (Code() == kRateChange) {
        TField* rate = rows.FindField(QStringLiteral("NEW RATE"));
        // A missing rate, 0 and 0.01 itself all mean that there is no new rate, and the row is
        // passed over without an error. The first amount that counts is 0.02.
        if (!rate || rate->IsNull() || rate->AsCurrency() <= *TMoney::Parse(u"0.01"))
            return;
        // The message names the member, so that the failed row can be found in the error report.
        if (!engine.InsertMemberRate(engine.MemberTableID, effectiveDate_, rate->AsCurrency().RoundedToCents()))
            throw std::runtime_error(("Error creating rate for " + TextOf(rows, QStringLiteral("MEMBER_ID")) + " " +
                                      TextOf(rows, QStringLiteral("LAST_NAME")) + ", " +
                                      TextOf(rows, QStringLiteral("FIRST_NAME")) + "\r")
                                         .toStdString());
        return;
    }
    engine.MarkMemberField(QStringLiteral("MEMBER_STATUS_CODE"));
    engine.GetMemberInfoFromTableID();
    if (IsCheckoff(Code())) {
        engine.ChargeCode = QStringLiteral("D");
        engine.ActivityCode = QStringLiteral("X");
        engine.GetMemberPaymentDateInfo();
        const QDate chargeThru = DateOf(engine.Member_Payment_Date_SW, QStringLiteral("CHARGE_THRU_DATE"));
        const QDate paidThru = DateOf(engine.Member_Payment_Date_SW, QStringLiteral("PAID_THRU_DATE"));
        // Equal dates mean that no charged period is left unpaid. A member with neither date
        // passes too, since two invalid dates are equal.
        if (chargeThru != paidThru)
            throw ECantMakeORVUDuesException("Cannot make Dues charge, existing unpaid dues charge exists, or paid thru date "
                                             "<> charge thru date.");
        QString status = TextOf(rows, QStringLiteral("MEMBER_STATUS_CODE"));
        // The row's own status wins when the query supplies that column, even if it is empty, and
        // an empty status is then refused below. Only without the column is the engine's member
        // record asked.
        if (!rows.FindField(QStringLiteral("MEMBER_STATUS_CODE")))
            status = engine.MemberText(QStringLiteral("MEMBER_STATUS_CODE"));
        if (status != QLatin1String("W")) {
            if (status != QLatin1String("A"))
                throw ECantMakeORVUDuesException("Cannot make basic dues payment, invalid status");
            // A count of 3 periods between the paid-through date and the transaction period still
            // passes; 4 is refused.
            if (PeriodCount(ptMonthly, paidThru, engine.TransPeriodDate.date()) > 3)
                throw ECantMakeORVUDuesException("Cannot make basic dues payment, requires reinstatement");
        } else {
            // A withdrawn member's row becomes a return, "A", in place of the payment "X" set
            // above. A paid-through date equal to the return date is already refused; an earlier
            // one, or none, passes.
            engine.ActivityCode = QStringLiteral("A");
            if (paidThru.isValid() && paidThru >= returnDate_)
                throw ECantMakeORVUDuesException("Cannot make return from withdrawal, existing paid thru date is greater "
                                                 "than or equal to return date");
        }
    } else if (Code() == QLatin1String("Withdrawal")) {
        engine.ChargeCode = QStringLiteral("D");
        engine.ActivityCode = QStringLiteral("H");
        engine.GetMemberPaymentDateInfo();
        const QDate paidThru = DateOf(engine.Member_Payment_Date_SW, QStringLiteral("PAID_THRU_DATE"));
        // The withdrawal starts one monthly period after the paid-through date. Without such a
        // date the engine's effective date stays as it was.
        if (paidThru.isValid())
            engine.EffectiveDateStr = dues::TCustomTransMakerForm::DateText(IncPeriod(ptMonthly, 1, true, paidThru));
    }
    // Values from the reviewed row are put over those of the member loaded above. Columns that the
    // row lacks keep the engine's values.
    for (const char* column : {"LAST_NAME", "FIRST_NAME", "CARD_NUMBER", "MEMBER_TYPE_CODE", "MEMBER_ID"})
        if (TField* f = rows.FindField(QString::fromLatin1(column)))
            engine.SetMemberValue(QString::fromLatin1(column), f->Value());
    // The refusals above throw before this call, so a refused row makes no transaction here.
    MakeMemberTransaction(engine, rows, answers);
}

}  // namespace activities
