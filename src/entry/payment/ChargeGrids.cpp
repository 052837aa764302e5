// The payment screen's charge grids and charge entry: unpaid charges above, the charges this payment
// pays below, charges added by code, their quantity with its debounce, and paying and unpaying. The
// payment panel below them is PaymentPanel.cpp.
#include "entry/payment/CustDuesActivityForm.h"

#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/activity/DuesFields.h"
#include "entry/payment/SplitChargeForm.h"
#include "framework/controls/CommandButton.h"
#include "framework/forms/EntryFormSecurity.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QStyle>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <optional>
#include <tuple>
#include <utility>

namespace {

constexpr int kQuantityDebounceMs = 400;
constexpr int kDatesCanSkipFlag = 0x1000;

struct TColumn {
    const char* field;
    const char* title;
};
const TColumn kUnpaidColumns[] = {{"CHARGE_DATE", "Date"},           {"CHARGE_CODE", "Code"},
                                  {"DESCRIPTION", "Description"},    {"PAID_THRU_DATE", "Period"},
                                  {"CHARGE_UNIT_COST", "Unit Cost"}, {"CHARGE_QUANTITY", "Quant"},
                                  {"CHARGE_AMOUNT", "Amount"}};
const TColumn kPaidColumns[] = {{"CHARGE_DATE", "Date"},         {"CHARGE_CODE", "Code"},
                                {"DESCRIPTION", "Description"},  {"PAID_THRU_DATE", "Period"},
                                {"CHARGE_QUANTITY", "Quant"},    {"CHARGE_AMOUNT", "Amount"}};

QTableWidget* ChargeGrid(QWidget* parent, const char* name, const TColumn* columns, int count) {
    auto* grid = new QTableWidget(0, count, parent);
    grid->setObjectName(QString::fromLatin1(name));
    QStringList titles;
    for (int i = 0; i < count; ++i)
        titles << QString::fromLatin1(columns[i].title);
    grid->setHorizontalHeaderLabels(titles);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    // The columns take the room their titles and values need; the description takes the rest, so
    // that it is never squeezed below its own title.
    QHeaderView* header = grid->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (int i = 0; i < count; ++i)
        if (qstrcmp(columns[i].field, "DESCRIPTION") == 0)
            header->setSectionResizeMode(i, QHeaderView::Stretch);
    return grid;
}

// A charge grid's row keeps its charge's CHARGE_TABLE_ID on the first cell.
int ChargeIDAt(const QTableWidget& grid, int row) { return grid.item(row, 0)->data(Qt::UserRole).toInt(); }

int CurrentChargeID(const QTableWidget& grid) {
    const int row = grid.currentRow();
    return row < 0 || !grid.item(row, 0) ? 0 : ChargeIDAt(grid, row);
}

bool SelectCharge(QTableWidget& grid, int chargeTableID) {
    for (int row = 0; row < grid.rowCount(); ++row)
        if (ChargeIDAt(grid, row) == chargeTableID) {
            grid.setCurrentCell(row, 0);
            return true;
        }
    return false;
}

QString CellText(TField* field) {
    if (!field || field->IsNull())
        return QString();
    switch (field->DataType()) {
    case TFieldType::ftDate:
    case TFieldType::ftDateTime:
        // A period the engine shows as a month keeps that form.
        if (!field->DisplayFormat().isEmpty())
            return field->DisplayText();
        return field->AsDate().toString(QStringLiteral("MM/dd/yyyy"));
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd:
        return field->AsCurrency().ToString(2);
    default:
        return field->AsString();
    }
}

}  // namespace

