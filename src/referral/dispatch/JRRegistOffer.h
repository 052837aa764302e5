#pragma once
// TJRRegListOfferForm ("Process Offers"), the dispatch board: the active registrations of one book in
// book order above the open job requests, each list narrowed by the board's filters (TBoardFilter) as
// set in the display dialog; Offer and Call make an offer through the offer rules, which ask the
// person through this board's message dialogs, record-offer dialog, bid dialog and phone dialer.
// Every refresh keeps the current row and its height in the grid.
#include "referral/ReferralExport.h"
#include "framework/forms/Entry.h"
#include "referral/dispatch/BoardFilter.h"
#include "referral/offer/OfferHost.h"
#include "referral/jobslip/JobSlipForm.h"
#include "referral/offer/OfferRules.h"
#include "shell/mainwindow/ScreenInterfaces.h"

#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QTableWidget;
class TRecordOfferForm;
class TRegDisplayDlg;
class TRegistrationServices;
class TShellContext;
class TJRRegListOfferForm;

// The board's answers: message dialogs, the record-offer dialog (made once, kept by the board), the
// bid dialog and the phone dialer.
class OSTRIVO_REFERRAL_EXPORT TBoardOfferHost : public IOfferHost {
public:
    explicit TBoardOfferHost(TJRRegListOfferForm& board) : board_(board) {}
    bool Ask(const QString& text, TMsgDlgType type) override;
    void Tell(const QString& text, TMsgDlgType type) override;
    bool RecordOffer(TOfferDialogData& data) override;
    bool ChooseBid(const TRegistrantRow& registrant, int& requestTableID) override;
    QString Dial(const QString& homePhone, const QString& mobilePhone) override;

private:
    TJRRegListOfferForm& board_;
};

class OSTRIVO_REFERRAL_EXPORT TJRRegListOfferForm : public TEntryForm, public IDispatchScreen {
    Q_OBJECT
public:
    // On the program's data module; a test may pass a context of its own.
    explicit TJRRegListOfferForm(QWidget* owner = nullptr, TShellContext* context = nullptr);
    ~TJRRegListOfferForm() override;

    // --- IDispatchScreen
    void GetLastFormSetting() override;
    bool RequestPanelVisible() const override;
    void ShowRequestSide(int splitterHeight) override;
    bool RequestsOpen() const override { return requestsOpen_; }
    void OpenRequestStuff() override;
    void UpdateChoiceForm(bool ForceRefresh) override;
    void MarkRegistrantsChanged(const QString& book, int bookNumber, bool force) override;
    void MarkRequestsChanged(const QString& book) override;

    void SaveDisplaySettings();
    // The refresh operation; `fromOffer` leaves the request list as it is.
    void ApplyDisplayChoices(bool fromOffer, bool Force);
    // Reads the registrants again, keeping the current one (or the nearest after it) at its height.
    void RefreshRegistrantsInPlace();
    void RefreshRequests(bool Requery);
    void RefreshClick();
    void ModifyClick();
    void OfferButtonClick(bool viaCall = false);
    void CallButtonClick();
    void HideRequests(bool hide);
    // The out-of-work list ("RegList.mrw") and the open requests ("Request.mrw") with the board's
    // book, number, status and region choices.
    void ReportClick();
    void RequestReportClick();
    // The batch strike screen on the board's book; the list is read again after it.
    void StrikesClick();
    // "&Find": the applicant search, then the found registration shown (FindFound).
    void FindClick();
    // A registration found by the search: the board switches to its book (and number, when it shows
    // one), to all statuses when it is not available, and makes it the current row.
    void FindFound(int registrationTableID, const QString& book, int bookNumber, bool available);
    // "Add Temp Phone#" on the current registrant; a number too long is refused with a word.
    void AddTempPhoneClick();
    // Double clicks: the member screen on the registrant's member, the request screen on the request.
    void RegistrantDoubleClick();
    void RequestDoubleClick();
    // The "Sign Date" title: the customize-field dialog for the sign date's display.
    void SignDateTitleClick();
    // The date-time form of the "Sign Date" column.
    QString SignDateFormat = QStringLiteral("MM/dd/yyyy hh:mm");
    // The checks when the board is shown: too few future holidays (with web bidding), too few re-sign
    // periods (re-sign rule 1); each offers to edit its table.
    void ShowChecks();

