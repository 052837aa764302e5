// The edition's smaller services: the dues repairs (all or nothing, on their own or inside a caller's
// transaction), receipt reprints and balances, linking a document to its membership activity, the
// organising choices of a job class and panel, and editing a worksite in its dialog.
#include "shell/edition/DocumentLink.h"
#include "shell/edition/DuesRepairs.h"
#include "shell/edition/JobClassOrganizing.h"
#include "shell/edition/ReceiptServices.h"
#include "shell/edition/WorksiteEditing.h"

#include "components/printing/tvnPrinter.h"
#include "framework/registry/FormClassRegistry.h"
#include "shell/fixtures/DuesRows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

namespace {

// Exercises the smaller edition services on a database filled through TDuesRows. A service works
// on the station's connection, Db(), while the tests arrange and read rows through db_, so they
// see a service's changes once these are committed. That split is what lets the repair tests tell
// a pending change from a committed one and a partial rollback from a full one. Questions and
// dialogs are answered by hooks, so no test waits for a user.
class EditionServices : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        rows_ = std::make_unique<TDuesRows>(TDuesRows{*db_});
    }
    // Reads member 7's stored value afresh on each call, so it shows what the database holds and
    // not what a repair reported.
    TMoney PriorInit() {
        return TDuesRows::AsMoney(Scalar("select PRIOR_LOCAL_INIT_PAID from MEMBER_UNION where MEMBER_TABLE_ID = 7"));
    }
    std::unique_ptr<TDuesRows> rows_;
};

TEST_F(EditionServices, ClearingThePriorInitiationRecomputesTheDifferenceFee) {
    Exec("insert into MEMBER_UNION (MEMBER_TABLE_ID, PRIOR_LOCAL_INIT_PAID) values (7, 25)");
    rows_->Transaction(10, 7, 0);
    // A paid DF charge of 100 beside a prior initiation payment of 25. Once the 25 is cleared, the
    // member's DF paid amount has to come out at the full 100 of the charge.
    rows_->Charge(1, 7, 10, "DF", 100, {}, true);
    TDuesRepairs(Station()).ClearPriorInitPaid(7);
    EXPECT_EQ(PriorInit(), TMoney());
    EXPECT_EQ(TDuesRows::AsMoney(rows_->PaidThruColumn(7, "DF", "PAID_AMOUNT")), TDuesRows::Units("100"));
    // A repair started outside a transaction opens and ends its own; one left open would take in
    // whatever the station writes next.
    EXPECT_FALSE(Db().InTransaction());
}

TEST_F(EditionServices, ARepairWhoseSecondStatementFailsLeavesNothingOnItsOwn) {
    Exec("insert into MEMBER_UNION (MEMBER_TABLE_ID, PRIOR_LOCAL_INIT_PAID) values (7, 25)");
    // The repair first clears the column in MEMBER_UNION and then writes MEMBER_PAYMENT_DATE.
    // Refusing the second table makes it fail halfway, with the first change already made.
    RefuseWritesTo("MEMBER_PAYMENT_DATE");
    EXPECT_ANY_THROW(TDuesRepairs(Station()).ClearPriorInitPaid(7));
    EXPECT_EQ(PriorInit(), TDuesRows::Units("25")) << "the first statement's change is rolled back too";
    EXPECT_FALSE(Db().InTransaction());
}

