// Making an offer: the checks before the record-offer dialog, the writes of an accepted and a refused
// offer (employment, activities, strikes, drops and rolls, the request's filled count), the referral
// log, and two dispatchers offering at once from two workstations.
#include "referral/offer/OfferFixture.h"

#include "support/shell/ShellFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using Offers = OfferFixture;

// A null request takes the path without a job: one question, then one OFFER_HISTORY row and one
// activity. The activity carries UNEMPLOYED as both new and prior status, so it records an offer
// without any change of status.
TEST_F(Offers, NoRequestAndYesRecordsNoJobsAndAnOfferedActivityOnly) {
    const TRegistrantRow registrant = Registrant(70);
    const TOfferResult result = rules_->MakeOffer(&registrant, nullptr);
    EXPECT_EQ(result.Kind, TOfferResult::NoJobs);
    EXPECT_EQ(host_.asked.front(), "Record offer when no jobs are available?");
    EXPECT_EQ(Rows("select OFFER_OUTCOME_CODE, OFFER_COMMENT, REGISTRATION_TABLE_ID, RECORDED_BY from OFFER_HISTORY"),
              (std::vector<std::vector<QVariant>>{{"No Jobs", "No qualified jobs available", 70, "CLERK1"}}));
    EXPECT_EQ(Rows("select REGISTRATION_ACTION_CODE, COMMENT, DESCRIPTION, REGISTRATION_TABLE_ID, NEW_STATUS, PRIOR_STATUS "
                   "from REGISTRATION_ACTIVITY"),
              (std::vector<std::vector<QVariant>>{{"OFFERED", "No Penalty", "No jobs available", 70, "UNEMPLOYED", "UNEMPLOYED"}}));
    EXPECT_EQ(Count("EMPLOYMENT_HISTORY"), 0);
    EXPECT_TRUE(host_.shown.empty()) << "no record-offer dialog without a request";

    // The second call runs on top of the rows the first one left, so a count still at 1 shows that
    // the No answer added nothing.
    host_.yes = false;
    EXPECT_EQ(rules_->MakeOffer(&registrant, nullptr).Kind, TOfferResult::Stopped);
    EXPECT_EQ(Count("OFFER_HISTORY"), 1) << "No records nothing";
}

// The rows written by one acceptance point at each other: the offer, the registration and the
// applicant hold the employment's ID, and the employment holds the offer's ID. The expectations
// compare them with the IDs in the result instead of fixed numbers.
TEST_F(Offers, AnAcceptedOfferWritesTheDispatchInOneGo) {
    host_.comment = QStringLiteral("bring boots");
    const TOfferResult result = Offer(70, 500);
    ASSERT_EQ(result.Kind, TOfferResult::Accepted);
    ASSERT_EQ(host_.shown.size(), 1u);
    const TOfferDialogData& dialog = host_.shown[0];
    EXPECT_EQ(dialog.PresetOutcome, "ACCEPTED");
    // The space after the first name is part of the text; the referral log prints the name in the
    // same form.
    EXPECT_EQ(dialog.ApplicantName, "LEE, ANN ");
    EXPECT_EQ(dialog.EmployerName, "Acme Electric");
    EXPECT_EQ(dialog.WorksiteCode, "PLANT 2");
    EXPECT_EQ(dialog.StartDate, QDate::currentDate()) << "a start date in the past gives today";
    EXPECT_EQ(dialog.Rate, "41.50");

    EXPECT_EQ(Rows("select OFFER_OUTCOME_CODE, OFFER_COMMENT, EMPLOYMENT_HISTORY_TABLE_ID from OFFER_HISTORY"),
              (std::vector<std::vector<QVariant>>{{"ACCEPTED", "bring boots", result.EmpHisID}}));
    // Multiplying by 100 and casting to an integer lets the rate be compared exactly: 41.50 comes
    // back as 4150, with no floating-point remainder.
    const auto employment = Rows("select MEMBER_TABLE_ID, REGISTRATION_TABLE_ID, JOB_REQUEST_TABLE_ID, EMPLOYER_CODE, "
                                 "EMPLOYER_NAME, WORKSITE_CODE, CLASS_CODE, SHORT_CALL, BY_NAME_REQUEST, OFFER_TABLE_ID, "
                                 "cast(STARTING_RATE * 100 as integer), STARTING_COMMENT from EMPLOYMENT_HISTORY");
    ASSERT_EQ(employment.size(), 1u);
    // The starting comment is built from two parts split by CR LF, with the dialog's comment set
    // behind "Dispatch Note: ".
    EXPECT_EQ(employment[0], (std::vector<QVariant>{7, 70, 500, "ACME", "Acme Electric", "PLANT 2", "JW", "F", "F",
                                                    result.OfferTableID, 4150, "WIRE (1)\r\nDispatch Note: bring boots"}));
    // A REFERRED activity has a null REGISTRATION_TABLE_ID, unlike the OFFERED and refusal
    // activities, which carry 70. A search by registration alone does not find it.
    EXPECT_EQ(Rows("select REGISTRATION_ACTION_CODE, DESCRIPTION, COMMENT, NEW_STATUS, REGISTRATION_TABLE_ID from "
                   "REGISTRATION_ACTIVITY"),
              (std::vector<std::vector<QVariant>>{{"REFERRED", "ACME", "bring boots", "WORKING", QVariant()}}));
    EXPECT_EQ(Rows("select REFERRAL_STATUS_CODE, LAST_HISTORY_ID, WORKING_JOB_CLASS_CODE from JOB_APPLICANT where "
                   "MEMBER_TABLE_ID = 7"),
              (std::vector<std::vector<QVariant>>{{"WORKING", result.EmpHisID, "JW"}}));
    // With the drop options left alone the registration stays active after the dispatch and only
    // gains the link to the employment.
    EXPECT_EQ(Rows("select ACTIVE_REGISTRATION, EMPLOYMENT_HISTORY_TABLE_ID from JOB_REFERRAL_REGISTRATION where "
                   "REGISTRATION_TABLE_ID = 70"),
              (std::vector<std::vector<QVariant>>{{"T", result.EmpHisID}}));
    EXPECT_EQ(Rows("select EMPLOYER_CODE, WORKSITE_CODE, EXPORT_FLAG from MEMBER where MEMBER_TABLE_ID = 7"),
              (std::vector<std::vector<QVariant>>{{"ACME", "PLANT 2", "T"}}));
    EXPECT_EQ(Rows("select POSITIONS_FILLED, REQUEST_STATUS_CODE from JOB_REQUEST where JOB_REQUEST_TABLE_ID = 500"),
              (std::vector<std::vector<QVariant>>{{1, "ACTIVE"}}));
    EXPECT_EQ(result.PositionsFilled, 1);
    EXPECT_FALSE(result.RequestClosed);
}

