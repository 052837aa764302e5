// The edition's member-side rules: address-change bookkeeping, snapshots of the member on the
// transaction, the job-class date, cash-only payment types, payment notes that carry over and the
// death-benefit count display.
#include "support/dues/EditionModuleFixture.h"

namespace dues::test {
namespace {

// A person who answers every question with `answer` and keeps what was asked.
class AnsweringHost : public IDuesActivityHost {
public:
    // Asked and Questions grow together, so the same index in both belongs to the same question.
    bool Confirm(TDuesQuestion question, const QString& text) override {
        Asked << text;
        Questions.push_back(question);
        return Answer;
    }
    void Tell(TDuesNote, const QString& text) override { Told << text; }
    bool ShowChargeItems(TClientDataSet&, bool) override { return false; }
    // Refuses unless a test sets it, so a confirmation given by accident does not go unnoticed.
    bool Answer = false;
    QStringList Asked, Told;
    std::vector<TDuesQuestion> Questions;
};

// The Module parameter picks the layer under test, so the same member data and the same host serve
// both the edition's own module and the first layer below it. Inherited names need this-> because
// the base depends on the parameter.
template <class Module>
class MemberRulesFixture : public EditionModuleFixture<Module> {
protected:
    void SetUp() override {
        // Goes first, because Exec and the module used below come from the base fixture.
        EditionModuleFixture<Module>::SetUp();
        // Fills every address part of member 7. A test that empties one part is then the only
        // reason for an incomplete address.
        this->Exec("update MEMBER set ADDRESS_1_MIXED = '1 Quay', ADDRESS_2_MIXED = 'Flat 2', CITY_MIXED = 'Oslo', "
                   "STATE = 'OS', ZIP = '0150', LAST_NAME_MIXED = 'Kane', FIRST_NAME_MIXED = 'Ada', MI = 'B', "
                   "MEMBER_ID = '123-45-6789', MEMBER_TYPE_CODE = 'A', JOB_CLASS_CODE = 'J1' "
                   "where MEMBER_TABLE_ID = 7");
        // The host is a member of the fixture, so its address stays valid for the whole test, also
        // when a test assigns a fresh AnsweringHost to it.
        this->module->Host = &person;
    }
    // Leaves the change pending: the dataset is put in edit state and the field set, but nothing
    // is posted. A test that needs the change posted calls Post itself.
    void SetMember(const char* field, const QVariant& value) {
        TCustDuesActivityDataForm::VerifyEdit(this->module->MemberBDS);
        this->module->MemberBDS.FieldByName(QString::fromLatin1(field))->SetValue(value);
    }
    // Reads the database, not the module's datasets; a null comes back as an empty string.
    QString Stored(const QString& sql) { return this->Scalar(sql).toString(); }
    AnsweringHost person;
};

using EditionMemberRules = MemberRulesFixture<TORVUEXPDuesActivityDataForm>;
using FirstLayerMemberRules = MemberRulesFixture<TCustORVUDuesActivityDataForm>;

// Two things are judged separately: whether an address field changed, which is the return value
// and sets the date, and what becomes of the mark. Emptying the city turns F into T when marking
// is asked for and leaves F otherwise. The question comes up only for a bad address that is now
// complete: with the ZIP emptied the mark stays T unasked, although the host would say Yes.
TEST_F(EditionMemberRules, AddressChangesAndTheBadAddressMark) {
    struct Case {
        const char* name;
        const char* bad;        // BAD_ADDRESS before
        const char* field;      // the member field changed
        const char* value;
        bool mark;              // MarkBadAddress
        bool answer;            // to "Uncheck Bad Address?"
        bool changed;           // the answer
        // Whether the question has to come up at all; the answer column has no effect in rows
        // where it does not.
        bool asked;
        const char* badAfter;
    } cases[] = {
        {"second line of a bad address, kept", "T", "ADDRESS_2_MIXED", "Flat 3", true, false, true, true, "T"},
        {"second line of a bad address, cleared", "T", "ADDRESS_2_MIXED", "Flat 3", true, true, true, true, "F"},
        {"city emptied marks it", "F", "CITY_MIXED", "", true, true, true, false, "T"},
        {"city emptied, not marking", "F", "CITY_MIXED", "", false, true, true, false, "F"},
        {"bad address still missing a part", "T", "ZIP", "", true, true, true, false, "T"},
        {"whole address changed, good stays good", "F", "PLUS_4", "1234", true, true, true, false, "F"},
        {"not an address field", "T", "LAST_NAME_MIXED", "Kain", true, true, false, false, "T"},
    };
    for (const Case& c : cases) {
        // Written before StartFor, so that the member is opened with this mark.
        Exec(QStringLiteral("update MEMBER_OTHER set BAD_ADDRESS = '%1' where MEMBER_TABLE_ID = 7").arg(c.bad));
        StartFor(7);
        // Clears the questions of the previous row; the module still points at the same object.
        person = AnsweringHost();
        person.Answer = c.answer;
        SetMember(c.field, QString::fromLatin1(c.value));
        EXPECT_EQ(edition->AddressValuesChanged(c.mark), c.changed) << c.name;
        EXPECT_EQ(!person.Asked.isEmpty(), c.asked) << c.name;
        if (c.asked) {
            // Comparing the whole list also shows that the question was put just once.
            EXPECT_EQ(person.Asked, QStringList{"Uncheck Bad Address?"}) << c.name;
            EXPECT_EQ(person.Questions.front(), TDuesQuestion::UncheckBadAddress);
        }
        EXPECT_EQ(module->MemberOtherBDS.FieldByName("BAD_ADDRESS")->AsString(), c.badAfter) << c.name;
        // The date follows the address change and not the mark: the row that empties the city
        // without marking is dated too.
        if (c.changed)
            EXPECT_EQ(module->MemberBDS.FieldByName("ADDRESS_CHANGE_DATE")->AsDate(), QDate(2024, 3, 15)) << c.name;
        else
            EXPECT_TRUE(module->MemberBDS.FieldByName("ADDRESS_CHANGE_DATE")->IsNull()) << c.name;
        // Drops the pending change before the datasets close, so that the next row starts from the
        // stored address.
        module->RevertTransaction();
        module->CloseFormDatasets();
    }
}

TEST_F(EditionMemberRules, AMemberWithoutAMemberOtherRowIsMarkedInANewOne) {
    // SetUp fills in member 7 only. Member 8 needs a complete address here, so that emptying the
    // city is what makes it incomplete.
    Exec("update MEMBER set ADDRESS_1_MIXED = '2 Quay', CITY_MIXED = 'Oslo', STATE = 'OS', ZIP = '0150' "
         "where MEMBER_TABLE_ID = 8");
    StartFor(8);
    SetMember("CITY_MIXED", QString());
    EXPECT_TRUE(edition->AddressValuesChanged(true));
    // The checks below read the tables, so they hold only if the save wrote the new MEMBER_OTHER
    // row as well as the member.
    ASSERT_TRUE(module->SaveTransaction());
    EXPECT_EQ(Stored("select BAD_ADDRESS from MEMBER_OTHER where MEMBER_TABLE_ID = 8"), "T");
    EXPECT_EQ(Scalar("select ADDRESS_CHANGE_DATE from MEMBER where MEMBER_TABLE_ID = 8").toDate(), QDate(2024, 3, 15));
}

TEST_F(EditionMemberRules, NoPendingMemberChangeIsNoAddressChange) {
    StartFor(7);
    EXPECT_FALSE(edition->AddressValuesChanged(true));
    EXPECT_TRUE(person.Asked.isEmpty());
}

TEST_F(EditionMemberRules, ABatchCallerKeepsTheBadAddressMark) {
    Exec("update MEMBER_OTHER set BAD_ADDRESS = 'T' where MEMBER_TABLE_ID = 7");
    // Takes away the host that SetUp attached.
    module->Host = nullptr;
    StartFor(7);
    SetMember("ADDRESS_2_MIXED", QStringLiteral("Flat 9"));
    // This change of the second line would bring up the question if a host were there. With nobody
    // to ask, the mark stays, but the address still counts as changed.
    EXPECT_TRUE(edition->AddressValuesChanged(true));
    EXPECT_EQ(module->MemberOtherBDS.FieldByName("BAD_ADDRESS")->AsString(), "T");
}

TEST_F(EditionMemberRules, SnapshotsCopyEveryFieldFirstAndOnlyChangedFieldsLater) {
    StartFor(7);
    // Kane is the name the member already has, so the first save has to fill all six snapshots
    // without any value being different.
    SetMember("LAST_NAME_MIXED", QStringLiteral("Kane"));
    ASSERT_TRUE(module->SaveTransaction());
    // The highest key belongs to the transaction just saved.
    const int trans = Count("select max(TRANSACTION_TABLE_ID) from MEMBER_TRANSACTION");
    const QString row = QStringLiteral("select %1 from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = %2");
    const std::pair<const char*, const char*> first[] = {
        {"SNAP_MEMBER_ID", "123-45-6789"}, {"SNAP_LAST_NAME", "Kane"}, {"SNAP_FIRST_NAME", "Ada"},
        {"SNAP_CARD_NUMBER", "C700"},      {"SNAP_MEMBER_TYPE", "A"},  {"SNAP_MI", "B"}};
    for (const auto& [field, value] : first)
        EXPECT_EQ(Stored(row.arg(QString::fromLatin1(field)).arg(trans)), value) << field;

    // An older snapshot of the first name stays when only the last name changes.
    Exec(QStringLiteral("update MEMBER_TRANSACTION set SNAP_FIRST_NAME = 'Adda' where TRANSACTION_TABLE_ID = %1").arg(trans));
    // Opens the same transaction again, so that the next save is a later one of a row that already
    // has its snapshots.
    module->FindTransaction(trans);
    SetMember("LAST_NAME_MIXED", QStringLiteral("Kane-Lund"));
    module->MemberBDS.Post();
    ASSERT_TRUE(module->SaveTransaction());
    EXPECT_EQ(Stored(row.arg("SNAP_LAST_NAME").arg(trans)), "Kane-Lund");
    // The member is still called Ada, so a full copy would have replaced Adda.
    EXPECT_EQ(Stored(row.arg("SNAP_FIRST_NAME").arg(trans)), "Adda");
    EXPECT_EQ(Stored(row.arg("SNAP_CARD_NUMBER").arg(trans)), "C700");
}

TEST_F(EditionMemberRules, CashOnlyMembersPayInCashOrByMoneyOrder) {
    // The four rows cover each combination: C is cash and allowed, MO only cash, CK only allowed,
    // CC neither. The manual filter must therefore give C and CK and the cash filter C and MO,
    // which shows that the one replaces the other instead of narrowing it.
    for (const char* row : {"('C', 'T')", "('MO', 'F')", "('CK', 'T')", "('CC', 'F')"})
        Exec(QStringLiteral("insert into PAYMENT_TYPE (PAYMENT_TYPE_CODE, ALLOWED_FOR_MANUAL) values %1").arg(row));
    StartFor(7);
    TClientDataSet& types = module->PaymentTypeClone2;
    // Gives the rows a fixed order, since the lists below are compared in order.
    types.SetIndexFieldNames(QStringLiteral("PAYMENT_TYPE_CODE"));
    EXPECT_EQ(Ids(types, "PAYMENT_TYPE_CODE"), (QStringList{"C", "CK"}));
    edition->SetCashOnlyFilter(true);
    EXPECT_EQ(Ids(types, "PAYMENT_TYPE_CODE"), (QStringList{"C", "MO"}));
    // A second call with the same value must change nothing; the filter is set, not toggled.
    edition->SetCashOnlyFilter(true);
    EXPECT_EQ(Ids(types, "PAYMENT_TYPE_CODE"), (QStringList{"C", "MO"}));
    edition->SetCashOnlyFilter(false);
    EXPECT_EQ(Ids(types, "PAYMENT_TYPE_CODE"), (QStringList{"C", "CK"}));
}

TEST_F(EditionMemberRules, APaymentNoteCarriesOverButNotTheNoteOfAVoid) {
    options["PaymentCommentsPersist"] = QStringLiteral("T");
    StartFor(7);
    module->SetPayment(TPaymentEntry{.Note = QStringLiteral("Paid at the hall"), .AmountReceived = Money("5.00")});
    ASSERT_TRUE(module->SaveTransaction());
    EXPECT_EQ(edition->LastPaymentNote, "Paid at the hall");

    StartFor(8);
    // The new payment of another member opens with the note, so it is kept by the module and not
    // by the member.
    EXPECT_EQ(module->PaymentBDS.FieldByName("PAYMENT_NOTE")->AsString(), "Paid at the hall");
    // A void writes its own note, which does not carry over.
    TCustDuesActivityDataForm::VerifyEdit(module->TransactionBDS);
    // 0x2000 is 8192, the status of a voided transaction. It is posted before the void's note is
    // set and saved, so that neither step meets a transaction not yet marked as a void.
    module->TransactionBDS.FieldByName("STATUS")->SetAsInteger(0x2000);
    module->TransactionBDS.Post();
    module->SetPayment(TPaymentEntry{.Note = QStringLiteral("VOID of 650"), .AmountReceived = Money("1.00")});
    ASSERT_TRUE(module->SaveTransaction());
    EXPECT_EQ(edition->LastPaymentNote, "Paid at the hall");
    StartFor(7);
    EXPECT_EQ(module->PaymentBDS.FieldByName("PAYMENT_NOTE")->AsString(), "Paid at the hall");

    // Without the option nothing carries over.
    options.remove("PaymentCommentsPersist");
    StartFor(8);
    EXPECT_TRUE(module->PaymentBDS.FieldByName("PAYMENT_NOTE")->AsString().isEmpty());
}

TEST_F(EditionMemberRules, TheDeathBenefitCountShowsAgainstItsLimit) {
    Exec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY) values ('DB', 'C', 3)");
    Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_COUNT) values (7, 'DB', 12)");
    options["DeathBenefitCount"] = QStringLiteral("40");
    // Answered before any member is opened, so the limit comes from the option and not from member
    // data.
    EXPECT_EQ(edition->GetSystemCountForCharge("DB"), 40);
    // A code without such a limit gives 0 rather than an error.
    EXPECT_EQ(edition->GetSystemCountForCharge("D"), 0);

