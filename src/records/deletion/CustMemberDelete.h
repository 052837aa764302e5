#pragma once
// The member deletion dialog: before the member screen deletes a member it shows what the member
// still has in the database (transactions, notes, grievances, active referral registrations), says
// which of the three choices are possible and returns the person's choice. It deletes nothing
// itself. A count that could not be made is said so, and then the delete is not offered.
#include "records/RecordsExport.h"
#include "framework/forms/tvnScaledForm.h"
#include "records/deletion/MemberDeletion.h"

#include <QString>

class QLabel;
class QPushButton;
class TDatabase;

enum TDeleteOption { doNothing, doDelete, doInactive };

class OSTRIVO_RECORDS_EXPORT TCustomMemberDeleteForm : public TScaledForm {
    Q_OBJECT
public:
    explicit TCustomMemberDeleteForm(QWidget* parent = nullptr);

    QString FGrievanceCaption = QStringLiteral("Grievances");
    int MTID = 0;
    TDeleteOption UserChoice = doNothing;
    bool Inactive = false;
    // The connection the counts read; the application connection when none is given.
    TDatabase* Database = nullptr;

    QLabel* TransactionsLabel = nullptr;
    QLabel* NotesLabel = nullptr;
    QLabel* GrievancesLabel = nullptr;
    QLabel* RegistrationsLabel = nullptr;
    QLabel* InactiveStatusLabel = nullptr;
    QLabel* DeleteExplanationLabel = nullptr;
    QLabel* InactiveExplanationLabel = nullptr;
    QPushButton* DeleteBtn = nullptr;
    QPushButton* InactiveBtn = nullptr;
    QPushButton* CloseBtn = nullptr;

    // Runs the counts and fills the labels and buttons (done when the dialog is shown).
    void ShowCounts();

    void DeleteBtnClick();
    void InactiveBtnClick();
    void CloseBtnClick();

protected:
    // The edition's statements leave the hidden audit activities out of the transactions.
    virtual bool UseLeafStatements() const { return false; }
    void FormShow() override;
};
