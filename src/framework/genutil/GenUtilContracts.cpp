/*
 * Decides whether a contract can be used by running one prepared query and judging its row.
 * IsValidContract binds the connection and the two codes, opens the query and hands it to
 * CheckOpenContract, which returns a verdict with its texts. The query is closed before a message
 * appears, so no result set stays open while the user reads it.
 */
#include "framework/genutil/GenUtilContracts.h"

#include "db/access/NoBDEDataSets.h"
#include "db/connection/ProgramDatabaseName.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QDateTime>

namespace {

QString Quoted(const QString& text) {
    return QStringLiteral("\"") + text + QStringLiteral("\"");
}

// The dates are compared with today at midnight, as the columns hold a day and maybe a time.
QDateTime Today() {
    return QDateTime(QDate::currentDate(), QTime(0, 0), Qt::UTC);
}

QDateTime DateOf(const TField& field) {
    QDateTime value = field.AsDateTime();
    // setTimeSpec relabels the value without converting it, so a stored midnight stays midnight
    // and compares with Today() free of any time zone offset.
    value.setTimeSpec(Qt::UTC);
    return value;
}

// The reason is filled when valid stays false. The warning matters for a valid contract and holds
// one text, so a bond warning takes the place of an inactivation warning.
struct TContractCheck {
    bool valid = false;
    QString reason;
    QString warning;
};

// Needs an open query. The checks run in order and the first failure gives the reason, so an
// inactive contractor is reported even if the contract has expired too.
TContractCheck CheckOpenContract(TQuery& query, const QString& employerCode, const QString& contractCode,
                                 bool skipBondStuff) {
    TContractCheck check;
    if (query.IsEmpty()) {
        check.reason = QStringLiteral("No valid contract was found.");
        return check;
    }
    // EMPRECORD comes from the outer join to EMPLOYER; null there means that no employer row
    // matched the contract.
    if (query.FieldByName(QStringLiteral("INACTIVE_RECORD"))->AsString() == QLatin1String("T") ||
        query.FieldByName(QStringLiteral("EMPRECORD"))->IsNull()) {
        check.reason = QStringLiteral("Contractor was not found or is listed as Inactive.");
        return check;
    }
    if (query.FieldByName(QStringLiteral("INACTIVE_CONTRACT"))->AsString() == QLatin1String("T")) {
        check.reason = QStringLiteral("Contract is listed as Inactive.");
        return check;
    }
    const QDateTime today = Today();
    const TField* expires = query.FieldByName(QStringLiteral("CONTRACT_EXPIRE_DATE"));
    // Strictly later, so the contract still holds on its expiry day: one expiring on the 10th is
    // refused from the 11th. A null date sets no limit.
    if (!expires->IsNull() && today > DateOf(*expires)) {
        check.reason = QStringLiteral("Contract expired on") + expires->AsString() + QStringLiteral(".");
        return check;
    }
    const TField* inactivated = query.FieldByName(QStringLiteral("INACTIVE_DATE"));
    if (!inactivated->IsNull()) {
        // Here the day itself already refuses: an inactivation on the 10th at midnight refuses on
        // the 10th. With a time of 15:00 that day, today's midnight is still earlier, so the 10th
        // gives a warning and the 11th refuses.
        if (today >= DateOf(*inactivated)) {
            check.reason = QStringLiteral("The ") + Quoted(contractCode) + QStringLiteral(" Contract for ") +
                           employerCode + QStringLiteral(" was inactivated on ") + inactivated->AsString() +
                           QStringLiteral(".");
            return check;
        }
        check.warning = QStringLiteral("Warning: The ") + Quoted(contractCode) + QStringLiteral(" contract for ") +
                        employerCode + QStringLiteral(" will be inactivated on ") + inactivated->AsString();
    }
    if (!skipBondStuff) {
        const TField* bondExpires = query.FieldByName(QStringLiteral("BOND_EXPIRATION_DATE"));
        // A contract without a bond row and a bond without an expiry date both read as null here
        // and pass without a warning.
        if (!bondExpires->IsNull()) {
            if (today >= DateOf(*bondExpires)) {
                check.reason = QStringLiteral("Bond inactivated on ") + bondExpires->AsString() + QStringLiteral(".");
                return check;
            }
            check.warning = QStringLiteral("Warning: The bond held by contractor ") + employerCode +
                            QStringLiteral(" will be inactivated on ") + bondExpires->AsString();
        }
    }
    check.valid = true;
    return check;
}

}  // namespace

TGenUtilsContracts::TGenUtilsContracts() : validContractQuery_(std::make_unique<TQuery>()) {
    validContractQuery_->SetName(QStringLiteral("ValidContractQuery"));
    validContractQuery_->SetDatabaseName(ProgramDatabaseName());
    // The outer joins keep the contract row when its employer or bond is missing, so an empty
    // result means that the contract itself was not found.
    validContractQuery_->SetSQL({
        QStringLiteral("select"),
        QStringLiteral("E.EMPLOYER_CODE EMPRECORD,"),
        QStringLiteral("E.INACTIVE_RECORD,"),
        QStringLiteral("C.CONTRACT_EXPIRE_DATE,"),
        QStringLiteral("C.INACTIVE_CONTRACT,"),
        QStringLiteral("C.INACTIVE_DATE,"),
        QStringLiteral("B.BOND_EXPIRATION_DATE"),
        QString(),
        QStringLiteral("FROM EMPLOYER_CONTRACT C"),
        QStringLiteral("LEFT OUTER JOIN EMPLOYER_BOND B"),
        QStringLiteral("ON C.EMPLOYER_CODE = B.EMPLOYER_CODE"),
        QStringLiteral("AND C.CONTRACT_CODE = B.CONTRACT_CODE"),
        QStringLiteral("LEFT OUTER JOIN EMPLOYER E"),
        QStringLiteral("ON C.EMPLOYER_CODE = E.EMPLOYER_CODE"),
        QStringLiteral("WHERE C.EMPLOYER_CODE = :EMPCODE"),
        QStringLiteral("and C.CONTRACT_CODE = :CONTCODE"),
    });
}

// Defined here because the header only forward-declares TQuery, and unique_ptr needs the complete
// type to delete it.
TGenUtilsContracts::~TGenUtilsContracts() = default;

bool TGenUtilsContracts::IsValidContract(const QString& targetDatabaseName, const QString& employerCode,
                                         const QString& contractCode, bool showThisMessage,
                                         bool skipBondStuff) {
    TQuery& query = *validContractQuery_;
    TContractCheck check;
    // ValidContractQuery() hands the query out, so it may be open with other parameters when a
    // check starts.
    query.Close();
    try {
        query.SetDatabaseName(targetDatabaseName);
        query.ParamByName(QStringLiteral("EMPCODE")).SetAsString(employerCode);
        query.ParamByName(QStringLiteral("CONTCODE")).SetAsString(contractCode);
        query.Open();
        check = CheckOpenContract(query, employerCode, contractCode, skipBondStuff);
    } catch (...) {
        query.Close();
        throw;
    }
    query.Close();

    if (check.valid) {
        // Without showThisMessage a warning is dropped and the contract counts as valid.
        if (showThisMessage && !check.warning.isEmpty())
            return MessageDlg(check.warning + QStringLiteral("\rDo you want to continue?"), mtWarning, mbYesNo) ==
                   mrYes;
        return true;
    }
    if (showThisMessage)
        ShowMessage(QStringLiteral("The contractor ") + employerCode +
                    QStringLiteral(" cannot be dispatched to.  A problem with their ") + Quoted(contractCode) +
                    QStringLiteral(" contract was found: ") + check.reason);
    return false;
}
