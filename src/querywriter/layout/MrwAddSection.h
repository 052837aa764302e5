#pragma once
// "Sections Builder": a four-page wizard that adds report, page, group and detail sections to a layout
// in one pass. Pages it has nothing to ask about are skipped; the last page sums up what will be added.
// One wizard is kept per layout and reused.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/dialogs/MrwScaledForm.h"

#include <array>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class TMrwLayout;
class TmpqSpinEdit;

class OSTRIVO_QUERYWRITER_EXPORT TfrmMrwAddSection : public TMrwScaledForm {
    Q_OBJECT
public:
    explicit TfrmMrwAddSection(TMrwLayout& layout);

    // The layout's wizard (made on first use), its available fields loaded from the layout, shown
    // modally. True when sections were added: the caller then reloads its section list.
    static bool Execute(TMrwLayout& layout);
    static TfrmMrwAddSection& ForLayout(TMrwLayout& layout);

    // Fills the available fields from the layout's field list.
    void LoadAvailableFields();

    void NextClick();
    void BackClick();
    void MoveSelected(bool toSelected);
    void MoveAll(bool toSelected);
    // Adds the requested sections; true when at least one was added.
    bool Finish();
    bool Added() const { return added_; }

    QString IconCaption;
    int DetailCount = 0;
    int GroupCount = 0;

    QStackedWidget* nbkLayout;
    QCheckBox* chkReportHeader;
    QCheckBox* chkPageHeader;
    QCheckBox* chkGroupHeader;
    QCheckBox* chkDetail;
    QCheckBox* chkGroupFooter;
    QCheckBox* chkPageFooter;
    QCheckBox* chkReportFooter;
    QLabel* lblDetailCount;
    TmpqSpinEdit* spnDetail;
    QLabel* lblGroupCount;
    QListWidget* srcList;
    QListWidget* dstList;
    QPushButton* cmdAddOne;
    QPushButton* cmdAddAll;
    QPushButton* cmdRemoveOne;
    QPushButton* cmdRemoveAll;
    QLabel* lblSummary;
    std::array<QLabel*, 4> lblLines{};
    QPushButton* cmdHelp;
    QPushButton* cmdBack;
    QPushButton* cmdNext;
    QPushButton* cmdCancel;
    QWidget* pbxCaption;

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PageChanged();
    void SetPage(int page);
    void UpdateMoveButtons();
    void FillSummary();
    bool GroupChecked() const;

    TMrwLayout& layout_;
    bool added_ = false;
};