// Request 501 has a single place, so the first acceptance takes the count to 1 and closes the
// request in the same offer. Request 500 above also reached 1 but stayed ACTIVE, having places
// left.
TEST_F(Offers, TheLastPlaceClosesTheRequestWithTheMessage) {
    const TOfferResult result = Offer(70, 501);
    ASSERT_EQ(result.Kind, TOfferResult::Accepted);
    EXPECT_TRUE(result.RequestClosed);
    EXPECT_TRUE(host_.ToldAbout("Request status will be changed to closed."));
    EXPECT_EQ(Rows("select POSITIONS_FILLED, REQUEST_STATUS_CODE from JOB_REQUEST where JOB_REQUEST_TABLE_ID = 501"),
              (std::vector<std::vector<QVariant>>{{1, "CLOSED"}}));
    for (const TRequestRow& open : LoadOpenRequests(Db()))
        EXPECT_NE(open.JobRequestTableID, 501) << "a closed request leaves the open list";
}

// The checks before the dialog, as a table: the fixture's change, whether the offer asks, and the
// question's words.
struct TCheckCase {
    // Becomes the suffix of the test's name, so each must be unique and made of characters
    // GoogleTest accepts there: letters and digits, no spaces.
    const char* name;
    // Takes the base fixture because OfferChecks is declared further down. The lambdas cast back
    // to OfferChecks, which holds because the one caller, the TEST_P body, passes its own object.
    std::function<void(OfferFixture&)> change;
    // A part of the wording is enough. The dues question, for example, is cut off before the
    // paid-through date, which depends on the day of the run.
    const char* question;  // null: nothing is asked
    // The change comes after the board listed the registrant.
    bool afterListing = false;
};

// The table's lambdas stand outside the class, so the using declarations make these two fixture
// helpers public for them.
class OfferChecks : public OfferFixture, public ::testing::WithParamInterface<TCheckCase> {
public:
    using OfferFixture::Exec;
    using OfferFixture::PaidThrough;
};

TEST_P(OfferChecks, AskOnlyWhenTheyShouldAndNoStops) {
    const TCheckCase& c = GetParam();
    // Read before the change, so this copy can go stale in the way a row on a dispatcher's board
    // does.
    const TRegistrantRow listed = Registrant(70);
    c.change(*this);
    // With No as the answer, an expected question ends the offer. A case that expects no question
    // is untouched by this, since it has nothing to answer.
    host_.yes = false;
    // Most cases read the row again so that it agrees with the database. The status case keeps the
    // old copy: its row was read before HOLD was stored, and that difference is what the check
    // looks for.
    const TRegistrantRow registrant = c.afterListing ? listed : Registrant(70);
    // Read after the change, because several cases alter request 500 itself, such as its book or
    // its named member.
    const TRequestRow request = OpenRequest(500);
    const TOfferResult result = rules_->MakeOffer(&registrant, &request);
    if (c.question) {
        EXPECT_TRUE(host_.AskedAbout(QString::fromLatin1(c.question))) << "asked: " << host_.asked.size();
        EXPECT_NE(result.Kind, TOfferResult::Accepted);
        EXPECT_TRUE(host_.shown.empty()) << "No stops before the record-offer dialog";
        EXPECT_EQ(Count("OFFER_HISTORY"), 0);
    } else {
        // The streamed text is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(host_.asked.empty()) << host_.asked.front().toStdString();
        EXPECT_EQ(result.Kind, TOfferResult::Accepted);
    }
}

