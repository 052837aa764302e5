#pragma once
// The edition's import screen for the international office's data: the member master import (from the
// office's master file or by web transfer) and the update of the members' PURL keys by web transfer.
// The main window opens it from "IO Master File Import" or "IO Member Web Update"; the screen shows
// the one process of the command that opened it.
#include "integrations/IntegrationsExport.h"
#include "integrations/imports/iomaster/IOMasterImport.h"
#include "integrations/imports/screen/CustomOVImportForm.h"

class QGroupBox;

class OSTRIVO_INTEGRATIONS_EXPORT TOVImportForm : public TCustomOVImportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TOVImportForm(QWidget* owner = nullptr);
    ~TOVImportForm() override;

    TtvnProcessItem* MasterItem;
    TtvnProcessItem* PurlItem;
    TtvnProcessController* MasterController;
    TtvnProcessController* PurlController;
    TtvnImportController* MasterImportController;
    TtvnImportExportFiler* MasterFiler;
    TClientDataSet* ImportData;
    TClientDataSet* WebData;
    TIOMasterImport* MasterImport() const { return master_.get(); }

    QWidget* MasterPage;
    // "Processing Mode: "; fixed to add-only and disabled when the screen opens on an empty database.
    QGroupBox* ProcessingModeGroup;
    QRadioButton* AddOnlyRadio;
    QRadioButton* AddAndUpdateRadio;
    QRadioButton* MasterFileRadio = nullptr;
    QRadioButton* WebTransferRadio;
    QLineEdit* MasterFileEdit;
    QPushButton* MasterBrowseButton;
    QLabel* WebWarning;
    QWidget* PurlPage;
    QRadioButton* AllMembersRadio;
    QRadioButton* NoPurlRadio;
    QCheckBox* ReportAddedCheck;
    QCheckBox* ReportChangedCheck;
    QPushButton* TestImportButton = nullptr;

    // Shows the master import (true) or the PURL update.
    void ChooseMasterImport(bool master);
    bool CanProcess() override;
    void UpdateImportButtons() override;
    void ProcessClick() override;
    void ViewImportTestClick() override;

protected:
    void FormCreate(QObject* sender) override;

private:
    void BuildPages();
    void BuildImportData();
    // Fills the web data set from the office's web service, the progress panel telling of it.
    void WebTransfer();
    std::unique_ptr<TIOMasterImport> master_;
    std::unique_ptr<TClientDataSet> importData_;
    std::unique_ptr<TClientDataSet> webData_;
};
