// The road of one dispatch as a clerk takes it: log in, Dispatch, the book with three registrants and
// two open requests, "Show All", Offer, OK; then the employment is written, the board stands on the
// next registrant and the request has one more place filled.
#include "referral/dispatch/RecordOfferForm.h"
#include "referral/dispatch/RegDisplayDlg.h"
#include "referral/dispatch/RegistOffer.h"
#include "referral/jobslip/JobSlipReports.h"
#include "records/referral/ReferralHost.h"
#include "support/shell/MainWindowFixture.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// The slip's report road, recorded.
class TSlipReports : public IJobSlipReports {
public:
    bool Open(const QString& fileName, const QString& job) override {
        calls << fileName + QStringLiteral(" on ") + job;
        return true;
    }
    void SetFilter(const QString& field, const QString& value, bool) override { calls << field + QStringLiteral(" = ") + value; }
    void DeleteFilter(const QString& field) override { calls << QStringLiteral("no ") + field; }
    void PreviewOrPrint(bool toScreen) override { calls << (toScreen ? QStringLiteral("preview") : QStringLiteral("print")); }
    bool PrintToPdf(const QString&) override { return false; }
    QStringList calls;
};

class DispatchRoad : public MainWindowFixture {
protected:
    void TearDown() override {
        InstallJobSlipReports(nullptr);
        MainWindowFixture::TearDown();
    }
};

TEST_F(DispatchRoad, ADispatchFromTheMainWindow) {
    AddStaff(QStringLiteral("CLERK"), QStringLiteral("heron-Ledger-7"), {{"REFERRAL", 3}});
    db_->Exec("insert into REFERRAL_STATUS_CODE (REFERRAL_STATUS_CODE, AVAILABLE) values ('UNEMPLOYED', 'T')");
    db_->Exec("insert into REQUEST_STATUS (REQUEST_STATUS_CODE, ACTIVE_STATUS) values ('ACTIVE', 'T')");
    db_->Exec("insert into REQUEST_STATUS (REQUEST_STATUS_CODE, ACTIVE_STATUS) values ('CLOSED', 'F')");
    db_->Exec("insert into OFFER_OUTCOME (OFFER_OUTCOME_CODE, OFFER_OUTCOME_DESCRIPTION, APPLY_PENALTY) values ('ACCEPTED', 'Took it', 'F')");
    db_->Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) values ('ACME', 'Acme Electric')");
    db_->Exec("insert into BOOK_NAME (BOOK_NAME) values ('WIREMAN')");
    db_->Exec("insert into BOOK (BOOK_NAME, BOOK_PRIORITY_NUMBER) values ('WIREMAN', 1)");
    db_->Exec("insert into BOOK (BOOK_NAME, BOOK_PRIORITY_NUMBER) values ('WIREMAN', 2)");
    const char* names[] = {"LEE", "MOSS", "NASH"};
    for (int i = 0; i < 3; ++i) {
        db_->Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, LOCAL_CODE) values (?, ?, 'A', '0099')",
                  {7 + i, QString::fromLatin1(names[i])});
        db_->Exec("insert into JOB_APPLICANT (MEMBER_TABLE_ID, REFERRAL_STATUS_CODE) values (?, 'UNEMPLOYED')", {7 + i});
        // The third stands on book 2: only "Show All" lists him.
        db_->Exec("insert into JOB_REFERRAL_REGISTRATION (REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, BOOK_NAME, "
                  "BOOK_PRIORITY_NUMBER, ACTIVE_REGISTRATION, APPLICANT_PRIORITY_NUMBER) values (?, ?, 'WIREMAN', ?, 'T', ?)",
                  {70 + 10 * i, 7 + i, i < 2 ? 1 : 2, 45000.0 + i});
    }
    for (int i = 0; i < 2; ++i)
        db_->Exec("insert into JOB_REQUEST (JOB_REQUEST_TABLE_ID, JOB_REQUEST_ID, EMPLOYER_CODE, WORKSITE_CODE, BOOK_NAME, "
                  "POSITIONS_REQUESTED, POSITIONS_FILLED, REQUEST_STATUS_CODE, SHORT_CALL, REJECTION_PENALTY) values "
                  "(?, ?, 'ACME', 'PLANT', 'WIREMAN', 3, 0, 'ACTIVE', 'F', 'F')",
                  {500 + i, 1001 + i});
    // The slip prints without the e-mail options.
    db_->Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('EmailPromptDispatch', 'False')");
    auto slips = std::make_shared<TSlipReports>();
    InstallJobSlipReports(slips);
    ASSERT_TRUE(Start(QStringLiteral("CLERK"), QStringLiteral("heron-Ledger-7"))) << TakeMessages().join(" | ").toStdString();
    TakeMessages();

    auto* board = qobject_cast<TRegListOfferForm*>(OpenScreen("Dispatch1", "TRegListOfferForm"));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->windowTitle(), "Process Offers");
    EXPECT_EQ(board->ShownRegistrants().size(), 2u) << "book 1 of the last book, WIREMAN";
    EXPECT_EQ(board->ShownRequests().size(), 2u);

    // "Mo&dify ": "Show All" lists the book's every number.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TRegDisplayDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->ShowAllCB->setChecked(true);
        dialog->CloseBtn->click();
    });
    board->ModifyBtn->click();
    Settle();
    ASSERT_EQ(board->ShownRegistrants().size(), 3u);
    EXPECT_TRUE(board->StatusLabel->text().startsWith("WIREMAN  [All Books]"));

    board->RegGrid->setCurrentCell(0, 0);
    board->RequestGrid->setCurrentCell(0, 0);
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TRecordOfferForm*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->OKBtn->click();
    });
    board->OfferBtn->click();
    Settle();

    EXPECT_EQ(db_->Scalar("select count(*) from EMPLOYMENT_HISTORY where MEMBER_TABLE_ID = 7 and JOB_REQUEST_TABLE_ID = 500").toInt(), 1)
        << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(db_->Scalar("select POSITIONS_FILLED from JOB_REQUEST where JOB_REQUEST_TABLE_ID = 500").toInt(), 1);
    ASSERT_NE(board->CurrentRegistrant(), nullptr);
    EXPECT_EQ(board->CurrentRegistrant()->MemberTableID, 8) << "the board stands on the next registrant";
    EXPECT_EQ(board->RequestGrid->item(0, 5)->text(), "1");
    // The job slip of the dispatch, and its reprint from the member screen's referral host.
    const int history = db_->Scalar("select EMPLOYMENT_HISTORY_TABLE_ID from EMPLOYMENT_HISTORY where MEMBER_TABLE_ID = 7").toInt();
    const QStringList slip{"DispatchSlip.mrw on Job Slip Printer", QStringLiteral("History_ID = %1").arg(history), "preview"};
    EXPECT_EQ(slips->calls, slip) << TakeMessages().join(" | ").toStdString();
    slips->calls.clear();
    TDialogReferralHost().PrintJobSlip(history, 500, 7);
    EXPECT_EQ(slips->calls, slip);
    const QString png = QDir(home_.path()).filePath(QStringLiteral("dispatch_board.png"));
    EXPECT_TRUE(board->grab().save(png, "PNG"));
    EXPECT_GT(QFileInfo(png).size(), 0);
    board->close();
    Settle();
}

}  // namespace
