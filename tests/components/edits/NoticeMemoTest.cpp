// The notice memo against a fresh database: each kind of rule, where its text goes (memo, pop-up),
// notes, the screen's own lines, security by role, and the setup errors.
#include "components/edits/NoticeRules.h"
#include "components/edits/tvnNoticeMemo.h"
#include "db/datasets/tvnClientDataSet.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include "support/NoBDEFixture.h"
#include "support/TestDatabaseName.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Sets up two members with opposite outcomes and a memo bound to them but not yet active. Each
// test adds its rules first and then activates the memo, so the rules are in the table when it
// reads them.
class NoticeMemoTest : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec(QStringLiteral("CREATE TABLE PROBE_DUES_YEAR (MEMBER_ID INTEGER, LAST_YEAR VARCHAR(4))"));
        // Member 7 alone has a row here. For member 8 the lookup finds nothing, so a lookup rule
        // has no value to compare with.
        Exec(QStringLiteral("INSERT INTO PROBE_DUES_YEAR VALUES (7, '2020')"));
        auto& defs = member.FieldDefs();
        defs.Add(QStringLiteral("MEMBER_ID"), TFieldType::ftInteger);
        defs.Add(QStringLiteral("STATUS"), TFieldType::ftString, 2);
        defs.Add(QStringLiteral("DUES_YEAR"), TFieldType::ftString, 4);
        member.CreateDataSet();
        // Member 7 meets both record rules: the status is S, and 2019 is less than the 2020 held
        // in the lookup table. Member 8, with status A and no lookup row, meets neither.
        member.AppendRecord({7, QStringLiteral("S"), QStringLiteral("2019")});
        member.AppendRecord({8, QStringLiteral("A"), QStringLiteral("2020")});
        // AppendRecord leaves the last row current, so this goes back to member 7, with whom the
        // tests begin.
        member.First();

        // The form is the Qt parent and deletes the memo, so the fixture must not delete this
        // pointer.
        memo = new TtvnNoticeMemo(&form);
        memo->setObjectName(QStringLiteral("NoticeMemo1"));
        memo->DatabaseName = TestDatabaseName();
        // Picks the rule group to show. Rule() files its rows under the same "M" unless told
        // otherwise.
        memo->NoticeGroup = QStringLiteral("M");
        memo->SetDataset(&member);
    }
    // Inserts one row into NOTICE_TYPE. The extra columns and values are pasted in as they stand,
    // so each string must begin with a comma and both must list the same number of items. A single
    // quote inside a text has to arrive doubled.
    void Rule(const QString& code, const QString& type, const QString& display, const QString& message,
              const QString& columns = QString(), const QString& values = QString(),
              const QString& group = QStringLiteral("M")) {
        Exec(QStringLiteral("INSERT INTO NOTICE_TYPE (NOTICE_CODE, NOTICE_GROUP_CODE, NOTICE_TYPE, DISPLAY_TYPE, "
                            "MESSAGE_TEXT") +
             columns + QStringLiteral(") VALUES ('") + code + QStringLiteral("', '") + group + QStringLiteral("', '") +
             type + QStringLiteral("', '") + display + QStringLiteral("', '") + message + QStringLiteral("'") +
             values + QStringLiteral(")"));
    }
    // Five rules with known outcomes for member 7: SUSP goes to the memo, YEAR to memo and pop-up,
    // QRY to the pop-up, while BADF and GRV show nowhere. That makes two memo lines and two pop-up
    // entries.
    void StandardRules() {
        // The doubled quotes are SQL escapes: 'STATUS = ''S''' is stored as STATUS = 'S', which is
        // the filter tested against the member row.
        Rule(QStringLiteral("SUSP"), QStringLiteral("E"), QStringLiteral("M"), QStringLiteral("Member is suspended"),
             QStringLiteral(", FILTER_EXPRESSION"), QStringLiteral(", 'STATUS = ''S'''"));
        // This filter cannot be parsed. The rule has to drop out without a message and without
        // keeping the other rules from being shown.
        Rule(QStringLiteral("BADF"), QStringLiteral("E"), QStringLiteral("M"), QStringLiteral("Never shown"),
             QStringLiteral(", FILTER_EXPRESSION"), QStringLiteral(", 'STATUS = = ('"));
        // The source field stands on the left of the comparison. For member 7 that is 2019 < 2020,
        // so the notice applies, and display type B sends it to both places.
        Rule(QStringLiteral("YEAR"), QStringLiteral("L"), QStringLiteral("B"), QStringLiteral("Dues year behind"),
             QStringLiteral(", SOURCE_KEY_FIELD, SOURCE_MATCH_FIELD, LOOKUP_TABLE_NAME, LOOKUP_KEY_FIELD, "
                            "LOOKUP_MATCH_FIELD, COMPARISON_TYPE"),
             QStringLiteral(", 'MEMBER_ID', 'DUES_YEAR', 'PROBE_DUES_YEAR', 'MEMBER_ID', 'LAST_YEAR', '<'"));
        // RDB$DATABASE holds exactly one row in Firebird, so this query returns a row whoever the
        // current member is.
        Rule(QStringLiteral("QRY"), QStringLiteral("Q"), QStringLiteral("P"), QStringLiteral("Query notice"),
             QStringLiteral(", SELECT_QUERY"), QStringLiteral(", 'Select 1 from RDB$DATABASE'"));
        // Has the same filter as SUSP, which member 7 meets, so the group "G" is the one thing
        // that keeps it off the screen.
        Rule(QStringLiteral("GRV"), QStringLiteral("E"), QStringLiteral("M"), QStringLiteral("Grievance only"),
             QStringLiteral(", FILTER_EXPRESSION"), QStringLiteral(", 'STATUS = ''S'''"), QStringLiteral("G"));
    }
    std::string MemoLines() const { return memo->toPlainText().toStdString(); }
    // Joins with the line break that toPlainText uses between blocks, so both sides compare
    // directly. As std::string they are readable in a failure message.
    static std::string Lines(const QStringList& lines) { return lines.join(u'\n').toStdString(); }

    QWidget form;
    TClientDataSet member;
    TtvnNoticeMemo* memo = nullptr;
    // Takes the place of real message boxes: answers are pushed beforehand, and what would have
    // been shown is read back through TDialogTestHook.
    TDialogTestScope dialogs;
};

}  // namespace