void TCustDuesActivityForm::BuildChargeGrids(QWidget* sheet) {
    auto* layout = new QVBoxLayout(sheet);
    ChargeSplitter = new QSplitter(Qt::Vertical, sheet);
    ChargeSplitter->setObjectName(QStringLiteral("ChargeSplitter"));
    ChargeSplitter->setChildrenCollapsible(false);
    layout->addWidget(ChargeSplitter, 1);
    UnpaidChargePanel = new QWidget(ChargeSplitter);
    UnpaidChargePanel->setObjectName(QStringLiteral("UnpaidChargePanel"));
    PaidChargePanel = new QWidget(ChargeSplitter);
    PaidChargePanel->setObjectName(QStringLiteral("PaidChargePanel"));
    ChargeSplitter->addWidget(UnpaidChargePanel);
    ChargeSplitter->addWidget(PaidChargePanel);
    // The splitter's own rule decides the smallest panels, not the panels' contents.
    UnpaidChargePanel->setMinimumHeight(1);
    PaidChargePanel->setMinimumHeight(1);
    auto* unpaidLayout = new QVBoxLayout(UnpaidChargePanel);
    unpaidLayout->setContentsMargins(0, 0, 0, 0);
    auto* paidLayout = new QVBoxLayout(PaidChargePanel);
    paidLayout->setContentsMargins(0, 0, 0, 0);

    auto* entry = new QHBoxLayout;
    auto* unpaidTitle = new QLabel(QStringLiteral("&Charges to Pay"), UnpaidChargePanel);
    entry->addWidget(unpaidTitle);
    ChargeTypeLookup = new QLineEdit(UnpaidChargePanel);
    ChargeTypeLookup->setObjectName(QStringLiteral("ChargeTypeLookup"));
    ChargeTypeLookup->setPlaceholderText(QStringLiteral("Code"));
    ChargeTypeLookup->setMaxLength(10);
    ChargeTypeLookup->setMinimumWidth(90);
    ChargeTypeLookup->installEventFilter(this);
    entry->addWidget(ChargeTypeLookup);
    entry->addWidget(new QLabel(QStringLiteral("Period"), UnpaidChargePanel));
    UnpaidGridPeriodSpin = new TtvnDBPeriodSpin(UnpaidChargePanel);
    UnpaidGridPeriodSpin->setObjectName(QStringLiteral("UnpaidGridPeriodSpin"));
    UnpaidGridPeriodSpin->setEnabled(false);
    UnpaidGridPeriodSpin->setMinimumWidth(90);
    entry->addWidget(UnpaidGridPeriodSpin);
    entry->addWidget(new QLabel(QStringLiteral("Quant"), UnpaidChargePanel));
    ChargeQuantitySpin = new QSpinBox(UnpaidChargePanel);
    ChargeQuantitySpin->setObjectName(QStringLiteral("ChargeQuantitySpin"));
    ChargeQuantitySpin->setRange(-999, 9999);
    ChargeQuantitySpin->installEventFilter(this);
    entry->addWidget(ChargeQuantitySpin);
    entry->addStretch(1);
    unpaidLayout->addLayout(entry);
    // The commands of the unpaid charges, in a row of their own below the editors.
    auto* commands = new QHBoxLayout;
    PayAllButton = CommandButton(UnpaidChargePanel, commands, "PayAllButton", QStringLiteral("Auto Pa&y"),
                          QStringLiteral("Pay all charges and adjust amount received"));
    SaveTemplateButton = CommandButton(UnpaidChargePanel, commands, "SaveTemplateButton", QStringLiteral("Save as Template"),
                                QStringLiteral("Save Pay Now charges as a template."));
    RepeatTemplateButton = CommandButton(UnpaidChargePanel, commands, "RepeatTemplateButton", QStringLiteral("Repeat Template"),
                                  QStringLiteral("Pay charges from the saved template"));
    // The leaf screen shows the template buttons.
    SaveTemplateButton->hide();
    RepeatTemplateButton->hide();
    RepeatTemplateHintLabel = new QLabel(UnpaidChargePanel);
    RepeatTemplateHintLabel->setObjectName(QStringLiteral("RepeatTemplateHintLabel"));
    RepeatTemplateHintLabel->hide();
    bbNewCharge = CommandButton(UnpaidChargePanel, commands, "bbNewCharge", QStringLiteral("New &Charge"),
                         QStringLiteral("Add New Charge by Description"));
    bbDeleteCharge = CommandButton(UnpaidChargePanel, commands, "bbDeleteCharge", QStringLiteral("&Delete Charge"),
                            QStringLiteral("Delete charge"));
    unpaidChargePaySB = CommandButton(UnpaidChargePanel, commands, "unpaidChargePaySB", QStringLiteral("Pay"),
                               QStringLiteral("Pay this unpaid charge"));
    PayPartButton = CommandButton(UnpaidChargePanel, commands, "PayPartButton", QStringLiteral("Pay Part of Charge"),
                           QStringLiteral("Pay a portion of this charge"));
    commands->addStretch(1);
    unpaidLayout->addLayout(commands);

    UnpaidChargeGrid = ChargeGrid(UnpaidChargePanel, "UnpaidChargeGrid", kUnpaidColumns, int(std::size(kUnpaidColumns)));
    // The row buttons: Delete and Pay cells after the charge's columns.
    UnpaidChargeGrid->setColumnCount(kUnpaidEmploymentColumn + 1);
    UnpaidChargeGrid->setHorizontalHeaderItem(kUnpaidDeleteColumn, new QTableWidgetItem(QStringLiteral("Delete")));
    UnpaidChargeGrid->setHorizontalHeaderItem(kUnpaidPayColumn, new QTableWidgetItem(QStringLiteral("Pay")));
    UnpaidChargeGrid->setHorizontalHeaderItem(kUnpaidGrossColumn, new QTableWidgetItem(QStringLiteral("Gross")));
    UnpaidChargeGrid->setHorizontalHeaderItem(kUnpaidHoursColumn, new QTableWidgetItem(QStringLiteral("Hours")));
    UnpaidChargeGrid->setHorizontalHeaderItem(kUnpaidEmploymentColumn, new QTableWidgetItem(QStringLiteral("Employment")));
    SetEmploymentColumnsVisible(false);
    UnpaidChargeGrid->horizontalHeader()->setSectionResizeMode(kUnpaidDeleteColumn, QHeaderView::ResizeToContents);
    UnpaidChargeGrid->horizontalHeader()->setSectionResizeMode(kUnpaidPayColumn, QHeaderView::ResizeToContents);
    unpaidTitle->setBuddy(UnpaidChargeGrid);
    unpaidLayout->addWidget(UnpaidChargeGrid, 1);
    UnpaidFooterLabel = new QLabel(UnpaidChargePanel);
    UnpaidFooterLabel->setObjectName(QStringLiteral("UnpaidFooterLabel"));
    UnpaidFooterLabel->setAlignment(Qt::AlignRight);
    unpaidLayout->addWidget(UnpaidFooterLabel);

    auto* paidBar = new QHBoxLayout;
    auto* paidTitle = new QLabel(QStringLiteral("Pa&id Charges"), PaidChargePanel);
    paidBar->addWidget(paidTitle);
    paidBar->addStretch(1);
    UnpayAllButton = CommandButton(PaidChargePanel, paidBar, "UnpayAllButton", QStringLiteral("&Unpay All"),
                            QStringLiteral("Unpay all charges and set amount received to zero"));
    bbConvFee = CommandButton(PaidChargePanel, paidBar, "bbConvFee", QStringLiteral("Conv Fee"),
                       QStringLiteral("Pay all charge including Conv. Fee"));
    bbConvFee->hide();
    paidChargeUnpaySB = CommandButton(PaidChargePanel, paidBar, "paidChargeUnpaySB", QStringLiteral("Unpay"),
                               QStringLiteral("Unpay this paid charge"));
    paidLayout->addLayout(paidBar);
    PaidChargeGrid = ChargeGrid(PaidChargePanel, "PaidChargeGrid", kPaidColumns, int(std::size(kPaidColumns)));
    paidTitle->setBuddy(PaidChargeGrid);
    paidLayout->addWidget(PaidChargeGrid, 1);

    BuildPaymentPanel(sheet);

    connect(UnpaidChargeGrid, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column != kUnpaidDeleteColumn && column != kUnpaidPayColumn)
            return;
        if (FFormReadOnly || !engine_->UnpaidChargeBDS.Active() || !UnpaidChargeGrid->item(row, 0))
            return;
        const int id = ChargeIDAt(*UnpaidChargeGrid, row);
        SelectUnpaidCharge(id);
        if (column == kUnpaidDeleteColumn)
            Guarded([this] { DeleteChargeClick(); });
        else
            Guarded([this] { PayCurrentCharge(); });
    });
    connect(UnpaidGridPeriodSpin, &QLineEdit::editingFinished, this, [this] {
        if (!refreshing_)
            Guarded([this] { UnpaidGridPeriodEntered(); });
    });
    connect(ChargeSplitter, &QSplitter::splitterMoved, this, [this] {
        const QList<int> sizes = ChargeSplitter->sizes();
        if (sizes.size() == 2 && !ChargeSplitAllowed(sizes[0], sizes[1]) && lastChargeSplit_.size() == 2)
            ChargeSplitter->setSizes(lastChargeSplit_);
        else
            lastChargeSplit_ = sizes;
    });
    connect(ChargeTypeLookup, &QLineEdit::returnPressed, this, [this] { ChargeCodeEntered(); });
    connect(bbNewCharge, &QPushButton::clicked, this, [this] { Guarded([this] { AddChargeByDescription(); }); });
    connect(bbDeleteCharge, &QPushButton::clicked, this, [this] { Guarded([this] { DeleteChargeClick(); }); });
    connect(PayPartButton, &QPushButton::clicked, this, [this] { Guarded([this] { PayPartOfCharge(); }); });
    connect(unpaidChargePaySB, &QPushButton::clicked, this, [this] { Guarded([this] { PayCurrentCharge(); }); });
    connect(paidChargeUnpaySB, &QPushButton::clicked, this, [this] { Guarded([this] { UnpayCurrentCharge(); }); });
    connect(PayAllButton, &QPushButton::clicked, this, [this] { Guarded([this] { PayAllButtonClick(); }); });
    connect(UnpayAllButton, &QPushButton::clicked, this, [this] { Guarded([this] { UnpayAllButtonClick(); }); });
    connect(UnpaidChargeGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (refreshing_ || item->column() != 1)
            return;
        const int id = ChargeIDAt(*UnpaidChargeGrid, item->row());
        const QString code = item->text().trimmed().toUpper();
        Guarded([this, id, code] { ChangeChargeCode(id, code); });
    });
    connect(UnpaidChargeGrid, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (refreshing_ || row < 0)
            return;
        const int id = CurrentUnpaidChargeID();
        if (id && engine_->UnpaidChargeBDS.Active()) {
            if (engine_->UnpaidChargeBDS.IsEditing())
                engine_->UnpaidChargeBDS.Post();
            engine_->UnpaidChargeBDS.Locate(QStringLiteral("CHARGE_TABLE_ID"), id);
            ProgrammerChangingQuantity = true;
            ChargeQuantitySpin->setValue(engine_->UnpaidChargeBDS.FieldByName(QStringLiteral("CHARGE_QUANTITY"))->AsInteger());
            ProgrammerChangingQuantity = false;
            OldQuan = ChargeQuantitySpin->cleanText();
            UnpaidChargeBDSScrolled();
            SetBtnStates();
        }
    });
    // The grid keys: Ctrl+I pays the unpaid charge, Ctrl+U unpays the paid one, while payments may be changed.
    auto* pay = new QShortcut(QKeySequence(QStringLiteral("Ctrl+I")), UnpaidChargeGrid, nullptr, nullptr, Qt::WidgetShortcut);
    connect(pay, &QShortcut::activated, this, [this] {
        if (PaymentPopupEnabled && !FFormReadOnly)
            Guarded([this] { PayCurrentCharge(); });
    });
    auto* unpay = new QShortcut(QKeySequence(QStringLiteral("Ctrl+U")), PaidChargeGrid, nullptr, nullptr, Qt::WidgetShortcut);
    connect(unpay, &QShortcut::activated, this, [this] {
        if (PaymentPopupEnabled && !FFormReadOnly)
            Guarded([this] { UnpayCurrentCharge(); });
    });
    connect(SaveTemplateButton, &QPushButton::clicked, this, [this] { Guarded([this] { SaveTemplateButtonClick(); }); });
    connect(RepeatTemplateButton, &QPushButton::clicked, this, [this] { Guarded([this] { RepeatTemplateButtonClick(); }); });
    connect(bbConvFee, &QPushButton::clicked, this, [this] { Guarded([this] { ConvenienceFeeClick(true); }); });
    // The screen's own key: not while another window of the program has the focus.
    auto* fee = new QShortcut(QKeySequence(QStringLiteral("Ctrl+F")), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(fee, &QShortcut::activated, this, [this] {
        if (bbConvFee->isEnabled() && bbConvFee->isVisible())
            Guarded([this] { ConvenienceFeeClick(false); });
    });
    SplitCharge = [this](TMoney amount) { engine_->CreateSplitCharge(amount); };
    InstallChargeDrag();
    InstallChargeCodeDropDown();
    InstallPanelHeightSaver();
    BuildPaymentPopupMenu();
}

