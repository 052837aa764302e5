#pragma once
// The global merge form: never shown, one instance created by the main window. It reads one letter
// (a row of the letter table), builds and opens the letter's merge query, produces the output with the
// RTF letter engine and writes a member note per recipient. Screens reach it through IMergeProcess
// and, inside this library, through its own operations.
#include "comms/CommsExport.h"
#include "comms/forms/EmailFormHost.h"
#include "db/access/NoBDEDataSets.h"
#include "platform/data/DataSource.h"
#include "shell/mainwindow/ScreenInterfaces.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class TRadioGroup;
class TmsWordMerge;
class TCusttvnEmailForm;

// A group merge query without rows; callers catch it by class.
class OSTRIVO_COMMS_EXPORT ENoRecordsInQuery : public std::runtime_error {
public:
    explicit ENoRecordsInQuery(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// A merge that cannot go on; the message is the one a person reads.
class OSTRIVO_COMMS_EXPORT EMergeError : public std::runtime_error {
public:
    explicit EMergeError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

class TClientDataSet;
class TDataSet;
// Copies the current row of `data` into `row`, made anew with the same fields, none required.
OSTRIVO_COMMS_EXPORT void CopyCurrentRow(TDataSet& data, TClientDataSet& row);

enum TfmsMergeOptions { fmsNoMerge = 0, fmsPreview = 1, fmsPrint = 2, fmsNew = 3, fmsEmail = 4, fmsEmailPreview = 5 };
enum TMergeType { mtIndividual = 0, mtGroup = 1 };

class OSTRIVO_COMMS_EXPORT TMergeProcessForm : public QWidget, public IMergeProcess {
    Q_OBJECT
public:
    TMergeProcessForm();
    ~TMergeProcessForm() override;

    // --- settings of the owner (IMergeProcess)
    void SetMergeMethod(TMergeMethod method) override { MergeMethod = method; }
    void SetDocumentDirectory(const QString& folder) override;
    void SetQueryDirectory(const QString& folder) override { QueryDirectory = folder; }
    void SetNoteStaffCode(const QString& staffCode) override { NoteStaffCode = staffCode; }
    void SetDatabaseName(const QString& alias) override;
    void SetLetterTableName(const QString& table) override;
    void ChooseAndMergeLetter(const QString& typeCode, const QString& whereCondition) override;
    void MergeLetter(const QString& autoLetterCode, const QString& whereCondition, int option) override;
    QString CurrentLetterCode() const override { return AutoLetterCode; }

    TMergeMethod MergeMethod = mmRTF;
    QString DatabaseName = QStringLiteral("Ostrivo32Q");
    QString DocumentDirectory;
    QString QueryDirectory;
    QString NoteStaffCode;
    QString LetterTableName = QStringLiteral("Auto_Letter");
    QString EMailFrom;

    // --- the current letter (SetAutoLetterInfo)
    QString AutoLetterCode, Description, LetterTypeCode, SourceFile, QueryFile, QueryText, AddressFieldName,
        SubjectLine, NoteTypeCode, NoteText, MessageText;
    bool AsAttachment = false;
    bool CreateNote = false;

    // --- the run
    TfmsMergeOptions Option = fmsPreview;
    TMergeType MergeType = mtIndividual;
    QString SQLText;
    int FRowsInQuery = 0;

    TQuery AutoLetterQuery;
    TQuery AutoLetterListQuery;
    TQuery MergeQuery;
    TDataSource MergeSource;
    // The word-processor merge, made on first use and kept.
    std::unique_ptr<TmsWordMerge> Merge;
    // Files attached to every mail of an e-mail run.
    QStringList AdditionalAttachmentList;
    // Who answers the e-mail forms' questions (editing a mail before it goes); the screen when null.
    std::shared_ptr<IEmailFormHost> EmailFormHost;
    // Makes the e-mail form of a run; the program's form (its settings in the user's options) when
    // not set.
    std::function<std::unique_ptr<TCusttvnEmailForm>()> EmailFormFactory;
    // The controls lent to "Letter Choices". "Force Merge (Advanced)": an individual merge drops the
    // letter query's own WHERE clause.
    QComboBox* LetterCombo = nullptr;
    TRadioGroup* MergeToGroup = nullptr;
    QLabel* EmailPreviewNote = nullptr;
    QLabel* EmailValidNote = nullptr;
    QCheckBox* PreviewCheck = nullptr;
    QCheckBox* CreateNoteCheck = nullptr;
    QCheckBox* ForceMergeCheck = nullptr;
    QCheckBox* SaveToDocsCheck = nullptr;
    bool SaveToCentralDocs = false;
    bool NoteAllowed = false;
    bool CloseWordOnExit = false;
    bool DefaultAllowUserEdit = true, DefaultReadReceipt = false, DefaultDeliveryReceipt = false;
    QString WhereCondition;

    void SetupQueries();
    // Loads the letter; raises EMergeError "Auto Letter code "…" not found" unless exactly one row.
    void SetAutoLetterInfo(const QString& code);
    void SetSQLText(bool askForParams);
    void SetupIndividualMergeQuery(const QString& whereCondition);
    void SetupGroupMergeQuery(bool limitToOneRecordResult);
    void SetupGroupMergeQuery(const QString& fieldsToAdd, bool limitToOneRecordResult);
    void SetAndTestMergeQuery(const QString& querySql);
    // Produces the output of Option over the open merge query; notes follow once the output exists.
    void RunMerge(const QString& saveAs = QString());
    // The letters of a type (and another) offered by "Letter Choices", individual ones only once the
    // table is known to have MERGE_TYPE.
    void SetupAutoLetterList(const QString& typeCode, const QString& additionalTypeCode = QString());
    // "Letter Choices": the letter and how to merge it; anything but OK is a silent abort.
    void AskIndividualMergeQuestions(bool allowSaveToCentralDocs, bool forceSaveToCentralDocs,
                                     bool defaultSaveToCentralDocs);

    // One member note per row of the merge query, written in one transaction.
    void CreateNotes();
    // The notes this form has written; a caller compares it around a run to learn whether the run
    // wrote any.
    int NotesWritten = 0;
    // One e-mail with the letter's message text to every address of its query (BCC when asked).
    void SendEMailMessage(const QString& typeCode, bool allowEmailEdit, bool useBCC, bool html);
    // The mail status handler of the e-mail runs: an error box naming the recipient.
    void EmailError(const QString& recipientAddress, const QString& message, const QString& status,
                    const QString& recipientName);

    // The letter's code between double quotes, as the messages show it.
    QString QuotedCode() const;
    // The folder the merged files are written to: the process's own, which only its user can open.
    static QString TemporaryFolder();

private:
    void BuildLetterChoiceControls();
    void LetterChosen();
    void UpdatePreview();
    bool listHasMergeType_ = false;
    QString FullName(const QString& name, const QString& folder) const;
    void RunRTF();
    void RunWord(const QString& saveAs);
    void RunEditor();
    // One mail per addressed row; `preview` lets the person see the row's mail (with its merged
    // letter attached) before it goes.
    void RunEmail(bool preview);
    // The members of the rows (the notes' keys), read before anything is sent.
    std::vector<int> MemberKeys();
    void WriteNotes(const std::vector<int>& members);
    std::unique_ptr<TCusttvnEmailForm> NewEmailForm();
};
