#pragma once
// The member screen's referral page: the member's registrations on the out-of-work books (inactive
// ones grey, active ones aqua) and the activity history of those registrations (the current
// registration's activities aqua, applicant-level activities inside its active span money green),
// with "Add", "Edit", "Rereg", "Strike", the status button and "Legend". The rules are
// TMemberRegistrationRules'; this page asks the person through its host and re-reads its grids after
// each change. Changes are written at once, each in its own database transaction.
#include "records/RecordsExport.h"

#include <QObject>
#include <QColor>
#include <QStringList>
#include <memory>
#include <vector>

class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;
class IReferralHost;
class TMasterParamsLink;
class TORVUExpMemberForm;
class TtvnDBGrid;
class TtvnDBNavigator;
class TtvnDataSource;
class TtvnSQLDataSet;
class TtvnCustomSQLDataset;

class OSTRIVO_RECORDS_EXPORT TMemberReferralPage : public QObject {
    Q_OBJECT
public:
    TMemberReferralPage(TORVUExpMemberForm& form, QWidget& page);
    ~TMemberReferralPage() override;

    std::unique_ptr<TtvnSQLDataSet> AppRegSDS;
    std::unique_ptr<TtvnSQLDataSet> RegistrationActivitySDS;
    // The applicant's notes, newest first, entered in their grid through the navigator: a new note is
    // dated now, signed with the user's id and shown neither at registration nor at dispatch until
    // ticked.
    std::unique_ptr<TtvnSQLDataSet> ApplicantNoteSDS;
    TtvnDBGrid* ApplicantNoteGrid = nullptr;
    TtvnDBNavigator* ApplicantNoteNavigator = nullptr;
    void IMHApplicantNoteSDSNewRecord();
    // The books the member is qualified for, with "Add Book" and "Delete Book".
    std::unique_ptr<TtvnSQLDataSet> QualifiedBookSDS;
    TtvnDBGrid* QualifiedBookGrid = nullptr;
    QPushButton* QualBookAddBtn = nullptr;
    QPushButton* QualBookDeleteBtn = nullptr;
    void IMHQualifiedBookSDSAfterInsert();
    void IMHQualifiedBookSDSBeforeDelete();
    TtvnDataSource* AppRegSource = nullptr;
    TtvnDataSource* RegistrationActivitySource = nullptr;
    TtvnDBGrid* RegGrid = nullptr;
    TtvnDBGrid* RegActivityHistoryGrid = nullptr;
    QPushButton* RegAddBtn = nullptr;
    QPushButton* RegEditBtn = nullptr;
    QPushButton* RegReregBtn = nullptr;
    QPushButton* RegStrikeBtn = nullptr;
    QPushButton* ReferralStatusBtn = nullptr;
    QPushButton* RegHistLegendBtn = nullptr;
    // The applicant's skills: the edit lists them; its button, and a letter typed in it, open the
    // check list (at the first skill starting with the letter).
    QLineEdit* SkillCustomEdit = nullptr;
    QPushButton* SkillEditBtn = nullptr;
    void IMHEditSkills(QChar key);
    void IMHSkillCustomEditButtonClick();
    void RefreshSkills();
    // The registration's card and receipt, and the detail of its activities.
    QPushButton* RegCardBtn = nullptr;
    QPushButton* RegReportBtn = nullptr;
    QPushButton* HistReportBtn = nullptr;

    // The statements of the registrations and of their activities (parameter Member_Table_ID).
    static QStringList RegistrationSelect();
    static QStringList ActivitySelect();
    // The data sets the page assistant opens with the page.
    std::vector<TtvnCustomSQLDataset*> DataSets() const;
    // The commands that write (all but the reports and the legend) run only while writable: the
    // user's REFERRAL_SECURITY_LEVEL is 2 and the member records are open to the user.
    void SetWritable(bool writable);
    bool Writable() const { return writable_; }
    // The host the rules ask through; the screen's dialogs unless a test sets another.
    void SetHost(IReferralHost* host);

    void IMHRegNavigatorButtonAddClick();
    void IMHRegNavigatorButtonEditClick();
    void IMHRegNavigatorButtonReregClick();
    void IMHRegNavigatorButtonStrikeClick();
    void IMHReferralStatusEditButtonClick();
    void IMHRegHistLegendBtnClick();
    void IMHRegNavigatorButtonCardClick();
    void IMHRegNavigatorReportButtonClick();
    void IMHHistReportNavButtonClick();
    // Re-reads the registrations and their activities, keeping the current registration.
    void IMHRefreshRegActivity();

    // The grid colours (invalid: not coloured).
    static QColor RegistrationColor(const QString& active);
    static QColor ActivityColor(int activityRegistration, const QDateTime& activityDate, int currentRegistration,
                                const QDateTime& regDate, const QDateTime& inactiveDate);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int CurrentMemberTableID() const;
    int CurrentRegistrationTableID() const;
    // Ends a writing command quietly when the page is not writable.
    void RequireWritable() const;
    void Run(void (TMemberReferralPage::*action)());
    TORVUExpMemberForm& form_;
    std::unique_ptr<IReferralHost> dialogHost_;
    IReferralHost* host_ = nullptr;
    std::vector<std::unique_ptr<TMasterParamsLink>> links_;
    bool writable_ = true;
    std::unique_ptr<TtvnDataSource> qualifiedSource_;
    std::unique_ptr<TtvnDataSource> noteSource_;
};
