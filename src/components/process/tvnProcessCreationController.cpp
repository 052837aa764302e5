/*
 * Execute opens the process table, takes the file's time, runs the tests on the process's row,
 * asks the person when there are warnings, and then moves the row's current values to the previous
 * columns. The steps share one table cursor, so a row must be located before Table() is read or
 * edited. UserMessage and WarningCount carry the findings from the tests to the dialog. Edits stay
 * pending in the data set until WriteRow applies them in a transaction, and CancelPending drops
 * them after an error. Saving and loading data sets uses the same row, or files named after the
 * process.
 */
#include "components/process/tvnProcessCreationController.h"

#include "components/process/DataSetPacket.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/NoBDEDatabase.h"
#include "db/access/TransactionScope.h"
#include "db/connection/ProgramDatabaseName.h"
#include "db/datasets/tvnSQLDataset.h"
#include "framework/genutil/tvnLibUtils.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString kCode = QStringLiteral("PROCESS_CODE");
const QString kSubcode = QStringLiteral("PROCESS_SUBCODE");

// Keeps the clock reading and changes only its label to UTC: 14:30 local becomes 14:30 UTC. No
// zone or daylight saving shift enters the stored values.
QDateTime Naive(const QDateTime& local) {
    if (!local.isValid())
        return QDateTime();
    return QDateTime(local.date(), local.time(), Qt::UTC);
}

QDateTime NaiveDay(const QDate& date) { return date.isValid() ? QDateTime(date, QTime(0, 0), Qt::UTC) : QDateTime(); }

// An invalid time becomes an empty QVariant, so that the column is set to null instead of to a
// meaningless time.
QVariant OrNull(const QDateTime& value) { return value.isValid() ? QVariant(value) : QVariant(); }

// A stored period as a date; invalid when none.
QDate StoredDate(TDataSet& ds, const char* column) {
    TField* field = ds.FieldByName(QString::fromLatin1(column));
    return field->IsNull() ? QDate() : field->AsDateTime().date();
}

// With March stored, a run for February or March gives true and one for April false. Nothing
// stored gives false, whatever the period.
bool SameOrLater(const QDate& stored, const QDate& period) {
    // A run without the period counts as the earliest.
    return stored.isValid() && (!period.isValid() || stored >= period);
}

}  // namespace

TtvnProcessCreationTest::TtvnProcessCreationTest(QObject* owner) : TtvnCustomIndexedSheepComponent(owner) {}

TtvnProcessCreationController::TtvnProcessCreationController(QObject* owner)
    : TtvnCustomIndexedComponentShepherd(owner) {}

TtvnProcessCreationController::~TtvnProcessCreationController() = default;

TtvnBatchSQLDataset* TtvnProcessCreationController::Dataset() const {
    // The cast holds because given_ is private and SetDataset, its only setter here, takes this
    // type.
    return static_cast<TtvnBatchSQLDataset*>(given_.DataSet());
}

void TtvnProcessCreationController::SetDataset(TtvnBatchSQLDataset* dataSet) { given_.SetDataSet(dataSet); }

void TtvnProcessCreationController::SetDatasetStorageFolder(const QString& folder) {
    const QString trimmed = folder.trimmed();
    storageFolder_ = trimmed.isEmpty() ? QString() : AddTrailingBackslash(trimmed);
}

// Read only while own_ is being made, so a change of Database takes effect after own_ has been
// dropped and made again.
QString TtvnProcessCreationController::Alias() const {
    if (Database && !Database->DatabaseName.isEmpty())
        return Database->DatabaseName;
    return ProgramDatabaseName();
}

// Neither opens nor makes a table. Without a given table own_ must already exist, so
// OpenProcessTable has to have run since the last CancelPending.
TtvnBatchSQLDataset& TtvnProcessCreationController::Table() {
    if (TtvnBatchSQLDataset* given = Dataset())
        return *given;
    return *own_;
}

