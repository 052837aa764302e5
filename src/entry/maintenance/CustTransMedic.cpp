#include "entry/maintenance/CustTransMedic.h"

#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDESession.h"
#include "db/connection/ProgramDatabaseName.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "entry/maintenance/CheckedSysdba.h"
#include "entry/maintenance/CustDataSurg.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Money.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QApplication>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using dues::TMedicRow;
using dues::TMedicSet;
using dues::TTransMedicData;

namespace {

constexpr int kRowRole = Qt::UserRole + 1;

QString CellText(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return {};
    if (value.metaType() == QMetaType::fromType<TMoney>())
        return value.value<TMoney>().ToString(4);
    if (value.metaType() == QMetaType::fromType<QDate>())
        return value.toDate().toString(Qt::ISODate);
    if (value.metaType() == QMetaType::fromType<QDateTime>())
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return value.toString();
}

struct TFlagItem {
    const char* caption;
    int bit;
};
const TFlagItem kControlFlags[] = {
    {"Cannot Edit", 2},          {"Cannot Delete", 4},          {"Cannot Pay", 32},
    {"Must Be Paid", 32768},     {"Activity Created Charge", 65536}, {"Priority Payment", 262144},
    {"No New Transaction Until Paid", 134217728}, {"NSF Must Be Paid", 1073741824},
};

}  // namespace

