// The layout check of the query writer's screens (see support/screens/ScreenLayoutCheck.h): each row
// builds one screen, shows it at its default size and hands it to the check. A new screen of the
// writer joins by adding a row to kQueryWriterScreens.
#include "support/screens/ScreenLayoutCheck.h"

#include "querywriter/vocabulary/MessageBoxes.h"
#include "querywriter/vocabulary/SystemMessagesForm.h"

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
};

class QueryWriterScreens : public TScreenStage, public ::testing::WithParamInterface<TScreenCase> {};

TEST_P(QueryWriterScreens, FitTheirTextAndRights) { RunScreenCase(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Layout, QueryWriterScreens, ::testing::ValuesIn(kQueryWriterScreens), ScreenCaseName());

}  // namespace
