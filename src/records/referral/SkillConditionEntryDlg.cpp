/*
 * Shows one code table as a tick list for a member or a job request and writes the ticks to a link
 * table. A single dialog serves four lists; the shape picked from the list kind supplies the table
 * names, column names and texts. The constructor loads every code with its present state into an
 * in-memory dataset, typing and the grid work on that dataset, and WriteChanges sends the result
 * to the database. Closing the dialog writes nothing by itself, so the caller has to call
 * WriteChanges afterwards.
 */
#include "records/referral/SkillConditionEntryDlg.h"

#include "db/access/NoBDE.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "records/dialogs/CheckListRows.h"

#include <QDialogButtonBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// What differs between the four lists: the code table, the link table with its owner column, and
// the message when the code table is empty.
struct TListShape {
    // ShapeOf fills these by position and they are all strings, so two swapped values would still
    // compile. The table and column names are spliced into SQL, where identifiers cannot be bound
    // as parameters, so they have to stay constants.
    QString CodeTable, CodeField, DescriptionField, LinkTable, OwnerField, Title, Caption, EmptyMessage;
};

const QString kNoConditions = QStringLiteral(
    "No conditions codes have been entered to select from.  Please enter skill codes using Tools | Define and Edit Codes | "
    "Applicant.");

// The request conditions leave the switch and use the final return, which gives the function a
// result on every path.
TListShape ShapeOf(TSkillConditionList list) {
    const QString skill = QStringLiteral("JOB_SKILL_CODE"), condition = QStringLiteral("JOB_CONDITION_CODE");
    switch (list) {
    case TSkillConditionList::ApplicantSkills:
        return {QStringLiteral("JOB_SKILL"), skill, QStringLiteral("JOB_SKILL_DESCRIPTION"), QStringLiteral("APPLICANT_SKILL"),
                QStringLiteral("MEMBER_TABLE_ID"), QStringLiteral("Skill"), QStringLiteral("Applicant Skills Entry"),
                QStringLiteral("No skill codes have been entered to select from.  Please enter skill codes using Tools | Lookup "
                               "Tables, or right click on the skill box and select \"Enter/Edit Lookup Values\".")};
    case TSkillConditionList::ApplicantConditions:
        return {QStringLiteral("JOB_CONDITION"), condition, QStringLiteral("JOB_CONDITION_DESCRIPTION"),
                QStringLiteral("APPLICANT_CONDITION"), QStringLiteral("MEMBER_TABLE_ID"), QStringLiteral("Condition"),
                QStringLiteral("Applicant Conditions Entry"), kNoConditions};
    case TSkillConditionList::RequestSkills:
        return {QStringLiteral("JOB_SKILL"), skill, QStringLiteral("JOB_SKILL_DESCRIPTION"), QStringLiteral("REQUEST_SKILL"),
                QStringLiteral("JOB_REQUEST_TABLE_ID"), QStringLiteral("Skill"), QStringLiteral("Request Skills Entry"),
                QStringLiteral("No skill codes have been entered to select from.  Please enter skill codes using Tools | Define "
                               "and Edit Codes | Applicant.")};
    case TSkillConditionList::RequestConditions:
        break;
    }
    return {QStringLiteral("JOB_CONDITION"), condition, QStringLiteral("JOB_CONDITION_DESCRIPTION"), QStringLiteral("REQUEST_CONDITION"),
            QStringLiteral("JOB_REQUEST_TABLE_ID"), QStringLiteral("Condition"), QStringLiteral("Request Conditions Entry"),
            kNoConditions};
}

// The last three names must match the fields the constructor defines on the dataset.
TCheckListFields FieldsOf(const TListShape& shape) {
    return {shape.CodeField, QStringLiteral("DESCRIPTION"), QStringLiteral("Is_Present"), QStringLiteral("WAS_PRESENT")};
}

}  // namespace

