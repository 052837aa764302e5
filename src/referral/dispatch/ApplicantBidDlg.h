#pragma once
// TApplicantBidDlg ("Applicant Bids"): an applicant's bids of the day in his order of preference,
// one marked as the job to offer (aqua). "Override: Select this job" moves the mark to another open
// bid; the "Override" button swaps the bids for the board's open requests, any of which may then be
// chosen. Closed requests show black on yellow and cannot be chosen.
#include "referral/ReferralExport.h"
#include "referral/offer/OfferRows.h"

#include <QDate>
#include <QDialog>
#include <vector>

class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;
class TDatabase;

struct OSTRIVO_REFERRAL_EXPORT TBidRow {
    int Priority = 0;
    int JobRequestTableID = 0;
    int JobRequestID = 0;
    QString EmployerName, RequestStatusCode, ShortCall, Comment, WorksiteCode, BookName, EmployerRejected;
    bool Accept = false;
};

class OSTRIVO_REFERRAL_EXPORT TApplicantBidDlg : public QDialog {
    Q_OBJECT
public:
    explicit TApplicantBidDlg(QWidget* parent = nullptr);

    bool NumberBids = true;
    bool InOffering = false;
    bool EnableEmployerRejection = false;

    // The member's bids of the day (rows with a priority), in priority order.
    void LoadBids(TDatabase& database, int memberTableID, const QDate& day);
    // The board's open requests, shown after "Override".
    void SetOpenRequests(const std::vector<TRequestRow>& requests);
    // Marks the first bid on an active request; sets the status label. False when there is none.
    bool MarkFirstOpenBid();
    // Moves the mark to the bid row (refused on a closed request or the marked row).
    bool OverrideSelect(int row);
    void OverrideClick();
    // The request chosen: the open request's row after an override, else the marked bid; 0 for none.
    int ChosenRequestTableID() const;

    std::vector<TBidRow> Bids;
    QLabel* NameLabel;
    QLabel* BidStatusLabel;
    QTableWidget* BidGrid;
    QTableWidget* OpenRequestGrid;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* OverrideBtn;

private:
    void Paint();
    std::vector<TRequestRow> requests_;
    bool overridden_ = false;
};
