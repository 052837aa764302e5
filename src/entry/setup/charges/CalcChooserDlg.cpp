/*
 * Lets the user pick an action and its details, and passes them to TCalcChooser, which produces
 * the calculation or refuses. The constructor fills the lists from the chooser and links the
 * action to a page; OKClick gathers the input and closes the dialog only when Choose succeeds.
 * Several choices travel as positions, so the order of combo items and pages matters.
 */
#include "entry/setup/charges/CalcChooserDlg.h"

#include "dues/records/DuesExceptions.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace dues;

TCalcChooserDlg::TCalcChooserDlg(TCalcOwner& myCalcForm, bool allowNilCalc, QWidget* parent)
    : TScaledForm(parent), chooser_(myCalcForm, allowNilCalc) {
    setObjectName(QStringLiteral("CalcChooserDlg"));
    setWindowTitle(QStringLiteral("Choose Calculation"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    ActionCombo = new QComboBox(this);
    ActionCombo->setObjectName(QStringLiteral("ActionCombo"));
    // Kept in the order of the combo items, because OKClick turns the combo's index back into an
    // action through this list.
    actions_ = chooser_.Actions();
    for (TCalcAction action : actions_)
        ActionCombo->addItem(TCalcChooser::ActionCaption(action));
    form->addRow(QStringLiteral("Action"), ActionCombo);
    layout->addLayout(form);
    Pages = new QStackedWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    auto* newPage = new QWidget(Pages);
    auto* newLayout = new QFormLayout(newPage);
    TypeCombo = new QComboBox(newPage);
    TypeCombo->setObjectName(QStringLiteral("TypeCombo"));
    // The position is cast to TNewCalcType in OKClick, so these captions have to follow the order
    // of its enumerators.
    TypeCombo->addItems({QStringLiteral("Constant Rate"), QStringLiteral("Range Lookup"), QStringLiteral("Case Lookup")});
    newLayout->addRow(QStringLiteral("Type of Calculation"), TypeCombo);
    Pages->addWidget(newPage);
    auto* existingPage = new QWidget(Pages);
    auto* existingLayout = new QVBoxLayout(existingPage);
    ExistingGrid = new QTableWidget(0, 2, existingPage);
    ExistingGrid->setObjectName(QStringLiteral("ExistingGrid"));
    ExistingGrid->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Description")});
    // The text in the name column is handed back as the key of the calculation, so it must not be
    // editable.
    ExistingGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ExistingGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    ExistingGrid->verticalHeader()->setVisible(false);
    ExistingGrid->horizontalHeader()->setStretchLastSection(true);
    const QList<TExistingCalc> existing = chooser_.ExistingCalculations();
    ExistingGrid->setRowCount(existing.size());
    for (int r = 0; r < existing.size(); ++r) {
        ExistingGrid->setItem(r, 0, new QTableWidgetItem(existing[r].Name));
        ExistingGrid->setItem(r, 1, new QTableWidgetItem(existing[r].Description));
    }
    // Preselects the first row, so that OK has a name to pass without a click in the grid.
    if (!existing.isEmpty())
        ExistingGrid->setCurrentCell(0, 0);
    existingLayout->addWidget(new QLabel(QStringLiteral("Existing Calculations"), existingPage));
    existingLayout->addWidget(ExistingGrid);
    Pages->addWidget(existingPage);
    // An empty third page, for an action that needs no further input.
    Pages->addWidget(new QWidget(Pages));
    layout->addWidget(Pages, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    resize(480, 360);
    // The action's position is also the page number: 0 new, 1 existing, 2 empty. The bounds turn
    // the -1 of a combo without selection into page 0.
    connect(ActionCombo, &QComboBox::currentIndexChanged, this, [this](int index) { Pages->setCurrentIndex(qBound(0, index, 2)); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
}

// Passes the type and the existing name whatever the action is. When Choose throws EDuesError,
// ResultCalc keeps its former value and the dialog stays open after the message, so the user can
// correct the choice.
void TCalcChooserDlg::OKClick() {
    try {
        const TCalcAction action = actions_.value(ActionCombo->currentIndex());
        const int row = ExistingGrid->currentRow();
        // No current row gives -1 and thus an empty name, which is left to Choose to judge.
        const QString existing = row >= 0 ? ExistingGrid->item(row, 0)->text() : QString();
        ResultCalc = chooser_.Choose(action, TNewCalcType(TypeCombo->currentIndex()), existing);
        accept();
    } catch (const EDuesError& e) {
        MessageDlg(e.Message(), mtError, mbOK);
    }
}
