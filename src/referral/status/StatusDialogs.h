/*
 * Two modal-style Qt dialogs that put one applicant's re-sign or status change in front of a
 * person and pass his input to a rules object. Each form owns its services, a message host and the
 * rules, and the rules do the database work. GetApplicant has to load an applicant before
 * ResignClick or OKClick has anyone to act on. Refusals and errors come back through the host's
 * Tell.
 */
#pragma once
// TReregDialogueForm ("Re-Register Applicants") over TResignRules, and TJRStatusChangeDlg ("Change
// Status") over TStatusChangeRules; both opened from the member screen for one member.
#include "referral/ReferralExport.h"
#include "referral/status/StatusRules.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QWidget;
class TRegistrationServices;
class TShellContext;

// A caller's target applicant: "SEARCH" runs the applicant search ("Select Applicant"), "NONE" names
// nobody, any other text is a MEMBER_TABLE_ID. 0 when nobody was named or chosen.
OSTRIVO_REFERRAL_EXPORT int ApplicantTarget(const QString& targetID);

// Stands in for the IStatusHost default, which drops every message, so that what the rules report
// reaches the person at the screen.
class OSTRIVO_REFERRAL_EXPORT TStatusDialogHost : public IStatusHost {
public:
    void Tell(const QString& text, TMsgDlgType type) override;
};

class OSTRIVO_REFERRAL_EXPORT TReregDialogueForm : public QDialog {
    Q_OBJECT
public:
    explicit TReregDialogueForm(QWidget* parent = nullptr, TShellContext* context = nullptr);
    // Declared here and defined elsewhere because TRegistrationServices is only forward declared:
    // unique_ptr needs the complete type to delete it.
    ~TReregDialogueForm() override;
    bool GetApplicant(int memberTableID);
    // "SEARCH", "NONE" or a member id (ApplicantTarget).
    bool GetApplicant(const QString& targetID);
    void ResignClick();
    TResignRules& Rules() { return *rules_; }
    static bool Run(int memberTableID, TShellContext* context = nullptr);

    QStackedWidget* Pages;
    QWidget* InfoPage;
    QWidget* BlankPage;
    QLabel* ReregStatusLabel;
    QLabel* LastReregDateLabel;
    QLabel* ReregMethodLabel;
    QLabel* WarningLabel;
    QDateEdit* ResignDatePicker;
    QWidget* MethodPanel;
    QComboBox* RegMethodCombo;
    QLineEdit* ResignCommentEdit;
    QPushButton* ResignBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

private:
    TShellContext* context_;
    std::unique_ptr<TRegistrationServices> services_;
    TStatusDialogHost host_;
    // Declared last so that it is destroyed first: TResignRules keeps references to a services
    // object and a host, which must outlive it.
    std::unique_ptr<TResignRules> rules_;
};

class OSTRIVO_REFERRAL_EXPORT TJRStatusChangeDlg : public QDialog {
    Q_OBJECT
public:
    explicit TJRStatusChangeDlg(QWidget* parent = nullptr, TShellContext* context = nullptr);
    ~TJRStatusChangeDlg() override;
    bool GetApplicant(int memberTableID);
    bool GetApplicant(const QString& targetID);
    void OKClick();
    static bool Run(int memberTableID, TShellContext* context = nullptr);

    bool AllowAdvancedFeatures = false;
    bool DoFreezeOption = false;
    QLabel* NameLabel;
    QLabel* CurrentStatusLabel;
    QComboBox* NewStatusCombo;
    QLineEdit* CommentEdit;
    QWidget* AdvancedPanel;
    QRadioButton* ImmediatelyRadio;
    QRadioButton* BeginningRadio;
    QDateEdit* BeginDTP;
    QRadioButton* FurtherNoticeRadio;
    QRadioButton* UntilRadio;
    QDateEdit* EndDTP;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

private:
    TShellContext* context_;
    std::unique_ptr<TRegistrationServices> services_;
    TStatusDialogHost host_;
    // Same order rule as above: TStatusChangeRules holds references too, so it goes before host_
    // and services_.
    std::unique_ptr<TStatusChangeRules> rules_;
    int member_ = 0;
    QString current_;
};
