#pragma once
// The process-wide master setting of the property savers. While it is active every saver (and the
// option store's personal values) writes to an INI file named after the program and the user: the
// user's file in a per-user folder of the shared main directory, or a file beside the program.
#include "framework/FrameworkExport.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

class TIniFile;

namespace csPropertySaverTypes {
Q_NAMESPACE_EXPORT(OSTRIVO_FRAMEWORK_EXPORT)
// Which of the master's files a saver uses.
enum TPropertySaverType { pstUser, pstMachine, pstUserMachine };
Q_ENUM_NS(TPropertySaverType)
}  // namespace csPropertySaverTypes
using namespace csPropertySaverTypes;

class OSTRIVO_FRAMEWORK_EXPORT EPropertySaverError : public std::runtime_error {
public:
    explicit EPropertySaverError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& Message() const { return message_; }

private:
    QString message_;
};

class OSTRIVO_FRAMEWORK_EXPORT TMasterProperties {
public:
    QString AppCompany;
    QString AppFamily;
    QString AppName;
    // The per-user folder; offered to OnGetNetworkIniFilePath before each use.
    QString NetworkIniFilePath;
    std::function<void(QObject* sender, QString& userId)> OnGetCurrentUserID;
    std::function<void(QObject* sender, QString& iniFilePath)> OnGetNetworkIniFilePath;
    bool Active = false;
    // While designing, the network folder event is not asked.
    bool Designing = false;

    // pstUser: the network folder + "/" + the program's file name with its extension replaced by
    // "_" + user + ".ini" (the folder is created when missing); pstMachine: the program's path with
    // its extension replaced by "_local.ini"; pstUserMachine: by "_local_" + user + ".ini" (both
    // in the workstation settings folder when one is set).
    // Another type raises "Unsupported property saver type "n" in TMasterProperties.IniFileName()".
    QString IniFileName(int saverType);
    // An INI object on that file; the same message ends in "TMasterProperties.IniFile()".
    std::unique_ptr<TIniFile> IniFile(int saverType);

    // The current user's id, empty without the event.
    QString CurrentUserID();
    // The network folder with the event's answer, trailing separators removed, created when missing
    // ("Unable to find or create directory "..."" when that fails).
    QString NetworkFolder();
};

// The one master of the process.
OSTRIVO_FRAMEWORK_EXPORT TMasterProperties& MasterProperties();

// The component form of the master: every property reads and writes the one TMasterProperties.
class OSTRIVO_FRAMEWORK_EXPORT TMasterPropertySaver : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString AppCompany READ AppCompany WRITE SetAppCompany)
    Q_PROPERTY(QString AppFamily READ AppFamily WRITE SetAppFamily)
    Q_PROPERTY(QString AppName READ AppName WRITE SetAppName)
    Q_PROPERTY(QString NetworkIniFilePath READ NetworkIniFilePath WRITE SetNetworkIniFilePath)
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
public:
    Q_INVOKABLE explicit TMasterPropertySaver(QObject* owner = nullptr) : QObject(owner) {}

    QString AppCompany() const { return MasterProperties().AppCompany; }
    void SetAppCompany(const QString& v) { MasterProperties().AppCompany = v; }
    QString AppFamily() const { return MasterProperties().AppFamily; }
    void SetAppFamily(const QString& v) { MasterProperties().AppFamily = v; }
    QString AppName() const { return MasterProperties().AppName; }
    void SetAppName(const QString& v) { MasterProperties().AppName = v; }
    QString NetworkIniFilePath() const { return MasterProperties().NetworkIniFilePath; }
    void SetNetworkIniFilePath(const QString& v) { MasterProperties().NetworkIniFilePath = v; }
    bool Active() const { return MasterProperties().Active; }
    void SetActive(bool v) { MasterProperties().Active = v; }
    void SetOnGetCurrentUserID(std::function<void(QObject*, QString&)> handler) {
        MasterProperties().OnGetCurrentUserID = std::move(handler);
    }
    void SetOnGetNetworkIniFilePath(std::function<void(QObject*, QString&)> handler) {
        MasterProperties().OnGetNetworkIniFilePath = std::move(handler);
    }
};

// The running program's file, and that path with its last extension (if any) replaced.
OSTRIVO_FRAMEWORK_EXPORT QString RunningProgramPath();

OSTRIVO_FRAMEWORK_EXPORT QString ReplaceFileExt(const QString& path, const QString& extension);