// --- showing the charges

bool TCustDuesActivityForm::CodeHasPeriodType(const QString& chargeCode) { return GetPeriodType(chargeCode) != ptNone; }

QColor TCustDuesActivityForm::UnpaidCellColour(int controlFlag, bool codeHasPeriodType, const QString& fieldName) {
    QColor colour;
    if (controlFlag & 0x8000)
        colour = Qt::yellow;
    if (controlFlag & 0x4)
        colour = QColor(255, 64, 128);
    if (controlFlag & 0x20)
        colour = Qt::yellow;
    if (controlFlag & 0x400)
        colour = Qt::green;
    if ((controlFlag & kDatesCanSkipFlag) && codeHasPeriodType && fieldName == QLatin1String("PAID_THRU_DATE"))
        colour = QColor(255, 128, 1);
    if ((controlFlag & 0x20000) && !(controlFlag & 0x2) && fieldName == QLatin1String("CHARGE_UNIT_COST"))
        colour = QColor(255, 128, 1);
    return colour;
}

void TCustDuesActivityForm::FillChargeGrid(QTableWidget& grid, TClientDataSet& charges, bool unpaid) {
    const int keep = unpaid ? CurrentUnpaidChargeID() : CurrentPaidChargeID();
    grid.setRowCount(0);
    if (!charges.Active())
        return;
    const TColumn* columns = unpaid ? kUnpaidColumns : kPaidColumns;
    const int columnCount = unpaid ? int(std::size(kUnpaidColumns)) : int(std::size(kPaidColumns));
    const QVariant current = charges.IsEmpty() ? QVariant() : charges.FieldByName(QStringLiteral("CHARGE_TABLE_ID"))->Value();
    int currentRow = -1;
    // The charge rows carry no description of their own: it is their charge type's.
    TField* ownDescription = charges.FindField(QStringLiteral("DESCRIPTION"));
    QHash<QString, QString> descriptions;
    auto descriptionOf = [&](const QString& code) {
        auto found = descriptions.find(code);
        if (found == descriptions.end()) {
            const QVariant text = engine_->ChargeTypeLookupBDS.Active()
                                      ? engine_->ChargeTypeLookupBDS.Lookup(QStringLiteral("CHARGE_CODE"), code,
                                                                            QStringLiteral("DESCRIPTION"))
                                      : QVariant();
            found = descriptions.insert(code, text.isValid() && !text.isNull() ? text.toString() : QString());
        }
        return *found;
    };
    for (int i = 1; i <= charges.ViewCount(); ++i)
        charges.PeekRecord(i, [&] {
            const int row = grid.rowCount();
            grid.insertRow(row);
            const int flag = charges.FieldByName(QStringLiteral("CONTROL_FLAG"))->AsInteger();
            const QString code = charges.FieldByName(QStringLiteral("CHARGE_CODE"))->AsString();
            bool hasPeriod = false;
            if (unpaid) {
                try {
                    hasPeriod = CodeHasPeriodType(code);
                } catch (const EDatabaseError&) {
                }
            }
            for (int c = 0; c < columnCount; ++c) {
                const bool description = !ownDescription && qstrcmp(columns[c].field, "DESCRIPTION") == 0;
                auto* item = new QTableWidgetItem(description ? descriptionOf(code)
                                                              : CellText(charges.FindField(QString::fromLatin1(columns[c].field))));
                if (c == 0)
                    item->setData(Qt::UserRole, charges.FieldByName(QStringLiteral("CHARGE_TABLE_ID"))->AsInteger());
                // Only the code of an unpaid charge is typed over in the grid.
                if (!unpaid || c != 1)
                    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                if (unpaid) {
                    const QColor colour = UnpaidCellColour(flag, hasPeriod, QString::fromLatin1(columns[c].field));
                    if (colour.isValid())
                        item->setBackground(colour);
                    item->setForeground(Qt::black);
                }
                grid.setItem(row, c, item);
            }
            if (unpaid) {
                const bool enabled = !FFormReadOnly;
                for (const auto& [column, caption, hint] :
                     {std::tuple{kUnpaidDeleteColumn, "X", "Delete this unpaid charge"},
                      std::tuple{kUnpaidPayColumn, "OK", "Pay this unpaid charge"}}) {
                    auto* cell = new QTableWidgetItem(QString::fromLatin1(caption));
                    cell->setToolTip(QString::fromLatin1(hint));
                    cell->setTextAlignment(Qt::AlignCenter);
                    cell->setFlags(enabled ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemFlags());
                    grid.setItem(row, column, cell);
                }
                // The work a formula priced the charge on, and its employer.
                // The employer's name where the charge rows carry it, else its code.
                TField* employer = charges.FindField(QStringLiteral("EMPLOYER_NAME"));
                if (!employer || employer->IsNull() || employer->AsString().trimmed().isEmpty())
                    employer = charges.FindField(QStringLiteral("EMPLOYER_CODE"));
                const std::pair<int, TField*> work[] = {{kUnpaidGrossColumn, charges.FindField(QStringLiteral("GROSS"))},
                                                        {kUnpaidHoursColumn, charges.FindField(QStringLiteral("HOURS"))},
                                                        {kUnpaidEmploymentColumn, employer}};
                for (const auto& [column, field] : work) {
                    auto* cell = new QTableWidgetItem(CellText(field));
                    cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
                    grid.setItem(row, column, cell);
                }
            }
            if (charges.FieldByName(QStringLiteral("CHARGE_TABLE_ID"))->Value() == current)
                currentRow = row;
        });
    for (int row = 0; row < grid.rowCount(); ++row)
        if (keep && ChargeIDAt(grid, row) == keep && currentRow < 0)
            currentRow = row;
    if (currentRow >= 0)
        grid.setCurrentCell(currentRow, 0);
}

