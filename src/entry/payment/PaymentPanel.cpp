// The payment panel below the charge grids: the payment's type, source, check number, note and amount
// received, the credit boxes the engine reads when it balances the payment, and the texts over the
// payment's calculated fields with the balance label. Every value goes into the engine's payment row;
// the engine's save writes it.
#include "entry/payment/CustDuesActivityForm.h"

#include "dues/activity/CustDuesActivityDataForm.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/lookup/LookupDataModule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <functional>
#include <initializer_list>
#include <utility>

namespace {

// Builds the payment panel, shows the engine's payment row in it and hands the clerk's entries
// back to the engine. Plain fields go through WritePaymentText to SetPayment, the amount has its
// own typed and entered steps, and the credit boxes are copied into CreditChoices.
// RefreshPaymentPanel brings the row back into the controls, and refreshing_ is raised meanwhile
// so that such fills are not taken for entries. BuildPaymentPanel has to run before a refresh, and
// ReleasePaymentPanel cuts the controls off before they are destroyed.
constexpr int kAmountMaxLength = 20;

// A list whose closing is reported: the payment type's history follows the choice made in the list.
class TCloseUpComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Called after the list is hidden, also when it is dismissed without a choice, so the handler
    // has to cope with an unchanged type. Left empty, it reports nothing.
    std::function<void()> OnCloseUp;
    void hidePopup() override {
        QComboBox::hidePopup();
        if (OnCloseUp)
            OnCloseUp();
    }
};

QLabel* Caption(QWidget* parent, QGridLayout* grid, int row, int column, const QString& text, QWidget* buddy = nullptr) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The buddy gives the caption's mnemonic its target: Alt+T on "&Type:" moves the focus to the
    // type list.
    if (buddy)
        label->setBuddy(buddy);
    grid->addWidget(label, row, column);
    return label;
}

QLabel* ValueText(QWidget* parent, QGridLayout* grid, int row, int column, const char* name) {
    auto* text = new QLabel(parent);
    text->setObjectName(QString::fromLatin1(name));
    text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    text->setMinimumWidth(80);
    text->setFrameShape(QFrame::StyledPanel);
    grid->addWidget(text, row, column);
    return text;
}

// The order matters: a closed dataset is not asked whether it is empty. Methods that touch the
// payment's fields test this first.
bool PaymentRow(TCustDuesActivityDataForm& engine) { return engine.PaymentBDS.Active() && !engine.PaymentBDS.IsEmpty(); }

// A missing row, a missing field and a null value all come back as an empty string, so callers can
// put the result straight into a control.
QString PaymentString(TCustDuesActivityDataForm& engine, const char* name) {
    TField* field = PaymentRow(engine) ? engine.PaymentBDS.FindField(QString::fromLatin1(name)) : nullptr;
    return field && !field->IsNull() ? field->AsString() : QString();
}

// Selects the item of a code, adding it when the list does not offer it (a code the list's filter hides).
void SelectCode(QComboBox& list, const QString& code) {
    // The code is matched against the item data, not the text shown. An empty code finds the blank
    // first item that both fill methods add, so a payment without a type shows blank.
    int index = list.findData(code);
    if (index < 0) {
        list.addItem(code, code);
        // addItem appends, so the new item is the last one: with three items before, the count is
        // now 4 and the index 3.
        index = list.count() - 1;
    }
    list.setCurrentIndex(index);
}

}  // namespace

// Turns the label into plain words for use in messages: "Ch&k/MO #:" loses the mnemonic mark and
// then the colon, leaving "Chk/MO #". Until the panel is built, the base's caption is given.
QString TCustDuesActivityForm::CheckNumberCaption() const {
    if (!CheckNumberLabel)
        return IDuesPaymentScreen::CheckNumberCaption();
    QString caption = CheckNumberLabel->text();
    caption.remove(u'&');
    caption = caption.trimmed();
    if (caption.endsWith(u':'))
        caption.chop(1);
    return caption.trimmed();
}

