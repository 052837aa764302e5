#include "integrations/portal/WebModifyEditorForm.h"

#include "db/access/NoBDE.h"
#include "db/access/NoBDESession.h"
#include "db/connection/ProgramDatabaseName.h"
#include "integrations/portal/PortalRights.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString kMemberChanges = QStringLiteral(
    "Select WM.*, M.Last_Name, M.First_Name, WU.Web_User_name, WU.Member_Table_ID, WS.Login_Time, E.Employer_Name from Web_Modify WM "
    "Join Web_Session_History WS on WS.Session_ID = WM.Session_ID Join Web_User WU on WU.Web_User_Name = WS.Web_User_NAme "
    "Left Outer Join Member M on WM.Key_Field_Value = CAST(M.Member_Table_ID AS VARCHAR(90)) and WM.Key_Field_NAME = "
    "'MEMBER_TABLE_ID' Left outer Join Employer E on E.Employer_code = WU.Employer_code where WM.Post_Status = :PostStatus "
    "Order by Last_Name, Login_Time");

const QString kEmployerChanges = QStringLiteral(
    "Select WM.*, WU.Web_User_name, WS.Login_Time, E.Employer_Name from Web_Modify WM Join Web_Session_History WS on "
    "WS.Session_ID = WM.Session_ID Join Web_User WU on WU.Web_User_Name = WS.Web_User_NAme Left outer Join Employer E on "
    "E.Employer_code = WU.Employer_code where WM.TABLE_NAME <> 'MEMBER' and WM.Post_Status =0 and E.Employer_Code <> '' "
    "Order by Employer_Name, Login_Time");

// The columns of the two grids; "New Value" and "Post" are the editable ones.
enum TMemberColumn { mcFullName, mcFieldName, mcOldValue, mcNewValue, mcPost, mcEditTime, mcModifiedBy, mcWebUser };
enum TEmployerColumn { ecModifiedBy, ecFieldName, ecOldValue, ecNewValue, ecPost, ecEditTime, ecWebUser };

int NewValueColumn(bool) { return 3; }
int PostColumn(bool) { return 4; }

QString Text(TQuery& query, const char* name) {
    TField* field = query.FindField(QString::fromLatin1(name));
    return field ? field->AsString() : QString();
}

