/*
 * Brings member records from the International Office into the local database, one source row at a
 * time. After Bind has looked up the source columns, ProcessRecord finds or inserts the member,
 * copies the changed columns and then fills the dues, initiation, prior local, address and job
 * applicant rows. The audit transaction is opened once per record when first needed and hangs on a
 * batch shared by the run. A second path, LoadPurlMembers followed by ProcessPurlRecord, updates
 * just the PURL columns by card number. memberKey_, memberRow_ and transaction_ describe the
 * current record, so ProcessRecord resets them first.
 */
#include "integrations/imports/iomaster/IOMasterImport.h"

#include "components/process/tvnProcessExceptionController.h"
#include "db/access/NoBDEDatabase.h"
#include "db/datasets/tvnClientDS.h"
#include "framework/audit/custOVAudit.h"
#include "integrations/imports/support/ImportStatement.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/data/Money.h"
#include "shell/audit/OVAudit.h"
#include "shell/datamodule/data.h"
#include "shell/factories/RecordFactories.h"

#include <QDateTime>
#include <exception>

namespace {

// A static inside the function exists from the first call on, whichever source file makes it. It
// is empty until SetLocalUnionFetcher installs one.
TLocalUnionFetcher& Fetcher() {
    static TLocalUnionFetcher fetcher;
    return fetcher;
}

// The first format that gives a valid date wins, and an ISO date with a time is the last resort:
// 2024-03-05T10:30:00 yields 5 March 2024. Text that fits nothing gives an invalid QDate, which
// callers must test.
QDate ParseDate(const QString& text) {
    const QString t = text.trimmed();
    for (const char* format : {"MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd"}) {
        QDate d = QDate::fromString(t, QString::fromLatin1(format));
        if (d.isValid())
            return d;
    }
    QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
    return dt.isValid() ? dt.date() : QDate();
}

QDate EndOfMonth(const QDate& d) { return QDate(d.year(), d.month(), d.daysInMonth()); }

// Text that is no amount gives a default TMoney, not null; WriteOverride decides where null is
// stored.
QVariant Amount(const QString& text) {
    const std::optional<TMoney> m = TMoney::Parse(text.trimmed());
    return QVariant::fromValue(m ? *m : TMoney());
}

// The member columns the import writes, and the source column each comes from.
struct ColumnCopy {
    const char* member;
    const char* source;
};
// Source columns missing from the file are passed over, so a partial file leaves their member
// columns alone. LOCAL_CODE, MEMBER_ID and INITIATION_DATE need rules of their own and are set in
// CopyMemberColumns.
const ColumnCopy kCopies[] = {
    {"CARD_NUMBER", "CARD_NUMBER"},     {"MEMBER_TYPE_CODE", "CUSTOMER_CLASS"}, {"LAST_NAME_MIXED", "LAST_NAME"},
    {"FIRST_NAME_MIXED", "FIRST_NAME"}, {"MI", "MIDDLE_NAME"},                  {"NAME_SUFFIX", "NAME_SUFFIX"},
    {"BIRTHDATE", "BIRTHDATE"},         {"ADDRESS_1_MIXED", "ADDRESS_1"},       {"ADDRESS_2_MIXED", "ADDRESS_2"},
    {"CITY_MIXED", "CITY"},             {"STATE", "STATE"},                     {"ZIP", "ZIP"},
    {"COUNTRY", "COUNTRY"},             {"MEMBER_STATUS_CODE", "CUSTOMER_STATUS"}, {"HOME_PHONE", "HOME_PHONE"},
    {"HOME_E_MAIL", "EMAIL"},           {"PURL_KEY", "PURL_KEY"},               {"PURL_KEY_SEQ", "PURL_KEY_SEQ"},
};

}  // namespace

QString IOMasterMemberId(const QString& ssn, bool canada) {
    // The length test must come before at(7). 123-456-789 has dashes at 3 and 7 and becomes 123
    // 456 789, while 123-45-6789 has a digit at 7 and stays.
    if (!canada || ssn.size() < 8 || ssn.at(3) != u'-' || ssn.at(7) != u'-')
        return ssn;
    QString id = ssn;
    id[3] = id[7] = u' ';
    return id;
}

QString IOMasterZip(const QString& zip, bool canada) {
    // K1A0B1 becomes K1A 0B1. A code that already has its blank is seven characters long and is
    // returned as it is.
    if (!canada || zip.size() != 6 || zip.at(5) == u'-')
        return zip;
    return zip.left(3) + u' ' + zip.mid(3);
}