void TCustDuesActivityForm::FocusCheckNumber() {
    if (CheckNoEdit && CheckNoEdit->isEnabled())
        CheckNoEdit->setFocus();
}

// isVisible() is also false while a parent is hidden, so the list does not count as available when
// its tab is not the one showing.
bool TCustDuesActivityForm::PaymentTypeLookupAvailable() const {
    return PaymentTypeLookup && PaymentTypeLookup->isVisible() && PaymentTypeLookup->isEnabled();
}

void TCustDuesActivityForm::FocusPaymentType() {
    if (PaymentTypeLookupAvailable())
        PaymentTypeLookup->setFocus();
}

// Creates the controls, lays them out as pairs of caption and value columns (0-1, 2-3, 4-5, 6-7),
// then connects them. The panel is the parent of the controls and the sheet the parent of the
// panel, so Qt deletes them together.
void TCustDuesActivityForm::BuildPaymentPanel(QWidget* sheet) {
    PaymentPanel = new QWidget(sheet);
    PaymentPanel->setObjectName(QStringLiteral("PaymentPanel"));
    auto* grid = new QGridLayout(PaymentPanel);
    grid->setContentsMargins(0, 0, 0, 0);

    // Kept in a variable of its own type because OnCloseUp is set through it below. The input
    // controls are created in the order Tab visits them by default, so moving a creation changes
    // the keyboard path.
    auto* typeLookup = new TCloseUpComboBox(PaymentPanel);
    PaymentTypeLookup = typeLookup;
    PaymentTypeLookup->setObjectName(QStringLiteral("PaymentTypeLookup"));
    PaymentTypeLookup->setMinimumWidth(140);
    PaymentSourceLookup = new QComboBox(PaymentPanel);
    PaymentSourceLookup->setObjectName(QStringLiteral("PaymentSourceLookup"));
    PaymentSourceLookup->setMinimumWidth(140);
    CheckNoEdit = new QLineEdit(PaymentPanel);
    CheckNoEdit->setObjectName(QStringLiteral("CheckNoEdit"));
    PaymentNoteEdit = new QLineEdit(PaymentPanel);
    PaymentNoteEdit->setObjectName(QStringLiteral("PaymentNoteEdit"));
    PaymentAmountEdit = new QLineEdit(PaymentPanel);
    PaymentAmountEdit->setObjectName(QStringLiteral("PaymentAmountEdit"));
    PaymentAmountEdit->setMaxLength(kAmountMaxLength);
    PaymentAmountEdit->setAlignment(Qt::AlignRight);
    // Lets the form's eventFilter see the amount edit's events before the edit handles them.
    PaymentAmountEdit->installEventFilter(this);

    CreditCheckBox = new QCheckBox(PaymentPanel);
    CreditCheckBox->setObjectName(QStringLiteral("CreditCheckBox"));
    CreditCheckBox->setToolTip(QStringLiteral("Check to use available credit or pay off previous short amount"));
    // Not shown in any layout: RestrictCB follows the payment's RESTRICTED mark, UseRestrictedCB the
    // button-state rule.
    UseRestrictedCB = new QCheckBox(QStringLiteral("Use Restr:"), PaymentPanel);
    UseRestrictedCB->setObjectName(QStringLiteral("UseRestrictedCB"));
    // An explicit hide() outlasts the showing of the panel, so the box keeps its state and its
    // place in the grid but stays out of sight until it is shown by name.
    UseRestrictedCB->hide();
    RestrictCB = new QCheckBox(QStringLiteral("Restrict"), PaymentPanel);
    RestrictCB->setObjectName(QStringLiteral("RestrictCB"));
    RestrictCB->setToolTip(QStringLiteral("Check to restrict payment from automatic application to charges"));
    RestrictCB->hide();

    Caption(PaymentPanel, grid, 0, 0, QStringLiteral("&Type:"), PaymentTypeLookup);
    grid->addWidget(PaymentTypeLookup, 0, 1);
    Caption(PaymentPanel, grid, 1, 0, QStringLiteral("Source {&w}:"), PaymentSourceLookup);
    grid->addWidget(PaymentSourceLookup, 1, 1);
    // This caption is kept in a member because CheckNumberCaption reads its text; the other
    // captions need no later access.
    CheckNumberLabel = Caption(PaymentPanel, grid, 2, 0, QStringLiteral("Ch&k/MO #:"), CheckNoEdit);
    CheckNumberLabel->setObjectName(QStringLiteral("CheckNumberLabel"));
    grid->addWidget(CheckNoEdit, 2, 1);
    Caption(PaymentPanel, grid, 3, 0, QStringLiteral("Payment Note:"), PaymentNoteEdit);
    grid->addWidget(PaymentNoteEdit, 3, 1, 1, 3);

    Caption(PaymentPanel, grid, 0, 2, QStringLiteral("A&mt Received:"), PaymentAmountEdit);
    grid->addWidget(PaymentAmountEdit, 0, 3);
    Caption(PaymentPanel, grid, 1, 2, QStringLiteral("Use Credits:"), CreditCheckBox)->setToolTip(CreditCheckBox->toolTip());
    auto* credit = new QHBoxLayout;
    credit->addWidget(CreditCheckBox);
    UsedCreditText = new QLabel(PaymentPanel);
    UsedCreditText->setObjectName(QStringLiteral("UsedCreditText"));
    UsedCreditText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    credit->addWidget(UsedCreditText, 1);
    grid->addLayout(credit, 1, 3);
    Caption(PaymentPanel, grid, 2, 2, QStringLiteral("Charges Paid:"));
    AppliedAmountText = ValueText(PaymentPanel, grid, 2, 3, "AppliedAmountText");

    Caption(PaymentPanel, grid, 0, 4, QStringLiteral("TOTAL:"));
    TransBalanceText = ValueText(PaymentPanel, grid, 0, 5, "TransBalanceText");
    Caption(PaymentPanel, grid, 1, 4, QStringLiteral("Old Cr Bal:"));
    AvailableCreditText = ValueText(PaymentPanel, grid, 1, 5, "AvailableCreditText");
    Caption(PaymentPanel, grid, 2, 4, QStringLiteral("Credit Bal:"));
    NewBalanceText = ValueText(PaymentPanel, grid, 2, 5, "NewBalanceText");
    Caption(PaymentPanel, grid, 3, 4, QStringLiteral("Restricted Bal:"));
    NewRestrictedText = ValueText(PaymentPanel, grid, 3, 5, "NewRestrictedText");

    BalanceLabel = new QLabel(PaymentPanel);
    BalanceLabel->setObjectName(QStringLiteral("BalanceLabel"));
    BalanceLabel->setAlignment(Qt::AlignCenter);
    BalanceLabel->setMinimumWidth(150);
    // Spans rows 0 and 1 over columns 6 and 7, so the "Bal Owed" pair can start no higher than row
    // 2.
    grid->addWidget(BalanceLabel, 0, 6, 2, 2);
    Caption(PaymentPanel, grid, 2, 6, QStringLiteral("Bal Owed:"));
    BalanceOwedText = ValueText(PaymentPanel, grid, 2, 7, "BalanceOwedText");
    grid->addWidget(UseRestrictedCB, 3, 6);
    grid->addWidget(RestrictCB, 3, 7);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // A sheet without a box layout still owns the panel, but then nothing places it.
    if (auto* sheetLayout = qobject_cast<QBoxLayout*>(sheet->layout()))
        sheetLayout->addWidget(PaymentPanel);

    // Not Guarded: its refresh would rewrite the text being typed.
    connect(PaymentAmountEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        // An exception must not escape into Qt's event loop. EAbort ends the entry silently; other
        // standard exceptions are shown. textEdited reports only the user's typing, so a setText
        // from the code does not come through here.
        try {
            PaymentAmountChanged(text);
        } catch (const EAbort&) {
        } catch (const std::exception& e) {
            MessageDlg(QString::fromLocal8Bit(e.what()), mtError, mbOK);
        }
    });
    // Comes on Enter as well as when the focus leaves, so one amount may be reported more than
    // once; PaymentAmountEntered drops the repeat. The tests stand outside Guarded, so a read-only
    // edit does not set it going at all.
    connect(PaymentAmountEdit, &QLineEdit::editingFinished, this, [this] {
        if (!refreshing_ && !PaymentAmountEdit->isReadOnly())
            Guarded([this] { PaymentAmountEntered(); });
    });
    connect(CheckNoEdit, &QLineEdit::editingFinished, this,
            [this] { Guarded([this] { WritePaymentText("CHECK_NUMBER", CheckNoEdit->text()); }); });
    connect(PaymentNoteEdit, &QLineEdit::editingFinished, this, [this] {
        if (!PaymentNoteEdit->isReadOnly())
            Guarded([this] { WritePaymentText("PAYMENT_NOTE", PaymentNoteEdit->text()); });
    });
    // activated reports only the user's choice, not setCurrentIndex, so the selection made by
    // RefreshPaymentPanel is not written back to the payment.
    connect(PaymentTypeLookup, &QComboBox::activated, this, [this](int index) {
        Guarded([this, index] { WritePaymentText("PAYMENT_TYPE_CODE", PaymentTypeLookup->itemData(index).toString()); });
    });
    typeLookup->OnCloseUp = [this] { Guarded([this] { PaymentTypeCloseUp(); }); };
    connect(PaymentSourceLookup, &QComboBox::activated, this, [this](int index) {
        Guarded([this, index] { WritePaymentText("PAYMENT_SOURCE_CODE", PaymentSourceLookup->itemData(index).toString()); });
    });
    // The boxes are the engine's credit choices, however they change (a click, the payment's mark).
    for (QCheckBox* box : {CreditCheckBox, UseRestrictedCB, RestrictCB})
        connect(box, &QCheckBox::toggled, this, [this] { TakeCreditChoices(); });
    // Qt sends toggled before clicked, so CreditChoices is already up to date when the click
    // handlers run. clicked does not follow setChecked, which keeps a refresh from applying credit
    // or writing the restricted mark.
    connect(CreditCheckBox, &QCheckBox::clicked, this, [this] { Guarded([this] { CreditCheckBoxClick(); }); });
    connect(UseRestrictedCB, &QCheckBox::clicked, this, [this] { Guarded([this] { UseRestrictedCBClick(); }); });
    connect(RestrictCB, &QCheckBox::clicked, this, [this] { Guarded([this] { RestrictCBClick(); }); });
    // Connecting does not report the present state, so the engine is given the boxes' starting
    // values here.
    TakeCreditChoices();
}

