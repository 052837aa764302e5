#pragma once
// TQueryProvider: what a client data set on a form reads its rows from and writes its changes back
// through — a query on the same form. The provider delivers the query's rows in packets (the query
// fetches from the server as they are asked for) and writes each change of the client data set's
// change log to the query's table as one statement whose values are parameters.
//
// Writing never starts or ends a transaction: the statements run in whatever transaction the
// query's connection has open (the client data set opens one around a whole apply). The table is the
// single table the query's SELECT reads; columns are the query's columns that come from it, and rows
// are found by the table's primary key (by every comparable column when it has none).
#include "db/DbExport.h"
#include "platform/data/ChangeRecord.h"
#include "platform/data/DataPacketProvider.h"

#include <QObject>
#include <QString>
#include <exception>
#include <memory>

class TDataSet;
class TQuery;

class OSTRIVO_DB_EXPORT TQueryProvider : public QObject, public TDataPacketProvider, public TUpdateResolver {
    Q_OBJECT

public:
    // The provider is found by name (objectName) among its owner's children.
    explicit TQueryProvider(QObject* owner = nullptr, const QString& name = QString());
    ~TQueryProvider() override;

    TQuery* DataSet() const { return dataSet_; }
    void SetDataSet(TQuery* dataSet) { dataSet_ = dataSet; }

    // --- rows
    void OpenPacketStream(TFieldDefs& defs) override;
    int FetchPacket(int maxRows, std::vector<TRowValues>& rows) override;
    bool EndOfStream() const override;
    void ClosePacketStream() override;

    // --- changes
    void BeginApply(TClientDataSet& dataSet) override;
    void ResolveChange(TChangeRecord& change) override;
    void EndApply(TClientDataSet& dataSet, int errors, bool aborted) override;

    // While held, an apply's end raises TApplyHeld instead of letting the client data set accept the
    // changes it wrote: the caller accepts them (MergeChangeLog) once every data set it writes in the
    // same transaction has succeeded, so that a later failure leaves every change pending.
    bool HoldMerge = false;
    struct TApplyHeld {
        int Errors = 0;
        bool Aborted = false;
    };
    // The first error a change raised since the last BeginApply (null when none).
    std::exception_ptr FirstError() const { return firstError_; }

private:
    class StatementCache;
    struct TableColumns;
    TQuery& RequireDataSet() const;
    // The write-back table and its columns among the fields of `dataSet`, worked out once per apply.
    const TableColumns& ColumnsFor(TDataSet& dataSet);

    TQuery* dataSet_ = nullptr;
    std::unique_ptr<StatementCache> statements_;
    std::unique_ptr<TableColumns> columns_;
    bool streaming_ = false;
    std::exception_ptr firstError_;
};