void SetLocalUnionFetcher(TLocalUnionFetcher fetcher) { Fetcher() = std::move(fetcher); }
bool LocalUnionFetcherInstalled() { return bool(Fetcher()); }

void FetchLocalUnionData(const QString& localNumberOption, TClientDataSet& target) {
    bool ok = false;
    const int local = localNumberOption.trimmed().toInt(&ok);
    // Local 0 (or less) is nobody's local: the transfer stops rather than fetch it.
    if (!ok || local <= 0)
        throw EDatabaseError(QStringLiteral("Local number in Admin Options is not valid."));
    if (!Fetcher())
        throw EDatabaseError(QStringLiteral("The International Office's web service is not available in this build."));
    // Reached after the checks, so a refused call leaves the target's data in place; the fetcher
    // gets a closed dataset.
    if (target.Active())
        target.Close();
    Fetcher()(target, local);
}

TIOMasterImport::TIOMasterImport(TDatabase& database) : database_(database), alias_(database.DatabaseName) {}
TIOMasterImport::~TIOMasterImport() = default;

// Must run before ProcessRecord or ProcessPurlRecord. The field pointers are looked up once here
// and belong to `source`, so the dataset has to outlive the run and keep its fields.
void TIOMasterImport::Bind(TDataSet& source) {
    // Found before the first record, so that a run without the audit ends before it writes anything.
    Auditor();
    RecordFactories();
    source_ = &source;
    columns_.clear();
    // A column the source lacks gets no entry, which lets Has tell a missing column from an empty
    // one; Text returns empty for both.
    for (const char* name : {"FIRST_NAME", "MIDDLE_NAME", "LAST_NAME", "NAME_SUFFIX", "ADDRESS_1", "ADDRESS_2", "CITY",
                             "STATE", "ZIP", "HOME_PHONE", "EMAIL", "CUSTOMER_CLASS", "CUSTOMER_STATUS", "LOCAL",
                             "CARD_NUMBER", "BIRTHDATE", "COUNTRY", "PAID_THROUGH", "JOIN_DATE", "SSN", "PAID_IO",
                             "DUE_LU", "PAID_LU", "ORVU_OLD_LOCAL", "BADADDRESS", "PURL_KEY", "PURL_KEY_SEQ"})
        if (TField* f = source.FindField(QString::fromLatin1(name)))
            columns_[QString::fromLatin1(name)] = f;
}

QString TIOMasterImport::MemberId() const { return IOMasterMemberId(Text("SSN"), Canada); }

bool TIOMasterImport::Has(const char* column) const { return columns_.count(QString::fromLatin1(column)) > 0; }

QString TIOMasterImport::Text(const char* column) const {
    auto it = columns_.find(QString::fromLatin1(column));
    return it == columns_.end() ? QString() : it->second->AsString().trimmed();
}

QString TIOMasterImport::SourceRecordDescription() const {
    return Text("LAST_NAME") + QStringLiteral(", ") + Text("FIRST_NAME") + QLatin1Char(' ') + Text("CARD_NUMBER");
}

// With no Exceptions set the note is dropped and the record goes on.
void TIOMasterImport::AddException(int code, const QString& type, const QString& description, const QString& details) {
    if (Exceptions)
        Exceptions->AddException(0, code, type, description, details);
}

// The query must take the member key as its one parameter, and memberKey_ must be set by then.
bool TIOMasterImport::RowExists(const QString& sql) {
    TImportStatement s(alias_, sql);
    return !s.Open({memberKey_}).Eof();
}

TCustOstrivoAuditForm& TIOMasterImport::Auditor() const {
    if (AuditForm)
        return *AuditForm;
    if (!DataForm())
        throw EDatabaseError(QStringLiteral("The data module is not available for the master import's audit."));
    return DataForm()->AuditForm();
}

TRecordFactories& TIOMasterImport::RecordFactories() const {
    if (Factories)
        return *Factories;
    if (!DataForm())
        throw EDatabaseError(QStringLiteral("The data module is not available for the master import's audit."));
    return DataForm()->RecordFactories;
}

QDateTime TIOMasterImport::PeriodStamp() const {
    return BatchPeriod.isValid() ? QDateTime(BatchPeriod, QTime(0, 0)) : QDateTime();
}

