/*
 * Keeps the recent reports in a fixed array, where an empty caption marks a free slot. Add shifts
 * the entries down and fills slot 0, Setup derives visibility from the captions, and Choice turns
 * a slot back into a file and action. Load and Save copy the slots to and from the registry
 * without looking at RememberLastReportItems, so that decision lies with the caller.
 */
#include "shell/mainwindow/reports/LastReports.h"

#include "platform/registry/RegistryStore.h"

namespace {

const QString kKey = QStringLiteral("Software\\TVN\\Ostrivo\\General");

// Menu captions may carry "&" marks, so names are compared and returned without them.
QString WithoutMarks(QString text) {
    text.remove(u'&');
    return text;
}

// Slots count from 0, the stored names from 1: index 0 gives "LastReport1".
QString ItemName(int index) { return QStringLiteral("LastReport%1").arg(index + 1); }

}  // namespace

void TLastReportList::Add(const QString& fileName, TtvnReportAction action, bool addAutoHeader) {
    if (!UseLastReportFeature || fileName.trimmed().isEmpty())
        return;
    // A match leaves the list untouched: the entry does not move to the top and keeps its earlier
    // header choice.
    for (const TLastReportEntry& entry : entries_)
        if (WithoutMarks(entry.Caption) == WithoutMarks(fileName) && entry.Tag == int(action))
            return;
    // Runs from the end so that each entry is copied before it is overwritten; slot 4 is lost and
    // slot 0 becomes free.
    for (int i = kCount - 1; i > 0; --i)
        entries_[size_t(i)] = entries_[size_t(i - 1)];
    dividerVisible_ = true;
    entries_[0] = TLastReportEntry{fileName, ReportActionHint(action), int(action), true, addAutoHeader};
}

void TLastReportList::Setup() {
    bool any = false;
    for (TLastReportEntry& entry : entries_) {
        entry.Visible = !entry.Caption.trimmed().isEmpty();
        any = any || entry.Visible;
    }
    dividerVisible_ = any;
}

void TLastReportList::Clear() {
    // Hint and tag stay behind, but Choice refuses the slot because its caption is empty.
    for (TLastReportEntry& entry : entries_) {
        entry.Caption.clear();
        entry.Visible = false;
    }
    dividerVisible_ = false;
}

bool TLastReportList::Choice(int index, QString& fileName, TtvnReportAction& action, bool& addAutoHeader) const {
    if (index < 0 || index >= kCount)
        return false;
    const TLastReportEntry& entry = entries_[size_t(index)];
    fileName = WithoutMarks(entry.Caption);
    addAutoHeader = entry.RadioItem;
    return !fileName.trimmed().isEmpty() && ReportActionOfOrdinal(entry.Tag, action);
}

void TLastReportList::Load() {
    TRegistry registry;
    for (int i = 0; i < kCount; ++i) {
        registry.CloseKey();
        // A slot without a stored key keeps its present contents.
        if (!registry.OpenKeyReadOnly(kKey + u'\\' + ItemName(i)))
            continue;
        TLastReportEntry& entry = entries_[size_t(i)];
        entry.Caption = registry.ReadString(QStringLiteral("Caption"));
        entry.Hint = registry.ReadString(QStringLiteral("Hint"));
        entry.Tag = registry.ReadInteger(QStringLiteral("Tag"));
        entry.Visible = registry.ReadBool(QStringLiteral("Visible"));
        entry.RadioItem = registry.ReadBool(QStringLiteral("RadioItem"));
    }
    registry.CloseKey();
    if (registry.OpenKeyReadOnly(kKey + QStringLiteral("\\LastReportDivider")))
        dividerVisible_ = registry.ReadBool(QStringLiteral("Visible"));
}

void TLastReportList::Save() const {
    TRegistry registry;
    // Empty slots are written too, so a cleared list replaces the captions stored before.
    for (int i = 0; i < kCount; ++i) {
        registry.CloseKey();
        registry.OpenKey(kKey + u'\\' + ItemName(i), true);
        const TLastReportEntry& entry = entries_[size_t(i)];
        registry.WriteString(QStringLiteral("Caption"), entry.Caption);
        registry.WriteString(QStringLiteral("Hint"), entry.Hint);
        registry.WriteInteger(QStringLiteral("Tag"), entry.Tag);
        registry.WriteBool(QStringLiteral("Visible"), entry.Visible);
        registry.WriteBool(QStringLiteral("RadioItem"), entry.RadioItem);
    }
    registry.CloseKey();
    registry.OpenKey(kKey + QStringLiteral("\\LastReportDivider"), true);
    registry.WriteBool(QStringLiteral("Visible"), dividerVisible_);
}