// --- the lists

void TCustDuesActivityForm::FillPaymentTypeLookup() {
    TClientDataSet& types = engine_->PaymentTypeClone2;
    // The old value is put back at the end instead of false: called from RefreshPaymentPanel, the
    // flag was already true and has to stay true for the rest of that refresh.
    const bool wasRefreshing = std::exchange(refreshing_, true);
    PaymentTypeLookup->clear();
    PaymentTypeLookup->addItem(QString(), QString());
    if (types.Active()) {
        for (types.First(); !types.Eof(); types.Next()) {
            const QString code = types.FieldByName(QStringLiteral("PAYMENT_TYPE_CODE"))->AsString();
            const QString description = types.FieldByName(QStringLiteral("DESCRIPTION"))->AsString();
            // The description is shown and the code is kept as item data, which is what gets
            // written to the payment. A type without a description shows its code.
            PaymentTypeLookup->addItem(description.isEmpty() ? code : description, code);
        }
    }
    refreshing_ = wasRefreshing;
}

void TCustDuesActivityForm::FillPaymentSourceLookup() {
    const bool wasRefreshing = std::exchange(refreshing_, true);
    PaymentSourceLookup->clear();
    PaymentSourceLookup->addItem(QString(), QString());
    TDMLookup* lookups = TDMLookup::Instance();
    // Without the lookup module or this lookup, the list holds just the blank item. A closed
    // source is opened here and left open.
    if (lookups && lookups->HasLookup(QStringLiteral("PaySourceLookupSDS"))) {
        TDataSet& sources = lookups->Lookup(QStringLiteral("PaySourceLookupSDS"));
        if (!sources.Active())
            sources.Open();
        for (sources.First(); !sources.Eof(); sources.Next()) {
            const QString code = sources.FieldByName(QStringLiteral("PAYMENT_SOURCE_CODE"))->AsString();
            // The description column is optional for this lookup: if it is missing or null, the
            // code is shown instead.
            TField* description = sources.FindField(QStringLiteral("DESCRIPTION"));
            const QString text = description && !description->IsNull() ? description->AsString() : code;
            PaymentSourceLookup->addItem(text, code);
        }
    }
    refreshing_ = wasRefreshing;
}

