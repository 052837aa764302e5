// The option form's set-up pages on a fresh database, driven through the form: next numbers written
// on OK (and refused when another workstation drew the number meanwhile), card ranges and their next
// numbers within the range, new book names with their four books and their flags, and the grievance
// procedures under the contract code "*" or per contract.
#include "OptionFormFixture.h"

#include "components/audit/FieldAuditDisplay.h"
#include "components/grid/tvnDBGrid.h"
#include "components/grid/tvnDBNav.h"
#include "components/lookup/tvnDBLookupComboDlg.h"
#include "components/prompts/EditLookupDlg.h"
#include "db/datasets/tvnSQLDataset.h"
#include "framework/controls/RadioGroup.h"
#include "shell/flags/FlagManager.h"
#include "shell/options/OptionPages.h"
#include "shell/options/OptionSetupPages.h"
#include "support/ModalDialogDriver.h"
#include "support/TestDatabaseName.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLayout>
#include <QMouseEvent>
#include <QWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Adds generator and row helpers that look at the database from outside the form, as another
// workstation would.
class OptionSetupPages : public OptionFormFixture {
protected:
    void TearDown() override {
        // The permission callback is global and some tests install one. Clearing it here also
        // covers a test that stops early, so the next test starts without the right.
        SetLookupEditRights(nullptr);
        OptionFormFixture::TearDown();
    }
    // The role is ADM for each user passed in, so a test that names another user changes the user
    // alone.
    TMainOptionForm& ShowDefaults(const QString& user = QStringLiteral("SYSDBA")) {
        TMainOptionForm& form = OpenForm(user, QStringLiteral("ADM"));
        form.StartupInAdminMode = true;
        form.show();
        return form;
    }
    qint64 Generator(const char* name) {
        // A step of 0 reads the generator without advancing it, and rdb$database has exactly one
        // row, so the function runs once.
        const qint64 value = db_->Scalar(QStringLiteral("select gen_id(%1, 0) from rdb$database").arg(QLatin1String(name))).toLongLong();
        db_->CloseAttachment();
        return value;
    }
    void SetGenerator(const char* name, qint64 value) {
        // A generator holds the last number given, not the next: after setting 500, a draw with
        // step 1 gives 501.
        db_->Exec(QStringLiteral("set generator %1 to %2").arg(QLatin1String(name)).arg(value));
        db_->CloseAttachment();
    }
    // Another workstation draws a number.
    qint64 DrawElsewhere(const char* name) {
        // A step of 1 advances the generator and returns the new value. Firebird does not undo
        // this on rollback, so a drawn number stays used.
        const qint64 value = db_->Scalar(QStringLiteral("select gen_id(%1, 1) from rdb$database").arg(QLatin1String(name))).toLongLong();
        db_->CloseAttachment();
        return value;
    }
    // Returns the first value of any query as an integer, so tests also use it to read a single
    // column such as FLAGS. A null reads as 0.
    int Count(const QString& sql) {
        const int count = db_->Scalar(sql).toInt();
        db_->CloseAttachment();
        return count;
    }
};

TEST_F(OptionSetupPages, ANextNumberIsWrittenOnOkAndAnUnchangedOneIsLeftAlone) {
    SetGenerator("R_GEN1", 500);
    SetGenerator("T_GEN1", 77);
    TMainOptionForm& form = ShowDefaults();
    TOptionSetupPages& setup = form.SetupPages();
    // The page shows the generator's value plus one: 500 gives 501, and 77 gives 78.
    EXPECT_EQ(setup.NextNumberLabels[0]->text(), "501");
    EXPECT_EQ(setup.NextNumberLabels[1]->text(), "78");
    TDialogTestHook::PushInput(QStringLiteral("1001"));
    // Accepting the prompt changes only the label. The generator is checked after OK.
    setup.NextNumberButtons[0]->click();
    EXPECT_EQ(setup.NextNumberLabels[0]->text(), "1001");
    // Cancelling the prompt changes nothing.
    TDialogTestHook::PushInputCancel();
    setup.NextNumberButtons[1]->click();
    EXPECT_EQ(setup.NextNumberLabels[1]->text(), "78");
    // Another workstation's transaction number meanwhile does not matter: that number is unchanged.
    EXPECT_EQ(DrawElsewhere("T_GEN1"), 78);
    form.OKBitBtn->click();
    EXPECT_EQ(form.result(), mrOk);
    // The number typed was the next one to issue, so the generator is set one lower: 1001 is
    // stored as 1000, and the next draw gives 1001.
    EXPECT_EQ(Generator("R_GEN1"), 1000);
    // The 78 comes from the draw elsewhere. Had the form written back what it read, the generator
    // would stand at 77 and 78 would be issued twice.
    EXPECT_EQ(Generator("T_GEN1"), 78);
    // This generator was neither set nor edited, so OK must leave it at zero.
    EXPECT_EQ(Generator("G_GEN1"), 0);
    // The two entries are the accepted prompt and the cancelled one; OK itself raised no message.
    EXPECT_TRUE(TDialogTestHook::Shown().size() == 2u) << TDialogTestHook::Shown().size();
}

