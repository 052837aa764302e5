/*
 * Gives certain definition codes their own way of preparing a batch. The questions are put,
 * checked and then read into the batch and into the employer, job class and paid-through members.
 * Those members later answer the prompts of the member query, so the answers must be read before
 * the query is run. Further steps add columns to the prepared rows, fill them, and set which
 * columns the review screen shows and lets the user change. The overrides mostly call the base
 * class first and then add to its result; a rate change replaces the base questions altogether.
 */
#include "activities/autoactivity/ORVUAutoActivityPreparation.h"

#include "db/access/NoBDEDatabase.h"
#include "db/access/OneStatement.h"
#include "framework/periods/Periods.h"
#include "platform/data/Field.h"
#include "platform/data/Money.h"

namespace activities {

namespace {

// The columns depend on the definition's query, so a missing one is passed over here, as it is in
// Show and Editable.
void Label(TDataSet& rows, const char* column, const char* label) {
    if (TField* f = rows.FindField(QString::fromLatin1(column)))
        f->SetDisplayLabel(QString::fromLatin1(label));
}

void Show(TDataSet& rows, std::initializer_list<const char*> columns) {
    for (const char* column : columns)
        if (TField* f = rows.FindField(QString::fromLatin1(column)))
            f->SetVisible(true);
}

void Editable(TDataSet& rows, std::initializer_list<const char*> columns) {
    for (const char* column : columns)
        if (TField* f = rows.FindField(QString::fromLatin1(column)))
            f->SetReadOnly(false);
}

// Closes all the columns, so Show and Editable must come after it to open the chosen ones. With
// hidden false the visibility stays as it was.
void EveryColumnReadOnly(TDataSet& rows, bool hidden) {
    for (TField* f : rows.Fields()) {
        f->SetReadOnly(true);
        if (hidden)
            f->SetVisible(false);
    }
}

}  // namespace

// One monthly period before the working period, or before today when none is set: a working period
// in March gives the end of February.
QDate TORVUAutoActivityPreparation::DefaultPaidThruPeriod() const {
    const QDate working = WorkingPeriod.isValid() ? WorkingPeriod : Today();
    return PeriodEndDate(ptMonthly, IncPeriod(ptMonthly, -1, true, working));
}

void TORVUAutoActivityPreparation::AddPrepareQuestions(TAutoActivityPrepareQuestions& questions) {
    if (IsRateChange(Code())) {
        questions.Caption = QStringLiteral("Select Classification");
        // The batch name is not asked for because ReadPrepareAnswers makes it from the job class.
        questions.AskBatchName = false;
        questions.AskJobClass = true;
        return;
    }
    TAutoActivityPreparation::AddPrepareQuestions(questions);
    if (IsCheckoff(Code())) {
        questions.AskEmployer = questions.AskCheckNumber = questions.AskMonths = true;
        // A payroll-deduction batch starts with no employer and no check number, so that the user
        // has to enter the employer; one month is the proposed number.
        questions.EmployerCode.clear();
        questions.CheckNumber.clear();
        questions.Months = 1;
    } else if (AsksPaidThru(Code())) {
        questions.AskPaidThru = true;
        questions.PaidThruPeriod = DefaultPaidThruPeriod();
    }
}

// The base class's problem comes first, and a later test runs only while none has been found, so
// the user sees one message at a time.
QString TORVUAutoActivityPreparation::CheckPrepareAnswers(const TAutoActivityPrepareQuestions& questions) const {
    QString problem = TAutoActivityPreparation::CheckPrepareAnswers(questions);
    if (problem.isEmpty() && IsCheckoff(Code()) && questions.EmployerCode.trimmed().isEmpty())
        problem = QStringLiteral("Employer name is required.");
    // CHECK_NUMBER holds 35 characters: a longer number is refused, never cut.
    if (problem.isEmpty() && IsCheckoff(Code()) && questions.CheckNumber.trimmed().size() > 35)
        problem = QStringLiteral("The check number is longer than 35 characters.");
    return problem;
}

void TORVUAutoActivityPreparation::ReadPrepareAnswers(const TAutoActivityPrepareQuestions& questions, TPreparedBatch& batch) {
    if (IsRateChange(Code())) {
        JobClassCode = questions.JobClassCode.trimmed();
        // The job class is trimmed first, so " JM " gives the name "Rate Change for : JM".
        // PrepareCaption shows this name unchanged.
        batch.BatchName = QStringLiteral("Rate Change for : ") + JobClassCode;
        return;
    }
    TAutoActivityPreparation::ReadPrepareAnswers(questions, batch);
    if (IsCheckoff(Code())) {
        EmployerCode = questions.EmployerCode.trimmed();
        // Trimmed in the same way as in CheckPrepareAnswers, so the length that was tested is the
        // length that is kept.
        batch.CheckNumber = questions.CheckNumber.trimmed();
        // The number of months becomes the quantity of the charge: 3 months give a quantity of 3.
        batch.ChargeQuantity = questions.Months;
    } else if (AsksPaidThru(Code())) {
        PaidThruPeriod = questions.PaidThruPeriod;
    }
}

// The answers are keyed by the text of the prompt, so the wording here has to agree with the
// prompts in the definitions' queries.
TGivenPromptAnswers TORVUAutoActivityPreparation::GivenQueryAnswers() const {
    if (IsCheckoff(Code()))
        return {{QStringLiteral("Enter Employer Code"), EmployerCode}};
    if (IsRateChange(Code()))
        return {{QStringLiteral("Enter Job Class Code"), JobClassCode}};
    if (AsksPaidThru(Code()) || IsDrop(Code())) {
        // When no valid period was read from the questions, the same default as the one proposed
        // on the screen is used.
        const QDate period = PaidThruPeriod.isValid() ? PaidThruPeriod : DefaultPaidThruPeriod();
        return {{QStringLiteral("Enter Paid Thru Date"), PeriodEndDate(ptMonthly, period)}};
    }
    return {};
}

QString TORVUAutoActivityPreparation::AdjustActivitySql(const QString& sql) const {
    if (!AsksPaidThru(Code()) && !IsDrop(Code()))
        return sql;
    // A query marks with the stand-in date 01/01/1900 where the member's own paid-through date goes.
    static const QString column = QStringLiteral("Member_payment_date.Paid_Thru_Date");
    // The quotes are replaced together with the date, so that a column reference and not a text
    // remains: < '01/01/1900' becomes < Member_payment_date.Paid_Thru_Date. The query must
    // therefore include that table. The replacement works on a copy, since the given text is
    // constant.
    return QString(sql).replace(QStringLiteral("\"01/01/1900\""), column).replace(QStringLiteral("'01/01/1900'"), column);
}

// The base columns are defined first and the extra ones follow them. The names with spaces are
// looked up again letter by letter, here and when the rates are created, so a renaming has to
// reach all those places.
void TORVUAutoActivityPreparation::AddPrepareFieldDefs(TFieldDefs& defs, bool includePayment) {
    TAutoActivityPreparation::AddPrepareFieldDefs(defs, includePayment);
    if (IsCheckoff(Code())) {
        defs.Add(QStringLiteral("CHARGE_AMOUNT"), TFieldType::ftCurrency);
        defs.Add(QStringLiteral("ADJUST_RATE"), TFieldType::ftBoolean);
    } else if (IsRateChange(Code())) {
        defs.Add(QStringLiteral("LAST EFFECTIVE DATE"), TFieldType::ftDate);
        defs.Add(QStringLiteral("LAST RATE"), TFieldType::ftCurrency);
        defs.Add(QStringLiteral("NEW RATE"), TFieldType::ftCurrency);
    }
}

void TORVUAutoActivityPreparation::PrepareRowStored(TClientDataSet& rows) {
    if (!IsCheckoff(Code()))
        return;
    TField* amount = rows.FindField(QStringLiteral("AMOUNT"));
    TField* computed = rows.FindField(QStringLiteral("CHARGE_AMOUNT"));
    // Keeps the computed amount beside the actual one. The user may later change AMOUNT on the
    // review screen, while CHARGE_AMOUNT stays read-only and still shows what was computed.
    if (amount && computed)
        computed->SetValue(amount->Value());
}

// Fills in each member's latest rate for comparison with the new one. The first query finds the
// latest effective date and the second reads the rate of that date: with rates from 2022 and 2023,
// the 2023 rate is shown.
void TORVUAutoActivityPreparation::PrepareWithoutPayment(TClientDataSet& rows) {
    if (!IsRateChange(Code()))
        return;
    TField* key = rows.FindField(QStringLiteral("MEMBER_TABLE_ID"));
    TField* lastDate = rows.FindField(QStringLiteral("LAST EFFECTIVE DATE"));
    TField* lastRate = rows.FindField(QStringLiteral("LAST RATE"));
    if (!key || !lastDate || !lastRate)
        return;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QVariant latest = SelectOne(Database(),
                                          QStringLiteral("Select Max(Effective_Date) from Member_Rate "
                                                         "where Member_Table_ID = :Member_Table_ID"),
                                          {{QStringLiteral("Member_Table_ID"), key->AsInteger()}});
        // Max over no rows gives null, so a member without any rate is skipped and his two columns
        // stay empty. The row has not been put into edit mode at this point, so nothing has to be
        // cancelled.
        if (!latest.isValid() || latest.isNull())
            continue;
        const QVariant rate = SelectOne(Database(),
                                        QStringLiteral("Select Rate from Member_Rate where Member_Table_ID = "
                                                       ":Member_Table_ID and Effective_Date = :Effective_Date"),
                                        {{QStringLiteral("Member_Table_ID"), key->AsInteger()},
                                         {QStringLiteral("Effective_Date"), latest}});
        rows.Edit();
        lastDate->SetAsDate(latest.toDate());
        // The rate may arrive as TMoney or in another type, which is then read from its text. Text
        // that cannot be parsed gives a default TMoney, while a null rate leaves the column
        // untouched.
        if (rate.isValid() && !rate.isNull())
            lastRate->SetAsCurrency(rate.metaType() == QMetaType::fromType<TMoney>()
                                        ? rate.value<TMoney>()
                                        : TMoney::Parse(rate.toString()).value_or(TMoney()));
        rows.Post();
    }
    // The loop ends behind the last row, so the cursor is put back on the first one for whatever
    // uses the rows next.
    rows.First();
}

