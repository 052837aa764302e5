#pragma once
// "Edit Communication": one letter, e-mail or message template of "Automatic Letters" — its listing,
// reminder schedule, recipient query, source document, e-mail settings and message, and note settings.
// From here the person edits the source document over the merge data, sends the message and previews
// an HTML message. It edits the list's edited-row data set.
#include "comms/CommsExport.h"
#include "comms/letters/merge/MergeProcess.h"
#include "framework/forms/ProcessEntry.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;
class TDBPictureEdit;
class THTMLPreviewForm;
class TRadioGroup;
class TtvnDBMemo;

class OSTRIVO_COMMS_EXPORT TCustomAutoLetterEditForm : public TProcessEntryForm {
    Q_OBJECT
public:
    explicit TCustomAutoLetterEditForm(QWidget* owner = nullptr);
    ~TCustomAutoLetterEditForm() override;

    QString DatabaseName = QStringLiteral("Ostrivo32Q");
    IMergeProcess::TMergeMethod MergeDocumentFormat = IMergeProcess::mmWord;
    // Both the e-mail and the note pages; each also has its own switch.
    void SetHideEmailAndNotes(bool hide) { HideEmail = HideNotes = hide; }
    bool HideEmail = true, HideNotes = true, HideReminder = false, HideDocument = false, HideType = false;
    bool FWeMadeForm = false;
    // The letter template folder, with a trailing separator.
    QString DocumentDirectory;
    // The text of the last validation.
    QString MessageStr;

    // --- controls
    QWidget* ListingGroup = nullptr;
    TDBPictureEdit* CodeEdit = nullptr;
    TDBPictureEdit* DescriptionEdit = nullptr;
    QComboBox* TypeCombo = nullptr;
    TRadioGroup* MergeTypeGroup = nullptr;
    QWidget* QuerySheet = nullptr;
    QWidget* DocumentSheet = nullptr;
    TDBPictureEdit* SourceFileEdit = nullptr;
    QPushButton* SourceBrowseButton = nullptr;
    QPushButton* SourceNewButton = nullptr;
    QPushButton* SourceEditButton = nullptr;
    TDBPictureEdit* DestinationFileEdit = nullptr;
    QPushButton* DestinationBrowseButton = nullptr;
    QCheckBox* LimitToOneCheck = nullptr;
    QWidget* EmailSheet = nullptr;
    TDBPictureEdit* AddressFieldEdit = nullptr;
    TDBPictureEdit* SubjectEdit = nullptr;
    QCheckBox* AsAttachmentCheck = nullptr;
    QCheckBox* AsHTMLCheck = nullptr;
    QPushButton* PreviewButton = nullptr;
    QPushButton* SendMessageButton = nullptr;
    TtvnDBMemo* MessageMemo = nullptr;
    QWidget* NotesSheet = nullptr;
    QCheckBox* CreateNoteCheck = nullptr;
    QComboBox* NoteTypeCombo = nullptr;
    TtvnDBMemo* NoteTextMemo = nullptr;

    // Shows the HTML preview; default: modally.
    std::function<void(THTMLPreviewForm& preview)> ShowPreview;

    // Applies the Hide switches and the document format to the pages and the file dialogs.
    void SetFormOptions();
    // Letters that write notes get queries that carry the member key.
    virtual void SetupQueryBuilder();
    // Fills MessageStr; true when the letter may be saved.
    bool ValidateLetter();
    // The source document's full name (a bare name lies in the document folder).
    QString FullSourceFile() const;

    void SourceBrowseClick();
    void DestinationBrowseClick();
    void SourceNewClick();
    void SourceEditClick();
    void SendMessageClick();
    void PreviewClick();
    // Shows the letter's listing, flags and look-ups.
    void ShowRecord();

protected:
    void FormShow(QObject* sender) override;
    bool CloseQuery() override;
    void FormClose(QObject* sender, TCloseAction& action) override;

private:
    QString Text(const char* field) const;
    void WriteField(const QString& name, const QVariant& value);
    void LoadTypes();
    void LoadNoteTypes();
    void EditDocument(bool isNew);
    bool Guarded(const std::function<void()>& action);
    TMergeProcessForm* MergeForm() const;
    QString fileFilter_;
    bool showing_ = false;
};

class OSTRIVO_COMMS_EXPORT TAutoLetterEditForm : public TCustomAutoLetterEditForm {
    Q_OBJECT
public:
    explicit TAutoLetterEditForm(QWidget* owner = nullptr) : TCustomAutoLetterEditForm(owner) {
        setObjectName(QStringLiteral("AutoLetterEditForm"));
    }
};