TEST_F(OptionSetupPages, ANumberDrawnElsewhereSinceThePageReadItIsNeverIssuedAgain) {
    SetGenerator("R_GEN1", 500);
    TMainOptionForm& form = ShowDefaults();
    TOptionSetupPages& setup = form.SetupPages();
    ASSERT_EQ(setup.NextNumberLabels[0]->text(), "501");
    // Between the page's reading and its writing, another workstation issues receipts 501 and 502;
    // the administrator, who saw 501 as next, asks for 502.
    EXPECT_EQ(DrawElsewhere("R_GEN1"), 501);
    EXPECT_EQ(DrawElsewhere("R_GEN1"), 502);
    TDialogTestHook::PushInput(QStringLiteral("502"));
    // The prompt takes 502 without complaint. The refusal comes on OK, when the number is held
    // against the generator's present value and not the one read when the page opened.
    setup.NextNumberButtons[0]->click();
    TDialogTestHook::Push(mrOk);  // the refusal
    form.OKBitBtn->click();
    // A refused number keeps the form open, so the administrator can enter another one without
    // losing the other changes.
    EXPECT_NE(form.result(), mrOk);
    EXPECT_TRUE(form.isVisible());
    ASSERT_FALSE(TDialogTestHook::Shown().empty());
    EXPECT_TRUE(TDialogTestHook::Shown().back().text.contains(QStringLiteral("greater than 502")))
        << TDialogTestHook::Shown().back().text.toStdString();
    // 502 stays taken: the next draw gives 503.
    EXPECT_EQ(DrawElsewhere("R_GEN1"), 503);
    TDialogTestHook::PushInput(QStringLiteral("600"));
    setup.NextNumberButtons[0]->click();
    // 600 lies above the 503 drawn last, so this OK goes through. The generator then stands at 599
    // and the next draw gives 600.
    form.OKBitBtn->click();
    EXPECT_EQ(form.result(), mrOk);
    EXPECT_EQ(DrawElsewhere("R_GEN1"), 600);
}

// Adds one card number range, 1000 to 1999 in steps of 1, with its own generator and the procedure
// that draws from it. All of it must exist before the form opens.
class CardRangePages : public OptionSetupPages {
protected:
    void SetUp() override {
        OptionSetupPages::SetUp();
        // SET TERM moves the statement end to ^, so the semicolons inside the procedure body do
        // not cut it short. The step is a parameter, which lets a caller pass 0 to look at the
        // number without drawing it.
        db_->ExecScript(QStringLiteral("CREATE GENERATOR CARD_GEN;\n"
                                       "SET TERM ^ ;\n"
                                       "CREATE PROCEDURE NEXT_CARD (N INTEGER) RETURNS (V INTEGER) AS\n"
                                       "BEGIN V = GEN_ID(CARD_GEN, :N); SUSPEND; END^\n"
                                       "SET TERM ; ^\n"));
        db_->Exec(QStringLiteral("grant usage on generator CARD_GEN to public"));
        db_->Exec(QStringLiteral("insert into GENERATOR_NUM (GENERATOR_CODE, REUSE_DISCARDS) values ('CNUM', 'T')"));
        db_->Exec(QStringLiteral("insert into GENERATOR_RANGE (GENERATOR_CODE, RANGE_ID, ACTIVE_RANGE, GENERATOR_PROC, "
                                 "GENERATOR_NAME, INTERVAL, FIRST, LAST) values ('CNUM', 1, 'T', 'NEXT_CARD', 'CARD_GEN', 1, 1000, 1999)"));
        // The last number given is 1100, well inside the range, so the page should offer 1101.
        SetGenerator("CARD_GEN", 1100);
    }
};