TSkillConditionEntryDlg::TSkillConditionEntryDlg(TDatabase& database, int memberTableID, QWidget* parent,
                                                 std::unique_ptr<ITypeAheadTimer> timer)
    : TSkillConditionEntryDlg(database, TSkillConditionList::ApplicantSkills, memberTableID, parent, std::move(timer)) {}

// The owner is a member for the applicant lists and a job request for the request lists;
// memberTableID_ holds either one. The body relies on list_ being set already, because TargetRows
// chooses the dataset by it.
TSkillConditionEntryDlg::TSkillConditionEntryDlg(TDatabase& database, TSkillConditionList list, int ownerID, QWidget* parent,
                                                 std::unique_ptr<ITypeAheadTimer> timer)
    : QDialog(parent), database_(database), list_(list), memberTableID_(ownerID) {
    const TListShape shape = ShapeOf(list);
    setObjectName(QStringLiteral("SkillConditionEntryDlg"));
    setWindowTitle(shape.Caption);
    TClientDataSet& rows = TargetRows();
    TFieldDefs& defs = rows.FieldDefs();
    defs.Add(shape.OwnerField, TFieldType::ftInteger);
    defs.Add(shape.CodeField, TFieldType::ftString, 35);
    defs.Add(QStringLiteral("DESCRIPTION"), TFieldType::ftString, 50);
    defs.Add(QStringLiteral("Is_Present"), TFieldType::ftBoolean);
    defs.Add(QStringLiteral("WAS_PRESENT"), TFieldType::ftBoolean);
    rows.CreateDataSet();
    // The owner test belongs in the ON clause: a code the owner lacks still comes back, with a
    // null owner column. In a WHERE clause it would drop those codes, and they could not be
    // ticked.
    TQuery codes;
    codes.SetDatabaseName(database.DatabaseName);
    // The names come from the fixed shapes above, never from input.
    codes.SetSQLText(QStringLiteral("Select L.%1, C.%2, C.%3 from %4 C\n"
                                    "LEFT OUTER JOIN %5 L\n"
                                    "on  C.%2 = L.%2\n"
                                    "and (L.%1 =  :OWNER_ID)\n"
                                    "order by C.%2")
                         .arg(shape.OwnerField, shape.CodeField, shape.DescriptionField, shape.CodeTable, shape.LinkTable));
    codes.ParamByName(QStringLiteral("OWNER_ID")).SetAsInteger(ownerID);
    codes.Open();
    for (codes.First(); !codes.Eof(); codes.Next()) {
        // Columns are read by position, in the order of the select. If owner 7 has code A but not
        // B, the rows are (7, A) and (null, B), so A loads as present and B as not.
        const bool present = !codes.Fields()[0]->IsNull();
        rows.Append();
        if (present)
            rows.FieldByName(shape.OwnerField)->SetAsInteger(ownerID);
        rows.FieldByName(shape.CodeField)->SetAsString(codes.Fields()[1]->AsString());
        rows.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(codes.Fields()[2]->AsString());
        rows.FieldByName(QStringLiteral("Is_Present"))->SetAsBoolean(present);
        // Both flags start equal. This one keeps the loaded state, so that a later tick or untick
        // shows up as a difference between the two.
        rows.FieldByName(QStringLiteral("WAS_PRESENT"))->SetAsBoolean(present);
        rows.Post();
    }
    codes.Close();
    // The join returns every code whatever the owner has, so no rows means an empty code table,
    // not an owner without entries. The exception leaves the constructor, so no dialog exists for
    // the caller.
    if (rows.IsEmpty())
        throw EDatabaseError(shape.EmptyMessage);
    // Appending left the cursor on the last row; the search and the grid should start at the first
    // code.
    rows.First();
    search_ = std::make_unique<TTypeAheadSearch>(rows, shape.CodeField, QStringLiteral("Is_Present"), std::move(timer));

    auto* layout = new QVBoxLayout(this);
    // The callback uses TargetGrid, which is assigned only when this call returns, so it must not
    // run before then. The ShowRows call further down does the first fill.
    TargetGrid = MakeCheckListGrid(*this, QStringLiteral("TargetGrid"), shape.Title, rows, *search_, [this] { ShowRows(); });
    layout->addWidget(TargetGrid);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    ShowRows();
    resize(480, 420);
}