TCustTransMedicForm::TCustTransMedicForm(QWidget* parent) : TScaledForm(parent) {
    setObjectName(QStringLiteral("TransMedicForm"));
    setWindowTitle(
            QStringLiteral("Transaction Medic - WARNING - You could make a terrible mess if you don't know what you are doing!"));
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Transaction Table ID"), this));
    TransNoEdit = new QLineEdit(this);
    TransNoEdit->setObjectName(QStringLiteral("TransNoEdit"));
    top->addWidget(TransNoEdit);
    const auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    GetTransButton = button("GetTransButton", "Fetch");
    top->addWidget(GetTransButton);
    auto* viewCharges = new QGroupBox(QStringLiteral("View Charges"), this);
    viewCharges->setObjectName(QStringLiteral("ChargeSourceRBG"));
    auto* viewLayout = new QHBoxLayout(viewCharges);
    PaidByTransactionRB = new QRadioButton(QStringLiteral("Paid by Transaction"), viewCharges);
    PaidByTransactionRB->setObjectName(QStringLiteral("PaidByTransactionRB"));
    PaidByTransactionRB->setChecked(true);
    MadeByTransactionRB = new QRadioButton(QStringLiteral("Made by Transaction"), viewCharges);
    MadeByTransactionRB->setObjectName(QStringLiteral("MadeByTransactionRB"));
    viewLayout->addWidget(PaidByTransactionRB);
    viewLayout->addWidget(MadeByTransactionRB);
    top->addWidget(viewCharges);
    InsertBtn = button("InsertBtn", "Insert");
    DeleteBtn = button("DeleteBtn", "Delete");
    SaveAllBtn = button("SaveAllBtn", "Save All");
    RevertBtn = button("RevertBtn", "Revert");
    CloseBtn = button("CloseBtn", "&Close");
    for (QPushButton* b : {InsertBtn, DeleteBtn, SaveAllBtn, RevertBtn, CloseBtn})
        top->addWidget(b);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    const auto sheet = [this](const char* name, const char* caption) {
        auto* page = new QWidget(PageControl);
        page->setObjectName(QString::fromLatin1(name));
        PageControl->addTab(page, QString::fromLatin1(caption));
        return page;
    };
    ChargesSheet = sheet("ChargesSheet", "Charges");
    PaymentsSheet = sheet("PaymentsSheet", "Payments");
    MemberSheet = sheet("MemberSheet", "Member / Audits");
    TransSheet = sheet("TransSheet", "Transaction / Details");
    DataSurgerySheet = sheet("DataSurgerySheet", "Data Surgery");

    ChargeGrid = MakeGrid(ChargesSheet, "ChargeGrid", TTransMedicData::ChargePaid);
    Grids[TTransMedicData::ChargeMade] = ChargeGrid;
    MakeGrid(ChargesSheet, "ChargeItemGrid", TTransMedicData::ChargeItem);
    auto* charges = new QVBoxLayout(ChargesSheet);
    charges->setObjectName(QStringLiteral("ChargesLayout"));
    charges->addWidget(ChargeGrid, 2);
    charges->addWidget(Grids[TTransMedicData::ChargeItem], 1);

    MakeGrid(PaymentsSheet, "PaymentGrid", TTransMedicData::Payment);
    PaidThruCaption = new QLabel(QStringLiteral("Paid thru data:"), PaymentsSheet);
    PaidThruCaption->setObjectName(QStringLiteral("PaidThruCaption"));
    MakeGrid(PaymentsSheet, "PaidThruGrid", TTransMedicData::PaidThru);
    auto* payments = new QVBoxLayout(PaymentsSheet);
    payments->setObjectName(QStringLiteral("PaymentsLayout"));
    payments->addWidget(Grids[TTransMedicData::Payment], 1);
    payments->addWidget(PaidThruCaption);
    payments->addWidget(Grids[TTransMedicData::PaidThru], 1);

    MakeGrid(MemberSheet, "MemberGrid", TTransMedicData::Member);
    MakeGrid(MemberSheet, "AuditGrid", TTransMedicData::Audit);
    MakeGrid(MemberSheet, "AutoAuditDetailGrid", TTransMedicData::AutoAuditDetail);
    auto* member = new QVBoxLayout(MemberSheet);
    member->addWidget(Grids[TTransMedicData::Member], 1);
    member->addWidget(new QLabel(QStringLiteral("Audit"), MemberSheet));
    member->addWidget(Grids[TTransMedicData::Audit], 1);
    member->addWidget(new QLabel(QStringLiteral("Member Payment Date Audit"), MemberSheet));
    member->addWidget(Grids[TTransMedicData::AutoAuditDetail], 1);

    MakeGrid(TransSheet, "TransGrid", TTransMedicData::Trans);
    MakeGrid(TransSheet, "ActivityDetailGrid", TTransMedicData::ActivityDetail);
    auto* trans = new QVBoxLayout(TransSheet);
    trans->addWidget(Grids[TTransMedicData::Trans], 1);
    trans->addWidget(new QLabel(QStringLiteral("Activity Detail Values"), TransSheet));
    trans->addWidget(Grids[TTransMedicData::ActivityDetail], 1);

    new QVBoxLayout(DataSurgerySheet);

    ControlFlagMenu = new QMenu(this);
    ControlFlagMenu->setObjectName(QStringLiteral("ControlFlagMenu"));
    for (const TFlagItem& item : kControlFlags) {
        QAction* action = ControlFlagMenu->addAction(QString::fromLatin1(item.caption));
        action->setCheckable(true);
        action->setData(item.bit);
        connect(action, &QAction::triggered, this, [this, bit = item.bit] { Guarded([this, bit] { ControlFlagClick(bit); }); });
    }
    connect(ControlFlagMenu, &QMenu::aboutToShow, this, [this] {
        const int row = ChargeGrid->currentRow();
        const auto rows = data_->Set(ChargeSet()).Visible();
        const int flag = row >= 0 && row < int(rows.size())
                                 ? data_->Set(ChargeSet()).Value(rows[row], QStringLiteral("CONTROL_FLAG")).toInt()
                                 : 0;
        for (QAction* action : ControlFlagMenu->actions())
            action->setChecked((flag & action->data().toInt()) == action->data().toInt());
    });
    ChargeGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ChargeGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex index = ChargeGrid->indexAt(at);
        const int column = data_->Set(ChargeSet()).Column(QStringLiteral("CONTROL_FLAG"));
        if (index.isValid() && index.column() == column) {
            ChargeGrid->setCurrentCell(index.row(), index.column());
            ControlFlagMenu->popup(ChargeGrid->viewport()->mapToGlobal(at));
        }
    });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(PageControl, 1);
    resize(980, 640);

    data_ = NewData();
    connect(GetTransButton, &QPushButton::clicked, this, [this] { Guarded([this] { GetTransButtonClick(); }); });
    connect(SaveAllBtn, &QPushButton::clicked, this, [this] { Guarded([this] { SaveAllBtnClick(); }); });
    connect(RevertBtn, &QPushButton::clicked, this, [this] { Guarded([this] { RevertBtnClick(); }); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { close(); });
    connect(InsertBtn, &QPushButton::clicked, this, [this] { Guarded([this] { InsertBtnClick(); }); });
    connect(DeleteBtn, &QPushButton::clicked, this, [this] { Guarded([this] { DeleteBtnClick(); }); });
    for (QRadioButton* rb : {PaidByTransactionRB, MadeByTransactionRB})
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                Guarded([this] { ChargeSourceRBGClick(); });
        });
    // The focus notifier: the grid that gets the focus is the one Insert and Delete work on.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        for (QWidget* w = now; w; w = w->parentWidget())
            if (auto* grid = qobject_cast<QTableWidget*>(w); grid && grid->window() == this) {
                ActiveGrid = grid;
                return;
            }
    });
    UpdatePendingMode();
}

