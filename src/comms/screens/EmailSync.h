#pragma once
// "Email Sync Management": the office's lists at the outside e-mail list provider beside the member
// queries that fill them. Opened from the main window's "Manage External Emails"; the option
// "ExternalEmailProvider" chooses the provider ("SendGrid" or "ConstantContact"), and any other value
// is said and the screen closes. The lists grid edits a list's name and query file (a name typed in
// the last, empty row makes a new list at the provider); the members grid shows the chosen list's
// query members; a double click opens the row's member on the member screen.
#include "comms/CommsExport.h"
#include "comms/lists/EmailListSync.h"
#include "framework/forms/Entry.h"

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QToolButton;
class TEmailProvider;

enum TEmailSyncProvider { espConstantContact = 0, espSendGrid = 1 };

class OSTRIVO_COMMS_EXPORT TEmailSyncForm : public TEntryForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TEmailSyncForm(QWidget* owner = nullptr);
    ~TEmailSyncForm() override;

    enum TListColumn { lcName, lcListId, lcQueryFile, lcCount };

    TEmailSyncProvider Provider = espSendGrid;
    TEmailProvider* Helper = nullptr;

    QLabel* TopLabel;
    QTableWidget* ListsGrid;
    QLineEdit* QueryFileEdit;
    QToolButton* QueryFileButton;
    QTableWidget* MembersGrid;
    QPushButton* RefreshButton;
    QPushButton* UpdateOneButton;
    QPushButton* UpdateAllButton;
    QPushButton* ImportStatusButton;
    QCheckBox* LogAllRequestsCheck;
    QLabel* LoadingLabel;
    QProgressBar* Gauge;
    QPlainTextEdit* LogMemo;

    // False when the screen could not open (no provider): it closes by itself.
    bool Opened() const { return sync_ != nullptr; }
    TEmailListSync* Sync() { return sync_.get(); }
    // The list of the current grid row; null for the new row.
    const TEmailSyncList* CurrentList() const;

    void RefreshClick();
    void UpdateOneClick();
    void UpdateAllClick();
    void DeleteListClick();
    void ImportStatusClick();
    void QueryFileButtonClick();
    void ShowMembers();
    // The member of the members grid's row on the member screen.
    void OpenMember(int row);

protected:
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;

private:
    void Log(const QString& line);
    void ShowLists(const QString& currentListId);
    void ListCellChanged(int row, int column);
    void SaveRow(int row);
    bool Guarded(const std::function<void()>& work);

    std::unique_ptr<TEmailProvider> provider_;
    std::unique_ptr<TEmailListSync> sync_;
    bool filling_ = false;
    bool shownOnce_ = false;
};

// "External Email Provider has not been configured.  Please contact TVR Support."
OSTRIVO_COMMS_EXPORT QString ExternalEmailProviderNotConfiguredText();