// --- showing the payment

void TCustDuesActivityForm::RefreshPaymentPanel() {
    TCustDuesActivityDataForm& e = *engine_;
    // Raised before the first control is changed, so that handlers set off by the changes write
    // nothing into the row being shown.
    const bool wasRefreshing = std::exchange(refreshing_, true);
    const bool payment = PaymentRow(e);
    TField* amount = payment ? e.PaymentBDS.FieldByName(QStringLiteral("PAYMENT_AMOUNT")) : nullptr;
    // A null amount gives an empty edit, while a stored zero is shown as an amount; the two stay
    // distinguishable.
    PaymentAmountEdit->setText(amount && !amount->IsNull() ? amount->AsCurrency().ToString(2) : QString());
    CheckNoEdit->setText(PaymentString(e, "CHECK_NUMBER"));
    PaymentNoteEdit->setText(PaymentString(e, "PAYMENT_NOTE"));
    // A filled list has at least its blank item, so it is filled from here just once. When the
    // types or sources change, the fill method has to be called directly.
    if (PaymentTypeLookup->count() == 0)
        FillPaymentTypeLookup();
    if (PaymentSourceLookup->count() == 0)
        FillPaymentSourceLookup();
    SelectCode(*PaymentTypeLookup, PaymentString(e, "PAYMENT_TYPE_CODE"));
    SelectCode(*PaymentSourceLookup, PaymentString(e, "PAYMENT_SOURCE_CODE"));
    // A change of state sends toggled, so CreditChoices follows the payment's mark even though
    // refreshing_ is set; nothing is written to the row.
    RestrictCB->setChecked(PaymentString(e, "RESTRICTED") == QLatin1String("T"));
    refreshing_ = wasRefreshing;
    ShowPaymentCalcFields();
}

