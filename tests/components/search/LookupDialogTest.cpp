// The search dialog's own rules: finding its form class, reusing the form, match types, how a chosen
// row is written into the screen's record, the criteria lines made from masked government numbers,
// quick-search masks and the search controls' hints.
#include "components/search/SearchFormTestSupport.h"

#include "components/search/tvnSearchRules.h"
#include "db/datasets/tvnDefaults.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "support/TestDatabaseName.h"

#include <gtest/gtest.h>

namespace {

// Exercises the lookup dialog and the rule functions behind it, from form class lookup to the
// writing of a chosen row. The first tests need no database: they call the dialog or the free
// functions directly and compare match types, criteria lines, masks and hints. The fixture tests
// run a probe form through Run, whose callback plays the user while the form is open, and then
// inspect the in-memory record set behind the dialog's data source. Form classes and application
// defaults are process-wide, so tests that change them put them back. The class declared here
// exists to give the dialog a second form type to switch to.
class TOtherProbeSearchForm : public TtvnSearchForm {
public:
    using TtvnSearchForm::TtvnSearchForm;
};

TEST(LookupDialogClasses, UnregisteredGenericFormFailsWithTheMessage) {
    TtvnDBLookupDlg dlg;
    dlg.SearchFormType = sfGeneric;
    try {
        dlg.Execute();
        FAIL() << "no error";
    } catch (const ESearchFormError& e) {
        // The text begins with the space that would follow a class name: sfGeneric supplies no
        // name of its own, in contrast to sfGriev in the next test.
        EXPECT_TRUE(e.Message().startsWith(" is not a registered search form. ")) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().endsWith(" you have referred to is in the SearchFormReg"));
    }
    // A failed lookup must not leave a half-made form behind in the dialog.
    EXPECT_EQ(dlg.SearchForm(), nullptr);
}

TEST(LookupDialogClasses, TypeGivesTheClassNameWhenNoneIsSet) {
    TtvnDBLookupDlg dlg;
    dlg.SearchFormType = sfGriev;
    // The run fails because the class is not registered, but the name derived from the type has
    // been stored by then, which is what the next check reads.
    EXPECT_THROW(dlg.Execute(), ESearchFormError);
    EXPECT_EQ(dlg.SearchFormClassName, "TtvnGrievSearchForm");
}

TEST(LookupDialogClasses, RegisteredClassThatIsNoSearchFormIsRefused) {
    // The factory's return type admits any widget, so the dialog itself has to check that what it
    // receives is a search form.
    RegisterSearchFormClass(QStringLiteral("TProbeNotASearchForm"), [](TtvnDBLookupDlg*) { return new QWidget(); });
    TtvnDBLookupDlg dlg;
    dlg.SearchFormClassName = QStringLiteral("TProbeNotASearchForm");
    EXPECT_THROW(dlg.Execute(), ESearchFormError);
    // The registry outlives the test. EXPECT_THROW does not end the function when it fails, so
    // this removal is reached either way.
    UnregisterSearchFormClass(QStringLiteral("TProbeNotASearchForm"));
}

TEST(LookupDialogMatchTypes, FieldListWinsOverExactAndContainingLists) {
    TtvnDBLookupDlg dlg;
    dlg.AddExactSearch(QStringLiteral("CITY"));
    dlg.AddContainingSearch(QStringLiteral("ADDRESS_2"));
    // Field names are matched without regard to case: "city" finds the entry added as "CITY".
    EXPECT_EQ(dlg.GetMatchType(QStringLiteral("city")), fmtExact);
    EXPECT_EQ(dlg.GetMatchType(QStringLiteral("ADDRESS_2")), fmtContaining);
    // An entry in the field list overrides the exact list, where CITY is still present; clearing
    // that entry further down brings fmtExact back.
    dlg.SetMatchType(QStringLiteral("CITY"), fmtLike);
    EXPECT_EQ(dlg.GetMatchType(QStringLiteral("CITY")), fmtLike);
    dlg.SetMatchType(QStringLiteral("city"), fmtContaining);  // replaces, not adds
    // One line remains, in the spelling of the latest call, with fmtContaining written as 2. A
    // case-sensitive replace would have left a CITY line beside it.
    EXPECT_EQ(dlg.FieldMatchTypeList(), QStringList{"city=2"});
    dlg.ClearMatchType(QStringLiteral("CITY"));
    EXPECT_EQ(dlg.GetMatchType(QStringLiteral("CITY")), fmtExact);
    // The default is the last resort, used for LAST_NAME because that field is in none of the
    // lists.
    dlg.DefaultMatchType = dmtContaining;
    EXPECT_EQ(dlg.GetMatchType(QStringLiteral("LAST_NAME")), fmtContaining);
    dlg.AddExactSearch(QStringLiteral("CITY"));  // already listed: no second line
    EXPECT_EQ(dlg.ExactSearchFieldList().size(), 1);
}

