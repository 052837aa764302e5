#pragma once
// The international office's data brought into the membership tables: the member master import (from
// the office's master file or by web transfer) and the PURL key update (by web transfer).
//
// The master import takes one source record at a time: a member found by MEMBER_ID is left alone
// (add-only mode, exception 200) or updated (exception 100); one not found is inserted (CREATED_BY
// "IO"). Changed member columns get audit rows under one special batch, written through the shell's
// hidden audit like every other audited change of a member; the dues ("D") and initiation
// ("I") paid-through overrides, the prior local code, the bad-address flag and the job applicant row
// follow. Everything is written in the caller's transaction (the process controller's run), so a run
// that fails leaves nothing behind, and a record that fails leaves none of its writes (the controller's
// save point per record).
//
// The office's web service is reached through a replaceable fetcher; without one the web transfer is
// not available in this build.
#include "integrations/IntegrationsExport.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <map>
#include <memory>

class TClientDataSet;
class TCustOstrivoAuditForm;
class TDataSet;
class TDatabase;
class TField;
class TRecordFactories;
class TtvnProcessExceptionController;

// The member id of a source record's SSN: in the Canadian edition a text of eight or more characters
// whose 4th and 8th characters are "-" has those two turned into spaces.
OSTRIVO_INTEGRATIONS_EXPORT QString IOMasterMemberId(const QString& ssn, bool canada);
// A source record's ZIP: in the Canadian edition a six-character code whose 6th character is not "-"
// gets a space after its 3rd.
OSTRIVO_INTEGRATIONS_EXPORT QString IOMasterZip(const QString& zip, bool canada);

// Fills the data set with the local union's member records from the office's web service; raises on
// failure.
using TLocalUnionFetcher = std::function<void(TClientDataSet& target, int localNumber)>;
OSTRIVO_INTEGRATIONS_EXPORT void SetLocalUnionFetcher(TLocalUnionFetcher fetcher);
OSTRIVO_INTEGRATIONS_EXPORT bool LocalUnionFetcherInstalled();

// The web transfer: the option "LocalNumber" must be a whole number ("Local number in Admin Options is
// not valid." otherwise, and nothing is fetched); the target is emptied and filled by the fetcher.
OSTRIVO_INTEGRATIONS_EXPORT void FetchLocalUnionData(const QString& localNumberOption, TClientDataSet& target);

class OSTRIVO_INTEGRATIONS_EXPORT TIOMasterImport {
public:
    explicit TIOMasterImport(TDatabase& database);
    ~TIOMasterImport();
    TIOMasterImport(const TIOMasterImport&) = delete;
    TIOMasterImport& operator=(const TIOMasterImport&) = delete;

    // "Add new and update existing records"; off: "Add new records only, ignore existing records".
    bool UpdateExisting = false;
    // The logged-in user, and the data module's hidden audit activity code and batch type.
    QString UserCode;
    QString AuditActivityCode = QStringLiteral("CN");
    QString AuditBatchTypeCode = QStringLiteral("MEM");
    QDate BatchPeriod;
    // Option "IsCanada": member ids and postal codes take the Canadian form.
    bool Canada = false;
    // The shell's hidden audit: the audit form makes each record's audit transaction (under the
    // special batch, with the member's snapshot) and the record factories write the special batch and
    // the AUTO_AUDIT rows. Unset, those of the program's data module; without one an audited change
    // raises, so the run rolls back.
    TCustOstrivoAuditForm* AuditForm = nullptr;
    TRecordFactories* Factories = nullptr;
    // Where the exception rows go (member key 0); none drops them.
    TtvnProcessExceptionController* Exceptions = nullptr;

    // Binds the source's columns by name (any case); a column the source lacks is skipped. Raises when
    // the hidden audit cannot be reached.
    void Bind(TDataSet& source);
    // The source's current record.
    void ProcessRecord();
    // "LAST_NAME, FIRST_NAME CARD_NUMBER" of the source record.
    QString SourceRecordDescription() const;

    // --- the PURL update
    bool ReportAdded = false;
    bool ReportChanged = true;
    // The members with a card number, or only those without a PURL key yet.
    bool OnlyWithoutPurl = false;
    // Reads the members the update may touch (before the run).
    void LoadPurlMembers();
    void ProcessPurlRecord();

private:
    struct Source;
    QString Text(const char* column) const;
    QString MemberId() const;
    TCustOstrivoAuditForm& Auditor() const;
    TRecordFactories& RecordFactories() const;
    bool Has(const char* column) const;
    void AddException(int code, const QString& type, const QString& description, const QString& details = QString());
    int AuditTransaction();
    int SpecialBatch();
    QDateTime PeriodStamp() const;
    void Audit(const QString& table, const QString& column, const QString& oldValue, const QString& newValue);
    int InsertMember();
    void CopyMemberColumns(bool isNew);
    void WriteOverride(const QString& chargeCode, const QString& paidThrough, bool withAmounts);
    void PaymentDate(const QString& chargeCode, int updateCode, const QString& updateType, const QString& updateText,
                     int existingCode, const QString& existingType, const QString& paidThrough, bool withAmounts);
    void PriorLocal();
    void BadAddress();
    void JobApplicant();
    bool RowExists(const QString& sql);

    TDatabase& database_;
    QString alias_;
    TDataSet* source_ = nullptr;
    std::map<QString, TField*> columns_;
    int specialBatch_ = 0;
    int transaction_ = 0;
    int memberKey_ = 0;
    // The member's row as the record left it: the audit transaction's snapshot.
    std::unique_ptr<TClientDataSet> memberRow_;
    std::map<QString, std::pair<int, QString>> purlMembers_;  // card number -> key, PURL key
};