void TCustDuesActivityForm::ShowPaymentCalcFields() {
    if (!TransBalanceText)
        return;
    // One copy of the balances feeds all the texts, so they come from the same calculation.
    const TPaymentBalances b = engine_->Balances();
    // Without a payment the texts are blank rather than zero.
    auto text = [&b](TMoney value) { return b.HasPayment ? value.ToString(2) : QString(); };
    TransBalanceText->setText(text(b.TransBalance));
    // The used credit is optional: unset, it shows blank even when there is a payment.
    UsedCreditText->setText(b.UsedCredit ? text(*b.UsedCredit) : QString());
    NewBalanceText->setText(text(b.NewBalance));
    AppliedAmountText->setText(text(b.AppliedAmount));
    NewRestrictedText->setText(text(b.NewRestrictedBalance));
    AvailableCreditText->setText(text(b.AvailableCredit));
    BalanceOwedText->setText(text(b.BalanceOwed));
}

void TCustDuesActivityForm::PaymentBalancesChanged(const TPaymentBalances& balances) {
    // Restricting makes sense only while there is a surplus to restrict, so the box follows each
    // new balance as well as the form's read-only state. The value texts are not touched here;
    // ShowPaymentCalcFields fills those.
    RestrictCB->setEnabled(!ReadOnly() && balances.SurplusToRestrict);
    SetBtnStates();
    SetBalanceLabel();
    UnpaidChargeGridUpdateFooter();
}

// --- the payment's fields