// A given table wins over own_ and keeps its own SQL and field settings. own_ is made once and
// stays open between calls until CancelPending drops it.
TtvnBatchSQLDataset& TtvnProcessCreationController::OpenProcessTable() {
    if (TtvnBatchSQLDataset* given = Dataset()) {
        try {
            if (!given->Active())
                given->Open();
        } catch (const std::exception&) {
            // A table the form gave is its own to fix; the checks report what then fails.
        }
        return *given;
    }
    if (!own_) {
        own_ = std::make_unique<TtvnBatchSQLDataset>();
        own_->SetName(QStringLiteral("ProcessInformation"));
        own_->SetDatabaseName(Alias());
        own_->SetSQLText(QStringLiteral("Select * from Process_Information"));
    }
    if (!own_->Active()) {
        own_->Open();
        for (TField* field : own_->Fields()) {
            const QString name = field->FieldName().toUpper();
            // The code and subcode identify the row when changes are applied. The other columns
            // are written but not compared with their old values, so noticing another
            // workstation's run is left to the guard in WriteRow.
            if (name == kCode || name == kSubcode)
                field->SetProviderFlags({pfInUpdate, pfInWhere, pfInKey});
            else
                field->SetProviderFlags({pfInUpdate});
        }
        // Lets a row be posted for a process that has no subcode.
        own_->FieldByName(kSubcode)->SetRequired(false);
    }
    return *own_;
}

// Moves the shared cursor: code that reads or edits through Table() afterwards works on the row
// found here. The values stand in the same order as the column names.
bool TtvnProcessCreationController::GetProcessRecord(const QString& code, const QString& subcode) {
    TtvnBatchSQLDataset& table = OpenProcessTable();
    return table.Locate(kCode + u';' + kSubcode, QVariantList{code, subcode});
}

bool TtvnProcessCreationController::WasProcessCompleted(const QString& code, const QString& subcode,
                                                        const QDate& transPeriodDate) {
    if (!GetProcessRecord(code, subcode))
        return false;
    TtvnBatchSQLDataset& table = Table();
    return StoredDate(table, "CURRENT_TRANSACTION_PERIOD") == transPeriodDate ||
           StoredDate(table, "PREVIOUS_TRANSACTION_PERIOD") == transPeriodDate;
}

void TtvnProcessCreationController::AddWarning(const QString& text) {
    // The heading is added only while the message is empty, so text that a test handler has
    // already put there is kept and gets none.
    if (UserMessage.isEmpty())
        UserMessage = QStringLiteral("There is a problem with running this process:\n\n");
    UserMessage += QStringLiteral("- ") + text + u'\n';
    ++WarningCount;
}

// A null seenProcessDate skips the guard, as for a new row or a stored data set. Commit comes
// last, so an exception from the guard or from applying the changes skips it.
void TtvnProcessCreationController::WriteRow(const QVariant* seenProcessDate) {
    TtvnBatchSQLDataset& table = Table();
    TTransactionScope scope(*table.Database());
    if (seenProcessDate) {
        // The row must still be the one the checks read; locking it here keeps it so until commit.
        TLiteQuery guard;
        // The lock must be taken in the database where the table's changes are applied, within the
        // same transaction.
        guard.SetDatabaseName(table.DatabaseName());
        // Compared to the millisecond: the program reads times no finer than that.
        guard.SetSQLText(QStringLiteral(
            "update PROCESS_INFORMATION set PROCESS_CODE = PROCESS_CODE where PROCESS_CODE = :CODE and "
            "PROCESS_SUBCODE = :SUBCODE and ((CURRENT_PROCESS_DATE is null and :NONE_SEEN = 1) or "
            "(CURRENT_PROCESS_DATE is not null and datediff(millisecond from CURRENT_PROCESS_DATE to :SEEN) = 0))"));
        guard.ParamByName(QStringLiteral("CODE")).SetValue(ProcessCode);
        guard.ParamByName(QStringLiteral("SUBCODE")).SetValue(ProcessSubCode);
        guard.ParamByName(QStringLiteral("NONE_SEEN")).SetDataType(TFieldType::ftInteger);
        // If the checks saw no process date, NONE_SEEN is 1 and the row matches only while its
        // date is still null. If they saw one, NONE_SEEN is 0 and the stored date must equal SEEN.
        guard.ParamByName(QStringLiteral("NONE_SEEN")).SetValue(seenProcessDate->isValid() ? 0 : 1);
        // SEEN may be null, and a null value does not tell its type, so the type is set
        // separately.
        guard.ParamByName(QStringLiteral("SEEN")).SetDataType(TFieldType::ftDateTime);
        guard.ParamByName(QStringLiteral("SEEN")).SetValue(*seenProcessDate);
        // The update assigns a column to itself, so it changes no data but still counts the row it
        // matched. A count of 0 means that the date has changed or the row is gone.
        if (guard.ExecSQL() != 1)
            DatabaseError(QStringLiteral("Another workstation recorded a run of this process meanwhile, so this "
                                         "run was not recorded. Please start the process again."));
    }
    table.ApplyChanges(0, false);
    scope.Commit();
}