void TCustDuesActivityForm::SetEmploymentColumnsVisible(bool visible) {
    for (int column : {kUnpaidGrossColumn, kUnpaidHoursColumn, kUnpaidEmploymentColumn})
        UnpaidChargeGrid->setColumnHidden(column, !visible);
}

void TCustDuesActivityForm::RefreshCharges() {
    if (refreshing_)
        return;
    refreshing_ = true;
    struct Back {
        bool& flag;
        ~Back() { flag = false; }
    } back{refreshing_};
    TCustDuesActivityDataForm& e = *engine_;
    FillChargeGrid(*UnpaidChargeGrid, e.UnpaidChargeBDS, true);
    FillChargeGrid(*PaidChargeGrid, e.PaidChargeBDS, false);
    UnpaidChargeGridUpdateFooter();
    const bool member = e.MemberBDS.Active() && !e.MemberBDS.IsEmpty();
    HeaderLabel->setText(member ? QStringLiteral("%1, %2").arg(e.MemberBDS.FieldByName(QStringLiteral("LAST_NAME"))->AsString(),
                                                                e.MemberBDS.FieldByName(QStringLiteral("FIRST_NAME"))->AsString())
                                : QString());
    TField* status = member ? e.MemberBDS.FindField(QStringLiteral("MEMBER_STATUS_CODE")) : nullptr;
    StatusValueLabel->setText(status ? status->AsString() : QString());
    const bool trans = e.TransactionBDS.Active() && !e.TransactionBDS.IsEmpty();
    TransNumLabel->setText(trans ? e.TransactionBDS.FieldByName(QStringLiteral("TRANSACTION_NUMBER"))->AsString() : QString());
    DateLabel->setText(trans ? CellText(e.TransactionBDS.FieldByName(QStringLiteral("TRANSACTION_DATE"))) : QString());
    RefreshPaymentPanel();
    if (e.UnpaidChargeBDS.Active() && !e.UnpaidChargeBDS.IsEmpty()) {
        ProgrammerChangingQuantity = true;
        ChargeQuantitySpin->setValue(e.UnpaidChargeBDS.FieldByName(QStringLiteral("CHARGE_QUANTITY"))->AsInteger());
        ProgrammerChangingQuantity = false;
        OldQuan = ChargeQuantitySpin->cleanText();
    }
    SetBalanceLabel();
    SetBtnStates();
    UnpaidChargeBDSScrolled();
}

