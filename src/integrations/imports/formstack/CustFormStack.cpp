/*
 * Shows the open submissions in an upper grid and the fields of the current one in a lower grid,
 * and turns a submission into a member or deletes it. Row n of the upper grid stands for element n
 * of submissions_, so the two are refilled together and CurrentId finds the id by row number.
 * Choosing another row runs ShowFields, which reads the fields from the database again. After a
 * member is made or a submission deleted, Refresh reads the list anew. The database work is left
 * to TFormStackSubmissions, built afresh for each call.
 */
#include "integrations/imports/formstack/CustFormStack.h"

#include "db/connection/tvnDatabase.h"
#include "db/crypto/SSNUtils.h"
#include "integrations/imports/ImportScreenSupport.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/mainwindow/CustMAIN.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

using importscreen::Guarded;
using importscreen::RequireDatabase;

// The grid starts with no rows and takes single, whole-row selection without editing, because the
// form acts on one current row and writes nothing back from the cells.
QTableWidget* Grid(QWidget* parent, const char* name, const QStringList& titles) {
    auto* grid = new QTableWidget(0, int(titles.size()), parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setHorizontalHeaderLabels(titles);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    return grid;
}

}  // namespace

TCustFormStackForm::TCustFormStackForm(QWidget* parent) : TScaledForm(parent) {
    setObjectName(QStringLiteral("CustFormStackForm"));
    setWindowTitle(QStringLiteral("Form Stack Submissions"));
    auto* layout = new QVBoxLayout(this);
    SubmissionGrid = Grid(this, "SubmissionGrid", {QStringLiteral("FORM_NAME"), QStringLiteral("Timestamp")});
    SubmissionGrid->setColumnWidth(0, 35 * fontMetrics().averageCharWidth());
    FieldGrid = Grid(this, "FieldGrid", {QStringLiteral("Field"), QStringLiteral("Value")});
    FieldGrid->setColumnWidth(0, 30 * fontMetrics().averageCharWidth());
    layout->addWidget(SubmissionGrid, 1);
    layout->addWidget(FieldGrid, 2);
    auto* buttons = new QHBoxLayout;
    CreateMemberButton = new QPushButton(QStringLiteral("Create Member"), this);
    CreateMemberButton->setObjectName(QStringLiteral("CreateMemberButton"));
    DeleteBtn = new QPushButton(QStringLiteral("Delete Submission"), this);
    DeleteBtn->setObjectName(QStringLiteral("DeleteBtn"));
    ReportButton = new QPushButton(QStringLiteral("Report"), this);
    ReportButton->setObjectName(QStringLiteral("ReportButton"));
    ReportButton->hide();
    buttons->addWidget(CreateMemberButton);
    buttons->addWidget(DeleteBtn);
    buttons->addWidget(ReportButton);
    buttons->addStretch();
    layout->addLayout(buttons);
    resize(640, 480);
    connect(SubmissionGrid, &QTableWidget::currentCellChanged, this, [this] { Guarded([this] { ShowFields(); }); });
    connect(CreateMemberButton, &QPushButton::clicked, this, [this] { Guarded([this] { CreateMemberButtonClick(); }); });
    connect(DeleteBtn, &QPushButton::clicked, this, [this] { Guarded([this] { DeleteBtnClick(); }); });
}

void TCustFormStackForm::FormShow() {
    TScaledForm::FormShow();
    Guarded([this] { Refresh(); });
}

// Empty when no row is current or the row lies outside submissions_; callers take an empty id as
// nothing chosen.
QString TCustFormStackForm::CurrentId() const {
    const int row = SubmissionGrid->currentRow();
    return row >= 0 && row < int(submissions_.size()) ? submissions_[std::size_t(row)].Id : QString();
}

