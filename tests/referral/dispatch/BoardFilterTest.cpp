// Which registrants and requests the dispatch board shows, and its status line.
#include "referral/dispatch/BoardFilter.h"

#include <gtest/gtest.h>

namespace {

// Checks TBoardFilter and BoardStatusLabel on plain values, with no board, widget or database. The
// two builders turn short literals into rows, and each table entry joins one row with the filter
// settings it meets and the expected answer. The parameterised tests copy an entry into a fresh
// TBoardFilter and compare ShowRegistrant or ShowRequest with that answer, so no case depends on
// another. The label test calls its function directly and compares whole strings.
TRegistrantRow Registrant(const char* available, const char* region, bool interested = false) {
    TRegistrantRow row;
    row.Available = QString::fromLatin1(available);
    row.RegionCode = QString::fromLatin1(region);
    row.Interested = interested;
    return row;
}

TRequestRow Request(const char* active, const char* book, const char* region) {
    TRequestRow row;
    row.ActiveStatus = QString::fromLatin1(active);
    row.BookName = QString::fromLatin1(book);
    row.RegionCode = QString::fromLatin1(region);
    return row;
}

struct TRegistrantCase {
    const char* name;
    TRegistrationStatusFilter status;
    // One of "ALL", "SELECT" or "ALLBUT", the same words the filter takes; target is the region
    // code that the last two compare with the row's.
    const char* show;
    const char* target;
    TRegistrantRow row;
    bool shown;
};

// An empty target under "ALLBUT" is compared like any other code: a row with region "" equals it
// and is hidden, while "SOUTH" differs and is shown. The signed-in case has Available "F" and is
// still shown, so rsInterested does not ask for availability.
const TRegistrantCase kRegistrantCases[] = {
    {"AllShowsAnUnavailableOne", rsAll, "ALL", "", Registrant("F", "NORTH"), true},
    {"AvailableHidesAnUnavailableOne", rsAvailable, "ALL", "", Registrant("F", "NORTH"), false},
    {"AvailableShowsAnAvailableOne", rsAvailable, "ALL", "", Registrant("T", "NORTH"), true},
    {"InterestedWantsTheSignIn", rsInterested, "ALL", "", Registrant("T", "NORTH"), false},
    {"InterestedShowsASignedInOne", rsInterested, "ALL", "", Registrant("F", "NORTH", true), true},
    {"SelectedRegionShowsItsOwn", rsAll, "SELECT", "NORTH", Registrant("T", "NORTH"), true},
    {"SelectedRegionHidesOthers", rsAll, "SELECT", "NORTH", Registrant("T", "SOUTH"), false},
    {"AllButHidesTheRegion", rsAll, "ALLBUT", "NORTH", Registrant("T", "NORTH"), false},
    {"AllButShowsOthers", rsAll, "ALLBUT", "NORTH", Registrant("T", "SOUTH"), true},
    {"AllButNothingHidesThoseWithoutRegion", rsAll, "ALLBUT", "", Registrant("T", ""), false},
    {"AllButNothingShowsThoseWithARegion", rsAll, "ALLBUT", "", Registrant("T", "SOUTH"), true},
    {"StatusAndRegionBothApply", rsAvailable, "SELECT", "NORTH", Registrant("F", "NORTH"), false},
};

class RegistrantFilter : public ::testing::TestWithParam<TRegistrantCase> {};

TEST_P(RegistrantFilter, ShowsTheRowOnlyWhenBothTestsPass) {
    const TRegistrantCase& c = GetParam();
    TBoardFilter filter;
    filter.RegistrationStatusFilter = c.status;
    filter.RegionShow = QString::fromLatin1(c.show);
    filter.TargetRegion = QString::fromLatin1(c.target);
    EXPECT_EQ(filter.ShowRegistrant(c.row), c.shown);
}

// The case's name becomes the last part of the test's name, so a new entry needs a unique one made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, RegistrantFilter, ::testing::ValuesIn(kRegistrantCases),
                         [](const ::testing::TestParamInfo<TRegistrantCase>& info) { return std::string(info.param.name); });

struct TRequestCase {
    const char* name;
    TRequestFilterMode mode;
    // The book wanted under rfOther; the cases with the other modes leave it empty.
    const char* other;
    const char* show;
    const char* target;
    TRequestRow row;
    bool shown;
};

// A row without a book passes under rfNone but not under rfMatch, because "" is not "WIRE".
const TRequestCase kRequestCases[] = {
    {"AnInactiveStatusIsHidden", rfNone, "", "ALL", "", Request("F", "WIRE", ""), false},
    {"NoneShowsAnyBook", rfNone, "", "ALL", "", Request("T", "TREE", ""), true},
    {"NoneShowsOneWithoutBook", rfNone, "", "ALL", "", Request("T", "", ""), true},
    {"MatchShowsTheBoardsBook", rfMatch, "", "ALL", "", Request("T", "WIRE", ""), true},
    {"MatchHidesAnotherBook", rfMatch, "", "ALL", "", Request("T", "TREE", ""), false},
    {"MatchHidesOneWithoutBook", rfMatch, "", "ALL", "", Request("T", "", ""), false},
    {"OtherShowsTheChosenBook", rfOther, "TREE", "ALL", "", Request("T", "TREE", ""), true},
    {"OtherHidesTheBoardsBook", rfOther, "TREE", "ALL", "", Request("T", "WIRE", ""), false},
    {"RegionSelected", rfNone, "", "SELECT", "EAST", Request("T", "WIRE", "EAST"), true},
    {"RegionSelectedHidesOthers", rfNone, "", "SELECT", "EAST", Request("T", "WIRE", "WEST"), false},
    {"RegionExcepted", rfNone, "", "ALLBUT", "EAST", Request("T", "WIRE", "EAST"), false},
};

class RequestFilter : public ::testing::TestWithParam<TRequestCase> {};

TEST_P(RequestFilter, ShowsTheRowOnlyWhenEveryTestPasses) {
    const TRequestCase& c = GetParam();
    TBoardFilter filter;
    // Fixed for all the cases: rfMatch compares a row's book with this one, so "WIRE" in the table
    // means the board's own book.
    filter.CurrentApplicantBook = QStringLiteral("WIRE");
    filter.RequestFilterMode = c.mode;
    filter.OtherGroupCode = QString::fromLatin1(c.other);
    filter.ReqRegionShow = QString::fromLatin1(c.show);
    filter.ReqTargetRegion = QString::fromLatin1(c.target);
    EXPECT_EQ(filter.ShowRequest(c.row), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Table, RequestFilter, ::testing::ValuesIn(kRequestCases),
                         [](const ::testing::TestParamInfo<TRequestCase>& info) { return std::string(info.param.name); });

TEST(BoardStatusLabel, NamesBookRegionAndStatus) {
    // Number 0 is written as "[All Books]". The spaces are part of the expected text: five stand
    // before "Status" here, four after a selected region.
    EXPECT_EQ(BoardStatusLabel("WIRE", 0, "ALL", "", false), "WIRE  [All Books]     Status: All");
    EXPECT_EQ(BoardStatusLabel("WIRE", 2, "SELECT", "NORTH", true), "WIRE  [2]    Region: NORTH    Status: Available");
    EXPECT_EQ(BoardStatusLabel("WIRE", 1, "ALLBUT", "EAST", false), "WIRE  [1]    Exclude Region: EAST     Status: All");
}

}  // namespace
