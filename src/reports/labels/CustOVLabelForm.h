#pragma once
// "Custom Label Wizard": mailing labels and record lists for members, directory entries or a saved
// query. The pages lead from the source of the labels through the selection (a group with
// restrictions), the sort order and the label type (a label report of the label template folder) to
// the print options. A screen's label button runs it on its own rows through RunLabel.
#include "framework/dialogs/tvnQueryBuilder.h"
#include "framework/forms/Entry.h"
#include "reports/ReportsExport.h"
#include "reports/labels/LabelQuery.h"
#include "shell/mainwindow/ScreenInterfaces.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QAction;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class QWidget;
class TDataSet;
class TQuery;
class TtvnRadioGroup;

// The print dialog of a list printout and of "Set&up": a test points the printer at a PDF file and
// answers; the default asks with the platform's print dialog. False when the person cancelled.
using TLabelPrinterSetup = std::function<bool(QPrinter& printer, bool preview)>;
// Installs another printer setup (nullptr: the platform's); returns the one it replaces.
OSTRIVO_REPORTS_EXPORT TLabelPrinterSetup SetLabelPrinterSetup(TLabelPrinterSetup setup);

class OSTRIVO_REPORTS_EXPORT TCustOVLabelWizardForm : public TEntryForm, public ILabelWizard {
    Q_OBJECT
public:
    explicit TCustOVLabelWizardForm(QWidget* owner = nullptr);
    ~TCustOVLabelWizardForm() override;

    // Pages, in order.
    QStackedWidget* PageControl2;
    QWidget *LabelsFor, *Select, *CustomQuery, *SortBy, *LabelTypeSheet, *PrintOptions;

    TtvnRadioGroup* rgLabelsFor;  // "Member" 0, "Directory" 1, "Custom Query" 2
    QWidget *MemberSelectPanel, *DirectorySelectPanel;
    QRadioButton *CategoryRB, *SkillRB, *CommitteeRB, *OfficeRB, *AllRB;
    QComboBox *MemberCategoryLookup, *SkillLookup, *CommitteeLookup, *OfficeLookup;
    QCheckBox *StatusCB, *TypeCB, *EmployerCB, *ZipCB, *ActiveRecordsCB, *SkipNoMailCB, *SkipBadAddressCB;
    QComboBox *StatusLookup, *TypeLookup, *EmployerLookup;
    QLineEdit *ZipFromEdit, *ZipToEdit;
    TtvnRadioGroup* MemberAddressTypeGroup;  // hidden: the member SQL names mailing columns apart
    QRadioButton *DirAllRB, *DirCategoryRB, *DirTypeRB;
    QComboBox *DirectoryCategoryLookup, *DirectoryTypeLookup;
    QCheckBox* DirZipCB;
    QLineEdit *DirZipFromEdit, *DirZipToEdit;

    QListWidget* QueryListBox;
    QPushButton* btnQueryEdit;
    // "New": the member query; its menu offers the member, directory or custom query.
    QToolButton* tbQueryNew;
    QMenu* PopupMenu1;
    QAction *member1, *dir1, *custom1;
    // Member queries must show the address columns of MEMBER, directory queries those of DIRECTORY;
    // custom queries need nothing.
    TtvnQueryBuilder tvnQueryBuilderM, tvnQueryBuilderD, tvnQueryBuilderC;

    QGroupBox *MemberSortOrderGroup, *DirSortOrderGroup;
    QRadioButton *MemberLastNameRB, *MemberZipRB, *MemberSSNRB, *DirLastNameRB, *DirZipRB;

    QListWidget* LabelTypeListBox;
    QPushButton *LabelFormatEditButton, *UpdateFormatButton;

    QLabel* TypeLabel;
    QPushButton* btnPrinterSetup;  // "Set&up": the print dialog on the printer the labels go to
    QSpinBox *CopiesSpinner, *StartAtSpinEdit, *RepeatSpinEdit;
    QCheckBox *CollatedCB, *QuantityCB;
    TtvnRadioGroup* LabelMethodrg;  // "Current Record Only" 0, "Currently Selected Records " 1
    QGroupBox *LabelsGroup, *ListGroup;
    QPushButton *btnPrintPreview, *btnPrint, *btnPrintListPreview, *btnPrintList;
    QPushButton *btnPrev, *btnNext, *btnCancel;

    // The wizard's own label query, and the rows the labels come from (it, or a caller's).
    TQuery* LabelSDS;
    TDataSet* LabelData() const { return labelData_; }

    int StartAt = 1;
    int SkippedSoFar = 0;
    QString FileNameSave;
    bool HasWhere = false;
    QString MessageText;
    // On while the wizard prints a caller's rows (RunLabel without AutoMode).
    bool CallerMode() const { return callerMode_; }

    // Prepares the wizard to print labels for the rows of `dataSet`. Throws when the printer for
    // individual labels cannot be chosen, so that the caller does not show the wizard.
    void RunLabel(TDataSet* dataSet, bool single, const QString& templateName, bool showSingleMultipleChoice,
                  bool autoMode) override;

    // The choices of the selection and sort pages.
    TLabelSelection Selection() const;

    void btnNextClick();
    void btnPrevClick();
    // The four print buttons: labels or list, preview or printer.
    void PrintClick(bool list, bool preview);
    // Closes and reopens the label query of the current choices (not in caller mode).
    void OpenLabelQuery();
    // "Edit": the chosen label type in the report designer.
    void LabelFormatEditButtonClick();
    // "New" and its menu: the builder's designer on a new query; the saved file is then chosen.
    void NewQuery(TtvnQueryBuilder& builder);
    // "Edit": the selected query in the builder its tables call for.
    void EditQueryClick();
    // The builder of a saved query's SQL: MEMBER makes a member query, else DIRECTORY a directory
    // query, else (or when the statement cannot be read) a custom one.
    TtvnQueryBuilder& BuilderForQuery(const QString& sql);
    // The query folder's files, again.
    void RefreshQueries();
    // "Set&up": the print dialog on the report printer, whose choice the label printouts keep.
    void PrinterSetupClick();
    // The label template folder's label types, again.
    void RefreshLabelTypes();
    // The label type file chosen (the selected one, else FileNameSave), with its folder.
    QString ChosenLabelType() const;

    QString LabelTemplateFolder() const { return labelFolder_; }
    QString QueryFolder() const { return queryFolder_; }
    QString StandardReportFolder() const { return standardFolder_; }

protected:
    virtual void AddMissingSelection(const QString& item);
    virtual TLabelQuery BuildLabelSQL();
    virtual void PrepareSelectPage();
    virtual void CheckSelections();
    virtual void EnterPage(QWidget* page);

private:
    void BuildPages();
    void ShowPage(QWidget* page);
    void SelectFirstLabelType();
    void EnableChoices();
    void PrintLabels(const QString& file, bool preview);
    void PrintList(bool preview);

    QString queryFolder_, labelFolder_, standardFolder_;
    TDataSet* labelData_ = nullptr;
    bool callerMode_ = false;
    // The parameters of the label query last opened.
    std::vector<std::pair<QString, QVariant>> lastParams_;
};
