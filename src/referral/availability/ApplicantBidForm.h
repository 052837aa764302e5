#pragma once
// TCustApplicantBidForm ("Applicant Bids For" a registrant) over TApplicantBidRules: the day's open
// requests with the registrant's bid ranks, "Display Jobs on Applicant's Book(s) Only", "Notes....",
// OK and Cancel. TApplicantBidForm, which the dispatch board opens, hides the phone edit, adds "Sort
// By" and shows only the applicant's books by default. EditApplicantBids runs it for one registrant.
#include "referral/ReferralExport.h"
#include "referral/availability/ApplicantBidRules.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QWidget;
class TShellContext;

class OSTRIVO_REFERRAL_EXPORT TCustApplicantBidForm : public QDialog {
    Q_OBJECT
public:
    explicit TCustApplicantBidForm(QWidget* parent = nullptr, TShellContext* context = nullptr);

    // The registrant's bids of the day, shown under the filter.
    void Prepare(int memberTableID, const QDate& day, const QString& name, const QString& phone, const QString& note);
    // Takes the grid's ranks into the rules.
    void ReadGrid();
    void FillGrid();
    // OK: the ranks are checked (a refusal keeps the form open) and the form accepts.
    void OKClick();
    void done(int result) override;

    TApplicantBidRules& Rules() { return rules_; }

    QLabel* TitleLabel;
    QTableWidget* Grid;
    QCheckBox* OwnBooksCheck;
    QWidget* PhonePanel;
    QLineEdit* PhoneEdit;
    QLineEdit* NoteEdit;
    QWidget* SortPanel;
    QRadioButton* SortEmployerRadio;
    QRadioButton* SortBookRadio;
    QPushButton* OKButton;
    QPushButton* CancelButton;

protected:
    TShellContext* context_;
    TApplicantBidRules rules_;
    std::vector<int> shown_;
};

class OSTRIVO_REFERRAL_EXPORT TApplicantBidForm : public TCustApplicantBidForm {
    Q_OBJECT
public:
    explicit TApplicantBidForm(QWidget* parent = nullptr, TShellContext* context = nullptr);
    void done(int result) override;
};

// True when closed with OK; then the bids, note and (where it could be edited) the phone are saved in
// one transaction, `applicantUpdated` telling whether the applicant row was written. A failing save
// is rolled back and raised.
OSTRIVO_REFERRAL_EXPORT bool EditApplicantBids(const QString& name, QString& phone, const QString& note, int memberTableID,
                                               const QDate& day, bool& applicantUpdated, TShellContext* context = nullptr);
