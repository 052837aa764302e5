/*
 * Sets up and drives automatic charge runs with nobody at the screen. SetUp writes the charge
 * codes and their items; a test then adds members and a definition, chooses the host's answers and
 * takes a run from MakeRun. The run calls back into the host, which may change the dialog and
 * keeps what it was shown for later checks. Items refer to calculators by name, so the names
 * written in SetUp and those in the calculation document must agree.
 */
#pragma once
// A fixture database for the automatic charge runs: members 1..N (MEMBER, MEMBER_UNION and a "D"
// paid-through row charged and paid through a given month), the charge codes "D" (monthly, three items
// of 10.00, 5.00 and 2.50 a month), "DQ" (the same, restricted to quarters) and "FEE" (not period-based,
// one item of 25.00), and a recording host that answers the run's questions as a test tells it.
#include "activities/autocharge/AutoChargeHost.h"
#include "activities/autocharge/AutoChargeRun.h"
#include "dues/pricing/ChargeCalcForm.h"
#include "platform/data/DatabaseError.h"
#include "support/NoBDEFixture.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace activities::test {

// The three dues items add up to 17.50 for one month. The names are looked up from CALC_NAME, so
// renaming one here means changing SetUp too.
inline const char* kAutoChargeCalcs = R"({ "Format": "OstrivoCalcDefinitions", "Version": 1, "Components": [
  { "Class": "TtvnConstantCalc", "Name": "AutoIOCalc", "ConstantValue": "10.00" },
  { "Class": "TtvnConstantCalc", "Name": "AutoLUCalc", "ConstantValue": "5.00" },
  { "Class": "TtvnConstantCalc", "Name": "AutoSCCalc", "ConstantValue": "2.50" },
  { "Class": "TtvnConstantCalc", "Name": "AutoFeeCalc", "ConstantValue": "25.00" } ] })";

// Answers the run as the test tells it and records what it was shown.
struct RecordingChargeHost : IAutoChargeHost {
    // May be left empty, in which case the dialog goes back as the run proposed it. It is called
    // even when DialogOK is false.
    std::function<void(TAutoChargeDialog&)> Answer;
    bool DialogOK = true;
    bool ConfirmYes = true;
    // Called after the count has been recorded, which lets a test step in between two groups.
    std::function<void(int)> OnGroup;
    TAutoChargeDialog Shown;
    QStringList Confirms, Errors, Informations, Progress;
    std::vector<int> Groups;
    std::vector<TAutoChargeError> ErrorRows;

    bool AskQuantityDate(TAutoChargeDialog& dialog) override {
        // Copied before Answer changes anything, so Shown holds the run's proposal and not the
        // test's reply.
        Shown = dialog;
        if (Answer)
            Answer(dialog);
        return DialogOK;
    }
    bool Confirm(const QString& text) override {
        Confirms << text;
        // One answer serves every question of the run; Confirms keeps the texts in the order they
        // were asked.
        return ConfirmYes;
    }
    void ShowError(const QString& text) override { Errors << text; }
    void ShowInformation(const QString& text) override { Informations << text; }
    void MoveProgress(const QString& caption, int) override { Progress << caption; }
    void GroupWritten(int membersDone) override {
        Groups.push_back(membersDone);
        if (OnGroup)
            OnGroup(membersDone);
    }
    // Replaces the rows of an earlier call, whereas the message lists keep growing.
    void ShowErrorRows(const std::vector<TAutoChargeError>& errors) override { ErrorRows = errors; }
};