TEST_F(CardRangePages, TheNextCardNumberStaysInItsRangeAndIsWrittenOnOk) {
    TMainOptionForm& form = ShowDefaults();
    TOptionSetupPages& setup = form.SetupPages();
    EXPECT_EQ(setup.NextCardNumberEdit->text(), "1101");
    // The two numbers sit just outside the range: 2000 is one above the last number, 999 one below
    // the first.
    const struct {
        const char* typed;
        const char* refusal;
    } refused[] = {
        {"2000", "Next assigned number must be less than or equal to last number in range"},
        {"999", "Next assigned number must be greater than or equal to first number in range"},
    };
    for (const auto& r : refused) {
        // Each round needs two answers in this order: the number for the prompt, then the button
        // for the refusal that follows it.
        TDialogTestHook::PushInput(QString::fromLatin1(r.typed));
        TDialogTestHook::Push(mrOk);
        setup.NextCardNumberButton->click();
        EXPECT_EQ(TDialogTestHook::Shown().back().text, QString::fromLatin1(r.refusal));
        EXPECT_EQ(setup.NextCardNumberEdit->text(), "1101");
    }
    // A refused number must not count as a change.
    EXPECT_FALSE(setup.CardRanges().CardNumberChangeMade);
    // The range's last number is a number it may still give.
    TDialogTestHook::PushInput(QStringLiteral("1999"));
    setup.NextCardNumberButton->click();
    EXPECT_EQ(setup.NextCardNumberEdit->text(), "1999");
    EXPECT_TRUE(setup.CardRanges().CardNumberChangeMade);
    // A recycled number comes with its time and code.
    TtvnBatchSQLDataset& recycled = setup.CardRanges().Recycled();
    // Only the cancelled number is entered by the test. The code and the time checked below are
    // filled in for the new row by the set-up page's own handling.
    recycled.Append();
    recycled.FieldByName("CANCELLED_VALUE")->SetAsString("1050");
    EXPECT_EQ(recycled.FieldByName("GENERATOR_CODE")->AsString(), "CNUM");
    EXPECT_FALSE(recycled.FieldByName("TIME_CANCELLED")->AsString().isEmpty());
    recycled.Post();
    form.OKBitBtn->click();
    EXPECT_EQ(form.result(), mrOk);
    // As with the receipt numbers, the generator is set one below the number wanted: 1999 becomes
    // 1998, so 1999 is still given out.
    EXPECT_EQ(Generator("CARD_GEN"), 1998);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GENERATOR_REUSE where CANCELLED_VALUE = '1050'")), 1);
}

TEST_F(CardRangePages, TheSetupGridsHeadTheirColumnsInWordsWithoutTheKeysThePageFixes) {
    TMainOptionForm& form = ShowDefaults();
    TOptionSetupPages& setup = form.SetupPages();
    // Reads the headings from the grid's model, so it sees the columns the grid works with and not
    // the fields of the dataset behind it.
    auto headers = [](TtvnDBGrid* grid) {
        QStringList shown;
        for (int column = 0; column < grid->model()->columnCount(); ++column)
            shown << grid->model()->headerData(column, Qt::Horizontal).toString();
        return shown;
    };
    const struct {
        TtvnDBGrid* grid;
        QStringList headers;
    } grids[] = {
        {setup.CardRangeGrid, {"Range", "Active", "First", "Last", "Pattern", "Interval", "Restart at End",
                               "Disable Date", "Generator", "Procedure"}},
        {setup.RecycledGrid, {"Card Number", "Time Cancelled"}},
        {setup.BookNameGrid, {"Book Name", "Description", "Inactive", "Re-sign Exempt", "Flags"}},
        {setup.BookGrid, {"Book", "Description", "First Registration", "Last Registration", "Last Assigned", "Rule Set",
                          "Web Re-sign", "Web Register", "Web Bid", "Last Checkmark Dispatch"}},
    };
    for (const auto& g : grids) {
        // Both lists are sorted, so the test fixes which headings appear but not their order.
        // Sorting keeps duplicates, so a column shown twice would still fail.
        QStringList shown = headers(g.grid);
        std::sort(shown.begin(), shown.end());
        QStringList expected = g.headers;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected) << g.grid->objectName().toStdString();
    }
    // The range's row reads as before, its code kept though not shown.
    EXPECT_EQ(setup.CardRanges().Ranges().FieldByName("GENERATOR_CODE")->AsString(), "CNUM");
}

TEST_F(CardRangePages, ARangeWhoseFirstNumberIsAfterItsLastIsRefused) {
    TMainOptionForm& form = ShowDefaults();
    TtvnBatchSQLDataset& ranges = form.SetupPages().CardRanges().Ranges();
    ranges.Edit();
    // 3000 lies above the range's last number, 1999. The check runs when the row is posted, not
    // when the field is set.
    ranges.FieldByName("FIRST")->SetAsInteger(3000);
    // Written out as try and catch because the message is compared too, which EXPECT_THROW cannot
    // do.
    try {
        ranges.Post();
        FAIL() << "posted";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "First number in range must be less than or equal to last number in range");
    }
    // The failed Post leaves the row in edit mode, so the edit is dropped before the form is
    // closed.
    ranges.Cancel();
    form.CancelBitBtn->click();
    EXPECT_EQ(Count(QStringLiteral("select FIRST from GENERATOR_RANGE where GENERATOR_CODE = 'CNUM' and RANGE_ID = 1")), 1000);
}