// The new row is committed here, before any test runs, so it stays in the table even when the run
// is then refused.
void TtvnProcessCreationController::CreateProcessRow() {
    TtvnBatchSQLDataset& table = OpenProcessTable();
    table.Append();
    table.FieldByName(kCode)->SetAsString(ProcessCode);
    table.FieldByName(kSubcode)->SetAsString(ProcessSubCode);
    table.Post();
    WriteRow(nullptr);
}

// The result tells whether the row was there before: false means that it has just been made, not
// that something failed. Either way the cursor stands on the row afterwards.
bool TtvnProcessCreationController::EnsureProcessRow() {
    if (GetProcessRecord(ProcessCode, ProcessSubCode))
        return true;
    CreateProcessRow();
    // Located again because the cursor position after the write is not relied on; a row that still
    // cannot be found raises an error.
    if (!GetProcessRecord(ProcessCode, ProcessSubCode))
        DatabaseError(QStringLiteral("The process row of %1 could not be made").arg(ProcessCode));
    return false;
}

// Expects the cursor on the process's row. A test in both sets warns once and stops the run; one
// in StandardWarnings alone leaves the answer as it is.
void TtvnProcessCreationController::StandardChecks(bool& answer) {
    TtvnBatchSQLDataset& table = Table();
    const TtvnTestTypes checked = StandardTests | StandardWarnings;
    // The condition is worked out before the call, so the columns are read even for a test that is
    // in neither set.
    auto check = [&](TtvnTestType type, bool fails, const char* message) {
        if (!checked.Contains(type) || !fails)
            return;
        AddWarning(QString::fromLatin1(message));
        if (StandardTests.Contains(type))
            answer = false;
    };
    // The previous run matters too, because a person may have accepted an earlier period. With
    // January current and March previous, a run for February passes the first comparison but is
    // caught by the second.
    check(ttTransPeriod,
          SameOrLater(StoredDate(table, "CURRENT_TRANSACTION_PERIOD"), TransactionPeriod) ||
              SameOrLater(StoredDate(table, "PREVIOUS_TRANSACTION_PERIOD"), TransactionPeriod),
          "This process has already been performed for this transaction period or for a later transaction period.");
    check(ttChargePeriod,
          SameOrLater(StoredDate(table, "CURRENT_CHARGE_PERIOD"), ChargePeriod) ||
              SameOrLater(StoredDate(table, "PREVIOUS_CHARGE_PERIOD"), ChargePeriod),
          "This process has already been performed for this charge period or for a later charge period.");
    // RecordRun stores names in upper case, so case makes no difference here. The whole FileName
    // counts, including any folder in it.
    const QString upperName = FileName.toUpper();
    // Name and time must both match within the same stored run; the current name with the previous
    // time is no match. Without a valid fileDate_ nothing matches.
    auto pairMatches = [&](const char* nameColumn, const char* dateColumn) {
        TField* name = table.FieldByName(QString::fromLatin1(nameColumn));
        TField* date = table.FieldByName(QString::fromLatin1(dateColumn));
        return !name->IsNull() && name->AsString() == upperName && !date->IsNull() && fileDate_.isValid() &&
               date->AsDateTime() == fileDate_;
    };
    check(ttTimeStamp,
          pairMatches("CURRENT_FILE_NAME", "CURRENT_FILE_DATE") || pairMatches("PREVIOUS_FILE_NAME", "PREVIOUS_FILE_DATE"),
          "A file of this name with this exact date and time has already been processed.");
    // The check for an empty name keeps a run without a file from matching a column that reads as
    // empty text.
    check(ttFileName,
          !upperName.isEmpty() && (table.FieldByName(QStringLiteral("CURRENT_FILE_NAME"))->AsString() == upperName ||
                                   table.FieldByName(QStringLiteral("PREVIOUS_FILE_NAME"))->AsString() == upperName),
          "A file with this name has already been processed.");
}

// A failed test does not end the loop, so the person sees the messages of all failed tests at
// once.
void TtvnProcessCreationController::CreationTests(bool& answer) {
    for (TtvnProcessCreationTest* test : SheepInOrder<TtvnProcessCreationTest>()) {
        if (test->TestDisabled || !test->OnTest)
            continue;
        // A handler that leaves this alone passes its test.
        bool passes = true;
        test->OnTest(UserMessage, passes, *this);
        if (passes)
            continue;
        AddWarning(test->TestMessage);
        // The answer can only go from true to false here: after a failed test that forbids the
        // run, a later one with CanContinue set does not allow it again.
        if (answer)
            answer = test->CanContinue;
    }
}

