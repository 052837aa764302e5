#pragma once
// "Edit Section": one section's printing and group settings, its footer added or removed, and a
// group's field changed. One editor is kept per layout and reused.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/dialogs/MrwScaledForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class TMrwLayout;

class OSTRIVO_QUERYWRITER_EXPORT TfrmMrwEditSection : public TMrwScaledForm {
    Q_OBJECT
public:
    explicit TfrmMrwEditSection(TMrwLayout& layout);

    // The layout's editor (made on first use) for a used slot, shown modally; on OK the settings are
    // written. True on OK: the caller then reloads its section list.
    static bool Execute(TMrwLayout& layout, int slot);
    static TfrmMrwEditSection& ForLayout(TMrwLayout& layout);

    // Shows the slot's settings; false when the slot has no band.
    bool Prepare(int slot);
    // The OK button: a footer about to go is confirmed first (No keeps it), then the dialog accepts.
    void OkClick();
    // Writes the boxes into the slot, adding or deleting its footer and changing its group field.
    void Apply();
    int Slot() const { return slot_; }

    QGroupBox* grpSection;
    QCheckBox* chkPrint;
    QCheckBox* chkFooter;
    QGroupBox* grpGroup;
    QCheckBox* chkNewPage;
    QCheckBox* chkNewPageNo;
    QCheckBox* chkRepeatGroupHeader;
    QComboBox* cmbValue;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TMrwLayout& layout_;
    int slot_ = -1;
    bool hadFooter_ = false;
};
