/*
 * Moves members' numbers into enciphered storage and fills the full-number table for reports.
 * ConvertMemberSSNs opens one transaction scope; inside it ConvertMembers and, unless skipped,
 * ConvertAudit read their rows into memory, encipher them one by one and write them back by key.
 * One counts struct passes through both and feeds the gauge, the summary messages and the result.
 * Progress boxes come from MakePleaseWait, which uses the installed factory or else the default
 * dialog.
 */
#include "framework/genutil/GenUtilSSNConversion.h"

#include "db/access/NoBDE.h"
#include "db/connection/ProgramDatabaseName.h"
#include "db/crypto/SSNUtils.h"
#include "framework/genutil/GenUtilSSN.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QProgressDialog>
#include <vector>

namespace {

class TDefaultPleaseWait : public TPleaseWaitProgress {
public:
    void Show(const QString& text, int maximum) override {
        // A null button text gives the dialog no cancel button, so the run cannot be broken off
        // from the box.
        dialog_ = std::make_unique<QProgressDialog>(text, QString(), 0, maximum);
        dialog_->setWindowTitle(QStringLiteral("Please wait"));
        // Without this, Qt holds the dialog back for a while and leaves it out for runs it expects
        // to be short.
        dialog_->setMinimumDuration(0);
        dialog_->show();
        QCoreApplication::processEvents();
    }
    void SetPosition(int position) override {
        if (dialog_)
            dialog_->setValue(position);
        // The conversion loops do not return to the event loop between rows, so pending events are
        // handled here; otherwise the gauge and the rest of the windows would not repaint.
        QCoreApplication::processEvents();
    }
    void Close() override { dialog_.reset(); }

private:
    std::unique_ptr<QProgressDialog> dialog_;
};

// Empty until a factory is set. MakePleaseWait looks at it for each new box, so a change does not
// touch a box already made.
TPleaseWaitFactory& Factory() {
    static TPleaseWaitFactory factory;
    return factory;
}

}  // namespace

std::unique_ptr<TPleaseWaitProgress> MakePleaseWait() {
    if (Factory())
        return Factory()();
    return std::make_unique<TDefaultPleaseWait>();
}

