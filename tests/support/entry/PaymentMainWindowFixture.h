#pragma once
// The program started on the payment road's rows (batch 1 the user's last, the monthly W of 25.00),
// with the staff user CLERK1 (password "pw") and a member search that searches names by their sound.
// The members are the test's own.
#include "components/search/tvnSearchFormRegistry.h"
#include "support/dues/PaymentRoadRows.h"
#include "support/records/TestMemberSearchForm.h"
#include "support/shell/MainWindowFixture.h"

class PaymentMainWindowFixture : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        RegisterSearchFormClass(QStringLiteral("TtvnMemberSearchForm"),
                                [](TtvnDBLookupDlg* owner) -> QWidget* { return new TTestMemberSearchForm(owner); });
        AddStaff(QStringLiteral("CLERK1"), QStringLiteral("pw"), {});
        for (const char* sql : payment_road::kStartRows)
            db_->Exec(QString::fromLatin1(sql));
    }
    void AnswerNextSearch(const QString& typed, const QString& choose) { AnswerNextMemberSearch(&owner_, typed, choose); }

    QObject owner_;
};
