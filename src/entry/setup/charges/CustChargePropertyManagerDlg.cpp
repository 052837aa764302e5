#include "entry/setup/charges/CustChargePropertyManagerDlg.h"

#include "dues/pricing/ChargeCalcForm.h"
#include "dues/records/DuesExceptions.h"
#include "dues/setup/charges/StandardCharges.h"
#include "db/connection/tvnDatabase.h"
#include "entry/arrears/EntryRunScreen.h"
#include "shell/flags/FlagManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace dues;

namespace {
enum { iNumber, iDescription, iActive, iCalc, iDateType, iDateCalc, iIoCode, iLocalCode, iTax };
}

TCustChargePropertyManagerDlg::TCustChargePropertyManagerDlg(QWidget* parent) : TScaledForm(parent) {
    setObjectName(QStringLiteral("CustChargePropertyManagerDlg"));
    setWindowTitle(QStringLiteral("Charge Property Manager"));
    props_ = std::make_unique<TChargeProperties>(RunScreenData().Database());
    {
        TChargeCalcForm calculator;
        for (const auto& calc : calculator.Components().Components())
            calcNames_ << calc->Name();
    }
    calcNames_.sort(Qt::CaseInsensitive);

    auto* layout = new QVBoxLayout(this);
    TypeGrid = new QTableWidget(0, 11, this);
    TypeGrid->setObjectName(QStringLiteral("TypeGrid"));
    TypeGrid->setHorizontalHeaderLabels({QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Date Type"),
                                         QStringLiteral("Group"), QStringLiteral("Pd Thru Flags"), QStringLiteral("Split Chg Flags"),
                                         QStringLiteral("Rstrct. Prd"), QStringLiteral("Active"), QStringLiteral("Input Cost"),
                                         QStringLiteral("Priority"), QStringLiteral("Default Chg")});
    TypeGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TypeGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    TypeGrid->verticalHeader()->setVisible(false);
    TypeGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(TypeGrid, 1);
    auto* flags = new QHBoxLayout;
    PaidThruFlagsButton = new QPushButton(QStringLiteral("Pd Thru Flags..."), this);
    PaidThruFlagsButton->setObjectName(QStringLiteral("PaidThruFlagsButton"));
    SplitFlagsButton = new QPushButton(QStringLiteral("Split Chg Flags..."), this);
    SplitFlagsButton->setObjectName(QStringLiteral("SplitFlagsButton"));
    CalcNamesButton = new QPushButton(QStringLiteral("Calc Names"), this);
    CalcNamesButton->setObjectName(QStringLiteral("CalcNamesButton"));
    flags->addWidget(PaidThruFlagsButton);
    flags->addWidget(SplitFlagsButton);
    flags->addStretch();
    flags->addWidget(CalcNamesButton);
    layout->addLayout(flags);
    ItemGrid = new QTableWidget(0, 9, this);
    ItemGrid->setObjectName(QStringLiteral("ItemGrid"));
    ItemGrid->setHorizontalHeaderLabels({QStringLiteral("Item #"), QStringLiteral("Description"), QStringLiteral("Active"),
                                         QStringLiteral("Calc Name"), QStringLiteral("Date Var Type"), QStringLiteral("Date Var Calc Name"),
                                         QStringLiteral("IO Code"), QStringLiteral("Local Code"), QStringLiteral("Tax Related")});
    ItemGrid->verticalHeader()->setVisible(false);
    ItemGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ItemGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(ItemGrid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    buttons->addWidget(CloseButton);
    layout->addLayout(buttons);
    resize(980, 560);

    connect(TypeGrid, &QTableWidget::currentCellChanged, this, [this] {
        if (!filling_)
            ShowingRunErrors([this] {
                if (PostItems())
                    ShowItems();
            });
    });
    connect(PaidThruFlagsButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { EditFlags(TChargeFlagSet::PaidThru); }); });
    connect(SplitFlagsButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { EditFlags(TChargeFlagSet::Split); }); });
    connect(CalcNamesButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { RepairNames(); }); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { accept(); });
    ShowTypes();
}

TCustChargePropertyManagerDlg::~TCustChargePropertyManagerDlg() = default;

