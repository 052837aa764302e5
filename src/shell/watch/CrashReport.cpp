/*
 * Puts an error into a readable text and saves it under a name made from its time. Text() builds
 * the content that SaveCrashReport writes, and ExceptionClassName yields a class name that can
 * fill the report's exceptionClass.
 */
#include "shell/watch/CrashReport.h"

#include "platform/settings/SecretSettings.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

QString TCrashReport::Text() const {
    QString text;
    const auto add = [&](const char* name, const QString& value) { text += QLatin1String(name) + u'=' + value + u'\n'; };
    add("Local_Code", localCode);
    add("APP_NAME", appName);
    add("LOCAL_TIME", localTime.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss")));
    add("CLIENT_ALERT_SUB_CODE", exceptionClass.left(35));
    add("CLIENT_ALERT_CODE", QStringLiteral("MAD_EXCEPT_REPORT"));
    // The message follows a blank line, apart from the name=value fields, because it may span
    // several lines.
    text += u'\n' + message + u'\n';
    return text;
}

QString CrashReportFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/crash-reports");
}

QString SaveCrashReport(const TCrashReport& report, const QString& folder) {
    const QString path = QDir(folder).filePath(
        QStringLiteral("crash-%1.txt").arg(report.localTime.toString(QStringLiteral("yyyyMMdd-hhmmss-zzz"))));
    try {
        // Messages may name members or records: the report is for the office's eyes only.
        TSecretSettings::MakeOwnerOnlyFile(path);
    } catch (const std::exception&) {
        return {};
    }
    // Opened only after the owner-only step has succeeded, so no report text is written before
    // that.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    const QByteArray bytes = report.Text().toUtf8();
    if (file.write(bytes) != bytes.size())
        return {};
    return path;
}

// Rethrowing is how the object behind an exception_ptr is reached. Catching by reference keeps its
// dynamic type, so a std::runtime_error is named as such and not as std::exception. Types not
// derived from std::exception give "unknown", a null pointer an empty string.
QString ExceptionClassName(std::exception_ptr error) {
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        const char* mangled = typeid(e).name();
        int status = 0;
        // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. If
        // demangling fails, the raw name is returned.
        std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
        return QString::fromLatin1(status == 0 && name ? name.get() : mangled);
    } catch (...) {
        return QStringLiteral("unknown");
    }
}
