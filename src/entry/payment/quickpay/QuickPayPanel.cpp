/*
 * Builds the quick payment grid with its buttons, menu, shortcut keys and detail editors, and
 * turns each user action into a command on the payment rows. The grid is only a picture of those
 * rows: a command first moves the row cursor to the grid's current line, then runs, and afterwards
 * the form's charges and the grid are refreshed. A typed quantity waits in an editor laid over the
 * grid until a timer fires, Enter is pressed or the editor loses focus. The detail editors are
 * written back to the row when they are closed.
 */
#include "entry/payment/quickpay/QuickPayPanel.h"

#include "dues/activity/CustDuesActivityDataForm.h"
#include "entry/payment/CustDuesActivityForm.h"
#include "entry/payment/quickpay/QuickPaySetupForm.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The charge code is kept under this role in the Charge column, because the text shown there is
// normally the description and can't be used to find the row.
constexpr int kCodeRole = Qt::UserRole;

TField* Fld(TDataSet& rows, const char* name) { return rows.FieldByName(QString::fromLatin1(name)); }

// Null gives an empty cell, while a stored zero is shown as 0.
QString IntText(TDataSet& rows, const char* name) {
    TField* f = Fld(rows, name);
    return f->IsNull() ? QString() : QString::number(f->AsInteger());
}

QString MoneyText(TDataSet& rows, const char* name) {
    TField* f = Fld(rows, name);
    return f->IsNull() ? QString() : f->AsCurrency().ToDisplayString();
}

QPushButton* Button(const QString& caption, const char* name, const QString& hint, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    return button;
}

}  // namespace

