#pragma once
// The activity chooser of the payment screen's Activity tab: what the screen asks of it. The
// activities subsystem brings the full chooser (its activity forms live in the entry panel); until it
// is installed, TDefaultActivityChooser shows the transaction's activity and reverts its edits.
#include "entry/EntryExport.h"

#include <QSize>
#include <functional>
#include <memory>

class QLabel;
class QWidget;
class TCustDuesActivityForm;
struct TActivityChoiceHandOver;

class OSTRIVO_ENTRY_EXPORT IActivityChooser {
public:
    virtual ~IActivityChooser();
    // Drops the unsaved edits of the current activity.
    virtual void RevertActivity() = 0;
    // Moves the focus away and back, so that a pending edit of an activity form is posted.
    virtual void ShakeFocus() = 0;
    virtual void LeavingActivityTab() = 0;
    virtual void EnteringActivityTab() = 0;
    virtual void SetActivityLocked(bool locked) = 0;
    virtual bool ActivityLocked() const = 0;
    // A transaction's details were opened (or closed): show its activity.
    virtual void TransactionOpened() = 0;
    virtual void CloseAndFreeActivityForm() = 0;
    // The choice panel / the entry panel got a new client size.
    virtual void ResizeToPanel(const QSize& size) = 0;
    virtual void ResizeActivityForm(const QSize& size) = 0;
    // A reversal's undoing of the reversed transaction's activity, run by the engine with the old
    // transaction open again inside the reversal's database transaction. A chooser that keeps no such
    // steps says so, and the engine then skips them.
    virtual bool UndoesReversedActivities() const { return false; }
    virtual void UndoReversedActivity() {}
    // The transaction module's data sets and callbacks, handed over through the screen once the screen
    // made its chooser; the chooser works on these. The least chooser keeps none.
    virtual void ConnectDataSetsAndMethods(const TActivityChoiceHandOver& /*handOver*/) {}
};

// Makes the chooser of a screen: its windows go into the choice panel, its activity forms into the
// entry panel.
using TActivityChooserFactory = std::function<std::unique_ptr<IActivityChooser>(
    TCustDuesActivityForm& screen, QWidget* choicePanel, QWidget* entryPanel)>;

// The factory of screens that were given none (the activities library installs it once; empty
// restores the least chooser below).
OSTRIVO_ENTRY_EXPORT void SetDefaultActivityChooserFactory(TActivityChooserFactory factory);
OSTRIVO_ENTRY_EXPORT const TActivityChooserFactory& DefaultActivityChooserFactory();

// The least chooser: the open transaction's activity description in the choice panel; Revert drops
// the transaction's cached edits.
class OSTRIVO_ENTRY_EXPORT TDefaultActivityChooser : public IActivityChooser {
public:
    TDefaultActivityChooser(TCustDuesActivityForm& screen, QWidget* choicePanel);
    ~TDefaultActivityChooser() override;

    void RevertActivity() override;
    void ShakeFocus() override {}
    void LeavingActivityTab() override {}
    void EnteringActivityTab() override { TransactionOpened(); }
    void SetActivityLocked(bool locked) override;
    bool ActivityLocked() const override { return locked_; }
    void TransactionOpened() override;
    void CloseAndFreeActivityForm() override {}
    void ResizeToPanel(const QSize& size) override;
    void ResizeActivityForm(const QSize&) override {}

    QLabel* Label() const { return label_; }

private:
    TCustDuesActivityForm& screen_;
    QLabel* label_;
    bool locked_ = false;
};