// Both dates are set during static initialisation, in the order they are declared, so kCutoff can
// use kToday. Being at namespace scope, they can be used in the lambdas without a capture.
const QDate kToday = QDate::currentDate();
const QDate kCutoff = TOfferSettings::CutoffDate(4, kToday);

// The date cases come in pairs around a limit. Paid through exactly the cutoff still counts as
// arrears and one day later does not; a skill expiring today is already missing and one expiring
// tomorrow is held.
const TCheckCase kCheckCases[] = {
    {"PaidThroughTheCutoffIsWarned", [](OfferFixture& f) { static_cast<OfferChecks&>(f).PaidThrough(7, kCutoff); },
     "Basic Dues is in arrears (paid thru: "},
    {"PaidADayLaterIsNot", [](OfferFixture& f) { static_cast<OfferChecks&>(f).PaidThrough(7, kCutoff.addDays(1)); }, nullptr},
    {"NoPaidThroughIsWarned",
     [](OfferFixture& f) { static_cast<OfferChecks&>(f).Exec("delete from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = 7"); },
     "This member is missing Basic Dues Paid Thru information."},
    {"ATravellerIsNeverWarned",
     [](OfferFixture& f) {
         // Three years before the cutoff is far into arrears by the first case's rule, so the
         // changed LOCAL_CODE is what keeps the question away.
         auto& t = static_cast<OfferChecks&>(f);
         t.PaidThrough(7, kCutoff.addYears(-3));
         t.Exec("update MEMBER set LOCAL_CODE = '0099' where MEMBER_TABLE_ID = 7");
     },
     nullptr},
    {"ASkillExpiringTodayIsMissing",
     [](OfferFixture& f) {
         // The member does have the skill row. It counts as missing because the expiry day itself
         // is no longer covered.
         auto& t = static_cast<OfferChecks&>(f);
         t.Exec("insert into REQUEST_SKILL (JOB_REQUEST_TABLE_ID, JOB_SKILL_CODE) values (500, 'WELD')");
         t.Exec("insert into APPLICANT_SKILL (MEMBER_TABLE_ID, JOB_SKILL_CODE, EXPIRATION_DATE) values (7, 'WELD', ?)",
                {QDateTime(kToday, QTime(0, 0))});
     },
     "missing at least one of the requested skills"},
    {"ASkillExpiringTomorrowIsHeld",
     [](OfferFixture& f) {
         auto& t = static_cast<OfferChecks&>(f);
         t.Exec("insert into REQUEST_SKILL (JOB_REQUEST_TABLE_ID, JOB_SKILL_CODE) values (500, 'WELD')");
         t.Exec("insert into APPLICANT_SKILL (MEMBER_TABLE_ID, JOB_SKILL_CODE, EXPIRATION_DATE) values (7, 'WELD', ?)",
                {QDateTime(kToday.addDays(1), QTime(0, 0))});
     },
     nullptr},
    {"ANoRehireMarkAsks",
     [](OfferFixture& f) {
         // The mark sits on an earlier employment with the same EMPLOYER_CODE as request 500,
         // while the question shows the employer's name.
         static_cast<OfferChecks&>(f).Exec("insert into EMPLOYMENT_HISTORY (EMPLOYMENT_HISTORY_TABLE_ID, MEMBER_TABLE_ID, "
                                           "EMPLOYER_CODE, NO_REHIRE) values (1, 7, 'ACME', 'T')");
     },
     "\"no-rehire\" checkmark listed for Acme Electric"},
    {"AnotherBooksRequestAsks",
     [](OfferFixture& f) {
         // Registration 70 is listed on the WIRE book, so moving the request to INSIDE makes the
         // two disagree.
         static_cast<OfferChecks&>(f).Exec("update JOB_REQUEST set BOOK_NAME = 'INSIDE' where JOB_REQUEST_TABLE_ID = 500");
     },
     "does not match the currently displayed applicant book"},
    {"AByNameRequestForAnotherMemberAsks",
     [](OfferFixture& f) {
         // The request is made by name for member 8 in both places, its own MEMBER_TABLE_ID and
         // the REQUEST_APPLICANT list, and is then offered to member 7.
         auto& t = static_cast<OfferChecks&>(f);
         t.Exec("update JOB_REQUEST set MEMBER_TABLE_ID = 8 where JOB_REQUEST_TABLE_ID = 500");
         t.Exec("insert into REQUEST_APPLICANT (JOB_REQUEST_TABLE_ID, MEMBER_TABLE_ID) values (500, 8)");
     },
     "does not match any of the requested applicant(s)"},
    {"AStatusChangedMeanwhileAsks",
     [](OfferFixture& f) {
         // The trailing true sets afterListing, so the offer is made with the row from before this
         // update.
         static_cast<OfferChecks&>(f).Exec("update JOB_APPLICANT set REFERRAL_STATUS_CODE = 'HOLD' where MEMBER_TABLE_ID = 7");
     },
     "has been changed  (HOLD) since you last refreshed", true},
};