    // The day's availability list (with UseAppAvailability): the registrant pop-up's items and the
    // marks and colours of the rows.
    void PrepareRegPopup();
    void AddToAvailableClick();
    void RemoveFromAvailableClick();
    void ShowWebBidsClick();
    void EnterBidsClick();
    QMenu* RegPopup = nullptr;
    QAction* AddAvailableItem = nullptr;
    QAction* RemoveAvailableItem = nullptr;
    QAction* ShowWebBidsItem = nullptr;
    QAction* EnterBidsItem = nullptr;
    // The opening applies the scheduled status changes that have come due.
    void ApplyDueStatusChanges();

    // The rows shown and the current ones (null when a list is empty).
    const std::vector<TRegistrantRow>& ShownRegistrants() const { return shownRegistrants_; }
    const std::vector<TRequestRow>& ShownRequests() const { return shownRequests_; }
    const TRegistrantRow* CurrentRegistrant() const;
    const TRequestRow* CurrentRequest() const;
    bool LocateRegistration(int registrationTableID);
    bool LocateRequest(int jobRequestTableID);

    TBoardFilter Filter;
    int CurrentBookNumber = 0;
    bool AppRefreshNeeded = false;
    bool ReqRefreshNeeded = false;
    bool ShowEmpNameOnDispatchGrid = false;
    bool UseAutoDial = false;
    bool MakeOfferAfterDial = false;
    TOfferResult LastOffer;
    // The job slip after a dispatch (option PrintJobSlip), made on first use.
    std::unique_ptr<IJobSlipHost> SlipHost = std::make_unique<TDialogJobSlipHost>();
    std::unique_ptr<TJobSlipForm> JobSlip;
    void ProduceJobSlip(int memberTableID, int requestTableID, int empHisID);

    TRegDisplayDlg* DisplayDlg = nullptr;
    TRecordOfferForm* RecordOfferDlg = nullptr;
    TRecordOfferForm& RecordOfferForm();
    TOfferRules& Rules() { return *rules_; }
    TShellContext& Context() { return *context_; }

    QLabel* StatusLabel;
    QLabel* RequestLabel;
    QPushButton* ModifyBtn;
    QTableWidget* RegGrid;
    QTableWidget* RequestGrid;
    QWidget* RequestPanel;
    QSplitter* Splitter;
    QPushButton* FindBtn;
    QPushButton* RefreshBtn;
    QPushButton* ReportBtn;
    QPushButton* CallBtn;
    QPushButton* OfferBtn;
    QPushButton* CloseBtn;
    QPushButton* HideRequestsBtn;
    QPushButton* StrikesBtn;
    QPushButton* ReqReportBtn;

protected:
    void FormShow(QObject* sender) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The board's book lists and regions, into the display dialog.
    void FillDisplayLists();

private:
    // The Find button, the grids' double clicks, the registrant pop-up and the sign date's title.
    void ConnectRecordActions();
    void ReadDialogChoices(bool& reopenApplicants, bool& reopenRequests);
    void ShowRegistrants();
    void ShowRequests();
    void UpdateStatusLabel();
    void BuildRegPopup();
    // The marks of the loaded rows from the day's availability list, and the shown rows' colours.
    void MarkAvailability();
    void ColourRegistrantRows();
    void AfterOffer(const TRegistrantRow& offered, int requestTableID, const TOfferResult& result);

    TShellContext* context_;
    std::unique_ptr<TRegistrationServices> services_;
    std::unique_ptr<TBoardOfferHost> host_;
    std::unique_ptr<TOfferRules> rules_;
    std::vector<TRegistrantRow> registrants_;
    std::vector<TRegistrantRow> shownRegistrants_;
    std::vector<TRequestRow> requests_;
    std::vector<TRequestRow> shownRequests_;
    QString loadedBook_;
    int loadedNumber_ = -1;
    bool requestsOpen_ = false;
};