    StartFor(7);
    EXPECT_TRUE(edition->DBDisplay().isEmpty()) << "death benefit not enabled";
    options["DeathBenefitEnabled"] = QStringLiteral("T");
    // The member is opened again after the option changes, so the display is checked on a fresh
    // opening.
    StartFor(7);
    // The 12 is the member's PAID_THRU_COUNT and the 40 the limit from the option.
    EXPECT_EQ(edition->DBDisplay(), "12/40");
    StartFor(8);
    EXPECT_TRUE(edition->DBDisplay().isEmpty()) << "a member without a death-benefit row";
}

TEST_F(EditionMemberRules, TheMemberNotesFollowTheReadOnlySwitch) {
    StartFor(7);
    // Locks first and releases afterwards, so both directions of the switch are checked.
    for (bool readOnly : {true, false}) {
        edition->SetDatasetsReadOnly(readOnly);
        EXPECT_EQ(module->NoteBDS.ReadOnly(), readOnly);
        EXPECT_EQ(module->UnpaidChargeBDS.ReadOnly(), readOnly);
    }
}

TEST_F(EditionMemberRules, TheQuarterlyTargetIsTheEndOfTheBatchPeriodsQuarter) {
    StartFor(7);  // batch period March 2024
    EXPECT_EQ(edition->GetTargetQuarterlyChargeThruDate(), QDate(2024, 3, 31));
    // March already ends its quarter, so it could not tell a quarter's end from the period's own.
    // May can: its quarter runs on to 30 June. The period is replaced directly and the next call
    // uses it.
    module->SystemBatchPeriod = QDate(2024, 5, 31);
    EXPECT_EQ(edition->GetTargetQuarterlyChargeThruDate(), QDate(2024, 6, 30));
}

