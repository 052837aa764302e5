#pragma once
// "Form Stack Submissions": the online-form submissions no member was made from yet, the fields of
// the current one, "Create Member" and "Delete Submission".
#include "framework/forms/tvnScaledForm.h"
#include "integrations/IntegrationsExport.h"
#include "integrations/imports/formstack/FormStackSubmissions.h"

class QPushButton;
class QTableWidget;

class OSTRIVO_INTEGRATIONS_EXPORT TCustFormStackForm : public TScaledForm {
    Q_OBJECT
public:
    explicit TCustFormStackForm(QWidget* parent = nullptr);

    QTableWidget* SubmissionGrid;
    QTableWidget* FieldGrid;
    QPushButton* CreateMemberButton;
    QPushButton* DeleteBtn;
    QPushButton* ReportButton;

    void CreateMemberButtonClick();
    void DeleteBtnClick();
    // Re-reads both lists, keeping the current submission when it is still open.
    void Refresh();

protected:
    void FormShow() override;
    // The settings of the main window (enciphered ids, the local's key) for the new member.
    virtual TFormStackSettings MemberSettings();

private:
    void ShowFields();
    QString CurrentId() const;
    std::vector<TFormStackSubmission> submissions_;
};