void TCustDuesActivityForm::WritePaymentText(const char* fieldName, const QString& value) {
    // The common gate for the plain fields: nothing is written during a refresh, on a read-only
    // form or without a payment row, so callers need not test these themselves.
    if (refreshing_ || FFormReadOnly || !PaymentRow(*engine_))
        return;
    // Compares by content, not by pointer. One member of the entry is filled per call; a new field
    // needs its own branch below, or SetPayment gets an entry with nothing set.
    const QLatin1String name(fieldName);
    TPaymentEntry entry;
    if (name == QLatin1String("PAYMENT_TYPE_CODE"))
        entry.PaymentType = value;
    else if (name == QLatin1String("PAYMENT_SOURCE_CODE"))
        entry.PaymentSource = value;
    else if (name == QLatin1String("CHECK_NUMBER"))
        entry.CheckNumber = value;
    else if (name == QLatin1String("PAYMENT_NOTE"))
        entry.Note = value;
    else if (name == QLatin1String("RESTRICTED"))  // the payment's own mark follows its box
        entry.Restricted = value == QLatin1String("T");
    engine_->SetPayment(entry);
}

void TCustDuesActivityForm::PaymentAmountChanged(const QString& text) {
    TClientDataSet& payment = engine_->PaymentBDS;
    // Runs on each keystroke and so asks for a row already in edit state; typing alone does not
    // start an edit here.
    if (refreshing_ || PaymentAmountEdit->isReadOnly() || !PaymentRow(*engine_) || !payment.IsEditing())
        return;
    // A lone minus sign is the start of a negative amount, not an amount.
    if (text == QLatin1String("-"))
        return;
    const QString trimmed = text.trimmed();
    // An emptied edit counts as the default TMoney(), not as bad text. Typing "-5" passes the lone
    // "-" by and takes the amount at the second key.
    const std::optional<TMoney> amount = trimmed.isEmpty() ? std::optional<TMoney>(TMoney()) : TMoney::Parse(trimmed);
    // Text that is no amount yet is refused when the edit is left.
    if (!amount)
        return;
    // Remembers that the engine took a typed amount, so that PaymentAmountEntered completes it
    // when the edit is left.
    if (engine_->TypeAmountReceived(*amount))
        amountTyped_ = true;
}

void TCustDuesActivityForm::PaymentAmountEntered() {
    TClientDataSet& payment = engine_->PaymentBDS;
    if (!PaymentRow(*engine_))
        return;
    const QString text = PaymentAmountEdit->text().trimmed();
    const std::optional<TMoney> amount = text.isEmpty() ? std::optional<TMoney>(TMoney()) : TMoney::Parse(text);
    // Thrown before amountTyped_ is cleared, so the corrected text still counts as typed.
    if (!amount)
        throw EDatabaseError(QStringLiteral("'%1' is not a valid amount.").arg(text));
    TField* field = payment.FieldByName(QStringLiteral("PAYMENT_AMOUNT"));
    // Typing may already have put the amount into the row. If 75 was typed over 50 and the row
    // holds 75 by now, the comparison below would see no change and skip EnterAmountReceived; the
    // flag prevents that. Reading it clears it, so a second report of the same entry ends below.
    const bool typed = std::exchange(amountTyped_, false);
    // A null field does not count as unchanged: leaving an empty edit over a null amount enters
    // the default TMoney().
    if (!typed && !field->IsNull() && field->AsCurrency() == *amount)
        return;
    engine_->EnterAmountReceived(*amount);
}

void TCustDuesActivityForm::PaymentAmountSpaceReleased() {
    if (PaymentAmountEdit->isReadOnly() || !PaymentRow(*engine_))
        return;
    const TMoney amount = engine_->ReceiveAppliedAmount();
    // Nothing was typed, but the amount came from the engine, so leaving the edit must still run
    // EnterAmountReceived.
    amountTyped_ = true;
    const bool wasRefreshing = std::exchange(refreshing_, true);
    PaymentAmountEdit->setText(amount.ToString(2));
    refreshing_ = wasRefreshing;
}

