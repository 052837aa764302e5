#pragma once
// "Member Field Changes": the member's audit transactions (GET_MEMBER_AUDIT_TRANS), newest first,
// and the fields the chosen one changed (GET_AUDIT_DETAILS). Full government numbers show only to a
// user with the full-SSN right, and enciphered ones only on a connection prepared for deciphering;
// the procedure decides, so the dialog's switch alone reveals nothing.
#include "records/RecordsExport.h"

#include <QDialog>

class QTableWidget;
class TDatabase;

class OSTRIVO_RECORDS_EXPORT TMemberAuditHistoryDlg : public QDialog {
    Q_OBJECT
public:
    TMemberAuditHistoryDlg(TDatabase& database, QWidget* parent = nullptr);

    int MTID = 0;
    bool UseEncryptedSSN = false;
    bool FullSSNAuthorized = false;

    QTableWidget* ChangesGrid = nullptr;
    QTableWidget* DetailsGrid = nullptr;

    // Reads the changes of MTID and the details of the first.
    void OpenChanges();
    // The details of the change in row `row` of the changes grid.
    void ShowDetails(int row);

private:
    TDatabase& database_;
};