TQuickPayPanel::TQuickPayPanel(TCustDuesActivityForm& form, QWidget* parent)
    : QWidget(parent), form_(form), rows_(form.Engine()), timer_(std::make_unique<TQtDebounceTimer>()) {
    setObjectName(QStringLiteral("QuickPayPanel"));
    // The rows ask for a charge's details through this callback, which leaves the showing to the
    // form.
    rows_.ShowDetail = [this](const QString& code) { return form_.ShowQuickPayDetail(code); };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QHBoxLayout;
    title->addWidget(new QLabel(QStringLiteral("Quick Payments"), this));
    title->addStretch(1);
    QuickPaySetupButton = Button(QStringLiteral("Setup"), "QuickPaySetupButton", QString(), this);
    title->addWidget(QuickPaySetupButton);
    layout->addLayout(title);

    QuickPayGrid = new QTableWidget(0, colCount, this);
    QuickPayGrid->setObjectName(QStringLiteral("QuickPayGrid"));
    QuickPayGrid->setToolTip(QStringLiteral("Shortcuts: I (Increase) , D (Decrease), O (Pay Owed), C (Clear), Pay Partial "
                                            "(P), Pay All Owed (A), Add New Charge (N), Enter Details (E)"));
    QuickPayGrid->setHorizontalHeaderLabels({QStringLiteral("Charge"), QStringLiteral("Paid Thru"), QStringLiteral("#"),
                                             QStringLiteral("$"), QStringLiteral("#"), QStringLiteral("+"),
                                             QStringLiteral("-"), QStringLiteral("$"), QStringLiteral("Clear"),
                                             QStringLiteral("Detail")});
    // The group titles "Charges Owed" and "Pay Now" travel as the header hints.
    for (int c : {int(colPaidThru), int(colOwedQuantity), int(colOwedAmount)})
        QuickPayGrid->horizontalHeaderItem(c)->setToolTip(QStringLiteral("Charges Owed"));
    for (int c : {int(colToPayQuantity), int(colPlus), int(colMinus), int(colToPayAmount)}) {
        QTableWidgetItem* head = QuickPayGrid->horizontalHeaderItem(c);
        head->setToolTip(QStringLiteral("Pay Now"));
        QFont bold = head->font();
        bold.setBold(true);
        head->setFont(bold);
        head->setForeground(Qt::red);
        head->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // The columns' widths in characters.
    const int widths[colCount] = {26, 8, 3, 8, 5, 2, 2, 9, 5, 5};
    // Widths follow the font: at an average character width of 7 pixels the Charge column gets 26
    // * 7 + 12 = 194 pixels.
    const int unit = QuickPayGrid->fontMetrics().averageCharWidth();
    for (int c = 0; c < colCount; ++c)
        QuickPayGrid->setColumnWidth(c, widths[c] * unit + 12);
    QuickPayGrid->horizontalHeader()->setStretchLastSection(true);
    QuickPayGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QuickPayGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    QuickPayGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    QuickPayGrid->verticalHeader()->setVisible(false);
    // Rows are a quarter higher than the default, in whole pixels: 24 becomes 30.
    QuickPayGrid->verticalHeader()->setDefaultSectionSize(QuickPayGrid->verticalHeader()->defaultSectionSize() * 5 / 4);
    QuickPayGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter sees the grid's keys before the grid does, which lets letters act as commands and
    // digits start a quantity.
    QuickPayGrid->installEventFilter(this);
    layout->addWidget(QuickPayGrid, 1);

    // The pay-now editor lies over the current row's pay-now cell.
    ToPayEdit = new QLineEdit(QuickPayGrid->viewport());
    // The editor is a child of the viewport, so its position is given in viewport coordinates and
    // it is destroyed together with the grid.
    ToPayEdit->setObjectName(QStringLiteral("ToPayEdit"));
    ToPayEdit->setAlignment(Qt::AlignRight);
    ToPayEdit->installEventFilter(this);
    ToPayEdit->hide();
    ChargeLookup = new QComboBox(this);
    ChargeLookup->setObjectName(QStringLiteral("ChargeLookup"));
    ChargeLookup->hide();
    layout->addWidget(ChargeLookup);

    auto* buttons = new QHBoxLayout;
    PlusSB = Button(QStringLiteral("+"), "PlusSB", QStringLiteral("Increase"), this);
    MinusSB = Button(QStringLiteral("\u2013"), "MinusSB", QStringLiteral("Decrease"), this);
    QuickPayClearSB = Button(QStringLiteral("Clear"), "QuickPayClearSB", QStringLiteral("Clear any payments for this charge"), this);
    DetailExpandButton = Button(QStringLiteral("Detail"), "DetailExpandButton", QString(), this);
    PayAllOwedButton = Button(QStringLiteral("Pay All Owed"), "PayAllOwedButton", QStringLiteral("Pay all owed charges"), this);
    AddChargeButton = Button(QStringLiteral("Add Charge"), "AddChargeButton", QStringLiteral("Add new charge not on list"), this);
    AddChargeOwedButton = Button(QStringLiteral("Add Charge Owed"), "AddChargeOwedButton",
                                 QStringLiteral("Add new charge owed, not paid"), this);
    for (QPushButton* b : {PlusSB, MinusSB, QuickPayClearSB, DetailExpandButton})
        buttons->addWidget(b);
    buttons->addStretch(1);
    for (QPushButton* b : {PayAllOwedButton, AddChargeButton, AddChargeOwedButton})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    DetailDataInspector = new QWidget(this);
    DetailDataInspector->setObjectName(QStringLiteral("DetailDataInspector"));
    auto* detail = new QFormLayout(DetailDataInspector);
    // The editors only hold text. ShowDetailFor fills them and WriteDetailValues reads them back,
    // so typing in them changes no row until the details are closed.
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(DetailDataInspector);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    DetailUnitCostEdit = edit("DetailUnitCostEdit");
    DetailPaidThruEdit = edit("DetailPaidThruEdit");
    DetailGrossEdit = edit("DetailGrossEdit");
    DetailHoursEdit = edit("DetailHoursEdit");
    DetailRateEdit = edit("DetailRateEdit");
    detail->addRow(QStringLiteral("Unit Cost"), DetailUnitCostEdit);
    detail->addRow(QStringLiteral("Paid Thru Date"), DetailPaidThruEdit);
    detail->addRow(QStringLiteral("Gross"), DetailGrossEdit);
    detail->addRow(QStringLiteral("Hours"), DetailHoursEdit);
    detail->addRow(QStringLiteral("Rate"), DetailRateEdit);
    DetailDataInspector->hide();
    layout->addWidget(DetailDataInspector);

    QuickPayPopupMenu = new QMenu(this);
    QuickPayPopupMenu->setObjectName(QStringLiteral("QuickPayPopupMenu"));
    PayOwedItem = QuickPayPopupMenu->addAction(QStringLiteral("Pay Owed (O)"));
    PayAllOwedItem = QuickPayPopupMenu->addAction(QStringLiteral("Pay All Owed (A)"));
    PayPartItem = QuickPayPopupMenu->addAction(QStringLiteral("Pay Part of Charge (P)"));
    IncreaseItem = QuickPayPopupMenu->addAction(QStringLiteral("Increase Quantity (I)"));
    DecreaseItem = QuickPayPopupMenu->addAction(QStringLiteral("Decrease Quantity (D)"));
    ClearItem = QuickPayPopupMenu->addAction(QStringLiteral("Clear Charge (C)"));
    AddNewItem = QuickPayPopupMenu->addAction(QStringLiteral("Add New Charge (N)"));
    AddNewOwedItem = QuickPayPopupMenu->addAction(QStringLiteral("Add New Charge Owed"));

    // Makes a slot out of a row command. Both lambdas capture the member pointer by value, as the
    // slot is called long after the constructor has returned. Going through RunRowCommand gives
    // buttons and menu items the same checks, error handling and refresh as the shortcut keys.
    auto row = [this](void (TQuickPayRows::*command)()) { return [this, command] { RunRowCommand([this, command] { (rows_.*command)(); }); }; };
    connect(PlusSB, &QPushButton::clicked, this, row(&TQuickPayRows::Increase));
    connect(MinusSB, &QPushButton::clicked, this, row(&TQuickPayRows::Decrease));
    connect(QuickPayClearSB, &QPushButton::clicked, this, row(&TQuickPayRows::Clear));
    connect(PayAllOwedButton, &QPushButton::clicked, this, row(&TQuickPayRows::PayAllOwed));
    connect(IncreaseItem, &QAction::triggered, this, row(&TQuickPayRows::Increase));
    connect(DecreaseItem, &QAction::triggered, this, row(&TQuickPayRows::Decrease));
    connect(ClearItem, &QAction::triggered, this, row(&TQuickPayRows::Clear));
    connect(PayOwedItem, &QAction::triggered, this, row(&TQuickPayRows::PayOwed));
    connect(PayAllOwedItem, &QAction::triggered, this, row(&TQuickPayRows::PayAllOwed));
    connect(PayPartItem, &QAction::triggered, this, [this] { PayPartClick(); });
    // The flag tells whether the new charge is paid at once (true) or only added as owed (false).
    connect(AddChargeButton, &QPushButton::clicked, this, [this] { AddChargeClick(true); });
    connect(AddChargeOwedButton, &QPushButton::clicked, this, [this] { AddChargeClick(false); });
    connect(AddNewItem, &QAction::triggered, this, [this] { AddChargeClick(true); });
    connect(AddNewOwedItem, &QAction::triggered, this, [this] { AddChargeClick(false); });
    connect(DetailExpandButton, &QPushButton::clicked, this, [this] { ToggleDetail(); });
    connect(QuickPaySetupButton, &QPushButton::clicked, this, [this] { SetupClick(); });
    // The activated signal comes from a user's choice only, so clearing and refilling the list in
    // AddChargeClick does not add a charge.
    connect(ChargeLookup, qOverload<int>(&QComboBox::activated), this, [this](int index) { ChargeChosen(index); });
    connect(QuickPayGrid, &QTableWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        PreparePopup();
        QuickPayPopupMenu->popup(QuickPayGrid->viewport()->mapToGlobal(at));
    });
    connect(QuickPayGrid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int) {
        // RefreshGrid moves the current cell while it rebuilds the lines and does the follow-up
        // work itself at its end. A move between columns of the same line needs nothing either.
        if (refreshing_ || row == previousRow)
            return;
        // A quantity typed on the row left is applied to that row first.
        if (timer_->IsActive())
            ToPayTimerFired();
        FollowGrid();
        PlaceToPayEdit();
        SetButtonStates();
    });
    // The timer made in the initializer list has no timeout handler. This call replaces it with
    // one that is connected to ToPayTimerFired.
    SetQuickPayTimer(std::make_unique<TQtDebounceTimer>());
}