TEST_F(EditionServices, ARepairInsideACallersTransactionGoesBackToItsSavePointOnFailure) {
    Exec("insert into MEMBER_UNION (MEMBER_TABLE_ID, PRIOR_LOCAL_INIT_PAID) values (7, 25)");
    Exec("insert into MEMBER_UNION (MEMBER_TABLE_ID, PRIOR_LOCAL_INIT_PAID) values (8, 30)");
    RefuseWritesTo("MEMBER_PAYMENT_DATE");
    Db().StartTransaction();
    // The caller's own change, 30 to 31 for member 8, is made on the same connection and before
    // the repair. Rolling back the whole transaction would lose it and leave 30; going back to the
    // save point undoes the repair alone.
    TQuery callers;
    callers.SetDatabaseName(Db().DatabaseName);
    callers.SetSQLText("update MEMBER_UNION set PRIOR_LOCAL_INIT_PAID = 31 where MEMBER_TABLE_ID = 8");
    callers.ExecSQL();
    EXPECT_ANY_THROW(TDuesRepairs(Station()).ClearPriorInitPaid(7));
    ASSERT_TRUE(Db().InTransaction()) << "the caller's transaction is the caller's";
    // The commit comes after the failure: it must still work, and it must carry the 31 for member
    // 8 but not the cleared value for member 7.
    Db().Commit();
    EXPECT_EQ(PriorInit(), TDuesRows::Units("25"));
    EXPECT_EQ(TDuesRows::AsMoney(Scalar("select PRIOR_LOCAL_INIT_PAID from MEMBER_UNION where MEMBER_TABLE_ID = 8")),
              TDuesRows::Units("31"))
        << "the caller's own change is kept";
}

TEST_F(EditionServices, ARepairInsideACallersTransactionIsCommittedByTheCaller) {
    rows_->ChargeType("D", "M");
    // The stored dates run to September, while the one paid charge reaches June. The repair has to
    // take the dates back to what the charges bear out, 30 June.
    rows_->PaidThru(7, "D", QDate(2024, 9, 30), QDate(2024, 9, 30));
    rows_->Transaction(10, 7, 0);
    rows_->Charge(1, 7, 10, "D", 30, QDate(2024, 6, 30), true);
    Db().StartTransaction();
    TDuesRepairs(Station()).FixPaidThruChargeThruForMember(7);
    // rows_ reads over the test's connection, so it still sees 30 September although the repair
    // has run. Had the repair committed by itself, June would show here already.
    EXPECT_EQ(rows_->PaidThruColumn(7, "D", "PAID_THRU_DATE").toDate(), QDate(2024, 9, 30)) << "not yet committed";
    Db().Commit();
    EXPECT_EQ(rows_->PaidThruColumn(7, "D", "PAID_THRU_DATE").toDate(), QDate(2024, 6, 30));
}

