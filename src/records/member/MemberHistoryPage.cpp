/*
 * Builds the button bar on a member form's history sheet, colours the rows of the transaction grid
 * and adds an "IO Portion" menu to the two fee edits. It keeps no copy of the history: handlers
 * read the current record of the form's MemberTransSDS at the moment of the click, so what they
 * act on follows the grid's selection. Opening a transaction leads either to the payment form or
 * to a details screen, depending on the override flag and the user's rights. The fee summary
 * instead reads the charge status and union datasets. Colour, filter, permission and portion rules
 * come from MemberMoney, while this code gathers their inputs and shows the results.
 */
#include "records/member/MemberHistoryPage.h"

#include "components/edits/DBPictureEdit.h"
#include "components/grid/tvnDBGrid.h"
#include "components/grid/tvnGridModel.h"
#include "db/datasets/tvnSQLDataset.h"
#include "framework/registry/FormClassRegistry.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/features/TransactionOpener.h"
#include "records/helper/MemberMoneyRules.h"
#include "records/helper/ORVUMemberHelperForm.h"
#include "records/member/ORVUExpMemberForm.h"
#include "records/options/RecordsOptions.h"
#include "shell/datamodule/data.h"
#include "shell/mainwindow/CustMAIN.h"
#include "shell/mainwindow/NotInThisBuild.h"

#include <QAction>
#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The runner is a function-local static, so one runner serves every history page in the process.
// It starts empty, which RunDialog takes to mean a normal modal exec.
std::function<void(QWidget&)>& DialogRunner() {
    static std::function<void(QWidget&)> runner;
    return runner;
}

// With a runner set, exec is not called and the runner alone decides what happens to the dialog.
// Callers keep the dialog on their stack, so a runner must not hold on to the reference after it
// returns.
void RunDialog(QDialog& dialog) {
    if (DialogRunner())
        DialogRunner()(dialog);
    else
        dialog.exec();
}

// A field missing from the dataset reads as an empty string. Unlike IsEmptyValue, this does not
// check that the dataset is open or has a row, so callers do that first.
QString Text(TDataSet& ds, const char* name) {
    TField* f = ds.FindField(QString::fromLatin1(name));
    return f ? f->AsString() : QString();
}

// A null dataset, a missing field and a null value all give a default TMoney, so the fee
// arithmetic needs no special cases.
TMoney Money(TDataSet* ds, const char* name) {
    TField* f = ds ? ds->FindField(QString::fromLatin1(name)) : nullptr;
    return f && !f->IsNull() ? f->AsCurrency() : TMoney();
}

// The tests run left to right, so the field is looked up only on an open dataset that has a row. A
// null, closed or empty dataset and a missing field all count as an empty value.
bool IsEmptyValue(TDataSet* ds, const char* name) {
    TField* f = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(QString::fromLatin1(name)) : nullptr;
    return !f || f->IsNull();
}

void ShowError(const QString& text) { MessageDlg(text, mtError, TMsgDlgButtons(mbOK)); }

}  // namespace

// Passing an empty function brings back the normal modal exec.
void TMemberHistoryPage::SetDialogRunner(std::function<void(QWidget& dialog)> runner) {
    DialogRunner() = std::move(runner);
}

