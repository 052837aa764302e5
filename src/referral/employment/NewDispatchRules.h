#pragma once
// Recording an employment by hand (a job that did not go through the board, or a repeat of the
// member's last one): the employer's active worksites and current contracts, the contract's classes
// with the rate in force, the fill rules that choose what is unambiguous, and the write of the one
// EMPLOYMENT_HISTORY row. Nothing else is touched (member, applicant, registration, request).
#include "referral/ReferralExport.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class TShellContext;

struct OSTRIVO_REFERRAL_EXPORT TClassChoice {
    QString Code, Description;
    double Rate = 0;
    bool HasRate = false;
};

struct OSTRIVO_REFERRAL_EXPORT TNewDispatch {
    int MemberTableID = 0;
    QString EmployerCode, EmployerName, ContractCode, WorksiteCode, ClassCode, JobTypeCode, StartingComment;
    QVariant StartingRate;
    QDate StartDate, DispatchDate, TerminationDate;
    QString TerminationReasonCode;
};

class OSTRIVO_REFERRAL_EXPORT TNewDispatchRules {
public:
    explicit TNewDispatchRules(TShellContext& context);
    virtual ~TNewDispatchRules() = default;

    TNewDispatch Row;
    // The lists for the row's employer and contract, as last read.
    QStringList Worksites, Contracts;
    std::vector<TClassChoice> Classes;

    // A new row for the member starting on `startDate`, dispatched today; `copiedHistoryID` (0: none)
    // gives the employer, contract, worksite, job type and notes of the job repeated.
    void Prepare(int memberTableID, int copiedHistoryID, const QDate& startDate);
    // The employer chosen: its lists read again and filled.
    void SetEmployer(const QString& code, const QString& name);
    void RefreshWorksiteChoices(bool fill);
    void RefreshContractChoices(bool fill);
    void RefreshClassChoices(bool fill);
    void CopyClassRate();
    // Empty when the row may be written, else the message.
    QString Validate() const;
    // Writes the row in a transaction (joining an open one); its key.
    int Save();

    virtual void AfterWorksiteFilled() {}

private:
    TShellContext& context_;
    QString worksitesFor_, contractsFor_, classesFor_;
    bool worksitesRead_ = false, contractsRead_ = false, classesRead_ = false;
};
