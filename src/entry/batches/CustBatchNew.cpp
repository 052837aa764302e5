/*
 * Builds and runs the modal dialog in which a batch is entered or edited. The constructor creates
 * the controls and wires their signals, LoadBatch copies a TBatchValues into them, and Values
 * reads them back over the loaded copy, so batch data without a control survives the round trip.
 * Changes in the fields run UpdateOKButton, which asks InputIsComplete; OKBtnClick then takes the
 * values through BeforeSave to TBatchStore::Save. BatchOwner has to be set before LoadBatch, which
 * uses it to look up the sharing users. The sharing list exists only as grid rows until Save
 * receives it.
 */
#include "entry/batches/CustBatchNew.h"

#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "entry/batches/BatchNameRules.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A date edit's "zero": its minimum, shown empty.
const QDate kNoDate(1899, 12, 30);

// Makes a date field that can be left blank. QDateEdit has no null state, so the minimum date
// stands for "no date" and DateOf turns it back into a null QDate.
QDateEdit* OptionalDateEdit(QWidget* parent, const QString& name, const QString& hint) {
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(name);
    edit->setToolTip(hint);
    edit->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    edit->setMinimumDate(kNoDate);
    // Qt shows this text in place of the minimum date. It has to be a space: an empty special
    // value text switches the feature off, and 12/30/1899 would be displayed.
    edit->setSpecialValueText(QStringLiteral(" "));
    edit->setDate(kNoDate);
    return edit;
}

// The way back from the blank marker: 12/30/1899 gives a null QDate, while 03/15/2024 comes back
// unchanged.
QDate DateOf(const QDateEdit* edit) { return edit->date() == kNoDate ? QDate() : edit->date(); }

// Turns typed text into capitals while keeping the cursor in place. It listens to textEdited,
// which fires for the person's input but not for setText, so the correction below does not call
// itself again.
void UpperCaseAsTyped(QLineEdit* edit) {
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        // setText moves the cursor to the end. Without the saved position, typing "x" inside
        // "AB|CD" would leave the cursor behind the D instead of behind the X.
        const int cursor = edit->cursorPosition();
        edit->setText(upper);
        edit->setCursorPosition(cursor);
    });
}

}  // namespace

