#pragma once
// TtvnPrintDlg: the modal "Printer Setup" dialog, in which the person chooses per job type the
// printer and its settings. It edits the setup data set of the printer component directly: the
// record of the shown job type, which it adds when missing and fills with the printer's defaults
// when its printer is not installed. "Copy to All" copies the shown settings to every job type
// (only the settings each job type shows). The PDF printer is listed after the installed printers;
// a job whose printer is not installed starts on the default printer, or on the PDF printer when
// there is none.
#include "components/ComponentsExport.h"
#include "platform/printing/CurrentPrinter.h"
#include "framework/forms/tvnScaledLibraryForm.h"
#include "platform/data/DataSource.h"

#include <QList>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TClientDataSet;
class TtvnPrinter;
class TtvnPrinterHelper;
class TtvnPrinterList;
class TtvnPrinterListItem;

class OSTRIVO_COMPONENTS_EXPORT TtvnPrintDlg : public TScaledLibraryForm {
    Q_OBJECT
public:
    explicit TtvnPrintDlg(QWidget* parent = nullptr);
    ~TtvnPrintDlg() override;

    // Set by the caller before PrepareDialog.
    TtvnPrinterList* PrinterList = nullptr;
    TtvnPrinterHelper* PrinterHelper = nullptr;
    TtvnPrinter* PrinterComponent = nullptr;
    // Its data set is the setup data set.
    TDataSource PrinterDS;
    int HelpContext = 0;

    // Fills the printer and job lists and shows the job.
    void PrepareDialog(TtvnPrinterListItem* jobItem);
    // The job type shown (the one prepared, or the one chosen since in the job list).
    TtvnPrinterListItem* ShownJob() const { return shownJob_; }
    // The dialog's own printer object.
    TPrinter& PrivatePrinter() { return privatePrinter_; }

    // --- controls
    QComboBox* JobTypeCombo;
    QComboBox* PrinterCombo;
    QWidget* PaperRow;
    QGroupBox* PaperSourcePanel;
    QComboBox* PaperSourceCombo;
    QCheckBox* TractorFeedCheck;
    QGroupBox* PaperSizePanel;
    QComboBox* PaperSizeCombo;
    QWidget* OrientationCopiesRow;
    QGroupBox* OrientationPanel;
    QRadioButton* PortraitRadio;
    QRadioButton* LandscapeRadio;
    QGroupBox* CopiesPanel;
    QSpinBox* CopiesSpin;
    QWidget* ResolutionDuplexRow;
    QGroupBox* ResolutionPanel;
    QComboBox* ResolutionCombo;
    QGroupBox* DuplexPanel;
    QCheckBox* DuplexCheck;
    QGroupBox* FontPanel;
    QComboBox* FontNameCombo;
    QSpinBox* FontSizeSpin;
    QPushButton* SetFontButton;
    QPushButton* OKButton;
    QPushButton* CancelButton;
    QPushButton* TestPrintButton;
    QGroupBox* AdjustGroup;
    QLineEdit* TopEdit;
    QLineEdit* LeftEdit;
    QPushButton* DefaultButton;
    QPushButton* CopyToAllButton;
    QCheckBox* AlwaysUseCheck;
    QLabel* DefaultPrtrLabel;
    QPushButton* DebugButton;
    QAction* EnableDebugLogAction;

    // --- the buttons' work
    void DefaultAdjust();
    void TestPrint();
    void SetFont();
    void CopyToAll();
    void ShowSetupFileContents();

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    class Link;
    TClientDataSet& Setup() const;
    TField* Field(const char* name) const;
    void WriteField(const char* name, const QVariant& value);
    void EnsureEditing();
    void JobTypeChanged();
    void ShowJob(TtvnPrinterListItem* item);
    void PrinterChanged(const QString& printerName);
    // Selects the printer (the default one for a name not installed) on the dialog's printer and
    // the process's, resets its settings and reloads the lists that depend on it.
    void LoadPrinter(const QString& printerName);
    void FillDefaults();
    void ShowPanels();
    void RefreshControls();
    bool Installed(const QString& printerName) const;

    std::unique_ptr<Link> link_;
    TPrinter privatePrinter_;
    QList<int> binNumbers_;
    TtvnPrinterListItem* shownJob_ = nullptr;
    QString listsPrinter_;
    bool creating_ = true;
    bool loading_ = false;
    bool detached_ = false;
};
