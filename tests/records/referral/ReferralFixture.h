/*
 * Prepares the data shared by the referral tests and reads the results back. SetUp builds on the
 * member screen's fixture, logs in a clerk, sets the strike limit and adds the book;
 * AddRegistration then inserts rows directly, without going through the rules being tested. Rules
 * ties the rules to the same database and to a host whose replies the test must have set before
 * the call. The reading helpers query the tables, so tests compare what was stored and not what
 * the rules reported.
 */
#pragma once
// The member screen's fixture with a book ("INSIDE" 1, numbers from 100) and registrations of member
// 11 built for the referral tests, and a recording host that answers the rules' questions from a
// queue.
#include "records/fixtures/MemberScreenFixture.h"
#include "records/referral/MemberRegistrationRules.h"
#include "records/referral/ReferralHost.h"

#include <deque>
#include <functional>

// Answers questions in order (No once the queue is empty), records every question and message.
class RecordingReferralHost : public IReferralHost {
public:
    std::deque<bool> Answers;
    std::vector<QString> Asked, Told;
    // Left empty, it stands for a cancelled strike dialog. Once set, it stays for later calls
    // until it is replaced or reset.
    std::optional<TStrikeChoice> Strike;
    // Called before the choice is returned, even when the dialog is to be cancelled, so a test can
    // change the data while the rules wait.
    std::function<void()> WhileStrikeDialogOpen;
    int Registrations = 0, Reregistrations = 0, StatusChanges = 0;

    bool Ask(const QString& text, TMsgDlgType) override {
        Asked.push_back(text);
        if (Answers.empty())
            return false;
        const bool answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    void Tell(const QString& text, TMsgDlgType) override { Told.push_back(text); }
    bool ChooseStrike(int, TStrikeChoice& choice) override {
        if (WhileStrikeDialogOpen)
            WhileStrikeDialogOpen();
        if (!Strike)
            return false;
        choice = *Strike;
        return true;
    }
    // Counts the call and answers true, as the count is already 1 after the first one; the two
    // below do the same.
    bool RegisterApplicant(int) override { return ++Registrations > 0; }
    bool ReregisterApplicant(int) override { return ++Reregistrations > 0; }
    bool ChangeApplicantStatus(int) override { return ++StatusChanges > 0; }
};

class ReferralFixture : public MemberScreenFixture {
protected:
    void SetUp() override {
        MemberScreenFixture::SetUp();
        LoginAs("clerk1");
        options_["Max_Number_Rejections"] = "3";
        db_->Exec("insert into BOOK (BOOK_NAME, BOOK_PRIORITY_NUMBER, REGISTRATION_RANGE_BEGIN, REGISTRATION_RANGE_END) "
                  "values ('INSIDE', 1, 100, 999)");
    }
    // A registration of member 11 on INSIDE 1 with `strikes` penalty rows dated yesterday.
    void AddRegistration(int id, const QString& active, int strikes, int member = 11) {
        // The strikes go into CHECKMARK_TOTAL here and into penalty rows below, so the stored
        // total and the sum of the rows agree at the start.
        db_->Exec("insert into JOB_REFERRAL_REGISTRATION (REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, BOOK_NAME, "
                  "BOOK_PRIORITY_NUMBER, REGISTRATION_DATE, REGISTRATION_NUMBER, ACTIVE_REGISTRATION, CHECKMARK_TOTAL, "
                  "APPLICANT_PRIORITY_NUMBER, ACTIVE_POSITION_NUMBER) values (?, ?, 'INSIDE', 1, '2026-03-01 08:30:00', 42, ?, ?, 46082.35, 1)",
                  {id, member, active, strikes});
        // Penalty ids come from the registration: 501 with 3 strikes gives 50100 to 50102. They
        // stay distinct between registrations up to 100 strikes each.
        for (int i = 0; i < strikes; ++i)
            db_->Exec("insert into REGISTRATION_PENALTY (PENALTY_TABLE_ID, REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, "
                      "PENALTY_TYPE_CODE, PENALTY_DATE, PENALTY_VALUE) values (?, ?, ?, 'REJ', 'YESTERDAY', 1)",
                      {id * 100 + i, id, member});
    }
    int Strikes(int reg) {
        return db_->Scalar("select coalesce(sum(PENALTY_VALUE), 0) from REGISTRATION_PENALTY where REGISTRATION_TABLE_ID = ?", {reg})
            .toInt();
    }
    QString RegValue(int reg, const QString& column) {
        // The column name is joined into the text because SQL cannot bind an identifier as a
        // parameter. A null value comes back as an empty string.
        return db_->Scalar("select " + column + " from JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID = ?", {reg})
            .toString();
    }
    // The registration's activities in time order (or in the order written): action, description,
    // comment.
    std::vector<std::vector<QVariant>> Activities(int reg, bool inOrderWritten = false) {
        return db_->Rows(QStringLiteral("select REGISTRATION_ACTION_CODE, DESCRIPTION, COMMENT from REGISTRATION_ACTIVITY "
                                        "where REGISTRATION_TABLE_ID = ? order by ") +
                             (inOrderWritten ? QStringLiteral("REGISTRATION_ACTIVITY_TABLE_ID")
                                             : QStringLiteral("ACTIVITY_DATE, REGISTRATION_ACTIVITY_TABLE_ID")),
                         {reg});
    }
    TMemberRegistrationRules Rules(IReferralHost& host) {
        return TMemberRegistrationRules(DataForm()->Database(), DataForm()->Registration, host);
    }
};
