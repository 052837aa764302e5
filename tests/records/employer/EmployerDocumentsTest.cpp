// The employer screen's documents page: the document manager keyed by the employer's code, started
// the first time its page shows.
#include "records/documents/DocumentsFixture.h"

#include "records/documents/tvnDocumentManager.h"
#include "records/employer/AdvancedEmployerForm.h"

#include <QTabWidget>

namespace {

class EmployerDocuments : public DocumentsFixture {};

TEST_F(EmployerDocuments, AFileAddedOnTheDocumentsPageBelongsToTheEmployer) {
    LoginAs("clerk1");
    db_->Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) values ('ACME', 'Acme Electric')");
    db_->Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) values ('BOLT', 'Bolt Power')");
    auto* screen = OpenScreen<TAdvancedEmployerForm>();
    ASSERT_NE(screen, nullptr);
    screen->show();
    // The employer is loaded while another page is in front, so the manager exists but is not
    // active yet. Showing its page is what starts it, and the events are processed before that is
    // checked.
    screen->GetEmpRecord(QStringLiteral("ACME"));
    ASSERT_NE(screen->DocumentManager, nullptr);
    EXPECT_FALSE(screen->DocumentManager->Active()) << "not before its page shows";
    screen->MainPageControl->setCurrentWidget(screen->DocumentsPage);
    QApplication::processEvents();
    ASSERT_TRUE(screen->DocumentManager->Active());
    // The file to add is set before the click, since the click handler asks the host for it.
    host_.Next = {Source("Contract.txt")};
    screen->DocumentManager->AddButton->click();
    EXPECT_EQ(db_->Scalar("select count(*) from DOCUMENT where EMPLOYER_CODE = 'ACME' and FILE_NAME = 'Contract.txt'").toInt(), 1)
        << Messages().join("|").toStdString();
    // The row is tied to the employer's code alone, with no member id beside it.
    EXPECT_EQ(db_->Scalar("select count(*) from DOCUMENT where MEMBER_TABLE_ID is not null").toInt(), 0);
    // Going to BOLT and back shows that the running manager follows the employer on the screen: 0
    // documents, then 1 again.
    screen->GetEmpRecord(QStringLiteral("BOLT"));
    EXPECT_EQ(screen->DocumentManager->DocumentTable()->RecordCount(), 0) << "another employer's documents";
    screen->GetEmpRecord(QStringLiteral("ACME"));
    EXPECT_EQ(screen->DocumentManager->DocumentTable()->RecordCount(), 1);
}

}  // namespace