TQuickPayPanel::~TQuickPayPanel() {
    // The rows go before the child controls: what the controls report while they go must not reach them.
    timer_->OnTimeout = nullptr;
    ToPayEdit->removeEventFilter(this);
    QuickPayGrid->removeEventFilter(this);
    QObject::disconnect(QuickPayGrid, nullptr, this, nullptr);
    QObject::disconnect(ChargeLookup, nullptr, this, nullptr);
    // Deleting the grid also deletes ToPayEdit, which lives in its viewport, so the editor must
    // not be touched after this line.
    delete QuickPayGrid;
    delete ChargeLookup;
}

// Takes ownership of the timer and drops the one before it. The timer must not be null, since the
// handler is set on it at once.
void TQuickPayPanel::SetQuickPayTimer(std::unique_ptr<IDebounceTimer> timer) {
    timer_ = std::move(timer);
    timer_->OnTimeout = [this] { ToPayTimerFired(); };
}

// Changes need an open set of unpaid charges and a form that is neither read-only nor blocked. The
// button states use this test, and the commands make it again because shortcut keys reach them
// without passing a button.
bool TQuickPayPanel::MayChange() const {
    const TCustDuesActivityDataForm& e = const_cast<TCustDuesActivityForm&>(form_).Engine();
    return e.UnpaidChargeBDS.Active() && !form_.FormReadOnly() && !form_.FormBlocked;
}