TEST_F(EditionMemberRules, ThePaidThroughDateBeforeTheTransaction) {
    StartFor(7);
    EXPECT_EQ(edition->FPaidThruPriorToThisTransaction, QDate(2023, 12, 31)) << "a new one: the dues row as it opens";

    // A saved transaction: its own record of the date, none without it.
    module->FindTransaction(500);
    // An invalid date stands for "not recorded"; the date from the dues row is not used in its
    // place.
    EXPECT_FALSE(edition->FPaidThruPriorToThisTransaction.isValid());
    Exec("insert into ACTIVITY_STRUCTURE (PARAMETER_CODE, PARAMETER_DATATYPE, DESCRIPTION) values "
         "('OLD_PAID_THRU_DATE', '9', 'Paid through before')");
    // The date is stored as month/day/year text: 10/31/2023 must come back as 31 October 2023.
    Exec("insert into ACTIVITY_DETAIL_VALUE (TRANSACTION_TABLE_ID, PARAMETER_CODE, PARAMETER_STRING) values "
         "(500, 'OLD_PAID_THRU_DATE', '10/31/2023')");
    // Closes and opens everything again, so that the rows just inserted are read.
    module->CloseFormDatasets();
    module->OpenBatch(1, false);
    module->FindTransaction(500);
    EXPECT_EQ(edition->FPaidThruPriorToThisTransaction, QDate(2023, 10, 31));
}