TCustTransMedicForm::~TCustTransMedicForm() { disconnect(focusWatch_); }

std::unique_ptr<TTransMedicData> TCustTransMedicForm::NewData() {
    auto data = std::make_unique<TTransMedicData>(Database());
    // The repair's save keeps the member as a payment's save does. The program's engine is the union
    // edition's, which runs both normalised modes; before one exists the repair follows that edition.
    if (TCustDuesActivityDataForm* engine = TCustDuesActivityDataForm::Instance())
        data->Normalised = {engine->NormalisesCumulativeCharges(), engine->NormalisesCreditBalance()};
    else
        data->Normalised = {true, true};
    return data;
}

TDatabase& TCustTransMedicForm::Database() {
    TDatabase* database = Session().FindDatabase(ProgramDatabaseName());
    if (!database || !database->Connected())
        throw EDatabaseError(QStringLiteral("The database is not open."));
    return *database;
}

void TCustTransMedicForm::Guarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
    }
    UpdatePendingMode();
}

QTableWidget* TCustTransMedicForm::MakeGrid(QWidget* parent, const char* name, TTransMedicData::TSetIndex set) {
    auto* grid = new QTableWidget(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    Grids[set] = grid;
    connect(grid, &QTableWidget::itemChanged, this, [this, grid](QTableWidgetItem* item) {
        if (filling_)
            return;
        Guarded([this, grid, item] {
            TMedicSet& data = data_->Set(SetOfGrid(grid));
            const int row = item->data(kRowRole).toInt();
            const QString column = grid->horizontalHeaderItem(item->column())->text();
            data.SetValue(row, column, item->text().isEmpty() ? QVariant() : QVariant(item->text()));
        });
    });
    if (set == TTransMedicData::ChargePaid)
        connect(grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
            if (!filling_ && row != previous)
                FillItems();
        });
    return grid;
}

TTransMedicData::TSetIndex TCustTransMedicForm::SetOfGrid(QTableWidget* grid) const {
    if (grid == ChargeGrid)
        return ChargeSet();
    for (int i = 0; i < TTransMedicData::SetCount; ++i)
        if (Grids[i] == grid && i != TTransMedicData::ChargeMade)
            return TTransMedicData::TSetIndex(i);
    return TTransMedicData::SetCount;
}

TTransMedicData::TSetIndex TCustTransMedicForm::ChargeSet() const {
    return MadeByTransactionRB->isChecked() ? TTransMedicData::ChargeMade : TTransMedicData::ChargePaid;
}