void TCustDuesActivityForm::UnpaidChargeGridUpdateFooter() {
    UnpaidFooterLabel->setText(TCustDuesActivityDataForm::GetChargeAmount(engine_->UnpaidChargeBDS).ToString(2));
    ShowPaymentCalcFields();
}

int TCustDuesActivityForm::CurrentUnpaidChargeID() const { return CurrentChargeID(*UnpaidChargeGrid); }

int TCustDuesActivityForm::CurrentPaidChargeID() const { return CurrentChargeID(*PaidChargeGrid); }

bool TCustDuesActivityForm::SelectUnpaidCharge(int chargeTableID) { return SelectCharge(*UnpaidChargeGrid, chargeTableID); }

bool TCustDuesActivityForm::SelectPaidCharge(int chargeTableID) { return SelectCharge(*PaidChargeGrid, chargeTableID); }

// --- buttons

void TCustDuesActivityForm::SetBtnStates() {
    TCustDuesActivityDataForm& e = *engine_;
    const bool unpaidOpen = e.UnpaidChargeBDS.Active();
    const bool unpaidRows = unpaidOpen && !e.UnpaidChargeBDS.IsEmpty();
    const bool paidRows = e.PaidChargeBDS.Active() && !e.PaidChargeBDS.IsEmpty();
    const bool noSurplus = e.PaymentBDS.Active() && e.Balances().NewBalance < dues::kMoneyTolerance;
    const bool writable = !FFormReadOnly;
    AutoApplyButton->setEnabled(writable && unpaidOpen && (unpaidRows || noSurplus));
    PayAllButton->setEnabled(writable && unpaidOpen && (unpaidRows || e.UnpaidChargeBDS.State() == dsInsert));
    UnpayAllButton->setEnabled(writable && paidRows);
    unpaidChargePaySB->setEnabled(writable && unpaidRows);
    bbDeleteCharge->setEnabled(writable && unpaidRows);
    paidChargeUnpaySB->setEnabled(writable && paidRows);
    bbNewCharge->setEnabled(writable && unpaidOpen);
    PayPartButton->setVisible(bool(SplitCharge));
    PayPartButton->setEnabled(writable && unpaidRows && PaymentPopupEnabled &&
                              (e.UnpaidChargeBDS.FieldByName(QStringLiteral("CONTROL_FLAG"))->AsInteger() & 0x400));
    ChargeTypeLookup->setEnabled(writable && unpaidOpen);
    ChargeQuantitySpin->setEnabled(writable && unpaidRows);
    if (e.MemberCheckBDS.Active() && !e.MemberCheckBDS.IsEmpty())
        PaymentAmountEdit->setReadOnly(true);
    if (e.GetPaymentCreditAmount() < TMoney() && RestrictCB->isChecked())
        UseRestrictedCB->setChecked(true);
    bbConvFee->setVisible(e.DoConvenienceFee());
    bbConvFee->setEnabled(writable && unpaidOpen && e.PaidChargeBDS.Active() &&
                          (unpaidRows || e.UnpaidChargeBDS.State() == dsInsert || paidRows));
    SetTemplateButtonStates();
}

