/*
 * Turns the rows of a prepared batch into member transactions, driving one dues engine for the
 * whole run. AskQuestions proposes and checks the batch name, period and date; Create then reads
 * the definition, sets up the engine, clears the code's old errors and walks the rows, with
 * MakeMemberTransaction doing the work of one row. A failing row goes to LogError and the walk
 * goes on, while the count of successes decides when a group is committed. Payments, the next date
 * and the removal of the prepared batch follow the last commit, in that order.
 */
#include "activities/autoactivity/AutoActivityCreation.h"

#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "dues/money/DuesMoney.h"
#include "dues/posting/PaymentApplier.h"
#include "dues/posting/TransMakerForm.h"
#include "dues/pricing/ChargeCalcForm.h"
#include "framework/periods/Periods.h"
#include "platform/data/Field.h"

#include <QLocale>
#include <stdexcept>

namespace activities {

namespace {

// Gives empty text for a closed or empty dataset and for an unknown column, so callers can read
// optional columns without testing first. A missing CHARGE_QUANTITY, for instance, becomes 0 and
// makes no charges.
QString TextOf(const TDataSet& ds, const QString& column) {
    TField* f = ds.Active() && !ds.IsEmpty() ? ds.FindField(column) : nullptr;
    return f ? f->AsString() : QString();
}

// Reads the text as UTF-8, which matches the toStdString used where this code throws a QString
// problem.
QString Message(const std::exception& e) { return QString::fromUtf8(e.what()); }

// Copies the first row found into a dataset in memory, so its values stay readable and can be
// changed after the query is closed.
void ReadRow(TDatabase& database, const QString& sql, const QString& key, TClientDataSet& into) {
    TLiteQuery q;
    q.SetDatabaseName(database.DatabaseName);
    q.SetSQLText(sql);
    q.ParamByName(QStringLiteral("KEY")).SetAsString(key);
    q.Open();
    // The target is reused from run to run; without clearing the definitions, the columns of the
    // last read would still be there when the new ones are added.
    into.Close();
    into.FieldDefs().Clear();
    for (int i = 0; i < q.FieldCount(); ++i)
        into.FieldDefs().Add(q.Fields().Field(i)->FieldName(), q.Fields().Field(i)->DataType(), q.Fields().Field(i)->Size());
    into.CreateDataSet();
    // When no row matches, the dataset still gets its columns but stays empty, which is what
    // Create tests for.
    if (!q.Eof()) {
        into.Append();
        for (int i = 0; i < q.FieldCount(); ++i)
            into.Fields().Field(i)->SetValue(q.Fields().Field(i)->Value());
        into.Post();
    }
    q.Close();
}

}  // namespace

// Ignores case and outer blanks, so " p " gives acmUpToPeriod. Empty or unknown letters give
// acmNone, under which a payment can still be made but no charge is.
TActivityChargeMethod ActivityChargeMethodOf(const QString& letter) {
    const QString l = letter.trimmed().toUpper();
    if (l == QLatin1String("C"))
        return acmNewCharges;
    if (l == QLatin1String("P"))
        return acmUpToPeriod;
    if (l == QLatin1String("A"))
        return acmAmountField;
    if (l == QLatin1String("X"))
        return acmCustom;
    return acmNone;
}

// The default host lets a run go through unattended: it shows nothing, declines the error report
// and accepts the proposed answers. It does not call the check it is given, which is one reason
// AskQuestions checks again.
IAutoActivityHost::~IAutoActivityHost() = default;
void IAutoActivityHost::MoveProgress(const QString&, int, int) {}
void IAutoActivityHost::GroupWritten(int) {}
void IAutoActivityHost::ShowInformation(const QString&) {}
bool IAutoActivityHost::AskViewErrorReport(const QString&) { return false; }
void IAutoActivityHost::ShowErrorReport(const QString&) {}
bool IAutoActivityHost::AskCreateQuestions(TAutoActivityAnswers&, const std::function<QString(const TAutoActivityAnswers&)>&) {
    return true;
}

// Needs code_ to be set already, since the code is part of the proposed name. The date takes 10
// characters and the middle text 14, so a code of up to 26 characters keeps the name within the
// limit of 50. A name from the prepared batch is kept as it is.
void TAutoActivityCreation::AddCreateQuestions(TAutoActivityAnswers& answers) {
    answers.Caption = QStringLiteral("Auto Activity Creation:");
    answers.AskBase = true;
    if (answers.BatchName.isEmpty())
        answers.BatchName = Today().toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral(" AutoActivity ") + code_;
    // Without a working period the current day decides the month; either way the proposal is the
    // end of a monthly period.
    const QDate working = WorkingPeriod.isValid() ? WorkingPeriod : Today();
    answers.BatchPeriod = PeriodEndDate(ptMonthly, working);
    answers.TransDate = Now();
}

// Reports the first problem found, or empty text when there is none. The transaction date is not
// tested, because Create puts the current time in place of an invalid one.
QString TAutoActivityCreation::CheckCreateAnswers(const TAutoActivityAnswers& answers) const {
    if (!answers.AskBase)
        return QString();
    if (answers.BatchName.trimmed().isEmpty())
        return QStringLiteral("Batch name is required.");
    // The name is the transaction batch's: a longer one is refused, never cut.
    if (answers.BatchName.trimmed().size() > 50)
        return QStringLiteral("The batch name is longer than 50 characters.");
    if (!answers.BatchPeriod.isValid())
        return QStringLiteral("Batch period is required.");
    return QString();
}

// Whatever the caller had in the answers is discarded first. The prepared name and quantity go in
// before AddCreateQuestions, so that an override can see them and the name proposal can respect
// them.
bool TAutoActivityCreation::AskQuestions(const QString& autoActivityCode, const QString& preparedBatchName,
                                         int preparedQuantity, TAutoActivityAnswers& answers) {
    code_ = autoActivityCode;
    answers = TAutoActivityAnswers();
    answers.BatchName = preparedBatchName;
    answers.ChargeQuantity = preparedQuantity;
    AddCreateQuestions(answers);
    if (!host_.AskCreateQuestions(answers, [this](const TAutoActivityAnswers& a) { return CheckCreateAnswers(a); }))
        return false;
    // Checked once more whatever the host did, so that unusable answers end in an error instead of
    // reaching Create.
    if (const QString problem = CheckCreateAnswers(answers); !problem.isEmpty())
        throw std::runtime_error(problem.toStdString());
    answers.BatchName = answers.BatchName.trimmed();
    return true;
}

TAutoActivityCreation::TAutoActivityCreation(TDatabase& database, IAutoActivityHost& host)
    : database_(database), host_(host) {}

TAutoActivityCreation::~TAutoActivityCreation() = default;

// An edition can override this to treat a row differently and still call MakeMemberTransaction for
// the usual part.
void TAutoActivityCreation::MemberTransaction(dues::TTransMakerForm& engine, TClientDataSet& rows,
                                              const TAutoActivityAnswers& answers) {
    MakeMemberTransaction(engine, rows, answers);
}

// Relies on the cursor still standing on the failed row, from which the name and numbers are read.
// The insert belongs to the open group, and an error raised here is not caught by the row loop, so
// it ends the run.
void TAutoActivityCreation::LogError(TClientDataSet& rows, int memberTableID, int transTableID, const QString& message) {
    ++errorCount_;
    ++errorIndex_;
    // The message stands last, so a text over 255 characters loses the end of the message and not
    // the member's identification.
    const QString text = (TextOf(rows, QStringLiteral("Member_ID")) + QStringLiteral(" / ") +
                          TextOf(rows, QStringLiteral("Last_Name")) + QStringLiteral(", ") +
                          TextOf(rows, QStringLiteral("First_Name")) + QStringLiteral(" / ") +
                          TextOf(rows, QStringLiteral("Card_Number")) + QStringLiteral(", / ") + message)
                             .left(255);
    ExecOne(database_,
            QStringLiteral("insert into AUTO_ACTIVITY_ERROR (AUTO_ACTIVITY_ERROR_ID, AUTO_ACTIVITY_CODE, TRANSACTION_TABLE_ID, "
                           "ERROR_INDEX, ERROR_MESSAGE, MEMBER_TABLE_ID, ERROR_DATE) values (:ID, :CODE, :TRANS, :IDX, :MSG, "
                           ":MEMBER, :TODAY)"),
            {{QStringLiteral("ID"), errorCount_},
             {QStringLiteral("CODE"), code_},
             {QStringLiteral("TRANS"), transTableID > 0 ? QVariant(transTableID) : QVariant()},
             {QStringLiteral("IDX"), errorIndex_},
             {QStringLiteral("MSG"), text},
             {QStringLiteral("MEMBER"), memberTableID},
             {QStringLiteral("TODAY"), Today()}});
}

// Order matters here: the member is read first, the transaction exists before its payment and
// charges, and the member row is posted last, after the credit balance has been set on it.
void TAutoActivityCreation::MakeMemberTransaction(dues::TTransMakerForm& engine, TClientDataSet& rows,
                                                  const TAutoActivityAnswers& answers) {
    TField* amountField = rows.FindField(QStringLiteral("Amount"));
    const TMoney amount =
        includePayment_ && !SkipPayment && amountField && !amountField->IsNull() ? amountField->AsCurrency() : TMoney();
    // Set for every row, also to zero, because the engine is shared and would otherwise still hold
    // the amount of the row before.
    engine.PaymentAmount = amount;
    // An edition may have read the member already (and set columns of his row since).
    const bool memberRead = engine.Member_SW.Active() && !engine.Member_SW.IsEmpty() &&
                            engine.Member_SW.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsInteger() == engine.MemberTableID;
    if (!memberRead)
        engine.GetMemberInfoFromTableID();
    if (engine.MemberTableID <= 0)
        throw std::runtime_error("The member is not on file.");
    engine.CreateTransaction();
    engine.UpdateMemberInfo();
    if (includePayment_ && !amount.IsZero())
        engine.CreatePayment();
    AdjustMemberRecord(engine);
    bool postPaidThru = false;
    if (includePayment_ && chargeMethod_ != acmNone) {
        engine.ChargeCode = chargeCode_;
        engine.GetMemberPaymentDateInfo();
        try {
            engine.UpdateMemberPaymentDateInfo();
        } catch (const std::exception&) {
        }
        // One entry for each charge to make, holding the amount handed to MakeCharge. C and P fill
        // it with zero amounts, so only its length counts there; A fills it with parts of the
        // payment.
        std::vector<TMoney> shares;
        switch (chargeMethod_) {
        case acmNewCharges:
            shares.assign(static_cast<size_t>(std::max(0, TextOf(definition_, QStringLiteral("CHARGE_QUANTITY")).toInt())), TMoney());
            break;
        case acmUpToPeriod: {
            TField* through = engine.Member_Payment_Date_SW.Active() && !engine.Member_Payment_Date_SW.IsEmpty()
                                  ? engine.Member_Payment_Date_SW.FindField(QStringLiteral("CHARGE_THRU_DATE"))
                                  : nullptr;
            // Counts from the member's paid-through date to the batch period. A count of 3 gives
            // three charges; a missing date or a negative count gives none.
            const int n = through && !through->IsNull()
                              ? PeriodCount(ptMonthly, through->AsDate(), engine.TransPeriodDate.date())
                              : 0;
            shares.assign(static_cast<size_t>(std::max(0, n)), TMoney());
            break;
        }
        case acmAmountField:
            // The quantity comes from the answers, not from the definition, and zero is refused
            // before the payment is divided by it.
            if (answers.ChargeQuantity == 0)
                throw std::runtime_error("No charge quantity for this auto activity.  Please call support with this message");
            shares = dues::SplitCutToCents(amount, answers.ChargeQuantity);
            break;
        default:
            break;
        }
        try {
            for (const TMoney& share : shares) {
                // A false result means there is nothing to insert: the charge is not counted and
                // does not by itself cause the paid-through row to be posted. The cleanup after it
                // runs in both cases, before the next share.
                if (engine.MakeCharge(&engine.Member_SW, &engine.Member_Work_SW, 1, share, share, QDate(), nullptr, nullptr,
                                      false)) {
                    engine.InsertCharge();
                    ++chargesMade_;
                    postPaidThru = true;
                }
                engine.CleanupCharges();
            }
        } catch (...) {
            // Removes the transaction begun for this member, then passes the same error on so that
            // the row is logged as failed.
            engine.DeleteTransaction();
            throw;
        }
    }
    // A charge kind without paid-through rows (not by periods or counts) leaves none to post.
    if (postPaidThru && engine.Member_Payment_Date_SW.Active() && !engine.Member_Payment_Date_SW.IsEmpty())
        engine.PostMemberPaymentDateInfo();
    if (includePayment_ && !SkipPayment && chargeMethod_ != acmCustom && !amount.IsZero()) {
        // The balance may arrive as money or as text, and text that can't be parsed counts as
        // zero. With 25.00 on file and a payment of 10.00, the audit record gets 35.00 as the new
        // value and 25.00 as the old, and the member row gets 35.00.
        const QVariant balance = engine.MemberValue(QStringLiteral("CREDIT_BALANCE"));
        const TMoney old = balance.metaType() == QMetaType::fromType<TMoney>()
                               ? balance.value<TMoney>()
                               : TMoney::Parse(balance.toString()).value_or(TMoney());
        const TMoney now = old + amount;
        engine.CreateAutoAuditRecord(QStringLiteral("MEMBER"), QStringLiteral("CREDIT_BALANCE"), now.ToString(2),
                                     old.ToString(2));
        engine.SetMemberValue(QStringLiteral("CREDIT_BALANCE"), QVariant::fromValue(now));
    }
    engine.PostMemberinfo();
}

// Errors raised before the error table is cleared, such as a missing definition or key column,
// leave the results of the previous run in place.
TAutoActivityResult TAutoActivityCreation::Create(const QString& autoActivityCode, TClientDataSet& rows,
                                                  const TAutoActivityAnswers& answers, const QDateTime& savedAt) {
    code_ = autoActivityCode;
    ReadRow(database_, QStringLiteral("select * from AUTO_ACTIVITY where AUTO_ACTIVITY_CODE = :KEY"), code_, definition_);
    if (definition_.IsEmpty())
        throw std::runtime_error("Record missing");
    includePayment_ = TextOf(definition_, QStringLiteral("INCLUDE_PAYMENT")) == QLatin1String("T");
    chargeMethod_ = ActivityChargeMethodOf(TextOf(definition_, QStringLiteral("CHARGE_METHOD")));
    chargeCode_ = TextOf(definition_, QStringLiteral("CHARGE_CODE"));
    errorCount_ = 0;
    chargesMade_ = 0;
    // Cleared before the BeforeCreateRun hook, which is where an edition can turn them on for this
    // run.
    SkipPayment = ForceApplyPayment = false;
    // Looked up once; the field follows the cursor, so the row loop reads each row's key through
    // it.
    TField* memberKey = rows.FindField(QStringLiteral("Member_Table_ID"));
    if (!memberKey)
        throw std::runtime_error("Query is missing Member_Table_ID");

    dues::TTransMakerForm engine(database_);
    engine.InitializeChargeCalc();
    if (PrepareEngine)
        PrepareEngine(engine);
    engine.UserCode = engine.BatchOwner = UserCode;
    engine.PaymentTypeCode = engine.PaymentSourceCode = QStringLiteral("D");
    const QDateTime transDate = answers.TransDate.isValid() ? answers.TransDate : QDateTime::currentDateTime();
    engine.TransDate = transDate;
    engine.TransDateStr = dues::TCustomTransMakerForm::DateText(transDate);
    engine.TransPeriodDate = QDateTime(PeriodEndDate(ptMonthly, answers.BatchPeriod), QTime());
    engine.TransPeriodDateStr = dues::TCustomTransMakerForm::DateText(engine.TransPeriodDate);
    engine.ChargeDate = QDateTime(transDate.date(), QTime());
    engine.ChargeDateStr = dues::TCustomTransMakerForm::DateText(engine.ChargeDate);
    engine.ChargePeriodDate = engine.TransPeriodDate;
    engine.ChargePeriodDateStr = engine.TransPeriodDateStr;
    engine.TransBatchName = engine.ChargeBatchName = answers.BatchName;
    engine.DeleteOldCharges = true;
    engine.ActivityCode = TextOf(definition_, QStringLiteral("ACTIVITY_CODE"));
    engine.MarkMemberField(QStringLiteral("CREDIT_BALANCE"));
    if (chargeMethod_ != acmNone)
        engine.InitializeCharges();
    // Allows two transactions for each row and at least one: 150 rows give 300, no rows give 1.
    engine.TransMaxCount = std::max(1, 2 * rows.RecordCount());
    // Runs after the settings above, so an edition can replace them, and before the transaction
    // datasets are set up from them.
    BeforeCreateRun(engine, answers);
    engine.InitializeTransactions();
    // Cleans up the engine's datasets on every way out from here, errors included. It is declared
    // after the engine and so destroyed before it; errors are swallowed because one leaving a
    // destructor would end the program.
    struct THandBack {
        dues::TTransMakerForm& engine;
        ~THandBack() {
            try {
                engine.CleanupDatasets();
            } catch (...) {
            }
        }
    } handBack{engine};

    {
        // Has its own commit, so the old errors stay deleted even if the first group is rolled
        // back.
        TTransactionScope scope(database_);
        ExecOne(database_, QStringLiteral("Delete from Auto_Activity_Error Where Auto_Activity_Code=:Auto_Activity_Code"),
                {{QStringLiteral("Auto_Activity_Code"), code_}});
        scope.Commit();
    }

    TAutoActivityResult result;
    const int total = rows.RecordCount();
    {
        // An error outside the rows rolls the open group back and ends the run here.
        auto group = std::make_unique<TTransactionScope>(database_);
        // Made inside the first group, so the batch record is committed together with the first
        // rows.
        engine.CreateTransactionBatch(engine.TransBatchName, engine.TransBatchType);
        result.TransBatchTableID = engine.TransBatchTableID;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const int memberTableID = memberKey->AsInteger();
            errorIndex_ = 0;
            try {
                // The engine's values are set again for each row because a hook may have changed
                // them for the row before. BeginMember comes after them, so its choice of activity
                // holds for this row.
                engine.PostMember([&] {
                    engine.MemberTableID = memberTableID;
                    engine.MemberTableIDStr = QString::number(memberTableID);
                    engine.ActivityCode = TextOf(definition_, QStringLiteral("ACTIVITY_CODE"));
                    engine.AutoTimeStamp = false;
                    engine.TransDate = transDate;
                    BeginMember(engine);
                    MemberTransaction(engine, rows, answers);
                });
            } catch (const std::exception& e) {
                LogError(rows, memberTableID, engine.TransTableID, Message(e));
                // A failed row does not count as done, so neither progress nor group size
                // advances; the loop still moves to the next row.
                continue;
            }
            ++result.Done;
            // Reported at every tenth success: 25 successes among 30 rows report 10 and 20 of 30.
            if (result.Done % 10 == 0)
                host_.MoveProgress(QStringLiteral("Creating automatic activities - %1 of %2.  Errors: %3")
                                       .arg(result.Done)
                                       .arg(total)
                                       .arg(errorCount_),
                                   result.Done, total);
            if (result.Done % GroupSize == 0) {
                // The commit must come first, because the new scope is opened before the
                // assignment destroys the old one.
                group->Commit();
                group = std::make_unique<TTransactionScope>(database_);
                host_.GroupWritten(result.Done);
            }
        }
        // Writes the last, partly filled group. After exactly 200 successes with groups of 100,
        // the host hears 200 twice, so it should take the number as a total and not add it up.
        group->Commit();
        host_.GroupWritten(result.Done);
    }
    result.Errors = errorCount_;
    result.ChargesMade = chargesMade_;

