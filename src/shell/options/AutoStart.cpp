/*
 * Turns role rights into start-up actions: a depth-first walk triggers the marked menu items, and
 * the idle shut-down minutes are set to zero for exempt roles. Both entry points reopen the rights
 * they need before consulting them, so rows changed since the last call take effect.
 */
#include "shell/options/AutoStart.h"

#include "framework/options/tvnOptionsNoForm.h"
#include "shell/options/OptionRights.h"

#include <QAction>
#include <QMenu>

namespace {

void Walk(const QList<QAction*>& items, const TOptionRights& rights, QStringList& started) {
    for (QAction* item : items) {
        if (!item || item->isSeparator())
            continue;
        if (!item->objectName().isEmpty() &&
            TOptionRights::BitIsSet(rights.MenuFlags(item->objectName()), kAutoStartBit)) {
            started << item->objectName();
            item->trigger();
        }
        if (QMenu* submenu = item->menu())
            Walk(submenu->actions(), rights, started);
    }
}

}  // namespace

QStringList AutoStart(const QList<QAction*>& mainMenuItems, TOptionRights& rights) {
    rights.ReopenMenuRights();
    QStringList started;
    Walk(mainMenuItems, rights, started);
    return started;
}

void ShutdownSetup(TtvnNoFormOptions& options, TOptionRights& rights, bool isAdminRole, const QString& currentRole) {
    TtvnNoFormOptionItem* minutes = options.OptionByName(QStringLiteral("AutoShutdownMinutes"));
    if (!minutes)
        return;
    if (isAdminRole) {
        minutes->SetAsInteger(0);
        return;
    }
    rights.ReopenOptionRights();
    // The whole value is compared, not a bit: flags of 129 do not exempt the role although they
    // contain 128.
    if (rights.OptionFlags(QStringLiteral("$SHUTDOWN"), {QStringLiteral("DEFAULT"), currentRole}) == kNoShutdownFlags)
        minutes->SetAsInteger(0);
}
