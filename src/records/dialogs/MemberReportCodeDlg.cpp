#include "records/dialogs/MemberReportCodeDlg.h"

#include "db/access/NoBDE.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>

TMemberReportCodeDlg::TMemberReportCodeDlg(TDatabase& database, int memberTableID, QWidget* parent,
                                           std::unique_ptr<ITypeAheadTimer> timer)
    : QDialog(parent), database_(database), memberTableID_(memberTableID) {
    setObjectName(QStringLiteral("MemberReportCodeDlg"));
    setWindowTitle(QStringLiteral("Edit Member Report Codes"));
    TFieldDefs& defs = ReportCodeSDS.FieldDefs();
    defs.Add(QStringLiteral("CATEGORY_CODE"), TFieldType::ftString, 35);
    defs.Add(QStringLiteral("DESCRIPTION"), TFieldType::ftString, 50);
    defs.Add(QStringLiteral("IS_PRESENT"), TFieldType::ftBoolean);
    defs.Add(QStringLiteral("WAS_PRESENT"), TFieldType::ftBoolean);
    ReportCodeSDS.CreateDataSet();
    TQuery codes;
    codes.SetDatabaseName(database.DatabaseName);
    codes.SetSQLText(QStringLiteral("SELECT mc.Member_table_id, CC.CATEGORY_CODE, CC.DESCRIPTION\n"
                                    "FROM CATEGORY_CODE CC\n"
                                    "left outer join MEMBER_CODE MC\n"
                                    "on Cc.CATEGORY_CODE = MC.CATEGORY_CODE\n"
                                    "and mC.MEMBER_TABLE_ID = :Member_Table_ID\n"
                                    "order by CC.CATEGORY_CODE"));
    codes.ParamByName(QStringLiteral("Member_Table_ID")).SetAsInteger(memberTableID);
    codes.Open();
    for (codes.First(); !codes.Eof(); codes.Next()) {
        const bool present = !codes.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->IsNull();
        ReportCodeSDS.Append();
        ReportCodeSDS.FieldByName(QStringLiteral("CATEGORY_CODE"))->SetAsString(codes.FieldByName(QStringLiteral("CATEGORY_CODE"))->AsString());
        ReportCodeSDS.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(codes.FieldByName(QStringLiteral("DESCRIPTION"))->AsString());
        ReportCodeSDS.FieldByName(QStringLiteral("IS_PRESENT"))->SetAsBoolean(present);
        ReportCodeSDS.FieldByName(QStringLiteral("WAS_PRESENT"))->SetAsBoolean(present);
        ReportCodeSDS.Post();
    }
    codes.Close();
    ReportCodeSDS.First();
    search_ = std::make_unique<TTypeAheadSearch>(ReportCodeSDS, QStringLiteral("CATEGORY_CODE"), QStringLiteral("IS_PRESENT"),
                                                 std::move(timer));

    auto* layout = new QVBoxLayout(this);
    CodeGrid = new QTableWidget(0, 3, this);
    CodeGrid->setObjectName(QStringLiteral("CodeGrid"));
    CodeGrid->setHorizontalHeaderLabels({QStringLiteral("Report Code"), QStringLiteral("Description"), QStringLiteral("Yes/No")});
    CodeGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CodeGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    CodeGrid->verticalHeader()->hide();
    CodeGrid->installEventFilter(this);
    layout->addWidget(CodeGrid);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    connect(CodeGrid, &QTableWidget::cellClicked, this, [this](int row, int column) {
        ReportCodeSDS.SetRecNo(row + 1);
        if (column == 2)
            search_->KeyTyped(u' ');
        ShowRows();
    });
    ShowRows();
    resize(480, 420);
}

void TMemberReportCodeDlg::ShowRows() {
    const int current = ReportCodeSDS.RecNo();
    CodeGrid->setRowCount(0);
    for (ReportCodeSDS.First(); !ReportCodeSDS.Eof(); ReportCodeSDS.Next()) {
        const int row = CodeGrid->rowCount();
        CodeGrid->insertRow(row);
        const bool present = ReportCodeSDS.FieldByName(QStringLiteral("IS_PRESENT"))->AsBoolean();
        const QStringList cells{ReportCodeSDS.FieldByName(QStringLiteral("CATEGORY_CODE"))->AsString(),
                                ReportCodeSDS.FieldByName(QStringLiteral("DESCRIPTION"))->AsString(), QString()};
        for (int column = 0; column < 3; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            if (column == 2)
                item->setCheckState(present ? Qt::Checked : Qt::Unchecked);
            item->setBackground(present ? QColor(Qt::cyan) : column == 2 ? palette().base().color() : palette().button().color());
            item->setForeground(Qt::black);
            CodeGrid->setItem(row, column, item);
        }
    }
    if (current > 0) {
        ReportCodeSDS.SetRecNo(current);
        CodeGrid->setCurrentCell(current - 1, 0);
    }
}

bool TMemberReportCodeDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == CodeGrid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ? QStringLiteral("\r") : key->text();
        if (text.size() == 1 && search_->KeyTyped(text.at(0))) {
            ShowRows();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

int TMemberReportCodeDlg::WriteChanges() {
    ReportCodeSDS.CheckBrowseMode();
    TTransactionScope scope(database_);
    TQuery insert;
    insert.SetDatabaseName(database_.DatabaseName);
    insert.SetSQLText(QStringLiteral("insert into Member_Code (MEMBER_TABLE_ID, CATEGORY_CODE) values (:MTID, :Code)"));
    TQuery remove;
    remove.SetDatabaseName(database_.DatabaseName);
    remove.SetSQLText(QStringLiteral("delete from Member_Code where MEMBER_TABLE_ID = :MTID and CATEGORY_CODE = :Code"));
    int written = 0;
    for (ReportCodeSDS.First(); !ReportCodeSDS.Eof(); ReportCodeSDS.Next()) {
        const bool now = ReportCodeSDS.FieldByName(QStringLiteral("IS_PRESENT"))->AsBoolean();
        if (now == ReportCodeSDS.FieldByName(QStringLiteral("WAS_PRESENT"))->AsBoolean())
            continue;
        TQuery& statement = now ? insert : remove;
        statement.ParamByName(QStringLiteral("MTID")).SetAsInteger(memberTableID_);
        statement.ParamByName(QStringLiteral("Code")).SetAsString(ReportCodeSDS.FieldByName(QStringLiteral("CATEGORY_CODE"))->AsString());
        statement.ExecSQL();
        ++written;
    }
    scope.Commit();
    return written;
}

bool EditMemberReportCodes(TDatabase& database, int memberTableID, const QString& memberName, QWidget* parent) {
    TMemberReportCodeDlg dialog(database, memberTableID, parent);
    if (dialog.ReportCodeSDS.IsEmpty()) {
        ShowMessage(QStringLiteral("There are no report codes to choose from."));
        return false;
    }
    dialog.setWindowTitle(QStringLiteral("Edit Report Codes: ") + memberName);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return dialog.WriteChanges() > 0;
}
