/*
 * Loads all report codes, with the member's own marked, into an in-memory data set, lets the grid
 * and the type-ahead search work on that copy, and writes back only the differences. IS_PRESENT is
 * the tick as it stands now and WAS_PRESENT the tick as loaded, so the pair tells what to insert
 * or delete. Nothing reaches the database until WriteChanges, which EditMemberReportCodes calls
 * after OK; accepting the dialog alone does not write.
 */
#include "records/dialogs/MemberReportCodeDlg.h"

#include "records/dialogs/CheckListRows.h"

#include "db/access/NoBDE.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QDialogButtonBox>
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
    // The member test belongs in the join condition: there, a code the member lacks still comes
    // back, with a null Member_table_id. In a where clause it would drop those codes from the
    // list.
    codes.SetSQLText(QStringLiteral("SELECT mc.Member_table_id, CC.CATEGORY_CODE, CC.DESCRIPTION\n"
                                    "FROM CATEGORY_CODE CC\n"
                                    "left outer join MEMBER_CODE MC\n"
                                    "on Cc.CATEGORY_CODE = MC.CATEGORY_CODE\n"
                                    "and mC.MEMBER_TABLE_ID = :Member_Table_ID\n"
                                    "order by CC.CATEGORY_CODE"));
    codes.ParamByName(QStringLiteral("Member_Table_ID")).SetAsInteger(memberTableID);
    codes.Open();
    for (codes.First(); !codes.Eof(); codes.Next()) {
        // With codes A and B and a member who has only B, A arrives with a null id and loads as
        // false, while B loads as true.
        const bool present = !codes.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->IsNull();
        ReportCodeSDS.Append();
        ReportCodeSDS.FieldByName(QStringLiteral("CATEGORY_CODE"))->SetAsString(codes.FieldByName(QStringLiteral("CATEGORY_CODE"))->AsString());
        ReportCodeSDS.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(codes.FieldByName(QStringLiteral("DESCRIPTION"))->AsString());
        ReportCodeSDS.FieldByName(QStringLiteral("IS_PRESENT"))->SetAsBoolean(present);
        // Both flags start equal, so an untouched row, or one ticked and then cleared again,
        // counts as no change.
        ReportCodeSDS.FieldByName(QStringLiteral("WAS_PRESENT"))->SetAsBoolean(present);
        ReportCodeSDS.Post();
    }
    codes.Close();
    ReportCodeSDS.First();
    // The search keeps a reference to ReportCodeSDS and moves its current row; it has to exist
    // before the grid below, which is given *search_.
    search_ = std::make_unique<TTypeAheadSearch>(ReportCodeSDS, QStringLiteral("CATEGORY_CODE"), QStringLiteral("IS_PRESENT"),
                                                 std::move(timer));

    auto* layout = new QVBoxLayout(this);
    CodeGrid = MakeCheckListGrid(*this, QStringLiteral("CodeGrid"), QStringLiteral("Report Code"), ReportCodeSDS, *search_,
                                 [this] { ShowRows(); });
    layout->addWidget(CodeGrid);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    ShowRows();
    resize(480, 420);
}

namespace {
const TCheckListFields kCodeFields{QStringLiteral("CATEGORY_CODE"), QStringLiteral("DESCRIPTION"), QStringLiteral("IS_PRESENT"),
                                   QStringLiteral("WAS_PRESENT")};
}  // namespace

void TMemberReportCodeDlg::ShowRows() { ShowCheckListRows(*CodeGrid, ReportCodeSDS, kCodeFields, *this); }

bool TMemberReportCodeDlg::eventFilter(QObject* watched, QEvent* event) {
    // A key taken by the search may have ticked or moved a row in the data set, so the grid is
    // shown afresh from it, and true keeps the key from the grid's own handling.
    if (watched == CodeGrid && CheckListGridKey(*event, *search_)) {
        ShowRows();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

int TMemberReportCodeDlg::WriteChanges() {
    return WriteCheckListChanges(database_, ReportCodeSDS, kCodeFields,
                                 QStringLiteral("insert into Member_Code (MEMBER_TABLE_ID, CATEGORY_CODE) values (:MTID, :Code)"),
                                 QStringLiteral("delete from Member_Code where MEMBER_TABLE_ID = :MTID and CATEGORY_CODE = :Code"),
                                 memberTableID_);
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
    // False covers OK without a change as well as Cancel, so callers learn only whether rows were
    // written.
    return dialog.WriteChanges() > 0;
}
