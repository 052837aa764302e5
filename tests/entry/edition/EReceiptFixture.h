#pragma once
// The e-receipt tests' screen: member 7 a BA member with a home e-mail address, receipt numbers from
// "R", the alternative receipt's options with the local's address and sender, and a mail routine the
// test installs (removed again afterwards).
#include "support/entry/PaymentScreenFixture.h"

#include "entry/receipts/ReceiptMailer.h"

namespace entry::test {

class EReceiptFixture : public PaymentScreenFixture {
protected:
    EReceiptFixture() { editionReceipts = true; }
    void SetUp() override {
        options.insert(QStringLiteral("ReceiptGeneratorCode"), QStringLiteral("R"));
        options.insert(QStringLiteral("ReceiptAltFormat"), QStringLiteral("True"));
        options.insert(QStringLiteral("Address1"), QStringLiteral("  12 Harbour Road"));
        options.insert(QStringLiteral("City"), QStringLiteral("Oslo"));
        options.insert(QStringLiteral("LocalTelephone"), QStringLiteral("555-0148"));
        options.insert(QStringLiteral("EMailFrom"), QStringLiteral("office@local-0048.example.org"));
        PaymentScreenFixture::SetUp();
        Exec("update MEMBER set MEMBER_TYPE_CODE = 'BA', HOME_E_MAIL = 'kane@members.example.org', "
             "FIRST_NAME = 'ANNA' where MEMBER_TABLE_ID = 7");
        form->InitializeReceipts();
    }
    void TearDown() override {
        InstallReceiptMailer(nullptr);
        PaymentScreenFixture::TearDown();
    }
    void PayDuesAndSendEReceipt() {
        PayDues101InCash();
        form->EReceiptButton->setEnabled(true);
        form->EReceiptButton->click();
    }
    QString StoredNumber() {
        return Scalar("select coalesce(max(RECEIPT_NUMBER), '<none>') from PAYMENT where TRANSACTION_TABLE_ID >= 1000")
            .toString();
    }
};

}  // namespace entry::test
