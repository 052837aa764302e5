// The web bid times: missing rows are made with their defaults, a today's time saved on another day
// gives the default, and OK writes today's time with today's date.
#include "referral/codes/WebBidTimeDlg.h"
#include "../offer/OfferFixture.h"

#include <QPushButton>
#include <QTimeEdit>
#include <gtest/gtest.h>

namespace {

class WebBidTimes : public OfferFixture {};

TEST_F(WebBidTimes, MissingRowsAreMadeWithTheirDefaultsAndYesterdaysOpenTimeGivesTheDefault) {
    Exec("delete from OPTION_VALUE where OPTION_CODE starting with 'WebBid'");
    const TWebBidTimes made = TWebBidTimes::Load(Station());
    EXPECT_EQ(made.DefaultOpen, QTime(17, 0));
    EXPECT_EQ(made.DefaultClose, QTime(8, 0));
    EXPECT_EQ(made.TodayOpen, QTime(17, 0));
    EXPECT_EQ(Scalar("select OPTION_VALUE from OPTION_VALUE where OPTION_CODE = 'WebBidDefaultCloseTime'").toString(), "1/1/1980 08:00");
    const QString yesterday = QDate::currentDate().addDays(-1).toString(QStringLiteral("M/d/yyyy")) + QStringLiteral(" 9:30:00");
    Exec("update OPTION_VALUE set OPTION_VALUE = ? where OPTION_CODE = 'WebBidTodayOpenTime'", {yesterday});
    EXPECT_EQ(TWebBidTimes::Load(Station()).TodayOpen, QTime(17, 0)) << "yesterday's time is not today's";

    TWebBidTimeDlg dialog(nullptr, &Station());
    dialog.show();
    EXPECT_EQ(dialog.DefaultCloseEdit->time(), QTime(8, 0));
    dialog.TodayOpenEdit->setTime(QTime(10, 15));
    dialog.OKBtn->click();
    EXPECT_EQ(TWebBidTimes::Load(Station()).TodayOpen, QTime(10, 15));
    EXPECT_EQ(Scalar("select OPTION_VALUE from OPTION_VALUE where OPTION_CODE = 'WebBidDefaultOpenTime'").toString(), "17:00:00");
}

}  // namespace