TEST_F(OptionSetupPages, ANewBookNameGetsItsFourBooksAndAnEditAddsNone) {
    // This name exists before the form opens and has no books, which makes it the case where an
    // edit must not create any.
    db_->Exec(QStringLiteral("insert into BOOK_NAME (BOOK_NAME, BOOK_DESCRIPTION, FLAGS) values ('OUTSIDE', 'Outside', 0)"));
    TMainOptionForm& form = ShowDefaults();
    TReferralBookSetup& books = form.SetupPages().Books();
    EXPECT_TRUE(form.MainPageControl->isTabVisible(form.Pages().PageIndex(OptionPage::ReferralBooks)));
    books.BookNames().Edit();
    books.BookNames().FieldByName("BOOK_DESCRIPTION")->SetAsString("Outside wiremen");
    books.BookNames().Post();
    // Posting an edit adds nothing; the four books come only with a row that was appended.
    EXPECT_EQ(books.Books().RecordCount(), 0);
    books.BookNames().Append();
    books.BookNames().FieldByName("BOOK_NAME")->SetAsString("INSIDE");
    books.BookNames().Post();
    QStringList descriptions;
    // Walks the detail rows of the book name just posted, so the list holds INSIDE's books only,
    // each as its number and its description.
    for (books.Books().First(); !books.Books().Eof(); books.Books().Next())
        descriptions << books.Books().FieldByName("BOOK_PRIORITY_NUMBER")->AsString() + u' ' +
                            books.Books().FieldByName("BOOK_PRIORITY_DESCRIPTION")->AsString();
    EXPECT_EQ(descriptions, (QStringList{"1 Journeyman", "2 Travlers", "3 Book 3", "4 Permit"}));
    // The flags by name: "Dont Show on Web" and "Short Calls Only".
    modal_dialogs::WhenModal<TFlagManagerDlg>([](TFlagManagerDlg* dialog) {
        for (const char* value : {"16", "1"}) {
            ASSERT_TRUE(dialog->Flags().LookupList().Locate("FlagValue", value));
            dialog->AddLookupFlag();
        }
        dialog->OKButton->click();
    });
    // The dialog is modal, so this click returns only after it has closed. The steps to run inside
    // it therefore had to be registered beforehand.
    form.SetupPages().BookFlagsButton->click();
    form.OKBitBtn->click();
    EXPECT_EQ(form.result(), mrOk);
    // The test typed none of these values: the end of the registration range, the last number and
    // the bidding flag are defaults given to each of the four books.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from BOOK where BOOK_NAME = 'INSIDE' and REGISTRATION_RANGE_END = 999999 "
                                   "and LAST_NUMBER_ASSIGNED = 0 and WEB_BID_ENABLED = 'F'")),
              4);
    // Four books in the whole table means that OUTSIDE received none, even after OK.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from BOOK")), 4);
    // The chosen flags are combined into one number: 16 + 1 = 17.
    EXPECT_EQ(Count(QStringLiteral("select FLAGS from BOOK_NAME where BOOK_NAME = 'INSIDE'")), 17);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from BOOK_NAME where BOOK_DESCRIPTION = 'Outside wiremen'")), 1);
}

// A book name added on the page is active: its INACTIVE_RECORD is the column's 'F', never left empty
// (the request screen offers only books not marked inactive).
TEST_F(OptionSetupPages, ANewBookNameIsWrittenActive) {
    TMainOptionForm& form = ShowDefaults();
    TReferralBookSetup& books = form.SetupPages().Books();
    books.BookNames().Append();
    // INACTIVE_RECORD is left alone on purpose, so the F found below can only come from a default.
    books.BookNames().FieldByName("BOOK_NAME")->SetAsString("INSIDE");
    books.BookNames().FieldByName("BOOK_DESCRIPTION")->SetAsString("Inside wiremen");
    books.BookNames().Post();
    form.OKBitBtn->click();
    EXPECT_EQ(form.result(), mrOk);
    // In SQL, joining a string with NULL gives NULL, which would blank out the description as
    // well. The coalesce keeps it readable and shows an unset flag as the word null.
    EXPECT_EQ(db_->Scalar(QStringLiteral("select BOOK_DESCRIPTION || '|' || coalesce(INACTIVE_RECORD, 'null') from BOOK_NAME "
                                         "where BOOK_NAME = 'INSIDE'"))
                  .toString(),
              QStringLiteral("Inside wiremen|F"));
    db_->CloseAttachment();
}

