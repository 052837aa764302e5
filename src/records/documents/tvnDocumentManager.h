#pragma once
// TtvnDocumentManager: the panel a record screen puts on a page to show and manage the documents of
// its current record, files and web links.
//
// - smTable: one row per document in a document table (DOCUMENT, REQUEST_DOCUMENT) keyed by the
//   master's key; with CentralDocuments added files are copied into the one storage folder.
// - smFolder: each record owns a folder under the storage folder, named by one of its fields; the
//   panel lists it, and deleted files go into its "Deleted" subfolder.
//
// Files are copied with a progress dialog that can abort, and "deleted" files go to the desktop
// trash: a file that cannot go there stays where it is. A file is removed or moved only when its
// path, resolved, lies inside the storage folders; a row naming any other file is refused so. What the panel asks of a person goes through
// message dialogs and the document manager's host (file choice, opening addresses), which tests
// replace.
#include "records/RecordsExport.h"
#include "framework/controls/MemberPhoto.h"
#include "records/documents/DocumentFileNameDlg.h"
#include "records/documents/DocumentFileNames.h"

#include <QFrame>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QMimeData;
class QPushButton;
class TDataSource;
class TDataSet;
class TMasterParamsLink;
class TtvnDBGrid;
class TtvnDBNavigator;
class TtvnDataSource;
class TtvnSQLDataSet;

enum TtvnStorageMode { smTable, smFolder };
enum TtvnDocumentSortType { dstDateAscending, dstDateDescending, dstTypeAndDate, dstUserAndDate, dstCustom };

// What the document manager asks outside itself. The defaults: the desktop's file dialog and
// QDesktopServices; tests install their own.
class OSTRIVO_RECORDS_EXPORT IDocumentManagerHost {
public:
    virtual ~IDocumentManagerHost() = default;
    // Files to add; empty when cancelled.
    virtual QStringList ChooseFiles(QWidget* parent, const QString& title, const QString& startFolder, bool many);
    // Opens a file (with its program), a folder or a web address.
    virtual bool OpenUrl(const QUrl& url);
};
OSTRIVO_RECORDS_EXPORT IDocumentManagerHost& DocumentManagerHost();
// Null restores the default; the caller keeps ownership.
OSTRIVO_RECORDS_EXPORT void SetDocumentManagerHost(IDocumentManagerHost* host);

class OSTRIVO_RECORDS_EXPORT TtvnDocumentManager : public QFrame, public TMemberDocumentsPanel {
    Q_OBJECT
public:
    explicit TtvnDocumentManager(QWidget* parent = nullptr);
    ~TtvnDocumentManager() override;

