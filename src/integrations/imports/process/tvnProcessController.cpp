/*
 * Runs a batch process over a data set: it asks for confirmation and input, loads a source file if
 * there is one, checks each record, runs the actions and reports the outcome.
 * TtvnProcessController::Execute does the preparation, then opens the transaction and calls Run,
 * which picks the whole-dataset or the record-at-a-time path. Both paths go through
 * PrepareDataset, which must come before the record loop because it sets the member key field, the
 * total and the record counter that the other steps share. TtvnImportController feeds the data set
 * from the file, cleaning the file first when it is loaded whole. An error in one record becomes
 * an exception row if there is an exception controller, and otherwise ends the run.
 */
#include "integrations/imports/process/tvnProcessController.h"

#include "components/importexport/CodedFileStream.h"
#include "components/importexport/Windows1252.h"
#include "components/importexport/tvnImportExportFiler.h"
#include "components/process/tvnActionController.h"
#include "components/process/tvnProcessCreationController.h"
#include "components/process/tvnProcessExceptionController.h"
#include "components/process/tvnUserInputController.h"
#include "components/progress/tvnProgressForm.h"
#include "components/progress/tvnProgressPanel.h"
#include "db/access/NoBDEDatabase.h"
#include "db/access/TransactionScope.h"
#include "integrations/imports/convert/tvnDatasetConverter.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/FormatSettings.h"
#include "platform/data/TypedFields.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <optional>

namespace {

// Code and type shared by the rows for a failed import and for a failed action; only the
// description tells the two apart.
constexpr int kUnexpectedCode = 999;
const QString kUnexpectedType = QStringLiteral("Unexpected error");

// Lets the progress display repaint during a long loop. Other waiting events are delivered too, so
// handlers can run in the middle of a process.
void ProcessMessages() { QCoreApplication::processEvents(); }

// The hourglass while a run works; the cursor comes back however the run ends.
class BusyCursor {
public:
    // The override cursor needs a QGuiApplication. In a console program, or with no application
    // object, the cast gives null and the cursor is left alone.
    BusyCursor() : shown_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (shown_)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyCursor() {
        if (shown_)
            QGuiApplication::restoreOverrideCursor();
    }
    // Override cursors stack in Qt, so a copy would restore once too often and take off a cursor
    // set by someone else.
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool shown_;
};

QString Count(int n) { return FormatNumberPattern(QStringLiteral("#,##0"), double(n)); }

// Any encoding other than UTF-8 is read as Windows-1252; EncodeLine makes the same choice, so a
// line goes back in the encoding it came from.
QString DecodeLine(const QByteArray& bytes, TTextEncoding encoding) {
    if (encoding == TTextEncoding::Utf8)
        return QString::fromUtf8(bytes);
    QString text;
    FromWindows1252(bytes.constData(), bytes.size(), text);
    return text;
}

QByteArray EncodeLine(const QString& text, TTextEncoding encoding) {
    if (encoding == TTextEncoding::Utf8)
        return text.toUtf8();
    bool lossy = false;
    QByteArray bytes = ToWindows1252(text, &lossy);
    // A character with no place in Windows-1252 stops the cleaning rather than being replaced
    // unnoticed in the data.
    if (lossy)
        throw EDatabaseError(QStringLiteral("The cleaned line cannot be written in the file's code page: ") + text);
    return bytes;
}

// A record's writes as one piece inside the run's transaction: a save point marked before the record,
// released when it ends well, returned to when it fails, so that a failed record (kept as an exception
// row) leaves none of its writes behind. Without an open transaction there is nothing to mark.
class RecordSavePoint {
public:
    explicit RecordSavePoint(TDatabase* database) {
        if (database && database->InTransaction())
            scope_.emplace(*database, TTransactionScope::Mode::SavePoint);
    }
    void Release() {
        if (scope_)
            scope_->Commit();
    }
    // Raises when the writes cannot be taken back: the run must not go on with half a record.
    void RollBack() {
        if (scope_)
            scope_->Rollback();
    }

private:
    // Empty when there is no database or no open transaction; Release and RollBack then do
    // nothing.
    std::optional<TTransactionScope> scope_;
};

}  // namespace