// The constructor creates only the dataset that belongs to list_, so the rows have to be reached
// through here and not through one of the four directly.
TClientDataSet& TSkillConditionEntryDlg::TargetRows() {
    switch (list_) {
    case TSkillConditionList::ApplicantSkills:
        return AllJobSkillsSDS;
    case TSkillConditionList::ApplicantConditions:
        return AllJobConditionsSDS;
    case TSkillConditionList::RequestSkills:
        return AllReqSkillsSDS;
    case TSkillConditionList::RequestConditions:
        break;
    }
    return AllReqConditionsSDS;
}

// The code comes from the dataset's current record, not from the grid's selection.
QString TSkillConditionEntryDlg::CurrentCode() { return TargetRows().FieldByName(ShapeOf(list_).CodeField)->AsString(); }

void TSkillConditionEntryDlg::ShowRows() { ShowCheckListRows(*TargetGrid, TargetRows(), FieldsOf(ShapeOf(list_)), *this); }

void TSkillConditionEntryDlg::TargetGridKeyPress(QChar key) {
    if (search_->KeyTyped(key))
        ShowRows();
}

// A key the search handles is swallowed here, so the grid does not act on it as well.
bool TSkillConditionEntryDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TargetGrid && CheckListGridKey(*event, *search_)) {
        ShowRows();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// For applicant skills the insert becomes "insert into APPLICANT_SKILL (MEMBER_TABLE_ID,
// JOB_SKILL_CODE) values (:MTID, :Code)". The values stay bound parameters; only the fixed names
// are spliced in.
int TSkillConditionEntryDlg::WriteChanges() {
    const TListShape shape = ShapeOf(list_);
    return WriteCheckListChanges(database_, TargetRows(), FieldsOf(shape),
                                 QStringLiteral("insert into %1 (%2, %3) values (:MTID, :Code)").arg(shape.LinkTable, shape.OwnerField, shape.CodeField),
                                 QStringLiteral("delete from %1 where %2 = :MTID and %3 = :Code").arg(shape.LinkTable, shape.OwnerField, shape.CodeField),
                                 memberTableID_);
}

bool EditApplicantSkills(TDatabase& database, int memberTableID, const QString& fullName, QChar key, QWidget* parent) {
    TSkillConditionEntryDlg dialog(database, memberTableID, parent);
    dialog.setWindowTitle(QStringLiteral("Applicant Skills Entry: ") + fullName);
    // The key that opened the dialog is replayed before it is shown, so the user's first keystroke
    // already counts for the search. A null key means there is nothing to replay.
    if (!key.isNull())
        dialog.TargetGridKeyPress(key);
    dialog.exec();
    // However it was closed, what was ticked is written.
    return dialog.WriteChanges() > 0;
}

// Turns the keystroke on the closed list into the key to open it with; a null result means no key.
// Backspace and the full stop give the first character of the current code, so "WELD" gives W;
// with no current code they stand for themselves.
QChar CheckListOpeningKey(const QString& keyText, bool backspace, bool ctrlOrAlt, const QString& currentCode) {
    if (backspace || keyText == QLatin1String(".")) {
        if (!currentCode.isEmpty())
            return currentCode.at(0);
        return backspace ? QChar(u'\b') : QChar(u'.');
    }
    if (ctrlOrAlt || keyText.size() != 1)
        return QChar();
    const QChar key = keyText.at(0);
    // The range runs by character code from 0 to z, so it also takes in the punctuation between
    // the digits and the letters. "A" is passed on, while a space or an accented letter gives
    // null.
    return key >= u'0' && key <= u'z' ? key : QChar();
}
