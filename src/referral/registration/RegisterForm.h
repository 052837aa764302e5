#pragma once
// TRegisterForm ("Register Applicants to Books"): the member's current registrations beside the books
// he is qualified for; free books move into the registered list (Ctrl+Up, "Register All") and back
// (Ctrl+Down) until OK saves them through the registration rules. The screen asks its questions
// through message dialogs and the next-number dialog.
#include "referral/ReferralExport.h"
#include "framework/forms/Entry.h"
#include "referral/registration/RegistrationHost.h"
#include "referral/registration/RegistrationRules.h"
#include "records/outputs/MemberReportViewer.h"

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QToolButton;
class TRegistrationServices;
class TShellContext;

// Message dialogs and the "Next Registration Number" dialog.
class OSTRIVO_REFERRAL_EXPORT TDialogRegistrationHost : public IRegistrationHost {
public:
    bool Ask(const QString& text, TMsgDlgType type) override;
    void Tell(const QString& text, TMsgDlgType type) override;
    int NextRegistrationNumber(const QString& text, int expected) override;
    bool ChooseBook(const QStringList& books, int& chosen) override;
    // The member search "Select Applicant".
    bool ChooseMember(int& memberTableID) override;
};

class OSTRIVO_REFERRAL_EXPORT TRegisterForm : public TEntryForm {
    Q_OBJECT
public:
    // On the program's data module; a test may pass a context of its own.
    explicit TRegisterForm(QWidget* owner = nullptr, TShellContext* context = nullptr);
    ~TRegisterForm() override;

    // Shows the screen modally for the member (on the program's data module unless a context is
    // given) until it is closed; true when registrations were saved.
    static bool Run(int memberTableID, TShellContext* context = nullptr);

    // Loads the member (-1: the member search "Select Applicant"). True when loaded.
    bool GetApplicant(int targetID);
    // Prints the registration receipt of the applicant (both arguments change nothing).
    virtual void DoAutoReceipt(int receiptType, bool force);
    // "REGISTRATION_RECEIPT.mrw" on the "Registration Card" printer, for the member.
    static TReportRequest ReceiptRequest(int memberTableID);
    // What a dragged row carries: the grid's name and the row.
    static inline const QString kRowMimeType = QStringLiteral("application/x-ostrivo-registration-row");

    // Option DisableRegNumbers, read when the screen is made: no numbers are computed or written.
    bool DisableRegNumbers = false;
    QDateTime NewResignDeadline;
    std::unique_ptr<IRegistrationHost> Host = std::make_unique<TDialogRegistrationHost>();

    QStackedWidget* Pages;
    QLabel* WaitingLabel;
    QLabel* MemberLabel;
    QTableWidget* RegisteredGrid;
    QTableWidget* QualifiedGrid;
    QPushButton* SelectMemberBtn;
    QPushButton* RegisterAllBtn;
    QPushButton* AddQualificationBtn;
    QPushButton* CancelBtn;
    QPushButton* OKBtn;
    QPushButton* CloseBtn;
    QCheckBox* AutoCloseCB;
    QToolButton* RegisterBtn;
    QToolButton* UnregisterBtn;

    void RegisterCurrent();
    void UnregisterCurrent();
    void RegisterAll();
    void AddQualificationClick();
    // The qualified grid's Delete: the current qualification removed after "Delete record?".
    void RemoveQualificationClick();
    void OKClick();
    void CancelClick();

signals:
    // The screen was closed (it is hidden, not freed).
    void Closed();
    // Registrations were committed by OK.
    void Saved();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The grids' drops: a free qualified row dropped on the registered grid, a new registration on
    // the qualified grid.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowApplicant();
    // After a save, option EmailApplicantUponRegistration on and Yes: the applicant's registration mail.
    void OfferEmail();
    // After a save, option PrintReferralRegistrationReceipt on and Yes: the receipt.
    void OfferReceipt();
    void Reset();
    bool Registering() const;

    TShellContext* context_;
    std::unique_ptr<TRegistrationServices> services_;
    std::unique_ptr<TRegistrationRules> rules_;
    TApplicant applicant_;
    std::vector<TQualifiedBook> chosen_;
};
