/*
 * Reads one option as text, switch or number; the last two go through ReferralOption, so the
 * factory default counts for them too.
 */
#include "referral/offer/ReferralOptions.h"

#include "shell/options/OptionCatalogue.h"
#include "shell/options/ShellOptions.h"

QString ReferralOption(TShellOptions& options, const QString& name) {
    const QString value = options.Value(name);
    // A value of blanks counts as unset; a set value keeps its outer blanks, so both functions
    // below trim it.
    if (!value.trimmed().isEmpty())
        return value;
    const TOptionDeclaration* declaration = EffectiveDeclaration(name);
    return declaration ? declaration->FactoryDefault() : value;
}

bool ReferralOptionOn(TShellOptions& options, const QString& name) {
    const QString value = ReferralOption(options, name).trimmed();
    return !value.isEmpty() && QStringLiteral("TtYy").contains(value[0]);
}

int ReferralOptionInt(TShellOptions& options, const QString& name) { return ReferralOption(options, name).trimmed().toInt(); }
