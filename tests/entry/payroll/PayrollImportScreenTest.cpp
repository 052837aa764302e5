// The remittance on the payroll-deduction screen: an employer's file read by its specification with
// the rejected lines' questions asked through the screen's dialogs and the error file opened by the
// desktop, and a download from the association's https service whose other month is asked about,
// then made into import rows.
#include "entry/payroll/remittance/JsonQeraStar.h"
#include "platform/data/DatabaseError.h"
#include "platform/http/HttpClient.h"
#include "support/LocalResponder.h"
#include "support/OpenedUrls.h"
#include "support/SelfSignedCertificate.h"
#include "support/entry/PayrollScreenFixture.h"

#include <QFile>
#include <QSslSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace payroll_test {
namespace {

// Drives the import through the payroll screen, so answers to its dialogs are queued with
// TDialogTestHook::Push before the call that asks, and Shown() keeps the texts in order for
// checking afterwards.
class PayrollImportScreen : public PayrollScreenFixture {
protected:
    void SetUp() override {
        PayrollScreenFixture::SetUp();
        Exec("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME, LAST_NAME_MIXED, FIRST_NAME_MIXED, LOCAL_CODE, "
             "MEMBER_STATUS_CODE, MEMBER_TYPE_CODE, JOB_CLASS_CODE) values (21, '123-45-6789', 'ZED', 'Zed', 'Al', "
             "'0123', 'A', 'A', 'JRN')");
        // The specification has no detail rows, so lines are read as member ID then amount, and
        // the skip count of 1 drops the header line.
        Exec("insert into IMPORT_SPECIFICATION (IMPORT_NAME, SKIP_LINE_COUNT) values ('ACME REMITTANCE', 1)");
    }
    // The name is fixed, so a second call overwrites the first file. Error files land in the same
    // temporary folder under names built from "acme".
    QString File(const QByteArray& text) {
        const QString path = folder.filePath(QStringLiteral("acme.csv"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        return path;
    }
    QStringList ImportRows() {
        QStringList rows;
        TClientDataSet& set = screen->Import.ImportCDS;
        for (set.First(); !set.Eof(); set.Next())
            rows << set.FieldByName(QStringLiteral("MemberID"))->AsString() + u' ' +
                            set.FieldByName(QStringLiteral("Amount"))->AsCurrency().ToString(2);
        return rows;
    }
    QTemporaryDir folder;
};

TEST_F(PayrollImportScreen, RejectedLinesAreAskedAboutAndTheErrorFileIsOpenedOnRequest) {
    Open();
    ASSERT_TRUE(screen->Import.SelectSpecification(QStringLiteral("ACME REMITTANCE")));
    // 123456789 matches the stored 123-45-6789 once the dashes are added; 987654321 belongs to no
    // member, which gives the single rejected line.
    const QString file = File("SSN,Amount\n123456789,$45.00\n987654321,10\n");
    const QString question = QStringLiteral(
            "1 records will be rejected because of no matching member ID.  These records have been saved to an error "
            "file : ");
    TDialogTestHook::Push(mrYes);
    screen->PrepareImportCDS(file, false, QStringLiteral("F"));
    ASSERT_EQ(Shown().size(), 1);
    EXPECT_TRUE(Shown()[0].startsWith(question)) << Shown()[0].toStdString();
    // Answering Yes keeps the rejected line too, so both rows are present, with the dollar sign
    // gone and the IDs dashed.
    EXPECT_EQ(ImportRows(), (QStringList{"123-45-6789 45.00", "987-65-4321 10.00"}));
    EXPECT_EQ(screen->Import.ErrorFileName, folder.filePath(QStringLiteral("acme_Error.csv")));

    // Created before the second run so that it is in place when the error file is opened.
    TOpenedUrls opened;
    // The answers are used in order: No to continuing, then Yes to viewing the file.
    TDialogTestHook::Push(mrNo);
    TDialogTestHook::Push(mrYes);
    EXPECT_THROW(screen->PrepareImportCDS(file, false, QStringLiteral("F")), EAbort);
    // Shown() still holds the question from the first run, so two new dialogs make three. The
    // second run writes acme_Error_1.csv because acme_Error.csv already exists.
    ASSERT_EQ(Shown().size(), 3);
    EXPECT_TRUE(Shown()[1].startsWith(question) && Shown()[1].contains(QStringLiteral("acme_Error_1.csv")));
    EXPECT_EQ(Shown()[2], QStringLiteral("View error file now?"));
    EXPECT_EQ(opened.Urls, QList<QUrl>{QUrl::fromLocalFile(folder.filePath(QStringLiteral("acme_Error_1.csv")))});
}

TEST_F(PayrollImportScreen, ARemittanceDownloadedForAnotherMonthIsKeptOnNoAndImported) {
    TSelfSignedCertificate certificate;
    if (!certificate.Made() || !QSslSocket::supportsSsl())
        GTEST_SKIP() << "no certificate or TLS backend";
    TLocalResponder responder(&certificate);
    // The responder uses a self-signed certificate, so the client has to accept that certificate
    // as an authority before the https request can succeed.
    THttpClient::SetDefaultCertificateAuthorities(certificate.CertificateFile());
    responder.Reply(TScriptedReply{
            200, QStringLiteral("application/json"),
            "{\"period\": \"202402\", \"records\": [{\"id\": 5, \"ssn\": \"123456789\", \"lname\": \"Zed\", \"dues\": "
            "\"45\", \"work_dues\": \"10.25\", \"death_fund\": \"\", \"months_credited\": \"1\"}]}"});
    Open();
    screen->QeraStar.ServiceRoot = [&] { return responder.Root(); };
    screen->QeraStar.UserName = [] { return QStringLiteral("acme"); };
    screen->QeraStar.Password = [] { return QStringLiteral("pw"); };
    // The question is whether to cancel, so No means that the February records are kept in the
    // March batch.
    TDialogTestHook::Push(mrNo);
    screen->FetchQeraStarRemittance();
    // The authority setting is shared by the whole process. It is put back before the checks
    // because a failing ASSERT would leave the test early.
    THttpClient::SetDefaultCertificateAuthorities(QString());
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("The Qera-Star period (02/2024) does not match the period set in "
                                                  "this batch (03/2024), cancel import?")});
    ASSERT_EQ(screen->QeraStarCDS.RecordCount(), 1);
    // With true as the second argument the rows come from the downloaded records, and no file path
    // is needed.
    screen->PrepareImportCDS(QString(), true, QStringLiteral("F"));
    // The amount is dues plus working dues, 45 + 10.25 = 55.25; the empty death fund adds nothing.
    // The quantity of 1 comes from months_credited.
    EXPECT_EQ(ImportRows(), QStringList{QStringLiteral("123-45-6789 55.25")});
    EXPECT_EQ(screen->Import.ImportCDS.FieldByName(QStringLiteral("Quantity"))->AsInteger(), 1);
}

}  // namespace
}  // namespace payroll_test
