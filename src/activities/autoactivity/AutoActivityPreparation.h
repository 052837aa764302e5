#pragma once
// TAutoActivityPreparation: the preparation of a named automatic activity batch, without a window.
// The definition's query is run once (read-only) and its rows, with the payment amount of the
// definition's payment method in a column AMOUNT, become the prepared rows; they are kept in
// AUTO_ACTIVITY_PREPARE, whole in DATA (the program's own data set packet), or in a file of the
// option AddedReportDirectory's folder whose bare name DATA holds, with their sort order in
// INDEX_FIELD_NAMES. A batch open on a screen is marked by INDEX_FIELD_NAMES "T"; opening it again
// needs the person to type YES.
#include "activities/ActivitiesExport.h"
#include "components/process/DataSetPacket.h"
#include "framework/genutil/GenUtilQueryPrompts.h"
#include "platform/data/FieldDefs.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

class TDatabase;

namespace dues {
class TTransMakerForm;
}

namespace activities {

// Letters of AUTO_ACTIVITY.PAYMENT_METHOD.
enum TPaymentMethod { pmNone, pmUnpaid, pmOneTypeUnpaid, pmNewCharges, pmUpToPeriod, pmRefundBalance, pmCustom };
OSTRIVO_ACTIVITIES_EXPORT TPaymentMethod PaymentMethodOf(const QString& letter);

struct OSTRIVO_ACTIVITIES_EXPORT TPreparedBatch {
    QString Code;
    QDateTime SaveDate;
    QString BatchName;
    QString CheckNumber;
    int ChargeQuantity = 0;
    // The review grid's column list: one line per visible column, its field name, a tab, its display
    // width, a tab and its display label.
    QString Selected;
    // The summaries kept with the rows.
    std::vector<TDataSetPacketAggregate> Aggregates;
};

// The questions of a new batch, as the preparation proposes them and the person answers them; only
// those marked are asked.
struct OSTRIVO_ACTIVITIES_EXPORT TAutoActivityPrepareQuestions {
    QString Caption;
    bool AskBatchName = true;
    QString BatchName;  // "Batch Name:", upper case
    bool AskEmployer = false;
    QString EmployerCode;  // "Enter Employer Code:"
    bool AskCheckNumber = false;
    QString CheckNumber;  // "Enter Check Number:"
    bool AskMonths = false;
    int Months = 1;  // "Enter # of Months:"
    bool AskJobClass = false;
    QString JobClassCode;  // "Enter Job Class Code:"
    bool AskPaidThru = false;
    QDate PaidThruPeriod;  // "Paid thru date on or before:", a monthly period
};

class OSTRIVO_ACTIVITIES_EXPORT IAutoActivityPrepareHost {
public:
    virtual ~IAutoActivityPrepareHost();
    // The definition's member query with its questions answered (parameterSql and params). Default:
    // its custom SQL as it stands; a query that asks questions, or a query file, is refused.
    // `given` holds the answers the run gives itself, by prompt name; they are never asked.
    virtual TQueryPromptAnswers MemberQuery(const QString& activityQuery, const QString& queryFile,
                                            const TGivenPromptAnswers& given);
    // The batch is open elsewhere: the person types YES to open it all the same. Default: not typed.
    virtual QString AskOpenInUse(const QString& prompt);
    // The new batch's questions; `check` gives the problem that keeps them open (empty: none). False
    // when the person cancels. Default: the proposed answers.
    virtual bool AskPrepareQuestions(TAutoActivityPrepareQuestions& questions,
                                     const std::function<QString(const TAutoActivityPrepareQuestions&)>& check);
    // "N member records will be prepared.  Continue?" Default: Yes.
    virtual bool Confirm(const QString& text);
};

class OSTRIVO_ACTIVITIES_EXPORT TAutoActivityPreparation {
public:
    TAutoActivityPreparation(TDatabase& database, IAutoActivityPrepareHost& host);
    virtual ~TAutoActivityPreparation();
    TAutoActivityPreparation(const TAutoActivityPreparation&) = delete;
    TAutoActivityPreparation& operator=(const TAutoActivityPreparation&) = delete;

