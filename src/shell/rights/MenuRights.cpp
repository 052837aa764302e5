/*
 * Decides which menu and toolbar actions a user sees. InitializeMenu and InitializeToolbar record
 * the items hidden by design in their Tag, and Show consults that mark on later changes.
 * OVXDatabaseOVCustomResetMenu loads the user's levels, then either hands a database administrator
 * to ResetMenuForSYSDBA or works through the menus area by area with FindMenuItem and ShowByLevel.
 * Later calls overwrite earlier ones on the same action, so the order of the blocks is part of the
 * rules.
 */
#include "shell/rights/MenuRights.h"

#include "db/connection/tvnDatabase.h"
#include "db/login/ServiceAccount.h"
#include "framework/genutil/tvnLibUtils.h"
#include "framework/options/OptionLookup.h"
#include "shell/datamodule/MainFormSettings.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/options/ShellOptions.h"
#include "shell/rights/StaffSecurity.h"

#include <QAction>
#include <QMenu>
#include <QWidget>
#include <functional>

namespace {

bool HiddenAtDesign(const QAction* item) { return ComponentTag(item) == 1; }

// Shows or hides an item; one hidden at design time stays hidden.
void Show(QAction* item, bool visible) {
    if (item)
        item->setVisible(visible && !HiddenAtDesign(item));
}

// Depth first, each action before the contents of its submenu, so a submenu's own entry is handled
// as well as its items.
void EachAction(const QList<QAction*>& actions, const std::function<void(QAction*)>& work) {
    for (QAction* action : actions) {
        work(action);
        if (QMenu* sub = action->menu())
            EachAction(sub->actions(), work);
    }
}

// Returns the first match in depth-first order, so when two actions share an object name the one
// met earlier wins.
QAction* FindIn(const QList<QAction*>& actions, const QString& name) {
    for (QAction* action : actions) {
        if (action->objectName() == name)
            return action;
        if (QMenu* sub = action->menu())
            if (QAction* found = FindIn(sub->actions(), name))
                return found;
    }
    return nullptr;
}

// A missing item or one without a submenu gives an empty list, so callers can loop over the result
// without checking.
QList<QAction*> ItemsOf(QAction* menuItem) {
    return menuItem && menuItem->menu() ? menuItem->menu()->actions() : QList<QAction*>();
}

}  // namespace

QAction* FindMenuItem(QWidget* menu, const QString& name) {
    if (!menu)
        return nullptr;
    if (QAction* found = FindIn(menu->actions(), name))
        return found;
    // Toolbar buttons are actions of the main window rather than of its menu.
    return menu->window()->findChild<QAction*>(name);
}

// Has to run before any rights are applied: an item that rights had already hidden would be tagged
// as hidden by design, and Show would then keep it hidden for every later user. The test reads the
// action's own flag, so an item inside a hidden submenu is not tagged for that reason alone.
void InitializeMenu(QWidget* Menu) {
    if (!Menu)
        return;
    EachAction(Menu->actions(), [](QAction* item) {
        if (!item->isVisible())
            SetComponentTag(item, 1);
    });
}

// Looks at the toolbar's direct actions only, without descending into drop-down menus, and has the
// same need to run before rights are applied.
void InitializeToolbar(QWidget* Toolbar) {
    if (!Toolbar)
        return;
    for (QAction* item : Toolbar->actions())
        if (!item->isVisible())
            SetComponentTag(item, 1);
}

void ShowByLevel(QAction* Item, int level, TLevelMode Mode) {
    if (!Item)
        return;
    // Level 1 passes ViewOrFull but not FullOnly; a level outside 1 and 2, such as 0, hides the
    // item in both modes.
    const bool allowed = Mode == TLevelMode::FullOnly ? level == 2 : (level == 1 || level == 2);
    Show(Item, allowed);
}

TMenuRights::TMenuRights(TShellContext& context, TStaffSecurity& security) : context_(context), security_(security) {}

void TMenuRights::ResetMenuForSYSDBA(QWidget* MainMenu, bool tableSecurity) {
    if (!MainMenu)
        return;
    EachAction(MainMenu->actions(), [](QAction* item) { Show(item, true); });
    // These are set directly instead of through Show, because the pass above leaves items with Tag
    // 1 hidden and these two must appear regardless of it.
    for (const char* always : {"Directory1", "DataSurgery1"})
        if (QAction* item = FindMenuItem(MainMenu, QString::fromLatin1(always)))
            item->setVisible(true);
    if (tableSecurity)
        for (const char* security : {"TempSecurity1", "MenuDesigner1"})
            if (QAction* item = FindMenuItem(MainMenu, QString::fromLatin1(security))) {
                item->setVisible(true);
                item->setEnabled(true);
            }
}

