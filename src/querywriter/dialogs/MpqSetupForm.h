#pragma once
// "Setup": the page settings of a query or report document (paper, orientation and margins; title,
// header and footer with their fonts and the record font; duplicate suppression) and, for reports, the
// choice of a label report and its label layout. Built on QDialog until the writer's dialog base exists.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/dialogs/MpqSetupDocument.h"

#include <QDialog>
#include <QFont>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TfrmMrwLabel;
class TmpqPageControl;
class TmpqSpinEdit;

class OSTRIVO_QUERYWRITER_EXPORT TfrmMpqSetup : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMpqSetup(QWidget* parent = nullptr);

    // The document being set up.
    IMpqSetupDocument* PowerQuery = nullptr;
    bool IsLabel = false;
    QFont TitleFont, HeaderFont, FooterFont, RecordFont;

    // The questions the form asks of a person; the defaults show the font dialog and the label stock
    // form modally.
    std::function<bool(QFont& font)> ChooseFont;
    std::function<bool(TfrmMrwLabel& form)> RunLabelForm;

    // For a plain query: hides the "&Labels" tab and the "Layout" group and widens the "Query" group.
    void HideReportParts();
    void LoadValues();
    void SaveValues();
    // Puts the chosen standard size into the height and width (exchanged for landscape), or exchanges
    // the two for a custom size.
    void ApplyPageSize();
    // In label mode: the grid's rows must read as numbers (the last two as integers); then the margins
    // follow from the label layout. False after showing the first failure.
    bool CheckLabelValues();
    void StandardReportClicked();
    void LabelReportClicked();
    void ChooseLabelFormat();
    void OkClicked();
    void ShowHelp();

    // The standard page sizes' names as the page size box lists them.
    static QStringList PageSizeNames();

    TmpqPageControl* pgcSetup;
    TmpqSpinEdit* speTop;
    TmpqSpinEdit* speBottom;
    TmpqSpinEdit* speLeft;
    TmpqSpinEdit* speRight;
    QComboBox* cmbPageSize;
    TmpqSpinEdit* speHeight;
    TmpqSpinEdit* speWidth;
    QComboBox* cmbOrientation;
    QLabel* imgOrientation;
    QLineEdit* edtTitle;
    QLineEdit* edtHeader;
    QLineEdit* edtFooter;
    QPushButton* btnTitleFont;
    QPushButton* btnHeaderFont;
    QPushButton* btnFooterFont;
    QPushButton* btnRecordFont;
    QRadioButton* rbStandard;
    QRadioButton* rbLabel;
    QPushButton* btnChooseLabel;
    QTableWidget* grdLabel;
    QGroupBox* grpLayout;
    QGroupBox* grpQuery;
    QCheckBox* chkShowMargins;
    QCheckBox* chkShowSections;
    QCheckBox* chkShowGuides;
    QCheckBox* chkSuppressDuplicates;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QPushButton* btnHelp;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildPageTab();
    QWidget* BuildTitlesTab();
    QWidget* BuildLabelsTab();
    QWidget* BuildOptionsTab();
    void PageSizeChanged();
    void OrientationChanged();
    void EditFont(QFont& font);
    QString GridValue(int row) const;
    void SetGridValue(int row, const QString& text);
    bool IsReport() const { return PowerQuery && PowerQuery->IsReport(); }

    bool applying_ = false;
    bool scaled_ = false;
};