TEST_F(EditionServices, BalancesComeFromThePaymentUnlessTheOldCalculationIsOn) {
    rows_->Payment(60, 20, 12.5);
    TReceiptServices receipts(Station());
    struct Case {
        const char* credit;
        bool oldCalculation;
        const char* prior;
        const char* after;
    };
    // Normally the prior balance is the payment's 12.5 and the credit is added: 12.5 + 0.004 =
    // 12.504. The old calculation returns the balance passed in, 99, for both values, but just
    // when the credit is next to nothing, as with 0.004 and -0.005. With a credit of 2 it too
    // gives 12.5 and 14.5.
    const Case cases[] = {
        {"0.004", false, "12.5", "12.504"}, {"0.004", true, "99", "99"}, {"2", true, "12.5", "14.5"},
        {"-0.005", true, "99", "99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.credit << c.oldCalculation);
        Station().Options().SetValue("UseOldBadBalanceCalculation", c.oldCalculation ? "True" : "False");
        TMoney prior, after;
        receipts.GetBalanceValues(60, 20, TDuesRows::Units(c.credit), TDuesRows::Units("99"), prior, after);
        EXPECT_EQ(prior, TDuesRows::Units(c.prior));
        EXPECT_EQ(after, TDuesRows::Units(c.after));
    }
    TMoney prior, after;
    // Payment 61 does not exist, so the prior balance is zero and the new one is the credit alone,
    // 0 + 3 = 3.
    receipts.GetPriorAndNewBalanceFromPaymentRecord(61, TDuesRows::Units("3"), prior, after);
    EXPECT_EQ(prior, TMoney()) << "an unknown payment has no prior balance";
    EXPECT_EQ(after, TDuesRows::Units("3"));
}

TEST_F(EditionServices, OnlyAPreviouslyReceiptedPaymentIsReprinted) {
    rows_->Transaction(20, 7, 0);
    rows_->Payment(60, 20);
    TtvnPrinter printer;
    Station().MainFormSettings().Printer = &printer;
    int printed = 0;
    // The routine replaces real printing and counts its calls. It holds a reference to the local
    // counter, so it is taken out again at the end of the test, before the counter goes.
    SetReceiptPrintRoutine([&](TReceiptReprint&) { ++printed; });
    TReceiptServices receipts(Station());
    // Turns the exception's text into a return value, so both refusals can be compared as strings;
    // an empty text would mean that nothing was thrown.
    const auto message = [&](int ttid) {
        try {
            receipts.RePrintReceipt(ttid, nullptr);
        } catch (const EDatabaseError& e) {
            return e.Message();
        }
        return QString();
    };
    EXPECT_EQ(message(999), "Receipt cannot be printed");
    EXPECT_EQ(message(20), "This payment has not been previously receipted.  Only previously printed receipts may be reprinted.");
    EXPECT_EQ(printed, 0);
    EXPECT_FALSE(receipts.MemberTransPaymentReceiptQuery.Active()) << "closed in every case";
    // Marks the transaction as officially receipted and gives the payment a receipt number, the
    // state that the refused payment above lacked.
    Exec("update MEMBER_TRANSACTION set OFFICIAL_RECEIPT = 'T'");
    Exec("update PAYMENT set RECEIPT_NUMBER = '4711'");
    // The query is opened by hand because GetReceiptJobType reads the row it stands on.
    receipts.MemberTransPaymentReceiptQuery.ParamByName("TTID").SetAsInteger(20);
    receipts.MemberTransPaymentReceiptQuery.Open();
    EXPECT_EQ(receipts.GetReceiptJobType(), "Individual Official Receipts");
    receipts.MemberTransPaymentReceiptQuery.Close();
    SetReceiptPrintRoutine({});
}

// Adds a reinstatement for member 7 in a January batch, with March as the first open period, so
// the activity lies outside the open periods but within the wider search. A dialog handler
// collects the texts in asked_ and replies at once.
class DocumentLinks : public EditionServices {
protected:
    void SetUp() override {
        EditionServices::SetUp();
        Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('FirstOpenPeriod', '03/31/2024')");
        Exec("insert into ACTIVITY_TYPE (ACTIVITY_CODE, DESCRIPTION) values ('RI', 'Reinstatement')");
        rows_->Batch(1, QDate(2024, 1, 31));
        rows_->Batch(2, QDate(2024, 3, 31));
        Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, "
             "ACTIVITY_CODE, DISPLAY_CODE, EFFECTIVE_DATE, TRANSACTION_DATE) values (30, 7, 1, 'RI', 'D', '2024-01-15', '2024-01-20')");
        TDialogTestHook::SetHandler([this](const TDialogRequest& request) {
            asked_ << request.text;
            // A question with a Yes button gets answer_, which a test may change; a plain message
            // gets OK, as Yes or No would not fit it.
            return std::optional<TDialogAnswer>(TDialogAnswer{request.buttons.testFlag(mbYes) ? answer_ : mrOk, {}});
        });
    }
    QStringList asked_;
    TModalResult answer_ = mrYes;
};

