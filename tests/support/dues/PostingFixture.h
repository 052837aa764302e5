#pragma once
// A fixture database for the posting engine: members 7 (card C700, active, type "A"), 8 (card C800,
// active) and 9 (card C900, withdrawn) with their work, union and other rows; 8 and 9 share one SSN.
// Members 7 and 8 are paid and charged through December 2023 for dues, member 9 through January 2024;
// member 7 has a row for "Z" too. Dues "D" are priced by three
// items (10.00 to the office, 5.00 to the local, 2.50 to the council a month); "Z" by one item of
// 0.001. Transaction numbers come from the code "T" (from 701), which reuses handed-back numbers.
#include "db/access/NoBDELiteQuery.h"
#include "db/access/TransactionScope.h"
#include "dues/posting/TransMakerForm.h"
#include "dues/pricing/ChargeCalcForm.h"
#include "support/NoBDEFixture.h"

#include <QDateTime>
#include <memory>

namespace dues::test {

inline const char* kPostingCalcs = R"({ "Format": "OstrivoCalcDefinitions", "Version": 1, "Components": [
  { "Class": "TtvnConstantCalc", "Name": "PostIOCalc", "ConstantValue": "10.00" },
  { "Class": "TtvnConstantCalc", "Name": "PostLUCalc", "ConstantValue": "5.00" },
  { "Class": "TtvnConstantCalc", "Name": "PostSCCalc", "ConstantValue": "2.50" },
  { "Class": "TtvnConstantCalc", "Name": "PostTinyCalc", "ConstantValue": "0.001" } ] })";

class PostingFixture : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec("set generator T_GEN1 to 700");
        Exec("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, CARD_NUMBER, MEMBER_STATUS_CODE, MEMBER_TYPE_CODE, LAST_NAME, "
             "FIRST_NAME, LAST_NAME_MIXED, FIRST_NAME_MIXED, INACTIVE_RECORD) values "
             "(7, '111-22-3333', 'C700', 'A', 'A', 'SMITH', 'ANNA', 'Smith', 'Anna', 'F')");
        Exec("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, CARD_NUMBER, MEMBER_STATUS_CODE, MEMBER_TYPE_CODE, LAST_NAME, "
             "INACTIVE_RECORD) values (8, '222-33-4444', 'C800', 'A', 'A', 'JONES', 'F')");
        Exec("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, CARD_NUMBER, MEMBER_STATUS_CODE, MEMBER_TYPE_CODE, LAST_NAME, "
             "INACTIVE_RECORD) values (9, '222-33-4444', 'C900', 'W', 'A', 'BROWN', 'F')");
        for (int member : {7, 8, 9})
            for (const char* table : {"MEMBER_WORK", "MEMBER_UNION", "MEMBER_OTHER"})
                Exec(QStringLiteral("insert into %1 (MEMBER_TABLE_ID) values (%2)").arg(QString::fromLatin1(table)).arg(member));
        for (int member : {7, 8})
            Exec(QStringLiteral("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_THRU_DATE, "
                                "PAID_THRU_DATE) values (%1, 'D', '2023-12-31', '2023-12-31')")
                     .arg(member));
        Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_THRU_DATE, PAID_THRU_DATE) "
             "values (9, 'D', '2024-01-31', '2024-01-31')");
        Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_THRU_DATE, PAID_THRU_DATE) "
             "values (7, 'Z', '2023-12-31', '2023-12-31')");
        Exec("insert into CHARGE_TYPE (CHARGE_CODE, ACTIVE_CHARGE, DATE_VARIABLE_TYPE, PRIORITY) values ('D', 'T', 'M', 1)");
        Exec("insert into CHARGE_TYPE (CHARGE_CODE, ACTIVE_CHARGE, DATE_VARIABLE_TYPE, PRIORITY) values ('Z', 'T', 'M', 2)");
        int item = 0;
        for (const char* calc : {"PostIOCalc", "PostLUCalc", "PostSCCalc"})
            Exec(QStringLiteral("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, CALC_NAME, "
                                "DATE_VARIABLE_TYPE) values ('D', %1, 'T', '%2', 'M')")
                     .arg(++item)
                     .arg(QString::fromLatin1(calc)));
        Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, CALC_NAME, DATE_VARIABLE_TYPE) "
             "values ('Z', 1, 'T', 'PostTinyCalc', 'M')");
    }

    // An engine with the run's fields set as the automatic-activities run sets them.
    template <class Engine = TTransMakerForm>
    std::unique_ptr<Engine> MakeEngine(int transMax = 5) {
        auto engine = std::make_unique<Engine>(*database_);
        engine->Now = [] { return QDateTime(QDate(2024, 3, 15), QTime(10, 0)); };
        engine->InitializeChargeCalc();
        engine->MyChargeCalcForm->Today = [] { return QDate(2024, 3, 15); };
        engine->MyChargeCalcForm->LoadCalcDefinitions(kPostingCalcs);
        engine->UserCode = QStringLiteral("TESTER");
        engine->BatchOwner = QStringLiteral("TESTER");
        engine->PaymentTypeCode = QStringLiteral("CA");
        engine->TransDate = engine->Now();
        engine->TransDateStr = QStringLiteral("03/15/2024");
        engine->TransPeriodDate = QDateTime(QDate(2024, 3, 31), QTime());
        engine->TransPeriodDateStr = QStringLiteral("03/31/2024");
        engine->TransBatchName = QStringLiteral("RUN1");
        engine->TransBatchType = QStringLiteral("AUTO");
        engine->ChargeBatchName = QStringLiteral("RUN1");
        engine->InitializeCharges();
        if (transMax > 0) {
            engine->TransMaxCount = transMax;
            engine->InitializeTransactions();
        }
        return engine;
    }

    // One member of a run in the engine's order: a payment and `charges` dues months, a note and the
    // snapshot.
    void PostDuesMember(TCustomTransMakerForm& engine, int member, const char* amount, int months = 1) {
        engine.PostMember([&] {
            engine.MemberTableID = member;
            engine.MemberTableIDStr = QString::number(member);
            engine.ActivityCode = QStringLiteral("X");
            engine.PaymentAmount = *TMoney::Parse(QString::fromLatin1(amount));
            engine.ChargeCode = QStringLiteral("D");
            engine.GetMemberInfoFromTableID();
            engine.CreateTransaction();
            engine.UpdateMemberInfo();
            engine.CreatePayment();
            engine.GetMemberPaymentDateInfo();
            engine.UpdateMemberPaymentDateInfo();
            if (engine.MakeCharge(&engine.Member_SW, &engine.Member_Work_SW, months, TMoney(), TMoney(), QDate(), nullptr,
                                  nullptr, false))
                engine.InsertCharge();
            engine.CleanupCharges();
            engine.PostMemberPaymentDateInfo();
            engine.NoteText = QStringLiteral("Posted by the run");
            engine.CreateNote();
            engine.MakeSnapshot();
            engine.UpdateSnapshot();
            engine.PostSnapshot();
            engine.PostMemberinfo();
        });
    }

    int Count(const QString& sql) { return Scalar(sql).toInt(); }
    QString Text(const QString& sql) { return Scalar(sql).toString(); }
    double Number(const QString& sql) { return Scalar(sql).toDouble(); }
};

}  // namespace dues::test