// Names each test after its case instead of its index, so a failure reads as Table/OfferChecks
// with the case's name at the end.
INSTANTIATE_TEST_SUITE_P(Table, OfferChecks, ::testing::ValuesIn(kCheckCases),
                         [](const ::testing::TestParamInfo<TCheckCase>& info) { return std::string(info.param.name); });

// The day of the month plays no part. Four months back from 30 December is 31 August, not the
// 30th; one month back from 31 March is 28 February; zero months gives the end of the current
// month, 29 February in a leap year, which may lie ahead of today.
TEST_F(Offers, TheDuesCutoffIsTheLastDayOfTheMonthThatManyMonthsBack) {
    EXPECT_EQ(TOfferSettings::CutoffDate(4, QDate(2026, 12, 30)), QDate(2026, 8, 31));
    EXPECT_EQ(TOfferSettings::CutoffDate(1, QDate(2026, 3, 31)), QDate(2026, 2, 28));
    EXPECT_EQ(TOfferSettings::CutoffDate(0, QDate(2024, 2, 10)), QDate(2024, 2, 29));
}

// The rule is a search for "accept" in any case and any position, so "Unacceptable" matches as
// well. A new outcome code containing those letters would be handled as a dispatch, whatever its
// meaning.
TEST_F(Offers, AnyCodeContainingAcceptCountsAsAccepted) {
    const std::pair<const char*, bool> cases[] = {
        {"ACCEPTED", true}, {"NOT ACCEPTED", true}, {"accept later", true}, {"Unacceptable", true}, {"REFUSED", false}, {"", false}};
    for (const auto& [code, accepted] : cases)
        EXPECT_EQ(TOfferDialogData::IsAccepted(QString::fromLatin1(code)), accepted) << code;

    // "NOT ACCEPTED" is a dispatch, as the rule says.
    host_.outcome = QStringLiteral("NOT ACCEPTED");
    EXPECT_EQ(Offer(70, 500).Kind, TOfferResult::Accepted);
    EXPECT_EQ(Count("EMPLOYMENT_HISTORY"), 1);
}

TEST_F(Offers, WithoutAnAcceptOutcomeNothingIsPreset) {
    Exec("delete from OFFER_OUTCOME where OFFER_OUTCOME_CODE containing 'ACCEPT'");
    // Cancelling the dialog is enough here: the host has noted the dialog's data by then, and only
    // the presets are of interest.
    host_.ok = false;
    Offer(70, 500);
    ASSERT_EQ(host_.shown.size(), 1u);
    EXPECT_TRUE(host_.shown[0].PresetOutcome.isEmpty());
    EXPECT_FALSE(host_.shown[0].ApplyStrike);
    // The strike preset wants both the outcome's APPLY_PENALTY and the request's REJECTION_PENALTY.
    TOfferDialogData data = host_.shown[0];
    // The outcome stays REFUSED in both calls. Changing only the request's flag on the copy turns
    // the answer from true to false, which shows that the outcome's own flag is not sufficient.
    EXPECT_TRUE(data.StrikeFor(QStringLiteral("REFUSED")));
    data.RequestRejectionPenalty = QStringLiteral("F");
    EXPECT_FALSE(data.StrikeFor(QStringLiteral("REFUSED")));
}

// A refusal without a strike still leaves an activity, but under OFFER/NO PENALTY, and neither the
// checkmark total nor the filled count moves.
TEST_F(Offers, ARefusalWithoutStrikeWritesNoPenalty) {
    host_.outcome = QStringLiteral("REFUSED");
    host_.strike = 0;
    host_.comment = QStringLiteral("sick ");
    const TOfferResult result = Offer(70, 500);
    ASSERT_EQ(result.Kind, TOfferResult::Refused);
    EXPECT_EQ(Count("REGISTRATION_PENALTY"), 0);
    // The comment's trailing space is dropped and the employer follows directly, so "sick "
    // becomes "sickAcme Electric(RQST #1001)". The number is the request's own, not its table ID
    // 500.
    EXPECT_EQ(Rows("select REGISTRATION_ACTION_CODE, DESCRIPTION, COMMENT, REGISTRATION_TABLE_ID from REGISTRATION_ACTIVITY"),
              (std::vector<std::vector<QVariant>>{{"OFFER/NO PENALTY", "REFUSED", "sickAcme Electric(RQST #1001)", 70}}));
    EXPECT_EQ(Scalar("select CHECKMARK_TOTAL from JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID = 70").toInt(), 0);
    EXPECT_EQ(Count("EMPLOYMENT_HISTORY"), 0);
    EXPECT_EQ(Scalar("select POSITIONS_FILLED from JOB_REQUEST where JOB_REQUEST_TABLE_ID = 500").toInt(), 0);
}

