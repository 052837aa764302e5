#pragma once
// The data-model designer: the component a caller holds (TmpqDataModelDialog), whose Execute opens
// the data-model window (TfrmMpqDataModel) on a copy of the caller's model. The window is a joins
// canvas over the model itself with its toolbar; OK (answering Yes on closing) hands the copy back.
#include "querywriter/QuerywriterExport.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QToolButton;
class QWidget;
class TmpqDataModel;
class TmpqJoinsEditor;

class OSTRIVO_QUERYWRITER_EXPORT TfrmMpqDataModel : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMpqDataModel(QWidget* parent = nullptr);

    TmpqJoinsEditor* mpqJoinsEditor = nullptr;
    QWidget* panToolbar = nullptr;
    QToolButton *cmdAddTable = nullptr, *cmdRemoveTable = nullptr, *cmdEditJoin = nullptr, *cmdRemoveJoin = nullptr,
                *cmdRenameTable = nullptr, *cmdRenameFields = nullptr, *cmdHelp = nullptr, *cmdFindTable = nullptr;

    // The table chosen in "Choose Table" brought into view and selected; false after Cancel.
    bool FindTable();

    // Closing a changed, editable model asks "Save changes to the current Data Model?": Yes closes
    // with OK, No with Cancel, Cancel keeps the window open.
    void reject() override;
};

class OSTRIVO_QUERYWRITER_EXPORT TmpqDataModelDialog {
public:
    QString Name = QStringLiteral("mpqDataModelDialog1");
    TmpqDataModel* DataModel = nullptr;
    bool ReadOnly = false;
    std::function<void()> OnBeforeExecute, OnAfterExecute;
    // Set when an edit was accepted.
    bool IsChanged = false;
    QStringList Errors;

    // False with the collected errors shown; otherwise true after the window closed.
    bool Execute(const QString& fileName = QString());
};
