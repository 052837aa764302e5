#pragma once
// The member screen's "&Job History" page: the member's employment history with its commands —
// "New" (a row for an employer chosen in the employer search), "Employer..." (another employer for
// the row), "Worksite...", "Delete" (with the follow-up of the registration, job request, status
// and current employer), "Terminate" (only while the applicant is working or on a short call),
// "Copy Job", "Job Slip" and "Update member's current employer". Rows are written at once through
// TMemberJobHistoryRules; after each, the applicant's last-dispatch pointer is kept and the member's
// current employer offered (set on the member's row, saved with the screen).
#include "records/RecordsExport.h"

#include <QObject>
#include <QStringList>
#include <memory>
#include <vector>

class QPushButton;
class QWidget;
class IReferralHost;
class TMasterParamsLink;
class TORVUExpMemberForm;
class TtvnDBGrid;
class TtvnDataSource;
class TtvnSQLDataSet;

class OSTRIVO_RECORDS_EXPORT TMemberJobHistoryPage : public QObject {
    Q_OBJECT
public:
    TMemberJobHistoryPage(TORVUExpMemberForm& form, QWidget& page);
    ~TMemberJobHistoryPage() override;

    std::unique_ptr<TtvnSQLDataSet> MemberEmplHistorySDS;
    std::unique_ptr<TtvnSQLDataSet> JobApplicantSDS;
    TtvnDataSource* MemberEmplHistorySource = nullptr;
    TtvnDBGrid* EmploymentHistoryGrid = nullptr;
    QPushButton* EHNewBtn = nullptr;
    QPushButton* EmploymentHistEmployerEditBtn = nullptr;
    QPushButton* WorksiteEditBtn = nullptr;
    QPushButton* EHDeleteBtn = nullptr;
    QPushButton* bbTerminate = nullptr;
    QPushButton* bbCopyJob = nullptr;
    QPushButton* bbPrintJobSlip = nullptr;
    QPushButton* UpdateCurrentEmployerBtn = nullptr;
    QPushButton* ClearEmploymentInfoBtn = nullptr;
    QPushButton* ClearWorksiteBtn = nullptr;

    // The statement of the member's history rows (parameter Member_Table_ID).
    static QStringList HistorySelect();
    // The commands that write run only while writable (REFERRAL_SECURITY_LEVEL 2, member records open).
    void SetWritable(bool writable);
    // The host the rules ask through; the screen's dialogs unless a test sets another.
    void SetHost(IReferralHost* host);

    void IMHNewHistoryRow();
    void IMHEmploymentHistEmployerEditButtonClick();
    void IMHWorksiteEditButtonClick();
    void IMHDeleteHistoryRow();
    void IMHbbTerminateClick();
    void ReplicateLastJob();
    void IMHbbPrintJobSlipClick();
    void IMHUpdateCurrentEmployer();
    // "Clear Employment Info" and "Clear Worksite": asked, then cleared on the member's row (saved
    // with the screen).
    void IMHClearEmploymentInfo();
    void IMHClearWorksiteInfo();
    // The first page's worksite button: one of the member's employer's worksites becomes the member's
    // (saved with the member's row); without an employer it says one must be chosen first.
    void IMHBasicWorksiteCustomEditButtonClick();
    // Re-reads the history and the applicant, keeping the current row, and enables the terminate
    // button by the applicant's status.
    void IMHRefreshJobRelatedDatasets();
    void IMHJobApplicantSDSAfterScroll();

private:
    int CurrentMemberTableID() const;
    void RequireWritable() const;
    int CurrentHistoryID() const;
    QString MemberEmployerCode() const;
    // Sets the member's current employer on the screen's member row (saved with the screen).
    void SetMemberEmployer(const QString& code);
    void SetMemberField(const char* field, const QString& value);
    void OfferCurrentEmployer(const QString& oldCode, const QString& newCode, const QString& newName);
    void Run(void (TMemberJobHistoryPage::*action)());
    TORVUExpMemberForm& form_;
    std::unique_ptr<IReferralHost> dialogHost_;
    IReferralHost* host_ = nullptr;
    std::vector<std::unique_ptr<TMasterParamsLink>> links_;
    bool writable_ = true;
};
