#pragma once
// TAutoActivityCreation: the creation of the transactions of a prepared automatic activity batch,
// without a window. For every prepared row, in the rows' order, the transaction engine writes one
// member transaction with the definition's activity code, the row's payment when the definition
// includes one, and the charges of its charge method; each row is a save point of the group's
// transaction, so a row that fails leaves only its AUTO_ACTIVITY_ERROR row, and groups of 100
// successful rows are committed. A failure outside the rows (the batch itself, an error row) rolls
// the open group back and ends the run with the error, keeping the prepared batch and the next date.
// At the end the payments are applied to the new charges, the next date moves and the prepared batch
// is deleted.
#include "activities/ActivitiesExport.h"
#include "platform/data/ClientDataSet.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

class TDatabase;

namespace dues {
class TCustomPaymentApplier;
class TTransMakerForm;
}

namespace activities {

// Letters of AUTO_ACTIVITY.CHARGE_METHOD.
enum TActivityChargeMethod { acmNone, acmNewCharges, acmUpToPeriod, acmAmountField, acmCustom };
OSTRIVO_ACTIVITIES_EXPORT TActivityChargeMethod ActivityChargeMethodOf(const QString& letter);

// The questions of "Auto Activity Creation:" as the run proposes them, and the person's answers; only
// those marked are asked.
struct OSTRIVO_ACTIVITIES_EXPORT TAutoActivityAnswers {
    QString Caption = QStringLiteral("Auto Activity Creation:");
    bool AskBase = true;     // "Batch Name:", "Batch Period:", "Transaction Date:"
    QString BatchName;
    QDate BatchPeriod;     // a monthly period end
    QDateTime TransDate;   // now when empty
    int ChargeQuantity = 0;  // the prepared batch's quantity (charge method "A")
    bool AskReturn = false;  // the edition's payroll-deduction batches:
    bool SkipBAReceipts = true;  //   "Skip BA Receipts?:"
    QDate ReturnPeriod;      //   "Return Period:"
    bool AskEffectiveDate = false;
    QString EffectiveDateLabel;  // "Effective date of New Rates:" (rate changes), "Effective date of suspension:"
    QDate EffectiveDate;
    QString CheckNumber;  // the prepared batch's CHECK_NUMBER
};

class OSTRIVO_ACTIVITIES_EXPORT IAutoActivityHost {
public:
    virtual ~IAutoActivityHost();
    // Default: nothing shown.
    virtual void MoveProgress(const QString& text, int position, int maximum);
    virtual void GroupWritten(int rowsDone);
    virtual void ShowInformation(const QString& text);
    // "There were N errors. View Error Report?" Default: No.
    virtual bool AskViewErrorReport(const QString& text);
    virtual void ShowErrorReport(const QString& autoActivityCode);
    // The creation's questions; `check` gives the problem that keeps them open (empty: none). False
    // when the person cancels. Default: the proposed answers.
    virtual bool AskCreateQuestions(TAutoActivityAnswers& answers,
                                    const std::function<QString(const TAutoActivityAnswers&)>& check);
};

struct OSTRIVO_ACTIVITIES_EXPORT TAutoActivityResult {
    int Done = 0;
    int Errors = 0;
    int TransBatchTableID = 0;
    int ChargesMade = 0;
};

class OSTRIVO_ACTIVITIES_EXPORT TAutoActivityCreation {
public:
    TAutoActivityCreation(TDatabase& database, IAutoActivityHost& host);
    virtual ~TAutoActivityCreation();
    TAutoActivityCreation(const TAutoActivityCreation&) = delete;
    TAutoActivityCreation& operator=(const TAutoActivityCreation&) = delete;

    QString UserCode;
    // The main window's staff code (the edition's notes).
    QString StaffCode;
    // The working period (option WorkingPeriod).
    QDate WorkingPeriod;
    std::function<QDate()> Today = [] { return QDate::currentDate(); };
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };
    // Rows per committed group.
    int GroupSize = 100;
    // Sets up the engine's calculator before the run (a test loads its calculation objects).
    std::function<void(dues::TTransMakerForm&)> PrepareEngine;
    // The program's debug log (a failing payment applier is written there before its error passes on).
    std::function<void(const QString&)> DebugLog;

    // Creates the transactions of the prepared rows (columns Member_Table_ID and, with a payment,
    // Amount; Member_ID, Last_Name, First_Name and Card_Number name a failing row) of the definition.
    // The prepared batch (AUTO_ACTIVITY_PREPARE of the code and `savedAt`) is deleted at the end.
    TAutoActivityResult Create(const QString& autoActivityCode, TClientDataSet& rows, const TAutoActivityAnswers& answers,
                               const QDateTime& savedAt = QDateTime());
    // The creation's questions for the definition, proposed and asked (the prepared batch's name and
    // quantity given); false when the person cancelled.
    bool AskQuestions(const QString& autoActivityCode, const QString& preparedBatchName, int preparedQuantity,
                      TAutoActivityAnswers& answers);
    // What keeps the questions open: the problem, or empty.
    virtual QString CheckCreateAnswers(const TAutoActivityAnswers& answers) const;

protected:
    // --- what an edition changes
    // The questions and their proposed answers (the base: batch name, period and date).
    virtual void AddCreateQuestions(TAutoActivityAnswers& answers);
    // After the engine is set up, before the batch is made.
    virtual void BeforeCreateRun(dues::TTransMakerForm&, const TAutoActivityAnswers&) {}
    // The engine's activity for the row (the definition's code when called).
    virtual void BeginMember(dues::TTransMakerForm&) {}
    // One prepared row: the base makes its transaction (MakeMemberTransaction).
    virtual void MemberTransaction(dues::TTransMakerForm& engine, TClientDataSet& rows, const TAutoActivityAnswers& answers);
    // After the transaction and payment, before the charges.
    virtual void AdjustMemberRecord(dues::TTransMakerForm&) {}
    // The payment applier's choices before it runs on the new batch: its rules and selection lists
    // as the leaf applier sets them, which an edition may change. The applier is driven as a program
    // run: it asks nothing (no host) and shows nothing. The run then sets its first selection (one
    // batch), the batch and its period.
    virtual void BeforeApplyPayments(dues::TCustomPaymentApplier&) {}
    void MakeMemberTransaction(dues::TTransMakerForm& engine, TClientDataSet& rows, const TAutoActivityAnswers& answers);
    const QString& Code() const { return code_; }
    // Run state, cleared as each run starts (an edition sets them from BeforeCreateRun on): no
    // payment for any row, and the applier run even when no charge was made.
    bool SkipPayment = false;
    bool ForceApplyPayment = false;

private:
    void LogError(TClientDataSet& rows, int memberTableID, int transTableID, const QString& message);

    TDatabase& database_;
    IAutoActivityHost& host_;
    TClientDataSet definition_;
    QString code_;
    bool includePayment_ = false;
    TActivityChargeMethod chargeMethod_ = acmNone;
    QString chargeCode_;
    int errorCount_ = 0;
    int errorIndex_ = 0;
    int chargesMade_ = 0;
};

}  // namespace activities
