/*
 * Reads and extends the field lists of the generic update processes and runs the two dialogs that
 * work on them. Both dialogs fill their widgets from the database once, in the constructor, so a
 * change made elsewhere while one is open does not show. RunAddFields takes the ticked names out
 * of its dialog after it is accepted and passes them to AddProcessFields, whereas the copy dialog
 * does its own copying in accept, before it closes. Exceptions that reach the two Run functions
 * end there as a message and a false result.
 */
#include "integrations/imports/screen/ProcessSetup.h"

#include "db/access/TransactionScope.h"
#include "db/connection/tvnDatabase.h"
#include "integrations/imports/screen/CustomOVImportForm.h"
#include "integrations/imports/support/ImportStatement.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Collects the first selected column as text, so a statement passed here must select the wanted
// value first. No rows give an empty list, which AddProcessFields relies on to recognise an
// unknown process.
QStringList Column(TDatabase& database, const QString& sql, const std::vector<QVariant>& params) {
    QStringList values;
    TImportStatement s(database.DatabaseName, sql);
    for (TLiteQuery& q = s.Open(params); !q.Eof(); q.Next())
        values << q.Fields()[0]->AsString();
    return values;
}

}  // namespace

QStringList GenericProcessSubcodes(TDatabase& database) {
    return Column(database,
                  QStringLiteral("select PROCESS_SUBCODE from PROCESS_INFORMATION where PROCESS_CODE = 'GENERIC_UPDATE' "
                                 "and PROCESS_SUBCODE <> '' order by PROCESS_SUBCODE"),
                  {});
}

// An unknown subcode and a process without fields both give an empty list; a caller that must tell
// them apart has to check PROCESS_INFORMATION, as AddProcessFields does.
QStringList ProcessFieldNames(TDatabase& database, const QString& subcode) {
    return Column(database,
                  QStringLiteral("select SOURCE_FIELD_NAME from PROCESS_FIELD where PROCESS_CODE = 'GENERIC_UPDATE' and "
                                 "PROCESS_SUBCODE = :P0 order by SOURCE_FIELD_NAME"),
                  {subcode});
}

int AddProcessFields(TDatabase& database, const QString& subcode, const QStringList& sourceFieldNames) {
    // Opened before the check, so that the check and the inserts belong to the same transaction.
    TTransactionScope scope(database);
    // The insert below takes the subcode as given and does not look at PROCESS_INFORMATION itself,
    // so an unknown process has to be caught here.
    if (Column(database,
               QStringLiteral("select PROCESS_SUBCODE from PROCESS_INFORMATION where PROCESS_CODE = 'GENERIC_UPDATE' "
                              "and PROCESS_SUBCODE = :P0"),
               {subcode})
            .isEmpty())
        throw EDatabaseError(QStringLiteral("There is no generic update process \"%1\".").arg(subcode));
    // Selecting from the catalogue means that a name it lacks inserts nothing, and the "not
    // exists" part skips a field the process already has. With A and B present and A, B and C
    // passed in, the runs add 0, 0 and 1, so the result is 1. A name passed twice counts once,
    // because the second run finds the row of the first.
    TImportStatement insert(database.DatabaseName,
                            QStringLiteral("insert into PROCESS_FIELD (PROCESS_CODE, PROCESS_SUBCODE, SOURCE_FIELD_NAME, "
                                           "DESTINATION_TABLE, DESTINATION_FIELD) select 'GENERIC_UPDATE', :P0, "
                                           "L.SOURCE_FIELD_NAME, L.DEFAULT_DESTINATION_TABLE, L.DEFAULT_DESTINATION_FIELD "
                                           "from PROCESS_FIELD_LOOKUP L where L.SOURCE_FIELD_NAME = :P1 and not exists "
                                           "(select 1 from PROCESS_FIELD F where F.PROCESS_CODE = 'GENERIC_UPDATE' and "
                                           "F.PROCESS_SUBCODE = :P0 and F.SOURCE_FIELD_NAME = L.SOURCE_FIELD_NAME)"));
    int added = 0;
    for (const QString& name : sourceFieldNames)
        added += insert.Exec({subcode, name});
    // Reached only when the whole loop succeeded; an exception from one insert skips it, so the
    // earlier inserts are not kept either.
    scope.Commit();
    return added;
}