TEST_F(OptionSetupPages, OnlyTheDatabaseAdministratorSetsBookFlagsAndOnlyScheduledReSigningHasPeriods) {
    // JANE logs in with the same ADM role as the other tests' user, so the locked flags button
    // depends on the user and not on the role.
    TMainOptionForm& form = ShowDefaults(QStringLiteral("JANE"));
    TOptionSetupPages& setup = form.SetupPages();
    EXPECT_FALSE(setup.BookFlagsButton->isEnabled());
    auto* rereg = qobject_cast<QComboBox*>(form.ControlOf(QStringLiteral("ReregMethod")));
    ASSERT_NE(rereg, nullptr);
    EXPECT_FALSE(setup.ResignPeriodsButton->isEnabled());  // the office's method 3
    // The entry is looked up by its stored code, so the test does not depend on the order or
    // wording of the list.
    rereg->setCurrentIndex(rereg->findData(QStringLiteral("1")));
    EXPECT_TRUE(setup.ResignPeriodsButton->isEnabled());
    rereg->setCurrentIndex(rereg->findData(QStringLiteral("2")));
    EXPECT_FALSE(setup.ResignPeriodsButton->isEnabled());
    form.CancelBitBtn->click();
}

TEST_F(OptionSetupPages, ScheduledReSignPeriodsAreEditedInTheLookupValuesEditor) {
    // The callback answers two questions: the return value says whether lookup tables may be
    // opened at all, and viewOnly whether they may only be read.
    SetLookupEditRights([](bool& viewOnly) {
        viewOnly = false;
        return true;
    });
    TMainOptionForm& form = ShowDefaults();
    auto* rereg = qobject_cast<QComboBox*>(form.ControlOf(QStringLiteral("ReregMethod")));
    ASSERT_NE(rereg, nullptr);
    // Method 1 unlocks the button. Without it the click below would do nothing, since a disabled
    // button ignores click().
    rereg->setCurrentIndex(rereg->findData(QStringLiteral("1")));
    modal_dialogs::WhenModal<TEditLookupDlg>([](TEditLookupDlg* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Edit Lookup Values");
        TDataSet& periods = *dialog->wwDBGrid1->DataSet();
        dialog->wwDBNavigator1->BtnClick(nbInsert);
        periods.FieldByName("OPEN_DATE")->SetValue(QDate(2025, 1, 1));
        periods.FieldByName("CLOSE_DATE")->SetValue(QDate(2025, 1, 31));
        periods.FieldByName("DESCRIPTION")->SetAsString("January");
        dialog->bbOK->click();  // the pending insert is posted and written
    });
    form.SetupPages().ResignPeriodsButton->click();
    // The row is in the table as soon as the editor closes, before the option form's own OK.
    // Cancelling the form afterwards does not concern it.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from RE_SIGN_PERIOD_INFO where DESCRIPTION = 'January'")), 1);

    // Without the right to edit lookup tables the editor refuses, and says so.
    SetLookupEditRights(nullptr);
    // With no callback set there is no right to edit. The click then leads to a message instead of
    // the editor, and the message needs an answer queued.
    TDialogTestHook::Push(mrOk);
    form.SetupPages().ResignPeriodsButton->click();
    ASSERT_FALSE(TDialogTestHook::Shown().empty());
    EXPECT_EQ(TDialogTestHook::Shown().back().text, "You do not have permission to edit lookup tables");
    form.CancelBitBtn->click();
}