// Zero means no batch yet. The first record that needs one creates it and later records share it,
// so a run that needs none leaves none behind.
int TIOMasterImport::SpecialBatch() {
    if (specialBatch_ == 0)
        specialBatch_ = RecordFactories().MakeMeATransactionBatch(
            QStringLiteral("IO Master file Import"), AuditBatchTypeCode, QStringLiteral("IMPORT"),
            QDateTime::currentDateTime(), PeriodStamp(), TMoney(), false, false, false, QString());
    return specialBatch_;
}

// One transaction per record: the first call makes it, later calls return the same number until
// ProcessRecord sets it to 0. The batch comes first, as its number goes into the transaction.
int TIOMasterImport::AuditTransaction() {
    if (transaction_ == 0) {
        const int batch = SpecialBatch();
        transaction_ = Auditor().ForceAuditTransaction(AuditActivityCode, AuditBatchTypeCode, UserCode, memberKey_,
                                                       PeriodStamp(), batch, memberRow_.get());
    }
    return transaction_;
}

void TIOMasterImport::Audit(const QString& table, const QString& column, const QString& oldValue, const QString& newValue) {
    const int transaction = AuditTransaction();
    RecordFactories().CreateAutoAuditRecord(transaction, table, column.toUpper(), oldValue.left(255), newValue.left(255));
}

// Inserts a bare row; CopyMemberColumns reads it back and fills it with an update, so new and
// existing members take the same path.
int TIOMasterImport::InsertMember() {
    const int key = GetNextGeneratorKey(alias_, QStringLiteral("MEMBER"), QStringLiteral("MEMBER_TABLE_ID"), true);
    TImportStatement(alias_, QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, CREATION_DATE, CREATED_BY) "
                                            "values (:P0, :P1, 'IO')"))
        .Exec({key, QDate::currentDate()});
    return key;
}

void TIOMasterImport::CopyMemberColumns(bool isNew) {
    // The row is edited in memory to convert and compare the values; the database is changed by
    // the single update at the end. It is held in a member because AuditTransaction hands it on.
    memberRow_ = std::make_unique<TClientDataSet>();
    TClientDataSet& row = *memberRow_;
    {
        TImportStatement s(alias_, QStringLiteral("select * from MEMBER where MEMBER_TABLE_ID = :P0"));
        FillFromQuery(s.Open({memberKey_}), row);
    }
    row.First();
    row.Edit();
    QStringList columns;
    std::vector<QVariant> values;
    // Puts a value into the in-memory row and, if it counts as a change, notes the column and the
    // converted value for the update. `audited` decides whether the old and new text go to the
    // audit as well.
    auto set = [&](const QString& column, const QVariant& value, bool audited) {
        TField* f = row.FindField(column);
        if (!f)
            return;
        const QString old = f->AsString();
        try {
            f->SetValue(value);
        } catch (const std::exception&) {
            return;  // a column whose copy fails is skipped
        }
        // The comparison comes after the field has converted the value, so another spelling of the
        // same value is no change. For a new member the column is written regardless.
        if (f->AsString() == old && !isNew)
            return;
        columns << f->FieldName();
        values.push_back(f->Value());
        if (audited && f->AsString() != old)
            Audit(QStringLiteral("MEMBER"), f->FieldName(), old, f->AsString());
    };
    QString local = Text("LOCAL");
    // Pads to four digits: 12 becomes 0012.
    while (local.size() < 4)
        local.prepend(QLatin1Char('0'));
    set(QStringLiteral("LOCAL_CODE"), local, false);
    for (const ColumnCopy& c : kCopies) {
        if (!Has(c.source))
            continue;
        TField* f = row.FindField(QString::fromLatin1(c.member));
        if (!f)
            continue;
        QString text = Text(c.source);
        if (qstrcmp(c.member, "ZIP") == 0)
            text = IOMasterZip(text, Canada);
        // Dates are compared as dates, because the same day written in two ways would differ as
        // text.
        if (IsDateTimeType(f->DataType())) {
            const QDate d = ParseDate(text);
            if (d != f->AsDate())
                set(f->FieldName(), d.isValid() ? QVariant(d) : QVariant(), true);
        } else if (text != f->AsString()) {
            set(f->FieldName(), text.isEmpty() ? QVariant() : QVariant(text), true);
        }
    }
    const QString memberId = MemberId();
    // An existing member was found by this very id, so in practice this fills in a new one.
    if (Has("SSN") && memberId != row.FieldByName(QStringLiteral("MEMBER_ID"))->AsString())
        set(QStringLiteral("MEMBER_ID"), memberId, true);
    const QString joined = Text("JOIN_DATE");
    // An empty join date leaves INITIATION_DATE as it is, and one that cannot be read is reported
    // and likewise left.
    if (!joined.isEmpty()) {
        const QDate d = ParseDate(joined);
        if (!d.isValid())
            AddException(700, QStringLiteral("Date Format"), QStringLiteral("Incorrect Date Format"), joined);
        else if (d != row.FieldByName(QStringLiteral("INITIATION_DATE"))->AsDate())
            set(QStringLiteral("INITIATION_DATE"), d, true);
    }
    set(QStringLiteral("INACTIVE_RECORD"), QStringLiteral("F"), false);
    row.Post();
    // Without a changed column the statement would have an empty set list.
    if (columns.isEmpty())
        return;
    QStringList sets;
    // The number in each placeholder is the index in `values`. With CITY_MIXED and ZIP changed
    // this gives CITY_MIXED = :P0, ZIP = :P1, and the key added last becomes :P2.
    for (int i = 0; i < columns.size(); ++i)
        sets << QStringLiteral("%1 = :P%2").arg(columns[i]).arg(i);
    values.push_back(memberKey_);
    TImportStatement(alias_, QStringLiteral("update MEMBER set %1 where MEMBER_TABLE_ID = :P%2")
                                 .arg(sets.join(QStringLiteral(", ")))
                                 .arg(columns.size()))
        .Exec(values);
}

