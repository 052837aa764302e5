// An editing session of the report listing on a fresh database: renames and built-in names carried
// into the catalogue, a tab in use moved only when the person agrees, refused captions and values,
// the file name kept bare or whole, nothing written before Save, and a second workstation's rows left
// alone by it.
#include "components/printing/tvnReportControl.h"
#include "reports/catalogue/ReportListingEdit.h"
#include "support/SecondAttachment.h"
#include "support/shell/ShellFixture.h"

#include <QDir>
#include <QTreeWidget>

namespace {

// Two tabs and three reports are seeded, and most tests open a TReportListingEdit on them, change
// its working rows, and then look at the session, the table or the catalogue. Changes go into the
// session through PostItem, PostTab, DeleteItem and DeleteTab; Save carries them to
// REPORT_LISTING, and ApplyToCatalogue afterwards brings an already built control up to date.
// Table() and Listed() give the two views that must agree at the end.
class ReportListingEditing : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Exec(QStringLiteral("insert into REPORT_LISTING (ITEM_NAME, REPORT_GROUP) values ('##G1##', 'Members')"));
        Exec(QStringLiteral("insert into REPORT_LISTING (ITEM_NAME, REPORT_GROUP) values ('##G2##', 'Dues')"));
        // ROSTER sits alone on the first tab, while ARREARS and LATE share the second. That makes
        // G2 a tab in use, with more than one report to move when it is deleted.
        Item("ROSTER", "G1");
        Item("ARREARS", "G2");
        Item("LATE", "G2");
    }
    void Item(const QString& name, const QString& group) {
        Exec(QStringLiteral("insert into REPORT_LISTING (ITEM_NAME, REPORT_NAME, REPORT_GROUP, FILE_NAME, COPIES, ENABLED, "
                            "VISIBLE) values (?, ?, ?, ?, 1, 'T', 'T')"),
             {name, name + QStringLiteral(" report"), group, name.toLower() + QStringLiteral(".mrw")});
    }
    // The catalogue as the window builds it: a declared built-in, then the listing.
    void Build(TtvnReportControl& control) {
        // The declared group is named Members, whereas the listing's tab with the same caption is
        // named G1. Listed() searches by caption, so it covers either one.
        TtvnReportGroupItem* members = control.ReportGroupList().Add();
        members->Name = QStringLiteral("Members");
        members->Caption = QStringLiteral("Members");
        TtvnReportListItem* builtIn = control.ReportList().Add();
        builtIn->SetName(QStringLiteral("Member Reports"));
        builtIn->SetReportName(QStringLiteral("Member Reports"));
        builtIn->SetFileName(QStringLiteral("Member.mrw"));
        // Three copies differ from the 1 a new listing row carries, so a test can see whether the
        // built-in's value was replaced.
        builtIn->SetCopies(3);
        builtIn->UseAutoHeader = false;
        builtIn->SetReportGroup(QStringLiteral("Members"));
        LoadReportListing(ReadReportListing(Db(), QString()), control);
        control.Loaded();
    }
    // Every row of the table, as "NAME GROUP FILE".
    QStringList Table() {
        QStringList rows;
        // Nulls are turned into empty text, and the report name follows the file as a fourth part.
        // A tab row therefore ends in two blanks, as in "##G1## Members  ", and a report without a
        // name ends in one. The expected strings below depend on those blanks.
        for (const auto& row : Rows(QStringLiteral("select ITEM_NAME, REPORT_GROUP, coalesce(FILE_NAME, ''), "
                                                   "coalesce(REPORT_NAME, '') from REPORT_LISTING order by ITEM_NAME")))
            rows << row[0].toString() + u' ' + row[1].toString() + u' ' + row[2].toString() + u' ' + row[3].toString();
        return rows;
    }
    // The names a group's list shows.
    static QStringList Listed(TtvnReportControl& control, const QString& caption) {
        QStringList names;
        // Every tab with the caption contributes its names, so a report listed under two such tabs
        // is counted twice.
        for (int i = 0; i < control.count(); ++i)
            if (control.tabText(i) == caption)
                if (QTreeWidget* view = control.GroupListView(i))
                    for (int r = 0; r < view->topLevelItemCount(); ++r)
                        names << view->topLevelItem(r)->text(0);
        return names;
    }
    static int IndexOf(const std::vector<TReportListingRow>& rows, const QString& name) {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].ItemName == name)
                return int(i);
        // Callers use the result as an index without testing it, so the name asked for has to be
        // among the session's rows.
        return -1;
    }
};

