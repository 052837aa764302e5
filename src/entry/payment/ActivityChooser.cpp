/*
 * Holds the factory that screens without their own chooser factory fall back on, and implements
 * the least chooser, a single label in the choice panel. The label's text is rebuilt from the
 * engine's open transaction on construction, on entering the Activity tab and whenever a
 * transaction is opened or closed. The chooser keeps no copy of the activity, only the lock flag.
 */
#include "entry/payment/ActivityChooser.h"

#include "dues/activity/CustDuesActivityDataForm.h"
#include "entry/payment/CustDuesActivityForm.h"
#include "platform/data/Field.h"

#include <QLabel>
#include <QVBoxLayout>

IActivityChooser::~IActivityChooser() = default;

namespace {
// The static is created on first use, so a library may install its factory during its own
// start-up, whatever the initialisation order. Until then the function is empty and must be tested
// before it is called.
TActivityChooserFactory& DefaultFactory() {
    static TActivityChooserFactory factory;
    return factory;
}
}  // namespace

void SetDefaultActivityChooserFactory(TActivityChooserFactory factory) { DefaultFactory() = std::move(factory); }

const TActivityChooserFactory& DefaultActivityChooserFactory() { return DefaultFactory(); }

TDefaultActivityChooser::TDefaultActivityChooser(TCustDuesActivityForm& screen, QWidget* choicePanel)
    : screen_(screen), label_(new QLabel(choicePanel)) {
    label_->setObjectName(QStringLiteral("ActivityChoiceLabel"));
    label_->setWordWrap(true);
    if (!choicePanel->layout())
        new QVBoxLayout(choicePanel);
    choicePanel->layout()->addWidget(label_);
    // Reads the engine through the screen, so the screen's engine must exist before the chooser is
    // made.
    TransactionOpened();
}

// The label is also a child of the choice panel, so the chooser has to go before the panel does.
TDefaultActivityChooser::~TDefaultActivityChooser() { delete label_; }

void TDefaultActivityChooser::RevertActivity() {
    TCustDuesActivityDataForm& engine = screen_.Engine();
    engine.RevertCachedChanges();
    // Recalculates after the revert, so that the totals follow the restored rows; with the
    // payments closed there is nothing to work on.
    if (engine.PaymentBDS.Active())
        engine.Recalc();
}

void TDefaultActivityChooser::SetActivityLocked(bool locked) {
    locked_ = locked;
    label_->setEnabled(!locked);
}

void TDefaultActivityChooser::TransactionOpened() {
    // A new transaction's activity starts unlocked; the read-only rule locks it again when it applies.
    SetActivityLocked(false);
    TCustDuesActivityDataForm& engine = screen_.Engine();
    if (!engine.TransactionBDS.Active() || engine.TransactionBDS.IsEmpty()) {
        label_->setText(QString());
        return;
    }
    // A new transaction has the default activity until one is chosen.
    QString code = engine.TransactionBDS.FieldByName(QStringLiteral("ACTIVITY_CODE"))->AsString();
    if (code.isEmpty())
        code = engine.DefaultActivityCode();
    QString description;
    if (engine.ActivityTypeBDS.Active())
        description = engine.ActivityTypeBDS.Lookup(QStringLiteral("ACTIVITY_CODE"), code, QStringLiteral("DESCRIPTION"))
                          .toString();
    // Both values are filled in one pass, so a percent sign in the code is not taken for a
    // placeholder. With no description, code "AB" gives "Activity: AB", the trailing blank
    // trimmed.
    label_->setText(QStringLiteral("Activity: %1 %2").arg(code, description).trimmed());
}

void TDefaultActivityChooser::ResizeToPanel(const QSize& size) { label_->setMaximumWidth(qMax(0, size.width())); }
