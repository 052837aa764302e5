// The popup menu of the charge grids and the Payment tab, the charge-item keys of the grids and the
// splitter between the grids.
#include "entry/payment/CustDuesActivityForm.h"

#include "dues/activity/CustDuesActivityDataForm.h"
#include "framework/scaling/DPIUtil.h"
#include "platform/data/Field.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QShortcut>
#include <QSplitter>
#include <QTableWidget>

namespace {

// Serves both charge grids and the Payment tab with one shared popup menu, shows a charge's items
// and keeps the splitter's sizes. ShowPaymentPopup has PreparePaymentPopup fit the menu to the
// widget clicked before it appears, moving the engine's datasets to the grids' current charges so
// that flags and commands refer to the same charge. ViewChargeItems is reached from the menu,
// Ctrl+V and a double click. The grids, the sheet and the splitter have to exist before
// BuildPaymentPopupMenu runs.
struct TFlagName {
    int bit;
    const char* name;
};
// Names for single bits of CONTROL_FLAG, listed in the order the submenu shows them. A bit without
// an entry here is not shown.
const TFlagName kChargeProperties[] = {
    {0x2, "Cannot Edit"},
    {0x4, "Cannot Delete"},
    {0x20, "Cannot Pay In This Activity"},
    {0x400, "Partial Payment Allowed"},
    {0x1000, "Dues Dates Can Skip"},
    {0x8000, "Must Be Paid Now For Activity"},
    {0x10000, "Created By Activity"},
    {0x20000, "Unit Cost Can Be Edited"},
    {0x40000, "Priority Charge (must be paid before non-priority)"},
};
// The same bit as "Partial Payment Allowed" in the table; the two have to stay equal.
constexpr int kPartialPaymentFlag = 0x400;
// This height and the two minimums below are base values, put through ScaleToZoom where they are
// used.
constexpr int kUnpaidPanelDefaultHeight = 150;
constexpr int kUnpaidPanelMinimum = 186;
constexpr int kPaidPanelMinimum = 109;
constexpr int kPaidPanelTabMargin = 50;

// Runs a function on every left press of a widget (the splitter's handle: the sizes before a drag).
class TPressWatcher : public QObject {
public:
    // The watched widget is the watcher's parent and deletes it, so the creator need not keep a
    // pointer.
    TPressWatcher(QWidget& widget, std::function<void()> onPress) : QObject(&widget), onPress_(std::move(onPress)) {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress)
            onPress_();
        // The press is only observed: returning false passes it on, and the splitter handle can
        // still start its drag.
        return false;
    }

private:
    std::function<void()> onPress_;
};

// No current charge reads as 0, which means no bit set: no property names and no partial payment.
int CurrentFlag(TClientDataSet& charges) {
    if (!charges.Active() || charges.IsEmpty())
        return 0;
    return charges.FieldByName(QStringLiteral("CONTROL_FLAG"))->AsInteger();
}

}  // namespace

// Example: 0x402 has bits 0x2 and 0x400 set and gives "Cannot Edit" and "Partial Payment Allowed";
// 0 gives an empty list.
QStringList TCustDuesActivityForm::ChargePropertyNames(int controlFlag) {
    QStringList names;
    for (const TFlagName& flag : kChargeProperties)
        if (controlFlag & flag.bit)
            names << QString::fromLatin1(flag.name);
    return names;
}

