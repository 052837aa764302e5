/*
 * Builds the canvas's two dialogs in code and moves values between their controls and the model.
 * The join dialog is filled from one join and one of its field pairs, and the user's choices stay
 * in its controls and JoinType for the caller to read after acceptance, so the dialog itself
 * writes nothing into the join. The add-table dialog works in two modes, told apart by whether
 * listedModel_ is set: a fixed list of the model's tables, or a list read anew for each chosen
 * database. Chosen tables and join deletion go through Canvas, which the caller sets before
 * showing either dialog.
 */
#include "querywriter/designer/MpqJoinDialogs.h"

#include "querywriter/designer/MpqJoinsEditor.h"
#include "querywriter/model/Model.h"
#include "querywriter/schema/SchemaObjects.h"
#include "querywriter/vocabulary/MessageBoxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmMpqJoin::TfrmMpqJoin(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMpqJoin"));
    setWindowTitle(QStringLiteral(" Join Tables"));
    auto* layout = new QVBoxLayout(this);
    auto* sides = new QFormLayout;
    labLeftTable = new QLabel(this);
    labLeftTable->setToolTip(QStringLiteral("Left side Table name"));
    labLeftField = new QLabel(this);
    labLeftField->setToolTip(QStringLiteral("Left side Field name"));
    labRightTable = new QLabel(this);
    labRightTable->setToolTip(QStringLiteral("Right side Table name"));
    labRightField = new QLabel(this);
    labRightField->setToolTip(QStringLiteral("Right side Field name"));
    cmbJoinOper = new QComboBox(this);
    cmbJoinOper->setObjectName(QStringLiteral("cmbJoinOper"));
    cmbJoinOper->addItems({QStringLiteral("Is Equal To"), QStringLiteral("Is Greater Than"),
                           QStringLiteral("Is Greater or Equal To"), QStringLiteral("Is Less Than"),
                           QStringLiteral("Is Less or Equal To"), QStringLiteral("Is Not Equal To")});
    sides->addRow(labLeftTable, labLeftField);
    sides->addRow(QString(), cmbJoinOper);
    sides->addRow(labRightTable, labRightField);
    layout->addLayout(sides);
    auto* types = new QGroupBox(QStringLiteral("Join Type:"), this);
    auto* typesLayout = new QVBoxLayout(types);
    labInnerJoin = new QRadioButton(types);
    labInnerJoin->setToolTip(QStringLiteral("Inner Join"));
    labLeftJoin = new QRadioButton(types);
    labLeftJoin->setToolTip(QStringLiteral("Left Outer Join"));
    labRightJoin = new QRadioButton(types);
    labRightJoin->setToolTip(QStringLiteral("Right Outer Join"));
    // The tag is the button's place in this list and becomes JoinType: 0 inner, 1 left, 2 right.
    // Fill picks the button by the same numbers and the caller casts JoinType to the model's
    // enumeration, so the order of the list must not change.
    int tag = 0;
    for (QRadioButton* label : {labInnerJoin, labLeftJoin, labRightJoin}) {
        typesLayout->addWidget(label);
        // The tag is captured by value, so each button keeps its own number after the loop moves
        // on. A change of choice fires toggled twice, once for the button going off, and only the
        // one going on may set JoinType.
        connect(label, &QRadioButton::toggled, this, [this, tag](bool on) {
            if (on)
                JoinType = tag;
        });
        ++tag;
    }
    layout->addWidget(types);
    chkNoDefault = new QCheckBox(QStringLiteral("No Default Join Condition"), this);
    chkNoDefault->setToolTip(QStringLiteral("Check this to use condition below as the entire join condition. "));
    layout->addWidget(chkNoDefault);
    layout->addWidget(new QLabel(QStringLiteral("Added Join Condition:"), this));
    AddedJoinConditionMemo = new QPlainTextEdit(this);
    AddedJoinConditionMemo->setObjectName(QStringLiteral("AddedJoinConditionMemo"));
    AddedJoinConditionMemo->setToolTip(QStringLiteral(
        "Write SQL to add to this join condition. Check box above to replace default condition with this one."));
    layout->addWidget(AddedJoinConditionMemo);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    // An ActionRole button neither accepts nor rejects the dialog, so Delete() decides whether it
    // closes.
    QPushButton* remove = buttons->addButton(QStringLiteral("&Delete"), QDialogButtonBox::ActionRole);
    remove->setObjectName(QStringLiteral("btnDelete"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmMpqJoin::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(remove, &QPushButton::clicked, this, [this] { Delete(); });
}

void TfrmMpqJoin::Fill(TmpqJoin& join, TmpqJoinField& field) {
    // Capitals are for the sentences only; the labels show the aliases as the model spells them.
    const QString left = join.LeftTableAlias.toUpper(), right = join.RightTableAlias.toUpper();
    labLeftTable->setText(join.LeftTableAlias);
    labLeftField->setText(field.LeftFieldAlias);
    labRightTable->setText(join.RightTableAlias);
    labRightField->setText(field.RightFieldAlias);
    labInnerJoin->setText(QStringLiteral("Include only those records from ") + left + QStringLiteral(" for which matching ") +
                          right + QStringLiteral(" records can be found."));
    labLeftJoin->setText(QStringLiteral("Include all records from ") + left +
                         QStringLiteral(" regardless of whether any matching ") + right + QStringLiteral(" records can be found."));
    labRightJoin->setText(QStringLiteral("Include all records from ") + right +
                          QStringLiteral(" regardless of whether any matching ") + left + QStringLiteral(" records can be found."));
    // The combo index is the numeric value of JoinOper, and the caller casts it back the same way,
    // so the items must stay in the order of that enumeration.
    cmbJoinOper->setCurrentIndex(int(field.JoinOper));
    AddedJoinConditionMemo->setPlainText(join.AddedJoinCondition);
    chkNoDefault->setChecked(join.NoDefaultJoinCondition);
    // Checking the button below runs its toggled handler, which sets JoinType again to the same
    // number. A type other than 1 or 2 falls to the inner button and ends as 0.
    JoinType = int(join.JoinType);
    (JoinType == 1 ? labLeftJoin : JoinType == 2 ? labRightJoin : labInnerJoin)->setChecked(true);
}

// An outer join is refused only when the model writes its joins in WHERE and the database is
// neither SQL Server nor Oracle. Returning before the base call keeps the dialog open with its
// entries, so another type can be chosen. Without a DataModel nothing is checked.
void TfrmMpqJoin::accept() {
    if (JoinType != mpqJoinInner && DataModel && DataModel->JoinMethod == mpqJoinWhere &&
        DataModel->DatabaseType() != mpqMSSQL && DataModel->DatabaseType() != mpqOracle) {
        MessageDlgOnTop(QStringLiteral("Error: Left and right outer joins are not supported for this database."), mtError,
                        TMsgDlgButtons(mbOK));
        return;
    }
    QDialog::accept();
}

// RemoveJoin asks for confirmation itself and works on the canvas's selected line, which is the
// one being edited. Rejecting afterwards matters: the caller then writes nothing into the pair
// that was just removed.
void TfrmMpqJoin::Delete() {
    if (Canvas && Canvas->RemoveJoin())
        reject();
}

TfrmMpqAddTable::TfrmMpqAddTable(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMpqAddTable"));
    setWindowTitle(QStringLiteral("Add Table"));
    auto* layout = new QVBoxLayout(this);
    auto* databaseLabel = new QLabel(QStringLiteral("&Database"), this);
    cmbDatabase = new QComboBox(this);
    cmbDatabase->setObjectName(QStringLiteral("cmbDatabase"));
    databaseLabel->setBuddy(cmbDatabase);
    auto* tablesLabel = new QLabel(QStringLiteral("&Tables"), this);
    lstTables = new QListWidget(this);
    lstTables->setObjectName(QStringLiteral("lstTables"));
    // The list keeps itself sorted, so both fill methods may add names in any order.
    lstTables->setSortingEnabled(true);
    tablesLabel->setBuddy(lstTables);
    grpShow = new QGroupBox(QStringLiteral("Show:"), this);
    auto* showLayout = new QVBoxLayout(grpShow);
    radUser = new QRadioButton(QStringLiteral("User Tables"), grpShow);
    radSystem = new QRadioButton(QStringLiteral("System Tables"), grpShow);
    radProcedures = new QRadioButton(QStringLiteral("Stored Procedures"), grpShow);
    // The buttons are connected before radUser is checked below, so that first check already calls
    // cmbDatabaseClick. It returns at once because listedModel_ is still null.
    for (QRadioButton* kind : {radUser, radSystem, radProcedures}) {
        showLayout->addWidget(kind);
        connect(kind, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                cmbDatabaseClick();
        });
    }
    radUser->setChecked(true);
    // The activated signal comes only from a choice by the user, not from setCurrentIndex, so
    // filling the combo in code starts no reading of tables.
    connect(cmbDatabase, &QComboBox::activated, this, [this] { cmbDatabaseClick(); });
    layout->addWidget(databaseLabel);
    layout->addWidget(cmbDatabase);
    layout->addWidget(tablesLabel);
    layout->addWidget(lstTables, 1);
    layout->addWidget(grpShow);
    auto* buttons = new QDialogButtonBox(this);
    // ActionRole leaves the dialog open after each added table; only Close ends it.
    QPushButton* add = buttons->addButton(QStringLiteral("&Add Table"), QDialogButtonBox::ActionRole);
    add->setObjectName(QStringLiteral("btnAddTable"));
    add->setDefault(true);
    buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(add, &QPushButton::clicked, this, [this] { AddSelected(); });
    connect(lstTables, &QListWidget::itemDoubleClicked, this, [this] { AddSelected(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// This mode leaves listedModel_ null. Picking the single database entry therefore does not clear
// the list, and AddSelected leaves the canvas's DropDatabase alone.
void TfrmMpqAddTable::FillForQuery(TmpqModel& model) {
    cmbDatabase->clear();
    cmbDatabase->addItem(model.ModelName.trimmed().isEmpty() ? QStringLiteral("Data Model") : model.ModelName);
    cmbDatabase->setCurrentIndex(0);
    lstTables->clear();
    for (int i = 0; i < model.GetTableCount(); ++i)
        if (TmpqTable* table = model.Table(i); table && !table->IsDeleted)
            lstTables->addItem(table->TableAlias());
    grpShow->hide();
}

void TfrmMpqAddTable::FillForModel(TmpqModel& model) {
    // Set first, because cmbDatabaseClick does nothing without it.
    listedModel_ = &model;
    cmbDatabase->clear();
    QStringList names = model.GetDatabaseNames();
    names.sort(Qt::CaseInsensitive);
    cmbDatabase->addItems(names);
    lstTables->clear();
    grpShow->show();
    // Selecting the entry in code does not raise activated, so the first database's tables are
    // read by a direct call. With no databases the list stays empty.
    if (cmbDatabase->count() > 0) {
        cmbDatabase->setCurrentIndex(0);
        cmbDatabaseClick();
    }
}

void TfrmMpqAddTable::cmbDatabaseClick() {
    if (!listedModel_ || cmbDatabase->currentIndex() < 0)
        return;
    // Override cursors are stacked, so every way out below must restore exactly once. The failure
    // path does it before the message box, so that the box is not shown with a wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lstTables->clear();
    try {
        // User tables have no flag of their own: they are the case where both flags are false.
        lstTables->addItems(listedModel_->GetTableNames(cmbDatabase->currentText(), radSystem->isChecked(),
                                                        radProcedures->isChecked()));
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        MessageDlgOnTop(QString::fromUtf8(e.what()), mtError, TMsgDlgButtons(mbOK));
        return;
    }
    QApplication::restoreOverrideCursor();
}

void TfrmMpqAddTable::AddSelected() {
    if (!Canvas || !lstTables->currentItem())
        return;
    // In model mode the canvas reads DropDatabase when it creates the table, so it has to be set
    // before the drop.
    if (listedModel_)
        Canvas->DropDatabase = cmbDatabase->currentText();
    // The point (10, 10) is more than a position: AddTable takes it as a request to stagger the
    // new window by its table index, so that tables added in a row do not cover each other.
    Canvas->DragDropEvent(lstTables->currentItem()->text(), QPoint(10, 10));
}