TEST_F(OptionSetupPages, EnterEditLookupValuesEditsTheLookupUnderTheMouse) {
    SetLookupEditRights([](bool& viewOnly) {
        viewOnly = false;
        return true;
    });
    // The form is opened but not yet shown, so the extra lookup can be placed on the page first.
    TMainOptionForm& form = OpenForm(QStringLiteral("SYSDBA"), QStringLiteral("ADM"));
    form.StartupInAdminMode = true;
    QWidget* page = form.Pages().Page(OptionPage::ReferralBooks);
    TtvnBatchSQLDataset steps;
    steps.SetDatabaseName(TestDatabaseName());
    steps.SetSQLText(QStringLiteral("select * from GRIEV_STEP_TYPE"));
    // The page is the parent and so owns the lookup; the test does not delete it.
    auto* lookup = new TtvnDBLookupComboDlg(page);
    lookup->SetLookupTable(&steps);
    page->layout()->addWidget(lookup);
    form.show();
    // The page has to be in front and the pending events handled, or the lookup would have no
    // final position for the mouse event to hit.
    form.MainPageControl->setCurrentIndex(form.Pages().PageIndex(OptionPage::ReferralBooks));
    QApplication::processEvents();

    // Sends a right-button release to the form's native window at the centre of a widget, not to
    // the widget itself. The widget under the mouse is then found by position, as with a real
    // click. The window handle exists only once the form has been shown.
    auto rightRelease = [&form](QWidget* over) {
        const QPoint global = over->mapToGlobal(over->rect().center());
        const QPoint local = form.mapFromGlobal(global);
        QMouseEvent event(QEvent::MouseButtonRelease, local, local, global, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(form.windowHandle(), &event);
    };
    // A button is no lookup, so the pop-up has no target here.
    rightRelease(form.OKBitBtn);
    EXPECT_EQ(form.TargetLookup(), nullptr);
    // The mouse meets the edit field inside the lookup. TargetControl keeps that inner field,
    // while TargetLookup leads from it to the lookup that contains it.
    rightRelease(lookup->Edit());
    EXPECT_EQ(form.TargetControl, lookup->Edit());
    EXPECT_EQ(form.TargetLookup(), lookup);
    EXPECT_EQ(ControlPopupMenu(lookup->Edit()), form.LookupTablePopup) << "the lookup shows the pop-up";

    modal_dialogs::WhenModal<TEditLookupDlg>([](TEditLookupDlg* dialog) {
        TDataSet& table = *dialog->wwDBGrid1->DataSet();
        dialog->wwDBNavigator1->BtnClick(nbInsert);
        table.FieldByName("STEP_CODE")->SetAsString("MED");
        dialog->bbOK->click();
    });
    form.EnterEditLookupValues1->trigger();
    // Only the code was typed, yet the description is MED as well: a description left empty takes
    // the code's value.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GRIEV_STEP_TYPE where STEP_CODE = 'MED' and DESCRIPTION = 'MED'")), 1);
    form.CancelBitBtn->click();
}

// Provides one step type, one event type and one detail type whose texts the procedure rows pick
// up, and two contracts. BUILD comes first in the contract list and ROAD second, which the tests
// for one procedure per contract rely on.
class GrievancePages : public OptionSetupPages {
protected:
    void SetUp() override {
        OptionSetupPages::SetUp();
        db_->Exec(QStringLiteral("insert into GRIEV_STEP_TYPE (STEP_CODE, DESCRIPTION) values ('HEAR', 'First hearing')"));
        db_->Exec(QStringLiteral("insert into GRIEV_EVENT_TYPE (EVENT_TYPE_CODE, DESCRIPTION, DEADLINE_DAYS) values ('ANS', 'Answer due', 10)"));
        db_->Exec(QStringLiteral("insert into GRIEV_DETAIL_TYPE (DETAIL_CODE, DESCRIPTION, DATA_TYPE) values ('DATE', 'Date held', 'Date')"));
        db_->Exec(QStringLiteral("insert into CONTRACT (CONTRACT_CODE, DESCRIPTION) values ('BUILD', 'Building')"));
        db_->Exec(QStringLiteral("insert into CONTRACT (CONTRACT_CODE, DESCRIPTION) values ('ROAD', 'Roads')"));
        db_->CloseAttachment();
    }
    // Bringing the tab to the front is what the tests do before they expect the grievance set-up
    // to be active.
    void OpenGrievancePage(TMainOptionForm& form) {
        form.MainPageControl->setCurrentIndex(form.Pages().PageIndex(OptionPage::Grievance));
    }
};

TEST_F(GrievancePages, TheProcedureGridsHeadTheirColumnsInWordsWithoutTheContractAndMasterKeys) {
    TMainOptionForm& form = ShowDefaults();
    OpenGrievancePage(form);
    TOptionSetupPages& setup = form.SetupPages();
    const struct {
        TtvnDBGrid* grid;
        QStringList headers;
    } grids[] = {
        {setup.StepGrid, {"Step", "Step Code", "Description"}},
        {setup.EventGrid, {"Event", "Sequence", "Event Type", "Description", "Deadline Days"}},
        {setup.DetailGrid, {"Detail Code", "Description", "Data Type", "Field Name"}},
        {setup.ArticleGrid, {"Article", "Description"}},
        {setup.SectionGrid, {"Section", "Description"}},
    };
    // Compared as sorted lists, so a contract or master key showing up as an extra column fails
    // the test, while a new column order does not.
    for (const auto& g : grids) {
        QStringList shown;
        for (int column = 0; column < g.grid->model()->columnCount(); ++column)
            shown << g.grid->model()->headerData(column, Qt::Horizontal).toString();
        std::sort(shown.begin(), shown.end());
        QStringList expected = g.headers;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected) << g.grid->objectName().toStdString();
    }
    form.CancelBitBtn->click();
}