TSelectFieldsDialog::TSelectFieldsDialog(TDatabase& database, const QString& subcode, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SelectFieldsDialog"));
    setWindowTitle(QStringLiteral("Select Fields"));
    auto* layout = new QVBoxLayout(this);
    FieldGrid = new QTableWidget(0, 3, this);
    FieldGrid->setObjectName(QStringLiteral("FieldGrid"));
    FieldGrid->setHorizontalHeaderLabels({QStringLiteral("Field Name"), QStringLiteral("Description"), QStringLiteral("Include")});
    FieldGrid->verticalHeader()->hide();
    FieldGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Read once before the loop, so that the tick of a row needs a list lookup and not a query of
    // its own.
    const QStringList present = ProcessFieldNames(database, subcode);
    TImportStatement s(database.DatabaseName, QStringLiteral("select SOURCE_FIELD_NAME, DESCRIPTION from PROCESS_FIELD_LOOKUP "
                                                             "order by SOURCE_FIELD_NAME"));
    for (TLiteQuery& q = s.Open({}); !q.Eof(); q.Next()) {
        const int r = FieldGrid->rowCount();
        FieldGrid->insertRow(r);
        FieldGrid->setItem(r, 0, new QTableWidgetItem(q.Fields()[0]->AsString()));
        FieldGrid->setItem(r, 1, new QTableWidgetItem(q.Fields()[1]->AsString()));
        auto* include = new QTableWidgetItem;
        // Without the editable flag the cell takes no text, but its box can still be ticked, as
        // ticking does not depend on the grid's edit triggers.
        include->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        // The tick shows what the process has now. Clearing it removes nothing from the process,
        // since the ticked names only feed an insert.
        include->setCheckState(present.contains(q.Fields()[0]->AsString()) ? Qt::Checked : Qt::Unchecked);
        FieldGrid->setItem(r, 2, include);
    }
    layout->addWidget(FieldGrid);
    auto* row = new QHBoxLayout;
    auto* all = new QPushButton(QStringLiteral("Select All"), this);
    auto* none = new QPushButton(QStringLiteral("UnSelect All"), this);
    row->addWidget(all);
    row->addWidget(none);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    row->addWidget(buttons);
    layout->addLayout(row);
    // Relies on the constructor having put an item in column 2 of every row; a row added without
    // one would make item() return null here.
    auto tick = [this](Qt::CheckState state) {
        for (int r = 0; r < FieldGrid->rowCount(); ++r)
            FieldGrid->item(r, 2)->setCheckState(state);
    };
    connect(all, &QPushButton::clicked, this, [tick] { tick(Qt::Checked); });
    connect(none, &QPushButton::clicked, this, [tick] { tick(Qt::Unchecked); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Returns the names of fields that were ticked from the start along with the new ones;
// AddProcessFields passes over those already present.
QStringList TSelectFieldsDialog::TickedFields() const {
    QStringList names;
    for (int r = 0; r < FieldGrid->rowCount(); ++r)
        if (FieldGrid->item(r, 2)->checkState() == Qt::Checked)
            names << FieldGrid->item(r, 0)->text();
    return names;
}

// The dialog keeps a reference to the database for the copy in accept, so the database must
// outlive it.
TCopySetupFieldsDialog::TCopySetupFieldsDialog(TDatabase& database, const QString& currentSubcode, QWidget* parent)
    : QDialog(parent), database_(database) {
    setObjectName(QStringLiteral("CopySetupFieldsDialog"));
    setWindowTitle(QStringLiteral("Copy Setup Fields"));
    const QStringList processes = GenericProcessSubcodes(database);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Copy fields from:"), this));
    FromCombo = new QComboBox(this);
    FromCombo->addItems(processes);
    // indexOf gives -1 for a subcode that is not in the list, and max turns that into 0, the first
    // process. With no processes the combo stays without a current entry, its text is empty, and
    // accept refuses.
    FromCombo->setCurrentIndex(std::max(0, int(processes.indexOf(currentSubcode))));
    layout->addWidget(FromCombo);
    layout->addWidget(new QLabel(QStringLiteral("Copy fields to (select one or more):"), this));
    ToList = new QListWidget(this);
    ToList->setToolTip(QStringLiteral("Select process(es) to copy to"));
    ToList->setSelectionMode(QAbstractItemView::MultiSelection);
    ToList->addItems(processes);
    layout->addWidget(ToList);
    DeleteExistingCheck = new QCheckBox(QStringLiteral("Delete Existing Fields"), this);
    layout->addWidget(DeleteExistingCheck);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    // Connected to the class's own accept, so that OK copies first and the dialog closes only if
    // that worked.
    connect(buttons, &QDialogButtonBox::accepted, this, &TCopySetupFieldsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Compares with the source chosen at the time of the call, so the result can change with the combo
// while the selection stays. With A as the source and A and B selected the result is B; with only
// A selected it is empty.
QStringList TCopySetupFieldsDialog::Targets() const {
    QStringList targets;
    for (int r = 0; r < ToList->count(); ++r)
        // A process is never copied onto itself: with "Delete Existing Fields" that would empty it.
        if (ToList->item(r)->isSelected() && ToList->item(r)->text() != FromCombo->currentText())
            targets << ToList->item(r)->text();
    return targets;
}

// Returning without calling QDialog::accept keeps the dialog open with its choices intact, both
// after an incomplete selection and after a failed copy. An accepted result therefore means that
// the copy went through.
void TCopySetupFieldsDialog::accept() {
    const QStringList targets = Targets();
    if (FromCombo->currentText().isEmpty() || targets.isEmpty()) {
        MessageDlg(QStringLiteral("Choose a process to copy from and one or more processes to copy to."), mtError,
                   TMsgDlgButtons(mbOK));
        return;
    }
    try {
        CopyProcessFields(database_, FromCombo->currentText(), targets, DeleteExistingCheck->isChecked());
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
        return;
    }
    MessageDlg(QStringLiteral("Fields were copied."), mtInformation, TMsgDlgButtons(mbOK));
    QDialog::accept();
}

bool RunAddFields(TDatabase& database, const QString& subcode, QWidget* parent) {
    try {
        // Constructed inside the try because the constructor already queries the database and can
        // throw.
        TSelectFieldsDialog dialog(database, subcode, parent);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // The count is not used: true means that the dialog was accepted and the insert ran, even
        // if no field was new.
        AddProcessFields(database, subcode, dialog.TickedFields());
        return true;
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
        return false;
    }
}

// Needs no step after exec, since the dialog has already copied by the time it is accepted. The
// catch here serves the constructor's queries; errors of the copy itself are shown in accept.
bool RunCopyFields(TDatabase& database, const QString& currentSubcode, QWidget* parent) {
    try {
        TCopySetupFieldsDialog dialog(database, currentSubcode, parent);
        return dialog.exec() == QDialog::Accepted;
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
        return false;
    }
}