namespace {

// Closes the box on every way out.
class TPleaseWaitScope {
public:
    TPleaseWaitScope(const QString& text, int maximum) : box_(MakePleaseWait()) { box_->Show(text, maximum); }
    ~TPleaseWaitScope() { box_->Close(); }
    void SetPosition(int position) { box_->SetPosition(position); }

private:
    std::unique_ptr<TPleaseWaitProgress> box_;
};

// One MEMBER row as it stood before the change. ReadMemberNumbers fills the fields by position, so
// their order must match the columns of its select.
struct TMemberNumberRow {
    int key = 0;
    QString encrypted;
    QString number;
};

struct TAuditNumberRow {
    int key = 0;
    QString oldValue;
    QString newValue;
};

// Raises an error instead of returning null, so ConvertMemberSSNs stops before it has read or
// changed a row when the alias has no connection.
TDatabase& ProgramDatabase() {
    TDatabase* database = Session().FindDatabase(ProgramDatabaseName());
    if (!database)
        throw EDatabaseError(QStringLiteral("No connection named ") + ProgramDatabaseName());
    return *database;
}

// The rows are read before any is written, so no cursor stays open over the rows being changed.
std::vector<TMemberNumberRow> ReadMemberNumbers() {
    TLiteQuery query;
    query.SetDatabaseName(ProgramDatabaseName());
    query.SetSQLText(QStringLiteral("select MEMBER_TABLE_ID,E_MEMBER_ID,MEMBER_ID from MEMBER"));
    query.Open();
    std::vector<TMemberNumberRow> rows;
    for (; !query.Eof(); query.Next())
        rows.push_back({query.Fields().Field(0)->AsInteger(), query.Fields().Field(1)->AsString(),
                        query.Fields().Field(2)->AsString()});
    query.Close();
    return rows;
}

// Takes the audit rows still labelled MEMBER_ID. Trimming turns a value of blanks into an empty
// one, which Encipher then leaves empty.
std::vector<TAuditNumberRow> ReadAuditNumbers() {
    TLiteQuery query;
    query.SetDatabaseName(ProgramDatabaseName());
    query.SetSQLText(QStringLiteral("select TRANSACTION_TABLE_ID,OLD_VALUE,NEW_VALUE from AUTO_AUDIT "
                                    "WHERE (TABLE_NAME = 'MEMBER') and (FIELD_NAME = 'MEMBER_ID')"));
    query.Open();
    std::vector<TAuditNumberRow> rows;
    for (; !query.Eof(); query.Next())
        rows.push_back({query.Fields().Field(0)->AsInteger(), query.Fields().Field(1)->AsString().trimmed(),
                        query.Fields().Field(2)->AsString().trimmed()});
    query.Close();
    return rows;
}

// A missing number stays empty instead of becoming cipher text, so an audit row without an old
// value still shows none.
QString Encipher(const QString& number) {
    return number.isEmpty() ? QString() : SSNHelper().CoderSetSSN(number);
}

// Writes a row only when its enciphered text would change, so `members` counts the rows read and
// `membersConverted` the rows written. For the SSN 123-45-6789, E_MEMBER_ID gets the cipher text
// of the full number and MEMBER_ID gets 000-00-6789. A member with neither a number nor an
// enciphered value is passed over.
void ConvertMembers(TSSNConversionCounts& counts, bool isCanada, bool silent, bool useSINMask, bool setLast4) {
    const std::vector<TMemberNumberRow> rows = ReadMemberNumbers();
    std::unique_ptr<TPleaseWaitScope> box;
    if (!silent)
        box = std::make_unique<TPleaseWaitScope>(QStringLiteral("Please wait, converting SSNs..."), int(rows.size()));
    const bool sinMask = isCanada && useSINMask;
    auto mask = [&](const QString& number) {
        return sinMask ? MaskSINText(number, u'0') : MaskSSNText(number, isCanada);
    };

    // One statement serves all rows, with its parameters set anew for each. The LAST4 marker is in
    // the text only with setLast4, so that parameter may be bound only under the same flag.
    TLiteQuery update;
    update.SetDatabaseName(ProgramDatabaseName());
    update.SetSQLText(QStringLiteral("update member set e_member_id = :E_MEMBER_ID, member_id = :MEMBER_ID") +
                      (setLast4 ? QStringLiteral(", LAST4 = :LAST4") : QString()) +
                      QStringLiteral(" where member_table_id = :MEMBER_TABLE_ID"));
    for (const TMemberNumberRow& row : rows) {
        ++counts.members;
        // Already converted: masking the mask again would encipher it over the real number.
        const bool converted = !row.encrypted.isEmpty() && mask(row.number) == row.number;
        // A masked text such as 000-00-6789 masks to itself, which is how a finished row is known.
        // Its cipher text is kept, so the comparison below finds no change and skips the update.
        const QString encrypted = converted ? row.encrypted : Encipher(row.number);
        if (encrypted != row.encrypted) {
            update.ParamByName(QStringLiteral("E_MEMBER_ID")).SetAsString(encrypted);
            update.ParamByName(QStringLiteral("MEMBER_ID")).SetAsString(mask(row.number));
            if (setLast4) {
                QVariant last4;
                if (row.number.size() > 6)
                    last4 = row.number.mid(6, 1) + row.number.mid(8, 3);
                update.ParamByName(QStringLiteral("LAST4")).SetValue(last4);
            }
            update.ParamByName(QStringLiteral("MEMBER_TABLE_ID")).SetAsInteger(row.key);
            update.ExecSQL();
            ++counts.membersConverted;
        }
        if (box)
            box->SetPosition(counts.members);
    }
}

// Enciphers both values of each audit row and relabels it as an E_MEMBER_ID change. The update
// asks for the old label again, so a row that has already been relabelled is not enciphered twice.
// Both audit counts rise together, since each row read is also written.
void ConvertAudit(TSSNConversionCounts& counts) {
    const std::vector<TAuditNumberRow> rows = ReadAuditNumbers();
    TPleaseWaitScope box(QStringLiteral("Please wait, converting audit records..."), int(rows.size()));
    TLiteQuery update;
    update.SetDatabaseName(ProgramDatabaseName());
    update.SetSQLText(QStringLiteral("update auto_audit set field_name = 'E_MEMBER_ID', old_value = :OLD_VALUE, "
                                     "new_value = :NEW_VALUE where transaction_table_id = :TRANSACTION_TABLE_ID "
                                     "and table_name = 'MEMBER' and field_name = 'MEMBER_ID'"));
    for (const TAuditNumberRow& row : rows) {
        ++counts.auditRows;
        update.ParamByName(QStringLiteral("OLD_VALUE")).SetAsString(Encipher(row.oldValue));
        update.ParamByName(QStringLiteral("NEW_VALUE")).SetAsString(Encipher(row.newValue));
        update.ParamByName(QStringLiteral("TRANSACTION_TABLE_ID")).SetAsInteger(row.key);
        update.ExecSQL();
        ++counts.auditRowsConverted;
        box.SetPosition(counts.auditRows);
    }
}

}  // namespace

void SetPleaseWaitFactory(TPleaseWaitFactory factory) {
    Factory() = std::move(factory);
}

TSSNConversionCounts ConvertMemberSSNs(bool isCanada, bool silent, bool skipAudit, bool useSINMask, bool setLast4) {
    TTransactionScope scope(ProgramDatabase());
    TSSNConversionCounts counts;
    ConvertMembers(counts, isCanada, silent, useSINMask, setLast4);
    if (!silent)
        MessageDlg(QStringLiteral("Member SSN Conversion complete.\rTotal records: ") + QString::number(counts.members) +
                       QStringLiteral("\rConverted count: ") + QString::number(counts.membersConverted) +
                       QStringLiteral("\r\rData conversion of audit data will begin when you press OK"),
                   mtInformation, mbOK);
    if (!skipAudit) {
        ConvertAudit(counts);
        MessageDlg(QStringLiteral("Audit Data Conversion complete.\rTotal records: ") +
                       QString::number(counts.auditRows) + QStringLiteral("\rConverted count: ") +
                       QString::number(counts.auditRowsConverted),
                   mtInformation, mbOK);
    }
    // Nothing is final before this line: an exception from either pass leaves the scope
    // uncommitted. The messages above come first, so the counts they show are not yet committed.
    scope.Commit();
    return counts;
}

void MakeFullSSNTable(bool showMessage) {
    if (!SSNUserIsFullSSNAuthorized())
        throw ESSNAuthorizationError(QStringLiteral("User is not authorized to generate Full SSN's"));
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        SSNHelper().MakeSSNTable();
    } catch (...) {
        // Override cursors are stacked, so the one set above needs its own restore on the failing
        // path too; otherwise the wait cursor would stay.
        QGuiApplication::restoreOverrideCursor();
        throw;
    }
    QGuiApplication::restoreOverrideCursor();
    // The cursor is restored before the message, so the user does not answer it under a wait
    // cursor.
    if (showMessage)
        ShowMessage(QStringLiteral("Full SSN's are now available for reports."));
}