// --- adding a charge

int TCustDuesActivityForm::DefaultChargeQuantity(const QString& chargeCode) {
    return engine_->DefaultChargeQuantity(chargeCode);
}

void TCustDuesActivityForm::AddChargeByCode(const QString& chargeCode) {
    if (FFormReadOnly || !engine_->UnpaidChargeBDS.Active())
        return;
    ++chargeCodeAdds_;
    GetPeriodType(chargeCode);  // an unknown code is refused before any row is made
    const int id = engine_->AddCharge(chargeCode, DefaultChargeQuantity(chargeCode));
    ChargeTypeLookup->clear();
    RefreshCharges();
    SelectUnpaidCharge(id);
    ChargeCodeChosen(chargeCode);
}

void TCustDuesActivityForm::ChangeChargeCode(int chargeTableID, const QString& newCode) {
    TCustDuesActivityDataForm& e = *engine_;
    TClientDataSet& unpaid = e.UnpaidChargeBDS;
    if (FFormReadOnly || newCode.isEmpty() || !unpaid.Active() || !unpaid.Locate(QStringLiteral("CHARGE_TABLE_ID"), chargeTableID))
        return;
    const QString oldCode = unpaid.FieldByName(QStringLiteral("CHARGE_CODE"))->AsString();
    if (oldCode.compare(newCode, Qt::CaseInsensitive) == 0)
        return;
    CodeHasPeriodType(newCode);  // an unknown code changes nothing
    // A changed code replaces the charge; one flagged "Cannot Delete" must stay as it is.
    if (unpaid.FieldByName(QStringLiteral("CONTROL_FLAG"))->AsInteger() & 0x4)
        throw EDatabaseError(QStringLiteral("This charge cannot be deleted, so its code cannot be changed."));
    int id = 0;
    {
        // The old charge comes back when the new one is refused.
        TDuesSavePointScope points(e, [&] { e.ProgrammerEdit = false; });
        e.ProgrammerEdit = true;
        unpaid.Delete();
        e.ProgrammerEdit = false;
        id = e.AddCharge(newCode, DefaultChargeQuantity(newCode));
    }
    RefreshCharges();
    SelectUnpaidCharge(id);
    ChargeCodeChosen(newCode);
}

