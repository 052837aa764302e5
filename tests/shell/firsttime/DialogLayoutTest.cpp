// The layout check of the edition's small dialogs (see support/screens/ScreenLayoutCheck.h): the
// first-time choices on both pages, the shut-down countdown, the new-features prompt, the about box
// and the issue report.
#include "support/screens/ScreenLayoutCheck.h"

#include "db/connection/tvnDatabase.h"
#include "shell/datamodule/MainFormSettings.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/firsttime/FirstTimeForm.h"
#include "shell/firsttime/ShutdownDlgForm.h"
#include "shell/options/ShellOptions.h"
#include "shell/support/AboutBox.h"
#include "shell/support/IssueReport.h"
#include "shell/support/NewFeaturesForm.h"
#include "shell/support/ServiceEndpoints.h"
#include "support/FactorySecrets.h"

#include <QApplication>

namespace {

// Shows each dialog on a test stage, hands it to an inspection function and closes it again. Every
// entry of kDialogs pairs a name with a function that builds one dialog, and the parameterised
// suite runs each entry as a test of its own. The first-time dialog also needs a shell context,
// which here answers from the stage's database with its own options and settings.
class TStageContext : public TShellContext {
public:
    explicit TStageContext(TScreenStage& stage) : stage_(stage), options_(stage.Application()) {}
    TtvnDatabase& Database() override { return stage_.Application(); }
    QString CurrentUserID() override { return QStringLiteral("CLERK"); }
    TMainFormSettings& MainFormSettings() override { return settings_; }
    TShellOptions& Options() override { return options_; }

private:
    // Held by reference, so the context must not outlive its stage.
    TScreenStage& stage_;
    TShellOptions options_;
    TMainFormSettings settings_;
};

void Inspect(QWidget& screen, const TInspectScreen& inspect) {
    screen.show();
    // Lets pending show and layout events run first, so that the inspection measures the widgets
    // at their final sizes.
    QApplication::processEvents();
    inspect(&screen);
    screen.close();
}

void FirstTime(TScreenStage& stage, const TInspectScreen& inspect, bool practice) {
    // Declared before the dialog, which is given it, so that it is destroyed after the dialog.
    TStageContext context(stage);
    TFirstTimeForm dialog(context, practice);
    Inspect(dialog, inspect);
}

const TScreenCase kDialogs[] = {
    {"FirstTimeProduction", {}, [](TScreenStage& stage, const TInspectScreen& inspect) { FirstTime(stage, inspect, false); }},
    {"FirstTimePractice", {}, [](TScreenStage& stage, const TInspectScreen& inspect) { FirstTime(stage, inspect, true); }},
    {"ShutdownCountdown", {}, [](TScreenStage&, const TInspectScreen& inspect) {
         TShutdownDlgForm dialog;
         Inspect(dialog, inspect);
     }},
    {"NewFeaturesBeforeUpdate", {}, [](TScreenStage&, const TInspectScreen& inspect) {
         TNewFeaturesForm dialog(QStringLiteral("Ostrivo Express"));
         // Set before the dialog is shown, since the occasion decides its texts.
         dialog.SetOccasion(2);
         Inspect(dialog, inspect);
     }},
    {"About", {}, [](TScreenStage&, const TInspectScreen& inspect) {
         TAboutForm dialog;
         Inspect(dialog, inspect);
     }},
    {"IssueReport", {}, [](TScreenStage&, const TInspectScreen& inspect) {
         UseFactorySecrets();
         TServiceEndpoints none;
         // The address of a local object is registered here, so it has to be withdrawn below
         // before the object goes out of scope.
         TServiceEndpoints::SetCurrent(&none);
         TMakeJiraIssueForm dialog(QStringLiteral("2401"));
         Inspect(dialog, inspect);
         TServiceEndpoints::SetCurrent(nullptr);
     }},
};

class EditionDialogs : public TScreenStage, public ::testing::WithParamInterface<TScreenCase> {};

TEST_P(EditionDialogs, FitTheirText) { RunScreenCase(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Layout, EditionDialogs, ::testing::ValuesIn(kDialogs), ScreenCaseName());

}  // namespace
