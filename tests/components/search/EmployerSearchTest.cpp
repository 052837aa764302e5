// The employer search as every screen runs it: archived employers only when asked (with the empty-
// result texts), names from their beginning in any case, the contract filter of the options applied
// once however often the person searches, and "&New" only when searching to go to a record.
#include "components/search/SharedSearchFixture.h"

#include "components/edits/DBPictureEdit.h"
#include "components/search/CusttvnEmployerSearchForm.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

// Runs the employer search form against a small table of employers and reads back the codes it
// finds. The fixture fills the table and sets up the search dialog; a test then logs in, sets its
// options and passes Run a script that types, searches and closes the form. Results are copied
// into the test's own variables inside the script, so they can be checked once the form is gone.
// Login and Options come before the first Run, since what is found depends on the options.
class EmployerSearchTest : public SharedSearchFixture {
protected:
    void SetUp() override {
        // The base class goes first, because the inserts below already use db_.
        SharedSearchFixture::SetUp();
        // Five of the six names begin with "ac" in some mix of case; Back Acre only contains it.
        // Acme Old Works is the one archived employer. ACORN has neither a contract nor a
        // NON_CONTRACT value, which tests the null case.
        const struct {
            const char *code, *name, *inactive, *nonContract;
            bool contract;
        } employers[] = {
            {"ACME", "Acme Electric", "F", "F", true},  {"ACORN", "ACORN POWER", "F", nullptr, false},
            {"BACK", "Back Acre Wiring", "F", "F", true}, {"OLDAC", "Acme Old Works", "T", "F", true},
            {"NONU", "Acres Non-Union", "F", "T", false}, {"NONU2", "Acton Non-Union", "F", "T", false},
        };
        for (const auto& e : employers) {
            // A null pointer in the table above becomes an SQL NULL and not an empty string, so
            // ACORN's NON_CONTRACT is truly unset.
            db_->Exec(QStringLiteral("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME, INACTIVE_RECORD, NON_CONTRACT) values (?, ?, ?, ?)"),
                      {QString::fromLatin1(e.code), QString::fromLatin1(e.name), QString::fromLatin1(e.inactive),
                       e.nonContract ? QVariant(QString::fromLatin1(e.nonContract)) : QVariant()});
            if (e.contract)
                db_->Exec(QStringLiteral("insert into EMPLOYER_CONTRACT (EMPLOYER_CODE, CONTRACT_CODE) values (?, 'IW')"),
                          {QString::fromLatin1(e.code)});
        }
        Dlg().SearchFormClassName = QStringLiteral("TtvnEmployerSearchForm");
        Dlg().DataField = QStringLiteral("EMPLOYER_CODE");
        Dlg().SearchAction = saDoNothing;
    }
    // The codes found for a name typed into the search, each search in its own showing of the form.
    QStringList Found(const QString& name, bool archived = false, QString* emptyText = nullptr) {
        QStringList codes;
        Run<TtvnEmployerSearchForm>([&](TtvnEmployerSearchForm* form) {
            form->SearchAllCBX->setChecked(archived);
            form->EmployerNameEdit->setText(name);
            form->SearchBtn->click();
            codes = Column(form, QStringLiteral("EMPLOYER_CODE"));
            if (emptyText)
                *emptyText = form->NoRecordFoundString;
            // The form is cancelled only if the search has left it open.
            if (form->isVisible())
                form->CancelClick();
        });
        // Sorted so that the comparisons do not depend on the order of the rows in the grid.
        codes.sort();
        return codes;
    }
};

TEST_F(EmployerSearchTest, ArchivedEmployersAreFoundOnlyWithTheBoxAndTheEmptyResultSaysWhere) {
    Login();
    Options();
    QString empty;
    EXPECT_EQ(Found(QStringLiteral("acme"), false, &empty), QStringList{"ACME"});
    // "acme o" fits only Acme Old Works, which is archived, so the search finds nothing and the
    // text speaks of un-archived records.
    EXPECT_EQ(Found(QStringLiteral("acme o"), false, &empty), QStringList{});
    EXPECT_EQ(empty, QStringLiteral("-- No matches were found among un-archived records --"));
    EXPECT_EQ(Found(QStringLiteral("acme"), true, &empty), (QStringList{"ACME", "OLDAC"}));
    // With the box ticked archived records are searched too, so the text no longer limits itself
    // to the un-archived ones.
    EXPECT_EQ(Found(QStringLiteral("zzz"), true, &empty), QStringList{});
    EXPECT_EQ(empty, QStringLiteral("-- No matching records were found --"));
}