// The common path of the row commands: it refuses when nothing may change or there is no row, puts
// the cursor on the grid's line, runs the command and redraws. An exception ends here and does not
// reach the Qt event loop.
void TQuickPayPanel::RunRowCommand(const std::function<void()>& command) {
    if (!MayChange() || !rows_.IsOpen() || rows_.QuickPaidThruBDS.IsEmpty())
        return;
    FollowGrid();
    try {
        // EAbort is caught first and ends the command without a message; other standard exceptions
        // are shown to the user.
        command();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        MessageDlg(QString::fromLocal8Bit(e.what()), mtError, mbOK);
    }
    // This also runs after a failed command, so the screen shows whatever the command had changed
    // before it stopped.
    form_.RefreshCharges();
    RefreshGrid();
}

// Moves the row cursor to the grid's current line by charge code, not by line number. Without a
// current line the cursor stays where it is, so callers still have to check for an empty set.
void TQuickPayPanel::FollowGrid() {
    const int row = QuickPayGrid->currentRow();
    if (row < 0 || !QuickPayGrid->item(row, colCharge))
        return;
    rows_.LocateCode(QuickPayGrid->item(row, colCharge)->data(kCodeRole).toString());
}

// Rebuilds the grid from the rows. The charge code under the cursor is remembered first, because
// the walk moves the cursor and a charge's line number may change. If that code is gone, the first
// line becomes current.
void TQuickPayPanel::RefreshGrid() {
    TClientDataSet& rows = rows_.QuickPaidThruBDS;
    // Removing lines and setting the current cell emit currentCellChanged. The flag keeps that
    // handler from working on a half-built grid.
    refreshing_ = true;
    const QString current = rows.Active() && !rows.IsEmpty() ? Fld(rows, "CHARGE_CODE")->AsString() : QString();
    QuickPayGrid->setRowCount(0);
    int currentRow = 0;
    if (rows.Active()) {
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const int r = QuickPayGrid->rowCount();
            QuickPayGrid->insertRow(r);
            const QString code = Fld(rows, "CHARGE_CODE")->AsString();
            // A null quantity counts as zero.
            const bool owes = !Fld(rows, "OwedQuantity")->IsNull() && Fld(rows, "OwedQuantity")->AsInteger() != 0;
            const bool pays = !Fld(rows, "ToPayQuantity")->IsNull() && Fld(rows, "ToPayQuantity")->AsInteger() != 0;
            const QString description = Fld(rows, "DESCRIPTION")->AsString();
            // The texts stand in column order and are read by column index below, so a new column
            // needs its entry at the same place here.
            const QStringList texts = {description.isEmpty() ? code : description, Fld(rows, "PaidThruInfo")->AsString(),
                                       IntText(rows, "OwedQuantity"), MoneyText(rows, "OwedAmount"),
                                       IntText(rows, "ToPayQuantity"), QStringLiteral("+"), QStringLiteral("-"),
                                       MoneyText(rows, "ToPayAmount"), QStringLiteral("Clear"),
                                       Fld(rows, "DetailInfo")->IsNull() ? QString() : QStringLiteral("...")};
            for (int c = 0; c < colCount; ++c) {
                auto* item = new QTableWidgetItem(texts[c]);
                if (c == colOwedQuantity || c == colOwedAmount || c == colToPayQuantity || c == colToPayAmount)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                QFont font = item->font();
                // Bold marks a charge that is owed or being paid, red only one that is owed: with
                // 0 owed and 2 to pay the line is bold but not red.
                font.setBold(owes || pays);
                item->setFont(font);
                if (owes)
                    item->setForeground(Qt::red);
                QuickPayGrid->setItem(r, c, item);
            }
            QuickPayGrid->item(r, colCharge)->setData(kCodeRole, code);
            if (code == current)
                currentRow = r;
        }
    }
    if (QuickPayGrid->rowCount() > 0)
        QuickPayGrid->setCurrentCell(currentRow, colToPayQuantity);
    refreshing_ = false;
    // The walk left the cursor at the end of the rows, and the signal handler was held back, so
    // its three steps are done here. The cursor comes first, as the button states are read from
    // the current row.
    FollowGrid();
    PlaceToPayEdit();
    SetButtonStates();
}

