// The web bid times: missing rows are made with their defaults, a today's time saved on another day
// gives the default, and OK writes today's time with today's date.
#include "referral/codes/WebBidTimeDlg.h"
#include "../offer/OfferFixture.h"

#include <QPushButton>
#include <QTimeEdit>
#include <gtest/gtest.h>

namespace {

// Checks how the web bid times are created, read and saved as option rows, and which tables and
// codes the referral lookup editor offers. The second test further down can use this fixture
// because both unnamed namespaces in the file are the same one.
class WebBidTimes : public OfferFixture {};

TEST_F(WebBidTimes, MissingRowsAreMadeWithTheirDefaultsAndYesterdaysOpenTimeGivesTheDefault) {
    // Load must now create the rows itself instead of reading them.
    Exec("delete from OPTION_VALUE where OPTION_CODE starting with 'WebBid'");
    const TWebBidTimes made = TWebBidTimes::Load(Station());
    EXPECT_EQ(made.DefaultOpen, QTime(17, 0));
    EXPECT_EQ(made.DefaultClose, QTime(8, 0));
    // With no time of its own, today takes the default opening of 17:00.
    EXPECT_EQ(made.TodayOpen, QTime(17, 0));
    // The default is stored with a date in front, but only its time part is used.
    EXPECT_EQ(Scalar("select OPTION_VALUE from OPTION_VALUE where OPTION_CODE = 'WebBidDefaultCloseTime'").toString(), "1/1/1980 08:00");
    // A valid time of 9:30 with yesterday's date, so the date alone must make Load fall back to
    // 17:00.
    const QString yesterday = QDate::currentDate().addDays(-1).toString(QStringLiteral("M/d/yyyy")) + QStringLiteral(" 9:30:00");
    Exec("update OPTION_VALUE set OPTION_VALUE = ? where OPTION_CODE = 'WebBidTodayOpenTime'", {yesterday});
    EXPECT_EQ(TWebBidTimes::Load(Station()).TodayOpen, QTime(17, 0)) << "yesterday's time is not today's";

    TWebBidTimeDlg dialog(nullptr, &Station());
    dialog.show();
    EXPECT_EQ(dialog.DefaultCloseEdit->time(), QTime(8, 0));
    dialog.TodayOpenEdit->setTime(QTime(10, 15));
    dialog.OKBtn->click();
    // Reading back 10:15 also shows that today's date was stored, since any other date would give
    // 17:00.
    EXPECT_EQ(TWebBidTimes::Load(Station()).TodayOpen, QTime(10, 15));
    EXPECT_EQ(Scalar("select OPTION_VALUE from OPTION_VALUE where OPTION_CODE = 'WebBidDefaultOpenTime'").toString(), "17:00:00");
}

}  // namespace

#include "db/datasets/tvnSQLDataset.h"
#include "referral/codes/ReferralLookupEntryForm.h"
#include "platform/data/Field.h"

#include <QTreeWidget>

namespace {

TEST_F(WebBidTimes, TheReferralLookupTablesListOnlyTheReferralTablesAndNeverOutcomeA) {
    // The row has to exist, or its absence from the list below would show nothing.
    Exec("insert into OFFER_OUTCOME (OFFER_OUTCOME_CODE, OFFER_OUTCOME_DESCRIPTION) values ('A', 'Kept by the program')");
    TReferralLookupEntryForm form;
    form.show();
    QStringList captions;
    // The iterator walks the whole tree, so groups and the tables beneath them are both collected.
    for (QTreeWidgetItemIterator it(form.LookupTreeView()); *it; ++it)
        captions << (*it)->text(0);
    EXPECT_TRUE(captions.contains("Referral Status"));
    EXPECT_TRUE(captions.contains("Holidays"));
    EXPECT_FALSE(captions.contains("ORVU")) << "the edition's group is taken out";
    form.SetLookupTableSQL(QStringLiteral("OFFER_OUTCOME"));
    form.LookupSDS().SetDatabaseName(Db().DatabaseName);
    form.LookupSDS().Open();
    QStringList codes;
    // Codes are trimmed so that padding cannot hide a match.
    for (form.LookupSDS().First(); !form.LookupSDS().Eof(); form.LookupSDS().Next())
        codes << form.LookupSDS().FieldByName(QStringLiteral("OFFER_OUTCOME_CODE"))->AsString().trimmed();
    form.LookupSDS().Close();
    EXPECT_FALSE(codes.contains("A"));
    // Shows that the query did return rows, so the missing A is the work of the filter and not of
    // an empty result.
    EXPECT_TRUE(codes.contains("ACCEPTED"));
    form.close();
}

}  // namespace
