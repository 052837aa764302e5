/*
 * Lets the user pay part of the current unpaid charge and passes the accepted amount to the split_
 * callback. The constructor reads the engine's current unpaid row, fills the labels and the
 * default amount, then takes save points and loads the past payments. OK checks the amount, calls
 * split_ and closes, and the destructor releases the save points. Leaving through reject rolls
 * them back instead; marked_ tells whether that is still to be done. The unpaid row must stay
 * current while the dialog is open, because OK reads the balance from it again.
 */
#include "entry/payment/SplitChargeForm.h"

#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/activity/DuesFields.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// The most a part may be: the charge's amount, with the tolerance of equal amounts.

QTableWidget* DetailGrid(QWidget* parent, const char* name, std::initializer_list<const char*> titles) {
    auto* grid = new QTableWidget(0, int(titles.size()), parent);
    grid->setObjectName(QString::fromLatin1(name));
    QStringList labels;
    for (const char* title : titles)
        labels << QString::fromLatin1(title);
    grid->setHorizontalHeaderLabels(labels);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    // Every column in sight: the columns share the grid's width, and the grid (with the dialog) is
    // never narrower than their titles.
    QHeaderView* header = grid->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    // The frame counts twice, for the left and the right edge; the loop adds the room each header
    // section asks for.
    int width = 2 * grid->frameWidth();
    for (int column = 0; column < grid->columnCount(); ++column)
        width += header->sectionSizeHint(column);
    grid->setMinimumWidth(width);
    return grid;
}

}  // namespace

TSplitchargeForm::TSplitchargeForm(TCustDuesActivityDataForm& engine, TSplit split, QWidget* parent)
    : QDialog(parent), engine_(engine), split_(std::move(split)) {
    setObjectName(QStringLiteral("SplitchargeForm"));
    setWindowTitle(QStringLiteral("Pay a Portion of the Charge"));
    auto* layout = new QFormLayout(this);
    TClientDataSet& unpaid = engine_.UnpaidChargeBDS;
    // A column the data set lacks, or a null, shows as 0.00 instead of raising an error.
    auto text = [&](const char* field) {
        TField* f = unpaid.FindField(QString::fromLatin1(field));
        return f && !f->IsNull() ? f->AsCurrency().ToString(2) : QStringLiteral("0.00");
    };
    TField* date = unpaid.FindField(QStringLiteral("CHARGE_DATE"));
    OriginalDateLabel = new QLabel(date && !date->IsNull() ? date->AsDate().toString(QStringLiteral("MM/dd/yyyy")) : QString(), this);
    OriginalAmountLabel = new QLabel(text("MASTER_CHARGE_AMOUNT"), this);
    PriorPaymentsLabel = new QLabel(text("PAID_AMOUNT"), this);
    // The adjustments are read from CHARGE_UNIT_COST and the balance from CHARGE_AMOUNT, while the
    // original amount has a field of its own.
    AdjustmentsLabel = new QLabel(text("CHARGE_UNIT_COST"), this);
    CurrentBalanceLabel = new QLabel(text("CHARGE_AMOUNT"), this);
    layout->addRow(QStringLiteral("Original Charge Date:"), OriginalDateLabel);
    layout->addRow(QStringLiteral("Original Charge Amount:"), OriginalAmountLabel);
    layout->addRow(QStringLiteral("Prior Payments:"), PriorPaymentsLabel);
    layout->addRow(QStringLiteral("Adjustments:"), AdjustmentsLabel);
    layout->addRow(QStringLiteral("Current Balance:"), CurrentBalanceLabel);
    PayAmountDBEdit = new QLineEdit(this);
    PayAmountDBEdit->setObjectName(QStringLiteral("PayAmountDBEdit"));
    // Digits with at most two decimals: 12, 12.5 and .50 can be typed, 12.345 and -5 cannot. Empty
    // text passes too, and OKButtonClick deals with it.
    PayAmountDBEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*(\\.[0-9]{0,2})?")), PayAmountDBEdit));
    layout->addRow(QStringLiteral("Amount to Pay Now:"), PayAmountDBEdit);
    ShowDetailCheck = new QCheckBox(QStringLiteral("Show Detail"), this);
    ShowDetailCheck->setObjectName(QStringLiteral("ShowDetailCheck"));
    layout->addRow(ShowDetailCheck);
    DetailPanel = new QWidget(this);
    auto* detail = new QVBoxLayout(DetailPanel);
    detail->setContentsMargins(0, 0, 0, 0);
    detail->addWidget(new QLabel(QStringLiteral("Past Payments"), DetailPanel));
    PastPaymentsGrid = DetailGrid(DetailPanel, "PastPaymentsGrid", {"Payment Date", "Receipt Num", "Amount Paid"});
    detail->addWidget(PastPaymentsGrid);
    detail->addWidget(new QLabel(QStringLiteral("Adjustments"), DetailPanel));
    AdjustmentsGrid = DetailGrid(DetailPanel, "AdjustmentsGrid", {"Date", "Amount", "Adjusted By"});
    detail->addWidget(AdjustmentsGrid);
    DetailPanel->hide();
    layout->addRow(DetailPanel);
    auto* buttons = new QHBoxLayout;
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    layout->addRow(buttons);
    connect(OKButton, &QPushButton::clicked, this, [this] {
        // Qt does not support exceptions leaving a slot, so they end here as a message. The dialog
        // stays open and the amount can be corrected.
        try {
            OKButtonClick();
        } catch (const std::exception& e) {
            MessageDlg(QString::fromLocal8Bit(e.what()), mtError, mbOK);
        }
    });
    connect(CancelButton, &QPushButton::clicked, this, &TSplitchargeForm::CancelButtonClick);

    connect(ShowDetailCheck, &QCheckBox::toggled, this, [this](bool checked) {
        try {
            ShowDetailClick(checked);
        } catch (const std::exception& e) {
            MessageDlg(QString::fromLocal8Bit(e.what()), mtError, mbOK);
        }
    });

    const QString code = unpaid.FieldByName(QStringLiteral("CHARGE_CODE"))->AsString();
    // Kept in a member because ShowDetailClick needs the charge again after the constructor has
    // ended.
    masterChargeID_ = unpaid.FieldByName(QStringLiteral("CHARGE_TABLE_ID"))->AsInteger();
    PayAmountDBEdit->setText(engine_.GetDefaultChargeAmount(code).ToString(2));
    engine_.SavePoints();
    // Set only once SavePoints has returned, so no release or rollback is tried for marks that
    // were not taken.
    marked_ = true;
    // The past payments are there from the start; the adjustments with the detail.
    engine_.OpenPastPartialCharges(masterChargeID_);
    static const char* const kPastFields[] = {"TRANSACTION_DATE", "RECEIPT_NUMBER", "CHARGE_AMOUNT"};
    FillGrid(*PastPaymentsGrid, engine_.PastPartialChargeBDS, kPastFields, 3);
}

