// The member helper's photo and documents work: the ID photo stored, shown and removed through one
// photo-folder rule, and the documents page with its link to the member's membership activity.
#include "records/helper/CustORVUMemberHelperForm.h"

#include "components/grid/tvnDBGrid.h"
#include "components/grid/tvnGridModel.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "db/datasets/tvnDataSource.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/documents/DocumentFiles.h"
#include "records/documents/RecordDocumentSettings.h"
#include "records/documents/DocumentTypeChoice.h"
#include "records/documents/DocumentFileNames.h"
#include "records/documents/tvnDocumentManager.h"
#include "records/entry/RecordScreenHost.h"
#include "records/member/MemberRecord.h"
#include "records/member/ORVUExpMemberForm.h"
#include "records/options/RecordsOptions.h"
#include "records/photos/PhotoFileName.h"
#include "shell/datamodule/data.h"
#include "shell/mainwindow/NotInThisBuild.h"
#include "shell/mainwindow/edition/DocumentManagerSettings.h"
#include "shell/mainwindow/edition/ORVUMain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QStandardPaths>

using namespace records::documents;

namespace {

// A document linked to a membership activity shows its "YES" in yellow.
QColor DocumentGridCalcCellColors(const TtvnDBGrid& grid, int row, int column) {
    // Other columns get an invalid colour, meaning no colour of their own. The test below reads
    // the displayed text, so it depends on the exact "YES" that the select and the before-post
    // handler produce.
    if (column != grid.ColumnOfFieldName(QStringLiteral("ACTIVITY_LINK")))
        return {};
    return grid.model()->index(row, column).data().toString() == QLatin1String("YES") ? QColor(Qt::yellow) : QColor();
}

// AddPhoto accepts these extensions, and both AddPhoto and RemovePhoto delete by them, so a new
// entry widens all three. They are lower case with the dot, the form AddPhoto builds before it
// compares.
const QStringList kPhotoExtensions{QStringLiteral(".jpg"), QStringLiteral(".bmp")};

} // namespace

// --- the ID photo -----------------------------------------------------------------------------------

QString TCustORVUMemberHelperForm::MemberPhotoFolder() {
    // A blank option counts as unset. With no photo folder and a main folder of "/data" the result
    // is "/data/Photos"; with neither option it is "Photos" below the current directory. cleanPath
    // drops a trailing slash, and the callers add their own.
    const QString folder = RecordsOption(QStringLiteral("PhotoStorageDirectory")).trimmed();
    if (!folder.isEmpty())
        return QDir::cleanPath(folder);
    const QString main = RecordsOption(QStringLiteral("OstrivoMainDir")).trimmed();
    return QDir::cleanPath((main.isEmpty() ? QDir::currentPath() : main) + QStringLiteral("/Photos"));
}

QStringList TCustORVUMemberHelperForm::MemberPhotoNames() const {
    QStringList names;
    // Without an open member row there are no names, which makes AddPhoto refuse and leaves
    // RemovePhoto nothing to delete.
    if (!form_ || !form_->MemberSDS->Active() || form_->MemberSDS->IsEmpty())
        return names;
    TDataSet& member = *form_->MemberSDS;
    QString name;
    // A card number many members share, or the masked number of an enciphering office, would name
    // (and replace) another member's picture.
    const QString card = member.FieldByName(QStringLiteral("CARD_NUMBER"))->AsString().trimmed();
    // The order of the list matters: AddPhoto stores under the first name and clears old files
    // under all of them. `name` is read only after PhotoFileBaseName has returned true.
    if (!card.isEmpty() && !MemberRecord::IsSharedCardNumber(card) && PhotoFileBaseName(card, name))
        names << name;
    // When the card number and MEMBER_ID give the same file name, it is listed once.
    if (!RecordScreenHost().EncryptedSSN() &&
        PhotoFileBaseName(member.FieldByName(QStringLiteral("MEMBER_ID"))->AsString(), name) && !names.contains(name))
        names << name;
    return names;
}