void TQuickPayPanel::PlaceToPayEdit() {
    const int row = QuickPayGrid->currentRow();
    QTableWidgetItem* cell = row >= 0 ? QuickPayGrid->item(row, colToPayQuantity) : nullptr;
    if (!cell) {
        ToPayEdit->hide();
        return;
    }
    // While the timer runs, the editor holds a quantity not yet applied, which the cell's text
    // must not overwrite.
    if (!timer_->IsActive())
        ToPayEdit->setText(cell->text());
    ToPayEdit->setGeometry(QuickPayGrid->visualItemRect(cell));
    ToPayEdit->show();
}

// Combines two conditions: a current row to work on and permission to change. Quantity steps are
// also closed to money rows, and Clear needs a quantity that is being paid.
void TQuickPayPanel::SetButtonStates() {
    const bool row = rows_.IsOpen() && !rows_.QuickPaidThruBDS.IsEmpty() && QuickPayGrid->currentRow() >= 0;
    const bool may = MayChange();
    QuickPayClearSB->setEnabled(row && may && rows_.ToPayQuantity() != 0);
    PlusSB->setEnabled(row && may && !rows_.IsMoneyRow());
    MinusSB->setEnabled(row && may && !rows_.IsMoneyRow());
    // Detail depends on the row having detail information, not on MayChange.
    DetailExpandButton->setEnabled(row && !Fld(rows_.QuickPaidThruBDS, "DetailInfo")->IsNull());
    for (QPushButton* b : {PayAllOwedButton, AddChargeButton, AddChargeOwedButton})
        b->setEnabled(may);
}