// The dialog keeps a reference to the database, not a copy, so the database must outlive it. The
// child widgets belong to the dialog through their Qt parent.
TCustomBatchNewForm::TCustomBatchNewForm(TDatabase& database, QWidget* parent)
    : QDialog(parent), database_(database) {
    setObjectName(QStringLiteral("CustomBatchNewForm"));
    setWindowTitle(QStringLiteral("Start a New Batch"));
    setModal(true);
    // With CustomizeWindowHint only the hints named here apply, so the window has a title but no
    // close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* outer = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    FieldsLayout = form;
    BatchNameEDT = new QLineEdit(this);
    BatchNameEDT->setObjectName(QStringLiteral("BatchNameEDT"));
    BatchNameEDT->setToolTip(QStringLiteral("Identification of batch"));
    UpperCaseAsTyped(BatchNameEDT);
    form->addRow(QStringLiteral("Batch Name:"), BatchNameEDT);

    BatchDateDTP = new QDateTimeEdit(this);
    BatchDateDTP->setObjectName(QStringLiteral("BatchDateDTP"));
    BatchDateDTP->setToolTip(QStringLiteral("Date batch is created"));
    BatchDateDTP->setDisplayFormat(QStringLiteral("MM/dd/yyyy hh:mm AP"));
    // The minimum is midnight of the blank date. LoadBatch sets exactly this moment for a batch
    // without a date, and only at the exact minimum does the special text appear.
    BatchDateDTP->setMinimumDateTime(QDateTime(kNoDate, QTime(0, 0)));
    BatchDateDTP->setSpecialValueText(QStringLiteral(" "));
    form->addRow(QStringLiteral("Batch Date:"), BatchDateDTP);

    PeriodDTP = new TtvnDBPeriodSpin(this);
    PeriodDTP->setObjectName(QStringLiteral("PeriodDTP"));
    form->addRow(QStringLiteral("Period:"), PeriodDTP);

    TypeLookup = new QComboBox(this);
    TypeLookup->setObjectName(QStringLiteral("TypeLookup"));
    TypeLookup->setToolTip(QStringLiteral("Type of batch (optional)"));
    form->addRow(QStringLiteral("Type:"), TypeLookup);

    RefEdit = new QLineEdit(this);
    RefEdit->setObjectName(QStringLiteral("RefEdit"));
    RefEdit->setToolTip(QStringLiteral("Reference or check number"));
    UpperCaseAsTyped(RefEdit);
    form->addRow(QStringLiteral("Ref #:"), RefEdit);

    RefDateDTP = OptionalDateEdit(this, QStringLiteral("RefDateDTP"), QStringLiteral("Additional date (optional)"));
    form->addRow(QStringLiteral("Ref Date:"), RefDateDTP);
    ChargeDateDTP =
        OptionalDateEdit(this, QStringLiteral("ChargeDateDTP"), QStringLiteral("Date fo batch charges (optional)"));
    form->addRow(QStringLiteral("Charge Date:"), ChargeDateDTP);

    cbBatchDefault = new QCheckBox(QStringLiteral("Default Batch"), this);
    cbBatchDefault->setObjectName(QStringLiteral("cbBatchDefault"));
    cbBatchDefault->setToolTip(
        QStringLiteral("Check to make this the default batch for finding and adding transactions"));
    form->addRow(QString(), cbBatchDefault);
    outer->addLayout(form);

    SharingLabel = new QLabel(QStringLiteral("Batch can be shared with:"), this);
    SharingLabel->setObjectName(QStringLiteral("SharingLabel"));
    outer->addWidget(SharingLabel);
    auto* sharing = new QHBoxLayout;
    // Each row must hold an item in column 0, because SharingUsers reads it without a null check.
    // LoadBatch and InsertSharingUser therefore set the item right after inserting the row.
    SharingGRD = new QTableWidget(0, 1, this);
    SharingGRD->setObjectName(QStringLiteral("SharingGRD"));
    SharingGRD->setHorizontalHeaderLabels({QStringLiteral("USER ID")});
    SharingGRD->horizontalHeader()->setStretchLastSection(true);
    SharingGRD->verticalHeader()->hide();
    SharingGRD->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Cells can't be typed into, so the user ids in the list come from the store or the drop-down
    // and not from free text.
    SharingGRD->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SharingGRD->setMaximumHeight(110);
    sharing->addWidget(SharingGRD, 1);
    auto* navigator = new QVBoxLayout;
    UserLookupCombo = new QComboBox(this);
    UserLookupCombo->setObjectName(QStringLiteral("UserLookupCombo"));
    UserLookupCombo->setToolTip(QStringLiteral("Users"));
    InsertUserBtn = new QPushButton(QStringLiteral("Add"), this);
    InsertUserBtn->setObjectName(QStringLiteral("InsertUserBtn"));
    DeleteUserBtn = new QPushButton(QStringLiteral("Remove"), this);
    DeleteUserBtn->setObjectName(QStringLiteral("DeleteUserBtn"));
    navigator->addWidget(UserLookupCombo);
    navigator->addWidget(InsertUserBtn);
    navigator->addWidget(DeleteUserBtn);
    navigator->addStretch(1);
    sharing->addLayout(navigator);
    outer->addLayout(sharing);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    // Disabled until a change of a field or LoadBatch runs UpdateOKButton.
    OKBtn->setEnabled(false);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    outer->addLayout(buttons);

    // Connected after all controls exist, so nothing set up above reaches a handler that uses a
    // control not yet created. The lambdas call the member functions by name, which lets overrides
    // of UpdateOKButton and OKBtnClick take effect.
    connect(BatchNameEDT, &QLineEdit::textChanged, this, [this] { UpdateOKButton(); });
    connect(BatchNameEDT, &QLineEdit::editingFinished, this, [this] { BatchNameExit(); });
    connect(RefEdit, &QLineEdit::editingFinished, this, [this] { BatchNameExit(); });
    connect(RefEdit, &QLineEdit::textChanged, this, [this] { UpdateOKButton(); });
    connect(PeriodDTP, &QLineEdit::textChanged, this, [this] { UpdateOKButton(); });
    connect(BatchDateDTP, &QDateTimeEdit::dateTimeChanged, this, [this] { UpdateOKButton(); });
    // InputIsComplete here looks at name, date and period only. The reference, charge date and
    // type signals refresh the button as well, so an override that also requires those fields
    // stays up to date.
    connect(RefDateDTP, &QDateEdit::dateChanged, this, [this] { UpdateOKButton(); });
    connect(ChargeDateDTP, &QDateEdit::dateChanged, this, [this] { UpdateOKButton(); });
    connect(TypeLookup, &QComboBox::currentIndexChanged, this, [this] { UpdateOKButton(); });
    connect(InsertUserBtn, &QPushButton::clicked, this, [this] { InsertSharingUser(); });
    connect(DeleteUserBtn, &QPushButton::clicked, this, [this] { DeleteSharingUser(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
}

// Resets each list before filling it, so a second call replaces the earlier batch instead of
// adding to it. The database reads are not guarded here: an exception reaches the caller with the
// fields partly filled.
void TCustomBatchNewForm::LoadBatch(const TBatchValues& values, TtvnPeriodType periodType) {
    loaded_ = values;
    // The owner stored in the batch wins over the one given by the caller; the caller's is used
    // only when the batch has none. Both members agree afterwards, and the sharing queries below
    // depend on that.
    if (loaded_.Owner.isEmpty())
        loaded_.Owner = BatchOwner;
    BatchOwner = loaded_.Owner;
    TBatchStore store(database_);

    TypeLookup->clear();
    // Index 0 is the blank entry, meaning no type.
    TypeLookup->addItem(QString(), QString());
    TLiteQuery types;
    types.SetDatabaseName(database_.DatabaseName);
    types.SetSQLText(QStringLiteral("select BATCH_TYPE_CODE, DESCRIPTION from TRANSACTION_BATCH_TYPE order by BATCH_TYPE_CODE"));
    types.Open();
    for (; !types.Eof(); types.Next())
        TypeLookup->addItem(types.Fields()[0]->AsString() + QStringLiteral(" - ") + types.Fields()[1]->AsString(),
                            types.Fields()[0]->AsString());
    types.Close();
    // findData returns -1 for a code that is not in the list; max turns that into 0, the blank
    // entry, so the combo is never left without a selection.
    TypeLookup->setCurrentIndex(std::max(0, TypeLookup->findData(values.TypeCode)));

    UserLookupCombo->clear();
    UserLookupCombo->addItems(store.ShareCandidates(BatchOwner));
    SharingGRD->setRowCount(0);
    // ID 0 is a batch not yet saved, which has no sharing rows to read.
    if (values.ID != 0)
        for (const QString& user : store.SharedWith(values.ID, BatchOwner)) {
            SharingGRD->insertRow(SharingGRD->rowCount());
            SharingGRD->setItem(SharingGRD->rowCount() - 1, 0, new QTableWidgetItem(user));
        }

    BatchNameEDT->setText(values.Code);
    // Stays empty for a new batch. BatchNameExit compares against it to recognise an edited batch
    // that keeps its name.
    OriginalBatchName = values.ID != 0 ? values.Code : QString();
    BatchDateDTP->setDateTime(values.Date.isValid() ? values.Date : QDateTime(kNoDate, QTime(0, 0)));
    PeriodDTP->SetPeriodType(periodType);
    // An invalid period leaves the spin control at the value it already has.
    if (values.Period.isValid())
        PeriodDTP->SetPeriodDate(values.Period);
    RefEdit->setText(values.CheckNumber);
    RefDateDTP->setDate(values.ReferenceDate.isValid() ? values.ReferenceDate : kNoDate);
    ChargeDateDTP->setDate(values.ChargeDate.isValid() ? values.ChargeDate : kNoDate);
    // Called directly because setting a field to the value it already holds emits no change
    // signal.
    UpdateOKButton();
}

QStringList TCustomBatchNewForm::SharingUsers() const {
    QStringList users;
    for (int row = 0; row < SharingGRD->rowCount(); ++row)
        users << SharingGRD->item(row, 0)->text();
    return users;
}

// Starts from the loaded batch and overwrites what the controls hold, so the ID and other data not
// shown here are carried along.
TBatchValues TCustomBatchNewForm::Values() const {
    TBatchValues values = loaded_;
    // Capitals are applied again because text set by code, as in LoadBatch, bypasses the handler
    // for typed input. " ab12 " becomes "AB12".
    values.Code = BatchNameEDT->text().trimmed().toUpper();
    // Only the date part is compared, so any time of day on 12/30/1899 counts as no date.
    values.Date = BatchDateDTP->dateTime().date() == kNoDate ? QDateTime() : BatchDateDTP->dateTime();
    // An empty text is tested first, so PeriodDate is asked only when there is something to read.
    values.Period = PeriodDTP->text().trimmed().isEmpty() ? QDate() : PeriodDTP->PeriodDate();
    values.TypeCode = TypeLookup->currentData().toString();
    values.CheckNumber = RefEdit->text().trimmed().toUpper();
    values.ReferenceDate = DateOf(RefDateDTP);
    values.ChargeDate = DateOf(ChargeDateDTP);
    values.Owner = BatchOwner;
    values.OriginalCode = NewBatch ? QString() : OriginalBatchName;
    // A new batch is stored under ID 0 even when it was loaded from values that carried an ID.
    if (NewBatch)
        values.ID = 0;
    values.SharedWith = SharingUsers();
    return values;
}

bool TCustomBatchNewForm::InputIsComplete() const {
    return !BatchNameEDT->text().trimmed().isEmpty() && BatchDateDTP->dateTime().date() != kNoDate &&
           !PeriodDTP->text().trimmed().isEmpty();
}

void TCustomBatchNewForm::UpdateOKButton() { OKBtn->setEnabled(InputIsComplete()); }

// Runs when either the name or the reference field is left. It does nothing until both name and
// period are present, because uniqueness is judged within a period.
void TCustomBatchNewForm::BatchNameExit() {
    if (!ForceUniqueBatchName)
        return;
    const QString typed = BatchNameEDT->text().trimmed().toUpper();
    if (typed.isEmpty() || PeriodDTP->text().trimmed().isEmpty())
        return;
    // An edited batch keeping its own name does not collide with itself.
    if (!NewBatch && typed == OriginalBatchName)
        return;
    try {
        const QDate period = PeriodDTP->PeriodDate();
        // The batch's own ID is passed along when editing; a new batch passes 0.
        const QString unique = TBatchNameRules(database_).UniqueName(typed, period, NewBatch ? 0 : loaded_.ID);
        if (unique == typed)
            return;
        // The new name goes into the field before the message opens, so the person sees it behind
        // the text.
        BatchNameEDT->setText(unique);
        MessageDlg(TBatchNameRules::RenamedMessage(typed, period, unique), mtInformation, mbOK);
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, mbOK);
    }
}

void TCustomBatchNewForm::OKBtnClick() {
    // Evaluated afresh so that the decision rests on the present fields and on any override, not
    // on an older button state.
    UpdateOKButton();
    if (!OKBtn->isEnabled())
        return;
    TBatchValues values = Values();
    // BeforeSave receives the values by reference, and whatever it changes is what Save writes. A
    // refusal here ends the dialog as cancelled, unlike a failing Save, which leaves it open for
    // correction.
    if (BeforeSave && !BeforeSave(values)) {
        CancelBtnClick();
        return;
    }
    try {
        // savedId_ changes only when Save returns; after an exception it keeps its former value
        // and the dialog is not accepted.
        savedId_ = TBatchStore(database_).Save(values);
    } catch (const std::exception& e) {
        // The refusal leaves the dialog open on the name.
        BatchNameEDT->setFocus();
        MessageDlg(ExceptionMessage(e), mtError, mbOK);
        return;
    }
    accept();
}

void TCustomBatchNewForm::CancelBtnClick() {
    // Nothing was written: the sharing rows go with the batch on OK only.
    SharingGRD->setRowCount(0);
    reject();
}

// Adds a grid row only; nothing is stored before OK. An empty selection or a user already listed
// is ignored, so the list holds no duplicates from here.
void TCustomBatchNewForm::InsertSharingUser() {
    const QString user = UserLookupCombo->currentText().trimmed();
    if (user.isEmpty() || SharingUsers().contains(user))
        return;
    SharingGRD->insertRow(SharingGRD->rowCount());
    SharingGRD->setItem(SharingGRD->rowCount() - 1, 0, new QTableWidgetItem(user));
}

void TCustomBatchNewForm::DeleteSharingUser() {
    const int row = SharingGRD->currentRow();
    // currentRow is -1 when no cell is current, for example in an empty list.
    if (row >= 0)
        SharingGRD->removeRow(row);
}