TEST_F(ReportListingEditing, RenamingAnItemReplacesItsCatalogueEntry) {
    TtvnReportControl control;
    Build(control);
    TReportListingEdit edit(Db(), QString());
    const int roster = IndexOf(edit.Items(), QStringLiteral("ROSTER"));
    // This is a copy of the session's row. The new values reach the session when PostItem puts the
    // copy back at the same index.
    TReportListingRow row = edit.Items()[size_t(roster)];
    SetListingValue(row, QStringLiteral("ITEM_NAME"), QStringLiteral("ROLL"));
    SetListingValue(row, QStringLiteral("REPORT_NAME"), QStringLiteral("Roll of members"));
    edit.PostItem(roster, row);
    edit.Save();
    // The control was built before the rename and still holds ROSTER. Applying the session has to
    // remove the old name as well as add ROLL, which the checks below look at separately.
    const QStringList problems = edit.ApplyToCatalogue(control);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'|').toStdString();
    EXPECT_TRUE(Table().contains(QStringLiteral("ROLL G1 roster.mrw Roll of members")));
    EXPECT_FALSE(Table().join(u'|').contains(QStringLiteral("ROSTER")));
    EXPECT_EQ(control.ReportList().GetItemByName(QStringLiteral("ROSTER")), nullptr);
    ASSERT_NE(control.ReportList().GetItemByName(QStringLiteral("ROLL")), nullptr);
    EXPECT_EQ(control.ReportList().GetItemByName(QStringLiteral("ROLL"))->ReportName(), QStringLiteral("Roll of members"));
    // Counting, where a contains() would do for presence, also catches a report that was added to
    // the list twice.
    EXPECT_EQ(Listed(control, QStringLiteral("Members")).count(QStringLiteral("ROLL")), 1);
    EXPECT_FALSE(Listed(control, QStringLiteral("Members")).contains(QStringLiteral("ROSTER")));
}

