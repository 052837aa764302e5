// The layout check of the query writer's screens (see support/screens/ScreenLayoutCheck.h): each row
// builds one screen, shows it at its default size and hands it to the check. A new screen of the
// writer joins by adding a row to kQueryWriterScreens.
#include "support/screens/ScreenLayoutCheck.h"

#include "platform/registry/RegistryStore.h"
#include "querywriter/dialogs/MpqParamsForm.h"
#include "querywriter/sql/PowerQuery.h"
#include "querywriter/vocabulary/MessageBoxes.h"
#include "querywriter/vocabulary/SystemMessagesForm.h"

#include <QTemporaryDir>

namespace {

const TScreenCase kQueryWriterScreens[] = {
    // The messages of a data model that could not load, as AutoLoad shows them.
    {"SystemMessages",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         QStringList lines = {QStringLiteral("Error: Table Name [MEMBER_OLD] does not exist"),
                              QStringLiteral("Error: 0 tables loaded")};
         ShowSystemMessages(lines, QStringLiteral("AutoLoad"));
         inspect(SystemMessagesWindow());
         QStringList none;
         ShowSystemMessages(none, QString());
     }},
    // The run-time questions of a dues report: a text, a date, a period, a pick list and several names.
    {"FilterValues",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         // The prompt remembers its answers when it goes: in a store of the test's own, put back after.
         struct Restore {
             ~Restore() { TRegistry::SetStoreFolder(QString()); }
         } restore;
         QTemporaryDir store;
         TRegistry::SetStoreFolder(store.path());
         TmpqPowerQuery document;
         document.FileName = QStringLiteral("LayoutDues.mpq");
         TfrmMpqParams form(&document);
         for (const char* line : {"Last Name=Smith \\T", "Paid Since=1/31/2024 \\D", "Dues Month=5/31/2024 \\M",
                                  "Status={Active,Inactive,Retired}", "Member Numbers= \\I//M"}) {
             TtvnParamStructure row;
             ParseParamSpec(QString::fromUtf8(line), false, row);
             form.Rows.push_back(row);
         }
         form.show();
         inspect(&form);
         form.hide();
     }},
};

class QueryWriterScreens : public TScreenStage, public ::testing::WithParamInterface<TScreenCase> {};

TEST_P(QueryWriterScreens, FitTheirTextAndRights) { RunScreenCase(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Layout, QueryWriterScreens, ::testing::ValuesIn(kQueryWriterScreens), ScreenCaseName());

}  // namespace