// The limit is the number of strikes a registration may hold, not the one that ends it: totals 1,
// 2 and 3 pass, and 4 is the first above 3 and drops it.
TEST_F(Offers, WithLimitThreeTheFourthStrikeDropsAndYesRollsToTheBooksEnd) {
    Option("Max_Number_Rejections", "3");
    host_.outcome = QStringLiteral("REFUSED");
    for (int strike = 1; strike <= 3; ++strike) {
        const TOfferResult result = Offer(70, 500);
        ASSERT_EQ(result.Kind, TOfferResult::Refused);
        EXPECT_EQ(result.Strikes, strike);
        EXPECT_FALSE(result.Dropped);
    }
    EXPECT_EQ(Scalar("select CHECKMARK_TOTAL from JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID = 70").toInt(), 3);
    const TOfferResult fourth = Offer(70, 500);
    ASSERT_EQ(fourth.Kind, TOfferResult::Refused);
    EXPECT_TRUE(fourth.Dropped);
    // The host's Yes to this question is what creates the new registration. The old one is left
    // inactive and keeps its total of 4.
    EXPECT_TRUE(host_.AskedAbout("Applicant has been dropped from current book, Create new registration?"));
    EXPECT_EQ(Rows("select ACTIVE_REGISTRATION, INACTIVE_REASON_CODE, CHECKMARK_TOTAL from JOB_REFERRAL_REGISTRATION where "
                   "REGISTRATION_TABLE_ID = 70"),
              (std::vector<std::vector<QVariant>>{{"F", "REJ", 4}}));
    EXPECT_EQ(Scalar("select sum(PENALTY_VALUE) from REGISTRATION_PENALTY where REGISTRATION_TABLE_ID = 70").toInt(), 4);
    EXPECT_EQ(Activities("DROPPED"), 1);
    // Four OFFER/PENALTY rows exist by now and may share a timestamp, so the table ID decides
    // which is the newest.
    EXPECT_EQ(Scalar("select COMMENT from REGISTRATION_ACTIVITY where REGISTRATION_ACTION_CODE = 'OFFER/PENALTY' order by "
                     "ACTIVITY_DATE desc, REGISTRATION_ACTIVITY_TABLE_ID desc rows 1").toString(),
              "Strike  4: Acme Electric(RQST #1001)");
    // The new registration stands behind everybody on the book.
    ASSERT_NE(fourth.RolledRegistrationID, 0);
    const auto book = LoadRegistrants(Db(), QStringLiteral("WIRE"), 1);
    ASSERT_EQ(book.size(), 3u);
    EXPECT_EQ(book.back().RegistrationTableID, fourth.RolledRegistrationID);
    EXPECT_EQ(book.back().MemberTableID, 7);
    // Position 4 on a list of three rows shows that ActivePosition is not the row's place in the
    // list.
    EXPECT_EQ(book.back().ActivePosition, 4);
    EXPECT_EQ(book.back().RegistrationNumber, 111);
}

TEST_F(Offers, AnAcceptedOfferClearsTwoStrikesWithMinusTwo) {
    Option("ClearStrikesUponAcceptedOffer", "True");
    services_->AddPenalty("7", "70", "REJ", "01/02/2026 10:00:00", "", "1");
    services_->AddPenalty("7", "70", "REJ", "01/03/2026 10:00:00", "", "1");
    // The total is set by hand to agree with the two penalties just added, so the offer starts
    // from a consistent count of 2.
    Exec("update JOB_REFERRAL_REGISTRATION set CHECKMARK_TOTAL = 2 where REGISTRATION_TABLE_ID = 70");
    const TOfferResult result = Offer(70, 500);
    ASSERT_EQ(result.Kind, TOfferResult::Accepted);
    EXPECT_EQ(result.Strikes, 0);
    // The strikes are cleared by an offsetting row: 1 + 1 - 2 = 0. The value therefore depends on
    // how many strikes stood before the offer.
    EXPECT_EQ(Rows("select PENALTY_VALUE, PENALTY_COMMENT from REGISTRATION_PENALTY where PENALTY_VALUE < 0"),
              (std::vector<std::vector<QVariant>>{{-2, "Clear upon accepted offer"}}));
    EXPECT_EQ(Rows("select COMMENT, DESCRIPTION, REGISTRATION_TABLE_ID from REGISTRATION_ACTIVITY where "
                   "REGISTRATION_ACTION_CODE = 'PENALTY'"),
              (std::vector<std::vector<QVariant>>{{"-2 Strike", "Clear Strikes (Offer Accepted)", 70}}));
    EXPECT_EQ(Scalar("select CHECKMARK_TOTAL from JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID = 70").toInt(), 0);
}

TEST_F(Offers, DropAfterRegularCallKeepsAShortCallAndDropsARegularOne) {
    Option("DropAfterRegularCall", "True");
    Option("DropAllAfterRegularCall", "False");
    // The final "T" marks the request as a short call, which is the one difference that matters
    // for the drop.
    Request(502, 1003, "WIRE", 3, 0, "T");
    EXPECT_EQ(Offer(70, 502).Kind, TOfferResult::Accepted);
    EXPECT_EQ(Scalar("select ACTIVE_REGISTRATION from JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID = 70").toString(), "T");
    EXPECT_EQ(Scalar("select DESCRIPTION from REGISTRATION_ACTIVITY where REGISTRATION_ACTION_CODE = 'REFERRED'").toString(),
              "ACME [SHORT CALL]");

    // Member 7 is already out on the short call, so the regular call is tried with registration
    // 80, under the same options.
    const TOfferResult regular = Offer(80, 500);
    ASSERT_EQ(regular.Kind, TOfferResult::Accepted);
    EXPECT_TRUE(regular.Dropped);
    EXPECT_EQ(Rows("select ACTIVE_REGISTRATION, INACTIVE_REASON_CODE from JOB_REFERRAL_REGISTRATION where "
                   "REGISTRATION_TABLE_ID = 80"),
              (std::vector<std::vector<QVariant>>{{"F", "DAL"}}));
    EXPECT_EQ(Scalar("select DESCRIPTION from REGISTRATION_ACTIVITY where REGISTRATION_ACTION_CODE = 'DEACTIVATED'").toString(),
              "REFERRED OUT");
}

