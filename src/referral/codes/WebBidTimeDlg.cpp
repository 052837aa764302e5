/*
 * Keeps the web bidding hours in option rows and lets a clerk edit them. TWebBidTimes::Load reads
 * the text through ReadOrMake and Parse, and Save writes it back in forms Parse can read. The
 * dialog loads on show and saves on OK. Save only updates, so the rows must have been made by an
 * earlier Load.
 */
#include "referral/codes/WebBidTimeDlg.h"

#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "db/connection/tvnDatabase.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/datamodule/data.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {
const QString kToday = QStringLiteral("WebBidTodayOpenTime");
const QString kOpen = QStringLiteral("WebBidDefaultOpenTime");
const QString kClose = QStringLiteral("WebBidDefaultCloseTime");

// An invalid variant is taken as a missing row, which is inserted and committed by itself; reading
// can therefore write. A row with blank text is returned as it is, and Load then falls back
// through Parse.
QString ReadOrMake(TDatabase& db, const QString& code, const QString& fallback) {
    const QVariant value =
        SelectOne(db, QStringLiteral("select OPTION_VALUE from OPTION_VALUE where OPTION_CODE = :CODE"), {{QStringLiteral("CODE"), code}});
    if (value.isValid())
        return value.toString().trimmed();
    TTransactionScope scope(db);
    ExecOne(db, QStringLiteral("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values (:CODE, :VALUE)"),
            {{QStringLiteral("CODE"), code}, {QStringLiteral("VALUE"), fallback}});
    scope.Commit();
    return fallback;
}

void Write(TDatabase& db, const QString& code, const QString& value) {
    ExecOne(db, QStringLiteral("update OPTION_VALUE set OPTION_VALUE = :VALUE where OPTION_CODE = :CODE"),
            {{QStringLiteral("CODE"), code}, {QStringLiteral("VALUE"), value}});
}
}  // namespace

// Each format must match the whole text. A date alone means midnight, so "1/1/1980" gives 0:00 on
// that day; text that fits no format gives an invalid value, which callers must test.
QDateTime TWebBidTimes::Parse(const QString& text) {
    const QString t = text.trimmed();
    for (const char* format : {"M/d/yyyy H:mm:ss", "M/d/yyyy H:mm", "M/d/yyyy"}) {
        const QDateTime value = QDateTime::fromString(t, QString::fromLatin1(format));
        if (value.isValid())
            return value;
    }
    for (const char* format : {"H:mm:ss", "H:mm"}) {
        const QTime time = QTime::fromString(t, QString::fromLatin1(format));
        // A bare time gets a fixed date long past, so it can never pass for today's entry in Load.
        if (time.isValid())
            return QDateTime(QDate(1899, 12, 30), time);
    }
    return QDateTime();
}

TWebBidTimes TWebBidTimes::Load(TShellContext& context, const QDate& today) {
    TDatabase& db = context.Database();
    const QDateTime stored = Parse(ReadOrMake(db, kToday, QStringLiteral("1/1/1980")));
    const QDateTime open = Parse(ReadOrMake(db, kOpen, QStringLiteral("1/1/1980 17:00")));
    const QDateTime close = Parse(ReadOrMake(db, kClose, QStringLiteral("1/1/1980 08:00")));
    TWebBidTimes times;
    // Only the time of day counts for the defaults; the date stored with them is ignored.
    // Unreadable text gives 17:00 and 8:00.
    times.DefaultOpen = open.isValid() ? open.time() : QTime(17, 0);
    times.DefaultClose = close.isValid() ? close.time() : QTime(8, 0);
    // The special time lapses by itself. With "3/5/2026 15:30:00" stored, Load gives 15:30 on
    // March 5 and the default open time on March 6. The 1980 date of a newly made row has the same
    // effect.
    times.TodayOpen = stored.isValid() && stored.date() == today ? stored.time() : times.DefaultOpen;
    return times;
}

// One transaction, so the three times change together. Today's row is written even when it equals
// the default; a default changed later that day by other means then no longer moves today's
// opening.
void TWebBidTimes::Save(TShellContext& context, const QDate& today) const {
    TDatabase& db = context.Database();
    TTransactionScope scope(db);
    Write(db, kToday, QDateTime(today, TodayOpen).toString(QStringLiteral("M/d/yyyy H:mm:ss")));
    Write(db, kOpen, DefaultOpen.toString(QStringLiteral("H:mm:ss")));
    Write(db, kClose, DefaultClose.toString(QStringLiteral("H:mm:ss")));
    scope.Commit();
}

// Without a context the one from DataForm() is taken, once, here; it must exist before the dialog
// is made.
TWebBidTimeDlg::TWebBidTimeDlg(QWidget* parent, TShellContext* context)
    : QDialog(parent), context_(context ? context : static_cast<TShellContext*>(DataForm())) {
    setObjectName(QStringLiteral("WebBidTimeDlg"));
    setWindowTitle(QStringLiteral("Web Bid Time"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    TodayOpenEdit = new QTimeEdit(this);
    TodayOpenEdit->setObjectName(QStringLiteral("TodayOpenEdit"));
    DefaultOpenEdit = new QTimeEdit(this);
    DefaultOpenEdit->setObjectName(QStringLiteral("DefaultOpenEdit"));
    DefaultCloseEdit = new QTimeEdit(this);
    DefaultCloseEdit->setObjectName(QStringLiteral("DefaultCloseEdit"));
    form->addRow(QStringLiteral("Today's Open Bid Time"), TodayOpenEdit);
    form->addRow(QStringLiteral("Default Open Bid Time"), DefaultOpenEdit);
    form->addRow(QStringLiteral("Default Close Bid Time"), DefaultCloseEdit);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Loading on each show drops edits left from an earlier cancel. The exception is caught here
// because Qt does not support exceptions thrown out of event handlers.
void TWebBidTimeDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    try {
        const TWebBidTimes times = TWebBidTimes::Load(*context_);
        TodayOpenEdit->setTime(times.TodayOpen);
        DefaultOpenEdit->setTime(times.DefaultOpen);
        DefaultCloseEdit->setTime(times.DefaultClose);
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
    }
}

void TWebBidTimeDlg::OKClick() {
    TWebBidTimes times;
    times.TodayOpen = TodayOpenEdit->time();
    times.DefaultOpen = DefaultOpenEdit->time();
    times.DefaultClose = DefaultCloseEdit->time();
    try {
        times.Save(*context_);
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
        // A failed save leaves the dialog open with the entered times, so the clerk can try again;
        // accept() is reached only after the commit.
        return;
    }
    accept();
}