TEST_F(EditionMemberRules, ANewTransactionOpensNotVoided) {
    StartFor(7);
    // An explicit F, not a null, which would read as an empty string.
    EXPECT_EQ(module->TransactionBDS.FieldByName("VOIDED")->AsString(), "F");
}

TEST_F(FirstLayerMemberRules, ANewJobClassNeedsANewJobClassDate) {
    struct Case {
        const char* name;
        const char* jobClass;
        // An invalid QVariant leaves the start date untouched.
        QVariant startDate;
        bool refused;
    } cases[] = {
        {"new class, same date", "J2", QVariant(), true},
        {"new class, new date", "J2", QDate(2024, 3, 1), false},
        {"same class", "J1", QVariant(), false},
    };
    for (const Case& c : cases) {
        StartFor(7);
        SetMember("JOB_CLASS_CODE", QString::fromLatin1(c.jobClass));
        if (c.startDate.isValid()) {
            // The job class is on the member but its start date is in the union dataset, which
            // needs its own switch to edit state.
            TCustDuesActivityDataForm::VerifyEdit(module->MemberUnionBDS);
            module->MemberUnionBDS.FieldByName("JOB_CLASS_START_DATE")->SetValue(c.startDate);
        }
        if (c.refused) {
            try {
                edition->ValidateJobDate();
                ADD_FAILURE() << c.name;
            } catch (const std::exception& e) {
                // The text is checked too, because the catch takes any standard exception and
                // another error would otherwise pass as the refusal.
                EXPECT_EQ(QString::fromUtf8(e.what()), "Please enter a new Job Class Date") << c.name;
            }
        } else {
            EXPECT_NO_THROW(edition->ValidateJobDate()) << c.name;
        }
        module->RevertTransaction();
        module->CloseFormDatasets();
    }
}