// The form is the QObject parent, so Qt deletes this page with it, and form_ is kept as a plain
// reference. The form's HistorySheet, TransHistoryGrid, MemberTransSDS and fee edits must exist
// before this runs, because they are used here.
TMemberHistoryPage::TMemberHistoryPage(TORVUExpMemberForm& form, QVBoxLayout& layout) : QObject(&form), form_(form) {
    setObjectName(QStringLiteral("MemberHistoryPage"));
    QWidget* page = form.HistorySheet;
    auto* bar = new QHBoxLayout();
    auto* types = new QGroupBox(QStringLiteral("History Type:"), page);
    types->setObjectName(QStringLiteral("HistoryTypeRadioGroup"));
    auto* typesLayout = new QHBoxLayout(types);
    HistoryTypeGroup = new QButtonGroup(types);
    const char* captions[] = {"Dues", "IO", "All"};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(QString::fromLatin1(captions[i]), types);
        radio->setObjectName(QStringLiteral("HistoryType%1").arg(i));
        // The button id is the caption's index: 0 Dues, 1 IO, 2 All. IMHFilterHistory receives
        // that id unchanged, so reordering the captions also changes which filter each one
        // selects.
        HistoryTypeGroup->addButton(radio, i);
        typesLayout->addWidget(radio);
    }
    // Checking a button from code does not emit idClicked, so this marks "All" without setting a
    // filter. The dataset's filter stays as it is until the user clicks a type.
    HistoryTypeGroup->button(2)->setChecked(true);
    bar->addWidget(types);
    const auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromLatin1(caption), page);
        b->setObjectName(QString::fromLatin1(name));
        bar->addWidget(b);
        return b;
    };
    bbReceipt = button("bbReceipt", "Receipt");
    LegendBtn = button("LegendBtn", "Color Legend");
    OpenTransactionBtn = button("OpenTransactionBtn", "Transaction Details");
    TransMedicBtn = button("TransMedicBtn", "TransMedic");
    bar->addStretch();
    // Index 0 places the bar above whatever the sheet's layout already holds.
    layout.insertLayout(0, bar);

    connect(HistoryTypeGroup, &QButtonGroup::idClicked, this, [this](int id) { IMHFilterHistory(id); });
    connect(bbReceipt, &QPushButton::clicked, this, [this] { bbReceiptClick(); });
    connect(LegendBtn, &QPushButton::clicked, this, [this] { IMHLegendBtnClick(); });
    connect(OpenTransactionBtn, &QPushButton::clicked, this, [this] { IMHOpenTransactionBtnClick(); });
    connect(TransMedicBtn, &QPushButton::clicked, this, [this] { IMHTransMedicBtnClick(); });

    // Each history row painted by its state.
    TtvnDBGrid* grid = form.TransHistoryGrid;
    TtvnSQLDataSet* trans = form.MemberTransSDS.get();
    // The column is ignored, so a row has one colour across its cells. An invalid QColor is
    // returned when the dataset is closed, the row is out of range or the rule gives no colour.
    grid->GridModel()->CellColor = [trans](int row, int) {
        QColor colour;
        if (!trans->Active() || row < 0 || row >= trans->ViewCount())
            return colour;
        // Grid rows count from 0 but PeekRecord is given row + 1. With 10 visible rows, row 9
        // peeks record 10, and row 10 has already been turned away above. The fields have to be
        // read inside the callback, since outside it they would describe the current record and
        // not the row being painted.
        trans->PeekRecord(row + 1, [&] {
            TField* amount = trans->FindField(QStringLiteral("PAYMENT_AMOUNT"));
            const auto c = MemberMoney::TransactionRowColour(
                Text(*trans, "RECONCILED"), Text(*trans, "ACTIVITY_CODE"),
                amount && !amount->IsNull() ? amount->AsCurrency() : TMoney(), Text(*trans, "VOIDED"),
                Text(*trans, "OVERRIDE"));
            if (c)
                colour = *c;
        });
        return colour;
    };

    // "IO Portion" on the fee edits' own menu.
    for (auto [edit, difference] : {std::pair{form.InitFeeEdit, false}, std::pair{form.DiffFeeEdit, true}}) {
        // This policy makes Qt emit customContextMenuRequested in place of the edit's built-in
        // menu, so the connection below depends on it.
        edit->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(edit, &QWidget::customContextMenuRequested, this,
                [this, edit, difference](const QPoint& at) { ShowFeeMenu(edit, at, difference); });
    }
}

// The menu is local and owns the action, so IOPortion1 is valid only while this call runs and is
// cleared before the menu is destroyed. Dismissing the menu makes exec return null, which does not
// match the action, so nothing opens.
void TMemberHistoryPage::ShowFeeMenu(QWidget* edit, const QPoint& at, bool difference) {
    QMenu menu(edit);
    IOPortion1 = menu.addAction(QStringLiteral("IO Portion"));
    // The item is enabled only when the amount owed for this particular fee has a value, DIFF_OWED
    // for the difference and INIT_OWED for the initiation fee.
    IOPortion1->setEnabled(!IsEmptyValue(form_.MemberChargeStatusBDS.get(), difference ? "DIFF_OWED" : "INIT_OWED"));
    if (menu.exec(edit->mapToGlobal(at)) == IOPortion1)
        IMHIOPortion1Click(difference);
    IOPortion1 = nullptr;
}

void TMemberHistoryPage::IMHFilterHistory(int index) {
    TtvnSQLDataSet& trans = *form_.MemberTransSDS;
    // Controls are disabled across both changes so that attached views do not react to the new
    // filter text and the filter switch separately. Each DisableControls needs its matching
    // EnableControls.
    trans.DisableControls();
    trans.SetFilter(MemberMoney::HistoryFilter(index));
    trans.SetFiltered(true);
    trans.EnableControls();
}