TEST_F(EmployerSearchTest, TwoLettersMatchNamesFromTheirBeginningInAnyCase) {
    Login();
    Options();
    EXPECT_EQ(Found(QStringLiteral("ac")), (QStringList{"ACME", "ACORN", "NONU", "NONU2"})) << "not Back Acre, which only contains them";
    EXPECT_EQ(Found(QStringLiteral("AC")), (QStringList{"ACME", "ACORN", "NONU", "NONU2"}));
}

// The three cases give everyone, contract employers only, and non-contract employers only. ACORN,
// whose NON_CONTRACT is NULL, counts among the contract employers.
TEST_F(EmployerSearchTest, TheContractFilterFollowsTheOptionsAndASecondSearchAppliesItOnce) {
    const struct {
        const char* track;
        const char* view;
        QStringList found;
    } cases[] = {
        {"False", "False", {"ACME", "ACORN", "NONU", "NONU2"}},
        {"True", "False", {"ACME", "ACORN"}},
        {"True", "True", {"NONU", "NONU2"}},
    };
    Login();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.track) + "/" + c.view);
        // Clears the previous case's options, so that no older value remains beside the new one.
        db_->Exec(QStringLiteral("delete from OPTION_VALUE"));
        Options({{QStringLiteral("TrackNonUnionContractors"), QString::fromLatin1(c.track)},
                 {QStringLiteral("ViewNonContractEmployers"), QString::fromLatin1(c.view)}});
        QStringList first, second;
        QStringList whereLists[2];
        Run<TtvnEmployerSearchForm>([&](TtvnEmployerSearchForm* form) {
            form->EmployerNameEdit->setText(QStringLiteral("ac"));
            form->SearchBtn->click();
            first = Column(form, QStringLiteral("EMPLOYER_CODE"));
            whereLists[0] = form->ExtraWhereClauseList;
            // The second search runs in the same showing of the form, where a condition added by
            // each search would pile up.
            form->SearchBtn->click();
            second = Column(form, QStringLiteral("EMPLOYER_CODE"));
            whereLists[1] = form->ExtraWhereClauseList;
            form->CancelClick();
        });
        first.sort();
        second.sort();
        EXPECT_EQ(first, c.found);
        EXPECT_EQ(second, c.found);
        EXPECT_EQ(whereLists[0], whereLists[1]) << "the condition is held once";
        // At most one, and not exactly one, so that a case without a condition may leave the list
        // empty.
        EXPECT_LE(whereLists[1].size(), 1);
        // A new showing starts again from the edition's condition alone.
        Run<TtvnEmployerSearchForm>([&](TtvnEmployerSearchForm* form) {
            EXPECT_EQ(form->ExtraWhereClauseList, whereLists[0]);
            form->CancelClick();
        });
    }
}

TEST_F(EmployerSearchTest, ContractRequiredLeavesOutEmployersWithoutAContract) {
    Login();
    Options();
    QStringList codes;
    Run<TtvnEmployerSearchForm>([&](TtvnEmployerSearchForm* form) {
        form->ContractRequired = true;
        // Replaces the whole list, so the contract condition is the only extra one when the search
        // starts. ContractRequired is set before the condition is asked for.
        form->ExtraWhereClauseList = {form->ContractCondition()};
        form->EmployerNameEdit->setText(QStringLiteral("ac"));
        form->SearchBtn->click();
        codes = Column(form, QStringLiteral("EMPLOYER_CODE"));
        form->CancelClick();
    });
    // ACORN, NONU and NONU2 also match "ac" but have no row in EMPLOYER_CONTRACT. BACK has one,
    // but its name does not begin with "ac".
    EXPECT_EQ(codes, QStringList{"ACME"});
}

TEST_F(EmployerSearchTest, NewShowsOnlyWhenSearchingToGoToARecord) {
    Login();
    Options();
    // Both start as the opposite of what is expected, so a script that never ran would fail the
    // test.
    bool ordinary = true, searchAndGo = false;
    Run<TtvnEmployerSearchForm>([&](TtvnEmployerSearchForm* form) {
        ordinary = form->AltInsertButton->isVisible();
        form->CancelClick();
    });
    Dlg().fSearchAndGo = true;
    Run<TtvnEmployerSearchForm>([&](TtvnEmployerSearchForm* form) {
        searchAndGo = form->AltInsertButton->isVisible();
        form->CancelClick();
    });
    // Switched back before the checks, so the setting is restored whatever they find.
    Dlg().fSearchAndGo = false;
    EXPECT_FALSE(ordinary);
    EXPECT_TRUE(searchAndGo);
}

}  // namespace