    // The groups are committed by now. An error here keeps the new transactions, but the next date
    // does not move and the prepared batch stays.
    if ((includePayment_ && !SkipPayment && chargesMade_ > 0) || ForceApplyPayment) {
        try {
            dues::TPaymentApplier applier(database_);
            applier.Today = Today;
            applier.DebugLog = DebugLog;
            BeforeApplyPayments(applier);
            // Set after the hook, so whatever an edition chose, the applier runs on the batch just
            // made.
            applier.Mode = dues::TApplyMode::OneBatch;
            applier.TargetBatchID = QString::number(result.TransBatchTableID);
            applier.BatchPeriod = engine.TransPeriodDate.date();
            applier.Run();
        } catch (const std::exception& e) {
            if (DebugLog)
                DebugLog(QStringLiteral("Problem applying payment to charges: ") + QString::fromUtf8(e.what()));
            throw;
        }
    }

    // The call gets the fields of the copy in memory, not of the table, so the values are read
    // back from that copy and stored by the update below.
    TField* next = definition_.FieldByName(QStringLiteral("NEXT_ACTIVITY_DATE"));
    ResetNextProcessDate(definition_.FieldByName(QStringLiteral("METHOD")), definition_.FieldByName(QStringLiteral("FREQUENCY")),
                         definition_.FieldByName(QStringLiteral("REMINDER_DAY")), next, Today());
    {
        TTransactionScope scope(database_);
        ExecOne(database_,
                QStringLiteral("update AUTO_ACTIVITY set FREQUENCY = :F, REMINDER_DAY = :D, NEXT_ACTIVITY_DATE = :N "
                               "where AUTO_ACTIVITY_CODE = :C"),
                {{QStringLiteral("F"), TextOf(definition_, QStringLiteral("FREQUENCY"))},
                 {QStringLiteral("D"), TextOf(definition_, QStringLiteral("REMINDER_DAY"))},
                 {QStringLiteral("N"), next->IsNull() ? QVariant() : QVariant(next->AsDate())},
                 {QStringLiteral("C"), code_}});
        scope.Commit();
    }
    host_.ShowInformation(QStringLiteral("Process complete. ") + QLocale(QLocale::English).toString(result.Done) +
                          QStringLiteral(" Members were affected"));
    if (errorCount_ > 0 &&
        host_.AskViewErrorReport(QStringLiteral("There were %1 errors. View Error Report?").arg(errorCount_)))
        host_.ShowErrorReport(code_);
    // Without a save date nothing is deleted. Both code and date must match, so other prepared
    // batches of the same code remain.
    if (savedAt.isValid()) {
        TTransactionScope scope(database_);
        ExecOne(database_,
                QStringLiteral("delete from AUTO_ACTIVITY_PREPARE where AUTO_ACTIVITY_CODE = :C and SAVE_DATE = :S"),
                {{QStringLiteral("C"), code_}, {QStringLiteral("S"), savedAt}});
        scope.Commit();
    }
    return result;
}

}  // namespace activities
