/*
 * Builds the dialog of report and browser choices and keeps the choices consistent with what the
 * caller offers. The caller sets the Show switches, fills the custom list if there is one, runs
 * the dialog and then reads the choices through the getters. ApplyDisplayRules does the real work:
 * it forces a choice where only one is possible, then enables or hides groups from the result. It
 * runs on each show and after each click on the display or report type, so the two sides do not
 * drift apart.
 */
#include "integrations/imports/viewer/ExceptionDialogForm.h"

#include "integrations/imports/viewer/tvnExceptionViewer.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The button group comes back through `buttons`, and each button's id is its position in `items`;
// the getters and rules rely on those ids. The items fill the grid row by row: with 2 columns,
// item 1 lands in row 0, column 1, and item 2 would start row 1. `items` must not be empty, since
// button 0 is checked without a test.
QGroupBox* RadioGroup(const QString& title, const QStringList& items, QButtonGroup*& buttons, QWidget* parent,
                      int columns = 1) {
    auto* box = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(box);
    buttons = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i], box);
        buttons->addButton(radio, i);
        grid->addWidget(radio, i / columns, i % columns);
    }
    // Every group starts at its first item.
    buttons->button(0)->setChecked(true);
    return box;
}

// A negative id clears the group. An exclusive group refuses to uncheck its checked button, so
// exclusiveness is lifted for the loop and then restored. An id the group lacks changes nothing.
void SetChoice(QButtonGroup* group, int id) {
    if (id < 0) {
        group->setExclusive(false);
        for (QAbstractButton* b : group->buttons())
            b->setChecked(false);
        group->setExclusive(true);
    } else if (QAbstractButton* b = group->button(id)) {
        b->setChecked(true);
    }
}

}  // namespace

TExceptionDialogForm::TExceptionDialogForm(QWidget* parent) : TScaledLibraryForm(parent) {
    setObjectName(QStringLiteral("ExceptionDialogForm"));
    setWindowTitle(QStringLiteral("Exception Dialog"));
    auto* layout = new QVBoxLayout(this);
    ErrorNotice = new QLabel(QStringLiteral("Errors were encountered. Press Cancel to skip."), this);
    layout->addWidget(ErrorNotice);
    DisplayTypeGroup = RadioGroup(QStringLiteral("Display Type:"), {QStringLiteral("Report"), QStringLiteral("Browser")},
                                  displayType_, this, 2);
    layout->addWidget(DisplayTypeGroup);
    PeriodGroup = RadioGroup(QStringLiteral("Period:"), {QStringLiteral("Current"), QStringLiteral("Previous")}, period_, this, 2);
    layout->addWidget(PeriodGroup);

    ReportPanel = new QGroupBox(this);
    auto* report = new QVBoxLayout(ReportPanel);
    StandardOptionsGroup = RadioGroup(QStringLiteral("Standard Report Options:"),
                                      {QStringLiteral("Grouped by Exception"), QStringLiteral("Grouped by Member")},
                                      standardOptions_, ReportPanel);
    SortingGroup = RadioGroup(QStringLiteral("Member Sorting:"), {QStringLiteral("Name"), QStringLiteral("SSN")}, sorting_,
                              ReportPanel, 2);
    ReportTypeGroup = RadioGroup(QStringLiteral("Report Type:"), {QStringLiteral("Standard"), QStringLiteral("Custom")},
                                 reportType_, ReportPanel, 2);
    ReportActionGroup = RadioGroup(QStringLiteral("Report Action:"),
                                   {QStringLiteral("Preview"), QStringLiteral("Print"), QStringLiteral("Edit")},
                                   reportAction_, ReportPanel, 3);
    // Id 2 is "Edit", the third item above; the order of that list must match this number and the
    // codes the viewer tests.
    EditAction = static_cast<QRadioButton*>(reportAction_->button(2));
    CustomReportsGroup = new QGroupBox(QStringLiteral("Custom Reports:"), ReportPanel);
    CustomReportList = new QComboBox(CustomReportsGroup);
    (new QVBoxLayout(CustomReportsGroup))->addWidget(CustomReportList);
    for (QWidget* w : {static_cast<QWidget*>(ReportTypeGroup), static_cast<QWidget*>(StandardOptionsGroup),
                       static_cast<QWidget*>(SortingGroup), static_cast<QWidget*>(ReportActionGroup),
                       static_cast<QWidget*>(CustomReportsGroup)})
        report->addWidget(w);
    layout->addWidget(ReportPanel);

    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(Buttons);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // idClicked comes from clicks and not from setChecked, so the choices ApplyDisplayRules makes
    // itself do not call it again.
    connect(displayType_, &QButtonGroup::idClicked, this, [this](int) { ApplyDisplayRules(); });
    connect(reportType_, &QButtonGroup::idClicked, this, [this](int) { ApplyDisplayRules(); });
}

