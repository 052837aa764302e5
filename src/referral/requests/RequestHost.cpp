/*
 * Puts the request rules' questions to a person through dialogs, while the base class answers them
 * with refusals. The search methods share RunSearch, which opens the lookup dialog for a form
 * class and hands the picked row to a callback that copies fields into the caller's variables. The
 * date and contact dialogs are built here on the stack. Results travel through reference
 * parameters or an index, and a cancelled dialog built here leaves the caller's values as they
 * were.
 */
#include "referral/requests/RequestHost.h"

#include "components/dialogs/GetMeANumber.h"
#include "components/search/CusttvnEmployerSearchForm.h"
#include "components/search/tvnDBLookupDlg.h"
#include "db/connection/ProgramDatabaseName.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "shell/edition/WorksiteEditing.h"

#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

IRequestHost::~IRequestHost() = default;

// These defaults leave their reference parameters untouched, so a caller may read them only after
// a true answer.
bool IRequestHost::Ask(const QString&, TMsgDlgType) { return false; }
void IRequestHost::Tell(const QString&, TMsgDlgType) {}
bool IRequestHost::ChooseEmployer(TChosenEmployer&) { return false; }
bool IRequestHost::ChooseMember(int&) { return false; }
bool IRequestHost::ChooseRequest(int&) { return false; }
bool IRequestHost::ChooseDateRange(QDate&, QDate&) { return false; }
bool IRequestHost::EditWorksite(const QString&, const QString&, QString&, bool) { return false; }
bool IRequestHost::InputText(const QString&, const QString&, QString&) { return false; }
int IRequestHost::ChooseContact(const std::vector<TRequestContact>&) { return -1; }

// Only mrYes counts as consent; a dialog closed in some other way is a No.
bool TDialogRequestHost::Ask(const QString& text, TMsgDlgType type) { return MessageDlg(text, type, mbYesNo) == mrYes; }

void TDialogRequestHost::Tell(const QString& text, TMsgDlgType type) { MessageDlg(text, type, TMsgDlgButtons(mbOK)); }

namespace {

// Runs the search form of the class; `chosen` sees the row picked, `insert` (when given) runs for the
// form's New button.
bool RunSearch(const QString& formClass, const QString& caption, const std::function<void(TDataSet&)>& chosen,
               const std::function<void()>& insert = {}, const TtvnLookupFormShow& shown = {}) {
    // The dialog lives only for this call, so its callbacks may capture locals and the caller's
    // variables by reference.
    TtvnDBLookupDlg search;
    search.OnShow = shown;
    search.SearchFormClassName = formClass;
    search.DataBaseName = ProgramDatabaseName();
    search.Caption = caption;
    search.SearchAction = saDoNothing;
    // The result comes from the callbacks and not from Execute: it stays false unless a row was
    // picked or New was pressed.
    bool picked = false;
    search.OnAfterRecordSelection = [&](QObject*, TDataSet& row) {
        picked = true;
        chosen(row);
    };
    // The New handler is attached only when the caller gave an action for it; of the searches
    // here, only ChooseRequest does.
    if (insert)
        search.OnInsertBtnClick = [&](QObject*) {
            // New counts as a pick, so the caller gets true and has to look at the value to tell
            // the two apart.
            picked = true;
            insert();
        };
    search.Execute();
    return picked;
}

QString TextOf(TDataSet& row, const char* name) {
    // A search form whose rows lack the field yields an empty text here and no error.
    TField* field = row.FindField(QString::fromLatin1(name));
    return field ? field->AsString() : QString();
}

}  // namespace

// The struct carries data both ways: ContractRequired is read when the search form shows, while
// Code, Name and Inactive are written once a row is picked. The empty braces in the call stand for
// the New action, which this search does not use.
bool TDialogRequestHost::ChooseEmployer(TChosenEmployer& employer) {
    return RunSearch(QStringLiteral("TtvnOvExpEmployerSearchForm"), QStringLiteral("Employer Search"), [&](TDataSet& row) {
        employer.Code = TextOf(row, "EMPLOYER_CODE");
        employer.Name = TextOf(row, "EMPLOYER_NAME");
        employer.Inactive = TextOf(row, "INACTIVE_RECORD") == QLatin1String("T");
    }, {}, [&employer](QObject*, TtvnSearchForm* form) {
        // A request's employer is found by code or name, never by alias.
        if (auto* search = qobject_cast<TCusttvnEmployerSearchForm*>(form)) {
            // Set from the show callback because the form object is first available there. A form
            // of another class fails the cast and keeps its own settings.
            search->UseAliasSearch = false;
            search->ContractRequired = employer.ContractRequired;
        }
    });
}