// Sets the row's menu items from the current line just before the menu opens. Permission is not
// tested here: the commands check MayChange themselves when an item is chosen.
void TQuickPayPanel::PreparePopup() {
    FollowGrid();
    const bool row = rows_.IsOpen() && !rows_.QuickPaidThruBDS.IsEmpty();
    PayOwedItem->setEnabled(row && rows_.OwedQuantity() != 0);
    PayAllOwedItem->setEnabled(true);
    PayPartItem->setEnabled(row && rows_.CanPayPart());
    IncreaseItem->setEnabled(row && !rows_.IsMoneyRow());
    DecreaseItem->setEnabled(row && !rows_.IsMoneyRow());
    ClearItem->setEnabled(row && rows_.ToPayQuantity() != 0);
}

// Returns whether the key was a command. The grid's filter passes this on, so a command key is
// kept from the grid while others, such as the arrows, still work there.
bool TQuickPayPanel::CommandKey(int key) {
    switch (key) {
    case Qt::Key_I:
    case Qt::Key_Plus: RunRowCommand([this] { rows_.Increase(); }); return true;
    case Qt::Key_D: RunRowCommand([this] { rows_.Decrease(); }); return true;
    case Qt::Key_O: RunRowCommand([this] { rows_.PayOwed(); }); return true;
    case Qt::Key_C: RunRowCommand([this] { rows_.Clear(); }); return true;
    case Qt::Key_A: RunRowCommand([this] { rows_.PayAllOwed(); }); return true;
    case Qt::Key_E:
        // The key E only opens the details; when they are already showing it leaves them open.
        QuickPayGrid->setCurrentCell(QuickPayGrid->currentRow(), colDetail);
        if (!DetailDataInspector->isVisible())
            ToggleDetail();
        return true;
    case Qt::Key_P: PayPartClick(); return true;
    case Qt::Key_N: AddChargeClick(true); return true;
    default: return false;
    }
}

void TQuickPayPanel::ToPayTimerFired() {
    // The timer is stopped before the command runs, because the refresh that follows copies the
    // cell's new text into the editor only when no timer is active.
    timer_->Stop();
    bool ok = false;
    const QString text = ToPayEdit->text().trimmed();
    const double value = text.toDouble(&ok);
    // An unreadable text is passed over; a number is truncated to whole units.
    if (!ok)
        return;
    // 2.9 gives 2. An emptied editor is not a number and has already returned above, so it leaves
    // the quantity as it was, while a typed 0 is applied.
    const int quantity = int(value);
    RunRowCommand([this, quantity] { rows_.SetPayNowQuantity(quantity); });
}

// Applies a waiting quantity at once. With no timer running nothing was typed, and the charge is
// not made again just because the focus moved.
void TQuickPayPanel::ToPayEditLeft() {
    if (timer_->IsActive())
        ToPayTimerFired();
}

// Returning true swallows an event, returning false lets the watched control handle it as usual.
bool TQuickPayPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ToPayEdit) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9)
                return false;
            if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete || key->key() == Qt::Key_Left ||
                key->key() == Qt::Key_Right || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
                return false;
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                ToPayEditLeft();
                return true;
            }
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)
                return false;
            // Any other key is tried as a command and then swallowed, command or not, so a typed
            // letter, point or minus sign does not get into the quantity.
            CommandKey(key->key());
            return true;
        }
        if (event->type() == QEvent::KeyRelease) {
            auto* key = static_cast<QKeyEvent*>(event);
            // The delay starts on release, when the key press has already changed the text. Keys
            // that only move the caret do not start it.
            if ((key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9) || key->key() == Qt::Key_Backspace ||
                key->key() == Qt::Key_Delete)
                timer_->Start(kQuickPayDelay);
            return false;
        }
        if (event->type() == QEvent::FocusOut)
            ToPayEditLeft();
        return false;
    }
    if (watched == QuickPayGrid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9) {
            // Placing comes before setting the text, since it can copy the cell's old quantity
            // into the editor. The digit then replaces that quantity: typing 5 on a cell showing 3
            // gives 5, not 35.
            PlaceToPayEdit();
            ToPayEdit->setFocus();
            ToPayEdit->setText(key->text());
            timer_->Start(kQuickPayDelay);
            return true;
        }
        return CommandKey(key->key());
    }
    return QWidget::eventFilter(watched, event);
}