TEST_F(Offers, DropAllAfterRegularCallTakesTheMemberOffEveryOtherBook) {
    Option("DropAfterRegularCall", "True");
    Option("DropAllAfterRegularCall", "True");
    // Gives member 7 a second active registration on another book, which the offer on WIRE does
    // not mention.
    Register(71, 7, "INSIDE", 1, 45000.5, 1);
    ASSERT_EQ(Offer(70, 500).Kind, TOfferResult::Accepted);
    // INACTIVE_ID_NUMBER holds 70, the registration whose dispatch took this one off, so the cause
    // can be traced from the dropped row.
    EXPECT_EQ(Rows("select ACTIVE_REGISTRATION, INACTIVE_REASON_CODE, INACTIVE_ID_NUMBER from JOB_REFERRAL_REGISTRATION "
                   "where REGISTRATION_TABLE_ID = 71"),
              (std::vector<std::vector<QVariant>>{{"F", "LONG CALL", 70}}));
    // One for registration 70, which the regular call itself drops, and one for 71.
    EXPECT_EQ(Activities("DEACTIVATED"), 2);
}

TEST_F(Offers, ARequestFilledMeanwhileIsRefusedBeforeAndAfterTheDialog) {
    const TRegistrantRow registrant = Registrant(70);
    // Read while the place was still open. Both offers below use this copy, so a refusal can only
    // come from reading the request again.
    TRequestRow request = OpenRequest(501);
    Exec("update JOB_REQUEST set POSITIONS_FILLED = 1 where JOB_REQUEST_TABLE_ID = 501");
    EXPECT_EQ(rules_->MakeOffer(&registrant, &request).Kind, TOfferResult::RefreshRequests);
    EXPECT_TRUE(host_.shown.empty()) << "refused before the dialog";
    EXPECT_TRUE(host_.ToldAbout("Please re-make the offer using a different request."));

    Exec("update JOB_REQUEST set POSITIONS_FILLED = 0 where JOB_REQUEST_TABLE_ID = 501");
    // The request is open at the check before the dialog and closed while the dialog is up, so
    // this time the check after OK has to catch it.
    host_.onDialog = [&] { Exec("update JOB_REQUEST set REQUEST_STATUS_CODE = 'CLOSED' where JOB_REQUEST_TABLE_ID = 501"); };
    EXPECT_EQ(rules_->MakeOffer(&registrant, &request).Kind, TOfferResult::RefreshRequests);
    // One dialog for two offers: the first was stopped earlier and only the second got that far.
    EXPECT_EQ(host_.shown.size(), 1u);
    EXPECT_EQ(Count("OFFER_HISTORY"), 0);
}

// Answering Yes to the no-rehire question asks for the mark to be removed, but the update waits
// for the offer's own writes. A cancelled dialog leaves T, and the accepted offer turns it to F.
TEST_F(Offers, TheNoRehireCorrectionGoesWithTheOffer) {
    Exec("insert into EMPLOYMENT_HISTORY (EMPLOYMENT_HISTORY_TABLE_ID, MEMBER_TABLE_ID, EMPLOYER_CODE, NO_REHIRE) values (1, 7, "
         "'ACME', 'T')");
    host_.ok = false;  // the person cancels the record-offer dialog
    EXPECT_EQ(Offer(70, 500).Kind, TOfferResult::Stopped);
    EXPECT_EQ(Scalar("select NO_REHIRE from EMPLOYMENT_HISTORY where EMPLOYMENT_HISTORY_TABLE_ID = 1").toString(), "T");
    host_.ok = true;
    EXPECT_EQ(Offer(70, 500).Kind, TOfferResult::Accepted);
    EXPECT_EQ(Scalar("select NO_REHIRE from EMPLOYMENT_HISTORY where EMPLOYMENT_HISTORY_TABLE_ID = 1").toString(), "F");
}

class ReferralLog : public OfferFixture {
protected:
    void SetUp() override {
        // The base set-up has to come first, since the next line changes the settings of the
        // station.
        OfferFixture::SetUp();
        Station().MainFormSettings().CustomReportPath = folder_.path();  // without a trailing separator
    }
    // A missing file reads as an empty text, so a check that a line is absent also passes when no
    // log was written at all.
    QString LogText() {
        QFile file(folder_.filePath(QStringLiteral("reflog.txt")));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }
    // Each test gets a new fixture and with it a new folder, which is deleted with its log when
    // the fixture goes, so no test reads another's lines.
    QTemporaryDir folder_;
};

