/*
 * The fixture registers the probe form, stores four members and points its dialog at the form by
 * class name; a test then calls Run with a callback that works the form while the dialog is open.
 * The form brings its own statement and edits, each edit bound to a field of that statement
 * through LocalSearchDataSource. The dialog is a member of the fixture, so its state and its form
 * carry over between several runs in one test, and Form reaches the form after Run has returned.
 */
#pragma once
// A member search form for the search dialog and search form tests: search edits on LAST_NAME,
// FIRST_NAME, MEMBER_ID and CITY over the MEMBER table, plus a fixture database with a few members
// whose sound-alike codes are stored as the program computes them.
#include "components/search/CusttvnSearchMemberGeneric.h"
#include "components/edits/DBPictureEdit.h"
#include "components/search/mtph2.h"
#include "components/search/tvnDBLookupDlg.h"
#include "components/search/tvnSearchFormRegistry.h"
#include "db/sql/tvnQueryComponent.h"
#include "platform/data/DataSource.h"

#include "support/NoBDEFixture.h"
#include "components/search/SearchDialogRun.h"

#include "components/grid/tvnDBGrid.h"
#include "support/TestDatabaseName.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QPushButton>
#include <QGroupBox>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <type_traits>

class TProbeMemberSearchForm : public TTCustomtvnMemberGenericSearchForm {
    Q_OBJECT
public:
    explicit TProbeMemberSearchForm(TtvnDBLookupDlg* owner) : TTCustomtvnMemberGenericSearchForm(owner) {
        LocalSearchQuery->BeginLoading();
        // INACTIVE_RECORD is computed here from the city instead of being read from the table: the
        // fixture's member 2, in BOULDER, comes out as 'T' and the other three as 'F'. A member
        // added with that city therefore counts as inactive.
        LocalSearchQuery->SetSQLText(QStringLiteral(
            "SELECT MEMBER_TABLE_ID, MEMBER_ID, LAST4, LAST_NAME, FIRST_NAME, CITY, ZIP, ADDRESS_1, NAME_SUFFIX, "
            "METAPHONE_LAST_NAME, CASE WHEN CITY = 'BOULDER' THEN 'T' ELSE 'F' END AS INACTIVE_RECORD "
            "FROM MEMBER ORDER BY MEMBER_TABLE_ID"));
        LocalSearchQuery->Loaded();
        // The cast is unchecked, so SearchGroupBox must already have a QFormLayout when the base
        // constructor returns.
        auto* layout = static_cast<QFormLayout*>(SearchGroupBox->layout());
        LastName = AddEdit(layout, QStringLiteral("Last name"), QStringLiteral("LAST_NAME"));
        FirstName = AddEdit(layout, QStringLiteral("First name"), QStringLiteral("FIRST_NAME"));
        MemberId = AddEdit(layout, QStringLiteral("SSN"), QStringLiteral("MEMBER_ID"));
        City = AddEdit(layout, QStringLiteral("City"), QStringLiteral("CITY"));
        Suffix = AddEdit(layout, QStringLiteral("Suffix"), QStringLiteral("NAME_SUFFIX"));
        Suffix->setToolTip(QStringLiteral("Jr or Sr"));
    }
    TDBPictureEdit* LastName;
    TDBPictureEdit* FirstName;
    TDBPictureEdit* MemberId;
    TDBPictureEdit* City;
    TDBPictureEdit* Suffix;

private:
    // The group box is the parent of the new edit and deletes it; the pointers kept in the form
    // are for access and own nothing.
    TDBPictureEdit* AddEdit(QFormLayout* layout, const QString& label, const QString& field) {
        auto* edit = new TDBPictureEdit(SearchGroupBox);
        edit->SetDataSource(LocalSearchDataSource);
        edit->SetDataField(field);
        layout->addRow(label, edit);
        return edit;
    }
};

class SearchFormFixture : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        RegisterSearchFormClass<TProbeMemberSearchForm>();
        AddMember(1, QStringLiteral("123-45-1234"), QStringLiteral("SMITH"), QStringLiteral("JOHN"), QStringLiteral("DENVER"));
        AddMember(2, QStringLiteral("234-56-6789"), QStringLiteral("SMITHERS"), QStringLiteral("WAYLON"), QStringLiteral("BOULDER"));
        AddMember(3, QStringLiteral("345-67-1111"), QStringLiteral("JONES"), QStringLiteral("MARY"), QStringLiteral("DENVER"));
        AddMember(4, QStringLiteral("456-78-2222"), QStringLiteral("KNIGHT"), QStringLiteral("ANN"), QStringLiteral("AURORA"));
        // This name must match the class registered above, since the dialog is given the form's
        // name and not its type.
        dlg.SearchFormClassName = QStringLiteral("TProbeMemberSearchForm");
        dlg.DataBaseName = TestDatabaseName();
        dlg.DataField = QStringLiteral("MEMBER_TABLE_ID");
        dlg.Caption = QStringLiteral("Member Search");
    }
    void TearDown() override {
        // dlg outlives TearDown as a member of the fixture, so it lets go of its data source
        // before the base class tears down.
        dlg.SetDataSource(nullptr);
        NoBDEFixture::TearDown();
    }
    void AddMember(int id, const QString& ssn, const QString& last, const QString& first, const QString& city) {
        // The id takes %1, then the six strings fill %2 to %7 in a single pass, so a percent sign
        // inside a value is not taken for a placeholder. For 123-45-1234 the LAST4 column gets
        // 1234.
        Exec(QStringLiteral("INSERT INTO MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST4, LAST_NAME, FIRST_NAME, CITY, "
                            "METAPHONE_LAST_NAME) VALUES (%1, '%2', '%3', '%4', '%5', '%6', '%7')")
                 .arg(id)
                 .arg(ssn, ssn.right(4), last, first, city, Metaphone(last, 35)));
    }
    // Runs the dialog; `drive` acts on the form once its loop runs (SearchDialogRun.h).
    template <class Form = TProbeMemberSearchForm>
    bool Run(std::type_identity_t<std::function<void(Form*)>> drive) {
        return RunSearchDialog<Form>(dlg, drive);
    }
    // The member probe form of the last run (none when the dialog holds a form of another class).
    TProbeMemberSearchForm* Form() const { return qobject_cast<TProbeMemberSearchForm*>(dlg.SearchForm()); }

    TtvnDBLookupDlg dlg;
};
