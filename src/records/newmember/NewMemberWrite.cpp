/*
 * Refuses or stores a new member and returns the key of the audit transaction that was made. Run
 * refuses a mock number first, then opens the transaction, lets the caller write its rows, repeats
 * the duplicate checks and writes the paid-through overrides before it commits. The audit work
 * goes through two replaceable functions, which Program() binds to the global data module.
 */
#include "records/newmember/NewMemberWrite.h"

#include "db/access/NoBDE.h"
#include "shell/audit/OVAudit.h"
#include "records/newmember/NewMemberLookups.h"
#include "records/newmember/NewMemberStatus.h"
#include "shell/datamodule/data.h"

namespace {
bool HasDate(const QDateTime& value) { return value.isValid() && value.date() > QDate(1899, 12, 31); }
}  // namespace

TNewMemberAuditWriter TNewMemberAuditWriter::Program() {
    TNewMemberAuditWriter writer;
    writer.ForceAuditTransaction = [](int memberTableID) {
        TDataForm* data = DataForm();
        if (!data)
            throw std::runtime_error("The data module is not available for the new member's audit.");
        // A batch period that is not valid means the hidden audit has not been set up yet; the
        // call below reads its activity code, batch type and period.
        if (!data->BatchPeriod().isValid())
            data->SetupHiddenAudit();
        return data->AuditForm().ForceAuditTransaction(data->HiddenAuditActivityCode(), data->HiddenAuditBatchType(),
                                                       data->CurrentUserID(), memberTableID, data->BatchPeriod(), 0,
                                                       nullptr);
    };
    writer.OverridePaidThru = [](int ttid, int mtid, const QString& code, const QString& comment, const QDateTime& date) {
        DataForm()->RecordFactories.OverrideMPDRecord(ttid, mtid, code, comment, date);
    };
    return writer;
}

void TNewMemberWrite::RefuseMockForTypeA(const TNewMemberRequest& request) {
    if (request.MemberTypeCode.trimmed().compare(QLatin1String("A"), Qt::CaseInsensitive) == 0 &&
        NewMemberStatus::IsMockNumber(request.SSNText)) {
        const QString kind = KindWord(request.Canada);
        throw ENewMemberRefused(QStringLiteral("Mock ") + kind + QStringLiteral(" not allowed for 'A' members. Please enter ") +
                                QStringLiteral("a valid ") + kind + QStringLiteral(" or select a different member type."));
    }
}

void TNewMemberWrite::CheckStillFree(const TNewMemberRequest& request) {
    TNewMemberLookups lookups(database_, request.Canada);
    // MemberTableID goes in as the member to leave out: Run has already let the caller write that
    // row in this transaction, so the look-up could otherwise find the new member as its own
    // duplicate.
    if (!request.DuplicatesAllowed && !request.SSNValue.trimmed().isEmpty() &&
        lookups.ExactSSN(request.SSNValue, request.Enciphered, request.MemberTableID))
        throw ENewMemberRefused(QStringLiteral("Another member with this SSN was found."));
    if (!request.CardNumber.trimmed().isEmpty() && lookups.CardOwner(request.CardNumber, request.MemberTableID))
        throw ENewMemberRefused(QStringLiteral("This card number is in use by another member."));
}

int TNewMemberWrite::Run(const TNewMemberRequest& request, const std::function<void()>& writeCallerRows) {
    RefuseMockForTypeA(request);
    TTransactionScope scope(database_);
    if (writeCallerRows)
        writeCallerRows();
    // Read committed: a member another workstation committed meanwhile is seen here.
    CheckStillFree(request);
    int auditTransaction = 0;
    const std::pair<const char*, const QDateTime*> overrides[] = {{"D", &request.BasicPaidThru},
                                                                   {"W", &request.WorkingPaidThru}};
    for (const auto& [code, date] : overrides) {
        if (!HasDate(*date))
            continue;
        // One audit transaction serves both overrides. The first usable date makes it and the
        // second reuses its key; with neither date none is made and Run returns 0.
        if (auditTransaction == 0)
            auditTransaction = audit_.ForceAuditTransaction(request.MemberTableID);
        audit_.OverridePaidThru(auditTransaction, request.MemberTableID, QString::fromLatin1(code),
                                QStringLiteral("Creating new member record"), *date);
    }
    scope.Commit();
    return auditTransaction;
}