class AutoChargeFixture : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, ACTIVE_CHARGE, DATE_VARIABLE_TYPE, PRIORITY) "
             "values ('D', 'Dues', 'T', 'M', 1)");
        Exec("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, ACTIVE_CHARGE, DATE_VARIABLE_TYPE, PRIORITY, "
             "RESTRICTION_PERIOD) values ('DQ', 'Quarterly dues', 'T', 'M', 2, 'Q')");
        Exec("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, ACTIVE_CHARGE, DATE_VARIABLE_TYPE, PRIORITY) "
             "values ('FEE', 'Fee', 'T', 'N', 3)");
        for (const char* code : {"D", "DQ"}) {
            // Starts again for each code, so both "D" and "DQ" get the items 1, 2 and 3.
            int item = 0;
            for (const char* calc : {"AutoIOCalc", "AutoLUCalc", "AutoSCCalc"})
                Exec(QStringLiteral("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, CALC_NAME, "
                                    "DATE_VARIABLE_TYPE) values ('%1', %2, 'T', '%3', 'M')")
                         .arg(QString::fromLatin1(code))
                         .arg(++item)
                         .arg(QString::fromLatin1(calc)));
        }
        Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, CALC_NAME, DATE_VARIABLE_TYPE) "
             "values ('FEE', 1, 'T', 'AutoFeeCalc', 'N')");
    }

    // Members first..last, charged and paid through `through` for each code.
    void AddMembers(int first, int last, const char* through = "2024-01-31", QStringList codes = {"D"}) {
        // The loop runs inside the database as one statement, so large groups of members don't
        // need a round trip for each insert. Both ends are included: 1 to 3 gives ID1, ID2 and
        // ID3, and a first above last adds nobody.
        QString block = QStringLiteral(
                            "execute block as declare i integer; begin i = %1; while (i <= %2) do begin "
                            "insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, CARD_NUMBER, MEMBER_STATUS_CODE, "
                            "MEMBER_TYPE_CODE, LAST_NAME, FIRST_NAME, INACTIVE_RECORD) values (:i, 'ID' || :i, 'C' || :i, "
                            "'A', 'A', 'LAST' || :i, 'First' || :i, 'F'); "
                            "insert into MEMBER_UNION (MEMBER_TABLE_ID) values (:i); ")
                            .arg(first)
                            .arg(last);
        // Adds one insert to the loop body for each code, with the same date as charged and paid
        // through. An empty list leaves the members without such rows.
        for (const QString& code : codes)
            block += QStringLiteral("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_THRU_DATE, "
                                    "PAID_THRU_DATE) values (:i, '%1', '%2', '%2'); ")
                         .arg(code, QString::fromLatin1(through));
        block += QStringLiteral("i = i + 1; end end");
        Exec(block);
    }

    // The values are bound as parameters because the query text has quotes of its own, such as 'D'
    // in kDuesQuery. The default next date, 10 June, lies before the run's fixed today of 15 June,
    // so a definition is due unless a test says otherwise.
    void AddDefinition(const char* code, const char* chargeCode, const char* query, const char* method = "A",
                       const char* nextDate = "2024-06-10", const char* variable = "F") {
        db_->Exec(QStringLiteral("insert into AUTO_CHARGE (AUTO_CHARGE_CODE, DESCRIPTION, CHARGE_CODE, CHARGE_QUERY, METHOD, "
                                 "FREQUENCY, REMINDER_DAY, NEXT_CHARGE_DATE, VARIABLE_QUANTITY) values (?, ?, ?, ?, ?, 'M', "
                                 "'First', ?, ?)"),
                  {QString::fromLatin1(code), QStringLiteral("Monthly ") + QString::fromLatin1(chargeCode),
                   QString::fromLatin1(chargeCode), QString::fromLatin1(query), QString::fromLatin1(method),
                   QDate::fromString(QString::fromLatin1(nextDate), Qt::ISODate), QString::fromLatin1(variable)});
    }

    // A test can name a class derived from TAutoChargeRun, provided it has the same constructor
    // arguments.
    template <class Run = TAutoChargeRun>
    std::unique_ptr<Run> MakeRun() {
        auto run = std::make_unique<Run>(*database_, host);
        run->Calculator().LoadCalcDefinitions(kAutoChargeCalcs);
        // The calculator and the run each have a clock; both get the same day so that they can't
        // disagree.
        run->Calculator().Today = [] { return QDate(2024, 6, 15); };
        run->Today = [] { return QDate(2024, 6, 15); };
        run->BatchOwner = QStringLiteral("TESTER");
        return run;
    }

    // Charges up to June 2024, at 10:00 on 15 June.
    void UpToJune() {
        // Replaces any Answer set before. Members added with the default date of 31 January then
        // have five months open, February to June.
        host.Answer = [](TAutoChargeDialog& d) {
            d.UpToPeriod = true;
            d.Period = QDate(2024, 6, 30);
            d.ChargeDateTime = QDateTime(QDate(2024, 6, 15), QTime(10, 0));
        };
    }

    // A null result counts as 0, because QVariant converts it so.
    int Count(const QString& sql) { return Scalar(sql).toInt(); }
    QString Text(const QString& sql) { return Scalar(sql).toString(); }

public:
    // Public so that a test class which doesn't derive from this fixture can use it too. The
    // filter on 'D' keeps a member who also has a "DQ" row from appearing twice.
    static constexpr const char* kDuesQuery =
        "select MEMBER.MEMBER_TABLE_ID, MEMBER.LAST_NAME, MEMBER_PAYMENT_DATE.CHARGE_THRU_DATE, "
        "MEMBER_PAYMENT_DATE.PAID_THRU_DATE from MEMBER join MEMBER_PAYMENT_DATE on "
        "MEMBER_PAYMENT_DATE.MEMBER_TABLE_ID = MEMBER.MEMBER_TABLE_ID where MEMBER_PAYMENT_DATE.CHARGE_CODE = 'D' "
        "order by MEMBER.MEMBER_TABLE_ID";

protected:
    RecordingChargeHost host;
};

}  // namespace activities::test
