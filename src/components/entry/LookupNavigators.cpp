/*
 * Creates two equal navigators, one for each grid of a lookup editor, and keeps plain pointers to
 * them for later rebinding and enabling. The panels own the navigators as Qt parents, so nothing
 * is deleted here.
 */
#include "components/entry/LookupNavigators.h"

#include "components/grid/tvnDBNav.h"

#include <QVBoxLayout>

namespace {
// The navigator's record and editing buttons.
TtvnButtonSet EditingNavButtons() { return {nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel}; }
TtvnButtonSet BrowsingNavButtons() { return {nbFirst, nbPrior, nbNext, nbLast}; }

TtvnDBNavigator* MakeNavigator(const QString& name, QWidget* parent, QVBoxLayout* layout) {
    auto* navigator = new TtvnDBNavigator(parent);
    navigator->setObjectName(name);
    navigator->SetVisibleButtons(EditingNavButtons());
    navigator->SetEnabledButtons(EditingNavButtons());
    // Nine buttons of 25 pixels give a width of 225; a change to the number of visible buttons
    // needs a change here too.
    navigator->setFixedSize(9 * 25, 25);
    layout->addWidget(navigator);
    return navigator;
}
}  // namespace

TLookupNavigators::TLookupNavigators(QWidget* masterPanel, QVBoxLayout* masterLayout, QWidget* detailPanel,
                                     QVBoxLayout* detailLayout)
    : main_(MakeNavigator(QStringLiteral("LookupNavigator"), masterPanel, masterLayout)),
      detail_(MakeNavigator(QStringLiteral("LookupDetailNavigator"), detailPanel, detailLayout)) {}

// Each navigator is detached first, so that even the same source object goes through a full detach
// and attach.
void TLookupNavigators::Bind(TDataSource& main, TDataSource& detail) {
    main_->SetDataSource(nullptr);
    main_->SetDataSource(&main);
    detail_->SetDataSource(nullptr);
    detail_->SetDataSource(&detail);
}

// Only the enabled set changes; all nine buttons stay visible, so the width still fits.
void TLookupNavigators::SetMainEditable(bool editable) {
    main_->SetEnabledButtons(editable ? EditingNavButtons() : BrowsingNavButtons());
}
