/*
 * Checks how TBccManager splits a long Bcc list into several mails under a limit of recipients per
 * mail. The parameterised cases walk the batches to the end and compare sizes and totals; the
 * other tests cover refused recipient counts, separators and rewinding.
 */
#include "comms/mail/BccManager.h"

#include <gtest/gtest.h>

namespace {

// The index keeps the addresses distinct, which the duplicate check relies on; a count of 0 gives
// an empty string.
QString Addresses(const QString& stem, int count) {
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("%1%2@example.org").arg(stem).arg(i);
    return list.join(u',');
}

struct TBatchCase {
    int to, cc, bcc;
    std::vector<int> batches;
    int numEmails;
};

class BatchSizes : public ::testing::TestWithParam<TBatchCase> {};

TEST_P(BatchSizes, EachBatchCarriesTheRoomThatToAndCcLeave) {
    const TBatchCase c = GetParam();
    TBccManager manager(Addresses("to", c.to), Addresses("cc", c.cc), Addresses("bcc", c.bcc), 50);
    std::vector<int> seen;
    QStringList all;
    for (;;) {
        // The batch is read before Next, so a manager without Bcc still records one batch of size
        // 0.
        seen.push_back(int(manager.BccBatch().size()));
        all << manager.BccBatch();
        manager.Next();
        if (manager.Eof())
            break;
    }
    EXPECT_EQ(seen, c.batches);
    EXPECT_EQ(manager.NumEmails(), c.numEmails);
    EXPECT_EQ(all.size(), c.bcc) << "every Bcc address goes out exactly once";
    // removeDuplicates returns how many entries it removed, so 0 means no address was repeated
    // across batches.
    EXPECT_EQ(all.removeDuplicates(), 0);
}

// With 1 To, 50 - 1 leaves 49 places: 120 Bcc go out as 49, 49 and 22.
INSTANTIATE_TEST_SUITE_P(Limit50, BatchSizes,
                         ::testing::Values(TBatchCase{1, 0, 120, {49, 49, 22}, 3}, TBatchCase{50, 0, 0, {0}, 1},
                                           TBatchCase{1, 0, 0, {0}, 0}, TBatchCase{10, 10, 30, {30}, 1},
                                           TBatchCase{1, 0, 49, {49}, 1}, TBatchCase{1, 0, 50, {49, 1}, 2}));

TEST(BccManager, RefusesToAndCcThatLeaveNoRoom) {
    try {
        TBccManager(Addresses("to", 50), {}, Addresses("bcc", 1), 50);
        FAIL() << "50 To and one Bcc were accepted";
    } catch (const EBccLimit& e) {
        EXPECT_EQ(e.Message(), "To many To and Cc recipients.  The maximum allowed is 49 due to the inclusion of 1 bcc recipients");
    }
    try {
        TBccManager(Addresses("to", 30), Addresses("cc", 21), {}, 50);
        FAIL() << "51 To and Cc were accepted";
    } catch (const EBccLimit& e) {
        EXPECT_EQ(e.Message(), "Too many To and Cc recipients.  The maximum allowed is 50");
    }
}

TEST(BccManager, SemicolonsAndCommasBothSeparate) {
    TBccManager manager("a@x.org; b@x.org,c@x.org", "d@x.org;e@x.org", "f@x.org , g@x.org;h@x.org", 50);
    EXPECT_EQ(manager.ToCount(), 3);
    EXPECT_EQ(manager.CcCount(), 2);
    EXPECT_EQ(manager.BccCount(), 3);
    EXPECT_EQ(manager.BccList(), "f@x.org,g@x.org,h@x.org");
    // Five To and Cc leave 45 places, so the three Bcc fit one batch and a single Next reaches the
    // end.
    manager.Next();
    EXPECT_TRUE(manager.Eof());
    manager.First();
    EXPECT_FALSE(manager.Eof());
}

}  // namespace