void TCustTransMedicForm::FillGrid(QTableWidget* grid, TTransMedicData::TSetIndex set) {
    if (!grid)
        return;
    const TMedicSet& data = data_->Set(set);
    filling_ = true;
    const int current = grid->currentRow();
    grid->clear();
    grid->setColumnCount(int(data.Columns.size()));
    grid->setHorizontalHeaderLabels(data.Columns);
    std::vector<int> rows = data.Visible();
    // The items and working-fee rows of the charge the charge grid stands on.
    if (set == TTransMedicData::ChargeItem || set == TTransMedicData::WorkingFee) {
        const TMedicSet& charges = data_->Set(ChargeSet());
        const auto shown = charges.Visible();
        const int at = ChargeGrid->currentRow() >= 0 ? ChargeGrid->currentRow() : 0;
        const QVariant charge = at < int(shown.size()) ? charges.Value(shown[at], QStringLiteral("CHARGE_TABLE_ID")) : QVariant();
        std::erase_if(rows, [&](int r) { return data.Value(r, QStringLiteral("CHARGE_TABLE_ID")).toString() != charge.toString(); });
    }
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < data.Columns.size(); ++c) {
            auto* item = new QTableWidgetItem(CellText(data.Rows[rows[r]].Values.value(c)));
            item->setData(kRowRole, rows[r]);
            grid->setItem(r, c, item);
        }
    grid->resizeColumnsToContents();
    if (current >= 0 && current < grid->rowCount())
        grid->setCurrentCell(current, 0);
    filling_ = false;
}

void TCustTransMedicForm::FillItems() {
    FillGrid(Grids[TTransMedicData::ChargeItem], TTransMedicData::ChargeItem);
    FillGrid(Grids[TTransMedicData::WorkingFee], TTransMedicData::WorkingFee);
}

void TCustTransMedicForm::FillAll() {
    FillGrid(ChargeGrid, ChargeSet());
    for (int i = 0; i < TTransMedicData::SetCount; ++i)
        if (i != TTransMedicData::ChargeMade && i != TTransMedicData::ChargePaid && i != TTransMedicData::ChargeItem &&
            i != TTransMedicData::WorkingFee)
            FillGrid(Grids[i], TTransMedicData::TSetIndex(i));
    FillItems();
}

void TCustTransMedicForm::UpdatePendingMode() {
    const bool pending = data_ && data_->AnyChangesPending();
    PaidByTransactionRB->setEnabled(!pending);
    MadeByTransactionRB->setEnabled(!pending);
    TransNoEdit->setEnabled(!pending);
    GetTransButton->setEnabled(!pending);
    SaveAllBtn->setEnabled(pending);
    RevertBtn->setEnabled(pending);
}

void TCustTransMedicForm::FormShow() {
    TScaledForm::FormShow();
    // The data surgery tool, borderless in its tab, on the same connection (for the checked
    // administrator only, as everywhere).
    if (!Surgery && ProgramLoginIsCheckedSysdba())
        Guarded([this] {
            auto surgery = std::make_unique<TDataSurgeryForm>(DataSurgerySheet);
            surgery->setWindowFlags(Qt::Widget);
            surgery->InitDatabase(ProgramDatabaseName());
            Surgery = surgery.release();
            DataSurgerySheet->layout()->addWidget(Surgery);
            Surgery->show();
        });
    TransNoEdit->setText(QString::number(TransactionTableID));
    Guarded([this] { GetTransButtonClick(); });
}

void TCustTransMedicForm::SetDatasetsActive(bool active) {
    if (active)
        data_->Fetch(TransactionTableID);
    else
        data_ = NewData();
    FillAll();
}

void TCustTransMedicForm::GetTransButtonClick() {
    SetDatasetsActive(false);
    bool ok = false;
    const int id = TransNoEdit->text().trimmed().toInt(&ok);
    if (!ok)
        throw EDatabaseError(QStringLiteral("'%1' is not a valid integer value").arg(TransNoEdit->text()));
    TransactionTableID = id;
    SetDatasetsActive(true);
}