void TCustDuesActivityForm::PaymentTypeCloseUp() {
    if (refreshing_ || FFormReadOnly || !PaymentRow(*engine_))
        return;
    // The list may close before it reports the choice: the history takes the type shown.
    WritePaymentText("PAYMENT_TYPE_CODE", PaymentTypeLookup->currentData().toString());
    TClientDataSet& paid = engine_->PaidChargeBDS;
    // The history is recorded per paid charge, so there is nothing to do without member history or
    // paid charges.
    if (!engine_->DoMemberHistory || !paid.Active() || paid.IsEmpty())
        return;
    // The loop moves the dataset's current charge; the bookmark puts it back, so the next command
    // works on the same charge as before.
    const TBookmark back = paid.GetBookmark();
    for (paid.First(); !paid.Eof(); paid.Next())
        engine_->RecordPaymentHistory(paid);
    paid.GotoBookmark(back);
}

// Has to run while the form and its controls still exist. Controls not yet created are skipped.
// The check boxes are left connected, since hiding a box neither toggles nor clicks it.
void TCustDuesActivityForm::ReleasePaymentPanel() {
    // Hiding the list in the base's destruction closes it up: that is no choice of the clerk's.
    if (auto* typeLookup = dynamic_cast<TCloseUpComboBox*>(PaymentTypeLookup))
        typeLookup->OnCloseUp = nullptr;
    // Hiding a focused edit there finishes its editing: that is no entry of the clerk's either.
    for (QObject* control : std::initializer_list<QObject*>{PaymentAmountEdit, CheckNoEdit, PaymentNoteEdit,
                                                            PaymentTypeLookup, PaymentSourceLookup})
        if (control)
            QObject::disconnect(control, nullptr, this, nullptr);
}

// --- the credit boxes

bool TCustDuesActivityForm::CreditChecked() const { return CreditCheckBox && CreditCheckBox->isChecked(); }
// False before the box exists, like its two neighbours, so the choices can be read at any stage of
// the form's building.
bool TCustDuesActivityForm::UseRestrictedChecked() const { return UseRestrictedCB && UseRestrictedCB->isChecked(); }
bool TCustDuesActivityForm::RestrictChecked() const { return RestrictCB && RestrictCB->isChecked(); }

// The values are positional: use credit, use restricted, restrict. The UseCredit calls below pass
// them in the same order.
void TCustDuesActivityForm::TakeCreditChoices() {
    if (engine_)
        engine_->CreditChoices = {CreditChecked(), UseRestrictedChecked(), RestrictChecked()};
}

void TCustDuesActivityForm::CreditCheckBoxClick() {
    // The two credit boxes exclude each other. Clearing the other one sends toggled but not
    // clicked, so its click handler does not answer back, and UseCredit gets the settled pair:
    // with both on after this click, it receives true, false and the restrict mark.
    if (CreditCheckBox->isChecked() && UseRestrictedCB->isChecked())
        UseRestrictedCB->setChecked(false);
    if (engine_)
        engine_->UseCredit({CreditChecked(), UseRestrictedChecked(), RestrictChecked()});
}

void TCustDuesActivityForm::UseRestrictedCBClick() {
    // The mirror of CreditCheckBoxClick: the box just clicked wins and the other is cleared before
    // the engine is told.
    if (UseRestrictedCB->isChecked() && CreditCheckBox->isChecked())
        CreditCheckBox->setChecked(false);
    if (engine_)
        engine_->UseCredit({CreditChecked(), UseRestrictedChecked(), RestrictChecked()});
}

void TCustDuesActivityForm::RestrictCBClick() {
    WritePaymentText("RESTRICTED", RestrictCB->isChecked() ? QStringLiteral("T") : QStringLiteral("F"));
    TCustDuesActivityDataForm& e = *engine_;
    // The mark is written first so that the recalculation sees it. Recalc is left out on a hidden
    // form, during a refresh, inside the engine's save point, or while either charge dataset is
    // closed.
    if (isVisible() && !refreshing_ && !e.InsidePaymentSavePoint && e.UnpaidChargeBDS.Active() &&
        e.PaidChargeBDS.Active())
        e.Recalc();
}
