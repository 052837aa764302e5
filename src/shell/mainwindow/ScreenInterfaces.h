#pragma once
// What the main window asks of screens that the feature subsystems build. Each subsystem's screen
// answers an interface, itself or through a helper object among its direct children (made by the
// subsystem when it makes the screen), and registers its class with the form registry; the main
// window finds the open form by class name and reaches it through ScreenInterface, so that the shell
// never includes a feature subsystem.
#include "shell/ShellExport.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <memory>

class TClientDataSet;
class TDataSet;

// The member screen (TMemberForm, and TMemberForm2 for a second member).
class OSTRIVO_SHELL_EXPORT IMemberScreen {
public:
    virtual ~IMemberScreen();
    // Checks the address and saves pending changes before another screen takes over; false keeps the
    // user on the member screen.
    virtual bool VerifyAddressAndApplyUpdates() = 0;
    // "SEARCHANDGO" runs the member search and goes to the chosen member; a key goes to that member.
    virtual void GetMemberRecord(const QString& modeOrKey) = 0;
    virtual void UpdateButtonState() = 0;
    virtual void InsertButtonClick() = 0;
    // The shown member's key (MEMBER_TABLE_ID); 0 without a current member.
    virtual int MemberKey() const = 0;
    virtual bool HasCurrentMember() const = 0;
    // The screen's data sets hold changes that can be applied.
    virtual bool CanApplyUpdates() const = 0;
    virtual bool SaveButtonEnabled() const = 0;
    virtual void ClickSaveButton() = 0;
    // Reads the member record again from the database.
    virtual void ClickRefreshButton() = 0;
    // Drops the screen's unsaved edits.
    virtual void CancelEdits() = 0;
};

// A record entry screen with its own refresh ("Refresh Form" asks it instead of refreshing every
// data set of the screen).
class OSTRIVO_SHELL_EXPORT IRefreshableScreen {
public:
    virtual ~IRefreshableScreen();
    virtual void RefreshButtonClick() = 0;
};

// The payment screen (TDuesActivityForm).
class OSTRIVO_SHELL_EXPORT IDuesActivityScreen {
public:
    virtual ~IDuesActivityScreen();
    virtual void OpenBatch(int batchID, bool makeCurrent) = 0;
    // Leaves the screen with no transaction open.
    virtual void StartWithNoTrans() = 0;
    virtual bool FormReadOnly() const = 0;
};

// The dues data module of one open member transaction (TDuesActivityDataForm).
class OSTRIVO_SHELL_EXPORT IDuesActivityData {
public:
    virtual ~IDuesActivityData();
    // Unsaved changes of the open transaction.
    virtual bool ChangesMade() const = 0;
    // The key of the open transaction's member; 0 without one.
    virtual int MemberKey() const = 0;
    // Re-reads the member's details into the open transaction.
    virtual void OpenTransactionDetails() = 0;
    // Re-reads the module's settings from the options.
    virtual void InitializeGlobals() = 0;
    virtual void SetRefreshingDetailsFromMemberFormChanges(bool refreshing) = 0;
};

// The directory screen (TDirectoryForm).
class OSTRIVO_SHELL_EXPORT IDirectoryScreen {
public:
    virtual ~IDirectoryScreen();
    virtual void GetDirectoryRecord(const QString& modeOrKey) = 0;
};

// The process scheduler (TProcessForm).
class OSTRIVO_SHELL_EXPORT IProcessScheduler {
public:
    virtual ~IProcessScheduler();
    // Say so when nothing is due (a run the user asked for).
    virtual void SetNotifyIfNothing(bool notify) = 0;
    virtual void ScanProcesses() = 0;
};

// The bulk-message wizard (TAutoLetterChoiceWizardForm).
class OSTRIVO_SHELL_EXPORT IBulkMessageWizard {
public:
    enum TWizardType { wtMerge = 0, wtEmail = 1, wtSMS = 2, wtPushNotification = 3 };
    virtual ~IBulkMessageWizard();
    virtual void SetWizardType(TWizardType type) = 0;
    // Captions and template list for the type.
    virtual void ReCalibrate() = 0;
};

// The label wizard (TLabelWizardForm).
class OSTRIVO_SHELL_EXPORT ILabelWizard {
public:
    virtual ~ILabelWizard();
    virtual void RunLabel(TDataSet* dataSet, bool single, const QString& templateName, bool showSingleMultipleChoice,
                          bool autoMode) = 0;
};

