// Dragging a charge from one charge grid onto the other: unpaid onto paid pays it, paid onto unpaid
// unpays it. The gesture is tracked on the grids' viewports (press, a move of the drag distance,
// release over the other grid) rather than through the platform's drag service, which the offscreen
// and some embedded platforms do not provide.
#include "entry/payment/CustDuesActivityForm.h"

#include "dues/activity/CustDuesActivityDataForm.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTableWidget>

namespace {

class TChargeDragFilter : public QObject {
public:
    TChargeDragFilter(TCustDuesActivityForm& form, QTableWidget& unpaid, QTableWidget& paid)
        : QObject(&form), form_(form), unpaid_(unpaid), paid_(paid) {
        setObjectName(QStringLiteral("ChargeDragFilter"));
        unpaid_.viewport()->installEventFilter(this);
        paid_.viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        QTableWidget* grid = watched == unpaid_.viewport() ? &unpaid_ : watched == paid_.viewport() ? &paid_ : nullptr;
        if (!grid)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            Forget();
            if (mouse->button() != Qt::LeftButton || !form_.MayStartChargeDrag(*grid, mouse->position().toPoint()))
                return false;
            const int row = grid->rowAt(mouse->position().toPoint().y());
            source_ = grid;
            chargeTableID_ = grid->item(row, 0)->data(Qt::UserRole).toInt();
            pressedAt_ = mouse->globalPosition().toPoint();
            return false;  // the grid makes the pressed row current
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!source_)
                return false;
            if (!(mouse->buttons() & Qt::LeftButton)) {
                Forget();
                return false;
            }
            if (!dragging_ &&
                (mouse->globalPosition().toPoint() - pressedAt_).manhattanLength() >= TCustDuesActivityForm::kChargeDragDistance) {
                dragging_ = true;
                QApplication::setOverrideCursor(Qt::DragMoveCursor);
            }
            // While a charge is held the grid does not move its selection under the pointer.
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!source_ || mouse->button() != Qt::LeftButton)
                return false;
            const bool dropped = dragging_;
            QPointer<QTableWidget> source = source_;
            const int charge = chargeTableID_;
            const QPoint at = mouse->globalPosition().toPoint();
            Forget();
            if (!dropped)
                return false;
            QTableWidget* target = Over(paid_, at) ? &paid_ : Over(unpaid_, at) ? &unpaid_ : nullptr;
            if (target && source)
                form_.ChargeDropped(*source, *target, charge);
            return true;
        }
        default:
            return false;
        }
    }

private:
    static bool Over(QTableWidget& grid, const QPoint& global) {
        return grid.isVisible() && grid.viewport()->rect().contains(grid.viewport()->mapFromGlobal(global));
    }
    void Forget() {
        if (dragging_)
            QApplication::restoreOverrideCursor();
        dragging_ = false;
        source_ = nullptr;
        chargeTableID_ = 0;
    }

    TCustDuesActivityForm& form_;
    QTableWidget& unpaid_;
    QTableWidget& paid_;
    QPointer<QTableWidget> source_;
    int chargeTableID_ = 0;
    QPoint pressedAt_;
    bool dragging_ = false;
};

}  // namespace

void TCustDuesActivityForm::InstallChargeDrag() { new TChargeDragFilter(*this, *UnpaidChargeGrid, *PaidChargeGrid); }

void TCustDuesActivityForm::RemoveChargeDrag() {
    // The grids' viewports report their own destruction: the filter goes before the grids do.
    delete findChild<QObject*>(QStringLiteral("ChargeDragFilter"), Qt::FindDirectChildrenOnly);
}

bool TCustDuesActivityForm::MayStartChargeDrag(QTableWidget& grid, const QPoint& viewportPos) const {
    if (FFormReadOnly)
        return false;
    const int row = grid.rowAt(viewportPos.y());
    const int column = grid.columnAt(viewportPos.x());
    if (row < 0 || !grid.item(row, 0))
        return false;
    // The unpaid grid's Delete and Pay cells are buttons, not handles.
    if (&grid == UnpaidChargeGrid && (column == kUnpaidDeleteColumn || column == kUnpaidPayColumn))
        return false;
    TClientDataSet& charges = &grid == UnpaidChargeGrid ? engine_->UnpaidChargeBDS : engine_->PaidChargeBDS;
    return charges.Active() && (!charges.IsEmpty() || charges.IsEditing());
}

void TCustDuesActivityForm::ChargeDropped(QTableWidget& source, QTableWidget& target, int chargeTableID) {
    if (&source == &target || FFormReadOnly)
        return;
    if (&source == UnpaidChargeGrid) {
        if (!SelectUnpaidCharge(chargeTableID))
            return;
        Guarded([this] { PayCurrentCharge(); });
        return;
    }
    if (!SelectPaidCharge(chargeTableID))
        return;
    Guarded([this, chargeTableID] {
        TClientDataSet& paid = engine_->PaidChargeBDS;
        if (!paid.Active() || !paid.Locate(QStringLiteral("CHARGE_TABLE_ID"), chargeTableID))
            return;
        engine_->ValidatePaidChargeForUnPayment();
        engine_->Unpaycharge();
    });
}