void TIOMasterImport::WriteOverride(const QString& chargeCode, const QString& paidThrough, bool withAmounts) {
    const QDate d = ParseDate(paidThrough);
    // The date is moved to the end of its month, so 03/10/2024 is stored as 31 March 2024. Empty
    // or unreadable text stores null, and the row is still written.
    const QVariant date = paidThrough.isEmpty() || !d.isValid() ? QVariant() : QVariant(EndOfMonth(d));
    // Deleting first leaves one row per transaction, member and charge code, even if the same code
    // is written twice for a record.
    TImportStatement(alias_, QStringLiteral("delete from MEMBER_PAYMENT_DATE_OVERRIDE where TRANSACTION_TABLE_ID = :P0 and "
                                            "MEMBER_TABLE_ID = :P1 and CHARGE_CODE = :P2"))
        .Exec({AuditTransaction(), memberKey_, chargeCode});
    TImportStatement(alias_, QStringLiteral("insert into MEMBER_PAYMENT_DATE_OVERRIDE (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, "
                                            "CHARGE_CODE, OVERRIDE_COMMENT, PAID_THRU_DATE, PAID_AMOUNT, PAID_AMOUNT_OTHER1) "
                                            "values (:P0, :P1, :P2, 'IO Master File Import', :P3, :P4, :P5)"))
        .Exec({AuditTransaction(), memberKey_, chargeCode, date,
               withAmounts ? Amount(Text("PAID_LU")) : QVariant(), withAmounts ? Amount(Text("PAID_IO")) : QVariant()});
}

// Existence is looked up in MEMBER_PAYMENT_DATE, while the date itself goes to the override table.
// As ProcessRecord lets existing members through only with UpdateExisting, the refusal concerns a
// row already present for a member inserted just now.
void TIOMasterImport::PaymentDate(const QString& chargeCode, int updateCode, const QString& updateType,
                                  const QString& updateText, int existingCode, const QString& existingType,
                                  const QString& paidThrough, bool withAmounts) {
    TImportStatement s(alias_, QStringLiteral("select 1 from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = :P0 and CHARGE_CODE = :P1"));
    const bool exists = !s.Open({memberKey_, chargeCode}).Eof();
    if (exists && !UpdateExisting) {
        AddException(existingCode, existingType, QStringLiteral("Record is in database"), QStringLiteral("No changes made"));
        return;
    }
    if (exists)
        AddException(updateCode, updateType, updateText);
    WriteOverride(chargeCode, paidThrough, withAmounts);
}