void TCustDuesActivityForm::BuildPaymentPopupMenu() {
    PaymentPopupMenu = new QMenu(this);
    PaymentPopupMenu->setObjectName(QStringLiteral("PaymentPopupMenu"));
    ChargePropertiesMenu = new QMenu(QStringLiteral("Charge Properties"), PaymentPopupMenu);
    // The action standing for the submenu is kept, since showing, hiding and greying the entry go
    // through it.
    ChargePropertiesItem = PaymentPopupMenu->addMenu(ChargePropertiesMenu);
    // The command is captured by copy because the action runs it long after this helper has
    // returned. Guarded wraps every command added this way.
    auto item = [this](const QString& text, std::function<void()> command) {
        QAction* action = PaymentPopupMenu->addAction(text);
        connect(action, &QAction::triggered, this, [this, command] { Guarded(command); });
        return action;
    };
    AddChargeByDescriptionItem = item(QStringLiteral("Add New Charge by Description"), [this] { AddChargeByDescription(); });
    PaymentPopupMenu->addSeparator();
    AutoPayItem = item(QStringLiteral("Auto Pay"), [this] {
        if (!FFormReadOnly)
            PayAllButtonClick();
    });
    AutoApplyItem = item(QStringLiteral("Auto Apply"), [this] {
        if (!FFormReadOnly)
            AutoApplyButtonClick();
    });
    UnpayAllItem = item(QStringLiteral("Unpay All"), [this] {
        if (!FFormReadOnly)
            UnpayAllButtonClick();
    });
    ChargeItemsSeparator = PaymentPopupMenu->addSeparator();
    // Two entries share one text, one per grid. PreparePaymentPopup hides both and then shows at
    // most the one of the grid clicked.
    ViewUnpaidChargeItemsItem = item(QStringLiteral("View Charge Items"), [this] { ViewChargeItems(true); });
    ViewPaidChargeItemsItem = item(QStringLiteral("View Charge Items"), [this] { ViewChargeItems(false); });
    PayPartOfChargeItem = item(QStringLiteral("Pay Part of Charge"), [this] { PayPartOfCharge(); });
    RemoveRemainderItem = item(QStringLiteral("Remove Remainder of Charge"), [this] { RemoveRemainderOfCharge(); });
    PaymentPopupMenu->addSeparator();
    NewPaymentItem = item(QStringLiteral("New Payment"), [this] { NewTransButtonClick(nullptr); });
    FindPaymentItem = item(QStringLiteral("Find Payment"), [this] { FindTransButtonClick(); });
    PaymentPopupMenu->addSeparator();
    ResetSplitScreenItem = item(QStringLiteral("Reset Split Screen to Default"), [this] { ResetSplitScreenToDefault(); });

    for (QWidget* source : {static_cast<QWidget*>(UnpaidChargeGrid), static_cast<QWidget*>(PaidChargeGrid), PaymentSheet}) {
        source->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(source, &QWidget::customContextMenuRequested, this, [this, source](const QPoint& at) {
            // A scroll area reports the position relative to its viewport, so a grid's point is
            // mapped from there; mapped from the grid itself, the menu would be off by the
            // headers. The plain sheet maps its own point.
            auto* view = qobject_cast<QAbstractScrollArea*>(source);
            ShowPaymentPopup(source, view ? view->viewport()->mapToGlobal(at) : source->mapToGlobal(at));
        });
    }
    // Handle 1 is the one between the two panels; Qt keeps handle 0 hidden. The sizes are noted at
    // the press, before a drag changes them.
    new TPressWatcher(*ChargeSplitter->handle(1), [this] { lastChargeSplit_ = ChargeSplitter->sizes(); });
    // Ctrl+V and a double click show the charge items of the grid's current charge.
    for (QTableWidget* grid : {UnpaidChargeGrid, PaidChargeGrid}) {
        const bool unpaid = grid == UnpaidChargeGrid;
        // WidgetShortcut limits the key to the focused grid, so Ctrl+V still pastes in the edits.
        auto* items = new QShortcut(QKeySequence(QStringLiteral("Ctrl+V")), grid, nullptr, nullptr, Qt::WidgetShortcut);
        connect(items, &QShortcut::activated, this, [this, unpaid] { Guarded([this, unpaid] { ViewChargeItems(unpaid); }); });
        // The unpaid grid's delete and pay columns are left out, so a quick double click there
        // does not also open the items.
        connect(grid, &QTableWidget::cellDoubleClicked, this, [this, unpaid](int, int column) {
            if (unpaid && (column == kUnpaidDeleteColumn || column == kUnpaidPayColumn))
                return;
            Guarded([this, unpaid] { ViewChargeItems(unpaid); });
        });
    }
}