TEST_F(GrievancePages, OneProcedureForEveryoneIsKeptUnderTheContractCodeStar) {
    TMainOptionForm& form = ShowDefaults();
    OpenGrievancePage(form);
    TGrievanceSetup& grievance = form.SetupPages().Grievance();
    ASSERT_TRUE(grievance.Active());
    EXPECT_EQ(grievance.ContractCode(), "*");
    EXPECT_TRUE(form.SetupPages().ContractPanel->isHidden());
    grievance.Steps().Append();
    // Setting the code fills in the description at once from the step type, before the row is
    // posted.
    grievance.Steps().FieldByName("STEP_CODE")->SetAsString("HEAR");
    EXPECT_EQ(grievance.Steps().FieldByName("DESCRIPTION")->AsString(), "First hearing");
    grievance.Steps().Post();
    // The step's own event, and a further event of the step.
    ASSERT_EQ(grievance.Events().RecordCount(), 1);
    // Posting the step created this event. Its code is the step number alone, and its type is the
    // step's code.
    EXPECT_EQ(grievance.Events().FieldByName("EVENT_CODE")->AsString(), "1");
    EXPECT_EQ(grievance.Events().FieldByName("EVENT_TYPE_CODE")->AsString(), "HEAR");
    grievance.Events().Append();
    // A further event is named after its step: number 1 and type ANS give the code Step 1 ANS, the
    // type's text gives Step 1 Answer due, and the deadline of 10 days is copied from the type.
    grievance.Events().FieldByName("EVENT_TYPE_CODE")->SetAsString("ANS");
    EXPECT_EQ(grievance.Events().FieldByName("EVENT_CODE")->AsString(), "Step 1 ANS");
    EXPECT_EQ(grievance.Events().FieldByName("DESCRIPTION")->AsString(), "Step 1 Answer due");
    EXPECT_EQ(grievance.Events().FieldByName("DEADLINE_DAYS")->AsInteger(), 10);
    grievance.Events().Post();
    grievance.Details().Append();
    // The field name adds the detail code to the event's code, so Step 1 ANS and DATE give Step 1
    // ANS DATE. The description takes only the step in front: Step 1 Date held.
    grievance.Details().FieldByName("DETAIL_CODE")->SetAsString("DATE");
    EXPECT_EQ(grievance.Details().FieldByName("FIELD_NAME")->AsString(), "Step 1 ANS DATE");
    EXPECT_EQ(grievance.Details().FieldByName("DESCRIPTION")->AsString(), "Step 1 Date held");
    grievance.Details().Post();
    grievance.Articles().Append();
    grievance.Articles().FieldByName("ARTICLE_CODE")->SetAsString("7");
    grievance.Articles().Post();
    grievance.Sections().Append();
    // The article is not set here; the section takes it from the article row that is current,
    // which the count for article 7 confirms below.
    grievance.Sections().FieldByName("SECTION_CODE")->SetAsString("7.1");
    grievance.Sections().Post();
    // Leaving the page writes the set-up.
    form.MainPageControl->setCurrentIndex(form.Pages().PageIndex(OptionPage::General));
    EXPECT_FALSE(grievance.HasPendingRows());
    // Tables left empty would pass this loop too, so the two counts after it show that rows did
    // arrive.
    for (const char* table : {"CONTR_GRIEV_STEP_TYPE", "CONTR_GRIEV_EVENT_TYPE", "CONTR_GRIEV_DETAIL_STRUCTURE",
                              "GRIEV_ARTICLE_CODE", "GRIEV_SECTION_CODE"})
        EXPECT_EQ(Count(QStringLiteral("select count(*) from %1 where CONTRACT_CODE <> '*'").arg(QLatin1String(table))), 0) << table;
    // One event came with the step and one was added by hand.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from CONTR_GRIEV_EVENT_TYPE")), 2);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GRIEV_SECTION_CODE where ARTICLE_CODE = '7'")), 1);
    form.CancelBitBtn->click();
}

TEST_F(GrievancePages, TheOneProcedureShowsOnlyTheStarRowsAndNumbersANewStepFromOne) {
    // Another contract's procedure kept from a time the office worked per contract.
    for (int step = 1; step <= 3; ++step)
        db_->Exec(QStringLiteral("insert into CONTR_GRIEV_STEP_TYPE (CONTRACT_CODE, STEP_NUMBER, STEP_CODE) values ('BUILD', %1, 'HEAR')")
                      .arg(step));
    db_->Exec(QStringLiteral("insert into GRIEV_ARTICLE_CODE (CONTRACT_CODE, ARTICLE_CODE) values ('BUILD', '12')"));
    db_->Exec(QStringLiteral("insert into GRIEV_ARTICLE_CODE (CONTRACT_CODE, ARTICLE_CODE) values ('*', '3')"));
    db_->CloseAttachment();
    TMainOptionForm& form = ShowDefaults();
    OpenGrievancePage(form);
    TGrievanceSetup& grievance = form.SetupPages().Grievance();
    ASSERT_TRUE(grievance.Active());
    EXPECT_EQ(grievance.Steps().RecordCount(), 0) << "BUILD's steps are not the procedure of everybody";
    ASSERT_EQ(grievance.Articles().RecordCount(), 1);
    EXPECT_EQ(grievance.Articles().FieldByName("ARTICLE_CODE")->AsString(), "3");
    grievance.Steps().Append();
    // BUILD already has steps 1 to 3 in the same table. A new step numbered 4 would mean that they
    // had been counted.
    EXPECT_EQ(grievance.Steps().FieldByName("STEP_NUMBER")->AsInteger(), 1);
    grievance.Steps().Post();
    form.MainPageControl->setCurrentIndex(form.Pages().PageIndex(OptionPage::General));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from CONTR_GRIEV_STEP_TYPE where CONTRACT_CODE = '*' and STEP_NUMBER = 1")), 1);
    // Writing the common procedure must leave the rows of the other contract untouched.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from CONTR_GRIEV_STEP_TYPE where CONTRACT_CODE = 'BUILD'")), 3);
    form.CancelBitBtn->click();
}