// Only the argument right after the program's name counts: "DebugLog" in third place is ignored,
// while further arguments behind it do no harm.
TEST_F(ReferralLog, TheDebugLogArgumentIsReadInAnyCase) {
    EXPECT_TRUE(TOfferSettings::IsDebugLogArgument({"ostrivo", "debuglog"}));
    EXPECT_TRUE(TOfferSettings::IsDebugLogArgument({"ostrivo", "DEBUGLOG", "x"}));
    EXPECT_FALSE(TOfferSettings::IsDebugLogArgument({"ostrivo"}));
    EXPECT_FALSE(TOfferSettings::IsDebugLogArgument({"ostrivo", "x", "DebugLog"}));
}

TEST_F(ReferralLog, AFailedOfferIsLoggedOnlyWithDebugLog) {
    RefuseWritesTo("OFFER_HISTORY");
    EXPECT_EQ(Offer(70, 500).Kind, TOfferResult::Failed);
    EXPECT_TRUE(host_.ToldAbout("There was a problem updating the database."));
    EXPECT_FALSE(LogText().contains("Offer failed: "));
    // The arguments are handed over when the rules are made, so switching the log on takes a new
    // rules object. The refusal on OFFER_HISTORY still applies to it.
    rules_ = MakeRules(Station(), *services_, host_, {"ostrivo", "debuglog"});
    EXPECT_EQ(Offer(70, 500).Kind, TOfferResult::Failed);
    EXPECT_TRUE(LogText().contains("User CLERK1,  Offer failed: ")) << LogText().toStdString();
    EXPECT_EQ(Count("EMPLOYMENT_HISTORY"), 0);
    EXPECT_EQ(Count("REGISTRATION_ACTIVITY"), 0);
}

TEST_F(ReferralLog, AWriteThatGivesUpIsAlwaysLogged) {
    // The failure now comes from the MEMBER update, one of several writes in an offer, so the
    // counts at the end show whether the others were undone.
    RefuseWritesTo("MEMBER");
    // The retrying writer asks after its quiet attempts: Cancel.
    TDialogTestHook::SetHandler([](const TDialogRequest& request) {
        // Cancel is chosen wherever it is offered, which makes the writer give up; a box without
        // it gets OK, so the test does not stall on a plain message.
        TDialogAnswer answer;
        answer.result = request.buttons.testFlag(mbCancel) ? mrCancel : mrOk;
        return std::optional<TDialogAnswer>(answer);
    });
    const TOfferResult result = Offer(70, 500);
    EXPECT_NE(result.Kind, TOfferResult::Accepted);
    const QString log = LogText();
    EXPECT_TRUE(log.contains("Problem saving information to Member record")) << log.toStdString();
    EXPECT_TRUE(log.contains("   Applicant: LEE, ANN , Job Request ID: 1001")) << log.toStdString();
    // The debug line stays out, so the entry above was written without the debug argument.
    EXPECT_FALSE(log.contains("Offer failed: "));
    EXPECT_EQ(Count("EMPLOYMENT_HISTORY"), 0) << "the whole offer went back";
    EXPECT_EQ(Scalar("select POSITIONS_FILLED from JOB_REQUEST where JOB_REQUEST_TABLE_ID = 500").toInt(), 0);
}

// Two dispatchers on two workstations.
class TwoDispatchers : public OfferFixture {
protected:
    void SetUp() override {
        OfferFixture::SetUp();
        // A borrowed pointer; the services and rules made from it below belong to this class.
        other_ = &Workstation(QStringLiteral("CLERK2"));
        otherServices_ = std::make_unique<TRegistrationServices>(*other_);
        otherRules_ = MakeRules(*other_, *otherServices_, otherHost_);
    }
    void TearDown() override {
        // The rules were made from the services and the services from the workstation, so they go
        // in reverse order. Leaving this to the destructors would be too late, as those run after
        // the base TearDown.
        otherRules_.reset();
        otherServices_.reset();
        OfferFixture::TearDown();
    }
    TTestWorkstation* other_ = nullptr;
    // A separate host keeps the second dispatcher's questions and messages apart from the first's.
    TScriptedOfferHost otherHost_;
    std::unique_ptr<TRegistrationServices> otherServices_;
    std::unique_ptr<TOfferRules> otherRules_;
};