TEST_F(ReportListingEditing, ARowNamedLikeABuiltInRecreatesItWithDefaultsAndStaysListedOnce) {
    TtvnReportControl control;
    Build(control);
    TReportListingEdit edit(Db(), QString());
    TReportListingRow row = edit.NewItem(QStringLiteral("Member Reports"));
    SetListingValue(row, QStringLiteral("REPORT_GROUP"), QStringLiteral("G1"));
    SetListingValue(row, QStringLiteral("FILE_NAME"), QStringLiteral("OtherMember.mrw"));
    // Passing nullopt in place of an index adds the row as a new one instead of replacing an
    // existing one.
    edit.PostItem(std::nullopt, row);
    edit.Save();
    edit.ApplyToCatalogue(control);
    // The items are counted in a loop because a lookup by name returns one item and would not
    // reveal a second with the same name.
    int named = 0;
    for (int i = 0; i < control.ReportList().Count(); ++i)
        named += control.ReportList().Items(i)->Name() == u"Member Reports" ? 1 : 0;
    EXPECT_EQ(named, 1);
    // The item is looked up again after the change, since the entry declared in Build is recreated
    // and a pointer to the earlier one could not be relied on.
    TtvnReportListItem* item = control.ReportList().GetItemByName(QStringLiteral("Member Reports"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->FileName(), QStringLiteral("OtherMember.mrw"));
    // The new row's defaults and the report's own for what the row leaves empty.
    EXPECT_EQ(item->Copies(), 1);
    EXPECT_TRUE(item->ReportName().isEmpty());
    EXPECT_FALSE(item->UseAutoHeader);
    // The report has moved from the declared group Members to the listing's G1. Both can carry the
    // caption Members, so the count on the next line would be 2 if the old entry had stayed in its
    // list.
    EXPECT_EQ(item->ReportGroup(), QStringLiteral("G1"));
    EXPECT_EQ(Listed(control, QStringLiteral("Members")).count(QStringLiteral("Member Reports")), 1);
    EXPECT_TRUE(Table().contains(QStringLiteral("Member Reports G1 OtherMember.mrw ")));
}

TEST_F(ReportListingEditing, DeletingATabInUseAsksAndMovesItsReportsOnlyOnOK) {
    TReportListingEdit edit(Db(), QString());
    QStringList asked;
    bool agree = false;
    // The lambda captures by reference, so setting agree later changes the answer of the same
    // session, and asked collects the questions over several calls.
    edit.Confirm = [&](const QString& question) {
        asked << question;
        return agree;
    };
    // The index is used for both attempts. That works because the refused deletion leaves the tabs
    // and their order as they were.
    const int dues = IndexOf(edit.Tabs(), QStringLiteral("##G2##"));
    // Cancel keeps the tab and its reports.
    EXPECT_FALSE(edit.DeleteTab(dues, QStringLiteral("G1"), QStringLiteral("Members")));
    EXPECT_EQ(asked, QStringList{"This report tab is in use. Reports will be moved to the \"Members\" tab. Continue?"});
    EXPECT_FALSE(edit.Changed());
    EXPECT_EQ(edit.Tabs().size(), 2u);
    // OK moves them to the first tab; nothing is written before Save.
    agree = true;
    EXPECT_TRUE(edit.DeleteTab(dues, QStringLiteral("G1"), QStringLiteral("Members")));
    // The session has already dropped the tab, but the table still has its row until Save.
    EXPECT_TRUE(Table().contains(QStringLiteral("##G2## Dues  ")));
    edit.Save();
    // Rows are ordered by name and # sorts before the letters, so the tab row comes first. ##G2##
    // is gone, ARREARS and LATE now carry G1, and their other values are unchanged.
    EXPECT_EQ(Table(), (QStringList{"##G1## Members  ", "ARREARS G1 arrears.mrw ARREARS report", "LATE G1 late.mrw LATE report",
                                    "ROSTER G1 roster.mrw ROSTER report"}));
    // A tab nobody uses goes without a question.
    asked.clear();
    // PostTab returns the index of the tab it stored, which is passed straight on to DeleteTab.
    const int added = edit.PostTab(std::nullopt, QStringLiteral("Spare"));
    EXPECT_TRUE(edit.DeleteTab(added, QStringLiteral("G1"), QStringLiteral("Members")));
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(ReportListingEditing, RefusedChangesLeaveTheSessionAsItWas) {
    TReportListingEdit edit(Db(), QString());
    struct Case {
        const char* what;
        // The change is kept as a function so that it runs inside the try block of the loop and
        // not while the table of cases is being built.
        std::function<void()> change;
        const char* message;
    };
    const int roster = IndexOf(edit.Items(), QStringLiteral("ROSTER"));
    // Builds an altered copy of the ROSTER row and leaves the session alone. The refusal may come
    // from SetListingValue here or from PostItem after it; the loop accepts either, as both run
    // inside the same change.
    auto with = [&](const char* column, const QString& value) {
        TReportListingRow row = edit.Items()[size_t(roster)];
        SetListingValue(row, QString::fromLatin1(column), value);
        return row;
    };
    // Blanks alone count as an empty caption. The lengths are just over the limit: 36 characters
    // against 35 for a caption, and 256 for a description. A null message means that the exception
    // type is checked but not its wording.
    const std::vector<Case> cases = {
        {"empty caption", [&] { edit.PostTab(std::nullopt, QStringLiteral("   ")); }, "You must enter text for the name of the tab."},
        {"caption emptied", [&] { edit.PostTab(0, QString()); }, "You must enter text for the name of the tab."},
        {"caption too long", [&] { edit.PostTab(0, QString(36, u'x')); }, "The name of the tab is longer than 35 characters."},
        {"no name", [&] { edit.PostItem(roster, with("ITEM_NAME", QString())); }, "You must enter a name for the report."},
        {"name taken", [&] { edit.PostItem(roster, with("ITEM_NAME", QStringLiteral("LATE"))); },
         "A report named \"LATE\" is already listed."},
        {"description too long", [&] { edit.PostItem(roster, with("REPORT_NAME", QString(256, u'd'))); }, nullptr},
        {"copies not a number", [&] { edit.PostItem(roster, with("COPIES", QStringLiteral("two"))); },
         "Copies must be a number from 0 to 65535."},
    };
    for (const Case& c : cases) {
        try {
            c.change();
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const EReportListingEditError& error) {
            if (c.message) {
                EXPECT_EQ(error.Message(), QString::fromLatin1(c.message)) << c.what;
            }
        }
        // All cases share one session, so a change left behind by a refused call would show here
        // at once and also fail the cases after it.
        EXPECT_FALSE(edit.Changed()) << c.what;
    }
}

TEST_F(ReportListingEditing, AReportIsStoredBareFromAReportFolderAndWithItsPathFromElsewhere) {
    // The folders are given with a closing slash, without one, and empty, so the comparison cannot
    // depend on how a folder is written.
    const QStringList folders{QStringLiteral("/srv/reports/standard/"), QStringLiteral("/srv/reports/custom"), QString()};
    struct Case {
        const char *chosen, *stored;
    };
    // A file directly in a report folder is stored by name alone, even when the path differs in
    // letter case. The file in custom/old keeps its whole path, because being below a report
    // folder is not the same as being in it.
    for (const Case& c : {Case{"/srv/reports/custom/Dues.mrw", "Dues.mrw"}, Case{"/SRV/Reports/Custom/Dues.mrw", "Dues.mrw"},
                          Case{"/srv/reports/standard/Roll.rtm", "Roll.rtm"},
                          Case{"/home/office/Dues.mrw", "/home/office/Dues.mrw"},
                          Case{"/srv/reports/custom/old/Dues.mrw", "/srv/reports/custom/old/Dues.mrw"}})
        EXPECT_EQ(StoredReportFileName(QString::fromLatin1(c.chosen), folders), QString::fromLatin1(c.stored)) << c.chosen;
}

TEST_F(ReportListingEditing, NothingIsWrittenUntilSaveAndAnotherWorkstationsRowsStay) {
    const QStringList before = Table();
    {
        // The inner block ends the session's life without a Save, after it has added a tab,
        // deleted a report and added another.
        TReportListingEdit edit(Db(), QString());
        edit.PostTab(std::nullopt, QStringLiteral("Spare"));
        edit.DeleteItem(IndexOf(edit.Items(), QStringLiteral("LATE")));
        TReportListingRow row = edit.NewItem(QStringLiteral("NEW"));
        SetListingValue(row, QStringLiteral("REPORT_GROUP"), QStringLiteral("G1"));
        edit.PostItem(std::nullopt, row);
        EXPECT_TRUE(edit.Changed());
        // Dropped without Save: a Cancel.
    }
    EXPECT_EQ(Table(), before);

    TReportListingEdit edit(Db(), QString());
    // The deletion is pending in the session before the other attachment writes, so the session's
    // own rows are older than the table when Save runs.
    edit.DeleteItem(IndexOf(edit.Items(), QStringLiteral("LATE")));
    // Meanwhile another workstation adds a report and changes one this session did not touch.
    SecondAttachment other(db_->Path());
    other.ExecuteHeld(QStringLiteral("insert into REPORT_LISTING (ITEM_NAME, REPORT_GROUP, FILE_NAME) values ('OTHER', 'G2', 'o.mrw')"));
    // This session still holds ARREARS with arrears.mrw. A Save that wrote back every row, and not
    // just the changed ones, would undo this update.
    other.ExecuteHeld(QStringLiteral("update REPORT_LISTING set FILE_NAME = 'arrears2.mrw' where ITEM_NAME = 'ARREARS'"));
    // The other attachment commits before Save, so its rows are in the table by then and no
    // transaction of its own is left open on them.
    other.CommitHeld();
    edit.Save();
    const QStringList after = Table();
    EXPECT_FALSE(after.join(u'|').contains(QStringLiteral("LATE")));
    EXPECT_TRUE(after.contains(QStringLiteral("OTHER G2 o.mrw ")));
    // The new file name stands next to the untouched report name, so the row has the other
    // workstation's value and nothing from this session.
    EXPECT_TRUE(after.contains(QStringLiteral("ARREARS G2 arrears2.mrw ARREARS report")));
}

}  // namespace