TEST_F(DocumentLinks, TheNewestReportableActivityIsOfferedAndLinkedOnYes) {
    TDocumentLink link(Station());
    int ttid = 0;
    // The last argument narrows the search to open periods. The January batch falls outside, so
    // the call fails quietly and sets ttid to -1, not leaving the 0 it came with.
    EXPECT_FALSE(link.GetDocumentTransTableID(7, ttid, true)) << "January lies before the first open period";
    EXPECT_EQ(ttid, -1);
    EXPECT_TRUE(asked_.isEmpty()) << "only the wider search says it found nothing";
    EXPECT_TRUE(link.GetDocumentTransTableID(7, ttid, false)) << "three months back it is found";
    EXPECT_EQ(ttid, 30);
    ASSERT_EQ(asked_.size(), 1);
    EXPECT_EQ(asked_[0], "Last membership activity: Reinstatement (D), effective 01/2024\rProceed with link?");

    // The second activity belongs to batch 2, the March batch, so the narrow search now finds it
    // and asks in its own words.
    Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, "
         "ACTIVITY_CODE, DISPLAY_CODE, EFFECTIVE_DATE, TRANSACTION_DATE) values (31, 7, 2, 'RI', 'D', '2024-03-01', '2024-03-10')");
    // Answering No must give the same outcome as finding nothing: false, and ttid back at -1
    // although it held 30.
    answer_ = mrNo;
    EXPECT_FALSE(link.GetDocumentTransTableID(7, ttid, true));
    EXPECT_EQ(ttid, -1);
    EXPECT_TRUE(asked_.last().startsWith("Is this document related to the ORVU membership activity: Reinstatement (D), effective 03/2024 ?"));
}

TEST_F(DocumentLinks, AnActivityAlreadyLinkedIsRefusedAndNothingFoundIsSaid) {
    // The one activity the search can find is taken by a document, so the call ends with a message
    // and without a question to link.
    Exec("insert into DOCUMENT (DOCUMENT_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_TABLE_ID) values (1, 7, 30)");
    TDocumentLink link(Station());
    int ttid = 0;
    EXPECT_FALSE(link.GetDocumentTransTableID(7, ttid, false));
    ASSERT_EQ(asked_.size(), 1);
    EXPECT_TRUE(asked_[0].startsWith("A pending membership activity has already been linked to a different document."));
    // Member 8 has no transactions at all, so the wider search comes up empty and says so.
    EXPECT_FALSE(link.GetDocumentTransTableID(8, ttid, false));
    EXPECT_EQ(asked_.last(), "No recent activity found");
}

TEST_F(EditionServices, TheOrganisingChoicesFollowTheJobClassIndustry) {
    Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, IO_INDUSTRY_CODE) values ('BLD', 'B')");
    Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, IO_INDUSTRY_CODE) values ('BLX', ' B ')");
    Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, IO_INDUSTRY_CODE) values ('IND', 'I')");
    Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE) values ('OFF')");
    const QStringList drives{"Election", "Stripped", "Employer Signed"};
    const QStringList other{"Election", "Card Check", "Voluntary Recognition", "Internal Drive"};
    // The class code leads to an industry code, and the industry picks the list. 'BLX' stores ' B
    // ' with blanks around it and still counts as 'B'. The quoted text in the last case would
    // match every row if it were pasted into the SQL; bound as a parameter it is just an unknown
    // class.
    const struct {
        const char* jobClass;
        QStringList expected;
    } cases[] = {
        {"BLD", drives},          // industry 'B'
        {"BLX", drives},          // the code is compared trimmed
        {"IND", other},           // another industry
        {"OFF", other},           // no industry
        {"NONE", other},          // an unknown class
        {"x' or '1'='1", other},  // the class travels as a value
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetOrganizedItemsForJobClass(Db(), c.jobClass), c.expected) << c.jobClass;
}

