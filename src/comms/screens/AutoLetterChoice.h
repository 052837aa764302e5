#pragma once
// "Automatic Letters": the letters, e-mail and message templates, filtered by type and merge kind;
// "Send" edits a letter's source, previews, prints or e-mails its merged documents, or e-mails its
// message to every recipient, through the program's one letter merge form.
#include "comms/CommsExport.h"
#include "comms/letters/merge/MergeProcess.h"
#include "framework/forms/ListChoiceEntry.h"
#include "shell/mainwindow/ScreenInterfaces.h"

#include <QStringList>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QMenu;
class QToolButton;
class QWidget;
class TRadioGroup;
class TtvnSQLDataSet;
struct TAutoLetterFacts;

class OSTRIVO_COMMS_EXPORT TCustomtvnAutoLetterChoiceForm : public TListChoiceEntryForm {
    Q_OBJECT
public:
    explicit TCustomtvnAutoLetterChoiceForm(QWidget* owner = nullptr);
    ~TCustomtvnAutoLetterChoiceForm() override;

    QString DatabaseName = QStringLiteral("Ostrivo32Q");
    IMergeProcess::TMergeMethod MergeDocumentFormat = IMergeProcess::mmWord;
    QString EMailFrom;
    QString QueryFolder;
    bool HideNotes = false, HideEmail = false, HideReminder = false, HideEMailMerge = false, HideDocument = false,
         HideType = false, HideMergeType = false;
    QStringList AdditionalAttachmentList;
    bool FWeMadeForm = false;
    // Set when the database lacks the letter table or one of its columns: the screen does not open.
    QString SchemaProblem;

    // --- controls
    QWidget* DisplayPanel = nullptr;
    QCheckBox* DisplayTypeCheck = nullptr;
    QComboBox* TypeCombo = nullptr;
    TRadioGroup* MergeTypeGroup = nullptr;
    QToolButton* SendTB = nullptr;
    QMenu* SendMenu = nullptr;
    QAction* EditSourceItem = nullptr;
    QAction* PrintItem = nullptr;
    QAction* PreviewItem = nullptr;
    QAction* EmailMessageItem = nullptr;
    QAction* EmailMergeItem = nullptr;

    TtvnSQLDataSet& AutoLetterSDS() { return *edit_; }
    TtvnSQLDataSet& AutoLetterLookupSDS() { return *view_; }

    // The selected letter's code; empty when none is.
    QString SelectedCode() const;
    // Rebuilds the list from the filters.
    void FilterList();
    // Loads the selected letter into the merge form and sets the actions; false when none is selected.
    bool UpdateMenu();
    // One of the merge actions on the selected letter; an error is shown and ends the action.
    void RunLetter(TfmsMergeOptions option);
    // "Email &Message": the letter's message to every address of its query.
    void SendMessageToAll();
    // "Send" itself, or a double click: the preview when it is offered.
    void SendTBClick();
    // The program's letter merge form (made by the main window when needed).
    TMergeProcessForm* MergeForm() const;

    // Runs the action; an error is shown and a silent abort ends quietly. True when it ran through.
    bool Shown(const std::function<void()>& action);

protected:
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    // Whether making the merge form asks for the word processor first.
    virtual bool WordProcessorCheck() const { return true; }

private:
    void BuildDisplayPanel();
    void BuildSendButton();
    void LoadTypes();
    void UpdateSendButton();
    TAutoLetterFacts LetterFacts(const TMergeProcessForm& merge) const;
    void AdvanceNextPrintDate(const QString& code);
    std::unique_ptr<TtvnSQLDataSet> edit_;
    std::unique_ptr<TtvnSQLDataSet> view_;
    bool loaded_ = false;
};

class OSTRIVO_COMMS_EXPORT TCustomAutoLetterChoiceForm : public TCustomtvnAutoLetterChoiceForm {
    Q_OBJECT
public:
    explicit TCustomAutoLetterChoiceForm(QWidget* owner = nullptr);

protected:
    void FormShow(QObject* sender) override;
};

class OSTRIVO_COMMS_EXPORT TAutoLetterChoiceForm : public TCustomAutoLetterChoiceForm {
    Q_OBJECT
public:
    explicit TAutoLetterChoiceForm(QWidget* owner = nullptr);

protected:
    void FormShow(QObject* sender) override;
};
