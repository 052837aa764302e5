/*
 * Holds the out-of-line parts of the screen interfaces and passes change marks on to the dispatch
 * screen. The two flag functions look the screen up afresh on each call and keep no pointer, so a
 * screen closed in between is not reached through a stale one.
 */
#include "shell/mainwindow/ScreenInterfaces.h"

#include "framework/registry/Formutil.h"

// One definition of each interface's destructor, so that every library sees one type for it.
IMemberScreen::~IMemberScreen() = default;
IRefreshableScreen::~IRefreshableScreen() = default;
IDuesActivityScreen::~IDuesActivityScreen() = default;
IDuesActivityData::~IDuesActivityData() = default;
IDirectoryScreen::~IDirectoryScreen() = default;
IProcessScheduler::~IProcessScheduler() = default;
IBulkMessageWizard::~IBulkMessageWizard() = default;
ILabelWizard::~ILabelWizard() = default;
IMergeProcess::~IMergeProcess() = default;
IDatabaseBoundScreen::~IDatabaseBoundScreen() = default;
IPerCapitaPrepScreen::~IPerCapitaPrepScreen() = default;
IPerCapitaJournalPrep::~IPerCapitaJournalPrep() = default;
IReceiptBatchScreen::~IReceiptBatchScreen() = default;
IDispatchScreen::~IDispatchScreen() = default;

// Empty bodies rather than pure virtuals, so a dispatch screen that has no use for these marks
// need not override them.
void IDispatchScreen::MarkRegistrantsChanged(const QString&, int, bool) {}
void IDispatchScreen::MarkRequestsChanged(const QString&) {}

namespace {
// A null form gives a null interface, which both callers below test for.
IDispatchScreen* OpenDispatchScreen() {
    return ScreenInterface<IDispatchScreen>(TFormUtility::GetForm(QStringLiteral("TRegListOfferForm")));
}
}  // namespace

void FlagDispatchBoardRefresh(const QString& bookName, int bookNumber, bool force) {
    if (IDispatchScreen* screen = OpenDispatchScreen())
        screen->MarkRegistrantsChanged(bookName, bookNumber, force);
}

void FlagDispatchBoardRequests(const QString& bookName) {
    if (IDispatchScreen* screen = OpenDispatchScreen())
        screen->MarkRequestsChanged(bookName);
}