void TSplitchargeForm::ShowDetailClick(bool checked) {
    if (checked) {
        // The constructor has opened these rows already; this covers a data set closed since then.
        if (!engine_.PastPartialChargeBDS.Active())
            engine_.OpenPastPartialCharges(masterChargeID_);
        if (!engine_.AdjustMasterChargeBDS.Active())
            engine_.OpenAdjustMasterCharges(masterChargeID_);
        static const char* const kPastFields[] = {"TRANSACTION_DATE", "RECEIPT_NUMBER", "CHARGE_AMOUNT"};
        static const char* const kAdjustFields[] = {"ADJUST_DATE", "ADJUST_AMOUNT", "ADJUSTED_BY"};
        FillGrid(*PastPaymentsGrid, engine_.PastPartialChargeBDS, kPastFields, 3);
        FillGrid(*AdjustmentsGrid, engine_.AdjustMasterChargeBDS, kAdjustFields, 3);
    }
    DetailPanel->setVisible(checked);
    // A hidden panel takes no room in the layout, so the window is resized whenever the panel
    // appears or goes.
    adjustSize();
}

void TSplitchargeForm::FillGrid(QTableWidget& grid, TDataSet& rows, const char* const* fields, int count) {
    // Emptied before the test for an open data set, so a closed one leaves an empty grid and not
    // the rows of an earlier fill.
    grid.setRowCount(0);
    if (!rows.Active())
        return;
    // This moves the data set's current row and leaves it at the end.
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const int row = grid.rowCount();
        grid.insertRow(row);
        for (int c = 0; c < count; ++c) {
            // The order of the names is the order of the columns: fields[0] fills the first one. A
            // missing field or a null gives a blank cell, which keeps the others in place.
            TField* field = rows.FindField(QString::fromLatin1(fields[c]));
            QString text;
            if (field && !field->IsNull()) {
                // Dates lose their time part and money types get two decimals, so a currency value
                // of 12.5 reads 12.50.
                switch (field->DataType()) {
                case TFieldType::ftDate:
                case TFieldType::ftDateTime: text = field->AsDate().toString(QStringLiteral("MM/dd/yyyy")); break;
                case TFieldType::ftCurrency:
                case TFieldType::ftBCD:
                case TFieldType::ftFMTBcd: text = field->AsCurrency().ToString(2); break;
                default: text = field->AsString();
                }
            }
            grid.setItem(row, c, new QTableWidgetItem(text));
        }
    }
}

TSplitchargeForm::~TSplitchargeForm() {
    // After OK the marks are still held and are given up here without a rollback. After reject
    // marked_ is false and nothing is left to release.
    if (marked_)
        engine_.ReleasePoints();
    engine_.PastPartialChargeBDS.Close();
}

void TSplitchargeForm::OKButtonClick() {
    const QString typed = PayAmountDBEdit->text().trimmed();
    // Nothing typed means nothing happens: no message, and the dialog stays open.
    if (typed.isEmpty())
        return;
    const std::optional<TMoney> amount = TMoney::Parse(typed);
    if (!amount)
        throw EDatabaseError(QStringLiteral("'%1' is not a valid amount.").arg(typed));
    const TMoney owed = engine_.UnpaidChargeBDS.FieldByName(QStringLiteral("CHARGE_AMOUNT"))->AsCurrency();
    // The limit is the balance plus the tolerance, so a part that exceeds the balance by no more
    // than kMoneyTolerance still passes.
    if (*amount > owed + dues::kMoneyTolerance)
        throw EDatabaseError(QStringLiteral("Amount paid must be less than the total amount owed."));
    // Runs before accept: if the split throws, the dialog stays open with its marks, and a later
    // Cancel can still roll back.
    split_(*amount);
    accept();
}

void TSplitchargeForm::CancelButtonClick() { reject(); }

// Cancel, Esc and closing the window all return the engine's data sets to the marks taken on show.
void TSplitchargeForm::reject() {
    if (engine_.PastPartialChargeBDS.Active() && engine_.PastPartialChargeBDS.IsEditing())
        engine_.PastPartialChargeBDS.Cancel();
    if (marked_) {
        // Cleared before the rollback, so neither a second reject nor the destructor uses the same
        // marks again, even if RollbackPoints throws.
        marked_ = false;
        engine_.RollbackPoints();
    }
    QDialog::reject();
}
