/*
 * Builds two modal prompts in code and ties each to the database. The payment-code list is a view
 * of charge_type_item: its two bulk buttons write through TPayCodeSelection at once and then read
 * the table again, so closing the dialog saves nothing and undoes nothing. The employer-code
 * prompt writes nothing itself; it hands the caller a text that TEmployerRecord did not refuse.
 * Both entry functions take their connection from DataForm() and have an answer ready for when
 * there is none.
 */
#include "records/dialogs/MemberDialogs.h"

#include "records/employer/EmployerRecord.h"

#include "db/access/NoBDE.h"
#include "db/connection/tvnDatabase.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/dialogs/PayCodeSelection.h"
#include "shell/datamodule/data.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TSelectCodesDlg::TSelectCodesDlg(TDatabase& database, QWidget* parent) : QDialog(parent), database_(database) {
    setObjectName(QStringLiteral("SelectCodesDlg"));
    setWindowTitle(QStringLiteral("Select Payment Codes to Include"));
    auto* layout = new QVBoxLayout(this);
    PayCodeGrid = new QTableWidget(0, 4, this);
    PayCodeGrid->setObjectName(QStringLiteral("PayCodeGrid"));
    PayCodeGrid->setHorizontalHeaderLabels({QStringLiteral("Charge Code"), QStringLiteral("Charge Description"),
                                            QStringLiteral("IO Receipt Code"), QStringLiteral("Include")});
    PayCodeGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PayCodeGrid->verticalHeader()->hide();
    layout->addWidget(PayCodeGrid);
    auto* row = new QHBoxLayout;
    auto* all = new QPushButton(QStringLiteral("Select All"), this);
    all->setObjectName(QStringLiteral("SelectAllButton"));
    auto* none = new QPushButton(QStringLiteral("Un-Select All"), this);
    none->setObjectName(QStringLiteral("UnSelectAllButton"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    row->addWidget(all);
    row->addWidget(none);
    row->addStretch(1);
    row->addWidget(ok);
    layout->addLayout(row);
    connect(all, &QPushButton::clicked, this, [this] { SelectAll(true); });
    connect(none, &QPushButton::clicked, this, [this] { SelectAll(false); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // The grid must exist before this first read, since Reload fills it.
    Reload();
    resize(560, 380);
}

void TSelectCodesDlg::Reload() {
    PayCodeGrid->setRowCount(0);
    TQuery codes;
    codes.SetDatabaseName(database_.DatabaseName);
    codes.SetSQLText(QStringLiteral("select * from charge_type_item order by CHARGE_CODE, ITEM_NUMBER"));
    codes.Open();
    for (codes.First(); !codes.Eof(); codes.Next()) {
        const int r = PayCodeGrid->rowCount();
        PayCodeGrid->insertRow(r);
        PayCodeGrid->setItem(r, 0, new QTableWidgetItem(codes.FieldByName(QStringLiteral("CHARGE_CODE"))->AsString()));
        PayCodeGrid->setItem(r, 1, new QTableWidgetItem(codes.FieldByName(QStringLiteral("DESCRIPTION"))->AsString()));
        PayCodeGrid->setItem(r, 2, new QTableWidgetItem(codes.FieldByName(QStringLiteral("IO_CODE"))->AsString()));
        auto* include = new QTableWidgetItem;
        // Only the exact text T ticks the box; F, a lower-case t or any other text leaves it
        // clear.
        include->setCheckState(codes.FieldByName(QStringLiteral("TAX_RELATED"))->AsString() == QLatin1String("T")
                                   ? Qt::Checked
                                   : Qt::Unchecked);
        PayCodeGrid->setItem(r, 3, include);
    }
    codes.Close();
    if (PayCodeGrid->rowCount() > 0)
        PayCodeGrid->setCurrentCell(0, 0);
}

// The write and the fresh read run with the dialog disabled, so a second click cannot start
// another pass in between.
void TSelectCodesDlg::SelectAll(bool include) {
    setEnabled(false);
    // The destructor enables the dialog again on each way out, an exception included.
    struct Enable {
        QWidget* w;
        ~Enable() { w->setEnabled(true); }
    } enable{this};
    try {
        TPayCodeSelection(database_).SetAll(include);
    } catch (const std::exception& failure) {
        MessageDlg(QString::fromUtf8(failure.what()), mtError, mbOK);
    }
    // Runs after a failure too, so the boxes show what the table holds and not what was asked for.
    Reload();
}

// 1 means OK, 2 means closed any other way or no DataForm; bulk changes made meanwhile stay
// written under either result.
int ShowSelectCodesDialog() {
    if (!DataForm())
        return 2;
    TSelectCodesDlg dialog(DataForm()->Database(), QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted ? 1 : 2;
}

bool GetNewEmployerCode(QString& Code, bool UpperCaseOnly) {
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("EmpCodeChg"));
    dialog.setWindowTitle(QStringLiteral("New Employer Code"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Enter a new Employer Code:"), &dialog));
    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName(QStringLiteral("CodeEdit"));
    edit->setMaxLength(35);
    if (!Code.isEmpty())
        edit->setText(Code);
    // A proposed Code set above does not pass through here, because textEdited reports only the
    // user's edits; the conversion at the end covers it. For the same reason setText below does
    // not call this handler again.
    if (UpperCaseOnly)
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
            if (text != text.toUpper()) {
                // setText puts the caret at the end, so it is saved first: x typed into AB after
                // the A gives AxB with the caret at 2, and it stays at 2 in AXB.
                const int caret = edit->cursorPosition();
                edit->setText(text.toUpper());
                edit->setCursorPosition(caret);
            }
        });
    layout->addWidget(edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    // OK only for a code that no employer has in any case; the dialog stays open otherwise.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, edit] {
        // Without a DataForm the check cannot run, and the fixed text counts as a refusal, so OK
        // does not close the dialog then.
        const QString refusal = DataForm() ? TEmployerRecord(DataForm()->Database()).NewCodeRefusal(edit->text())
                                           : QStringLiteral("The employer codes cannot be read.");
        if (refusal.isEmpty()) {
            dialog.accept();
            return;
        }
        MessageDlg(refusal, mtWarning, mbOK);
        edit->setFocus();
        edit->selectAll();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    Code = UpperCaseOnly ? edit->text().toUpper() : edit->text();
    return true;
}