TEST(NoticeRules, LookupComparisonAndWording) {
    struct Case {
        const char* op;
        const char* source;
        const char* looked;
        bool applies;
        const char* opposite;
    };
    // Equality respects case, so "A" and "a" differ. The years are passed as text and order as
    // expected at four digits each. An unknown operator such as "~" neither applies nor has a
    // wording.
    const Case cases[] = {
        {"=", "A", "A", true, "not equal to"},       {"=", "A", "a", false, "not equal to"},
        {"<>", "A", "B", true, "equal to"},          {">", "2021", "2020", true, "less than or equal to"},
        {"<", "2019", "2020", true, "greater than or equal to"}, {">=", "2020", "2020", true, "less than"},
        {"<=", "2021", "2020", false, "greater than"}, {"~", "A", "A", false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NoticeComparisonApplies(QString::fromLatin1(c.op), QString::fromLatin1(c.source),
                                          QString::fromLatin1(c.looked)),
                  c.applies)
            << c.op << c.source << c.looked;
        // The wording is the negation of the operator, because a notice appears when the
        // comparison holds and must say what the value should have been: "<" gives "greater than
        // or equal to".
        EXPECT_EQ(NoticeOppositeWording(QString::fromLatin1(c.op)), QString::fromLatin1(c.opposite));
    }
    EXPECT_EQ(NoticeLookupText(QStringLiteral("Behind"), QStringLiteral("<"), QStringLiteral("2020")),
              QStringLiteral("Behind (should be greater than or equal to \"2020\")"));
}