QTableWidget* Grid(QWidget* parent, const char* name, const QStringList& columns) {
    auto* grid = new QTableWidget(0, int(columns.size()), parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setHorizontalHeaderLabels(columns);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

}  // namespace

TCustWebModifyEditorForm::TCustWebModifyEditorForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("WebModifyEditorForm"));
    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    MemberGrid = Grid(this, "MemberGrid",
                      {QStringLiteral("Full Name"), QStringLiteral("Field Name"), QStringLiteral("Old Value"), QStringLiteral("New Value"),
                       QStringLiteral("Post"), QStringLiteral("Edit Time"), QStringLiteral("Modifed By"),
                       QStringLiteral("Web User Name")});
    EmployerGrid = Grid(this, "EmployerGrid",
                        {QStringLiteral("Modifed By"), QStringLiteral("Field Name"), QStringLiteral("Old Value"),
                         QStringLiteral("New Value"), QStringLiteral("Post"), QStringLiteral("Edit Time"),
                         QStringLiteral("Web User Name")});
    PageControl->addTab(MemberGrid, QStringLiteral("Member Changes"));
    PageControl->addTab(EmployerGrid, QStringLiteral("Employer Changes"));
    layout->addWidget(PageControl, 1);
    auto* buttons = new QHBoxLayout;
    auto button = [this, buttons](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    SelectAllButton = button("SelectAllButton", "&Select All");
    CancelAllButton = button("CancelAllButton", "&Cancel All");
    buttons->addStretch();
    PostButton = button("PostButton", "&Post Selected");
    CloseButton = button("CloseButton", "&Close");
    layout->addLayout(buttons);
    connect(SelectAllButton, &QPushButton::clicked, this, [this] { SelectAllClick(); });
    connect(CancelAllButton, &QPushButton::clicked, this, [this] { CancelAllClick(); });
    connect(PostButton, &QPushButton::clicked, this, [this] { PostSelectedClick(); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    for (QTableWidget* grid : {MemberGrid, EmployerGrid})
        connect(grid, &QTableWidget::cellChanged, this, [this, grid](int row, int column) {
            if (column != NewValueColumn(grid == MemberGrid) || row < 0 || row >= int(RowsOf(grid).size()))
                return;
            RowsOf(grid)[size_t(row)].newValue = grid->item(row, column)->text();
        });
    try {
        OpenLists();
    } catch (const std::exception& e) {
        MessageDlg(QString::fromStdString(e.what()), mtError, TMsgDlgButtons(mbOK));
    }
}

TCustWebModifyEditorForm::~TCustWebModifyEditorForm() = default;

QString TCustWebModifyEditorForm::GetUpdateDatabaseName() const { return ProgramDatabaseName(); }

int TCustWebModifyEditorForm::exec() {
    if (!MayAcceptWebEdits()) {
        MessageDlg(QStringLiteral("You do not have the right to accept the changes made on the web portal."), mtError,
                   TMsgDlgButtons(mbOK));
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

std::vector<TWebModifyDecision>& TCustWebModifyEditorForm::RowsOf(QTableWidget* grid) {
    return grid == MemberGrid ? memberRows_ : employerRows_;
}

QTableWidget* TCustWebModifyEditorForm::CurrentGrid() const {
    return PageControl->currentWidget() == EmployerGrid ? EmployerGrid : MemberGrid;
}

void TCustWebModifyEditorForm::OpenLists() {
    LoadGrid(MemberGrid, true);
    LoadGrid(EmployerGrid, false);
}

void TCustWebModifyEditorForm::LoadGrid(QTableWidget* grid, bool members) {
    const QSignalBlocker block(grid);
    std::vector<TWebModifyDecision>& rows = RowsOf(grid);
    rows.clear();
    grid->setRowCount(0);
    TDatabase* database = Session().FindDatabase(GetUpdateDatabaseName());
    if (!database)
        return;
    TQuery query;
    query.SetDatabaseName(database->DatabaseName);
    query.SetSQLText(members ? kMemberChanges : kEmployerChanges);
    if (members)
        query.ParamByName(QStringLiteral("PostStatus")).SetAsInteger(wmsUndecided);
    query.Open();
    for (; !query.Eof(); query.Next()) {
        TWebModifyDecision d;
        d.webModifyTableID = query.FieldByName(QStringLiteral("WEB_MODIFY_TABLE_ID"))->AsInteger();
        d.tableName = Text(query, "TABLE_NAME");
        d.keyFieldName = Text(query, "KEY_FIELD_NAME");
        d.keyFieldValue = Text(query, "KEY_FIELD_VALUE");
        d.fieldName = Text(query, "FIELD_NAME");
        d.newValue = Text(query, "NEW_VALUE");
        d.postStatus = query.FieldByName(QStringLiteral("POST_STATUS"))->AsInteger();
        const QString employer = Text(query, "EMPLOYER_NAME");
        const QString fullName = Text(query, "LAST_NAME") + QStringLiteral(", ") + Text(query, "FIRST_NAME");
        const QString modifiedBy = members ? (employer.isEmpty() ? fullName : employer) : employer;
        const QString editTime = query.FieldByName(QStringLiteral("LOGIN_TIME"))->AsDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm"));
        QStringList cells;
        if (members)
            cells = {fullName, Text(query, "FIELD_DISPLAY_NAME"), Text(query, "BEFORE_VALUE"), d.newValue, QString(), editTime,
                     modifiedBy, Text(query, "WEB_USER_NAME")};
        else
            cells = {modifiedBy, Text(query, "FIELD_DISPLAY_NAME"), Text(query, "BEFORE_VALUE"), d.newValue, QString(), editTime,
                     Text(query, "WEB_USER_NAME")};
        const int r = grid->rowCount();
        grid->insertRow(r);
        for (int c = 0; c < int(cells.size()); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c != NewValueColumn(members))
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            grid->setItem(r, c, item);
        }
        auto* post = new QComboBox(grid);
        post->setObjectName(QStringLiteral("PostCombo"));
        post->addItems({QStringLiteral("Undecided"), QStringLiteral("Accept"), QStringLiteral("Discard")});
        post->setCurrentIndex(d.postStatus);
        connect(post, qOverload<int>(&QComboBox::activated), this, [this, grid, post](int status) {
            // With several rows selected, the choice goes to each of them.
            const QModelIndexList selected = grid->selectionModel()->selectedRows();
            if (selected.size() > 1) {
                for (const QModelIndex& index : selected)
                    SetPostStatus(grid, index.row(), status);
                grid->clearSelection();
                return;
            }
            for (int row = 0; row < grid->rowCount(); ++row)
                if (grid->cellWidget(row, PostColumn(grid == MemberGrid)) == post)
                    SetPostStatus(grid, row, status);
        });
        grid->setCellWidget(r, PostColumn(members), post);
        rows.push_back(d);
    }
    query.Close();
    grid->resizeColumnToContents(members ? mcEditTime : ecEditTime);
}

void TCustWebModifyEditorForm::SetPostStatus(QTableWidget* grid, int row, int status) {
    std::vector<TWebModifyDecision>& rows = RowsOf(grid);
    if (row < 0 || row >= int(rows.size()) || status < wmsUndecided || status > wmsDiscard)
        return;
    rows[size_t(row)].postStatus = status;
    if (auto* combo = qobject_cast<QComboBox*>(grid->cellWidget(row, PostColumn(grid == MemberGrid))))
        combo->setCurrentIndex(status);
}

int TCustWebModifyEditorForm::PostStatus(QTableWidget* grid, int row) const {
    const auto& rows = grid == MemberGrid ? memberRows_ : employerRows_;
    return row >= 0 && row < int(rows.size()) ? rows[size_t(row)].postStatus : -1;
}

void TCustWebModifyEditorForm::SetNewValue(QTableWidget* grid, int row, const QString& value) {
    if (QTableWidgetItem* item = grid->item(row, NewValueColumn(grid == MemberGrid)))
        item->setText(value);
}

void TCustWebModifyEditorForm::SelectAllClick() {
    QTableWidget* grid = CurrentGrid();
    for (int row = 0; row < grid->rowCount(); ++row)
        SetPostStatus(grid, row, wmsAccept);
}

void TCustWebModifyEditorForm::CancelAllClick() {
    try {
        LoadGrid(CurrentGrid(), CurrentGrid() == MemberGrid);
    } catch (const std::exception& e) {
        MessageDlg(QString::fromStdString(e.what()), mtError, TMsgDlgButtons(mbOK));
    }
}

void TCustWebModifyEditorForm::PostSelectedClick() { PostWebChanges(CurrentGrid()); }

void TCustWebModifyEditorForm::PostWebChanges(QTableWidget* grid) {
    InException = false;
    try {
        if (!MayAcceptWebEdits())
            throw EWebModifyError(QStringLiteral("You do not have the right to accept the changes made on the web portal."));
        if (QWidget* editor = grid->focusWidget())
            editor->clearFocus();
        std::vector<TWebModifyDecision> decided;
        for (const TWebModifyDecision& d : RowsOf(grid))
            if (d.postStatus != wmsUndecided)
                decided.push_back(d);
        if (decided.empty())
            return;
        TDatabase* database = Session().FindDatabase(GetUpdateDatabaseName());
        if (!database)
            throw EWebModifyError(QStringLiteral("The database ") + GetUpdateDatabaseName() + QStringLiteral(" is not open."));
        const TWebModifyApplyResult result = TWebModifyPoster(*database).Apply(decided);
        OpenLists();
        if (result.UpdateErrorOccurred())
            MessageDlg(QString::fromLatin1(kWebModifyUnposted) + QStringLiteral("\n\n") + result.problems.join(u'\n'), mtError,
                       TMsgDlgButtons(mbOK));
    } catch (const std::exception& e) {
        InException = true;
        MessageDlg(QString::fromStdString(e.what()), mtError, TMsgDlgButtons(mbOK));
    }
}

TWebModifyEditorForm::TWebModifyEditorForm(QWidget* parent) : TCustWebModifyEditorForm(parent) {
    setWindowTitle(QStringLiteral("Accept Web Member Changes"));
    resize(900, 520);
}