void TExceptionDialogForm::SetupCustomList(TtvnExceptionReportList& list) {
    // The combo box keeps bare pointers to the items, so the list has to outlive the dialog's use
    // of them. Items with equal descriptions keep the list's order because the sort is stable.
    std::vector<TtvnExceptionReportListItem*> items = list.SheepInOrder<TtvnExceptionReportListItem>();
    std::stable_sort(items.begin(), items.end(), [](auto* a, auto* b) {
        return QString::localeAwareCompare(a->Description, b->Description) < 0;
    });
    // Clearing first lets a second call replace the entries instead of adding to them.
    CustomReportList->clear();
    for (TtvnExceptionReportListItem* item : items)
        CustomReportList->addItem(item->Description, QVariant::fromValue(static_cast<QObject*>(item)));
    if (CustomReportList->count() > 0)
        CustomReportList->setCurrentIndex(0);
}

void TExceptionDialogForm::showEvent(QShowEvent* event) {
    // The rules run before the base class handles the event, so switches set after construction
    // already count when the dialog appears.
    ApplyDisplayRules();
    TScaledLibraryForm::showEvent(event);
}

void TExceptionDialogForm::ApplyDisplayRules() {
    // With reports but no browser, Report is forced; with the browser alone, Browser; with nothing
    // offered, the choice is cleared. When both are possible the person's choice stands, and only
    // then is the group enabled.
    const bool b = ShowBrowserChoice, s = ShowStandardReports, c = ShowCustomReports;
    if ((s || c) && !b)
        SetChoice(displayType_, 0);
    else if (b && !s && !c)
        SetChoice(displayType_, 1);
    else if (!b && !s && !c)
        SetChoice(displayType_, -1);
    DisplayTypeGroup->setEnabled(b && (s || c));

    // The same pattern for the report type: s alone gives 0, c alone gives 1, neither gives -1,
    // and both leave the present choice.
    if (s && !c)
        SetChoice(reportType_, 0);
    else if (c && !s)
        SetChoice(reportType_, 1);
    else if (!s && !c)
        SetChoice(reportType_, -1);

    // This reads the display type after it may have been forced above, so the order matters. If
    // browser and standard reports are offered and the person picks Browser, DisplayType() is 1
    // and the whole report panel is disabled.
    const bool reportMode = DisplayType() == 0 && (s || c);
    ReportPanel->setEnabled(reportMode);
    ReportTypeGroup->setEnabled(reportMode);
    ReportActionGroup->setEnabled(reportMode);
    // The standard report is always the one grouped by exception here.
    StandardOptionsGroup->setEnabled(false);
    SortingGroup->setEnabled(reportMode && ReportType() == 0 && ShowSortingChoice);
    CustomReportsGroup->setEnabled(reportMode && ReportType() == 1);
    CustomReportList->setEnabled(reportMode && ReportType() == 1);
    ErrorNotice->setVisible(ShowErrorNotice);
    PeriodGroup->setVisible(ShowPeriodChoice);

    const bool editOffered = reportMode && ShowEditChoice;
    // A choice of Edit falls back to Preview once Edit is no longer offered; otherwise a hidden
    // button would still decide ReportAction().
    if (!editOffered && EditAction->isChecked())
        SetChoice(reportAction_, 0);
    EditAction->setVisible(editOffered);
    reportAction_->setExclusive(true);
}

// checkedId() is -1 when no button is checked, the state SetChoice leaves for a negative id.
int TExceptionDialogForm::DisplayType() const { return displayType_->checkedId(); }
int TExceptionDialogForm::Period() const { return period_->checkedId(); }
int TExceptionDialogForm::ReportType() const { return reportType_->checkedId(); }
int TExceptionDialogForm::ReportAction() const { return reportAction_->checkedId(); }
int TExceptionDialogForm::Sorting() const { return sorting_->checkedId(); }

TtvnExceptionReportListItem* TExceptionDialogForm::ChosenCustomReport() const {
    // An empty list has no current data, so the cast yields null; callers must test for it.
    return qobject_cast<TtvnExceptionReportListItem*>(CustomReportList->currentData().value<QObject*>());
}