TEST_F(NoticeMemoTest, RulesNotesAndScreenLinesGoToMemoAndOnePopup) {
    StandardRules();
    // The table does not exist, so the query fails when it runs. The failure has to become a memo
    // line in place of the rule's own text, and the later rules must still be worked through.
    Rule(QStringLiteral("QBAD"), QStringLiteral("Q"), QStringLiteral("M"), QStringLiteral("Bad query"),
         QStringLiteral(", SELECT_QUERY"), QStringLiteral(", 'Select nothing from NO_SUCH_TABLE'"));
    Rule(QStringLiteral("ARRS"), QStringLiteral("C"), QStringLiteral("M"), QStringLiteral("Has arrears"),
         QStringLiteral(", DATASET_NAME"), QStringLiteral(", 'ArrearsData'"));
    auto* arrears = new TtvnClientDataSet(&form);
    // The object name is the link to the rule, whose DATASET_NAME holds the same string. The one
    // row appended below makes the rule apply.
    arrears->setObjectName(QStringLiteral("ArrearsData"));
    arrears->FieldDefs().Add(QStringLiteral("AMOUNT"), TFieldType::ftInteger);
    arrears->CreateDataSet();
    arrears->AppendRecord({10});

    TClientDataSet notes;
    notes.FieldDefs().Add(QStringLiteral("PRIORITY"), TFieldType::ftString, 1);
    notes.FieldDefs().Add(QStringLiteral("HOT"), TFieldType::ftString, 1);
    notes.FieldDefs().Add(QStringLiteral("NOTE"), TFieldType::ftString, 80);
    notes.FieldDefs().Add(QStringLiteral("NOTE_TYPE_CODE"), TFieldType::ftString, 10);
    notes.FieldDefs().Add(QStringLiteral("Staff_Code"), TFieldType::ftString, 10);
    notes.CreateDataSet();
    // PRIORITY is T, so this note goes to the memo, with the staff code added in brackets: "Call
    // first (JS)".
    notes.AppendRecord({QStringLiteral("T"), QStringLiteral("F"), QStringLiteral("Call first"), QStringLiteral("GEN"),
                        QStringLiteral("JS")});
    // HOT is T, so this note goes to the pop-up and not to the memo. Its staff code is null, and
    // no brackets follow the text.
    notes.AppendRecord({QStringLiteral("F"), QStringLiteral("T"), QStringLiteral("Owes a book"), QStringLiteral("GEN"),
                        QVariant()});
    // Neither flag is set, so the text must turn up in neither place.
    notes.AppendRecord({QStringLiteral("F"), QStringLiteral("F"), QStringLiteral("Old note"), QStringLiteral("GEN"),
                        QVariant()});
    notes.First();
    // Standing on row 2, neither the first nor the last, lets the RecNo check notice a memo that
    // reads through the notes and does not return to its place.
    notes.Next();
    memo->SetNotesDataset(&notes);
    memo->AdditionalMemoNotices = QStringList{QStringLiteral("Screen line")};

    // One answer is enough, since all pop-up entries are expected in a single box. The box opens
    // during activation, so the answer has to be there first.
    TDialogTestHook::Push(mrOk);
    memo->SetActive(true);

    const QString lookupText = QStringLiteral("Dues year behind (should be greater than or equal to \"2020\")");
    // Counts memo entries: SUSP, YEAR, the failed query, ARRS, the priority note and the screen
    // line. QRY and the hot note go to the pop-up and are not counted. The check is an ASSERT
    // because index 2 is read next.
    ASSERT_EQ(memo->NoticeList().size(), 6);
    // Part of this line comes from the database engine, so it is taken from the list and then
    // checked by its fixed beginning and the table name it must mention.
    const QString queryProblem = memo->NoticeList().at(2);
    EXPECT_EQ(MemoLines(), Lines(QStringList{QStringLiteral("Member is suspended"), lookupText, queryProblem,
                                             QStringLiteral("Has arrears"), QStringLiteral("Call first (JS)"),
                                             QStringLiteral("Screen line")}));
    EXPECT_TRUE(queryProblem.startsWith(QStringLiteral("Problem with Query text: ")));
    EXPECT_TRUE(queryProblem.contains(QStringLiteral("NO_SUCH_TABLE")));
    EXPECT_EQ(notes.RecNo(), 2) << "the notes data set is back on its row";
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u) << "one message box for every pop-up entry";
    // Entries are separated by a blank line and keep the order of the memo: rules first, then
    // notes.
    EXPECT_EQ(TDialogTestHook::Shown()[0].text,
              lookupText + QStringLiteral("\n\nQuery notice\n\nOwes a book"));

    // The next member: no record rule applies; the broken query, the notes and the screen's line remain.
    member.Next();
    memo->AutoHide = true;
    // Another box is due for member 8, because the query rule and the hot note do not depend on
    // the member.
    TDialogTestHook::Push(mrOk);
    memo->Refresh();
    EXPECT_EQ(MemoLines(), Lines(QStringList{queryProblem, QStringLiteral("Has arrears"), QStringLiteral("Call first (JS)"),
                                        QStringLiteral("Screen line")}));
}