void TIOMasterImport::PriorLocal() {
    const bool exists = RowExists(QStringLiteral("select 1 from MEMBER_UNION where MEMBER_TABLE_ID = :P0"));
    if (exists && !UpdateExisting) {
        AddException(800, QStringLiteral("Existing prior local record"), QStringLiteral("Record is in database"),
                     QStringLiteral("No changes made"));
        return;
    }
    // Stays empty for a new row, so the first code is audited as a change from nothing.
    QString old;
    if (exists) {
        AddException(700, QStringLiteral("Prior Local Code Update"), QStringLiteral("Existing Prior Local Code was updated"));
        TImportStatement s(alias_, QStringLiteral("select PRIOR_LOCAL_CODE from MEMBER_UNION where MEMBER_TABLE_ID = :P0"));
        old = s.Open({memberKey_}).Fields()[0]->AsString();
    } else {
        TImportStatement(alias_, QStringLiteral("insert into MEMBER_UNION (MEMBER_TABLE_ID) values (:P0)")).Exec({memberKey_});
    }
    // A missing column leaves the stored code alone; a blank one goes on and clears it.
    if (!Has("ORVU_OLD_LOCAL"))
        return;
    const QString prior = Text("ORVU_OLD_LOCAL");
    if (prior == old)
        return;
    TImportStatement(alias_, QStringLiteral("update MEMBER_UNION set PRIOR_LOCAL_CODE = :P0 where MEMBER_TABLE_ID = :P1"))
        .Exec({prior.isEmpty() ? QVariant() : QVariant(prior), memberKey_});
    Audit(QStringLiteral("MEMBER_UNION"), QStringLiteral("PRIOR_LOCAL_CODE"), old, prior);
}

void TIOMasterImport::BadAddress() {
    const bool exists = RowExists(QStringLiteral("select 1 from MEMBER_OTHER where MEMBER_TABLE_ID = :P0"));
    if (exists && !UpdateExisting) {
        AddException(1000, QStringLiteral("Existing Member_Other "), QStringLiteral("Record is in database"),
                     QStringLiteral("No changes made"));
        return;
    }
    if (exists)
        AddException(900, QStringLiteral("Bad Address Flag Update"), QStringLiteral("Existing Bad Address Flag was updated"));
    else
        TImportStatement(alias_, QStringLiteral("insert into MEMBER_OTHER (MEMBER_TABLE_ID) values (:P0)")).Exec({memberKey_});
    // The file's boolean column reads "True" or "False"; the web data "T" or "F".
    const QString flag = Text("BADADDRESS").toUpper();
    // Text other than T or TRUE, in upper or lower case, is stored as F.
    const QString stored = flag == QLatin1String("T") || flag == QLatin1String("TRUE") ? QStringLiteral("T") : QStringLiteral("F");
    TImportStatement(alias_, QStringLiteral("update MEMBER_OTHER set BAD_ADDRESS = :P0 where MEMBER_TABLE_ID = :P1"))
        .Exec({stored, memberKey_});
}

// An existing row is left alone even with UpdateExisting on, so the member's referral status is
// not put back to UNEMPLOYED.
void TIOMasterImport::JobApplicant() {
    if (RowExists(QStringLiteral("select 1 from JOB_APPLICANT where MEMBER_TABLE_ID = :P0"))) {
        AddException(1100, QStringLiteral("Existing Member_Other "), QStringLiteral("Record is in database"),
                     QStringLiteral("No changes made"));
        return;
    }
    TImportStatement(alias_, QStringLiteral("insert into JOB_APPLICANT (MEMBER_TABLE_ID, REFERRAL_STATUS_CODE) "
                                            "values (:P0, 'UNEMPLOYED')"))
        .Exec({memberKey_});
}