// Offers the eligible charges in the lookup and returns. The charge is added later in
// ChargeChosen, so payNow is kept in payNewCharge_ until then.
void TQuickPayPanel::AddChargeClick(bool payNow) {
    if (!MayChange())
        return;
    payNewCharge_ = payNow;
    ChargeLookup->clear();
    // The code travels as item data, because the visible text is the description whenever there is
    // one.
    for (const TQuickPaySetupItem& item : rows_.EligibleCharges())
        ChargeLookup->addItem(item.description.isEmpty() ? item.code : item.description, item.code);
    ChargeLookup->setCurrentIndex(-1);
    ChargeLookup->show();
    ChargeLookup->setFocus();
    // The list drops down by itself only when the panel is on screen and there is something to
    // choose.
    if (isVisible() && ChargeLookup->count() > 0)
        ChargeLookup->showPopup();
}

void TQuickPayPanel::ChargeChosen(int index) {
    ChargeLookup->hide();
    if (index < 0)
        return;
    const QString code = ChargeLookup->itemData(index).toString();
    RunRowCommand([this, code] { rows_.AddCharge(code, payNewCharge_); });
    // The focus goes back to the grid, where the shortcut keys work again.
    QuickPayGrid->setFocus();
}

// Does not use RunRowCommand, so it repeats the permission check, the cursor move and the refresh.
// The form pays part of its selected unpaid charge, which is why the row's charge must be selected
// there first; without a charge key, or if the selection fails, nothing is paid.
void TQuickPayPanel::PayPartClick() {
    if (!MayChange())
        return;
    FollowGrid();
    if (!rows_.CanPayPart())
        return;
    TField* unpaid = Fld(rows_.QuickPaidThruBDS, "CTID_Unpaid");
    if (unpaid->IsNull() || !form_.SelectUnpaidCharge(unpaid->AsInteger()))
        return;
    form_.PayPartOfCharge();
    form_.RefreshCharges();
    // The row is recalculated before the grid is rebuilt, as the grid shows only what the rows
    // hold.
    rows_.RecalcRow();
    RefreshGrid();
}

// Fills the detail editors from the current row and shows only the inputs that apply to it. The
// caller must have placed the cursor on a row.
void TQuickPayPanel::ShowDetailFor() {
    TClientDataSet& rows = rows_.QuickPaidThruBDS;
    const QString letter = Fld(rows, "DATE_VARIABLE_TYPE")->AsString().trimmed().left(1).toUpper();
    const int flags = Fld(rows, "PAID_THRU_FLAGS")->IsNull() ? 0 : Fld(rows, "PAID_THRU_FLAGS")->AsInteger();
    // The date is offered when the type's first letter is in the list and the 4096 bit is set:
    // flags 4097 pass, 4095 do not. The empty test is needed because contains() is true for an
    // empty string.
    const bool paidThru = !letter.isEmpty() && QStringLiteral("MQYWBS").contains(letter) && (flags & 4096) == 4096;
    const bool unitCost = Fld(rows, "USER_INPUTS_COST")->AsString().trimmed() == u"T";
    auto* form = static_cast<QFormLayout*>(DetailDataInspector->layout());
    // Hiding the form row takes the label away together with its editor.
    form->setRowVisible(DetailPaidThruEdit, paidThru);
    form->setRowVisible(DetailUnitCostEdit, unitCost);
    auto text = [&](const char* name) { return Fld(rows, name)->IsNull() ? QString() : Fld(rows, name)->AsString(); };
    DetailUnitCostEdit->setText(MoneyText(rows, "UnitCost"));
    DetailPaidThruEdit->setText(Fld(rows, "NewPaidThruDate")->IsNull()
                                    ? QString()
                                    : Fld(rows, "NewPaidThruDate")->AsDate().toString(QStringLiteral("MM/dd/yyyy")));
    DetailGrossEdit->setText(MoneyText(rows, "Gross"));
    DetailHoursEdit->setText(text("Hours"));
    DetailRateEdit->setText(text("Rate"));
}

