/*
 * Collects the recipients of a report's mail and the kind of attachment, and hands both back as
 * one request. Rows reach the grid through AddRecipient, either blank for typing or filled from
 * the record chosen in one of three search dialogs. The grid is the only store of recipients:
 * Request reads it row by row when asked, so edits and deletions need no other bookkeeping.
 */
#include "reports/forms/ReportEmailDlg.h"

#include "components/search/tvnDBLookupDlg.h"
#include "db/connection/ProgramDatabaseName.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A record without the field gives an empty string, so one handler can serve searches whose
// records have different fields.
QString FieldText(TDataSet& row, const QString& name) {
    TField* field = row.FindField(name);
    return field ? field->AsString().trimmed() : QString();
}

// The owner frees the dialog along with itself. A null formClass leaves SearchFormClassName as the
// component set it, which is how the member search is made; the two generic searches each name
// their form.
TtvnDBLookupDlg* MakeSearch(QObject* owner, const char* name, TSearchFormType type, const char* formClass, const char* caption) {
    auto* search = new TtvnDBLookupDlg(owner);
    search->setObjectName(QString::fromLatin1(name));
    search->SearchFormType = type;
    if (formClass)
        search->SearchFormClassName = QString::fromLatin1(formClass);
    search->SearchAction = saDoNothing;
    search->DataBaseName = ProgramDatabaseName();
    search->Caption = QString::fromLatin1(caption);
    return search;
}

}  // namespace