TEST_F(TwoDispatchers, TheLastPlaceIsFilledOnce) {
    const TRegistrantRow mine = Registrant(70);
    const TRegistrantRow theirs = Registrant(80);
    const TRequestRow request = OpenRequest(501);
    // Both pass the re-read before the dialog; this one's offer is written in a transaction not yet
    // committed when the other presses OK, so the other waits on the request's row.
    host_.onDialog = [&] {
        Db().StartTransaction();
    };
    ASSERT_EQ(rules_->MakeOffer(&mine, &request).Kind, TOfferResult::Accepted);
    int waits = 0;
    // Both dispatchers run on one thread, so the lock can only be released from inside the second
    // one's wait. The counter commits on the first retry only, because later ones have no open
    // transaction left to commit.
    otherRules_->BeforeLockRetry = [&](int) {
        if (waits++ == 0)
            Db().Commit();
    };
    // Once the lock is free the request is read as 1 filled and CLOSED, so the second offer ends
    // without writing anything.
    EXPECT_EQ(otherRules_->MakeOffer(&theirs, &request).Kind, TOfferResult::RefreshRequests);
    EXPECT_GE(waits, 1) << "the second dispatcher waited on the request's row";
    EXPECT_TRUE(otherHost_.ToldAbout("no longer active, or no jobs are still available"));
    EXPECT_EQ(Count("EMPLOYMENT_HISTORY"), 1);
    EXPECT_EQ(Activities("REFERRED"), 1);
    EXPECT_EQ(Count("OFFER_HISTORY"), 1);
    EXPECT_EQ(Rows("select POSITIONS_FILLED, REQUEST_STATUS_CODE from JOB_REQUEST where JOB_REQUEST_TABLE_ID = 501"),
              (std::vector<std::vector<QVariant>>{{1, "CLOSED"}}));
}

TEST_F(TwoDispatchers, TheSecondCommitAfterTheFirstStillFindsThePlaceGone) {
    // No wait at all: the other dispatcher finishes its offer while this one's dialog is open.
    const TRegistrantRow mine = Registrant(70);
    const TRequestRow request = OpenRequest(501);
    // The second dispatcher's whole offer runs inside the first one's dialog and is finished
    // before it returns. No lock is met, so only the check after OK can notice the lost place.
    host_.onDialog = [&] {
        const TRegistrantRow theirs = Registrant(80);
        EXPECT_EQ(otherRules_->MakeOffer(&theirs, &request).Kind, TOfferResult::Accepted);
    };
    EXPECT_EQ(rules_->MakeOffer(&mine, &request).Kind, TOfferResult::RefreshRequests);
    EXPECT_EQ(Count("EMPLOYMENT_HISTORY"), 1);
    // Member 8, from registration 80, holds the job: the offer completed first wins, not the
    // dialog opened first.
    EXPECT_EQ(Scalar("select MEMBER_TABLE_ID from EMPLOYMENT_HISTORY").toInt(), 8);
    EXPECT_EQ(Scalar("select POSITIONS_FILLED from JOB_REQUEST where JOB_REQUEST_TABLE_ID = 501").toInt(), 1);
}

// The two offers use different requests and different registrations, so no request row is shared.
// What they have in common is member 7, and the applicant's row is where the second one must wait.
TEST_F(TwoDispatchers, OneMemberOnTwoBooksIsSentToOneJob) {
    Register(71, 7, "INSIDE", 1, 45000.5, 1);
    Request(600, 2001, "INSIDE", 5, 0);
    const TRegistrantRow onWire = Registrant(70);
    const TRegistrantRow onInside = Registrant(71, "INSIDE");
    const TRequestRow wireJob = OpenRequest(500);
    const TRequestRow insideJob = OpenRequest(600);
    host_.onDialog = [&] { Db().StartTransaction(); };
    ASSERT_EQ(rules_->MakeOffer(&onWire, &wireJob).Kind, TOfferResult::Accepted);
    int waits = 0;
    otherRules_->BeforeLockRetry = [&](int) {
        if (waits++ == 0)
            Db().Commit();
    };
    // The result asks for fresh registrants rather than requests, since request 600 still has all
    // its places and it is the applicant who is gone.
    EXPECT_EQ(otherRules_->MakeOffer(&onInside, &insideJob).Kind, TOfferResult::RefreshRegistrants);
    EXPECT_GE(waits, 1) << "the second dispatcher waited on the applicant's row";
    EXPECT_TRUE(otherHost_.ToldAbout("no longer available on the out-of-work list"));
    EXPECT_EQ(Count("EMPLOYMENT_HISTORY"), 1);
    EXPECT_EQ(Activities("REFERRED"), 1);
    EXPECT_EQ(Scalar("select POSITIONS_FILLED from JOB_REQUEST where JOB_REQUEST_TABLE_ID = 600").toInt(), 0);
    EXPECT_EQ(Scalar("select count(*) from OFFER_HISTORY where REGISTRATION_TABLE_ID = 71").toInt(), 0);
}

}  // namespace

namespace {

// The limit applies to the composed text, not to what was typed: 45 characters of comment, 13 of
// employer and 12 of "(RQST #1001)" make 70. The offer fails as a whole, with a message naming the
// column, and is not stored with a shortened comment.
TEST_F(Offers, ARefusalTooLongForTheActivityCommentIsRefusedWithAWordAndWritesNothing) {
    host_.outcome = QStringLiteral("REFUSED");
    host_.strike = 0;
    host_.comment = QStringLiteral("He said he would rather wait for the next one");
    EXPECT_EQ(Offer(70, 500).Kind, TOfferResult::Failed);
    ASSERT_FALSE(host_.told.empty());
    EXPECT_TRUE(host_.told.back().contains("COMMENT")) << host_.told.back().toStdString();
    EXPECT_EQ(Count("OFFER_HISTORY"), 0);
    EXPECT_EQ(Count("REGISTRATION_ACTIVITY"), 0);
}

}  // namespace