void TtvnProcessCreationController::AskOrRefuse(bool& answer) {
    if (WarningCount == 0)
        return;
    // Comes before the choice of dialog, so that a run refused by a test is offered as a question
    // instead of an error. The person can still say no.
    if (AllowOverride)
        answer = true;
    if (answer) {
        UserMessage += QStringLiteral("\nDo you want to continue?");
        if (MessageDlg(UserMessage, mtWarning, mbYesNo) != mrYes)
            answer = false;
    } else {
        UserMessage += QStringLiteral("\nYou cannot perform this process.");
        MessageDlg(UserMessage, mtError, mbOK);
    }
}

void TtvnProcessCreationController::RecordRun() {
    TtvnBatchSQLDataset& table = Table();
    // Read before the shift overwrites it, since the guard in WriteRow needs the date that the
    // checks saw.
    const QVariant seen = table.FieldByName(QStringLiteral("CURRENT_PROCESS_DATE"))->Value();
    const QDateTime now = QDateTime::currentDateTime();
    table.Edit();
    // Copies the current value to the previous column before replacing it. With February current
    // and January previous, a run for March leaves March and February, and January is dropped.
    auto shift = [&](const char* current, const char* previous, const QVariant& value) {
        TField* cur = table.FieldByName(QString::fromLatin1(current));
        table.FieldByName(QString::fromLatin1(previous))->SetValue(cur->Value());
        cur->SetValue(value);
    };
    shift("CURRENT_PROCESS_DATE", "PREVIOUS_PROCESS_DATE", OrNull(Naive(now)));
    // A value this run lacks is stored as null but still moves the old one along, so the column
    // pairs keep describing the same two runs.
    shift("CURRENT_FILE_DATE", "PREVIOUS_FILE_DATE", OrNull(fileDate_));
    shift("CURRENT_FILE_NAME", "PREVIOUS_FILE_NAME", FileName.isEmpty() ? QVariant() : QVariant(FileName.toUpper()));
    shift("CURRENT_TRANSACTION_PERIOD", "PREVIOUS_TRANSACTION_PERIOD", OrNull(NaiveDay(TransactionPeriod)));
    shift("CURRENT_CHARGE_PERIOD", "PREVIOUS_CHARGE_PERIOD", OrNull(NaiveDay(ChargePeriod)));
    table.Post();
    WriteRow(&seen);
}

// Called while another error is being handled, so errors raised in here are swallowed and the
// first one is kept. When own_ is dropped, references from Table() and its field pointers are no
// longer valid.
void TtvnProcessCreationController::CancelPending() {
    if (own_) {
        // Made again on the next run, from what the database holds then.
        own_.reset();
        return;
    }
    if (TtvnBatchSQLDataset* given = Dataset()) {
        try {
            // The open edit is ended first, then the changes already posted but not applied are
            // discarded.
            if (given->IsEditing())
                given->Cancel();
            if (given->Active())
                given->CancelUpdates();
        } catch (const std::exception&) {
        }
    }
}

bool TtvnProcessCreationController::Execute() {
    try {
        // Stands outside the second try block because a failure to open is raised to the caller,
        // whereas later errors are shown and give false.
        OpenProcessTable();
    } catch (const std::exception& e) {
        CancelPending();
        DatabaseError(QStringLiteral("Problem with Process Information Table: ") + ExceptionMessage(e));
    }
    bool answer = true;
    // Clears what an earlier call left, since AskOrRefuse goes by the count and AddWarning by the
    // text.
    WarningCount = 0;
    UserMessage.clear();
    fileDate_ = QDateTime();
    if (!FileName.isEmpty()) {
        const QFileInfo file(FileName);
        // For a missing file fileDate_ stays invalid: the time stamp test cannot fail and the file
        // date is recorded as null.
        if (file.exists()) {
            const QDateTime modified = file.lastModified();
            // Whole seconds: what the table keeps and compares.
            fileDate_ = Naive(QDateTime(modified.date(), QTime(modified.time().hour(), modified.time().minute(),
                                                               modified.time().second())));
        }
    }
    try {
        bool exists = false;
        if (!DisableAllTests) {
            const bool hadRow = EnsureProcessRow();
            exists = true;
            // A row made just now holds no earlier run to compare with.
            if (hadRow)
                StandardChecks(answer);
            CreationTests(answer);
            AskOrRefuse(answer);
        } else {
            // With the tests off no row is made, so the run is recorded only for a process that
            // already has one.
            exists = GetProcessRecord(ProcessCode, ProcessSubCode);
        }
        if (answer && exists)
            RecordRun();
    } catch (const EAbort&) {
        // An abort is passed on without a message; this handler must stay ahead of the general
        // one, which would show it as an error.
        CancelPending();
        throw;
    } catch (const std::exception& e) {
        CancelPending();
        MessageDlg(ExceptionMessage(e), mtError, mbOK);
        return false;
    }
    return answer;
}

