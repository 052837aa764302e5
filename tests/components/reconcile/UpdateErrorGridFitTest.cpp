// The grid of both update-error dialogs as it opens: every column as wide as its title and values,
// and all of them inside the grid, with no sideways scrolling, also when the rows need a scroll bar.
#include "components/reconcile/ConcurrencyErrorForm.h"
#include "components/reconcile/tvnDefaultReconcileError.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/TypedFields.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

namespace {

// A member's record edited here and by someone else: a long new address, several fields.
struct EditedMember {
    // Leaves the record in edit mode with ADDRESS_1 and CITY changed. A case that needs a finished
    // change has to call Post itself.
    EditedMember() {
        ds.SetName(QStringLiteral("MemberSDS"));
        ds.AddField<TIntegerField>(QStringLiteral("MEMBER_TABLE_ID"))->SetDisplayLabel(QStringLiteral("Member no."));
        ds.AddField<TStringField>(QStringLiteral("LAST_NAME"))->SetDisplayLabel(QStringLiteral("Last name"));
        ds.AddField<TStringField>(QStringLiteral("FIRST_NAME"))->SetDisplayLabel(QStringLiteral("First name"));
        auto* address = ds.AddField<TStringField>(QStringLiteral("ADDRESS_1"));
        address->SetDisplayLabel(QStringLiteral("Address"));
        // The new address has 32 characters, so the field is given room for it before any value is
        // stored.
        address->SetSize(40);
        ds.AddField<TStringField>(QStringLiteral("CITY"))->SetDisplayLabel(QStringLiteral("City"));
        ds.AddField<TStringField>(QStringLiteral("STATE"))->SetDisplayLabel(QStringLiteral("State"));
        ds.AddField<TStringField>(QStringLiteral("HOME_PHONE"))->SetDisplayLabel(QStringLiteral("Home phone"));
        ds.CreateDataSet();
        ds.AppendRecord({1, QStringLiteral("MARTINEZ-ALVARADO"), QStringLiteral("MARIA"), QStringLiteral("1250 GRANT ST APT 4B"),
                         QStringLiteral("DENVER"), QStringLiteral("CO"), QStringLiteral("(720) 555-0188")});
        // Turns the appended row into the stored original, so that what follows is a modification
        // and not part of an insert.
        ds.MergeChangeLog();
        ds.Edit();
        ds.FieldByName(QStringLiteral("ADDRESS_1"))->SetAsString(QStringLiteral("15800 E MISSISSIPPI AVE UNIT 210"));
        ds.FieldByName(QStringLiteral("CITY"))->SetAsString(QStringLiteral("AURORA"));
    }
    TClientDataSet ds;
};

// One way of opening a dialog. The form is built only when the test calls make, because widgets
// need a running QApplication, which cannot be relied on while objects at namespace scope are
// being initialised.
struct FitCase {
    const char* name;
    // The record and the conflict belong to the test and are passed by reference, so the form is
    // built on objects that exist for as long as it does.
    std::function<std::unique_ptr<TUpdateErrorForm>(EditedMember&, TConcurrencyConflict&)> make;
};

const FitCase kCases[] = {
    // Four columns, the new address wider than its share.
    {"ConflictWithALongValue",
     [](EditedMember& member, TConcurrencyConflict& conflict) -> std::unique_ptr<TUpdateErrorForm> {
         conflict.LocalDataSet = &member.ds;
         // The values before the edit, one for each field in the order EditedMember adds them.
         conflict.OldFieldValues = {QStringLiteral("1"), QStringLiteral("MARTINEZ-ALVARADO"), QStringLiteral("MARIA"),
                                    QStringLiteral("1250 GRANT ST APT 4B"), QStringLiteral("DENVER"),
                                    QStringLiteral("CO"), QStringLiteral("(720) 555-0188")};
         conflict.PostError = {peCurrentFieldChange, peDiffFieldChange};
         conflict.BadFields = {{QStringLiteral("ADDRESS_1"), peCurrentFieldChange},
                               {QStringLiteral("HOME_PHONE"), peDiffFieldChange}};
         conflict.ServerFieldValues = {QStringLiteral("ADDRESS_1=77 COLFAX AVE"),
                                       QStringLiteral("HOME_PHONE=(303) 555-0142")};
         return std::make_unique<TConcurrencyErrorForm>(conflict);
     }},
    // More fields than the grid shows at once: the rows' scroll bar takes its width from the columns.
    {"ReconcileWithMoreRowsThanFit",
     [](EditedMember& member, TConcurrencyConflict&) -> std::unique_ptr<TUpdateErrorForm> {
         // Completes the open edit first, so this dialog is built on a posted modification. The
         // conflict case above works on the open edit instead.
         member.ds.Post();
         return std::make_unique<TtvnDefaultReconcileErrorForm>(&member.ds, ukModify,
                                                                QStringLiteral("Record changed by another user"));
     }},
};

// googletest finds this overload through the type's namespace and prints the case's name in its
// messages instead of the object's raw bytes.
void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }

class UpdateErrorGridFit : public ::testing::TestWithParam<FitCase> {
protected:
    TDialogTestScope dialogs_;
};

TEST_P(UpdateErrorGridFit, ShowsEveryColumnWhole) {
    EditedMember member;
    TConcurrencyConflict conflict;
    // Declared after member and conflict, so the form is destroyed first and never outlives the
    // data it was built on.
    std::unique_ptr<TUpdateErrorForm> form = GetParam().make(member, conflict);
    form->show();
    // Lets the pending show and layout events run; before that the column widths and the
    // viewport's width are not final.
    QApplication::processEvents();
    QTableWidget* grid = form->UpdateData;
    // A grid without rows would meet the width checks without showing that values fit.
    ASSERT_GT(grid->rowCount(), 0);
    std::vector<int> shown;
    int total = 0;
    for (int column = 0; column < grid->columnCount(); ++column) {
        // The widths are noted now because resizeColumnsToContents below overwrites them.
        shown.push_back(grid->columnWidth(column));
        total += grid->columnWidth(column);
    }
    // The viewport excludes the vertical scroll bar, so columns that fit the whole grid but run
    // under that bar still fail here.
    EXPECT_LE(total, grid->viewport()->width()) << "the columns reach past the grid's edge";
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
    // Used as a measure: afterwards each column has the width its title and values need. A column
    // that opened narrower than this was cutting something off.
    grid->resizeColumnsToContents();
    for (int column = 0; column < grid->columnCount(); ++column)
        EXPECT_GE(shown[size_t(column)], grid->columnWidth(column)) << "column " << column << " clips its title or a value";
    EXPECT_LE(form->width(), form->screen()->availableGeometry().width());
    form->hide();
}

// The case name becomes part of the test's name, so it must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Dialogs, UpdateErrorGridFit, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