TEST(LookupDialogMatchTypes, ApplicationDefaultsDecideTheChoicesWhenAsked) {
    TtvnDBLookupDlg dlg;
    // Saved and restored by hand because the setting is shared by the whole application; a value
    // left behind would change what later tests see.
    const TtvnMatchTypeSettings saved = MatchTypeSettings();
    AppDefaults().MatchTypeSettings = TtvnMatchTypeSettings{mtsAllowDefaultMatchSetting};
    dlg.SetShowFieldMatchChoice(true);
    // The dialog's own choice was set to true but is masked while the application defaults apply.
    // Once UseTVNDefaults is off, the dialog's own values show through and both answers flip.
    EXPECT_FALSE(dlg.ShowFieldMatchChoice());
    EXPECT_TRUE(dlg.ShowDefaultMatchChoice());
    dlg.UseTVNDefaults = false;
    EXPECT_TRUE(dlg.ShowFieldMatchChoice());
    EXPECT_FALSE(dlg.ShowDefaultMatchChoice());
    AppDefaults().MatchTypeSettings = saved;
}

// The character after the field name carries the kind of match: = for exact, + for beginning, ~
// for containing and | for a pattern with % wildcards. LAST_NAME with SMI and fmtBeginning thus
// gives LAST_NAME+SMI, and CITY with VER and fmtContaining gives CITY~VER.
TEST(SearchCriteriaLines, GovernmentNumberAndFixedFieldForms) {
    TSearchLineOptions plain;
    TSearchLineOptions anywhere;
    anywhere.SearchPartialSSNAnywhere = true;
    TSearchLineOptions encrypted;
    encrypted.EncryptedSSN = true;
    // Wraps the value visibly, so an expected line shows both whether encoding took place and
    // which text went into it.
    encrypted.EncodeSSN = [](const QString& v) { return QStringLiteral("ENC(") + v + u')'; };
    TSearchLineOptions encryptedAnywhere = encrypted;
    encryptedAnywhere.SearchPartialSSNAnywhere = true;
    // Masked input becomes a pattern on the trailing digits, whatever match was asked for:
    // XXX-XX-1234 gives %1234, unencoded even with encryption on. XXX-XX6-789 is the exception:
    // the digits are joined and matched exactly as LAST4=6789. With blanks as separators the blank
    // stays in the pattern, as in "% 6789". ADDRESS_1 is wrapped in % on both sides and ZIP gets a
    // trailing one, although their rows ask for beginning and exact.
    struct Case {
        const char* field;
        const char* typed;
        TFieldMatchType match;
        // Points at the option objects above, which therefore have to stay alive for as long as
        // the table is used.
        const TSearchLineOptions* options;
        const char* line;
    } cases[] = {
        {"MEMBER_ID", "XXX-XX-1234", fmtBeginning, &plain, "MEMBER_ID|%1234"},
        {"MEMBER_ID", "xxx-xx-1234", fmtBeginning, &encrypted, "MEMBER_ID|%1234"},
        {"SSN", "XXX-XX-4321", fmtExact, &plain, "SSN|%4321"},
        {"OTHER_ID", "XXX-XX-4321", fmtSSN, &plain, "OTHER_ID|%4321"},
        {"MEMBER_ID", "XXX-XX6-789", fmtBeginning, &plain, "LAST4=6789"},
        {"MEMBER_ID", "XXX XXX 789", fmtBeginning, &plain, "MEMBER_ID|%789"},
        {"MEMBER_ID", "XXX-XXX-789", fmtBeginning, &plain, "MEMBER_ID|%789"},
        {"MEMBER_ID", "XXX XX 6789", fmtBeginning, &plain, "MEMBER_ID|% 6789"},
        {"MEMBER_ID", "123-45", fmtBeginning, &plain, "MEMBER_ID+123-45"},
        {"MEMBER_ID", "123-45-6789", fmtBeginning, &encrypted, "E_MEMBER_ID+ENC(123-45-6789)"},
        {"MEMBER_ID", "45-67", fmtBeginning, &anywhere, "MEMBER.MEMBER_ID~45-67"},
        {"MEMBER_ID", "45-67", fmtBeginning, &encryptedAnywhere, "MEMBER_GOV_ID.GOV_ID~45-67"},
        {"ADDRESS_1", "MAIN", fmtBeginning, &plain, "ADDRESS_1|%MAIN%"},
        {"ZIP", "802", fmtExact, &plain, "ZIP|802%"},
        {"LAST_NAME", "SMI", fmtBeginning, &plain, "LAST_NAME+SMI"},
        {"LAST_NAME", "SMITH", fmtExact, &plain, "LAST_NAME=SMITH"},
        {"CITY", "VER", fmtContaining, &plain, "CITY~VER"},
        {"CITY", "D%R", fmtLike, &plain, "CITY|D%R"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchFieldCriteriaLine(QString::fromLatin1(c.field), QString::fromLatin1(c.typed), c.match, *c.options),
                  QString::fromLatin1(c.line))
            << c.field << " " << c.typed;
}

TEST(SearchCriteriaLines, FixedMatchRulesOfSomeFields) {
    // The last member starts as true, so the check below proves that the rule took the choice away
    // from the user.
    TSearchFieldInfo zip{QStringLiteral("ZIP"), fmtContaining, QStringLiteral("80"), true};
    ApplyFixedFieldMatchRules(zip, false);
    EXPECT_EQ(zip.MatchType, fmtExact);
    EXPECT_FALSE(zip.UserCanChange);
    TSearchFieldInfo id{QStringLiteral("MEMBER_ID"), fmtContaining, QString(), true};
    // The second argument is the search-anywhere switch. With it on, a MEMBER_ID set to
    // fmtContaining is left alone instead of being forced to a fixed match.
    ApplyFixedFieldMatchRules(id, true);
    EXPECT_EQ(id.MatchType, fmtContaining);  // searched anywhere: left as chosen
    EXPECT_TRUE(id.UserCanChange);
}

// The mask's separators are optional in the input but present in the result: 123456789 and
// 123-45-6789 both end as 123-45-6789. Too few digits, too many digits, or letters where digits
// belong make the text unfit.
TEST(QuickSearchMasks, TextIsRebuiltInTheMasksForm) {
    struct Case {
        const char* mask;
        const char* typed;
        bool fits;
        const char* rebuilt;
    } cases[] = {
        {"###-##-####", "123456789", true, "123-45-6789"},
        {"###-##-####", "123-45-6789", true, "123-45-6789"},
        {"###-##-####", "12345", false, ""},
        {"###-##-####", "1234567890", false, ""},
        {"###-##-####", "SMITH", false, ""},
        {"", "SMITH", true, "SMITH"},
        {"&&####", "ab1234", true, "ab1234"},
    };
    for (const Case& c : cases) {
        // A fresh, modifiable copy for each row, because QuickSearchFits rewrites its argument in
        // place.
        QString text = QString::fromLatin1(c.typed);
        EXPECT_EQ(QuickSearchFits(QString::fromLatin1(c.mask), text), c.fits) << c.mask << " " << c.typed;
        // The rebuilt text is compared only for input that fits; for a refused text the test makes
        // no promise about what the argument holds.
        if (c.fits) {
            EXPECT_EQ(text, QString::fromLatin1(c.rebuilt));
        }
    }
}

TEST(SearchControlHints, OwnTextKeptAndPhraseNotRepeated) {
    const QString once = SearchControlHint(QStringLiteral("Jr or Sr"), QStringLiteral("NAME_SUFFIX"),
                                           MatchCaptionOf(fmtBeginning));
    EXPECT_EQ(once, "Jr or Sr. Search for matches with NAME_SUFFIX -- Match from beginning. ");
    // Feeds the finished hint back in, as happens when a field is entered again. The old phrase
    // has to be replaced, not followed by a second one.
    const QString twice = SearchControlHint(once, QStringLiteral("NAME_SUFFIX"), MatchCaptionOf(fmtExact));
    EXPECT_EQ(twice.count(QStringLiteral("Search for matches with ")), 1);
    EXPECT_TRUE(twice.endsWith("NAME_SUFFIX -- Match exactly. "));
    EXPECT_EQ(SearchControlHint(QString(), QStringLiteral("CITY"), MatchCaptionOf(fmtContaining)),
              "Search for matches with CITY -- Match anywhere. ");
}

// Puts an in-memory record set with one record (99, OLD, keep) behind the dialog, so a test can
// tell exactly which fields a chosen row overwrites. NOTE takes no part in the lookup and shows
// whether other fields are left alone.
class LookupDialogApplyTest : public SearchFormFixture {
protected:
    void SetUp() override {
        SearchFormFixture::SetUp();
        target.FieldDefs().Add(QStringLiteral("MEMBER_TABLE_ID"), TFieldType::ftInteger);
        target.FieldDefs().Add(QStringLiteral("LAST_NAME"), TFieldType::ftString, 50);
        target.FieldDefs().Add(QStringLiteral("NOTE"), TFieldType::ftString, 20);
        // Builds the set from the field definitions, so all of them must be added first.
        target.CreateDataSet();
        target.AppendRecord({99, QStringLiteral("OLD"), QStringLiteral("keep")});
        source.SetDataSet(&target);
        dlg.SetDataSource(&source);
        dlg.DisplayField = QStringLiteral("LAST_NAME");
    }
    // Searches by last name and relies on a single match being applied straight from the search
    // button; the result tells whether a row was chosen.
    bool Choose(const QString& lastName) {
        return Run([lastName](TProbeMemberSearchForm* form) {
            form->LastName->setText(lastName);
            form->SearchBtn->click();
        });
    }
    TClientDataSet target;
    TDataSource source;
};

TEST_F(LookupDialogApplyTest, EditPutsTheBrowsingRecordIntoEditAndDoesNotPost) {
    dlg.SearchAction = saEdit;
    ASSERT_TRUE(Choose(QStringLiteral("KNIGHT")));
    EXPECT_EQ(target.State(), dsEdit);
    EXPECT_EQ(target.FieldByName("MEMBER_TABLE_ID")->AsInteger(), 4);
    EXPECT_EQ(target.FieldByName("LAST_NAME")->AsString(), "KNIGHT");
    EXPECT_EQ(target.FieldByName("NOTE")->AsString(), "keep");
    // Cancel brings 99 back, which proves that the dialog changed only the edit buffer and left
    // posting to the screen.
    target.Cancel();
    EXPECT_EQ(target.FieldByName("MEMBER_TABLE_ID")->AsInteger(), 99);
}

TEST_F(LookupDialogApplyTest, InsertGivesOneNewRecordWithBothValues) {
    dlg.SearchAction = saInsert;
    ASSERT_TRUE(Choose(QStringLiteral("JONES")));
    EXPECT_EQ(target.State(), dsInsert);
    target.Post();
    // The original record plus one: key and display value went into the same new record, not into
    // one each.
    EXPECT_EQ(target.RecordCount(), 2);
    EXPECT_EQ(target.FieldByName("MEMBER_TABLE_ID")->AsInteger(), 3);
    EXPECT_EQ(target.FieldByName("LAST_NAME")->AsString(), "JONES");
}

TEST_F(LookupDialogApplyTest, QueryWithAnEmptyKeyAsksForRowsWithoutOne) {
    // A member without a city. Key 5 is free because the fixture's own members use 1 to 4.
    Exec(QStringLiteral("INSERT INTO MEMBER (MEMBER_TABLE_ID, LAST_NAME) VALUES (5, 'NOCITY')"));
    TtvnQuery screen;
    screen.BeginLoading();
    screen.SetDatabaseName(TestDatabaseName());
    screen.SetSQLText(QStringLiteral("SELECT MEMBER_TABLE_ID, CITY FROM MEMBER"));
    screen.Loaded();
    screen.Open();
    TDataSource screenSource(&screen);
    dlg.SetDataSource(&screenSource);
    dlg.SearchAction = saQuery;
    dlg.DataField = QStringLiteral("CITY");
    EXPECT_TRUE(Choose(QStringLiteral("NOCITY")));
    // The chosen row has no CITY, so the criterion is written with ^ in place of a value and
    // selects the rows where the field is empty; of the screen's members only 5 qualifies.
    EXPECT_EQ(dlg.FieldValuesList(), QStringList{"CITY=^"});
    ASSERT_EQ(screen.RecordCount(), 1);
    EXPECT_EQ(screen.FieldByName("MEMBER_TABLE_ID")->AsInteger(), 5);
    // screenSource and screen are locals and end with this function, while dlg belongs to the
    // fixture and lives on, so the link has to be cut here.
    dlg.SetDataSource(nullptr);
}

TEST_F(LookupDialogApplyTest, RunsReuseTheFormAndAChangedClassReplacesIt) {
    dlg.SearchAction = saDoNothing;
    Choose(QStringLiteral("JONES"));
    // A QPointer turns null when its object is destroyed, so the check after the class change
    // proves that the old form was deleted and not merely hidden.
    QPointer<TtvnSearchForm> first = dlg.SearchForm();
    Choose(QStringLiteral("KNIGHT"));
    EXPECT_EQ(dlg.SearchForm(), first.data());
    RegisterSearchFormClass(QStringLiteral("TOtherProbeSearchForm"),
                            [](TtvnDBLookupDlg* owner) { return new TOtherProbeSearchForm(owner); });
    dlg.SearchFormClassName = QStringLiteral("TOtherProbeSearchForm");
    Run<TOtherProbeSearchForm>([](TOtherProbeSearchForm* form) { form->CancelClick(); });
    EXPECT_TRUE(first.isNull());
    EXPECT_NE(dlg.SearchForm(), nullptr);
    UnregisterSearchFormClass(QStringLiteral("TOtherProbeSearchForm"));
}

TEST_F(LookupDialogApplyTest, SearchAndGoShowsTheRightHandChoicesOnlyForItsRun) {
    dlg.SearchAction = saDoNothing;
    dlg.OnNewFilterBtnClick = [](QObject*) {};
    bool panelShown = false;
    bool markDuring = false;
    dlg.OnShow = [&](QObject*, TtvnSearchForm* form) {
        // isVisibleTo asks whether the control would show once the form does, so the answer does
        // not depend on the form already being on screen.
        panelShown = form->FilterGroupBox->isVisibleTo(form) && form->NewFilterBtn->isVisibleTo(form);
        markDuring = dlg.fSearchAndGo;
        // The zero timer defers the cancel until the event loop runs, after OnShow has returned.
        // With the form as context object, the call is dropped if the form is destroyed first.
        QTimer::singleShot(0, form, [form] { form->CancelClick(); });
    };
    EXPECT_FALSE(dlg.SearchAndGo());
    EXPECT_TRUE(panelShown);
    EXPECT_TRUE(markDuring);
    // The mark is set for the length of the run only; left on, it would carry over into an
    // ordinary Execute.
    EXPECT_FALSE(dlg.fSearchAndGo);
}

TEST_F(LookupDialogApplyTest, MatchMenuSetsTheFieldsMatchTypeAndHint) {
    dlg.SearchAction = saDoNothing;
    Run([this](TProbeMemberSearchForm* form) {
        form->activateWindow();
        form->City->setFocus();
        ASSERT_TRUE(form->PrepareMatchChoiceMenu(form->City));
        EXPECT_TRUE(form->MatchTypeForThisField1->isVisible());
        EXPECT_EQ(form->MatchTypeForThisField1->text(), "Match Type for Field CITY:");
        EXPECT_TRUE(form->FieldMatchItems[fmtBeginning]->isChecked());
        // Whether the window really becomes active is up to the window system, so the menu click,
        // which acts on the focused field, is checked only when City did get the focus.
        if (QApplication::focusWidget() == form->City) {
            form->MatchChoiceItemClick(form->FieldMatchItems[fmtContaining]);
            EXPECT_EQ(dlg.GetMatchType(QStringLiteral("CITY")), fmtContaining);
            EXPECT_TRUE(form->City->toolTip().endsWith("CITY -- Match anywhere. "));
        }
        form->PrepareMatchChoiceMenu(form->MemberId);
        // MEMBER_ID has a fixed match, so the same menu is relabelled and its items are disabled
        // rather than hidden.
        EXPECT_EQ(form->MatchTypeForThisField1->text(), "Match Type for Field MEMBER_ID (User cannot change)");
        EXPECT_FALSE(form->FieldMatchItems[fmtExact]->isEnabled());
        form->CancelClick();
    });
}

TEST_F(LookupDialogApplyTest, InsertWithoutHandlerOrSourceIsRefused) {
    dlg.SetDataSource(nullptr);
    // The button, as a person presses it: the refusal ends the search and goes on from its run.
    EXPECT_ANY_THROW(Run([](TProbeMemberSearchForm* form) { form->InsertBtn->click(); }));
}

} // namespace