bool TCustTransMedicForm::AnyChangesPending() { return data_->AnyChangesPending(); }

void TCustTransMedicForm::SaveOrRevertAll(bool revert) {
    if (revert)
        data_->RevertAll();
    else
        data_->SaveAll();
    FillAll();
}

void TCustTransMedicForm::ChargeSourceRBGClick() {
    FillGrid(ChargeGrid, ChargeSet());
    FillItems();
}

void TCustTransMedicForm::InsertBtnClick() {
    QTableWidget* grid = ActiveGrid ? ActiveGrid : ChargeGrid;
    const TTransMedicData::TSetIndex set = SetOfGrid(grid);
    if (set == TTransMedicData::SetCount)
        return;
    const QVariant trans = data_->TransactionTableID(), member = data_->MemberTableID();
    switch (set) {
    case TTransMedicData::ChargeMade:
    case TTransMedicData::ChargePaid:
        data_->AppendCharge(set);
        break;
    case TTransMedicData::ChargeItem:
    case TTransMedicData::WorkingFee: {
        const TMedicSet& charges = data_->Set(ChargeSet());
        const auto shown = charges.Visible();
        const int at = ChargeGrid->currentRow();
        if (at < 0 || at >= int(shown.size()))
            throw EDatabaseError(QStringLiteral("Choose the charge first."));
        data_->Set(set).Append({{QStringLiteral("CHARGE_TABLE_ID"), charges.Value(shown[at], QStringLiteral("CHARGE_TABLE_ID"))}});
        break;
    }
    case TTransMedicData::PaidThru:
    case TTransMedicData::PaidThruOverride:
    case TTransMedicData::Member:
        data_->Set(set).Append({{QStringLiteral("MEMBER_TABLE_ID"), member}});
        break;
    default:
        data_->Set(set).Append({{QStringLiteral("TRANSACTION_TABLE_ID"), trans}});
        break;
    }
    FillAll();
}

void TCustTransMedicForm::DeleteBtnClick() {
    QTableWidget* grid = ActiveGrid ? ActiveGrid : ChargeGrid;
    const TTransMedicData::TSetIndex set = SetOfGrid(grid);
    const int row = grid->currentRow();
    if (set == TTransMedicData::SetCount || row < 0 || !grid->item(row, 0))
        return;
    if (set == TTransMedicData::Member &&
        MessageDlg(QStringLiteral("You don't really want to delete a member record do you?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    if (MessageDlg(QStringLiteral("Delete record?"), mtConfirmation, TMsgDlgButtons(mbOK) | mbCancel) != mrOk)
        return;
    data_->Set(set).Delete(grid->item(row, 0)->data(kRowRole).toInt());
    FillAll();
}

void TCustTransMedicForm::ControlFlagClick(int bit) {
    const auto shown = data_->Set(ChargeSet()).Visible();
    const int row = ChargeGrid->currentRow();
    if (row < 0 || row >= int(shown.size()))
        return;
    TTransMedicData::ToggleControlFlag(data_->Set(ChargeSet()), shown[row], bit);
    FillGrid(ChargeGrid, ChargeSet());
}

void TCustTransMedicForm::done(int result) {
    // The embedded tool's own closing: its pending statements and its history.
    if (Surgery && !Surgery->CloseQuery())
        return;
    if (data_ && data_->AnyChangesPending()) {
        const int answer = MessageDlg(QStringLiteral("Save the pending changes before closing?"), mtConfirmation,
                                      TMsgDlgButtons(mbYes) | mbNo | mbCancel);
        if (answer == mrCancel)
            return;
        bool saved = true;
        if (answer == mrYes)
            Guarded([&] {
                saved = false;
                data_->SaveAll();
                saved = true;
            });
        if (!saved)
            return;
    }
    TScaledForm::done(result);
}