TEST_F(EditionServices, TheOrganisingPanelFollowsItsCombo) {
    QWidget panel;
    auto* combo = new QComboBox(&panel);
    combo->addItems({"Election", "Card Check", "Voluntary Recognition"});
    auto* date = new QLineEdit(&panel);
    struct Case {
        int choice;
        bool enabledBefore, enabledAfter;
    };
    // Choice 0 enables the panel's other controls, while 1 and no choice (-1) disable them. Choice
    // 2 leaves them as they were, which takes two cases to show: one starting enabled, one
    // starting disabled.
    for (const Case& c : {Case{-1, true, false}, Case{0, false, true}, Case{1, true, false}, Case{2, true, true},
                          Case{2, false, false}}) {
        SCOPED_TRACE(c.choice);
        date->setEnabled(c.enabledBefore);
        // The combo sits on the same panel and must come out enabled whatever the choice, or the
        // user could not change it again. It starts disabled so that the check proves something.
        combo->setEnabled(false);
        combo->setCurrentIndex(c.choice);
        SetOrgPanelControls(&panel, combo);
        EXPECT_EQ(date->isEnabled(), c.enabledAfter);
        EXPECT_TRUE(combo->isEnabled());
    }
}

// Stands in for the worksite dialog without showing a window. exec() hands the dialog to Drive,
// which edits the data set and sets the result as a user would, and then returns that result.
class TTestWorksiteDialog : public TWorksiteDialog {
public:
    // Static because EditWorksiteDetails makes the dialog through the registry: the test never
    // holds the object and can reach it just through the class.
    static std::function<void(TTestWorksiteDialog&)> Drive;
    int exec() override {
        Drive(*this);
        return result();
    }
};
std::function<void(TTestWorksiteDialog&)> TTestWorksiteDialog::Drive;

TEST_F(EditionServices, AWorksiteIsEditedInItsDialog) {
    QString worksite = "NORTH";
    // No class is registered under the dialog's name yet, so opening it throws and the worksite
    // row is not touched.
    EXPECT_THROW(EditWorksiteDetails(Station(), "ACME", "Acme Corp", worksite, true), EFormClassNotFound);
    RegisterFormClass("TEditWorksiteForm", [] { return new TTestWorksiteDialog; });
    Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) values ('ACME', 'Acme Corp')");

    TTestWorksiteDialog::Drive = [](TTestWorksiteDialog& dialog) {
        // Adding a worksite opens the data set in insert state with the employer's name already
        // filled in, before the user types anything.
        EXPECT_EQ(dialog.WorksiteSDS.State(), dsInsert);
        EXPECT_EQ(dialog.WorksiteSDS.FieldByName("EMPLOYER_NAME")->AsString(), "Acme Corp");
        dialog.WorksiteSDS.FieldByName("WORKSITE_DESCRIPTION")->SetAsString("North yard");
        // Accepted is what makes the caller store the row; the data set is not posted here.
        dialog.setResult(QDialog::Accepted);
    };
    EXPECT_TRUE(EditWorksiteDetails(Station(), "ACME", "Acme Corp", worksite, true));
    EXPECT_EQ(worksite, "NORTH");
    EXPECT_EQ(Scalar("select WORKSITE_DESCRIPTION from WORKSITE where EMPLOYER_CODE = 'ACME'").toString(), "North yard");
    EXPECT_EQ(Scalar("select INACTIVE_RECORD from WORKSITE where EMPLOYER_CODE = 'ACME'").toString(), "F");

    TTestWorksiteDialog::Drive = [](TTestWorksiteDialog& dialog) {
        // An existing worksite has to be put into edit state before a field can be set. The change
        // is then left pending, and Rejected must drop it, so the stored text stays 'North yard'.
        dialog.WorksiteSDS.Edit();
        dialog.WorksiteSDS.FieldByName("WORKSITE_DESCRIPTION")->SetAsString("changed");
        dialog.setResult(QDialog::Rejected);
    };
    EXPECT_FALSE(EditWorksiteDetails(Station(), "ACME", "Acme Corp", worksite, false));
    EXPECT_EQ(Scalar("select WORKSITE_DESCRIPTION from WORKSITE where EMPLOYER_CODE = 'ACME'").toString(), "North yard");
    UnregisterFormClass("TEditWorksiteForm");
}

}  // namespace