bool TCustORVUMemberHelperForm::AddPhoto(const QString& Path) {
    if (!form_)
        return false;
    // The names are settled before a picture is asked for, so the user does not choose a file that
    // could not be stored. Refusals and a cancelled choice return false; failures in the file work
    // further down throw.
    const QStringList own = MemberPhotoNames();
    if (own.isEmpty()) {
        MessageDlg(QStringLiteral("This member has no card number or member id of its own to name a photo by (a shared "
                                  "card number or a masked number names no photo).  No photo was stored."),
                   mtError, TMsgDlgButtons(mbOK));
        return false;
    }
    QString source = Path;
    if (source.isEmpty()) {
        QString start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (start.isEmpty())
            start = QDir::currentPath();
        const QStringList chosen = DocumentManagerHost().ChooseFiles(form_, QStringLiteral("Select Photo"), start, false);
        if (chosen.isEmpty())
            return false;
        source = chosen.first();
    }
    // "Scan.JPG" gives ".jpg" and passes. A file without a suffix gives just "." and is refused,
    // as is ".jpeg".
    const QString extension = u'.' + QFileInfo(source).suffix().toLower();
    if (!kPhotoExtensions.contains(extension)) {
        MessageDlg(QStringLiteral("Only image files with .JPG or .BMP extensions are excepted as photos"), mtError,
                   TMsgDlgButtons(mbOK));
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor puts the cursor back on every way out, including the throws below.
    struct TRestoreCursor {
        ~TRestoreCursor() { QApplication::restoreOverrideCursor(); }
    } restore;
    // IMHDragPhoto reads PhotoPath after this method returns, so it is set here rather than left
    // to the caller.
    form_->PhotoPath = MemberPhotoFolder();
    const QString folder = form_->PhotoPath + u'/';
    // The work folder lies below the photo folder, so one mkpath creates both where they are
    // missing. It also succeeds when they already exist.
    const QString work = folder + QStringLiteral("Temp/");
    if (!QDir().mkpath(work))
        throw std::runtime_error(("The photo folder " + work + " could not be created.").toStdString());
    const QString name = own.first();
    const QString copied = work + name + extension;
    // Clears a copy left under this name by an earlier, interrupted run.
    QFile::remove(copied);
    QString why;
    // The new picture is copied before any old one is deleted, so a failed copy leaves the earlier
    // photo in place. It also lets the user pick the member's own stored photo as the source,
    // since its content is already in the work folder when the original goes.
    if (CopyDocumentFile(source, copied, {}, &why) != TCopyOutcome::Copied)
        throw std::runtime_error(("The photo could not be copied: " + why).toStdString());
    // The member's earlier photos go: a .jpg over a .bmp leaves one file.
    for (const QString& earlier : own)
        for (const QString& old : kPhotoExtensions)
            QFile::remove(folder + earlier + old);
    // QFile::rename does not replace an existing file, so the deletions above have to come first.
    const bool stored = QFile::rename(copied, folder + name + extension);
    // After a successful rename there is nothing left to remove here; after a failed one this
    // clears the work copy.
    QFile::remove(copied);
    if (!stored)
        throw std::runtime_error(("The photo could not be stored as " + folder + name + extension).toStdString());
    IMHLoadPhotoID();
    return true;
}

void TCustORVUMemberHelperForm::RemovePhoto() {
    if (!form_)
        return;
    form_->PhotoPath = MemberPhotoFolder();
    // Goes through every name and extension the photo may have, not just the first. Removing a
    // file that does not exist merely returns false, which is ignored, so a member without a photo
    // needs no special case.
    for (const QString& name : MemberPhotoNames())
        for (const QString& extension : kPhotoExtensions)
            QFile::remove(form_->PhotoPath + u'/' + name + extension);
    IMHLoadPhotoID();
}

void TCustORVUMemberHelperForm::IMHDragPhoto(const QString& Path) {
    if (!form_)
        return;
    // The order of the tests matters: the document row is added only once the photo is stored, so
    // a refused picture leaves no document behind. With the document table closed, the photo is
    // stored without a document.
    if (AddPhoto(Path) && form_->DocumentManager && form_->DocumentManager->DocumentTable()->Active())
        form_->DocumentManager->AddMeAPhotoFile(Path, form_->PhotoPath);
}

// --- the documents page ----------------------------------------------------------------------------

void TCustORVUMemberHelperForm::IMHSetupDocumentManager() {
    // Meant to run once per screen: a second call would connect the actions and buttons again, and
    // one click would then run its work twice.
    if (!form_ || !form_->DocumentManager)
        return;
    TtvnDocumentManager& documents = *form_->DocumentManager;
    const TDocumentManagerSettings settings = RecordDocumentSettings();
    documents.DatabaseName = form_->MemberSDS->DatabaseName();
    documents.TableName = QStringLiteral("DOCUMENT");
    documents.KeyFieldName = QStringLiteral("MEMBER_TABLE_ID");
    documents.TypeLookupTableName = QStringLiteral("DOCUMENT_TYPE");
    documents.MasterSource = form_->PrimaryDataSource;
    documents.UserFieldName = settings.UserFieldName;
    documents.DefaultUser = settings.DefaultUser;
    documents.DocumentSearchDirectory = settings.DocumentSearchDirectory;
    documents.SetDocumentStorageDirectory(settings.DocumentStorageDirectory);
    documents.CentralDocuments = settings.CentralDocuments;
    documents.ScanningEnabled = settings.ScanningEnabled;
    documents.AllowColorScanning = settings.AllowColorScanning;
    documents.AllowScanSnap = settings.AllowScanSnap;
    documents.SetScanSnap(settings.ScanSnap());
    documents.SetTableRecordLock(settings.TableRecordLock);
    // ACTIVITY_LINK is computed by the select and is no column of DOCUMENT. A null or zero
    // TRANSACTION_TABLE_ID gives "NO", which matches the test in IsLinked.
    documents.SelectText = QStringLiteral(
        "Select Document.*, CASE WHEN TRANSACTION_TABLE_ID > 0 then \"YES\" else \"NO\" end as ACTIVITY_LINK from "
        "Document Where Member_Table_ID = :Member_Table_ID Order by File_Name");
    documents.ExtraGridColumns = {QStringLiteral("ACTIVITY_LINK\t5\tActivity Link")};
    // This handler and the ones below capture the helper itself, so it must live as long as the
    // document manager and the screen can call them. The connections end with form_, their context
    // object, not with the helper.
    documents.AfterOpen = [this](TDataSet& table) { IMHDocumentManagerDocumentTableAfterOpen(table); };
    TtvnDBGrid* grid = documents.DocumentGrid;
    grid->GridModel()->CellColor = [grid](int row, int column) { return DocumentGridCalcCellColors(*grid, row, column); };
    documents.BeforePost = [this](TDataSet& table) { IMHDocumentManagerBeforePost(table); };
    QObject::connect(form_->LinkDocumentAction, &QAction::triggered, form_, [this] { RunDocumentAction([this] { IMHLinkDocToActivity(); }); });
    QObject::connect(form_->UnlinkDocumentAction, &QAction::triggered, form_,
                     [this] { RunDocumentAction([this] { IMHUnLinkDocToActivity(); }); });
    QObject::connect(form_->EmailDocumentAction, &QAction::triggered, form_, [this] { RunDocumentAction([this] { IMHEmailClick(); }); });
    // The photo buttons may be absent, hence the tests; the three actions above are taken to
    // exist. The empty path makes AddPhoto ask for a picture.
    if (form_->AddPhotoButton)
        QObject::connect(form_->AddPhotoButton, &QPushButton::clicked, form_, [this] { RunDocumentAction([this] { AddPhoto(QString()); }); });
    if (form_->RemovePhotoButton)
        QObject::connect(form_->RemovePhotoButton, &QPushButton::clicked, form_, [this] { RunDocumentAction([this] { RemovePhoto(); }); });
}

void TCustORVUMemberHelperForm::IMHDocumentManagerDocumentTableAfterOpen(TDataSet& DataSet) {
    for (TField* field : DataSet.DataFields()) {
        // The computed column gets no table origin and no provider flags, which keeps it out of
        // the updates written to DOCUMENT. The other fields are tied to their column there, for
        // example "DOCUMENT.FILE_NAME".
        if (field->FieldName().compare(QLatin1String("ACTIVITY_LINK"), Qt::CaseInsensitive) == 0) {
            field->SetOrigin(QStringLiteral("NONE"));
            field->SetReadOnly(true);
            field->SetProviderFlags({});
        } else {
            field->SetOrigin(QStringLiteral("DOCUMENT.") + field->FieldName());
        }
    }
}

void TCustORVUMemberHelperForm::IMHDocumentManagerBeforePost(TDataSet& DataSet) {
    if (!form_)
        return;
    TField* link = DataSet.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"));
    // Only a new document is linked automatically. An edit, including the one made by
    // WriteActivityLink, keeps the link it carries and just has its YES or NO refreshed below.
    if (DataSet.State() == dsInsert) {
        int key = -1;
        if (TDataForm* data = DataForm(); data && data->GetDocumentTransTableID(form_->CurrentMemberTableID(), key, true)) {
            // The cast is unchecked, so this handler may be attached only to a dataset that really
            // is a TtvnSQLDataSet, such as the document manager's table.
            auto& table = static_cast<TtvnSQLDataSet&>(DataSet);
            // A valid result means that some document already holds this activity. The post still
            // goes on, but the new row is stored without the link, so that one activity does not
            // end up with two documents.
            if (SelectOne(*table.Database(),
                          QStringLiteral("select first 1 DOCUMENT_TABLE_ID from DOCUMENT where TRANSACTION_TABLE_ID = "
                                         ":TRANSACTION_TABLE_ID"),
                          {{QStringLiteral("TRANSACTION_TABLE_ID"), key}})
                    .isValid())
                MessageDlg(QStringLiteral("The activity was linked to another document meanwhile; this document is "
                                          "stored without a link."),
                           mtInformation, TMsgDlgButtons(mbOK));
            else
                link->SetAsInteger(key);
        }
    }
    // Keeps the shown text in step with the link without reopening the table. The field was made
    // read-only when the table opened, so that is lifted for the assignment and then put back as
    // it was. A dataset without the column is accepted.
    if (TField* shown = DataSet.FindField(QStringLiteral("ACTIVITY_LINK"))) {
        const bool readOnly = shown->ReadOnly();
        shown->SetReadOnly(false);
        shown->SetAsString(!link->IsNull() && link->AsInteger() != 0 ? QStringLiteral("YES") : QStringLiteral("NO"));
        shown->SetReadOnly(readOnly);
    }
}

namespace {

const QString kLinkedElsewhere = QStringLiteral(
    "A pending membership activity has already been linked to a different document.  If you would like to link this "
    "document to the most recent membership activity, you must unlink the other document first.  You can unlink "
    "documents using a right-click option on the documents tab in the member form.");

// Another document holds the link to the activity, as the database has it now: another workstation
// may have linked one while the user was asked.
bool LinkedElsewhere(TDatabase& database, int transTableID, const QVariant& documentTableID) {
    // The document itself is left out of the search. If document 7 holds activity 12 and is linked
    // to 12 again, nothing is found and the link is allowed; if document 8 holds it, the result is
    // valid. A missing document key is searched as 0.
    return SelectOne(database,
                     QStringLiteral("select first 1 DOCUMENT_TABLE_ID from DOCUMENT where TRANSACTION_TABLE_ID = "
                                    ":TRANSACTION_TABLE_ID and DOCUMENT_TABLE_ID <> :DOCUMENT_TABLE_ID"),
                     {{QStringLiteral("TRANSACTION_TABLE_ID"), transTableID},
                      {QStringLiteral("DOCUMENT_TABLE_ID"), documentTableID.isValid() ? documentTableID.toInt() : 0}})
        .isValid();
}

// Writes the current document's activity link (null to unlink) in one transaction.
void WriteActivityLink(TtvnSQLDataSet& table, const QVariant& transTableID) {
    // Opened before the check, so the check and the write belong to the same transaction. A throw
    // from either leaves the scope without reaching Commit.
    TTransactionScope scope(*table.Database());
    // Unlinking passes an invalid variant and skips this check, since clearing a link cannot clash
    // with another document.
    if (transTableID.isValid() &&
        LinkedElsewhere(*table.Database(), transTableID.toInt(), table.FieldByName(QStringLiteral("DOCUMENT_TABLE_ID"))->Value()))
        throw std::runtime_error(kLinkedElsewhere.toStdString());
    table.Edit();
    try {
        TField* link = table.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"));
        if (transTableID.isValid())
            link->SetAsInteger(transTableID.toInt());
        else
            link->Clear();
        table.Post();
    } catch (...) {
        // Takes the table out of edit mode before the error goes on, so the screen is not left
        // with a half-made change.
        table.Cancel();
        throw;
    }
    scope.Commit();
}

bool IsLinked(TDataSet& table) {
    TField* link = table.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"));
    // Null and 0 both count as unlinked.
    return !link->IsNull() && link->AsInteger() != 0;
}

} // namespace

void TCustORVUMemberHelperForm::IMHLinkDocToActivity() {
    if (!form_ || !form_->DocumentManager)
        return;
    TtvnSQLDataSet& table = *form_->DocumentManager->DocumentTable();
    if (!table.Active() || table.IsEmpty())
        return;
    // The question is put only when a link would be replaced; an unlinked document goes straight
    // on.
    if (IsLinked(table) &&
        MessageDlg(QStringLiteral("This document is already linked to a Membership Activity.  If you proceed, this link will "
                                  "be replaced with the most recent membership activity, if one exists.  Continue?"),
                   mtConfirmation, mbYesNo) != mrYes)
        return;
    int key = -1;
    TDataForm* data = DataForm();
    // With no activity to link to, the method ends quietly and an existing link stays as it was.
    // Otherwise WriteActivityLink may still throw, when another document holds the activity by
    // then.
    if (!data || !data->GetDocumentTransTableID(form_->CurrentMemberTableID(), key, false))
        return;
    WriteActivityLink(table, key);
}

void TCustORVUMemberHelperForm::IMHUnLinkDocToActivity() {
    if (!form_ || !form_->DocumentManager)
        return;
    TtvnSQLDataSet& table = *form_->DocumentManager->DocumentTable();
    if (!table.Active() || table.IsEmpty())
        return;
    // Tested before the question, so the user is not asked to confirm removing a link that does
    // not exist. Unlike the closed or empty table above, this case is reported by an exception.
    if (!IsLinked(table))
        throw std::runtime_error("This document is not currently linked to any activity");
    if (MessageDlg(QStringLiteral("This will remove the link between this document and the associated membership activity, "
                                  "continue?"),
                   mtConfirmation, mbYesNo) != mrYes)
        return;
    // The invalid variant tells WriteActivityLink to set the link to null rather than to 0.
    WriteActivityLink(table, QVariant());
}

void TCustORVUMemberHelperForm::IMHEmailClick() {
    if (!form_ || !form_->DocumentManager)
        return;
    TtvnSQLDataSet& table = *form_->DocumentManager->DocumentTable();
    // An empty or closed list throws here, whereas linking and unlinking return quietly in that
    // case.
    if (!table.Active() || table.IsEmpty())
        throw std::runtime_error("No document available");
    throw ENotInThisBuild(NotInThisBuildText(QStringLiteral("The letters e-mail screen (\"Send Email\"), which would mail ") +
                                             form_->DocumentManager->CurrentDocumentFile() + QStringLiteral(",")));
}