// The letter merge screen (TMergeProcessForm).
class OSTRIVO_SHELL_EXPORT IMergeProcess {
public:
    enum TMergeMethod { mmWord, mmRTF };
    virtual ~IMergeProcess();
    virtual void SetMergeMethod(TMergeMethod method) = 0;
    virtual void SetDocumentDirectory(const QString& folder) = 0;
    virtual void SetQueryDirectory(const QString& folder) = 0;
    virtual void SetNoteStaffCode(const QString& staffCode) = 0;
    virtual void SetDatabaseName(const QString& alias) = 0;
    virtual void SetLetterTableName(const QString& table) = 0;
    // "Letter Choices" on the letters of the type, then the chosen letter merged for the one record
    // that `whereCondition` selects (built with the letters' key-condition routine).
    virtual void ChooseAndMergeLetter(const QString& typeCode, const QString& whereCondition) = 0;
    // The letter merged with the option (1 preview, 2 print) for the one record `whereCondition` selects.
    virtual void MergeLetter(const QString& autoLetterCode, const QString& whereCondition, int option) = 0;
    // The code of the letter chosen last ("Letter Choices") or loaded last.
    virtual QString CurrentLetterCode() const = 0;
};

// A screen that is bound to the application connection before it shows (the data repair tool).
class OSTRIVO_SHELL_EXPORT IDatabaseBoundScreen {
public:
    virtual ~IDatabaseBoundScreen();
    virtual void InitDatabase(const QString& alias) = 0;
};

// The per-capita preparation screen (TPerCapitaPrepForm): month end and the yearly summary.
class OSTRIVO_SHELL_EXPORT IPerCapitaPrepScreen {
public:
    virtual ~IPerCapitaPrepScreen();
    virtual void SetVersionNumber(const QString& version) = 0;
    virtual void InitializeMonthEndForm() = 0;
    // Builds the yearly financial summary and shows its sheet (the preparation controls hidden).
    virtual void ShowYearlySummary() = 0;
    // The period of its period control.
    virtual QDate Period() const = 0;
};

// The per-capita preparation screen as the receipt-batch screen's Journal uses it: the cash-receipts
// journal of batches chosen among those the batch screen lists.
class OSTRIVO_SHELL_EXPORT IPerCapitaJournalPrep {
public:
    virtual ~IPerCapitaJournalPrep();
    // The batch list (its BatchSDS): a copy of the batch screen's rows, which the screen keeps.
    virtual void SetBatchSDS(std::unique_ptr<TClientDataSet> batches) = 0;
    // Selects the batch in its batch grid (PCPrepBatchGRD).
    virtual void SelectBatch(int batchTableId) = 0;
    // Prepares the cash-receipts journal of the selected batches.
    virtual void InitializeCJ() = 0;
};

// The open receipt-batch screen (TBatchNGoForm) as the per-capita preparation reaches it.
class OSTRIVO_SHELL_EXPORT IReceiptBatchScreen {
public:
    virtual ~IReceiptBatchScreen();
    // The first open period may have changed: the screen reads its periods, list, selection text and
    // buttons again (unless `force`, only when the option no longer holds the period it has);
    // `verbose` tells the person. The preparation calls it (false, true) after storing a new period.
    virtual void CheckForFirstOpenPeriodChange(bool verbose, bool force) = 0;
};

// The referral dispatch screen (TRegListOfferForm): its saved layout and its request side.
class OSTRIVO_SHELL_EXPORT IDispatchScreen {
public:
    virtual ~IDispatchScreen();
    // Applies the screen's saved layout.
    virtual void GetLastFormSetting() = 0;
    virtual bool RequestPanelVisible() const = 0;
    // Shows the offer button and the request panel, and the splitter at `splitterHeight` pixels.
    virtual void ShowRequestSide(int splitterHeight) = 0;
    // The request data set is open.
    virtual bool RequestsOpen() const = 0;
    virtual void OpenRequestStuff() = 0;
    virtual void UpdateChoiceForm(bool value) = 0;
    // The member screen changed a registration of the book and number: the screen reads its
    // registrants again when next used if its current registrant is of that book and number, or in
    // any case with `force`. Nothing by default.
    virtual void MarkRegistrantsChanged(const QString& book, int bookNumber, bool force);
    // The request screen saved a request of the book: the screen reads its requests again when next
    // used if its current request is of that book. Nothing by default.
    virtual void MarkRequestsChanged(const QString& book);
};

// The open dispatch screen, when there is one, marked as above (nothing when none is open).
OSTRIVO_SHELL_EXPORT void FlagDispatchBoardRefresh(const QString& bookName, int bookNumber, bool force);
OSTRIVO_SHELL_EXPORT void FlagDispatchBoardRequests(const QString& bookName);

// The interface of a screen: the form itself, else the first of its direct children that answers it;
// null for none (or no form).
template <class TInterface>
TInterface* ScreenInterface(QObject* form) {
    if (!form)
        return nullptr;
    if (auto* answer = dynamic_cast<TInterface*>(form))
        return answer;
    for (QObject* child : form->children())
        if (auto* answer = dynamic_cast<TInterface*>(child))
            return answer;
    return nullptr;
}