TEST_F(NoticeMemoTest, PreventedPopupsAutoHideAndVetoes) {
    StandardRules();
    // Suppresses the box but not the memo: YEAR, with display type B, must still show its line
    // there. No answer is queued, as none should be needed.
    memo->PreventAllNoticePopups = true;
    memo->AutoHide = true;
    // Qt reports a child as visible only while its ancestors are shown, so without this the
    // isVisible checks could not succeed.
    form.show();
    memo->SetActive(true);
    EXPECT_TRUE(TDialogTestHook::Shown().empty()) << "no pop-up at all";
    EXPECT_EQ(MemoLines(), Lines(QStringList{QStringLiteral("Member is suspended"),
                                        QStringLiteral("Dues year behind (should be greater than or equal to \"2020\")")}));
    EXPECT_TRUE(memo->isVisible());

    member.Next();
    // For member 8 QRY alone applies, and it is meant for the pop-up, so the memo has no line and
    // hides itself. Going back to member 7 must bring it out again.
    memo->Refresh();
    EXPECT_FALSE(memo->isVisible()) << "nothing to show hides the memo";
    member.First();
    memo->Refresh();
    EXPECT_TRUE(memo->isVisible());

    // A veto by title drops the entry from the pop-up only.
    Exec(QStringLiteral("UPDATE NOTICE_TYPE SET NOTICE_TITLE = 'Dues' WHERE NOTICE_CODE = 'YEAR'"));
    memo->PreventAllNoticePopups = false;
    // The handler decides through its reference argument. YEAR now has the title "Dues" and is no
    // note, so it yields false; QRY has no title and yields true.
    memo->OnBeforeAddPopup = [](const QString& title, bool isNote, bool& doPopup) {
        doPopup = !(title == QStringLiteral("Dues") && !isNote);
    };
    // The title was changed in the table after the memo had read its rules, so they must be loaded
    // again before Refresh. Otherwise the handler would not see "Dues".
    memo->RefreshTypeDataSet();
    TDialogTestHook::Push(mrOk);
    memo->Refresh();
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, QStringLiteral("Query notice"));
    // The vetoed YEAR still counts as a memo entry beside SUSP.
    EXPECT_EQ(memo->NoticeList().size(), 2);

    // Deactivating clears the text and hides the memo, even though member 7 still has notices that
    // apply.
    memo->SetActive(false);
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    EXPECT_FALSE(memo->isVisible());
}

TEST_F(NoticeMemoTest, NoticeSecurityShowsOnlyGroupsOfTheRoles) {
    StandardRules();
    // Gives group M to one role. With security on, a group needs such a row for one of the memo's
    // roles before its rules are shown.
    Exec(QStringLiteral("INSERT INTO NOTICE_GROUP_ROLE (USER_ROLE, NOTICE_GROUP_CODE) VALUES ('STEWARD', 'M')"));
    memo->UseNoticeSecurity = true;
    memo->PreventAllNoticePopups = true;
    // Neither CLERK nor NOBODY has a row in NOTICE_GROUP_ROLE, so even the rules that apply to
    // member 7 must stay out.
    memo->UserRole = QStringLiteral("CLERK");
    memo->MasterRole = QStringLiteral("NOBODY");
    memo->SetActive(true);
    EXPECT_TRUE(memo->NoticeList().isEmpty());
    // Switching off first makes the next SetActive a real activation, which works with the changed
    // role.
    memo->SetActive(false);

    // UserRole is still CLERK, so this shows that a match on the master role alone opens the
    // group.
    memo->MasterRole = QStringLiteral("STEWARD");
    memo->SetActive(true);
    // SUSP and YEAR. QRY applies too, but it is meant for the pop-up and so is not in the list.
    EXPECT_EQ(memo->NoticeList().size(), 2);
}

TEST_F(NoticeMemoTest, SetupErrorsReachTheScreen) {
    StandardRules();
    TtvnNoticeMemo unbound(&form);
    unbound.setObjectName(QStringLiteral("memo2"));
    unbound.DatabaseName = TestDatabaseName();
    // A try block is used in place of EXPECT_THROW so that the message can be compared. FAIL
    // returns from the test and throws nothing, so the catch below cannot swallow it.
    try {
        unbound.SetActive(true);
        FAIL() << "activation without a data set";
    } catch (const EDatabaseError& e) {
        // The message carries the object name set above, which tells apart several memos on one
        // screen.
        EXPECT_EQ(e.Message(), QStringLiteral("Problem with dataset in memo2."));
    }

    // Unlike a query that fails, which becomes a memo line, a rule naming a component that does
    // not exist is a setup error and must leave SetActive as an exception.
    Rule(QStringLiteral("LOST"), QStringLiteral("C"), QStringLiteral("M"), QStringLiteral("Lost"),
         QStringLiteral(", DATASET_NAME"), QStringLiteral(", 'NoSuchData'"));
    memo->PreventAllNoticePopups = true;
    try {
        memo->SetActive(true);
        FAIL() << "a data-set rule naming no component";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Notice setup error. Dataset component not found."));
    }

    // A rule table without the test columns.
    Exec(QStringLiteral("CREATE TABLE PROBE_NOTICE (NOTICE_CODE VARCHAR(10), NOTICE_GROUP_CODE VARCHAR(10))"));
    TtvnNoticeMemo other(&form);
    // The memo is otherwise bound properly, with a database and a data set, so the missing columns
    // are what makes activation fail.
    other.DatabaseName = TestDatabaseName();
    other.TableName = QStringLiteral("PROBE_NOTICE");
    other.SetDataset(&member);
    EXPECT_THROW(other.SetActive(true), EDatabaseError);
}
