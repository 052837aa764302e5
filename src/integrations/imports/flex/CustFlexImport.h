#pragma once
// "Flexible File Import": a saved import specification, the file, "Setup" (the specification
// editor) and "Process" (the run, see FlexImportRun.h).
#include "framework/forms/tvnScaledForm.h"
#include "integrations/IntegrationsExport.h"
#include "integrations/imports/flex/CustManageFlexImport.h"
#include "integrations/imports/flex/FlexImportRun.h"

#include <QPointer>

class QComboBox;
class QLineEdit;
class QPushButton;

class OSTRIVO_INTEGRATIONS_EXPORT TCustFlexImportForm : public TScaledForm {
    Q_OBJECT
public:
    explicit TCustFlexImportForm(QWidget* parent = nullptr);
    ~TCustFlexImportForm() override;

    QComboBox* ImportCombo;
    QLineEdit* FileEdit;
    QPushButton* bbFile;
    QPushButton* ManageImportBtn;
    QPushButton* ProcessBtn;

    void bbFileClick();
    void ManageImportBtnClick();
    void ProcessBtnClick();
    void ReadSpecifications();
    // The specification editor "Setup" opened; null before.
    TManageFlexImportForm* ManageForm() const { return manage_; }

protected:
    void FormShow() override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // The main window's local number, the user and the id encipherment, and the data module's audit.
    virtual TFlexImportSettings ImportSettings();
    virtual IFlexAudit& Audit();

private:
    QPointer<TManageFlexImportForm> manage_;
    std::unique_ptr<IFlexAudit> audit_;
};

class OSTRIVO_INTEGRATIONS_EXPORT TFlexImportForm : public TCustFlexImportForm {
    Q_OBJECT
public:
    explicit TFlexImportForm(QWidget* parent = nullptr);
};
