#include "framework/genutil/tvnLibUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QVariant>

TLibDirectoryExistsHook OnLibDirectoryExists;
TLibPingHostHook OnLibPingHost;

int ComponentTag(const QObject* component) {
    return component ? component->property("Tag").toInt() : 0;
}

void SetComponentTag(QObject* component, int tag) {
    if (component)
        component->setProperty("Tag", tag);
}

int TagBitValue(unsigned bit) {
    if (bit > 30)
        throw ELibUtilsError(QStringLiteral("Invalid bit"));
    return 1 << bit;
}

namespace {

bool AllBitsSet(int tag, int value) { return (tag & value) == value; }

}  // namespace

int SetComponentTagBit(QObject* component, unsigned bit) {
    const int value = TagBitValue(bit);
    const int tag = ComponentTag(component);
    // The bit is clear here, so the sum cannot carry into another bit or overflow.
    if (component && !AllBitsSet(tag, value))
        SetComponentTag(component, tag + value);
    return value;
}

int ClearComponentTagBit(QObject* component, unsigned bit) {
    const int value = TagBitValue(bit);
    const int tag = ComponentTag(component);
    if (component && AllBitsSet(tag, value))
        SetComponentTag(component, tag - value);
    return value;
}

bool ComponentTagBitIsSet(const QObject* component, unsigned bit) {
    return AllBitsSet(ComponentTag(component), TagBitValue(bit));
}

QString AddTrailingBackslash(const QString& path) {
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return path;
    return path + QLatin1Char('/');
}

QString GetTempFolderPath() {
    return AddTrailingBackslash(QDir::tempPath());
}

bool LibDirectoryExists(const QString& folder) {
    if (OnLibDirectoryExists)
        return OnLibDirectoryExists(folder);
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

bool LibPingHost(const QString& host) {
    if (!OnLibPingHost)
        throw ELibUtilsError(QStringLiteral("Library issue: cannot call tvnLibUtils functions. Call TVN Support."));
    return OnLibPingHost(host);
}
