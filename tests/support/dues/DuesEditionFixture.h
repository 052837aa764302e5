#pragma once
// The pay fixture run on the union edition's engine (its second layer): member 7 is an active member
// ('A', type "A") of the home local "0048", paid through December 2023 for dues; the charge codes of
// the international office's rules exist (I, PBF, R-IO, R-LU, DF, CDP, and IA/LA whose items carry
// the IO codes "1", "3" and none), and the activity types X, R, N, M, T and V. Rights and the checked
// login are the test's to give; no host answers (each question takes its batch default) unless a
// test installs one.
#include "dues/edition/ORVUEXPDuesActivityData.h"
#include "support/dues/DuesPayFixture.h"

#include <QSet>

namespace dues::test {

class DuesEditionFixture : public DuesPayFixture {
protected:
    std::unique_ptr<TCustDuesActivityDataForm> MakeModule() override {
        return std::make_unique<TORVUEXPDuesActivityDataForm>();
    }
    void SetUp() override {
        options.insert(QStringLiteral("LocalNumber"), QStringLiteral("0048"));
        options.insert(QStringLiteral("AllowShortBalances"), QStringLiteral("T"));
        DuesPayFixture::SetUp();
        Exec("update MEMBER set MEMBER_STATUS_CODE = 'A', MEMBER_TYPE_CODE = 'A', LOCAL_CODE = '0048', "
             "FIRST_NAME = 'ANNA' where MEMBER_TABLE_ID = 7");
        Exec("update CHARGE_TYPE set ACTIVE_CHARGE = 'T'");
        for (const char* code : {"I", "PBF", "R-IO", "R-LU", "DF", "CDP", "IA", "LA"})
            Exec(QStringLiteral("insert into CHARGE_TYPE (CHARGE_CODE, PRIORITY, ACTIVE_CHARGE) values ('%1', 20, 'T')")
                     .arg(QString::fromLatin1(code)));
        for (const char* item : {"('IA', 1, '1')", "('IA', 2, '3')", "('LA', 1, NULL)", "('IA', 3, '8')", "('IA', 4, '9')"})
            Exec(QStringLiteral("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, IO_CODE) values %1")
                     .arg(QString::fromLatin1(item)));
        for (const char* activity : {"('X', 'A')", "('R', 'A')", "('N', 'A')", "('M', NULL)", "('T', NULL)", "('V', NULL)",
                                     "('A', NULL)", "('P', NULL)"})
            Exec(QStringLiteral("insert into ACTIVITY_TYPE (ACTIVITY_CODE, RESULT_STATUS) values %1")
                     .arg(QString::fromLatin1(activity)));
        module->Host = nullptr;
        Edition().RoleHasOptionRight = [this](const QString& right) { return rights.contains(right); };
        Edition().LoginChecked = [this] { return loginChecked; };
        Edition().UserMayAdministerUsers = [this] { return userAdministrator; };
        module->InitializeGlobals();
        // The pay fixture keeps the member's dues as stored unpaid 'D' charges (101, 102); the tests
        // of the default charges switch the clean-up on themselves.
        Edition().RemovesDefaultChargesOnOpen = false;
    }
    TORVUEXPDuesActivityDataForm& Edition() { return static_cast<TORVUEXPDuesActivityDataForm&>(*module); }
    // Gives the open transaction another activity (and display code).
    void SetActivity(const QString& activity, const QString& displayCode = {}) {
        TCustDuesActivityDataForm::VerifyEdit(module->TransactionBDS);
        module->TransactionBDS.FieldByName("ACTIVITY_CODE")->SetAsString(activity);
        if (!displayCode.isEmpty())
            module->TransactionBDS.FieldByName("DISPLAY_CODE")->SetAsString(displayCode);
        module->TransactionBDS.Post();
    }
    // A charge's items: (item number, amount) pairs.
    void AddItems(int charge, const char* code, std::initializer_list<std::pair<int, const char*>> items) {
        for (const auto& [number, amount] : items)
            Exec(QStringLiteral("insert into CHARGE_ITEM (CHARGE_TABLE_ID, ITEM_NUMBER, ITEM_AMOUNT, MEMBER_TABLE_ID, "
                                "CHARGE_CODE) values (%1, %2, %3, 7, '%4')")
                     .arg(charge).arg(number).arg(QString::fromLatin1(amount), QString::fromLatin1(code)));
    }
    int AuditRows() { return Count(QStringLiteral("select count(*) from AUDIT_MAIN where ACTION_CODE = 'RULE EXCEPTION'")); }

    QSet<QString> rights;
    bool loginChecked = false;
    bool userAdministrator = false;
};

}  // namespace dues::test
