#pragma once
// "Edit Merge Document": the letter's source file with the merge fields its markers may name, opened
// in the desktop's RTF editor, and tried out over the merge query ("Preview", "Merge") as saved. No
// widget of this toolkit reads or writes RTF, so the writing itself happens in that editor.
#include "comms/CommsExport.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class TDataSet;
class TMergeProcessForm;

class OSTRIVO_COMMS_EXPORT TCustomTVNRTFEditorForm : public QDialog {
    Q_OBJECT
public:
    // Preview and Merge run the merge of `mergeForm`, the form that opened the editor.
    explicit TCustomTVNRTFEditorForm(TMergeProcessForm* mergeForm, QWidget* parent = nullptr);

    void SetDataset(TDataSet* dataSet) { FDataset = dataSet; }
    TDataSet* Dataset() const { return FDataset; }
    void SetFileName(const QString& fileName) { FFileName = fileName; }
    const QString& FileName() const { return FFileName; }

    // A missing source becomes an empty RTF document of that name; the field names are listed; the
    // window runs modally.
    void ShowEditor();
    // The window's own part of ShowEditor, without running it.
    void PrepareEditor();

    QLabel* FileLabel;
    QComboBox* FieldNameCombo;
    QComboBox* CaseCombo;
    QPushButton* OpenButton;
    QPushButton* MergePreviewButton;
    QPushButton* MergePrintButton;
    QPushButton* CloseButton;

protected:
    // Runs the merge form's merge with the option (preview 1, print 2) over the file as saved; a failure
    // is shown and the window stays open.
    void RunMergeOption(int option);
    void OpenInEditor();

private:
    TMergeProcessForm* mergeForm_;
    TDataSet* FDataset = nullptr;
    QString FFileName;
};
