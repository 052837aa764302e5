/*
 * Builds the month-end notice and sends it as a client alert, turning a std::exception from that
 * work into false.
 */
#include "shell/support/MonthEndAlert.h"

#include "shell/support/ClientAlert.h"
#include "shell/version/VersionCheckClient.h"

#include <QCoreApplication>
#include <QFileInfo>

QString MonthEndAlertData(const QDate& period, const QString& programName) {
    // For 31 March 2024 and a program file named X.exe this starts "Period: 03/31/2024, X.exe
    // Program Version: ", with the version last.
    return QStringLiteral("Period: ") + period.toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral(", ") + programName +
           QStringLiteral(" Program Version: ") + ProgramVersionText();
}

bool SendMonthEndAlert(const QString& localNumber, const QString& subCode, const QDate& period) {
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    try {
        SendClientAlert(program, localNumber, QStringLiteral("ORVU"), QStringLiteral("MONTHEND"), subCode,
                        MonthEndAlertData(period, program));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
