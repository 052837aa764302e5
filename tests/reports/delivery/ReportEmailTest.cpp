// The attachment kinds the e-mail options offer and the recipient list by the mail method.
#include "reports/delivery/ReportEmail.h"

#include <gtest/gtest.h>

namespace {

QStringList Displays(const std::vector<TReportEmailFileType>& types) {
    QStringList names;
    for (const TReportEmailFileType& type : types)
        names << type.Display;
    return names;
}

TEST(ReportEmailTest, AReportWriterReportOffersTextAndPdf) {
    EXPECT_EQ(Displays(ReportEmailFileTypes(true, true)), (QStringList{"Text File / CSV File", "PDF File"}));
    EXPECT_EQ(Displays(ReportEmailFileTypes(true, false)), QStringList{"Text File / CSV File"});
    EXPECT_EQ(ReportEmailFileTypes(false, true).size(), 6u);
}

TEST(ReportEmailTest, RecipientsFollowTheMailMethod) {
    const std::vector<TReportRecipient> rows{{"Ann Kane", "kane@members.example.org"}, {"No Mail", ""},
                                             {"Bo Li", "li@members.example.org"}};
    struct Case {
        int method;
        QStringList expected;
    };
    const QStringList plain{"kane@members.example.org", "li@members.example.org"};
    for (const Case& c : {Case{1, plain}, Case{2, plain}, Case{8, plain}, Case{16, plain}, Case{32, plain}, Case{64, plain},
                          Case{4, {"Ann Kane [kane@members.example.org]", "Bo Li [li@members.example.org]"}},
                          Case{3, {}}})
        EXPECT_EQ(RecipientAddresses(rows, c.method), c.expected) << c.method;
    EXPECT_EQ(ReportEmailSubject("Dues Roster"), "Sending Report: Dues Roster");
}

}  // namespace