// Writes every detail editor into the current row within one Edit and Post. Text that can't be
// read, including an empty editor, sets its field to null instead of keeping the old value. Hidden
// editors are read as well, so ShowDetailFor has to fill them whether they are shown or not.
void TQuickPayPanel::WriteDetailValues() {
    TClientDataSet& rows = rows_.QuickPaidThruBDS;
    rows.Edit();
    auto money = [&](const char* name, QLineEdit* edit) {
        const std::optional<TMoney> value = TMoney::Parse(edit->text());
        if (value)
            Fld(rows, name)->SetAsCurrency(*value);
        else
            Fld(rows, name)->Clear();
    };
    auto number = [&](const char* name, QLineEdit* edit) {
        bool ok = false;
        const double value = edit->text().trimmed().toDouble(&ok);
        if (ok)
            Fld(rows, name)->SetAsFloat(value);
        else
            Fld(rows, name)->Clear();
    };
    money("UnitCost", DetailUnitCostEdit);
    money("Gross", DetailGrossEdit);
    number("Hours", DetailHoursEdit);
    number("Rate", DetailRateEdit);
    // The format must match the one ShowDetailFor writes, or a date left unchanged would be
    // cleared.
    const QDate date = QDate::fromString(DetailPaidThruEdit->text().trimmed(), QStringLiteral("MM/dd/yyyy"));
    if (date.isValid())
        Fld(rows, "NewPaidThruDate")->SetAsDate(date);
    else
        Fld(rows, "NewPaidThruDate")->Clear();
    rows.Post();
}

// The first call opens the details, the next one closes them and saves. A row without detail
// information does neither.
void TQuickPayPanel::ToggleDetail() {
    FollowGrid();
    if (!rows_.IsOpen() || rows_.QuickPaidThruBDS.IsEmpty() || Fld(rows_.QuickPaidThruBDS, "DetailInfo")->IsNull())
        return;
    if (!DetailDataInspector->isVisible()) {
        ShowDetailFor();
        DetailDataInspector->show();
        return;
    }
    DetailDataInspector->hide();
    WriteDetailValues();
    // The charge is made again with the detail values.
    const int quantity = rows_.ToPayQuantity();
    // With 2 to pay, the quantity is set to 2 again, although it has not changed, so that the new
    // detail values are used. With 0 the values are only stored in the row.
    if (quantity != 0)
        RunRowCommand([this, quantity] { rows_.SetPayNowQuantity(quantity); });
}

void TQuickPayPanel::SetupClick() {
    TQuickPaySetupForm dialog(rows_.SetupItems(), this);
    if (dialog.exec() == QDialog::Accepted) {
        // The chosen items become one list text, which is both applied to the rows and handed to
        // ListChanged when a handler is set.
        const QString list = TQuickPayRows::FieldListOf(dialog.Items());
        rows_.ApplyUserList(list);
        if (ListChanged)
            ListChanged(list);
    } else {
        // After a cancel the list in force is applied again, so the steps below run on freshly
        // applied rows in both cases.
        rows_.ApplyUserList(rows_.UserList());
    }
    form_.RecalcQuickPayPaidThru();
    // RefreshGrid keeps the charge under the cursor current, so moving to the first row makes the
    // grid start at the top.
    rows_.QuickPaidThruBDS.First();
    RefreshGrid();
}
