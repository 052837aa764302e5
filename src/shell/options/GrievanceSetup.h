#pragma once
// The grievance procedures of the option form's set-up page. An office keeps one procedure for
// everybody (mode 0, contract code "*") or one per contract (mode 1): the steps of the procedure,
// each step's events, each event's details, and the contract articles and sections a grievance may
// cite. A step posted is copied into its own event (event code = the step number); choosing a step,
// event or detail code fills in the descriptions, codes and days that go with it. Changes are kept
// until they are written in one transaction.
#include "shell/ShellExport.h"
#include "db/access/NoBDEDataSets.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/DataSource.h"

#include <QString>

class TDatabase;

class OSTRIVO_SHELL_EXPORT TGrievanceSetup {
public:
    explicit TGrievanceSetup(TDatabase& database);
    ~TGrievanceSetup();

    TQuery& Contracts() { return contracts_; }
    TtvnBatchSQLDataset& Steps() { return steps_; }
    TtvnBatchSQLDataset& Events() { return events_; }
    TtvnBatchSQLDataset& Details() { return details_; }
    TtvnBatchSQLDataset& Articles() { return articles_; }
    TtvnBatchSQLDataset& Sections() { return sections_; }
    TDataSource& StepSource() { return stepSource_; }
    TDataSource& EventSource() { return eventSource_; }
    TDataSource& ArticleSource() { return articleSource_; }

    // Opens every list for the mode: the procedure of "*" in mode 0, of the first contract in mode 1.
    void Open(int mode);
    void Close();
    bool Active() const { return steps_.Active(); }
    int Mode() const { return mode_; }
    // The contract whose procedure the lists show ("*" in mode 0).
    const QString& ContractCode() const { return contract_; }
    // Mode 1: the lists show another contract's procedure (pending changes of the others are kept).
    void SetContract(const QString& code);

    bool HasPendingRows() const;
    // Posts and writes every pending change in one transaction (the caller's when one is open).
    void ApplyPending();

private:
    void HookFields();
    void ShowContract();
    void CopyStepIntoItsEvent();
    QVariant LookupValue(TQuery& lookup, const QString& key, const QVariant& value, const QString& result);
    static QString StepText(TDataSet& data);

    TDatabase& database_;
    TQuery contracts_;
    TQuery stepTypes_;
    TQuery eventTypes_;
    TQuery detailTypes_;
    TtvnBatchSQLDataset steps_;
    TtvnBatchSQLDataset events_;
    TtvnBatchSQLDataset details_;
    TtvnBatchSQLDataset articles_;
    TtvnBatchSQLDataset sections_;
    TDataSource stepSource_;
    TDataSource eventSource_;
    TDataSource articleSource_;
    int mode_ = 0;
    QString contract_ = QStringLiteral("*");
    bool copying_ = false;
    int nextStep_ = 1;
};
