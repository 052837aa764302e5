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

void IDispatchScreen::MarkRegistrantsChanged(const QString&) {}
void IDispatchScreen::MarkRequestsChanged(const QString&) {}

void MarkDispatchScreenChanged(const QString& book, bool registrants, bool requests) {
    IDispatchScreen* screen = ScreenInterface<IDispatchScreen>(TFormUtility::GetForm(QStringLiteral("TRegListOfferForm")));
    if (!screen)
        return;
    if (registrants)
        screen->MarkRegistrantsChanged(book);
    if (requests)
        screen->MarkRequestsChanged(book);
}
