#pragma once
// "Applicant Skills Entry": every skill with a box ticked where the applicant has it. Letters typed
// in the grid find the skill, Enter or space ticks; the applicant's APPLICANT_SKILL rows that changed
// are written, however the dialog is closed, in one database transaction.
#include "records/RecordsExport.h"
#include "platform/data/ClientDataSet.h"
#include "records/dialogs/TypeAheadSearch.h"

#include <QDialog>
#include <memory>

class QTableWidget;
class TDatabase;

class OSTRIVO_RECORDS_EXPORT TSkillConditionEntryDlg : public QDialog {
    Q_OBJECT
public:
    // Raises the error that no skill codes were entered when JOB_SKILL is empty.
    TSkillConditionEntryDlg(TDatabase& database, int memberTableID, QWidget* parent = nullptr,
                            std::unique_ptr<ITypeAheadTimer> timer = MakeQtTypeAheadTimer());

    // Every skill (MEMBER_TABLE_ID, JOB_SKILL_CODE, DESCRIPTION, Is_Present, WAS_PRESENT), in code order.
    TClientDataSet AllJobSkillsSDS;
    QTableWidget* TargetGrid = nullptr;
    // A key typed in the grid (also the key that opened the dialog): the type-ahead.
    void TargetGridKeyPress(QChar key);
    // Writes the changed skills; the rows written.
    int WriteChanges();
    void ShowRows();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TDatabase& database_;
    int memberTableID_;
    std::unique_ptr<TTypeAheadSearch> search_;
};

// The check-list editor of the applicant's skills: opened on the member (at the first skill starting
// with `key` when it is not null), its changes written when it closes. True when something was written.
OSTRIVO_RECORDS_EXPORT bool EditApplicantSkills(TDatabase& database, int memberTableID, const QString& fullName, QChar key,
                                                QWidget* parent);
// The keys that open a check-list editor from its edit: "." or Backspace (the first letter of the
// current code, or the key itself without one) and any key from "0" to "z" without Ctrl or Alt (that
// key). Null when the key passes to the edit.
OSTRIVO_RECORDS_EXPORT QChar CheckListOpeningKey(const QString& keyText, bool backspace, bool ctrlOrAlt,
                                                 const QString& currentCode);