void TORVUAutoActivityPreparation::SetupFieldObjects(TDataSet& rows) {
    TAutoActivityPreparation::SetupFieldObjects(rows);
    if (IsCheckoff(Code())) {
        Label(rows, "LAST_NAME", "LAST");
        Label(rows, "MEMBER_ID", "SSN");
        Label(rows, "FIRST_NAME", "FIRST");
        Label(rows, "AMOUNT", "Actual Amount");
        Label(rows, "CHARGE_AMOUNT", "Charge Amt");
        Label(rows, "ADJUST_RATE", "Adjust Rate?");
        // Moves the actual amount to the last place but one: with 10 columns it goes to index 8.
        // The count is tested because a single column would give index -1.
        if (TField* amount = rows.FindField(QStringLiteral("AMOUNT")); amount && rows.FieldCount() > 1)
            amount->SetIndex(rows.FieldCount() - 2);
    } else if (IsRateChange(Code())) {
        Label(rows, "LAST_NAME", "LAST");
        Label(rows, "CARD_NUMBER", "CARD #");
        Label(rows, "MEMBER_ID", "SSN");
        Label(rows, "FIRST_NAME", "FIRST");
    } else if (IsDrop(Code())) {
        Label(rows, "MEMBER_ID", "SSN");
        Label(rows, "LAST_NAME", "LAST");
        Label(rows, "FIRST_NAME", "FIRST");
        Label(rows, "MEMBER_TYPE_CODE", "TYPE");
        Label(rows, "MEMBER_STATUS_CODE", "STATUS");
        Label(rows, "JOB_CLASS_CODE", "JOB CLASS");
        Label(rows, "PAID_THRU_DATE", "PAID THRU");
        // Only the month and year are shown; the stored date keeps its day.
        if (TField* paid = rows.FindField(QStringLiteral("PAID_THRU_DATE")))
            paid->SetDisplayFormat(QStringLiteral("mm/yyyy"));
        Show(rows, {"MEMBER_ID", "LAST_NAME", "FIRST_NAME", "MEMBER_TYPE_CODE", "MEMBER_STATUS_CODE", "JOB_CLASS_CODE",
                    "PAID_THRU_DATE"});
    }
}

