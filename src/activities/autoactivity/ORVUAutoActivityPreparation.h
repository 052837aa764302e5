#pragma once
// The edition's preparation of automatic activity batches, for the definition codes with a behaviour
// of their own. A code containing CHECKOFF (any case) asks the employer, the check number and the
// number of months, gives the employer to the query's "Enter Employer Code", and keeps each row's
// computed amount as "Charge Amt" beside the editable "Actual Amount". "Rate Change" asks a job
// class for "Enter Job Class Code" and shows each member's latest rate beside the new one to type.
// "Withdrawal", "Inactive", "FP Inactive" and "DROP" select by paid-through date: "Enter Paid Thru
// Date" is the end of the period answered (DROP asks none and takes the period before the working
// one), and a literal 01/01/1900 in the query stands for the member's paid-through date.
#include "activities/ActivitiesExport.h"
#include "activities/autoactivity/AutoActivityPreparation.h"

namespace activities {

class OSTRIVO_ACTIVITIES_EXPORT TORVUAutoActivityPreparation : public TAutoActivityPreparation {
public:
    using TAutoActivityPreparation::TAutoActivityPreparation;

    static bool IsCheckoff(const QString& code) { return code.toUpper().contains(QLatin1String("CHECKOFF")); }
    static bool IsRateChange(const QString& code) { return code == QLatin1String("Rate Change"); }
    // The codes that select members by their paid-through date through the period question.
    static bool AsksPaidThru(const QString& code) {
        return code == QLatin1String("Withdrawal") || code == QLatin1String("Inactive") || code == QLatin1String("FP Inactive");
    }
    static bool IsDrop(const QString& code) { return code == QLatin1String("DROP"); }

    QString PrepareCaption(const QString& description, const TPreparedBatch& batch) const override;
    void SetupFieldObjects(TDataSet& rows) override;
    void SetupFieldFormats(TDataSet& rows) override;
    QString CheckPrepareAnswers(const TAutoActivityPrepareQuestions& questions) const override;

protected:
    void AddPrepareQuestions(TAutoActivityPrepareQuestions& questions) override;
    void ReadPrepareAnswers(const TAutoActivityPrepareQuestions& questions, TPreparedBatch& batch) override;
    TGivenPromptAnswers GivenQueryAnswers() const override;
    QString AdjustActivitySql(const QString& sql) const override;
    void AddPrepareFieldDefs(TFieldDefs& defs, bool includePayment) override;
    void PrepareWithoutPayment(TClientDataSet& rows) override;
    void PrepareRowStored(TClientDataSet& rows) override;

private:
    // The period the paid-through question proposes: the one before the working period.
    QDate DefaultPaidThruPeriod() const;
};

}  // namespace activities
