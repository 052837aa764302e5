#pragma once
// The union edition's layer of the main window: the union's month end, the receipt printer jobs with
// their default offsets and test prints, the international office's screens and status service, the
// installation's main directory, the document panels' settings, the Canadian test, the pay-rate
// source letter, the ZIP look-up over the city-state-ZIP table and the menu commands that open the
// union's screens. The express layer (TORVUEXPMainForm) derives from it.
#include "shell/ShellExport.h"
#include "shell/mainwindow/edition/DocumentManagerSettings.h"
#include "shell/mainwindow/product/CustOVMAIN.h"

#include <QByteArray>
#include <QString>
#include <memory>

class TClientDataSet;
class TDataSet;
class TField;
class TtvnSQLDataSet;
class TZipLookupDlg;

// The reply of the international office's member-data status service: live only for status 200 and
// a JSON object "data" whose boolean "isImdLive" is true.
OSTRIVO_SHELL_EXPORT bool ImdLiveFromReply(int status, const QByteArray& body);

class OSTRIVO_SHELL_EXPORT TORVUMainForm : public TCustomOVMainForm {
    Q_OBJECT
public:
    explicit TORVUMainForm(QWidget* parent = nullptr);
    ~TORVUMainForm() override;

    // --- fields
    QString OVMainDir;
    bool ATLSecurity = false;
    // The logged-in user administers the program (see the express layer for how it is decided).
    bool IsAdministrator = false;
    bool DoSystemCouncil = false;
    // The show runs the database maintenance when the database is older than the release.
    bool DoAutoDBMaint = true;
    // 1 the member's pay rates, 2 the job's; anything else none.
    int PayRateSource = 0;
    QString MemberLabelReport;

    // --- the virtual operations of this layer
    virtual void GetOVMainDir(QString& folder);
    virtual void AfterMonthEnd(int /*modalResult*/) {}
    // True when the running version may be used (no gate in this layer).
    virtual bool CheckRequiredVersion(QString& /*message*/) { return true; }
    virtual void SetDocumentManagerOptions(TDocumentManagerSettings& panel);
    virtual void ReSetMonthendMarketingOptions(const QString& /*prompt*/, const QString& /*userName*/) {}
    virtual int DoMonthendMarketingTickler(const QString& /*tickleTime*/) { return 6; }
    // SYSDBA or the administrator role (the express layer adds full system rights).
    virtual bool UserIsAdministrator();
    // The office's State option is a Canadian province or territory.
    virtual bool AreTheyInCanada();

    // --- overrides of the generic slots
    void GetUnionInitials(QString& initials) override { initials = QStringLiteral("ORVU"); }
    void GetDefaultTVNDirectoryPath(QString& path) override;
    void RestoreOptionFormPosition() override {}
    bool BarCodeScanningEnabled() override;

    // --- services
    QString PayRateSourceLetter() const;
    // The international office's member-data service is live; never raises (any failure: false).
    bool IMDIsLive() { return IMDIsLiveAt(ImdStatusUrl()); }
    // The same against a given address (empty: false).
    static bool IMDIsLiveAt(const QString& url);
    // The status service's address: the service endpoints' InternationalOfficeRoot + "/OVX/ImdStatus";
    // empty when not set.
    static QString ImdStatusUrl();
    // Finds city, state and country of a ZIP and writes them into the target record (left in edit
    // mode). Without `forceDialog` only a ZIP of exactly one row is taken; with it the look-up dialog
    // is shown, where the user may also add a ZIP.
    bool GetZipLookupValue(const QString& zipValue, const QString& cityValue, TDataSet* targetDataset, TField* zipField,
                           TField* plus4Field, TField* cityField, TField* stateField, TField* countryField,
                           TField* islandField, bool forceDialog);
    // The city-state-ZIP data set (opened on first use).
    TClientDataSet& CityStateZipBDS();
    // Runs on the look-up dialog before it shows (tests drive it); unset: nothing.
    std::function<void(TZipLookupDlg& dialog)> OnZipDialogShown;
    int OpenOfficerForm();
    void MemberSearchDlgInsertBtnClick();
    // The printer set-up's "Default" and "Test Print" buttons.
    void PrinterControlDefaultAdjust(const QString& jobType, TField* top, TField* left);
    void PrinterControlTestPrint(const QString& jobType);
    // Prints the test receipt of a receipt job; the dues entry subsystem installs it. Unset: the
    // command says that receipts are not in this build yet.
    static void SetTestReceiptPrinter(std::function<void(const QString& jobType)> printer);

    // --- commands
    void MonthEnd1Click();
    void CardScanSettingsClick();

protected:
    void FormCreate() override;
    void FormShow() override;
    // The command of the database maintenance item (the express layer gives its own).
    virtual void DatabaseMaintenanceClick(bool fromMenu);
    // Replaces the printer job list with this layer's.
    virtual void SetupPrinterJobs();
    // A remote desktop session is running the program (never here).
    virtual bool InRemoteSession() const { return false; }

private:
    void BuildEditionMenus();

    std::unique_ptr<TtvnSQLDataSet> cityStateZip_;
};