void TCustDuesActivityForm::PreparePaymentPopup(QWidget* source) {
    // The entries tied to a grid's charge start hidden; the Payment tab matches neither branch
    // below and leaves them so.
    ViewUnpaidChargeItemsItem->setVisible(false);
    ViewPaidChargeItemsItem->setVisible(false);
    PayPartOfChargeItem->setVisible(false);
    ChargeItemsSeparator->setVisible(false);
    // A closed or blocked transaction keeps the rest as it is (the commands refuse on their own).
    if (!PaymentPopupEnabled && !engine_->SysdbaOverrideRules)
        return;
    // The menu speaks of the grids' current charges.
    if (const int id = CurrentUnpaidChargeID(); id && engine_->UnpaidChargeBDS.Active())
        engine_->UnpaidChargeBDS.Locate(QStringLiteral("CHARGE_TABLE_ID"), id);
    // An id of 0 means the grid has no current charge, and the dataset then stays where it is. The
    // flags below are read only after this step.
    if (const int id = CurrentPaidChargeID(); id && engine_->PaidChargeBDS.Active())
        engine_->PaidChargeBDS.Locate(QStringLiteral("CHARGE_TABLE_ID"), id);
    if (source == UnpaidChargeGrid) {
        const int flag = CurrentFlag(engine_->UnpaidChargeBDS);
        ChargePropertiesItem->setVisible(true);
        AddChargeByDescriptionItem->setVisible(true);
        const bool partial = (flag & kPartialPaymentFlag) != 0;
        PayPartOfChargeItem->setVisible(partial);
        const bool items = engine_->HasMultipleChargeItems(true);
        ViewUnpaidChargeItemsItem->setVisible(items);
        // The separator appears only when an entry of its group does, here for a partial payment
        // or several items.
        ChargeItemsSeparator->setVisible(partial || items);
        RemoveRemainderItem->setVisible(partial);
    } else if (source == PaidChargeGrid) {
        ChargePropertiesItem->setVisible(false);
        AddChargeByDescriptionItem->setVisible(false);
        RemoveRemainderItem->setVisible(false);
        const bool items = engine_->HasMultipleChargeItems(false);
        ViewPaidChargeItemsItem->setVisible(items);
        ChargeItemsSeparator->setVisible(items);
    }
    // The names belong to the charge last clicked, so the submenu is emptied and rebuilt each
    // time.
    ChargePropertiesMenu->clear();
    for (const QString& name : ChargePropertyNames(CurrentFlag(engine_->UnpaidChargeBDS)))
        ChargePropertiesMenu->addAction(name);
    // A charge without named flags leaves the submenu empty, and its entry is greyed.
    ChargePropertiesItem->setEnabled(!ChargePropertiesMenu->isEmpty());
}

void TCustDuesActivityForm::ShowPaymentPopup(QWidget* source, const QPoint& globalPos) {
    // Has to come first: popup() shows the menu as it stands and returns without waiting for a
    // choice.
    PreparePaymentPopup(source);
    PaymentPopupMenu->popup(globalPos);
}

void TCustDuesActivityForm::ViewChargeItems(bool unpaid) {
    TClientDataSet& charges = unpaid ? engine_->UnpaidChargeBDS : engine_->PaidChargeBDS;
    if (!charges.Active() || charges.IsEmpty())
        return;
    // Moves the dataset to the grid's row, since ShowChargeItems is handed the dataset and not an
    // id.
    if (const int id = unpaid ? CurrentUnpaidChargeID() : CurrentPaidChargeID())
        charges.Locate(QStringLiteral("CHARGE_TABLE_ID"), id);
    // The items of a paid charge are only shown.
    engine_->ShowChargeItems(unpaid && !FFormReadOnly, charges);
}

// --- the splitter

bool TCustDuesActivityForm::ChargeSplitAllowed(int unpaidHeight, int paidHeight) const {
    // With an unscaled zoom and a sheet 400 high, 200 over 190 is allowed: 200 reaches 186, and
    // 190 lies between 109 and 350. 180 over 210 is refused because the unpaid panel falls below
    // 186.
    return unpaidHeight >= ScaleToZoom(kUnpaidPanelMinimum) && paidHeight >= ScaleToZoom(kPaidPanelMinimum) &&
           paidHeight <= PaymentSheet->contentsRect().height() - kPaidPanelTabMargin;
}

void TCustDuesActivityForm::ResetSplitScreenToDefault() {
    const QList<int> sizes = ChargeSplitter->sizes();
    const int total = sizes.size() == 2 ? sizes[0] + sizes[1] : ChargeSplitter->height();
    const int unpaid = ScaleToZoom(kUnpaidPanelDefaultHeight);
    // The total is kept and the paid grid takes the rest: 300 and 200 ask for 150 and 350 when
    // unscaled. A total below the default height gives the paid side 0, not a negative size.
    ChargeSplitter->setSizes({unpaid, std::max(0, total - unpaid)});
    // Read back from the splitter, which may adjust the sizes asked for to the panels' own limits.
    lastChargeSplit_ = ChargeSplitter->sizes();
}
