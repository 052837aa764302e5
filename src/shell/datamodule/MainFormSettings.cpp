#include "shell/datamodule/MainFormSettings.h"

#include <QDir>

QString TMainFormSettings::PayRateSourceLetter() const {
    switch (PayRateSource) {
    case 1:
        return QStringLiteral("M");
    case 2:
        return QStringLiteral("J");
    default:
        return QString();
    }
}

QString DeveloperMainDirectory() {
    return QDir::homePath() + QStringLiteral("/ostrivo-dev/");
}