void TMemberHistoryPage::IMHLegendBtnClick() {
    QDialog dialog(&form_);
    dialog.setObjectName(QStringLiteral("PaymentLegendDlg"));
    dialog.setWindowTitle(QStringLiteral("Color Legend"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* box = new QGroupBox(QStringLiteral("Payment History Grid"), &dialog);
    auto* rows = new QVBoxLayout(box);
    // These colours are literals, while the grid takes its own from
    // MemberMoney::TransactionRowColour. A colour changed in one place must be changed in the
    // other, or the legend no longer matches the rows.
    const std::pair<QColor, const char*> entries[] = {
        {QColor(0, 255, 0), "Batch not closed"},
        {QColor(0, 255, 255), "Refund or other activity"},
        {QColor(255, 255, 0), "Voided"},
        {QColor(255, 128, 0), "Paid-thru override"},
    };
    for (const auto& [colour, text] : entries) {
        auto* label = new QLabel(QString::fromLatin1(text), box);
        // A QLabel does not normally fill its background, so without this the Window colour set
        // below would not show.
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, colour);
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
        rows->addWidget(label);
    }
    layout->addWidget(box);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    RunDialog(dialog);
}

// True means refused. A closed or empty history also counts as refused, so callers may ask without
// checking for a row first.
bool TMemberHistoryPage::IMHNotAllowedToEditThis() {
    TtvnSQLDataSet& trans = *form_.MemberTransSDS;
    if (!trans.Active() || trans.IsEmpty())
        return true;
    const TMemberRights& rights = form_.Helper->Rights;
    // The user stays an empty string when there is no data form, and the rule is then asked with
    // that empty user.
    QString user;
    if (TDataForm* data = DataForm())
        user = data->CurrentUserID();
    return !MemberMoney::MayOpenTransaction(Text(trans, "ACTIVITY_CODE"), Text(trans, "USER_CODE"), user,
                                            rights.IsSysdba(), rights.Level(TSecurityArea::Activity));
}

void TMemberHistoryPage::IMHOpenTransactionBtnClick() {
    TtvnSQLDataSet& trans = *form_.MemberTransSDS;
    if (!trans.Active() || trans.IsEmpty())
        return;
    // Overrides, and transactions this user may not open, go to the details screen instead of the
    // payment form. From this button, a lack of rights therefore leads to the details and not to
    // an error message.
    if (Text(trans, "OVERRIDE") == QLatin1String("T") || IMHNotAllowedToEditThis())
        IMHShowTransDetails();
    else
        IMHOpenTransaction();
}

void TMemberHistoryPage::IMHOpenTransaction() {
    // The permission is checked again here so that the rule also holds for a caller that does not
    // come through the button handler.
    if (IMHNotAllowedToEditThis()) {
        ShowError(QStringLiteral("You do not have permission to open the payment form"));
        return;
    }
    TtvnSQLDataSet& trans = *form_.MemberTransSDS;
    TField* batch = trans.FindField(QStringLiteral("TRANSACTION_BATCH_TABLE_ID"));
    TField* key = trans.FindField(QStringLiteral("TRANSACTION_TABLE_ID"));
    // The opener needs both the batch and the transaction key, so a row lacking either one is
    // reported here and never passed on.
    if (!batch || !key || batch->IsNull() || key->IsNull()) {
        ShowError(QStringLiteral("This transaction cannot be viewed"));
        return;
    }
    // These handlers run from Qt signals, which exceptions must not pass through, so a failure
    // while opening is shown as a message instead.
    try {
        TransactionOpener()(batch->AsInteger(), key->AsInteger(),
                            RecordsOptionIsOn(QStringLiteral("UpdateDefaultBatchFromMember")));
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
    }
}

void TMemberHistoryPage::IMHShowTransDetails() {
    if (!form_.MemberTransSDS->Active() || form_.MemberTransSDS->IsEmpty())
        return;
    if (!IsFormClassRegistered(QStringLiteral("TTransHistoryDetailsForm"))) {
        ShowError(ScreenNotInThisBuildText(QStringLiteral("Transaction Details"), QStringLiteral("TTransHistoryDetailsForm")));
        return;
    }
    // The key is read before the screen opens and captured by value, so the details stay tied to
    // this transaction even if the history dataset moves meanwhile.
    const int key = form_.MemberTransSDS->FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"))->AsInteger();
    try {
        if (TCustomMainForm* main = TCustomMainForm::Instance())
            main->ShowModalScreen(QStringLiteral("TTransHistoryDetailsForm"), QStringLiteral("Transaction Details"),
                                  [key](QWidget* details) { details->setProperty("TransactionTableID", key); });
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
    }
}

void TMemberHistoryPage::IMHTransMedicBtnClick() {
    TtvnSQLDataSet& trans = *form_.MemberTransSDS;
    // The rights test sits in the handler because the button is created for every user. Anyone who
    // is not sysdba gets no response and no message.
    if (!trans.Active() || trans.IsEmpty() || !form_.Helper->Rights.IsSysdba())
        return;
    if (!IsFormClassRegistered(QStringLiteral("TORVUTransMedicForm"))) {
        ShowError(ScreenNotInThisBuildText(QStringLiteral("Trans Medic!"), QStringLiteral("TORVUTransMedicForm")));
        return;
    }
    const int key = trans.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"))->AsInteger();
    try {
        if (TCustomMainForm* main = TCustomMainForm::Instance())
            main->ShowModalScreen(QStringLiteral("TORVUTransMedicForm"), QStringLiteral("Trans Medic!"),
                                  [key](QWidget* medic) { medic->setProperty("TransactionTableID", key); });
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
    }
}

void TMemberHistoryPage::bbReceiptClick() {
    // Any result other than Yes, including closing the box, ends the command here.
    if (MessageDlg(QStringLiteral("Reprint Receipt?"), mtConfirmation, TMsgDlgButtons(mbYes) | mbNo) == mrYes)
        IMHbbReceiptClick();
}

void TMemberHistoryPage::IMHbbReceiptClick() {
    if (!form_.MemberTransSDS->Active() || form_.MemberTransSDS->IsEmpty())
        return;
    // The payment subsystem's receipt drawing, which a reprint needs, is not part of this build.
    ShowError(CommandNotInThisBuildText(QStringLiteral("Reprint Receipt")));
}

// The flag picks the amount owed, the amount paid, the portion and the captions, so one dialog
// serves both fees. The portions are worked out from all three paid amounts whichever fee was
// chosen.
void TMemberHistoryPage::IMHIOPortion1Click(bool difference) {
    TDataSet* status = form_.MemberChargeStatusBDS.get();
    const TMoney initPaid = Money(status, "INIT_PAID"), priorPaid = Money(status, "PRIOR_INIT_PAID"),
                 diffPaid = Money(status, "DIFF_PAID");
    const MemberMoney::TIOPortions portions = MemberMoney::IOPortions(initPaid, priorPaid, diffPaid);
    const TMoney owed = Money(status, difference ? "DIFF_OWED" : "INIT_OWED");
    const TMoney paid = difference ? diffPaid : initPaid;

    QDialog dialog(&form_);
    dialog.setObjectName(QStringLiteral("IOFeeSummaryForm"));
    dialog.setWindowTitle(difference ? QStringLiteral("Difference in Fee") : QStringLiteral("Initiation Fee"));
    auto* layout = new QFormLayout(&dialog);
    // Rows appear in the order of the calls below. The edits are read-only, and their object names
    // are the same for both fees even where the captions differ.
    const auto row = [&](const char* name, const QString& caption, const QString& value) {
        auto* edit = new QLineEdit(value, &dialog);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setReadOnly(true);
        layout->addRow(caption, edit);
    };
    TDataSet* unionRow = form_.MemberUnionBDS.get();
    // Text does not check the dataset's state, so the guard comes first, and a member without a
    // union row gets a blank prior local.
    const QString priorLocal =
        unionRow && unionRow->Active() && !unionRow->IsEmpty() ? Text(*unionRow, "PRIOR_LOCAL_CODE") : QString();
    row("PriorFeePaidEdit", QStringLiteral("Prior Fee Paid:"), MemberMoney::DollarText(priorPaid));
    row("PriorLocalNumberEdit", QStringLiteral("Prior Local:"), priorLocal);
    row("PriorIOPortionEdit", QStringLiteral("Prior IO Portion:"), MemberMoney::DollarText(portions.PriorLocal));
    row("FeeAmountEdit", difference ? QStringLiteral("Diff Fee Amount:") : QStringLiteral("Fee Amount:"),
        MemberMoney::DollarText(owed));
    row("FeePaidEdit", difference ? QStringLiteral("Diff Fee Paid") : QStringLiteral("Fee Paid:"),
        MemberMoney::DollarText(paid));
    row("IOPortionEdit", QStringLiteral("IO Portion:"),
        MemberMoney::DollarText(difference ? portions.Difference : portions.Initiation));
    // With 200.00 owed and 150.00 paid the balance is 50.00. It is not held at zero, so 150.00
    // owed and 200.00 paid gives -50.00.
    row("BalanceEdit", QStringLiteral("Balance:"), MemberMoney::DollarText(owed - paid));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addRow(buttons);
    // Read-only edits can still take the focus, so it is moved to OK to keep it from starting in
    // the first edit.
    buttons->button(QDialogButtonBox::Ok)->setFocus();
    RunDialog(dialog);
}