// The order within a branch matters: all columns are first made read-only, and in two branches
// hidden, and then the chosen ones are opened. The other way round, the choice would be undone.
void TORVUAutoActivityPreparation::SetupFieldFormats(TDataSet& rows) {
    TAutoActivityPreparation::SetupFieldFormats(rows);
    if (IsCheckoff(Code())) {
        EveryColumnReadOnly(rows, true);
        Show(rows, {"AMOUNT", "LAST_NAME", "FIRST_NAME", "MEMBER_ID", "CHARGE_AMOUNT"});
        Editable(rows, {"AMOUNT", "ADJUST_RATE"});
    } else if (IsRateChange(Code())) {
        EveryColumnReadOnly(rows, true);
        Show(rows, {"LAST EFFECTIVE DATE", "LAST RATE", "NEW RATE", "MEMBER_ID"});
        Editable(rows, {"NEW RATE"});
    } else if (AsksPaidThru(Code())) {
        // These rows are for looking at only. The columns keep the visibility that the earlier
        // setup gave them.
        EveryColumnReadOnly(rows, false);
    } else if (IsDrop(Code())) {
        EveryColumnReadOnly(rows, false);
        if (TField* f = rows.FindField(QStringLiteral("CHARGE_THRU_DATE")))
            f->SetVisible(false);
    }
}

// The check number is added only when there is one: a batch "May" with number 1204 reads "Payroll
// Deduction Batch: May (Check No. 1204)". Codes without a caption of their own get the base
// class's, which is also given the description.
QString TORVUAutoActivityPreparation::PrepareCaption(const QString& description, const TPreparedBatch& batch) const {
    if (IsCheckoff(Code())) {
        QString caption = QStringLiteral("Payroll Deduction Batch: ") + batch.BatchName;
        if (!batch.CheckNumber.isEmpty())
            caption += QStringLiteral(" (Check No. ") + batch.CheckNumber + u')';
        return caption;
    }
    if (IsRateChange(Code()))
        return batch.BatchName;
    if (IsDrop(Code()))
        return QStringLiteral("Transfer Out to Inactive Batch: ") + batch.BatchName;
    return TAutoActivityPreparation::PrepareCaption(description, batch);
}

}  // namespace activities
