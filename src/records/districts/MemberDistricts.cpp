/*
 * Reads the districts set up for a division type, writes or clears a member's row, and supplies
 * the default dialogs for choosing. The list from DistrictsOfType has the form that ChooseDistrict
 * shows, but neither calls the other, and ChooseDistrict stores nothing: the caller passes the
 * chosen district to SetDistrict. Each write opens its own transaction scope and commits as its
 * last step.
 */
#include "records/districts/MemberDistricts.h"

#include "framework/registry/Formutil.h"
#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "db/connection/tvnDatabase.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

// Filters by type alone, so districts of several countries and states can come back together; each
// entry carries its own country and state for SetDistrict. A type without districts gives an empty
// list.
std::vector<TDistrictChoice> TMemberDistricts::DistrictsOfType(const QString& divisionType) {
    TQuery query;
    query.SetDatabaseName(database_.DatabaseName);
    query.SetSQLText(QStringLiteral("select COUNTRY_CODE, STATE_CODE, DIVISION_TYPE_CODE, DIVISION_CODE, DESCRIPTION "
                                    "from POLITICAL_DIVISION where DIVISION_TYPE_CODE = :DIVISION_TYPE_CODE "
                                    "order by DIVISION_CODE, COUNTRY_CODE, STATE_CODE"));
    query.ParamByName(QStringLiteral("DIVISION_TYPE_CODE")).SetAsString(divisionType);
    query.Open();
    std::vector<TDistrictChoice> districts;
    for (; !query.Eof(); query.Next()) {
        // Reads from the query's current row, so the entry must be built before Next moves on.
        const auto text = [&query](const char* name) { return query.FieldByName(QString::fromLatin1(name))->AsString(); };
        districts.push_back({text("COUNTRY_CODE"), text("STATE_CODE"), text("DIVISION_TYPE_CODE"), text("DIVISION_CODE"),
                             text("DESCRIPTION")});
    }
    query.Close();
    return districts;
}

// MATCHING leaves out DIVISION_CODE, which makes the other four columns the identity of the row. A
// member with district 4 who is given district 7 of the same country, state and type keeps one
// row, now with 7; a district of another state gets a row of its own.
void TMemberDistricts::SetDistrict(int memberTableID, const TDistrictChoice& district) {
    TTransactionScope scope(database_);
    // One statement: another workstation writing the same row in between cannot make it twice.
    ExecOne(database_,
            QStringLiteral("UPDATE OR INSERT INTO MEMBER_DIVISION (MEMBER_TABLE_ID, COUNTRY_CODE, STATE_CODE, DIVISION_TYPE_CODE, "
                           "DIVISION_CODE) VALUES (:MEMBER_TABLE_ID, :COUNTRY_CODE, :STATE_CODE, :DIVISION_TYPE_CODE, "
                           ":DIVISION_CODE) MATCHING (MEMBER_TABLE_ID, COUNTRY_CODE, STATE_CODE, DIVISION_TYPE_CODE)"),
            {{QStringLiteral("MEMBER_TABLE_ID"), memberTableID},
             {QStringLiteral("COUNTRY_CODE"), district.Country},
             {QStringLiteral("STATE_CODE"), district.State},
             {QStringLiteral("DIVISION_TYPE_CODE"), district.DivisionType},
             {QStringLiteral("DIVISION_CODE"), district.Division}});
    // Reached only when the statement did not throw.
    scope.Commit();
}

// Needs no division code, since SetDistrict keeps one row per member, country, state and type;
// whichever district that row holds is removed.
void TMemberDistricts::ClearDistrict(int memberTableID, const QString& country, const QString& state, const QString& divisionType) {
    TTransactionScope scope(database_);
    ExecOne(database_,
            QStringLiteral("DELETE FROM MEMBER_DIVISION WHERE MEMBER_TABLE_ID = :MEMBER_TABLE_ID AND COUNTRY_CODE = :COUNTRY_CODE "
                           "AND STATE_CODE = :STATE_CODE AND DIVISION_TYPE_CODE = :DIVISION_TYPE_CODE"),
            {{QStringLiteral("MEMBER_TABLE_ID"), memberTableID},
             {QStringLiteral("COUNTRY_CODE"), country},
             {QStringLiteral("STATE_CODE"), state},
             {QStringLiteral("DIVISION_TYPE_CODE"), divisionType}});
    scope.Commit();
}

bool IDistrictHost::Ask(const QString& question) {
    // Only mrYes counts as consent; any other result of the box is a no.
    return MessageDlg(question, mtInformation, TMsgDlgButtons{mbYes, mbNo}) == mrYes;
}

// Changes `division` only when it returns true, so after a cancel the caller still has the old
// code.
bool IDistrictHost::ChooseDistrict(QWidget* parent, const std::vector<TDistrictChoice>& districts, QString& division) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("PoliticalDivisionLookupDlg"));
    dialog.setWindowTitle(QStringLiteral("Political Divisions"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("DistrictList"));
    for (const TDistrictChoice& d : districts) {
        auto* item = new QListWidgetItem(d.Description.isEmpty() ? d.Division : d.Division + QStringLiteral(" - ") + d.Description, list);
        // The row may read "12 - North", so the bare code is stored with the item and the result
        // is taken from there, not from the text.
        item->setData(Qt::UserRole, d.Division);
        if (d.Division == division)
            list->setCurrentItem(item);
    }
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // A double click chooses and closes in one step, just as OK does.
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    // OK with no current row, as with an empty list, counts as no choice.
    if (dialog.exec() != QDialog::Accepted || !list->currentItem())
        return false;
    division = list->currentItem()->data(Qt::UserRole).toString();
    return true;
}

// The form is named by a string that the compiler does not check, so renaming the form means
// changing it here too.
void IDistrictHost::EditDivisions() { TFormUtility::ShowForm(QStringLiteral("TElectionDivisionForm")); }
