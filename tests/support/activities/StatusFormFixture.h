#pragma once
// The payment screen with the edition's member status activities (EditionFormFixture: member 7,
// active, type A, home local 0048, 'D' paid through December 2023, batch of March 2024), each
// activity type on its own button with the form its FORM_NAME names, and the activity details the
// forms keep.
#include "support/activities/EditionFormFixture.h"

#include "components/controls/tvnRadioGroup.h"

#include <QApplication>
#include <QRadioButton>

namespace activities::test {

struct TStatusActivity {
    const char* code;
    const char* caption;
    const char* form;
    const char* result;
};

// The activity types of the registered forms (the payment activity "X", "RW" and "I" come from the
// activity rows), buttons from 4 on.
inline const TStatusActivity kStatusActivities[] = {
    {"WD", "Withdrawal", "TActivityWithdrawalForm", "W"},
    {"RI", "Reinstatement", "TActivityReinstatementForm", "A"},
    {"TI", "Transfer In", "TActivityTransferInForm", "A"},
    {"NM", "NM to A/BA", "TActivityNMtoABForm", "A"},
    {"AP", "AP to A/BA", "TActivityAPtoABForm", "A"},
    {"AB", "A to BA", "TActivityAtoBAForm", ""},
    {"BA", "BA to A", "TActivityBAtoAForm", ""},
    {"FP", "A/BA to NM", "TActivityABAtoNMForm", ""},
    {"TO", "Transfer Out", "TActivityTransferOutForm", "T"},
    {"DF", "Difference in Fee", "TActivityDiffInFeeForm", ""},
    {"DC", "Deceased", "TActivityDeceasedForm", "D"},
    {"NC", "Name Change", "TActivityNameChangeForm", ""},
    {"PI", "Pre-Initiation", "TActivityPreInitForm", "IP"},
    {"RT", "Return to Trade", "TActivityReturnToTradeForm", "A"},
};

class StatusFormFixture : public EditionFormFixture {
protected:
    void SetUp() override {
        EditionFormFixture::SetUp();
        Exec("update ACTIVITY_TYPE set FORM_NAME = 'TActivityReturnWithdrawalForm' where ACTIVITY_CODE = 'RW'");
        Exec("update ACTIVITY_TYPE set FORM_NAME = 'TActivityInitiationForm', QUERY_STATEMENT = NULL where ACTIVITY_CODE = 'I'");
        int button = 4;
        for (const TStatusActivity& a : kStatusActivities)
            AddActivityType(*db_, QString::fromLatin1(a.code), button++, QString::fromLatin1(a.caption), QString(),
                            QString::fromLatin1(a.form), QString::fromLatin1(a.result));
        // The details the forms keep (text 1, integer 2, Boolean 5, money 7, date 9).
        for (const char* row : {"('Old_Card_Number', '1')", "('Old_Local_Number', '1')", "('New_Local_Number', '1')",
                                "('Initiation_Amount', '7')", "('New_Work_Paid_Thru_Date', '9')",
                                "('Travel_Card_Expire_Date', '9')", "('RETURN_AS_A_TYPE', '5')",
                                "('New_BirthDate', '9')", "('Old_BirthDate', '9')", "('OLD_LAST_NAME', '1')",
                                "('OLD_FIRST_NAME', '1')", "('OLD_MI', '1')", "('OLD_SUFFIX', '1')", "('OLD_SSN', '1')"})
            Exec(QStringLiteral("insert into ACTIVITY_STRUCTURE (PARAMETER_CODE, PARAMETER_DATATYPE) values %1")
                     .arg(QString::fromLatin1(row)));
        // The statuses members come from and go to.
        for (const char* status : {"C", "M", "N", "I", "T", "IP", "D", "R"})
            Exec(QStringLiteral("insert into MEMBER_STATUS_CODE (MEMBER_STATUS_CODE, DESCRIPTION, DEFAULT_ACTIVITY_CODE) "
                                "values ('%1', 'Status %1', 'X')")
                     .arg(QString::fromLatin1(status)));
        Exec("update or insert into MEMBER_UNION (MEMBER_TABLE_ID, ORGANIZED) values (7, 'F') matching (MEMBER_TABLE_ID)");
        Exec("update MEMBER set BIRTHDATE = '1980-05-01', CARD_NUMBER = 'C700' where MEMBER_TABLE_ID = 7");
        Exec("insert into LAST_ACTIVITY_STRUCTURE (PARAMETER_CODE, DESCRIPTION, FIELD_ORDER) values ('WD', 'Withdrawal', 3)");
        Reread();
    }
    // The card numbers of every member type come from CARD_GEN1; the next draw gives `next`.
    void AddCardGenerator(int next = 1000001) {
        Exec("create generator CARD_GEN1");
        Exec(QStringLiteral("set generator CARD_GEN1 to %1").arg(next - 1));
        Exec("create procedure NEXT_CARD_NUMBER (N integer) returns (V integer) as begin V = gen_id(CARD_GEN1, :N); "
             "suspend; end");
        Exec("insert into GENERATOR_NUM (GENERATOR_CODE, REUSE_DISCARDS) values ('CNUM', 'T')");
        Exec("insert into GENERATOR_RANGE (GENERATOR_CODE, RANGE_ID, ACTIVE_RANGE, GENERATOR_PROC, GENERATOR_NAME, "
             "INTERVAL, FIRST) values ('CNUM', 1, 'T', 'NEXT_CARD_NUMBER', 'CARD_GEN1', 1, 1000001)");
        for (const char* type : {"A", "BA", "FP", "AP"})
            Exec(QStringLiteral("update or insert into MEMBER_TYPE_CODE (MEMBER_TYPE_CODE, GENERATOR_CODE) values ('%1', "
                                "'CNUM') matching (MEMBER_TYPE_CODE)")
                     .arg(QString::fromLatin1(type)));
    }
    TtvnRadioGroup& Group() { return *Chooser().ActivityChoiceActivityRadioGroup; }
    // Chooses an activity on the Activity tab as the clerk does.
    void Choose(const QString& caption) {
        const int index = int(Group().Items().indexOf(caption));
        ASSERT_GE(index, 0) << caption.toStdString();
        Group().Button(index)->click();
        QApplication::processEvents();
    }
    template <class TForm>
    TForm& FormAs() {
        auto* f = dynamic_cast<TForm*>(Chooser().ActivityForm());
        if (!f)
            throw std::runtime_error("the activity form is not of the expected class: " + Messages().toStdString());
        return *f;
    }
    QString MemberText(const char* field) { return module->MemberBDS.FieldByName(field)->AsString().trimmed(); }
    QDate PaidThru(const char* code) {
        const QVariant v = db_->Scalar(QStringLiteral("select PAID_THRU_DATE from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID "
                                                      "= 7 and CHARGE_CODE = '%1'")
                                           .arg(QString::fromLatin1(code)));
        return v.toDate();
    }
    // Saves the open transaction with the screen's Save button.
    void Save() {
        form->SaveButton->click();
        QApplication::processEvents();
    }
    QString Stored(const QString& sql) { return db_->Scalar(sql).toString().trimmed(); }
};

}  // namespace activities::test
