// The Documents tab of the edition screen: a supporting document is linked to the open activity and
// its member with the type "ACTIVITY"; a second one is refused; a transaction that sends nothing to
// the IO asks first; the link can be removed.
#include "support/entry/PaymentScreenFixture.h"

#include "entry/payment/edition/CustORVUDuesActivityForm.h"
#include "records/documents/tvnDocumentManager.h"
#include "platform/data/DatabaseError.h"

#include <QAction>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>

namespace entry::test {
namespace {

// Runs the real form and document manager against a temporary folder, which goes together with the
// stored files when the fixture is destroyed.
class EditionDocumentsTab : public PaymentScreenFixture {
protected:
    void SetUp() override {
        PaymentScreenFixture::SetUp();
        // A failed assertion in SetUp keeps the test body from running, so no test goes on without
        // its folder or its document manager.
        ASSERT_TRUE(folder_.isValid());
        // The type code that Stored() later shows on the linked document.
        Exec("insert into DOCUMENT_TYPE (DOCUMENT_TYPE_CODE, DESCRIPTION) values ('ACTIVITY', 'Activity')");
        ASSERT_NE(form->DocumentManager, nullptr) << Messages().toStdString();
        form->DocumentManager->SetDocumentStorageDirectory(folder_.filePath(QStringLiteral("documents")));
    }
    // A null displayCode writes SQL NULL rather than a quoted string. The update comes before the
    // transaction is opened, so that the screen loads the new code.
    void OpenTransaction500(const char* displayCode) {
        Exec(QStringLiteral("update MEMBER_TRANSACTION set DISPLAY_CODE = %1 where TRANSACTION_TABLE_ID = 500")
                 .arg(displayCode ? QStringLiteral("'%1'").arg(QString::fromLatin1(displayCode)) : QStringLiteral("NULL")));
        form->OpenBatch(1, false);
        form->OpenTransActionAndDetails(500);
        form->DuesActivityPageControl->setCurrentWidget(form->DocumentsSheet);
        ASSERT_TRUE(form->DocumentManager->Active()) << Messages().toStdString();
    }
    // The content is plain text even under a .pdf name. The file is closed when it goes out of
    // scope on return, so the bytes are on disk before the caller uses the path.
    QString File(const QString& name) {
        const QString path = folder_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("signed application");
        return path;
    }
    // Each document reads transaction/member/type, as in "500/7/ACTIVITY". A document without a
    // transaction shows 0 in the first place, and an empty table gives "-", because list() over no
    // rows is null.
    QString Stored() {
        return Scalar("select coalesce(list(coalesce(TRANSACTION_TABLE_ID, 0) || '/' || MEMBER_TABLE_ID || '/' || "
                      "DOCUMENT_TYPE_CODE, ' '), '-') from DOCUMENT")
            .toString();
    }
    QTemporaryDir folder_;
};

TEST_F(EditionDocumentsTab, ADocumentIsLinkedToTheActivityAndASecondIsRefused) {
    OpenTransaction500("M");
    form->DocumentManager->AddFiles({File(QStringLiteral("application.pdf"))});
    EXPECT_EQ(Stored(), "500/7/ACTIVITY") << Messages().toStdString();
    // The refusal arrives as an exception from AddFiles. Without the explicit failure after the
    // call, a second document that was accepted would pass unnoticed here.
    try {
        form->DocumentManager->AddFiles({File(QStringLiteral("second.pdf"))});
        ADD_FAILURE() << "a second document was taken";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromLocal8Bit(e.what()).startsWith("There is already one document attached to this activity."));
    }
    EXPECT_EQ(Stored(), "500/7/ACTIVITY");
    // The link goes; the document stays the member's.
    form->UnlinkDocumentItem->trigger();
    EXPECT_EQ(Stored(), "0/7/ACTIVITY") << Messages().toStdString();
}

TEST_F(EditionDocumentsTab, AnActivityThatSendsNothingToTheIOAsksFirst) {
    OpenTransaction500(nullptr);
    // Answers No to a dialog that has a Yes button and OK to any other, so the question is
    // declined and plain messages do not hold up the test.
    TDialogTestHook::SetHandler([](const TDialogRequest& request) -> std::optional<TDialogAnswer> {
        if (request.buttons & mbYes)
            return TDialogAnswer{mrNo, {}};
        return TDialogAnswer{mrOk, {}};
    });
    // Takes the messages shown so far, so that the text checked below comes from AddFiles.
    NewMessages();
    // No ends the command silently.
    EXPECT_THROW(form->DocumentManager->AddFiles({File(QStringLiteral("note.pdf"))}), EAbort);
    // EAbort brings no message of its own to the clerk; the question has to have been shown before
    // it.
    EXPECT_TRUE(NewMessages().contains("not a membership activity which requires a supporting document"));
    EXPECT_EQ(Stored(), "-");
}

}  // namespace
}  // namespace entry::test
