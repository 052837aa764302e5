// The drop-down list of the charge-code box above the unpaid grid: while the clerk types, it offers
// the member's standard charge codes (code, description, whether the user enters the cost) that start
// with what was typed; Down opens the whole list. Choosing a code adds its charge as Enter in the box
// does. Scrolling through the list changes nothing: only a choice adds a charge.
#include "entry/payment/CustDuesActivityForm.h"

#include "dues/activity/CustDuesActivityDataForm.h"
#include "platform/data/ClientDataSet.h"

#include <QCompleter>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>

namespace {

class TChargeCodeBoxFilter : public QObject {
public:
    TChargeCodeBoxFilter(TCustDuesActivityForm& form, QLineEdit& box) : QObject(&form), form_(form), box_(box) {
        box_.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            form_.FillChargeCodeDropDown();
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            QCompleter* completer = box_.completer();
            if (key->key() == Qt::Key_Down && completer && !completer->popup()->isVisible()) {
                form_.FillChargeCodeDropDown();
                completer->setCompletionPrefix(box_.text());
                completer->complete();
                return true;
            }
        }
        return false;
    }

private:
    TCustDuesActivityForm& form_;
    QLineEdit& box_;
};

}  // namespace

void TCustDuesActivityForm::InstallChargeCodeDropDown() {
    ChargeCodeModel = new QStandardItemModel(0, 3, this);
    ChargeCodeModel->setHorizontalHeaderLabels(
        {QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("User Inputs Cost")});
    auto* completer = new QCompleter(ChargeCodeModel, this);
    completer->setObjectName(QStringLiteral("ChargeCodeCompleter"));
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    completer->setCompletionColumn(0);
    auto* list = new QTreeView;
    list->setObjectName(QStringLiteral("ChargeCodeList"));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->header()->setStretchLastSection(false);
    completer->setPopup(list);
    list->setMinimumWidth(420);
    list->setColumnWidth(0, 70);
    list->setColumnWidth(1, 260);
    list->setColumnWidth(2, 80);
    ChargeTypeLookup->setCompleter(completer);
    connect(completer, qOverload<const QString&>(&QCompleter::activated), this, [this](const QString& code) {
        const QString chosen = code.trimmed().toUpper();
        if (!chosen.isEmpty())
            Guarded([this, chosen] { AddChargeByCode(chosen); });
    });
    new TChargeCodeBoxFilter(*this, *ChargeTypeLookup);
}

void TCustDuesActivityForm::FillChargeCodeDropDown() {
    if (!ChargeCodeModel || !engine_)
        return;
    ChargeCodeModel->removeRows(0, ChargeCodeModel->rowCount());
    TCustDuesActivityDataForm& e = *engine_;
    TClientDataSet& types = e.ChargeTypeCloneForLookup;
    if (!types.Active())
        return;
    // The member's standard charges only, as the description lookup offers them first.
    e.ShowAllCharges = false;
    e.ApplyChargeTypeLookupFilter();
    for (int i = 1; i <= types.ViewCount(); ++i)
        types.PeekRecord(i, [&] {
            QList<QStandardItem*> row;
            for (const char* field : {"CHARGE_CODE", "DESCRIPTION", "USER_INPUTS_COST"}) {
                TField* f = types.FindField(QString::fromLatin1(field));
                auto* item = new QStandardItem(f ? f->AsString() : QString());
                item->setEditable(false);
                row << item;
            }
            ChargeCodeModel->appendRow(row);
        });
    ChargeCodeModel->sort(0);
}

void TCustDuesActivityForm::ChargeCodeEntered() {
    const QString code = ChargeTypeLookup->text().trimmed().toUpper();
    if (code.isEmpty())
        return;
    QCompleter* completer = ChargeTypeLookup->completer();
    const bool listOpen = completer && completer->popup()->isVisible();
    if (!listOpen || !completer->popup()->currentIndex().isValid()) {
        if (listOpen)
            completer->popup()->hide();
        Guarded([this, code] { AddChargeByCode(code); });
        return;
    }
    // Enter on a code of the open list can reach the box before the list makes its choice: the
    // choice adds the charge; the typed code counts only when no choice came.
    const int addsBefore = chargeCodeAdds_;
    QTimer::singleShot(0, this, [this, addsBefore, code] {
        if (chargeCodeAdds_ == addsBefore)
            Guarded([this, code] { AddChargeByCode(code); });
    });
}