void TCustChargePropertyManagerDlg::ShowTypes() {
    const int keep = TypeGrid->currentRow();
    types_ = props_->Types();
    filling_ = true;
    TypeGrid->setRowCount(types_.size());
    for (int r = 0; r < types_.size(); ++r) {
        const TChargeTypeProps& t = types_[r];
        const QStringList cells{t.ChargeCode, t.Description, t.DateVariableType, t.ChargeGroupCode, QString::number(t.PaidThruFlags),
                                QString::number(t.SplitChargeFlags), t.RestrictionPeriod, t.ActiveCharge, t.UserInputsCost,
                                QString::number(t.Priority), QString()};
        for (int c = 0; c < cells.size(); ++c)
            TypeGrid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    filling_ = false;
    if (!types_.isEmpty())
        TypeGrid->setCurrentCell(qBound(0, keep, int(types_.size()) - 1), 0);
    ShowItems();
}

void TCustChargePropertyManagerDlg::ShowItems() {
    const int r = TypeGrid->currentRow();
    items_ = r >= 0 && r < types_.size() ? props_->Items(types_[r].ChargeCode) : QList<TChargeItemProps>();
    filling_ = true;
    ItemGrid->setRowCount(0);
    ItemGrid->setRowCount(items_.size());
    for (int i = 0; i < items_.size(); ++i) {
        const TChargeItemProps& item = items_[i];
        const QStringList cells{QString::number(item.ItemNumber), item.Description, item.ActiveCharge, QString(), item.DateVariableType,
                                QString(), item.IoCode, item.LocalCode, QString()};
        for (int c = 0; c < cells.size(); ++c)
            ItemGrid->setItem(i, c, new QTableWidgetItem(cells[c]));
        for (int column : {int(iCalc), int(iDateCalc)}) {
            auto* names = new QComboBox(ItemGrid);
            names->addItem(QString());
            names->addItems(calcNames_);
            const QString stored = column == iCalc ? item.CalcName : item.DateVariableCalcName;
            if (!stored.isEmpty() && names->findText(stored) < 0)
                names->addItem(stored);  // a name of no object stays as stored
            names->setCurrentText(stored);
            connect(names, &QComboBox::currentIndexChanged, this, [this] {
                if (!filling_)
                    itemsChanged_ = true;
            });
            ItemGrid->setCellWidget(i, column, names);
        }
        auto* tax = new QCheckBox(ItemGrid);
        tax->setChecked(item.TaxRelated == QLatin1String("T"));
        connect(tax, &QCheckBox::toggled, this, [this] {
            if (!filling_)
                itemsChanged_ = true;
        });
        ItemGrid->setCellWidget(i, iTax, tax);
    }
    filling_ = false;
    itemsChanged_ = false;
}

bool TCustChargePropertyManagerDlg::PostItems() {
    if (!itemsChanged_)
        return true;
    for (int i = 0; i < items_.size(); ++i) {
        TChargeItemProps item = items_[i];
        item.CalcName = qobject_cast<QComboBox*>(ItemGrid->cellWidget(i, iCalc))->currentText();
        item.DateVariableCalcName = qobject_cast<QComboBox*>(ItemGrid->cellWidget(i, iDateCalc))->currentText();
        item.TaxRelated = qobject_cast<QCheckBox*>(ItemGrid->cellWidget(i, iTax))->isChecked() ? QStringLiteral("T") : QStringLiteral("F");
        props_->SetItemCalcs(item);
        items_[i] = item;
    }
    itemsChanged_ = false;
    return true;
}

bool TCustChargePropertyManagerDlg::AskFlags(int& value, const QString& filter) { return ShowFlagManager(value, filter, nullptr); }

void TCustChargePropertyManagerDlg::EditFlags(TChargeFlagSet set) {
    const int r = TypeGrid->currentRow();
    if (r < 0 || r >= types_.size())
        return;
    int value = set == TChargeFlagSet::Split ? types_[r].SplitChargeFlags : types_[r].PaidThruFlags;
    if (!AskFlags(value, TChargeProperties::FlagFilter(set)))
        return;
    props_->SetFlags(types_[r].ChargeCode, set, value);
    ShowTypes();
}

void TCustChargePropertyManagerDlg::RepairNames() {
    PostItems();
    RepairCalcNames(RunScreenData().Database(), calcNames_);
    ShowItems();
}

void TCustChargePropertyManagerDlg::done(int result) {
    bool posted = false;
    ShowingRunErrors([&] { posted = PostItems(); });
    if (posted)
        TScaledForm::done(result);
}