void TIOMasterImport::ProcessRecord() {
    if (!source_)
        throw EDatabaseError(QStringLiteral("The master import has no source bound."));
    // A record that fails is taken back by the controller's save point, the special batch with it when
    // this record wrote it first: the next record writes the batch again.
    struct ForgetBatchOnFailure {
        // If `before` is 0 and the record creates batch 17 and then throws, specialBatch_ goes
        // back to 0. If `before` is already 17, it stays 17.
        int& batch;
        const int before;
        // Counted on entry, so that an exception already in flight when the record starts is not
        // mistaken for a failure of this one.
        const int uncaught = std::uncaught_exceptions();
        ~ForgetBatchOnFailure() {
            if (std::uncaught_exceptions() > uncaught)
                batch = before;
        }
    } forgetBatch{specialBatch_, specialBatch_};
    // Values left over would tie this record's audit to the previous member.
    transaction_ = 0;
    memberKey_ = 0;
    memberRow_.reset();
    const QString memberId = MemberId();
    {
        // If several members share the id, the one with the lowest key is taken.
        TImportStatement s(alias_, QStringLiteral("select MEMBER_TABLE_ID from MEMBER where MEMBER_ID = :P0 order by MEMBER_TABLE_ID"));
        TLiteQuery& q = s.Open({memberId});
        // An empty id matches nobody, so the record is treated as a new member.
        if (!memberId.isEmpty() && !q.Eof())
            memberKey_ = q.Fields()[0]->AsInteger();
    }
    const bool isNew = memberKey_ == 0;
    if (!isNew && !UpdateExisting) {
        AddException(200, QStringLiteral("Existing member record"), QStringLiteral("Record is in database"),
                     QStringLiteral("No changes made"));
        return;
    }
    if (!isNew)
        AddException(100, QStringLiteral("Member Update"), QStringLiteral("Existing member was updated"));
    else
        memberKey_ = InsertMember();
    // The member row has to exist by now: the copy reads it back, and the rows written after it
    // carry its key.
    CopyMemberColumns(isNew);
    PaymentDate(QStringLiteral("D"), 300, QStringLiteral("Paid-thru Dues Update"), QStringLiteral("Existing Dues paid-thru was updated"),
                400, QStringLiteral("Existing Dues paid-thru record"), Text("PAID_THROUGH"), false);
    PaymentDate(QStringLiteral("I"), 500, QStringLiteral("Init Date Update"), QStringLiteral("Existing init paidthru was updated"),
                600, QStringLiteral("Existing init record"), Text("JOIN_DATE"), true);
    PriorLocal();
    BadAddress();
    JobApplicant();
}

void TIOMasterImport::LoadPurlMembers() {
    purlMembers_.clear();
    // With OnlyWithoutPurl, members who have a key are not loaded, and ProcessPurlRecord reports
    // their cards as not found.
    TImportStatement s(alias_, OnlyWithoutPurl
                                   ? QStringLiteral("select MEMBER_TABLE_ID, CARD_NUMBER, PURL_KEY from MEMBER where "
                                                    "CARD_NUMBER is not null and (PURL_KEY is null or PURL_KEY = '')")
                                   : QStringLiteral("select MEMBER_TABLE_ID, CARD_NUMBER, PURL_KEY from MEMBER where "
                                                    "CARD_NUMBER is not null"));
    for (TLiteQuery& q = s.Open({}); !q.Eof(); q.Next())
        purlMembers_.emplace(q.Fields()[1]->AsString(), std::make_pair(q.Fields()[0]->AsInteger(), q.Fields()[2]->AsString()));
}

// Needs Bind for the source columns and LoadPurlMembers for the members. No audit record is
// written on this path.
void TIOMasterImport::ProcessPurlRecord() {
    auto found = purlMembers_.find(Text("CARD_NUMBER"));
    if (found == purlMembers_.end()) {
        if (Exceptions)
            Exceptions->AddException(-1, 100, QStringLiteral("IO Update Error"), QStringLiteral("Record not found"), QString());
        return;
    }
    const int key = found->second.first;
    const bool hadKey = !found->second.second.isEmpty();
    // ReportAdded and ReportChanged govern the report alone; the update below runs in either case.
    if (Exceptions) {
        if (!hadKey && ReportAdded)
            Exceptions->AddException(key, 200, QStringLiteral("PURL Insert"), QStringLiteral("New PURL number was added"), QString());
        else if (hadKey && ReportChanged)
            Exceptions->AddException(key, 300, QStringLiteral("PURL Update"), QStringLiteral("PURL number was updated"), QString());
    }
    bool ok = false;
    // A sequence that is not a whole number is stored as null.
    const int seq = Text("PURL_KEY_SEQ").toInt(&ok);
    const QString purl = Text("PURL_KEY");
    TImportStatement(alias_, QStringLiteral("update MEMBER set PURL_KEY = :P0, PURL_KEY_SEQ = :P1 where MEMBER_TABLE_ID = :P2"))
        .Exec({purl.isEmpty() ? QVariant() : QVariant(purl), ok ? QVariant(seq) : QVariant(), key});
    // Remembers the new key, so that a later row with the same card counts as a change, not an
    // addition.
    found->second.second = purl;
}
