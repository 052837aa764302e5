/*
 * Interprets on/off settings: options by their first letter, developer mode by a variable's mere
 * presence.
 */
#include "shell/administration/AdministrationContext.h"

#include <QtGlobal>

bool TAdministrationContext::OptionIsOn(const QString& name) {
    const QString value = OptionValue(name).trimmed();
    // The empty test must come first, since value[0] needs a character.
    return !value.isEmpty() && QStringLiteral("TtYy").contains(value[0]);
}

bool DeveloperMode() { return qEnvironmentVariableIsSet("TVNLIBROOT150"); }
