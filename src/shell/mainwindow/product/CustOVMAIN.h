#pragma once
// The product layer of the main window: the forms toolbar and the product's feature menus (members,
// financial, other, and its own reports and tools), the one-shot start-up timer that runs the period
// start-up and opens the screens the user chose, the hooks through which the edition layers run their
// start-up checks, the guard that keeps the member screen and the payment screen from editing one
// member at once, the opening of the payment screen on the last batch, and the runners of a saved
// automatic charge or activity by its code.
//
// The screens themselves belong to the feature subsystems, which register their classes with the
// form registry; an item whose screen is not registered says that it is not in this build yet.
// ProductScreenClasses lists every screen the product's menus open.
#include "shell/ShellExport.h"
#include "shell/mainwindow/CustMAIN.h"
#include "shell/mainwindow/product/MemberDuesReconciler.h"

#include <QPointer>
#include <QStringList>

class QMenu;
class QTimer;
class QToolBar;

class OSTRIVO_SHELL_EXPORT TCustomOVMainForm : public TCustomMainForm {
    Q_OBJECT
public:
    explicit TCustomOVMainForm(QWidget* parent = nullptr);
    ~TCustomOVMainForm() override;

    // The screen classes the product's menus and runners open, in the order the product registers
    // them (form classes only).
    static const QStringList& ProductScreenClasses();
    // Those of them that no subsystem of this build has registered.
    static QStringList MissingProductScreens();

    // --- state
    bool InTBButtonClick = false;
    // The option screen's period start-up went well (true until the start-up timer ran it).
    bool PeriodStartupOK = true;
    TMemberDuesReconciler& Reconciler() { return reconciler_; }

    // --- components
    QTimer* Timer1 = nullptr;
    QToolBar* FormsToolbar = nullptr;
    QMenu* MemberButtonPopup = nullptr;
    QMenu* MembersMenu = nullptr;
    QMenu* FinancialMenu = nullptr;
    QMenu* OtherMenu = nullptr;

    // --- the operations of this layer (the edition layers override some)
    // The edition's start-up gates, then, on the first show only, the start-up timer.
    virtual void StartupCheck();
    virtual void StartupGates() {}
    virtual bool IsPracticeFirstLogin() { return false; }
    void AddOptionsToValidationList() override;
    void SetupTBButtons() override;

    // --- services of the product's screens
    // Opens the payment screen; the first time on the last batch used, with no transaction.
    void OpenDuesActivityForm();
    // The member and payment screens report being activated, entering edit mode or having saved the
    // member `memberTableID` (-1: none). Refusing an edit raises the silent abort.
    void KeepMemberAndDuesReconciled(QWidget* senderForm, bool saving, int memberTableID, bool editing);
    // Runs one saved automatic activity or charge by its code. An unknown code raises "Batch Activity
    // (<code>) has not been properly set up.  Please call for support." ("Batch Charge (" for charges).
    void RunMeAnAutoActivity(const QString& code);
    void RunMeAnAutoCharge(const QString& code);
    // The printer set-up's test print of the job "Screen Prints".
    void PrinterControlTestPrint(const QString& jobType);

    // --- commands
    void MembersClick();
    void MemberForm2Click();
    void ShowMemberFormClick();
    void PaymentsClick();
    void BatchesClick();
    void DirectoryClick();
    // With `askedByUser` the scheduler says so when nothing is due.
    void ProcessesClick(bool askedByUser);
    void FlexImportClick();
    void StandardReports1Click();
    void OptionsClick() override;
    void RefreshFormClick() override;
    void RecordsMenuOpening() override;
    void ToolbarsMenuOpening();
    void OtherMenuOpening();
    void MemberPopupOpening();
    void ToggleToolbar(QToolBar* toolbar, QAction* item);
    void Employers1Click();
    void MemberContacts1Click();
    void ChargesandRates1Click();
    void AdvancedReport3Click();
    void CrystalReportsClick();

    // The start-up timer's one tick.
    void Timer1Timer();

protected:
    void FormCreate() override;
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    void BuildProductMenus();
    void BuildFormsToolbar();
    void RunAutoBatch(QChar processCode, const QString& kindName, const QString& code, const QString& kind);
    // A re-entry guard of the toolbar and menu commands Members, Payments, Batches and Options.
    bool EnterGuarded();

    TMemberDuesReconciler reconciler_;
    QPointer<QWidget> processForm_;
};