void TCustDuesActivityForm::AddChargeByDescription() {
    TCustDuesActivityDataForm& e = *engine_;
    if (FFormReadOnly || !e.UnpaidChargeBDS.Active())
        return;
    TClientDataSet& types = e.ChargeTypeCloneForLookup;
    e.ShowAllCharges = false;
    e.ApplyChargeTypeLookupFilter();
    struct Back {
        TCustDuesActivityDataForm& engine;
        ~Back() {
            engine.ShowAllCharges = false;
            engine.ApplyChargeTypeLookupFilter();
        }
    } back{e};
    if (types.IsEmpty()) {
        if (MessageDlg(QStringLiteral("No \"standard\" charges are available for this member. Continue anyway?"),
                       mtConfirmation, mbYesNo) != mrYes)
            return;
        e.ShowAllCharges = true;
        e.ApplyChargeTypeLookupFilter();
    }
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("ChargeCodeLookupDlg"));
    dialog.setWindowTitle(QStringLiteral("Lookup Charge by Description"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QTableWidget(0, 2, &dialog);
    list->setObjectName(QStringLiteral("ChargeList"));
    list->setHorizontalHeaderLabels({QStringLiteral("DESCRIPTION"), QStringLiteral("CHARGE CODE")});
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setWordWrap(false);
    list->verticalHeader()->hide();
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list->setMinimumHeight(240);
    layout->addWidget(list);
    // Each description whole: the list, and with it the dialog, is as wide as its columns need.
    auto fit = [list] {
        QHeaderView* header = list->horizontalHeader();
        header->resizeSections(QHeaderView::ResizeToContents);
        list->setMinimumWidth(header->length() + 2 * list->frameWidth() +
                              list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list));
    };
    auto fill = [&] {
        list->setRowCount(0);
        for (int i = 1; i <= types.ViewCount(); ++i)
            types.PeekRecord(i, [&] {
                const int row = list->rowCount();
                list->insertRow(row);
                list->setItem(row, 0, new QTableWidgetItem(types.FieldByName(QStringLiteral("DESCRIPTION"))->AsString()));
                list->setItem(row, 1, new QTableWidgetItem(types.FieldByName(QStringLiteral("CHARGE_CODE"))->AsString()));
            });
        list->sortItems(0);
        fit();
    };
    fill();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QPushButton* showAll = buttons->addButton(QStringLiteral("Show All"), QDialogButtonBox::ActionRole);
    showAll->setObjectName(QStringLiteral("ShowAllButton"));
    connect(showAll, &QPushButton::clicked, &dialog, [&] {
        e.ShowAllCharges = true;
        e.ApplyChargeTypeLookupFilter();
        fill();
    });
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    connect(list, &QTableWidget::cellDoubleClicked, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0)
        return;
    const QString code = list->item(list->currentRow(), 1)->text();
    AddChargeByCode(code);
}

// --- the quantity and its debounce

void TCustDuesActivityForm::QuantityKeyPressed(int key) {
    SpinQuanTimer->Stop();
    if ((key >= Qt::Key_0 && key <= Qt::Key_9))
        SpinQuanTimer->Start(kQuantityDebounceMs);
    else
        RunQuantityChange();
}

void TCustDuesActivityForm::QuantityTimerFired() {
    SpinQuanTimer->Stop();
    Guarded([this] { RunQuantityChange(); });
}

