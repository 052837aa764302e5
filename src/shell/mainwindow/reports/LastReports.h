#pragma once
// The last-report list of the Reports menu: five entries, newest first, each a report file with the
// action it was last used for and whether the automatic header was chosen. The same file with the
// same action is listed once; a sixth distinct entry pushes the oldest out. The menu's five items and
// their divider show the entries (TCustomMainForm binds them); the list lives across runs in the
// registry store under "Software\TVN\Ostrivo\General".
#include "shell/ShellExport.h"
#include "shell/mainwindow/reports/ReportKinds.h"

#include <QString>
#include <array>

struct OSTRIVO_SHELL_EXPORT TLastReportEntry {
    QString Caption;  // the report file's full path (as the menu item's caption)
    QString Hint;     // the action's hint
    int Tag = 0;      // the action's ordinal
    bool Visible = false;
    bool RadioItem = false;  // the automatic header was chosen
    bool operator==(const TLastReportEntry&) const = default;
};

class OSTRIVO_SHELL_EXPORT TLastReportList {
public:
    static constexpr int kCount = 5;

    // Adding is switched on by UseLastReportFeature, restoring by RememberLastReportItems.
    bool UseLastReportFeature = true;
    bool RememberLastReportItems = true;

    // Entry 0 is the newest (menu item "LastReport1").
    const TLastReportEntry& Entry(int index) const { return entries_.at(size_t(index)); }
    TLastReportEntry& Entry(int index) { return entries_.at(size_t(index)); }
    bool DividerVisible() const { return dividerVisible_; }

    // Adds the file with its action and header choice at the top, unless an entry already holds this
    // file (compared with or without "&" marks) with this action. Nothing without UseLastReportFeature.
    void Add(const QString& fileName, TtvnReportAction action, bool addAutoHeader);
    // Shows each entry whose trimmed caption is not empty and hides the others.
    void Setup();
    // Empties every caption and hides the entries.
    void Clear();
    // What clicking an entry opens: the caption without "&" marks, the action and the header choice.
    // False for an empty entry or one whose tag is no action.
    bool Choice(int index, QString& fileName, TtvnReportAction& action, bool& addAutoHeader) const;

    // The registry store (key "Software\TVN\Ostrivo\General", one subkey per item).
    void Load();
    void Save() const;

private:
    std::array<TLastReportEntry, kCount> entries_;
    bool dividerVisible_ = false;
};