TReportEmailDlg::TReportEmailDlg(const std::vector<TReportEmailFileType>& types, bool directoryAllowed, QWidget* parent)
    : QDialog(parent), types_(types) {
    setObjectName(QStringLiteral("ReportEmailDlg"));
    setWindowTitle(QStringLiteral("Report e-mail Options"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Recipients"), this));
    RecipientsGrid = new QTableWidget(0, 2, this);
    RecipientsGrid->setObjectName(QStringLiteral("RecipientsGrid"));
    RecipientsGrid->setHorizontalHeaderLabels({QStringLiteral("Recipient Name"), QStringLiteral("e-mail address")});
    RecipientsGrid->horizontalHeader()->setStretchLastSection(true);
    RecipientsGrid->setColumnWidth(0, 200);
    layout->addWidget(RecipientsGrid);
    auto* buttons = new QHBoxLayout;
    auto button = [this, buttons](const char* name, const char* caption) {
        auto* made = new QPushButton(QString::fromLatin1(caption), this);
        made->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(made);
        return made;
    };
    AddMemberButton = button("AddMemberButton", "Add Member");
    AddDirectoryButton = button("AddDirectoryButton", "Add from Directory");
    AddEmployerButton = button("AddEmployerButton", "Add Employer");
    auto* addRowButton = button("AddRowButton", "+");
    DeleteButton = button("DeleteButton", "-");
    buttons->addStretch();
    layout->addLayout(buttons);
    AddDirectoryButton->setVisible(directoryAllowed);
    AddEmployerButton->setVisible(false);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(QStringLiteral("Send as:"), this));
    FileTypeCombo = new QComboBox(this);
    FileTypeCombo->setObjectName(QStringLiteral("FileTypeCombo"));
    // The order must stay that of types_, because Request uses the combo's index as an index into
    // types_. Each item's data holds the Stored text that SelectFileType looks for.
    for (const TReportEmailFileType& type : types_)
        FileTypeCombo->addItem(type.Display, type.Stored);
    typeRow->addWidget(FileTypeCombo, 1);
    layout->addLayout(typeRow);
    // Needs the filled combo, so it comes after the loop.
    SelectFileType(QStringLiteral("PDFFile"));
    auto* ends = new QHBoxLayout;
    ends->addStretch();
    OkButton = new QPushButton(QStringLiteral("OK"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    ends->addWidget(OkButton);
    ends->addWidget(CancelButton);
    layout->addLayout(ends);

    MemberSearchDlg = MakeSearch(this, "MemberSearchDlg", sfMember, nullptr, "Add member to recipient list");
    DirectorySearchDlg = MakeSearch(this, "DirectorySearchDlg", sfGeneric, "TtvnDirectorySearchForm", "Add individual from directory to recipient list");
    EmployerSearchDlg = MakeSearch(this, "EmployerSearchDlg", sfGeneric, "TtvnEmployerSearchForm", "Employer Search");
    connect(AddMemberButton, &QPushButton::clicked, this, [this] { AddFromSearch(*MemberSearchDlg, "FIRST_NAME LAST_NAME", "HOME_E_MAIL"); });
    connect(AddDirectoryButton, &QPushButton::clicked, this,
            [this] { AddFromSearch(*DirectorySearchDlg, "FIRST_NAME LAST_NAME", "E_MAIL"); });
    connect(AddEmployerButton, &QPushButton::clicked, this, [this] { AddFromSearch(*EmployerSearchDlg, "EMPLOYER_NAME", "E_MAIL"); });
    connect(addRowButton, &QPushButton::clicked, this, [this] { AddRecipient({}); });
    connect(DeleteButton, &QPushButton::clicked, this, [this] {
        // currentRow is -1 while no cell is current, as in an empty grid.
        if (RecipientsGrid->currentRow() >= 0)
            RecipientsGrid->removeRow(RecipientsGrid->currentRow());
    });
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 320);
}

// Appends the row and makes it current, so that a blank one is ready for typing and the delete
// button acts on it. The name is cut to its first 50 characters, so one of 60 loses the last 10;
// the address is kept whole.
void TReportEmailDlg::AddRecipient(const TReportRecipient& recipient) {
    const int row = RecipientsGrid->rowCount();
    RecipientsGrid->insertRow(row);
    RecipientsGrid->setItem(row, 0, new QTableWidgetItem(recipient.FullName.left(50)));
    RecipientsGrid->setItem(row, 1, new QTableWidgetItem(recipient.EMail));
    RecipientsGrid->setCurrentCell(row, 0);
}

void TReportEmailDlg::AddFromSearch(TtvnDBLookupDlg& search, const char* nameFields, const char* addressField) {
    // Set anew before each search, because the handler carries the field names that fit this
    // dialog's records. nameFields is split at spaces: with "FIRST_NAME LAST_NAME", the values A
    // and B give "A B", while an empty first name gives " B", trimmed to "B". The two pointers are
    // captured as they are, so callers must pass text that outlives the handler, as the
    // constructor's string literals do.
    search.OnAfterRecordSelection = [this, nameFields, addressField](QObject*, TDataSet& chosen) {
        QStringList parts;
        for (const QString& field : QString::fromLatin1(nameFields).split(u' '))
            parts << FieldText(chosen, field);
        AddRecipient({parts.join(u' ').trimmed(), FieldText(chosen, QString::fromLatin1(addressField))});
    };
    try {
        search.Execute();
    } catch (const ESearchFormError& error) {
        // A search this build does not have (the directory's) says so; the dialog stays.
        MessageDlg(error.Message(), mtError, TMsgDlgButtons(mbOK));
    }
}

TReportEmailRequest TReportEmailDlg::Request() const {
    TReportEmailRequest request;
    for (int row = 0; row < RecipientsGrid->rowCount(); ++row) {
        TReportRecipient recipient;
        // A grid cell can be without an item, which leaves that part of the recipient empty.
        if (QTableWidgetItem* name = RecipientsGrid->item(row, 0))
            recipient.FullName = name->text().trimmed();
        if (QTableWidgetItem* address = RecipientsGrid->item(row, 1))
            recipient.EMail = address->text().trimmed();
        // One of the two texts is enough. A blank row added with "+" and never filled is dropped
        // here.
        if (!recipient.FullName.isEmpty() || !recipient.EMail.isEmpty())
            request.Recipients.push_back(recipient);
    }
    // An empty combo has index -1; the request then keeps its default FileType.
    const int index = FileTypeCombo->currentIndex();
    if (index >= 0 && size_t(index) < types_.size())
        request.FileType = types_[size_t(index)];
    return request;
}

void TReportEmailDlg::SelectFileType(const QString& stored) {
    // findData gives -1 for a Stored text that is not in the list, and the first kind is chosen
    // instead.
    const int index = FileTypeCombo->findData(stored);
    FileTypeCombo->setCurrentIndex(index >= 0 ? index : 0);
}