TEST_F(GrievancePages, AContractFilterMatchesTheCodeStarAsItStands) {
    db_->Exec(QStringLiteral("insert into CONTR_GRIEV_STEP_TYPE (CONTRACT_CODE, STEP_NUMBER) values ('*', 1)"));
    db_->Exec(QStringLiteral("insert into CONTR_GRIEV_STEP_TYPE (CONTRACT_CODE, STEP_NUMBER) values ('BUILD', 1)"));
    db_->Exec(QStringLiteral("insert into CONTR_GRIEV_STEP_TYPE (CONTRACT_CODE, STEP_NUMBER) values ('BUILD', 2)"));
    db_->CloseAttachment();
    TMainOptionForm& form = ShowDefaults();
    auto* mode = qobject_cast<TRadioGroup*>(form.ControlOf(QStringLiteral("GrievanceMode")));
    ASSERT_NE(mode, nullptr);
    OpenGrievancePage(form);
    // The mode is changed while the page is open, so the set-up has to switch over on the spot and
    // select the first contract.
    mode->Button(1)->click();
    TGrievanceSetup& grievance = form.SetupPages().Grievance();
    EXPECT_EQ(grievance.ContractCode(), "BUILD");
    EXPECT_EQ(grievance.Steps().RecordCount(), 2);
    // Every contract's rows are held in mode 1: the filter alone keeps "*" apart from the others.
    grievance.SetContract(QStringLiteral("*"));
    // There are three rows in all, one for the star and two for BUILD. A filter that read the star
    // as a wildcard would show 3 here.
    EXPECT_EQ(grievance.Steps().RecordCount(), 1);
    EXPECT_EQ(grievance.Steps().FieldByName("CONTRACT_CODE")->AsString(), "*");
    form.CancelBitBtn->click();
}

TEST_F(GrievancePages, OneProcedurePerContractFollowsTheChosenContract) {
    TMainOptionForm& form = ShowDefaults();
    auto* mode = qobject_cast<TRadioGroup*>(form.ControlOf(QStringLiteral("GrievanceMode")));
    ASSERT_NE(mode, nullptr);
    OpenGrievancePage(form);
    mode->Button(1)->click();
    TOptionSetupPages& setup = form.SetupPages();
    TGrievanceSetup& grievance = setup.Grievance();
    EXPECT_EQ(form.GrievanceMode, 1);
    EXPECT_FALSE(setup.ContractPanel->isHidden());
    EXPECT_EQ(grievance.ContractCode(), "BUILD");
    // The step is posted without a code; its contract and number are enough for the row.
    grievance.Steps().Append();
    grievance.Steps().Post();
    // Another contract: its own steps, and BUILD's step waits with its changes.
    setup.ContractCombo->setCurrentIndex(1);
    // Qt emits activated only when a user picks an entry, not on setCurrentIndex, so the test
    // sends the signal itself to make the page follow.
    emit setup.ContractCombo->activated(1);
    EXPECT_EQ(grievance.ContractCode(), "ROAD");
    EXPECT_EQ(grievance.Steps().RecordCount(), 0);
    grievance.Steps().Append();
    grievance.Steps().Post();
    grievance.Steps().Append();
    grievance.Steps().Post();
    // Numbers run per contract: ROAD's two steps are 1 and 2, although BUILD's step 1 is still
    // waiting to be written.
    EXPECT_EQ(grievance.Steps().FieldByName("STEP_NUMBER")->AsInteger(), 2);
    // One OK writes the waiting rows of both contracts, including those of BUILD, which is no
    // longer the one shown.
    form.OKBitBtn->click();
    EXPECT_EQ(form.result(), mrOk);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from CONTR_GRIEV_STEP_TYPE where CONTRACT_CODE = 'BUILD'")), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from CONTR_GRIEV_STEP_TYPE where CONTRACT_CODE = 'ROAD'")), 2);
    // Each posted step brings its own event, so two steps give two events even though the test
    // added none.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from CONTR_GRIEV_EVENT_TYPE where CONTRACT_CODE = 'ROAD'")), 2);
}

}  // namespace
