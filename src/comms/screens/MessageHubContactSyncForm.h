#pragma once
// "Message Hub Contact Sync": the hub's contacts page by page beside the members they belong to, a
// member chosen by hand for a contact, and "Sync Contacts" writing the linked data back to the hub.
// Opened from the main window's "Push Notifications Contacts Sync"; without a push channel it says so
// and closes. "Login" and "List" show for the database administrator or the administrator role.
#include "comms/CommsExport.h"
#include "comms/screens/MessageHubContactSync.h"
#include "framework/forms/Entry.h"

#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class TRadioGroup;

class OSTRIVO_COMMS_EXPORT TMessageHubContactSyncForm : public TEntryForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TMessageHubContactSyncForm(QWidget* owner = nullptr);
    ~TMessageHubContactSyncForm() override;

    // The columns of the contact grid.
    enum TColumn {
        colId, colName, colEntityID, colApproved, colOptInPush, colOptInSms, colOptInEmail, colDevices,
        colMtid, colFirstName, colLastName, colEmail, colMobilePhone, colOvEntityId, colSearch, colCount
    };

    QTabWidget* PageControl;
    QPushButton* LoginButton;
    QPushButton* ListButton;
    QPushButton* PriorButton;
    QPushButton* NextButton;
    QPushButton* SyncContactsButton;
    TRadioGroup* ListOptionsGroup;
    QLabel* PageLabel;
    QProgressBar* Gauge;
    QTableWidget* ContactGrid;
    QTableWidget* DevicesGrid;
    QPlainTextEdit* LogMemo;

    // The member a person picks for a row: its MEMBER_TABLE_ID, or 0 for none. By default the member
    // search; tests answer it themselves.
    std::function<int()> OnChooseMember;

    TMessageHubContactSync& Sync() { return sync_; }
    // False when the screen could not open (no push channel): it closes by itself.
    bool Opened() const { return opened_; }
    // The Search button of a row.
    QPushButton* SearchButton(int row) const;

    void ListPage(int page);
    void SyncContactsClick();
    void ChooseMemberFor(int row);

protected:
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;

private:
    void ShowRows();
    void ShowRow(int row);
    void ShowDevices(int row);
    void CellChanged(QTableWidgetItem* item);
    bool PendingOnly() const;
    bool Guarded(const std::function<void()>& work);

    TMessageHubContactSync sync_;
    bool opened_ = false;
    bool shownOnce_ = false;
    bool filling_ = false;
};
