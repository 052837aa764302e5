// The layout check of the report pages' screens (see support/screens/ScreenLayoutCheck.h): each row
// builds one screen, shows it at its default size and hands it to the check. They need no database.
#include "support/screens/FixtureScreenCase.h"

#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/controls/MpqPageControl.h"
#include "querywriter/dialogs/MpqSetupForm.h"
#include "querywriter/dialogs/MrwLabelForm.h"
#include "querywriter/preview/MrwPreview.h"
#include "querywriter/preview/MrwPreviewToolbar.h"
#include "preview/PreviewTestSupport.h"
#include "dialogs/SetupTestDocument.h"

#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The fixture type that the rows' signature calls for. It is empty because no row reads it.
struct TNoFixture {};

// Each name becomes part of a gtest test name, so it must be unique and hold only letters, digits
// and underscores.
const TFixtureScreenCase<TNoFixture> kQueryWriterScreens[] = {
    {"MpqSetupReport",
     [](TNoFixture&, const TInspectScreen& inspect) {
         // The document is declared before the form, which keeps a pointer to it; locals go in
         // reverse order, so the form is destroyed first.
         TSetupTestDocument document(true);
         document.labels.Active = true;
         TfrmMpqSetup form;
         form.PowerQuery = &document;
         form.LoadValues();
         form.show();
         inspect(&form);
         // The page is picked by its caption, ampersand included, so a reworded caption must be
         // changed here too.
         form.pgcSetup->SetActivePage(QStringLiteral("&Labels"));
         inspect(&form);
     }},
    {"MpqSetupQuery",
     [](TNoFixture&, const TInspectScreen& inspect) {
         TSetupTestDocument document(false);
         TfrmMpqSetup form;
         form.PowerQuery = &document;
         // Hidden before loading and showing, so the check sees only the form as a query uses it.
         form.HideReportParts();
         form.LoadValues();
         form.show();
         form.pgcSetup->SetActivePage(QStringLiteral("&Titles"));
         inspect(&form);
     }},
    {"MrwLabelChoice",
     [](TNoFixture&, const TInspectScreen& inspect) {
         const TDialogTestScope dialogs;
         // The answer is queued before the form exists, so a message box raised at any point from
         // construction on finds it.
         TDialogTestHook::Push(mrOk);  // no stock file here: the form says so
         TfrmMrwLabel form;
         form.show();
         inspect(&form);
     }},
    {"ReportPreview",
     [](TNoFixture&, const TInspectScreen& inspect) {
         const TScaling96 scaling;
         QWidget window;
         auto* layout = new QVBoxLayout(&window);
         auto* toolbar = new TmrwPreviewToolbar(&window);
         auto* preview = new TmrwPreview(&window);
         layout->addWidget(toolbar);
         // Stretch 1 against the toolbar's 0 gives the preview the spare height. Both widgets are
         // children of the stack-held window, which deletes them.
         layout->addWidget(preview, 1);
         toolbar->SetPreview(preview);
         WriteHeadedPages(*preview, 2);
         window.resize(900, 700);
         window.show();
         inspect(&window);
     }},
};

class QueryWriterScreenLayout : public ::testing::TestWithParam<TFixtureScreenCase<TNoFixture>> {};

}  // namespace

TEST_P(QueryWriterScreenLayout, FitsItsRoom) {
    TNoFixture none;
    RunFixtureScreenCase(none, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Screens, QueryWriterScreenLayout, ::testing::ValuesIn(kQueryWriterScreens),
                         [](const auto& info) { return std::string(info.param.name); });
