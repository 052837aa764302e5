#pragma once
// "Report e-mail Options": the recipients of a report's mail (added by a member, directory or
// employer search, or typed) and the kind of attachment.
#include "reports/ReportsExport.h"
#include "reports/delivery/ReportEmail.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QPushButton;
class QTableWidget;
class TDataSet;
class TtvnDBLookupDlg;

class OSTRIVO_REPORTS_EXPORT TReportEmailDlg : public QDialog {
    Q_OBJECT
public:
    TReportEmailDlg(const std::vector<TReportEmailFileType>& types, bool directoryAllowed, QWidget* parent = nullptr);

    QTableWidget* RecipientsGrid;
    QPushButton* AddMemberButton;
    QPushButton* AddDirectoryButton;
    QPushButton* AddEmployerButton;  // hidden
    QPushButton* DeleteButton;
    QComboBox* FileTypeCombo;
    QPushButton* OkButton;
    QPushButton* CancelButton;
    TtvnDBLookupDlg* MemberSearchDlg;
    TtvnDBLookupDlg* DirectorySearchDlg;
    TtvnDBLookupDlg* EmployerSearchDlg;

    // Adds a row (a typed one starts empty).
    void AddRecipient(const TReportRecipient& recipient);
    // The rows with a name or an address, in order, and the chosen kind.
    TReportEmailRequest Request() const;
    void SelectFileType(const QString& stored);

private:
    void AddFromSearch(TtvnDBLookupDlg& search, const char* nameFields, const char* addressField);

    std::vector<TReportEmailFileType> types_;
};