void TCustDuesActivityForm::QuantityEditLeft() {
    if (!SpinQuanTimer->IsActive())
        return;
    SpinQuanTimer->Stop();
    NewQuan = ChargeQuantitySpin->cleanText();
    CameFromEnterKey = true;
    Guarded([this] { RunQuantityChange(); });
    CameFromEnterKey = false;
}

void TCustDuesActivityForm::RunQuantityChange() {
    TCustDuesActivityDataForm& e = *engine_;
    if (ProgrammerChangingQuantity || SpinQuanTimer->IsActive() || ChargeQuantitySpin->cleanText().isEmpty())
        return;
    if (e.InsideComputeChargeRoutine || e.ProgrammerEdit || !e.UnpaidChargeBDS.Active() || e.UnpaidChargeBDS.IsEmpty())
        return;
    TClientDataSet& unpaid = e.UnpaidChargeBDS;
    const int stored = unpaid.FieldByName(QStringLiteral("CHARGE_QUANTITY"))->AsInteger();
    const int typed = ChargeQuantitySpin->value();
    if (!CameFromEnterKey && typed == stored)
        return;
    ++QuantityChangesRun;
    // The Enter key prices again from the quantity the box had before, even when it stays.
    const TQuantityEntry entry =
        e.EnterChargeQuantity(unpaid.FieldByName(QStringLiteral("CHARGE_TABLE_ID"))->AsInteger(), typed,
                              CameFromEnterKey ? std::optional<int>(OldQuan.toInt()) : std::nullopt);
    ShowQuantityEntry(entry);
    OldQuan = ChargeQuantitySpin->cleanText();
}

void TCustDuesActivityForm::CheckChargeQuantity() {
    TCustDuesActivityDataForm& e = *engine_;
    if (!e.UnpaidChargeBDS.Active() || e.UnpaidChargeBDS.IsEmpty())
        return;
    ShowQuantityEntry(e.AllowedChargeQuantity(ChargeQuantitySpin->value()));
}

void TCustDuesActivityForm::ShowQuantityEntry(const TQuantityEntry& entry) {
    if (ChargeQuantitySpin->value() != entry.Quantity) {
        const bool wasProgrammer = std::exchange(ProgrammerChangingQuantity, true);
        ChargeQuantitySpin->setValue(entry.Quantity);
        ProgrammerChangingQuantity = wasProgrammer;
    }
    if (isVisible())
        for (const QString& note : entry.Notes)
            MessageDlg(note, mtWarning, mbOK);
}

// --- paying and unpaying

void TCustDuesActivityForm::PayCurrentCharge() {
    TClientDataSet& unpaid = engine_->UnpaidChargeBDS;
    if (!unpaid.Active() || unpaid.IsEmpty())
        return;
    if (unpaid.IsEditing())
        unpaid.Post();
    // The charge chosen in the grid, else the engine's current one.
    const int id = CurrentUnpaidChargeID();
    if (!id || !engine_->PayChargeByKey(id))
        engine_->PayCharge();
    PaidChargeGrid->setFocus();
}

void TCustDuesActivityForm::UnpayCurrentCharge() {
    TClientDataSet& paid = engine_->PaidChargeBDS;
    if (!paid.Active() || paid.IsEmpty())
        return;
    const int id = CurrentPaidChargeID();
    if (!id || !engine_->UnpayChargeByKey(id))
        engine_->Unpaycharge();
}

void TCustDuesActivityForm::PayAllButtonClick() {
    if (engine_->UnpaidChargeBDS.IsEditing())
        engine_->UnpaidChargeBDS.Post();
    engine_->PayAll();
}

void TCustDuesActivityForm::UnpayAllButtonClick() { engine_->UnpayAll(); }

void TCustDuesActivityForm::AutoApplyButtonClick() { engine_->AutoApplyAll(); }

void TCustDuesActivityForm::DeleteChargeClick() {
    TClientDataSet& unpaid = engine_->UnpaidChargeBDS;
    if (!unpaid.Active() || unpaid.IsEmpty())
        return;
    // The charge chosen in the grid, else the engine's current one.
    const int id = CurrentUnpaidChargeID();
    if (unpaid.IsEditing())
        unpaid.Post();
    engine_->RemoveChargeByKey(id ? id : unpaid.FieldByName(QStringLiteral("CHARGE_TABLE_ID"))->AsInteger());
}

void TCustDuesActivityForm::PayPartOfCharge() {
    TClientDataSet& unpaid = engine_->UnpaidChargeBDS;
    if (!SplitCharge || FFormReadOnly || !unpaid.Active() || unpaid.IsEmpty())
        return;
    if (unpaid.IsEditing())
        unpaid.Post();
    if (const int id = CurrentUnpaidChargeID())
        unpaid.Locate(QStringLiteral("CHARGE_TABLE_ID"), id);
    TSplitchargeForm dialog(*engine_, SplitCharge, this);
    ApplyEntryFormSecurity(&dialog, false, false);
    dialog.exec();
}
