#pragma once
// The times the web portal opens and closes job bidding, kept as date-time text in three option
// rows ("WebBidTodayOpenTime", "WebBidDefaultOpenTime", "WebBidDefaultCloseTime"): TWebBidTimes reads
// them (making missing rows with their defaults) and writes them; TWebBidTimeDlg ("Web Bid Time")
// edits them, opened from the referral menu's "Web Bid Schedule".
#include "referral/ReferralExport.h"

#include <QDate>
#include <QDialog>
#include <QTime>

class QTimeEdit;
class QPushButton;
class TShellContext;

struct OSTRIVO_REFERRAL_EXPORT TWebBidTimes {
    QTime TodayOpen, DefaultOpen, DefaultClose;

    // Reads the rows, inserting a missing one with its default at once. Today's open time is the
    // stored one when its date is `today`, else the default open time.
    static TWebBidTimes Load(TShellContext& context, const QDate& today = QDate::currentDate());
    // Today's open time with today's date; the defaults as times of day only.
    void Save(TShellContext& context, const QDate& today = QDate::currentDate()) const;
    // "1/1/1980 17:00", "17:00:00", "12/30/2026 9:15:00": the date and time it holds.
    static QDateTime Parse(const QString& text);
};

class OSTRIVO_REFERRAL_EXPORT TWebBidTimeDlg : public QDialog {
    Q_OBJECT
public:
    explicit TWebBidTimeDlg(QWidget* parent = nullptr, TShellContext* context = nullptr);
    void OKClick();

    QTimeEdit* TodayOpenEdit;
    QTimeEdit* DefaultOpenEdit;
    QTimeEdit* DefaultCloseEdit;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TShellContext* context_;
};
