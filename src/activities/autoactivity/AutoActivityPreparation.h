#pragma once
// TAutoActivityPreparation: the preparation of a named automatic activity batch, without a window.
// The definition's query is run once (read-only) and its rows, with the payment amount of the
// definition's payment method in a column AMOUNT, become the prepared rows; they are kept in
// AUTO_ACTIVITY_PREPARE, whole in DATA (the program's own data set packet), or in a file of the
// option AddedReportDirectory's folder whose bare name DATA holds, with their sort order in
// INDEX_FIELD_NAMES. A batch open on a screen is marked by INDEX_FIELD_NAMES "T"; opening it again
// needs the person to type YES.
#include "activities/ActivitiesExport.h"
#include "framework/genutil/GenUtilQueryPrompts.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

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
};

class OSTRIVO_ACTIVITIES_EXPORT IAutoActivityPrepareHost {
public:
    virtual ~IAutoActivityPrepareHost();
    // The definition's member query with its questions answered (parameterSql and params). Default:
    // its custom SQL as it stands; a query that asks questions, or a query file, is refused.
    virtual TQueryPromptAnswers MemberQuery(const QString& activityQuery, const QString& queryFile);
    // The batch is open elsewhere: the person types YES to open it all the same. Default: not typed.
    virtual QString AskOpenInUse(const QString& prompt);
};

class OSTRIVO_ACTIVITIES_EXPORT TAutoActivityPreparation {
public:
    TAutoActivityPreparation(TDatabase& database, IAutoActivityPrepareHost& host);

    // Option AutoActivityDataStorage: 0 rows in DATA, 1 rows in a file.
    int Storage = 0;
    // The folder of option AddedReportDirectory.
    QString SaveDirectory;
    QString UserID;
    std::function<QDate()> Today = [] { return QDate::currentDate(); };
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };
    // Sets up the engine that prices method "C" (a test loads its calculation objects).
    std::function<void(dues::TTransMakerForm&)> PrepareEngine;

    // The rows of the definition's query with their payment amounts.
    void Prepare(const QString& autoActivityCode, TClientDataSet& rows);
    // The hidden aggregate "Total Amount": the sum of AMOUNT.
    static TMoney TotalAmount(TClientDataSet& rows);

    // Keeps the rows (with their sort order) as the batch; a batch without a save date is new. The
    // save date it is kept under.
    QDateTime Save(TPreparedBatch& batch, TClientDataSet& rows);
    // Reads the batch's rows and sort order and marks it open; a batch open elsewhere needs YES.
    // False when the person did not confirm.
    bool Open(TPreparedBatch& batch, TClientDataSet& rows);
    // Removes the batch and its file.
    void Delete(const TPreparedBatch& batch);

private:
    QString FileOf(const QByteArray& data) const;
    TMoney NewChargesAmount(dues::TTransMakerForm& engine, int memberTableID, const QString& chargeCode, int quantity);

    TDatabase& database_;
    IAutoActivityPrepareHost& host_;
};

}  // namespace activities