// --- TtvnImportController

TtvnImportController::TtvnImportController(QObject* owner) : QObject(owner) {}

// Appends to the full name and repeats the last suffix, so the copy lies beside the source and
// keeps its file type: "members.csv" gives "members.csvCleaned.csv", and "members" gives
// "membersCleaned".
QString TtvnImportController::CleanedFileName(const QString& fileName) {
    const QFileInfo info(fileName);
    const QString suffix = info.suffix();
    QString cleaned = fileName + QStringLiteral("Cleaned");
    if (!suffix.isEmpty())
        cleaned += QLatin1Char('.') + suffix;
    return cleaned;
}

// Writes a copy of the source with each line passed through OnCleanRecord, then points the filer
// at that copy. The source is only read. Without a handler nothing is written and the filer keeps
// its file.
void TtvnImportController::CleanFile() {
    if (!OnCleanRecord)
        return;
    if (!filer_)
        throw EDatabaseError(QStringLiteral("Import processing requires an ImportExportFiler"));
    const QString source = filer_->FileName;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw EDatabaseError(QStringLiteral("Cannot open file \"%1\". %2").arg(source, in.errorString()));
    const QString cleanedName = CleanedFileName(source);
    QFile out(cleanedName);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EDatabaseError(QStringLiteral("Cannot create file \"%1\". %2").arg(cleanedName, out.errorString()));
    const TTextEncoding encoding = filer_->Encoding;
    const QByteArray all = in.readAll();
    qsizetype start = 0;
    // Splits at line feeds and drops one carriage return before each. For "A\r\nB" the first line
    // ends at 2 and gives "A", and start becomes 3; no further line feed is found, so end is the
    // size, 4, giving "B", and start becomes 5, which ends the loop. A line feed at the very end
    // adds no extra empty line.
    while (start < all.size()) {
        qsizetype end = all.indexOf('\n', start);
        if (end < 0)
            end = all.size();
        QByteArray line = all.mid(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        start = end + 1;
        const QString cleaned = OnCleanRecord(DecodeLine(line, encoding));
        // The handler drops a line by returning an empty text; no blank line takes its place.
        if (cleaned.isEmpty())
            continue;
        out.write(EncodeLine(cleaned, encoding));
        out.write("\r\n");
    }
    // Flushing before the filer is switched brings out a write error, such as a full disk, while
    // the filer still names the source.
    if (!out.flush())
        throw EDatabaseError(QStringLiteral("Cannot write file \"%1\". %2").arg(cleanedName, out.errorString()));
    out.close();
    filer_->FileName = cleanedName;
    // A data set opened before the switch is closed, so that it does not stay open across the
    // change of file.
    if (TDataSet* ds = filer_->Dataset(); ds && ds->Active())
        ds->Close();
}

// In single-record mode one call reads and converts one record, and false means that none was
// read. Otherwise the file is cleaned and loaded in one go, and the result is always true;
// cleaning is not part of single-record mode.
bool TtvnImportController::Execute() {
    if (!filer_)
        throw EDatabaseError(QStringLiteral("Import processing requires an ImportExportFiler"));
    if (SingleRecordMode) {
        const bool read = filer_->ImportOneRecord();
        if (read && converter_)
            converter_->ConvertOneRecordAtoB();
        return read;
    }
    CleanFile();
    filer_->ImportData();
    return true;
}

// --- TtvnProcessController

TtvnProcessController::TtvnProcessController(QObject* owner) : QObject(owner) {}

TtvnProcessController::~TtvnProcessController() = default;

// The steps up to creation_->Execute() come before the transaction scope is opened, so rolling
// back that scope does not cover them. A refusal at any of them ends the process through Abort.
bool TtvnProcessController::Execute() {
    if (Options.Contains(poAskForConfirmation) &&
        MessageDlg(QStringLiteral("You are about to start ") + Title + QStringLiteral(". Continue?"), mtConfirmation,
                   TMsgDlgButtons(mbYes) | mbCancel) != mrYes)
        Abort();
    recordsDone_ = 0;
    recordTotal_ = 0;
    if (userInput_ && !userInput_->Execute())
        Abort();
    if (BeforeProcess)
        BeforeProcess(this);
    if (creation_) {
        // A time stamp or database already set on the creation controller is kept; only missing
        // ones are filled in.
        if (!creation_->Timestamp.isValid())
            creation_->Timestamp = timestamp_;
        if (!creation_->Database)
            creation_->Database = Database;
        // Taken before Run, so the name is that of the file as given and not of the cleaned copy
        // that CleanFile switches the filer to later.
        if (import_ && import_->ImportExportFiler())
            creation_->FileName = import_->ImportExportFiler()->FileName;
        if (!ProcessCode.isEmpty()) {
            creation_->ProcessCode = ProcessCode;
            creation_->ProcessSubCode = ProcessSubcode;
        }
        if (!creation_->Execute())
            Abort();
    }
    std::unique_ptr<TTransactionScope> scope;
    try {
        if (Options.Contains(poShowProgress))
            ShowProgressStart();
        // The run's one transaction: everything the run writes, AfterProcess and the stored data
        // sets included, is committed together at the end or not at all.
        if (Options.Contains(poManageTransactions) && Database)
            scope = std::make_unique<TTransactionScope>(*Database);
        Run(scope);
        if (scope)
            scope->Commit();
        // The transaction is finished before the exception display and the completion message, so
        // none is held open while a dialog waits for the user.
        scope.reset();
    } catch (...) {
        scope.reset();  // rolls back what the run wrote
        CloseProgress();
        if (actions_)
            actions_->ClearActionLookup();
        throw;
    }
    if (exceptions_ && exceptions_->ExceptionCount > 0 && exceptions_->OnDisplay)
        exceptions_->OnDisplay(this);
    if (actions_)
        actions_->ClearActionLookup();
    if (Options.Contains(poShowCompletion))
        MessageDlg(QStringLiteral("The ") + Title + QStringLiteral(" process is complete."), mtInformation, TMsgDlgButtons(mbOK));
    CloseProgress();
    return true;
}

// The scope comes by reference because AfterRecordStep may restart it between records.
void TtvnProcessController::Run(std::unique_ptr<TTransactionScope>& scope) {
    BusyCursor busy;
    if (!timestamp_.isValid())
        timestamp_ = QDateTime::currentDateTime();
    // The exception data set must exist before the import starts, since a failed import is
    // recorded in it.
    if (exceptions_) {
        exceptions_->SetSourceDataset(Dataset());
        exceptions_->InitializeSourceDataset();
        exceptions_->CreateExceptionDataset();
        exceptions_->ExceptionCount = 0;
    }
    if (actions_) {
        actions_->ActionCount = 0;
        actions_->PrepareActionLookup();
    }
    if (import_ && !import_->SingleRecordMode) {
        try {
            import_->Execute();
        } catch (const EAbort&) {
            // An abort is a deliberate stop and ends the run; other import errors become an
            // exception row, and the run goes on with what the data set holds.
            throw;
        } catch (const std::exception& e) {
            RecordUnexpected(e, QStringLiteral("An unexpected error ocurred during the import process."));
        }
    }
    if (import_ && import_->SingleRecordMode)
        RunSingleRecords(scope);
    else
        RunWholeDataset(scope);

    // The source rows are stored before AfterProcess and the exception rows after it, so
    // exceptions added by that handler are stored as well. Only a TClientDataSet can be stored as
    // the source.
    if (creation_)
        if (auto* client = dynamic_cast<TClientDataSet*>(Dataset()))
            creation_->SaveSourceDataset(client);
    ProcessMessages();
    if (AfterProcess)
        AfterProcess(this);
    if (exceptions_ && creation_)
        creation_->SaveExceptionDataset(exceptions_->Dataset());
}

// Makes up to two passes: over the process's own data set with the checks and actions, then, for
// the variable file formats, over the data set of each format item that has a default action.
void TtvnProcessController::RunWholeDataset(std::unique_ptr<TTransactionScope>& scope) {
    TDataSet* ds = Dataset();
    if (ds)
        PrepareDataset(*ds);
    if (BeforeActions)
        BeforeActions(this);
    const bool hasAction = actions_ && actions_->DefaultAction;
    const bool hasChecks = exceptions_ && !exceptions_->Sheep().empty();
    // With neither a default action nor a check there is nothing to do per record, so the loop is
    // skipped and a missing data set is no error.
    if (hasAction || hasChecks) {
        if (!ds)
            throw EDatabaseError(QStringLiteral("Process requires a dataset"));
        while (!ds->Eof()) {
            PerRecordStep();
            ds->Next();
            ++recordsDone_;
            AfterRecordStep(scope);
        }
    }
    TtvnImportExportFiler* filer = import_ ? import_->ImportExportFiler() : nullptr;
    if (filer && (filer->FileFormat == iefVariableFixed || filer->FileFormat == iefVariableDelimited)) {
        TFormatList& formats = filer->FormatList();
        for (int i = 0; i < formats.Count(); ++i) {
            TFormatListItem* item = formats.GetItem(i);
            TDataSet* itemData = item->Dataset();
            if (!itemData || !item->DefaultAction)
                continue;
            // Resets the record counter, so progress and CommitInterval count afresh for each
            // item. With an interval of 100 and items of 250 and 30 records, the restarts fall
            // after records 100 and 200 of the first item and nowhere in the second.
            PrepareDataset(*itemData);
            if (item->OnGetSourceRecordDescription && exceptions_)
                exceptions_->OnGetSourceRecordDescription = item->OnGetSourceRecordDescription;
            while (!itemData->Eof()) {
                // Without an exception controller RecordUnexpected rethrows and the run ends, so a
                // save point per record would serve no purpose.
                RecordSavePoint record(exceptions_ ? Database : nullptr);
                try {
                    item->DefaultAction();
                    record.Release();
                } catch (const EAbort&) {
                    // Here an abort ends the whole run, unlike in PerRecordStep, where it stops
                    // only the record when there is an exception controller.
                    throw;
                } catch (const std::exception& e) {
                    record.RollBack();
                    RecordUnexpected(e, QStringLiteral("An unexpected error ocurred during the action process."));
                }
                itemData->Next();
                ++recordsDone_;
                AfterRecordStep(scope);
            }
        }
    }
    if (Options.Contains(poShowProgress))
        DisplayProgress(true);
}

// Reads, processes and deletes one record at a time, so the data set never has to hold the whole
// file.
void TtvnProcessController::RunSingleRecords(std::unique_ptr<TTransactionScope>& scope) {
    if (BeforeActions)
        BeforeActions(this);
    TtvnImportExportFiler* filer = import_->ImportExportFiler();
    if (!filer)
        throw EDatabaseError(QStringLiteral("Import processing requires an ImportExportFiler"));
    filer->OpenImportFile();
    // Closes the import file on every way out. Errors from closing are swallowed because an
    // exception leaving a destructor would end the program.
    struct CloseFile {
        TtvnImportExportFiler* filer;
        ~CloseFile() {
            try {
                filer->CloseImportFile();
            } catch (...) {
            }
        }
    } closeFile{filer};
    TDataSet* ds = Dataset();
    if (!ds)
        throw EDatabaseError(QStringLiteral("Process requires a dataset"));
    if (Options.Contains(poShowProgress))
        ShowProgressCaption(Title + QStringLiteral(": Preliminary Steps"), QStringLiteral("Fetching data"));
    if (!ds->Active()) {
        try {
            // A client data set is created empty in memory, to be filled by the import; other
            // kinds are opened. PrepareDataset then finds it active and does not open it again.
            if (auto* client = dynamic_cast<TClientDataSet*>(ds))
                client->CreateDataSet();
            else
                ds->Open();
        } catch (const std::exception& e) {
            throw EDatabaseError(QStringLiteral("Process Dataset cannot be opened: ") + ExceptionMessage(e));
        }
    }
    PrepareDataset(*ds);
    while (!filer->EOFImportFile()) {
        // False means no record was read, so nothing is processed or counted.
        if (!import_->Execute())
            continue;
        PerRecordStep();
        ++recordsDone_;
        AfterRecordStep(scope);
        // The data set holds only the record in hand.
        if (!ds->IsEmpty())
            ds->Delete();
    }
    if (Options.Contains(poShowProgress))
        DisplayProgress(true);
}

// Readies a data set for a record loop: opens it if needed, finds the member key field, sets the
// total and goes to the first record. The field pointer belongs to this data set, so each data set
// needs its own call before its loop.
void TtvnProcessController::PrepareDataset(TDataSet& dataSet) {
    const bool progress = Options.Contains(poShowProgress);
    const QString caption = Title + QStringLiteral(": Preliminary Steps");
    if (progress)
        ShowProgressCaption(caption, QStringLiteral("Fetching data"));
    if (!dataSet.Active()) {
        try {
            dataSet.Open();
        } catch (const std::exception& e) {
            throw EDatabaseError(QStringLiteral("Process Dataset cannot be opened: ") + ExceptionMessage(e));
        }
    }
    memberTableIdField_ = dataSet.FindField(QStringLiteral("Member_Table_ID"));
    // The exception rows describe the record from the data set's fields, known only once it is open.
    if (exceptions_ && exceptions_->SourceDataset() == &dataSet)
        exceptions_->InitializeSourceDataset();
    if (progress)
        ShowProgressCaption(caption, QStringLiteral("Counting records"));
    // A TotalRecords other than zero wins over the count, which helps in single-record mode, where
    // a newly created data set is still empty at this point.
    recordTotal_ = TotalRecords != 0 ? TotalRecords : dataSet.RecordCount();
    if (progress) {
        if (panel_)
            panel_->SetMax(recordTotal_);
        else if (progressForm_)
            progressForm_->SetMax(recordTotal_);
    }
    dataSet.First();
    recordsDone_ = 0;
}

// Gives 0 when the column is absent, is not an integer field or cannot be read, so an error can
// still be recorded without a member. A text column holding "123" also gives 0.
int TtvnProcessController::CurrentMemberKey() const {
    if (!memberTableIdField_ || !dynamic_cast<TIntegerField*>(memberTableIdField_))
        return 0;
    try {
        return memberTableIdField_->AsInteger();
    } catch (const std::exception&) {
        return 0;
    }
}

// Call only from inside a catch block: without an exception controller the bare throw passes on
// the exception being handled, and with none in hand it would terminate the program.
void TtvnProcessController::RecordUnexpected(const std::exception& error, const QString& description) {
    if (!exceptions_)
        throw;
    exceptions_->AddException(CurrentMemberKey(), kUnexpectedCode, kUnexpectedType, description, ExceptionMessage(error));
}

void TtvnProcessController::PerRecordStep() {
    // Read before the checks and actions run, so that the exception row names this member even if
    // an action moves the cursor.
    const int memberKey = CurrentMemberKey();
    if (!exceptions_) {
        // Without an exception controller nothing can keep a record's error: it ends the run.
        if (actions_)
            actions_->Execute();
        return;
    }
    RecordSavePoint record(Database);
    try {
        exceptions_->MemberTableID = memberKey;
        // False from the checks skips the actions but keeps what the checks wrote. An error other
        // than an abort raised by the checks is not caught here and ends the run; only errors from
        // the actions become exception rows.
        if (!exceptions_->Execute()) {
            record.Release();
            return;
        }
        if (!actions_) {
            record.Release();
            return;
        }
        try {
            actions_->Execute();
        } catch (const EAbort&) {
            throw;
        } catch (const std::exception& e) {
            // The rollback comes before the exception row is added, so it cannot take back
            // anything written for that row.
            record.RollBack();
            exceptions_->AddException(memberKey, kUnexpectedCode, kUnexpectedType,
                                      QStringLiteral("An unexpected error ocurred during the action process."),
                                      ExceptionMessage(e));
            return;
        }
        record.Release();
    } catch (const EAbort&) {
        // A check or an action stopped this record on purpose; what it wrote stays, and the run goes on.
        record.Release();
    }
}

// Called once the record is counted and its save point released or rolled back, so a restart falls
// between records. An interval of 500 restarts after records 500, 1000 and so on; zero or less
// never does, and testing that first keeps the remainder from dividing by zero.
void TtvnProcessController::AfterRecordStep(std::unique_ptr<TTransactionScope>& scope) {
    if (scope && scope->OwnsTransaction() && CommitInterval > 0 && recordsDone_ % CommitInterval == 0)
        scope->Restart();
    if (Options.Contains(poShowProgress))
        DisplayProgress(false);
}

// A panel, when set, is used in place of a separate form. The total is still 0 here;
// PrepareDataset sets the real maximum.
void TtvnProcessController::ShowProgressStart() {
    if (panel_) {
        panel_->SetCaption(Title);
        panel_->SetComment(QStringLiteral("Preparing to process."));
        panel_->SetPosition(0);
        panel_->SetMax(recordTotal_);
        ProcessMessages();
        return;
    }
    progressForm_ = std::make_unique<TfrmProgress>();
    progressForm_->setWindowTitle(Title);
    progressForm_->SetComment(QStringLiteral("Preparing to process."));
    progressForm_->SetPosition(0);
    progressForm_->SetMax(recordTotal_);
    progressForm_->show();
    ProcessMessages();
}

void TtvnProcessController::ShowProgressCaption(const QString& caption, const QString& comment) {
    if (panel_) {
        panel_->SetCaption(caption);
        panel_->SetComment(comment);
    } else if (progressForm_) {
        progressForm_->setWindowTitle(caption);
        progressForm_->SetComment(comment);
    }
    ProcessMessages();
}

// With an interval of 100 the display changes at records 1, 100, 200 and so on; zero or less shows
// every record. The final call skips this test, so the last count is shown even when it is, say,
// 250.
void TtvnProcessController::DisplayProgress(bool final) {
    const int n = recordsDone_;
    if (!final && ProgressDisplayInterval > 0 && n % ProgressDisplayInterval != 0 && n != 1)
        return;
    QString comment = QStringLiteral("Processing ") + Count(n) + QStringLiteral(" of ") + Count(recordTotal_) +
                      QStringLiteral(" records\r\n\r\n");
    if (exceptions_)
        comment += QStringLiteral("Exceptions: ") + Count(exceptions_->ExceptionCount) + QString(10, QLatin1Char(' '));
    if (actions_)
        comment += QStringLiteral("Actions: ") + Count(actions_->ActionCount);
    const QString caption =
        Title + (final ? QStringLiteral(": Process is Complete") : QStringLiteral(": Processing Records"));
    if (panel_) {
        panel_->SetCaption(caption);
        panel_->SetComment(comment);
        panel_->SetPosition(n);
    } else if (progressForm_) {
        progressForm_->setWindowTitle(caption);
        progressForm_->SetComment(comment);
        progressForm_->SetPosition(n);
    }
    ProcessMessages();
}

// Only the form made by ShowProgressStart is closed; a panel keeps its last text and position.
// Calling it with no form open does nothing.
void TtvnProcessController::CloseProgress() {
    if (progressForm_) {
        progressForm_->close();
        progressForm_.reset();
    }
}

// --- the process list

TtvnProcessItem::TtvnProcessItem(QObject* owner) : TtvnCustomIndexedSheepComponent(owner) {}

TtvnProcessList::TtvnProcessList(QObject* owner) : TtvnCustomIndexedComponentShepherd(owner) {}