TEST_F(EditionMemberRules, TheProgramsLayerDoesNotAskForAJobClassDate) {
    StartFor(7);
    // The same input as the refused row above, a new class without a new date, but on the
    // edition's own module.
    SetMember("JOB_CLASS_CODE", QStringLiteral("J2"));
    EXPECT_NO_THROW(edition->ValidateJobDate());
}

// The payment screen's pages as the module shows them.
class PageScreen : public FakePaymentScreen {
public:
    // Keeps every page in order; the test judges the last one, which is the page left showing.
    void ShowPage(const QString& page) override { Pages << page; }
    bool DeniesPaymentTab() const override { return Denies; }
    QStringList Pages;
    bool Denies = false;
};

// A module whose activity chooser sets the activity code on the transaction.
class ActivityEdition : public TORVUEXPDuesActivityDataForm {
public:
    QString Default = QStringLiteral("X");
    QString DefaultActivityCode() override { return Default; }
    // Writes only the activity code and posts it; the second argument is ignored.
    void SetupActivity(const QString& code, bool) override {
        VerifyEdit(TransactionBDS);
        TransactionBDS.FieldByName(QStringLiteral("ACTIVITY_CODE"))->SetAsString(code);
        TransactionBDS.Post();
    }
};

using EditionActivityPages = MemberRulesFixture<ActivityEdition>;

// For activity X the page depends on whether the screen denies the payment tab: PaymentSheet if
// not, ActivitySheet if so.
TEST_F(EditionActivityPages, TheNewTransactionsPageFollowsItsActivity) {
    struct Case {
        const char* activity;
        bool denies;
        const char* page;
    } cases[] = {{"A", false, "ActivitySheet"}, {"X", false, "PaymentSheet"}, {"X", true, "ActivitySheet"},
                 {"N", false, "PaymentSheet"}};
    PageScreen pages;
    module->PaymentScreen = &pages;
    for (const Case& c : cases) {
        // Set before StartFor, which opens the new transaction with this activity.
        edition->Default = QString::fromLatin1(c.activity);
        pages.Denies = c.denies;
        pages.Pages.clear();
        StartFor(7);
        // Guards the call to last() below, which must not be made on an empty list.
        ASSERT_FALSE(pages.Pages.isEmpty()) << c.activity;
        EXPECT_EQ(pages.Pages.last(), c.page) << c.activity << " denied " << c.denies;
        module->RevertTransaction();
        module->CloseFormDatasets();
    }
}

// Nothing is edited in any row. X, CN and F therefore report no change, while N and R count as
// changed as soon as they are opened.
TEST_F(EditionActivityPages, OnlyPaymentsCancelsAndFeesAskTheirChanges) {
    struct Case {
        const char* activity;
        bool changed;
    } cases[] = {{"X", false}, {"CN", false}, {"F", false}, {"N", true}, {"R", true}};
    for (const Case& c : cases) {
        edition->Default = QString::fromLatin1(c.activity);
        StartFor(7);
        EXPECT_EQ(edition->PublicChangesMAdeSomewhere(), c.changed) << c.activity;
        module->RevertTransaction();
        module->CloseFormDatasets();
    }
}

}  // namespace
}  // namespace dues::test
