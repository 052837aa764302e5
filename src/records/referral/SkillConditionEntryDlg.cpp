#include "records/referral/SkillConditionEntryDlg.h"

#include "db/access/NoBDE.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "records/dialogs/CheckListRows.h"

#include <QDialogButtonBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const TCheckListFields kSkillFields{QStringLiteral("JOB_SKILL_CODE"), QStringLiteral("DESCRIPTION"), QStringLiteral("Is_Present"),
                                    QStringLiteral("WAS_PRESENT")};
}  // namespace

TSkillConditionEntryDlg::TSkillConditionEntryDlg(TDatabase& database, int memberTableID, QWidget* parent,
                                                 std::unique_ptr<ITypeAheadTimer> timer)
    : QDialog(parent), database_(database), memberTableID_(memberTableID) {
    setObjectName(QStringLiteral("SkillConditionEntryDlg"));
    setWindowTitle(QStringLiteral("Applicant Skills Entry"));
    TFieldDefs& defs = AllJobSkillsSDS.FieldDefs();
    defs.Add(QStringLiteral("MEMBER_TABLE_ID"), TFieldType::ftInteger);
    defs.Add(QStringLiteral("JOB_SKILL_CODE"), TFieldType::ftString, 35);
    defs.Add(QStringLiteral("DESCRIPTION"), TFieldType::ftString, 50);
    defs.Add(QStringLiteral("Is_Present"), TFieldType::ftBoolean);
    defs.Add(QStringLiteral("WAS_PRESENT"), TFieldType::ftBoolean);
    AllJobSkillsSDS.CreateDataSet();
    TQuery skills;
    skills.SetDatabaseName(database.DatabaseName);
    skills.SetSQLText(QStringLiteral("Select A.MEMBER_TABLE_ID, JS.JOB_SKILL_CODE, JS.JOB_SKILL_DESCRIPTION from Job_Skill JS\n"
                                     "LEFT OUTER JOIN Applicant_Skill A\n"
                                     "on  JS.JOB_SKILL_CODE = A.JOB_SKILL_CODE\n"
                                     "and (A.MEMBER_TABLE_ID =  :MEMBER_TABLE_ID)\n"
                                     "order by JS.JOB_SKILL_CODE"));
    skills.ParamByName(QStringLiteral("MEMBER_TABLE_ID")).SetAsInteger(memberTableID);
    skills.Open();
    for (skills.First(); !skills.Eof(); skills.Next()) {
        const bool present = !skills.Fields()[0]->IsNull();
        AllJobSkillsSDS.Append();
        if (present)
            AllJobSkillsSDS.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->SetAsInteger(memberTableID);
        AllJobSkillsSDS.FieldByName(QStringLiteral("JOB_SKILL_CODE"))->SetAsString(skills.Fields()[1]->AsString());
        AllJobSkillsSDS.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(skills.Fields()[2]->AsString());
        AllJobSkillsSDS.FieldByName(QStringLiteral("Is_Present"))->SetAsBoolean(present);
        AllJobSkillsSDS.FieldByName(QStringLiteral("WAS_PRESENT"))->SetAsBoolean(present);
        AllJobSkillsSDS.Post();
    }
    skills.Close();
    if (AllJobSkillsSDS.IsEmpty())
        throw EDatabaseError(QStringLiteral("No skill codes have been entered to select from.  Please enter skill codes using "
                                            "Tools | Lookup Tables, or right click on the skill box and select \"Enter/Edit "
                                            "Lookup Values\"."));
    AllJobSkillsSDS.First();
    search_ = std::make_unique<TTypeAheadSearch>(AllJobSkillsSDS, QStringLiteral("JOB_SKILL_CODE"), QStringLiteral("Is_Present"),
                                                 std::move(timer));

    auto* layout = new QVBoxLayout(this);
    TargetGrid = MakeCheckListGrid(*this, QStringLiteral("TargetGrid"), QStringLiteral("Skill"), AllJobSkillsSDS, *search_,
                                   [this] { ShowRows(); });
    layout->addWidget(TargetGrid);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    ShowRows();
    resize(480, 420);
}

void TSkillConditionEntryDlg::ShowRows() { ShowCheckListRows(*TargetGrid, AllJobSkillsSDS, kSkillFields, *this); }

void TSkillConditionEntryDlg::TargetGridKeyPress(QChar key) {
    if (search_->KeyTyped(key))
        ShowRows();
}

bool TSkillConditionEntryDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TargetGrid && CheckListGridKey(*event, *search_)) {
        ShowRows();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

int TSkillConditionEntryDlg::WriteChanges() {
    return WriteCheckListChanges(
        database_, AllJobSkillsSDS, kSkillFields,
        QStringLiteral("insert into Applicant_Skill (MEMBER_TABLE_ID, JOB_SKILL_CODE) values (:MTID, :Code)"),
        QStringLiteral("delete from Applicant_Skill where MEMBER_TABLE_ID = :MTID and JOB_SKILL_CODE = :Code"), memberTableID_);
}

bool EditApplicantSkills(TDatabase& database, int memberTableID, const QString& fullName, QChar key, QWidget* parent) {
    TSkillConditionEntryDlg dialog(database, memberTableID, parent);
    dialog.setWindowTitle(QStringLiteral("Applicant Skills Entry: ") + fullName);
    if (!key.isNull())
        dialog.TargetGridKeyPress(key);
    dialog.exec();
    // However it was closed, what was ticked is written.
    return dialog.WriteChanges() > 0;
}

QChar CheckListOpeningKey(const QString& keyText, bool backspace, bool ctrlOrAlt, const QString& currentCode) {
    if (backspace || keyText == QLatin1String(".")) {
        if (!currentCode.isEmpty())
            return currentCode.at(0);
        return backspace ? QChar(u'\b') : QChar(u'.');
    }
    if (ctrlOrAlt || keyText.size() != 1)
        return QChar();
    const QChar key = keyText.at(0);
    return key >= u'0' && key <= u'z' ? key : QChar();
}