    // Option AutoActivityDataStorage: 0 rows in DATA, 1 rows in a file.
    int Storage = 0;
    // The folder of option AddedReportDirectory.
    QString SaveDirectory;
    QString UserID;
    std::function<QDate()> Today = [] { return QDate::currentDate(); };
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };
    // Sets up the engine that prices method "C" (a test loads its calculation objects).
    std::function<void(dues::TTransMakerForm&)> PrepareEngine;
    // The working period (option WorkingPeriod), a monthly period.
    QDate WorkingPeriod;
    // The edition's answers that select the members (set by the new batch's questions).
    QString EmployerCode;
    QString JobClassCode;
    QDate PaidThruPeriod;

    // A new batch: its questions, then the rows of the definition's query (the person confirms their
    // count). False when the person cancelled.
    bool PrepareNewBatch(const QString& autoActivityCode, TPreparedBatch& batch, TClientDataSet& rows);
    // The rows of the definition's query with their payment amounts, laid out for the review grid.
    // False when the person did not confirm the count.
    bool Prepare(const QString& autoActivityCode, TClientDataSet& rows);
    // The review screen's caption.
    virtual QString PrepareCaption(const QString& description, const TPreparedBatch& batch) const;
    // The display widths, labels, read-only and hidden columns of the prepared rows.
    virtual void SetupFieldObjects(TDataSet& rows);
    virtual void SetupFieldFormats(TDataSet& rows);
    // The checks of the new batch's questions: the problem that keeps them open, or empty.
    virtual QString CheckPrepareAnswers(const TAutoActivityPrepareQuestions& questions) const;
    // The hidden aggregate "Total Amount": the sum of AMOUNT.
    static TMoney TotalAmount(TClientDataSet& rows);
    // The rows' summaries: with a payment, the hidden "Total Amount" = "Sum(Amount)".
    static std::vector<TDataSetPacketAggregate> PrepareAggregates(TDataSet& rows);

    // Keeps the rows (with their sort order) as the batch; a batch without a save date is new. The
    // save date it is kept under.
    QDateTime Save(TPreparedBatch& batch, TClientDataSet& rows);
    // Reads the batch's rows and sort order and marks it open; a batch open elsewhere needs YES.
    // False when the person did not confirm.
    bool Open(TPreparedBatch& batch, TClientDataSet& rows);
    // Marks a batch just saved as open on a screen.
    void MarkOpen(const TPreparedBatch& batch);
    // The review grid's column list of the rows' visible fields (the member's key left out), and the
    // fields laid out by such a list: its columns shown in its order with its widths and labels, the
    // others hidden. An empty list changes nothing.
    static QString ColumnList(TDataSet& rows);
    static void ApplyColumnList(TDataSet& rows, const QString& list);
    // Removes the batch and its file.
    void Delete(const TPreparedBatch& batch);

protected:
    // --- what an edition changes
    virtual void AddPrepareQuestions(TAutoActivityPrepareQuestions& questions);
    virtual void ReadPrepareAnswers(const TAutoActivityPrepareQuestions& questions, TPreparedBatch& batch);
    // The prompts of the member query that the run answers itself.
    virtual TGivenPromptAnswers GivenQueryAnswers() const { return {}; }
    // The member SQL after its questions are answered.
    virtual QString AdjustActivitySql(const QString& sql) const { return sql; }
    // Columns added to the query's (the base: AMOUNT when the definition includes a payment).
    virtual void AddPrepareFieldDefs(TFieldDefs& defs, bool includePayment);
    // In place of the payment amounts when the definition includes none.
    virtual void PrepareWithoutPayment(TClientDataSet&) {}
    // Each row as it is stored among the prepared rows.
    virtual void PrepareRowStored(TClientDataSet&) {}
    const QString& Code() const { return code_; }
    TDatabase& Database() { return database_; }

private:
    QString FileOf(const QByteArray& data) const;
    TMoney NewChargesAmount(dues::TTransMakerForm& engine, int memberTableID, const QString& chargeCode, int quantity);

    TDatabase& database_;
    IAutoActivityPrepareHost& host_;
    QString code_;
};

}  // namespace activities
