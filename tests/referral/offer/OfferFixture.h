/*
 * Runs offers through the real TOfferRules on a database filled by SetUp, with TScriptedOfferHost
 * in place of the dialogs. Offer() reads the registrant and the request from the lists as they
 * stand, hands both to the rules, and the rules put their questions to the host. A test sets the
 * host's fields before an offer and reads its logs afterwards. The rules take their settings from
 * the options when they are made, so a later change goes through Option(), which makes them anew.
 */
#pragma once
// A small office for offers: two books (WIRE and INSIDE, number 1 each), three registrants on WIRE,
// two open requests of ACME, the statuses, request statuses and offer outcomes, and a host that
// answers as a test sets it and records what it was asked and told.
#include "referral/offer/OfferHost.h"
#include "referral/offer/OfferLists.h"
#include "referral/offer/OfferRules.h"
#include "shell/referral/RegistrationServices.h"
#include "support/shell/ShellFixture.h"

#include <functional>
#include <memory>

class TScriptedOfferHost : public IOfferHost {
public:
    // The question is logged whatever the answer. A function in `answer` decides by the text;
    // without one, `yes` answers all questions alike.
    bool Ask(const QString& text, TMsgDlgType) override {
        asked.push_back(text);
        if (answer)
            return answer(text);
        return yes;
    }
    void Tell(const QString& text, TMsgDlgType) override { told.push_back(text); }
    // Plays the dialog in the order a user would meet it: shown, left open, then cancelled or
    // filled in. The copy in `shown` is taken first and so holds the presets; a cancel leaves the
    // data as it came.
    bool RecordOffer(TOfferDialogData& data) override {
        shown.push_back(data);
        // Runs while the dialog counts as open, which lets a test change something between the
        // showing and the OK.
        if (onDialog)
            onDialog();
        if (!ok)
            return false;
        if (!outcome.isEmpty()) {
            // A chosen outcome brings its own penalty with it, as StrikeFor gives it; the `strike`
            // test below comes later so that it can overrule this.
            data.OutcomeCode = outcome;
            data.ApplyStrike = data.StrikeFor(outcome);
        }
        // 1 sets the strike and 0 clears it. With outcome "REFUSED" and strike 0 the refusal is
        // recorded without a strike, whatever the outcome preset.
        if (strike >= 0)
            data.ApplyStrike = strike == 1;
        data.Comment1 = comment;
        return true;
    }
    // Logs both numbers as "home|mobile" and returns the home number as the one dialled, even when
    // it is empty.
    QString Dial(const QString& home, const QString& mobile) override {
        dialled.push_back(home + u'|' + mobile);
        return home;
    }
    // True when one of the questions contains the part; the case of the letters counts.
    bool AskedAbout(const QString& part) const {
        for (const QString& text : asked)
            if (text.contains(part))
                return true;
        return false;
    }
    bool ToldAbout(const QString& part) const {
        for (const QString& text : told)
            if (text.contains(part))
                return true;
        return false;
    }

    bool yes = true;
    std::function<bool(const QString&)> answer;
    bool ok = true;
    QString outcome;  // empty: the preset
    int strike = -1;  // -1: as the outcome presets it
    QString comment;
    std::function<void()> onDialog;
    std::vector<QString> asked, told, dialled;
    std::vector<TOfferDialogData> shown;
};

class OfferFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // AVAILABLE is 'T' for UNEMPLOYED alone, the status Member() gives each applicant, so all
        // three start out available.
        Exec("insert into REFERRAL_STATUS_CODE (REFERRAL_STATUS_CODE, AVAILABLE) values ('UNEMPLOYED', 'T')");
        Exec("insert into REFERRAL_STATUS_CODE (REFERRAL_STATUS_CODE, AVAILABLE) values ('WORKING', 'F')");
        Exec("insert into REFERRAL_STATUS_CODE (REFERRAL_STATUS_CODE, AVAILABLE) values ('HOLD', 'F')");
        Exec("insert into REQUEST_STATUS (REQUEST_STATUS_CODE, ACTIVE_STATUS) values ('ACTIVE', 'T')");
        Exec("insert into REQUEST_STATUS (REQUEST_STATUS_CODE, ACTIVE_STATUS) values ('CLOSED', 'F')");
        Outcome("ACCEPTED", "Took the job", "F");
        Outcome("NOT ACCEPTED", "Said no", "T");
        Outcome("REFUSED", "Turned it down", "T");
        Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) values ('ACME', 'Acme Electric')");
        for (const char* name : {"WIRE", "INSIDE"}) {
            Exec("insert into BOOK_NAME (BOOK_NAME) values (?)", {QString::fromLatin1(name)});
            // Numbers run from 100 to 199 with 110 the last assigned; the 101 to 103 that
            // Register() gives out lie below it.
            Exec("insert into BOOK (BOOK_NAME, BOOK_PRIORITY_NUMBER, REGISTRATION_RANGE_BEGIN, REGISTRATION_RANGE_END, "
                 "LAST_NUMBER_ASSIGNED) values (?, 1, 100, 199, 110)",
                 {QString::fromLatin1(name)});
        }
        Member(7, "Lee", "Ann", "0046");
        Member(8, "Moss", "Ben", "0046");
        Member(9, "Nash", "Cy", "0046");
        // Priorities rise with the positions, 45000.1, .2 and .3 for 1, 2 and 3, so both orders
        // agree.
        Register(70, 7, "WIRE", 1, 45000.1, 1);
        Register(80, 8, "WIRE", 1, 45000.2, 2);
        Register(90, 9, "WIRE", 1, 45000.3, 3);
        // Two positions are requested and none filled, so one acceptance leaves one to fill;
        // request 501 has a single position.
        Request(500, 1001, "WIRE", 2, 0);
        Request(501, 1002, "WIRE", 1, 0);
        // A year from today, so the members stay paid up whenever the tests run.
        PaidThrough(7, QDate::currentDate().addYears(1));
        PaidThrough(8, QDate::currentDate().addYears(1));
        PaidThrough(9, QDate::currentDate().addYears(1));
        // Has to precede MakeRules, which reads the options; it matches the local code of the
        // three members.
        Station().Options().SetValue(QStringLiteral("LocalNumber"), QStringLiteral("0046"));
        services_ = std::make_unique<TRegistrationServices>(Station());
        rules_ = MakeRules(Station(), *services_, host_);
    }
    void TearDown() override {
        // The rules were built on the services, and these on the station, so they go in this order
        // and before the shell is taken down.
        rules_.reset();
        services_.reset();
        ShellFixture::TearDown();
    }
    // Also serves tests that need a second set of rules, with another context, host or program
    // arguments.
    std::unique_ptr<TOfferRules> MakeRules(TShellContext& context, TRegistrationServices& services, IOfferHost& host,
                                           const QStringList& arguments = {}) {
        auto rules = std::make_unique<TOfferRules>(context, services, host, TOfferSettings::FromOptions(context, arguments));
        rules->BeforeLockRetry = [](int) {};
        return rules;
    }
    void Outcome(const char* code, const char* description, const char* penalty) {
        Exec("insert into OFFER_OUTCOME (OFFER_OUTCOME_CODE, OFFER_OUTCOME_DESCRIPTION, APPLY_PENALTY) values (?, ?, ?)",
             {QString::fromLatin1(code), QString::fromLatin1(description), QString::fromLatin1(penalty)});
    }
    // Stores each name twice, in capitals and as given: "Lee" becomes LEE in LAST_NAME and stays
    // Lee in LAST_NAME_MIXED. The applicant row goes in with it.
    void Member(int key, const char* last, const char* first, const char* local) {
        Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, LAST_NAME_MIXED, FIRST_NAME_MIXED, LOCAL_CODE, "
             "HOME_PHONE) values (?, ?, ?, ?, ?, ?, '555.123.4567')",
             {key, QString::fromLatin1(last).toUpper(), QString::fromLatin1(first).toUpper(), QString::fromLatin1(last),
              QString::fromLatin1(first), QString::fromLatin1(local)});
        Exec("insert into JOB_APPLICANT (MEMBER_TABLE_ID, REFERRAL_STATUS_CODE) values (?, 'UNEMPLOYED')", {key});
    }
    // `number` is the book's priority number. The registration number is 100 plus the position, so
    // position 3 gets 103.
    void Register(int key, int member, const char* book, int number, double priority, int position) {
        Exec("insert into JOB_REFERRAL_REGISTRATION (REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, BOOK_NAME, BOOK_PRIORITY_NUMBER, "
             "ACTIVE_REGISTRATION, APPLICANT_PRIORITY_NUMBER, ACTIVE_POSITION_NUMBER, REGISTRATION_NUMBER, CHECKMARK_TOTAL) "
             "values (?, ?, ?, ?, 'T', ?, ?, ?, 0)",
             {key, member, QString::fromLatin1(book), number, priority, position, 100 + position});
    }
    void Request(int key, int id, const char* book, int requested, int filled, const char* shortCall = "F",
                 const char* penalty = "T") {
        Exec("insert into JOB_REQUEST (JOB_REQUEST_TABLE_ID, JOB_REQUEST_ID, EMPLOYER_CODE, WORKSITE_CODE, BOOK_NAME, "
             "JOB_CLASS_CODE, POSITIONS_REQUESTED, POSITIONS_FILLED, REQUEST_STATUS_CODE, SHORT_CALL, REJECTION_PENALTY, "
             "START_DATE, HOURLY_WAGE) values (?, ?, 'ACME', 'PLANT 2', ?, 'JW', ?, ?, 'ACTIVE', ?, ?, '2020-01-01', 41.5)",
             {key, id, QString::fromLatin1(book), requested, filled, QString::fromLatin1(shortCall),
              QString::fromLatin1(penalty)});
    }
    void PaidThrough(int member, const QDate& day) {
        // Deleting first leaves one dues row per member, so a test can call this again to move the
        // date set by SetUp.
        Exec("delete from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = ? and CHARGE_CODE = 'D'", {member});
        Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE) values (?, 'D', ?)",
             {member, QDateTime(day, QTime(0, 0))});
    }
    // The registrant row of the book's list as the board shows it now.
    TRegistrantRow Registrant(int registrationID, const char* book = "WIRE") {
        for (const TRegistrantRow& row : LoadRegistrants(Db(), QString::fromLatin1(book), 0))
            if (row.RegistrationTableID == registrationID)
                return row;
        // Notes the failure without ending the test; the caller goes on with an empty row.
        ADD_FAILURE() << "registration " << registrationID << " is not listed";
        return {};
    }
    TRequestRow OpenRequest(int key) {
        for (const TRequestRow& row : LoadOpenRequests(Db()))
            if (row.JobRequestTableID == key)
                return row;
        ADD_FAILURE() << "request " << key << " is not open";
        return {};
    }
    // Reads both rows again on each call, so a second offer sees what the first one changed. The
    // rules get pointers to locals, valid for the length of this call.
    TOfferResult Offer(int registrationID, int requestKey) {
        const TRegistrantRow registrant = Registrant(registrationID);
        const TRequestRow request = OpenRequest(requestKey);
        return rules_->MakeOffer(&registrant, &request);
    }
    // Replaces the rules after setting the option; pointers to the old ones are no longer valid.
    void Option(const char* name, const char* value) {
        Station().Options().SetValue(QString::fromLatin1(name), QString::fromLatin1(value));
        rules_ = MakeRules(Station(), *services_, host_);
    }
    // Counts over all registrations, not just the one a test is offering to.
    int Activities(const char* action) {
        return Scalar("select count(*) from REGISTRATION_ACTIVITY where REGISTRATION_ACTION_CODE = ?", {QString::fromLatin1(action)})
            .toInt();
    }

    // Declared before rules_ and so destroyed after them, as the rules are given a reference to
    // it.
    TScriptedOfferHost host_;
    std::unique_ptr<TRegistrationServices> services_;
    std::unique_ptr<TOfferRules> rules_;
};