    // --- configuration (set before Active)
    QString DatabaseName;
    TtvnDocumentSortType SortType = dstDateAscending;
    // The order of dstCustom ("A;B"); empty means the key and the date.
    QString IndexFieldNames;
    QString TableName = QStringLiteral("DOCUMENT");
    QString KeyFieldName;
    QString PathFieldName = QStringLiteral("DOCUMENT_PATH");
    QString DocumentFieldName = QStringLiteral("FILE_NAME");
    QString DescriptionFieldName = QStringLiteral("DESCRIPTION");
    QString DateFieldName = QStringLiteral("DOCUMENT_DATE");
    QString TypeFieldName = QStringLiteral("DOCUMENT_TYPE_CODE");
    QString UserFieldName;
    bool AutoStampUserName = true;
    QString TypeLookupTableName;
    // Extra grid columns: "FIELD;Title" or "FIELD".
    QStringList DisplayFields;
    // Grid columns added after the document columns, in the grid's "FIELD\twidth\ttitle" form.
    QStringList ExtraGridColumns;
    // The SELECT of the document table; empty means the plain one on TableName.
    QString SelectText;
    TDataSource* MasterSource = nullptr;
    QString DocumentSearchDirectory;
    const QString& DocumentStorageDirectory() const { return storageDirectory_; }
    void SetDocumentStorageDirectory(const QString& folder);
    QString AlternativeDocumentsFolder;
    bool CentralDocuments = false;
    TtvnStorageMode StorageMode() const { return storageMode_; }
    void SetStorageMode(TtvnStorageMode mode);
    int FileNameLength = records::documents::kDefaultFileNameLength;
    bool ScanningEnabled = false;
    bool AllowColorScanning = true;
    bool AllowScanSnap = false;
    bool ScanSnap() const { return scanSnap_; }
    // Raises while AllowScanSnap is off (switching off never raises).
    void SetScanSnap(bool on);
    bool SkipPrefix = false;
    bool SilentMode = false;
    QString SilentModeFileName;
    QString DefaultUser;
    QString DefaultTypeCode;
    QStringList CentralDocsAlert;
    int Tag = 0;
    bool AllowFileNameEdit = false;
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on);
    bool TableRecordLock() const { return recordLock_; }
    void SetTableRecordLock(bool on);
    // The screen's own handlers, run after the manager's.
    std::function<void(TDataSet&)> BeforePost, BeforeDelete, AfterOpen;
    // Replaces the built-in name prefix.
    std::function<void(QString& prefix)> OnGetDocumentNamePrefix;

    bool Active() const override { return active_; }
    TDataSet* DocumentsDataSet() const override;
    void SetActive(bool on);
    void RefreshDataSet();
    void SetupForMode();

    // --- operations
    void AddButtonClick();
    // The files chosen for Add: names over FileNameLength are skipped and reported once.
    void AddFiles(const QStringList& files);
    void ViewButtonClick();
    void EditButtonClick();
    void DeleteButtonClick();
    void ScanButtonClick();
    void OpenFileLocationMenuClick();
    void TypeFilterChosen(int index);
    // Attaches dropped files; data without a file is not available here.
    void DropDocuments(const QMimeData& data);
    // Copies a file into the storage folder under a free name (name_1 ... name_10) and records it.
    void AddThisFileToCentralDocuments(const QString& CurrentFilePathAndName, const QString& NewFileName,
                                       const QString& MyDescription, const QString& MyFileType);
    bool AddMeAPhotoFile(const QString& ThisFileName, const QString& PhotoDirectory);
    // Starts a web document row from the web record dialog's fields.
    void AddMeAWebFile(const QString& FileType);
    void MoveThisFile();

    // The folder of the current row (the storage folder when empty) and its file.
    QString CurrentDocumentFile() const;
    // The record's folder in smFolder.
    const QString& RecordFolder() const { return recordFolder_; }

    // --- controls
    TtvnSQLDataSet* DocumentTable() const { return documentTable_.get(); }
    TtvnSQLDataSet* TypeLookupTable() const { return typeTable_.get(); }
    TtvnDataSource* DocumentSource = nullptr;
    TtvnDBGrid* DocumentGrid = nullptr;
    TtvnDBNavigator* DocumentNavigator = nullptr;
    QFrame* BottomPanel = nullptr;
    QPushButton* AddButton = nullptr;
    QPushButton* ViewButton = nullptr;
    QPushButton* EditButton = nullptr;
    QPushButton* ScanButton = nullptr;
    QPushButton* DeleteButton = nullptr;
    QPushButton* RefreshButton = nullptr;
    QLabel* TypeFilterLabel = nullptr;
    QComboBox* TypeFilter = nullptr;
    QCheckBox* WebCheckBox = nullptr;
    QListWidget* DocumentFileListBox = nullptr;
    QLabel* NoDocumentsPanel = nullptr;
    QLabel* NoKeyPanel = nullptr;
    QMenu* PopupMenu = nullptr;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct TAddedRow {
        QString folder, fileName, description, type;
    };
    void BuildControls();
    void BindTable();
    // The seven orders of the rows, each led by the key, and the one SortType puts in force.
    void BuildIndexes();
    void ApplyLockRules();
    void UpdateButtons();
    void EvaluateRecordFolder();
    void RereadFolder();
    // The common step of adding one file: false when nothing was added.
    bool AddOneFile(const QString& source, bool move, const QString& targetFolder, bool focusDescription,
                    const QString& description, const QString& type);
    // Copies (or moves) with the progress dialog; false when aborted or failed (after saying so).
    bool TransferFile(const QString& source, const QString& target, bool move);
    void PostNewRow(const TAddedRow& row);
    void ChooseFolder();
    // True when the path, resolved, lies inside one of the storage folders (the storage folder as
    // first set, the one chosen, the alternative one).
    bool InStorage(const QString& path) const;
    // Says so and aborts unless the path, resolved, lies inside `folder` and a storage folder: every
    // file the manager deletes, moves or writes over must.
    void RefuseOutsideFolder(const QString& path, const QString& folder, const QString& doing) const;
    QString KeyText() const;
    TDocumentDetailsRequest DetailsRequest(const QString& sourceName, bool scan) const;
    QList<QPair<QString, QString>> TypeRows() const;
    bool IsWebRow() const;
    QString FieldText(const QString& name) const;

    std::unique_ptr<TtvnSQLDataSet> documentTable_;
    std::unique_ptr<TtvnSQLDataSet> typeTable_;
    std::unique_ptr<TMasterParamsLink> masterLink_;
    QString storageDirectory_;
    QString recordFolder_;
    QString chosenFolder_, firstFolder_;
    TtvnStorageMode storageMode_ = smTable;
    bool active_ = false;
    bool readOnly_ = false;
    bool recordLock_ = false;
    bool scanSnap_ = false;
    bool noKey_ = false;
};
