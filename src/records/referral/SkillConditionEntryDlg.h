#pragma once
// The skills and conditions check list: every skill (or condition) with a box ticked where the
// applicant has it, or the job request asks for it. Letters typed in the grid find the code, Enter or
// space ticks; the link rows that changed (APPLICANT_SKILL, APPLICANT_CONDITION, REQUEST_SKILL or
// REQUEST_CONDITION) are written by the caller, however the dialog is closed, in one database
// transaction.
#include "records/RecordsExport.h"
#include "platform/data/ClientDataSet.h"
#include "records/dialogs/TypeAheadSearch.h"

#include <QDialog>
#include <memory>

class QTableWidget;
class TDatabase;

// Whose skills or conditions the list shows.
enum class TSkillConditionList { ApplicantSkills, ApplicantConditions, RequestSkills, RequestConditions };

class OSTRIVO_RECORDS_EXPORT TSkillConditionEntryDlg : public QDialog {
    Q_OBJECT
public:
    // The applicant's skills. Raises the error that no skill codes were entered when JOB_SKILL is empty.
    TSkillConditionEntryDlg(TDatabase& database, int memberTableID, QWidget* parent = nullptr,
                            std::unique_ptr<ITypeAheadTimer> timer = MakeQtTypeAheadTimer());
    // The list of the member (applicant lists) or the JOB_REQUEST_TABLE_ID (request lists). Raises
    // that no codes were entered when the code table is empty.
    TSkillConditionEntryDlg(TDatabase& database, TSkillConditionList list, int ownerID, QWidget* parent = nullptr,
                            std::unique_ptr<ITypeAheadTimer> timer = MakeQtTypeAheadTimer());

    // Every skill or condition (the owner's key where it is linked, the code, DESCRIPTION, Is_Present,
    // WAS_PRESENT), in code order: one of the four is filled, by the list shown.
    TClientDataSet AllJobSkillsSDS;
    TClientDataSet AllJobConditionsSDS;
    TClientDataSet AllReqSkillsSDS;
    TClientDataSet AllReqConditionsSDS;
    TSkillConditionList List() const { return list_; }
    // The data set of the list shown.
    TClientDataSet& TargetRows();
    // The code currently shown on the grid's row.
    QString CurrentCode();
    QTableWidget* TargetGrid = nullptr;
    // A key typed in the grid (also the key that opened the dialog): the type-ahead.
    void TargetGridKeyPress(QChar key);
    // Writes the changed link rows in one transaction; the rows written.
    int WriteChanges();
    void ShowRows();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TDatabase& database_;
    TSkillConditionList list_;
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
