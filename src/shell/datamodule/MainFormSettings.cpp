/*
 * Turns the pay-rate source number into its letter, once for both the struct's method and direct
 * callers, and builds the developer's directory path.
 */
#include "shell/datamodule/MainFormSettings.h"

#include <QDir>

QString PayRateSourceLetter(int payRateSource) {
    switch (payRateSource) {
    case 1:
        return QStringLiteral("M");
    case 2:
        return QStringLiteral("J");
    default:
        return QString();
    }
}

QString TMainFormSettings::PayRateSourceLetter() const { return ::PayRateSourceLetter(PayRateSource); }

QString DeveloperMainDirectory() {
    return QDir::homePath() + QStringLiteral("/ostrivo-dev/");
}