void TCustFormStackForm::Refresh() {
    // The id is taken before submissions_ is replaced, since afterwards the row number would point
    // into the new list.
    const QString current = CurrentId();
    submissions_ = TFormStackSubmissions(RequireDatabase()).OpenSubmissions();
    // Without the blocker, setting the current cell would run ShowFields through the signal, and
    // the call below would read the fields a second time.
    const QSignalBlocker blocker(SubmissionGrid);
    SubmissionGrid->setRowCount(int(submissions_.size()));
    // Falls back to the first row when the former submission is gone, and to -1, no current cell,
    // when the list is empty.
    int currentRow = submissions_.empty() ? -1 : 0;
    for (int row = 0; row < int(submissions_.size()); ++row) {
        const TFormStackSubmission& submission = submissions_[std::size_t(row)];
        SubmissionGrid->setItem(row, 0, new QTableWidgetItem(submission.FormName));
        SubmissionGrid->setItem(row, 1, new QTableWidgetItem(submission.Submitted.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss"))));
        if (submission.Id == current)
            currentRow = row;
    }
    SubmissionGrid->setCurrentCell(currentRow, 0);
    ShowFields();
}

void TCustFormStackForm::ShowFields() {
    FieldGrid->setRowCount(0);
    const QString id = CurrentId();
    if (id.isEmpty())
        return;
    const auto fields = TFormStackSubmissions(RequireDatabase()).Fields(id);
    FieldGrid->setRowCount(int(fields.size()));
    for (int row = 0; row < int(fields.size()); ++row) {
        const TFormStackField& field = fields[std::size_t(row)];
        // The date is shown only when the text is empty. Otherwise line breaks become blanks and
        // the text is cut at 200 characters: "first = Ann" and "last = Lee" on two lines show as
        // "first = Ann last = Lee".
        const QString value = field.DateValue.isValid() && field.Value.isEmpty()
                                      ? field.DateValue.toString(QStringLiteral("MM/dd/yyyy"))
                                      : QString(field.Value).replace(u'\n', u' ').left(200);
        FieldGrid->setItem(row, 0, new QTableWidgetItem(field.Name));
        FieldGrid->setItem(row, 1, new QTableWidgetItem(value));
    }
}

TFormStackSettings TCustFormStackForm::MemberSettings() {
    TFormStackSettings settings;
    TtvnDatabase& database = RequireDatabase();
    settings.UserId = database.CurrentUserID();
    // There may be no main window; ids then count as not enciphered and the helper gets empty
    // strings.
    auto* main = TCustomMainForm::Instance();
    settings.EncipheredIds = main && main->EncryptedSSN;
    // Shared ownership lets the helper live as long as the Decipher function that captures it,
    // after this method has returned.
    auto helper = std::make_shared<TSSNHelper>();
    helper->Initialize(main ? main->UnionInits : QString(), main ? main->LocalNumber : QString(), &database);
    settings.Decipher = [helper](const QString& stored) { return helper->CoderGetSSN(stored); };
    return settings;
}

void TCustFormStackForm::CreateMemberButtonClick() {
    const QString id = CurrentId();
    if (id.isEmpty())
        DatabaseError(QStringLiteral("No forms to process"));
    TFormStackDataContainer made;
    // Throws when the member cannot be made, so the message and the refresh follow a committed
    // member only.
    TFormStackSubmissions(RequireDatabase()).CreateMember(id, MemberSettings(), &made);
    ShowMessage(QStringLiteral("OV Member record created for ") + made.FirstName + u' ' + made.LastName);
    Refresh();
}

void TCustFormStackForm::DeleteBtnClick() {
    const int row = SubmissionGrid->currentRow();
    if (row < 0 || row >= int(submissions_.size()))
        return;
    // The reference points into submissions_, so it must not be used after Refresh, which replaces
    // the list.
    const TFormStackSubmission& submission = submissions_[std::size_t(row)];
    if (MessageDlg(QStringLiteral("Delete FormStack submission ") + submission.FormName + QStringLiteral(" submitted at ") +
                           submission.Submitted.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss")) + u'?',
                   mtWarning, TMsgDlgButtons(mbYes) | mbCancel) != mrYes)
        return;
    TFormStackSubmissions(RequireDatabase()).DeleteSubmission(submission.Id);
    Refresh();
}