// --- stored data sets ------------------------------------------------------------------------------

QString TtvnProcessCreationController::StorageFile(const QString& name) const {
    // Folder D:\Data\, code GENERIC_UPDATE and name Current_Source_Dataset give
    // D:\Data\GENERIC_UPDATE_Current_Source_Dataset.cds. With no folder set the name is relative
    // to the working directory.
    return storageFolder_ + ProcessCode + u'_' + name + QStringLiteral(".cds");
}

// False means that nothing was loaded. In file mode a read or load error also gives false, while
// in field mode it is raised.
bool TtvnProcessCreationController::LoadStored(const QString& name, TClientDataSet& dataSet) {
    if (DatasetStorageMode == dsmFile) {
        try {
            QFile file(StorageFile(name));
            if (!file.exists() || !file.open(QIODevice::ReadOnly))
                return false;
            LoadDataSetPacket(file.readAll(), dataSet);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
    if (!EnsureProcessRow())
        return false;
    TField* blob = Table().FieldByName(name.toUpper());
    if (blob->IsNull() || blob->AsBytes().isEmpty())
        return false;
    LoadDataSetPacket(blob->AsBytes(), dataSet);
    return true;
}

bool TtvnProcessCreationController::GetCurrentExceptionDataset(TClientDataSet& ds) {
    return LoadStored(QStringLiteral("Current_Exception_Dataset"), ds);
}
bool TtvnProcessCreationController::GetPreviousExceptionDataset(TClientDataSet& ds) {
    return LoadStored(QStringLiteral("Previous_Exception_Dataset"), ds);
}
bool TtvnProcessCreationController::GetCurrentSourceDataset(TClientDataSet& ds) {
    return LoadStored(QStringLiteral("Current_Source_Dataset"), ds);
}
bool TtvnProcessCreationController::GetPreviousSourceDataset(TClientDataSet& ds) {
    return LoadStored(QStringLiteral("Previous_Source_Dataset"), ds);
}

void TtvnProcessCreationController::SaveStored(const QString& kind, TClientDataSet* dataSet) {
    const QString current = QStringLiteral("Current_%1_Dataset").arg(kind);
    const QString previous = QStringLiteral("Previous_%1_Dataset").arg(kind);
    try {
        if (DatasetStorageMode == dsmFile) {
            // QFile::rename does not overwrite, so the old previous file has to go first. On a
            // first run there is no current file and nothing is renamed.
            QFile::remove(StorageFile(previous));
            if (QFile::exists(StorageFile(current)) && !QFile::rename(StorageFile(current), StorageFile(previous)))
                DatabaseError(QStringLiteral("Cannot rename %1").arg(StorageFile(current)));
            if (dataSet) {
                // QSaveFile replaces the target only at commit, so a failed write leaves no
                // half-written current file.
                QSaveFile file(StorageFile(current));
                const QByteArray packet = SaveDataSetPacket(*dataSet);
                if (!file.open(QIODevice::WriteOnly) || file.write(packet) != packet.size() || !file.commit())
                    DatabaseError(QStringLiteral("Cannot write %1. %2").arg(StorageFile(current), file.errorString()));
            }
            // The row no longer carries stored data sets of this kind.
            EnsureProcessRow();
            TtvnBatchSQLDataset& table = Table();
            table.Edit();
            table.FieldByName(current.toUpper())->Clear();
            table.FieldByName(previous.toUpper())->Clear();
            table.Post();
            WriteRow(nullptr);
            return;
        }
        EnsureProcessRow();
        TtvnBatchSQLDataset& table = Table();
        table.Edit();
        TField* cur = table.FieldByName(current.toUpper());
        // An empty current column leaves the previous data set in place instead of clearing it.
        if (!cur->IsNull())
            table.FieldByName(previous.toUpper())->SetValue(cur->Value());
        if (dataSet)
            cur->SetAsBytes(SaveDataSetPacket(*dataSet));
        else
            cur->Clear();
        table.Post();
        WriteRow(nullptr);
    } catch (...) {
        CancelPending();
        throw;
    }
}

void TtvnProcessCreationController::SaveExceptionDataset(TClientDataSet* dataSet) {
    SaveStored(QStringLiteral("Exception"), dataSet);
}

void TtvnProcessCreationController::SaveSourceDataset(TClientDataSet* dataSet) {
    if (DatasetStorageMode == dsmFile)
        SaveStored(QStringLiteral("Source"), dataSet);
}