bool TDialogRequestHost::ChooseMember(int& memberTableID) {
    return RunSearch(QStringLiteral("TtvnMemberSearchForm"), QStringLiteral("Member Search"),
                     [&](TDataSet& row) { memberTableID = TextOf(row, "MEMBER_TABLE_ID").toInt(); });
}

bool TDialogRequestHost::ChooseRequest(int& jobRequestTableID) {
    return RunSearch(
        QStringLiteral("TRequestSearchForm"), QStringLiteral("Request Search"),
        [&](TDataSet& row) { jobRequestTableID = TextOf(row, "JOB_REQUEST_TABLE_ID").toInt(); },
        [&] { jobRequestTableID = kNewRequest; });
}

bool TDialogRequestHost::ChooseDateRange(QDate& start, QDate& end) {
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("DateRangeDlg"));
    dialog.setWindowTitle(QStringLiteral("Enter Date Range"));
    QFont font(QStringLiteral("Segoe UI"), 9);
    dialog.setFont(font);
    auto* layout = new QFormLayout(&dialog);
    // The dates passed in are the starting values. The widgets belong to the dialog and are
    // destroyed with it when the method returns.
    auto* from = new QDateEdit(start, &dialog);
    auto* to = new QDateEdit(end, &dialog);
    for (QDateEdit* edit : {from, to}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    }
    layout->addRow(QStringLiteral("Start Date:"), from);
    layout->addRow(QStringLiteral("End Date:"), to);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    // The button box only emits signals; without these two connections OK and Cancel would not
    // close the dialog.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Written only after OK, so a cancel keeps the caller's range.
    start = from->date();
    end = to->date();
    return true;
}

bool TDialogRequestHost::EditWorksite(const QString& employerCode, const QString& employerName, QString& worksiteCode, bool insert) {
    // With no context there is nothing for the editor to run on, and the answer is false, just as
    // when nothing was saved.
    return context_ && EditWorksiteDetails(*context_, employerCode, employerName, worksiteCode, insert);
}

bool TDialogRequestHost::InputText(const QString& caption, const QString& prompt, QString& value) {
    return ScaledInputQuery(caption, prompt, value, false);
}

// The rows are filled in the order of the vector and sorting is not turned on, so a row number is
// also the index into contacts. Choosing the second row returns 1.
int TDialogRequestHost::ChooseContact(const std::vector<TRequestContact>& contacts) {
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("ContactLookup"));
    dialog.setWindowTitle(QStringLiteral("Contact Lookup"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* grid = new QTableWidget(int(contacts.size()), 2, &dialog);
    grid->setHorizontalHeaderLabels({QStringLiteral("CONTACT NAME"), QStringLiteral("CONTACT PHONE")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->hide();
    for (int row = 0; row < int(contacts.size()); ++row) {
        grid->setItem(row, 0, new QTableWidgetItem(contacts[size_t(row)].Person));
        grid->setItem(row, 1, new QTableWidgetItem(contacts[size_t(row)].Phone));
    }
    // Selecting the first row lets OK work at once. With an empty list there is no current row, so
    // OK gives -1, the same as a cancel.
    if (!contacts.empty())
        grid->setCurrentCell(0, 0);
    layout->addWidget(grid);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    // A button with ActionRole triggers neither accepted nor rejected, so NEW needs its own
    // handler that sets the result and closes the dialog.
    QPushButton* makeNew = buttons->addButton(QStringLiteral("NEW"), QDialogButtonBox::ActionRole);
    int result = -1;
    QObject::connect(makeNew, &QPushButton::clicked, &dialog, [&] {
        // kNewContact is -2, which keeps it apart from both a row index and the -1 of a cancel.
        result = kNewContact;
        dialog.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        result = grid->currentRow();
        dialog.accept();
    });
    // A double click does the work of selecting a row and pressing OK; the signal's column
    // argument is dropped.
    QObject::connect(grid, &QTableWidget::cellDoubleClicked, &dialog, [&](int row) {
        result = row;
        dialog.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    return result;
}
