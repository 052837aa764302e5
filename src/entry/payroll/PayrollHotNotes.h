#pragma once
// The payroll screen's notes strip: the current row's member's priority notes in red bold text, read
// from the member's notes (no notices, no security, no pop-ups). It works only while it is shown
// ("Display Priority Notes"): hidden, its notes are closed and nothing is read as the rows move.
#include "entry/EntryExport.h"

#include <QFrame>
#include <memory>

class TQuery;
class TtvnNoticeMemo;

class OSTRIVO_ENTRY_EXPORT TPayrollHotNotesPanel : public QFrame {
    Q_OBJECT
public:
    TPayrollHotNotesPanel(const QString& databaseName, QWidget* parent = nullptr);
    ~TPayrollHotNotesPanel() override;

    // Shows or hides the strip, switching its memo on or off and opening or closing the notes.
    void SetShown(bool shown);
    bool Shown() const { return shown_; }
    // Reads the member's notes again when the member differs from the one shown, and refreshes the
    // memo; nothing while `busy` (a run's progress is on screen) or while the strip is hidden.
    // A member key of 0 is a row without a member.
    void RefreshFor(int memberTableID, bool busy = false);

    TtvnNoticeMemo* HotNoticeMemo = nullptr;
    TQuery& MemberNoteBDS() { return *notes_; }

private:
    std::unique_ptr<TQuery> notes_;
    bool shown_ = false;
    int memberShown_ = -1;
};