void TMenuRights::OVXDatabaseOVCustomResetMenu(QObject* Menu) {
    auto* menu = qobject_cast<QWidget*>(Menu);
    if (!menu)
        return;
    const QString user = context_.CurrentUserID();
    // The levels must be loaded for this user before the lambdas below read them.
    security_.Open(user);
    // An administrator leaves here, so neither the level rules below nor AfterCustomResetMenu run
    // on this path.
    if (IsDatabaseAdminUser(user)) {
        ResetMenuForSYSDBA(menu, context_.Database().SecurityType == stTable);
        return;
    }
    // A name that is not found gives null, which Show and ShowByLevel ignore; code that calls the
    // action directly has to check for itself.
    auto item = [&](const char* name) { return FindMenuItem(menu, QString::fromLatin1(name)); };
    auto level = [&](TSecurityArea area) { return security_.Level(area); };
    auto byLevel = [&](const char* name, TSecurityArea area, TLevelMode mode = TLevelMode::ViewOrFull) {
        ShowByLevel(item(name), level(area), mode);
    };

    context_.MainFormSettings().DebugLogOn = false;
    for (QAction* tool : ItemsOf(item("Tools1")))
        ShowByLevel(tool, level(TSecurityArea::System), TLevelMode::ViewOrFull);
    // Follows the Tools1 loop so that an item of that menu named here is visible even when the
    // System level is 0.
    for (const char* shown : {"ToolBars1", "UserOptions1", "WebSite1", "Move1"})
        Show(item(shown), true);
    // Hidden at every level, and after the loop above so that a System level of 1 or 2 cannot
    // bring them back.
    for (const char* hidden : {"Test1", "ChargePropertyManager1", "Directory1", "DataSurgery1", "BatchProcessing1",
                               "GeneratedCodes1", "ExportTableData1", "BatchProcessSetup1", "VerifyMonthEnd1",
                               "WhatisthisObject1", "ShowSpecialObjects1", "Zoom1"})
        if (QAction* hiddenItem = item(hidden))
            hiddenItem->setVisible(false);

    QAction* reports = item("Reports1");
    ShowByLevel(reports, level(TSecurityArea::Reports), TLevelMode::ViewOrFull);
    // A second way in: with Reports 0 and Communications 2 the first call hides the menu and this
    // one shows it again, after which the loop leaves only the two bulk items visible among its
    // direct entries.
    if (reports && !reports->isVisible())
        ShowByLevel(reports, level(TSecurityArea::Communications), TLevelMode::ViewOrFull);
    for (QAction* report : ItemsOf(reports)) {
        const bool bulk = report->objectName() == QLatin1String("BulkSMS1") || report->objectName() == QLatin1String("BulkEmail");
        ShowByLevel(report, level(bulk ? TSecurityArea::Communications : TSecurityArea::Reports), TLevelMode::ViewOrFull);
    }
    byLevel("ConstructionSurvey1", TSecurityArea::Reports);

    QAction* members = item("MemberForms");
    ShowByLevel(members, level(TSecurityArea::Member), TLevelMode::ViewOrFull);
    // The Grievance level can open the menu by itself, yet the loop below still judges its entries
    // by the Member level; the named calls further down then set their own items.
    if (members && !members->isVisible())
        ShowByLevel(members, level(TSecurityArea::Grievance), TLevelMode::ViewOrFull);
    for (QAction* member : ItemsOf(members))
        ShowByLevel(member, level(TSecurityArea::Member), TLevelMode::ViewOrFull);
    // Comes after the loop because it is stricter: at Member level 1 an entry of that menu would
    // be shown by the loop and is hidden here.
    byLevel("Codes1", TSecurityArea::Member, TLevelMode::FullOnly);
    byLevel("IOJobClassifications1", TSecurityArea::Code);
    Show(item("MemberTBItem"), level(TSecurityArea::Member) > 0);

    byLevel("Grievances1", TSecurityArea::Grievance);
    byLevel("GRievanceSummary1", TSecurityArea::Grievance);
    byLevel("GrievanceSetup1", TSecurityArea::Grievance);
    // Options are consulted only when the option form exists. GrievanceEnabled can take
    // Grievances1 away but never grant it, and the summary then copies the final state of
    // Grievances1, replacing its own level result; without a Grievances1 item it is hidden.
    if (GlobalOptionForm()) {
        QAction* grievances = item("Grievances1");
        if (grievances && !context_.Options().IsOn(QStringLiteral("GrievanceEnabled")))
            grievances->setVisible(false);
        if (QAction* summary = item("GRievanceSummary1"))
            summary->setVisible(grievances && grievances->isVisible());
    }
    byLevel("N17", TSecurityArea::Member);
    byLevel("N14", TSecurityArea::Member);

    byLevel("Referral1", TSecurityArea::Referral);
    // Referral level 1 opens Referral1 without these four, which need level 2.
    for (const char* full : {"UpdatePositions1", "ReferralLookupTables", "Admin1", "BatchCheckmarks1"})
        byLevel(full, TSecurityArea::Referral, TLevelMode::FullOnly);

    byLevel("Dues1", TSecurityArea::Activity);
    Show(item("PaymentTBItem"), level(TSecurityArea::Activity) > 0);

    byLevel("Employers1", TSecurityArea::Employer);
    byLevel("Contracts1", TSecurityArea::Employer);
    byLevel("LookupTables", TSecurityArea::Code);
    byLevel("LocalJobClassifications1", TSecurityArea::Code);
    byLevel("LocalUnionOfficers", TSecurityArea::System);
    // Either option is enough, and no security level is involved. Without the option form the item
    // keeps the state it had.
    if (GlobalOptionForm())
        Show(item("Verification1"), context_.Options().IsOn(QStringLiteral("BatchAddressEnabled")) ||
                                        context_.Options().IsOn(QStringLiteral("BatchDivisionEnabled")));
    AfterCustomResetMenu(Menu);
}
