/*
 * Shows one transaction of a member's history and lets the user print it or edit its payment note.
 * Setting the TransactionTableID property reads the record into details_, and Fill copies it into
 * the widgets; editing the note writes to the database and then takes the same path again.
 * Printing draws from details_, not from the widgets. The audit panel is shown just to a checked
 * administrator login, and the window shrinks or grows by the panel's height as it goes or comes
 * back. Commands started from buttons and menus run through Guarded, which turns exceptions into
 * messages.
 */
#include "entry/maintenance/TransHistoryDetails.h"
#include "platform/printing/PrintDialog.h"

#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDESession.h"
#include "db/connection/ProgramDatabaseName.h"
#include "dues/maintenance/CurrencyText.h"
#include "entry/maintenance/CheckedSysdba.h"
#include "entry/maintenance/TransDetailsReport.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QAction>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

namespace {

// One hook for the whole process, shared by all windows of this class and created at first use.
// While it is empty, printing goes through the print dialog.
std::function<QPagedPaintDevice*()>& PrintDeviceHook() {
    static std::function<QPagedPaintDevice*()> hook;
    return hook;
}

QString ShortDate(const QDate& date) { return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString(); }

// Builds a read-only grid with headings and no rows. The parent owns it, and the row count is set
// later by the Fill helper below.
QTableWidget* Grid(QWidget* parent, const char* name, const QStringList& columns) {
    auto* grid = new QTableWidget(0, int(columns.size()), parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setHorizontalHeaderLabels(columns);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

// Replaces the grid's contents. setItem hands the new item to the grid, which deletes the one it
// held in that cell, so refilling does not leak. Cells beyond the end of a short row would keep
// their old text; the callers here pass one text for each column.
void Fill(QTableWidget* grid, const std::vector<QStringList>& rows) {
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < rows[r].size() && c < grid->columnCount(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(rows[r][c]));
}

}  // namespace

// Affects every open window at once, since the hook is static. Passing an empty function brings
// back the print dialog.
void TTransHistoryDetailsForm::SetPrintDevice(std::function<QPagedPaintDevice*()> device) { PrintDeviceHook() = std::move(device); }

TTransHistoryDetailsForm::TTransHistoryDetailsForm(QWidget* parent) : TScaledForm(parent) {
    setObjectName(QStringLiteral("TransHistoryDetailsForm"));
    setWindowTitle(QStringLiteral("Transaction Details"));
    auto* head = new QGridLayout;
    int slot = 0;
    // Places caption and edit side by side, three pairs to a row, so the order of the calls below
    // decides the layout. For IOPeriodEdit slot is 7: row 7 / 3 = 2, caption in column (7 % 3) * 2
    // = 2 and edit in column 3.
    const auto field = [&](QLineEdit*& edit, const char* name, const char* caption) {
        auto* label = new QLabel(QString::fromLatin1(caption), this);
        edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setReadOnly(true);
        label->setBuddy(edit);
        head->addWidget(label, slot / 3, (slot % 3) * 2);
        head->addWidget(edit, slot / 3, (slot % 3) * 2 + 1);
        ++slot;
    };
    field(DateEdit, "DateEdit", "DATE");
    field(ReceiptEdit, "ReceiptEdit", "RECEIPT #");
    field(BatchEdit, "BatchEdit", "BATCH ");
    field(NoteEdit, "NoteEdit", "NOTE");
    field(CheckEdit, "CheckEdit", "CHECK #");
    field(ActivityEdit, "ActivityEdit", "ACTIVITY");
    field(ActDateEdit, "ActDateEdit", "ACT. DATE");
    field(IOPeriodEdit, "IOPeriodEdit", "I.O. PRD.");
    field(AmountPaidEdit, "AmountPaidEdit", "AMT. PD.");
    field(CreditEdit, "CreditEdit", "CREDIT");
    field(UserEdit, "UserEdit", "USER ID");
    field(TypeEdit, "TypeEdit", "TYPE");
    EnterEditPaymentNote1 = new QAction(QStringLiteral("Enter/ Edit Payment Note"), this);
    EnterEditPaymentNote1->setObjectName(QStringLiteral("EnterEditPaymentNote1"));
    // With this policy a right click shows the widget's own actions, so the note command takes the
    // place of the standard edit menu.
    NoteEdit->setContextMenuPolicy(Qt::ActionsContextMenu);
    NoteEdit->addAction(EnterEditPaymentNote1);

    ChargesPanel = new QGroupBox(QStringLiteral("CHARGES DETAIL"), this);
    ChargesPanel->setObjectName(QStringLiteral("ChargesPanel"));
    ChargeGrid = Grid(ChargesPanel, "ChargeGrid",
                      {QStringLiteral("Code"), QStringLiteral("Item #"), QStringLiteral("Description"), QStringLiteral("Quant."),
                       QStringLiteral("Item Total"), QStringLiteral("Pd. Thru")});
    CorrectionsGrid = Grid(ChargesPanel, "CorrectionsGrid",
                           {QStringLiteral("Charge Code"), QStringLiteral("Description"), QStringLiteral("Old Value"),
                            QStringLiteral("New Value"), QStringLiteral("Comment")});
    // Hidden until Fill knows whether the transaction is an override.
    CorrectionsGrid->hide();
    ChargeFooterLabel = new QLabel(ChargesPanel);
    ChargeFooterLabel->setObjectName(QStringLiteral("ChargeFooterLabel"));
    ChargeFooterLabel->setAlignment(Qt::AlignRight);
    auto* totals = new QFormLayout;
    // Adds one row to the totals form. Where a label is wanted next to the amount, its pointer is
    // passed by address because the label is created in here; without one the edit takes the row
    // alone.
    const auto total = [&](QLineEdit*& edit, const char* name, const char* caption, QLabel** side = nullptr,
                           const char* sideName = nullptr) {
        edit = new QLineEdit(ChargesPanel);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setReadOnly(true);
        if (!side) {
            totals->addRow(QString::fromLatin1(caption), edit);
            return;
        }
        *side = new QLabel(ChargesPanel);
        (*side)->setObjectName(QString::fromLatin1(sideName));
        auto* row = new QHBoxLayout;
        row->addWidget(edit);
        row->addWidget(*side);
        totals->addRow(QString::fromLatin1(caption), row);
    };
    total(BasicTotalEdit, "BasicTotalEdit", "BASIC DUES", &BasicLabel, "BasicLabel");
    total(WorkTotalEdit, "WorkTotalEdit", "WORK DUES", &WorkLabel, "WorkLabel");
    total(OtherTotalEdit, "OtherTotalEdit", "OTHER");
    total(SubTotalEdit, "SubTotalEdit", "AMT. DUE");
    total(GrossEdit, "GrossEdit", "GROSS");
    total(HoursEdit, "HoursEdit", "HOURS");
    auto* chargesLayout = new QVBoxLayout(ChargesPanel);
    // Both grids have the same stretch and Fill shows one of them at a time, so the visible one
    // takes the whole space.
    chargesLayout->addWidget(ChargeGrid, 1);
    chargesLayout->addWidget(CorrectionsGrid, 1);
    chargesLayout->addWidget(ChargeFooterLabel);
    chargesLayout->addLayout(totals);

    AuditPanel = new QGroupBox(QStringLiteral("CHANGES MADE TO MEMBER INFORMATION"), this);
    AuditPanel->setObjectName(QStringLiteral("AuditPanel"));
    AuditGrid = Grid(AuditPanel, "AuditGrid", {QStringLiteral("Field Name"), QStringLiteral("Old Value"), QStringLiteral("New Value")});
    auto* paidThruCaption = new QLabel(QStringLiteral("CHANGES MADE TO PAID THRU DATES AND COUNTS"), AuditPanel);
    MemberPaymentGrid = Grid(AuditPanel, "MemberPaymentGrid",
                             {QStringLiteral("Chrg"), QStringLiteral("Desc"), QStringLiteral("Type"), QStringLiteral("Old Value"),
                              QStringLiteral("New Value")});
    auto* auditLayout = new QVBoxLayout(AuditPanel);
    auditLayout->addWidget(AuditGrid);
    auditLayout->addWidget(paidThruCaption);
    auditLayout->addWidget(MemberPaymentGrid);
    ShowAuditInformation1 = new QAction(QStringLiteral("Show Audit Information"), this);
    ShowAuditInformation1->setObjectName(QStringLiteral("ShowAuditInformation1"));
    // The audit command hangs on the charges panel because that panel is still there to be clicked
    // when the audit panel is hidden.
    ChargesPanel->setContextMenuPolicy(Qt::ActionsContextMenu);
    ChargesPanel->addAction(ShowAuditInformation1);

    PrintDetails = new QPushButton(QStringLiteral("Print"), this);
    PrintDetails->setObjectName(QStringLiteral("PrintDetails"));
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(PrintDetails);
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(ChargesPanel, 1);
    layout->addWidget(AuditPanel, 1);
    layout->addLayout(buttons);
    resize(760, 640);

    // These commands can throw, and an exception must not leave a Qt slot, hence the wrapper.
    // Closing needs none.
    connect(EnterEditPaymentNote1, &QAction::triggered, this, [this] { Guarded([this] { EnterEditPaymentNote1Click(); }); });
    connect(ShowAuditInformation1, &QAction::triggered, this, [this] { Guarded([this] { ShowAuditInformation1Click(); }); });
    connect(PrintDetails, &QPushButton::clicked, this, [this] { Guarded([this] { PrintDetailsClick(); }); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
}

// EAbort ends a command silently, as a deliberate cancel. Other standard exceptions are shown with
// their text, which is read as UTF-8; anything not derived from std::exception still passes
// through.
void TTransHistoryDetailsForm::Guarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
    }
}

// Looks the database up on each call instead of keeping a pointer, so a connection closed in the
// meantime is noticed. It throws when the database is missing or not connected, so callers may use
// the reference without a check.
TDatabase& TTransHistoryDetailsForm::Database() {
    TDatabase* database = Session().FindDatabase(ProgramDatabaseName());
    if (!database || !database->Connected())
        throw EDatabaseError(QStringLiteral("The database is not open."));
    return *database;
}

// If the read throws, details_ is not yet assigned and the window keeps showing the previous
// transaction. The exception goes to whoever set the property, as there is no Guarded here.
void TTransHistoryDetailsForm::SetTransactionTableID(int transactionTableID) {
    details_ = dues::ReadTransactionDetails(Database(), transactionTableID);
    Fill();
}

void TTransHistoryDetailsForm::Fill() {
    const dues::TTransactionDetails& d = details_;
    DateEdit->setText(ShortDate(d.Date));
    ReceiptEdit->setText(d.ReceiptNumber);
    BatchEdit->setText(d.BatchCode);
    NoteEdit->setText(d.Note);
    CheckEdit->setText(d.CheckNumber);
    ActivityEdit->setText(d.Activity);
    ActDateEdit->setText(ShortDate(d.EffectiveDate));
    IOPeriodEdit->setText(ShortDate(d.BatchPeriod));
    AmountPaidEdit->setText(dues::CurrencyText(d.PaymentAmount));
    CreditEdit->setText(dues::CurrencyText(d.CreditAmount));
    UserEdit->setText(d.UserCode);
    TypeEdit->setText(d.PaymentType);
    // One list serves the four grids in turn and is cleared before each next use. The helper is
    // called as ::Fill because inside the class the plain name finds the member function, which
    // takes no arguments.
    std::vector<QStringList> rows;
    for (const dues::TTransDetailRow& r : d.Charges)
        rows.push_back({r.Code, QString::number(r.ItemNumber), r.Description, QString::number(r.Quantity),
                        dues::CurrencyText(r.ItemTotal), ShortDate(r.PaidThru)});
    ::Fill(ChargeGrid, rows);
    // Without charges the footer stays blank instead of showing a total of zero.
    ChargeFooterLabel->setText(d.Charges.empty() ? QString() : QStringLiteral("Total  ") + dues::CurrencyText(d.Totals.SubTotal));
    rows.clear();
    for (const dues::TCorrectionRow& r : d.Corrections)
        rows.push_back({r.Code, r.Description, r.OldValue, r.NewValue, r.Comment});
    ::Fill(CorrectionsGrid, rows);
    // An override transaction shows its corrections in the place of the charges. Both grids have
    // been filled by now, so this step just picks one and titles the panel to match.
    ChargeGrid->setVisible(!d.Override);
    CorrectionsGrid->setVisible(d.Override);
    ChargesPanel->setTitle(d.Override ? QStringLiteral("CORRECTIONS MADE") : QStringLiteral("CHARGES DETAIL"));
    BasicTotalEdit->setText(dues::CurrencyText(d.Totals.Basic));
    WorkTotalEdit->setText(dues::CurrencyText(d.Totals.Work));
    OtherTotalEdit->setText(dues::CurrencyText(d.Totals.Other));
    SubTotalEdit->setText(dues::CurrencyText(d.Totals.SubTotal));
    BasicLabel->setText(d.Totals.BasicLabel);
    WorkLabel->setText(d.Totals.WorkLabel);
    GrossEdit->setText(dues::CurrencyText(d.Gross));
    HoursEdit->setText(QString::number(d.Hours));
    rows.clear();
    for (const dues::TAuditRow& r : d.MemberChanges)
        rows.push_back({r.FieldName, r.OldValue, r.NewValue});
    ::Fill(AuditGrid, rows);
    rows.clear();
    // The same row type as above, but here the charge's code and description come first and
    // FieldName goes under the "Type" heading.
    for (const dues::TAuditRow& r : d.PaidThruChanges)
        rows.push_back({r.Code, r.Description, r.FieldName, r.OldValue, r.NewValue});
    ::Fill(MemberPaymentGrid, rows);
    // An ID of 0 means that the transaction has no payment, so there is nothing to print;
    // PrintDetailsClick makes the same test for other callers.
    PrintDetails->setEnabled(d.PaymentTableID != 0);
}

void TTransHistoryDetailsForm::FormShow() {
    TScaledForm::FormShow();
    // 0 stands for "not measured yet". The height is taken once, while the panel is still part of
    // the layout, and the same number is used for shrinking here and for growing in
    // ShowAuditInformation1Click, so that the two cancel out.
    if (AuditPanelHeight == 0)
        AuditPanelHeight = AuditPanel->sizeHint().height();
    const bool sysdba = ProgramLoginIsCheckedSysdba();
    ShowAuditInformation1->setVisible(sysdba);
    // Testing the panel's visibility keeps a second showing of the window from shrinking it again.
    // With a panel of 200 a window 640 high becomes 440, but it does not go below the layout's
    // minimum.
    if (!sysdba && AuditPanel->isVisible()) {
        AuditPanel->hide();
        resize(width(), std::max(height() - AuditPanelHeight, minimumSizeHint().height()));
    }
}

void TTransHistoryDetailsForm::ShowAuditInformation1Click() {
    // The login is tested again because this method is public and can be called without the menu
    // entry that FormShow hides. When the panel is already visible, another call would enlarge the
    // window a second time.
    if (!ProgramLoginIsCheckedSysdba() || AuditPanel->isVisible())
        return;
    resize(width(), height() + AuditPanelHeight);
    // Moves up by half the added height so that the window grows about evenly both ways, but not
    // past the top edge at 0: with a panel of 200, a window at y 300 goes to 200 and one at y 50
    // goes to 0.
    move(x(), std::max(0, y() - AuditPanelHeight / 2));
    AuditPanel->show();
}

void TTransHistoryDetailsForm::EnterEditPaymentNote1Click() {
    // The note belongs to the payment, so a transaction without one is refused. From the menu,
    // Guarded shows this text as an error message.
    if (details_.PaymentTableID == 0)
        throw EDatabaseError(QStringLiteral("This transaction cannot have a note"));
    // The user edits a copy, so cancelling leaves details_ as it was.
    QString note = details_.Note;
    if (!InputQuery(QStringLiteral("Edit/Enter Payment Note"), QStringLiteral("Payment Note:"), note))
        return;
    // A false result is reported as no change, and the window is not read again.
    if (!dues::UpdatePaymentNote(Database(), details_.PaymentTableID, note)) {
        ShowMessage(QStringLiteral("No change was made"));
        return;
    }
    // Reads the transaction again so that the window and a later print show the note as the
    // database now holds it. The ID is passed by value, so overwriting details_ on the way does no
    // harm.
    SetTransactionTableID(details_.TransactionTableID);
    ShowMessage(QStringLiteral("Payment note was changed"));
}

void TTransHistoryDetailsForm::PrintDetailsClick() {
    if (details_.PaymentTableID == 0)
        return;
    // An installed hook replaces the print dialog entirely. The device it returns still belongs to
    // the hook's owner and is not deleted here; null means cancelled, and nothing is drawn.
    if (PrintDeviceHook()) {
        if (QPagedPaintDevice* device = PrintDeviceHook()())
            DrawTransDetails(*device, details_);
        return;
    }
    QPrinter printer;
    // Set before the dialog runs, so the job already has its name when the user confirms.
    printer.setDocName(QString::fromLatin1(kTransDetailsReportName));
    TPrintPages pages;
    if (!RunPrintDialog(printer, 0, false, pages))
        return;
    DrawTransDetails(printer, details_);
}
