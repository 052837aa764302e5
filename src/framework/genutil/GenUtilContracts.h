#pragma once
// Whether an employer may be dispatched to under a contract: the employer and the contract are
// active, and neither the contract nor the employer's bond has expired. Dates that lie ahead give a
// warning that the user may accept. TGenUtils takes the method over by deriving from this class.
#include "framework/FrameworkExport.h"

#include <QString>
#include <memory>

class TQuery;

class OSTRIVO_FRAMEWORK_EXPORT TGenUtilsContracts {
public:
    TGenUtilsContracts();
    virtual ~TGenUtilsContracts();
    TGenUtilsContracts(const TGenUtilsContracts&) = delete;
    TGenUtilsContracts& operator=(const TGenUtilsContracts&) = delete;

    // True when the employer `employerCode` may be dispatched to under `contractCode`, read on the
    // connection named `targetDatabaseName`. With `showThisMessage` a refusal is shown with its
    // reason, and a near inactivation or bond expiry is put as a Yes/No warning (No gives false).
    // `skipBondStuff` leaves the bond out of the check. Database errors propagate; the query is
    // closed in every case.
    bool IsValidContract(const QString& targetDatabaseName, const QString& employerCode,
                         const QString& contractCode, bool showThisMessage, bool skipBondStuff);

    // The query of the check (employer, contract and bond of one employer and contract code;
    // parameters EMPCODE and CONTCODE), bound to the program's connection until a check binds it.
    TQuery& ValidContractQuery() const { return *validContractQuery_; }

private:
    std::unique_ptr<TQuery> validContractQuery_;
};
