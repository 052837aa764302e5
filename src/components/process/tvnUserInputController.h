#pragma once
// Asks a batch process's questions in one popup before the run: each question shows its caption and
// its input control; the controls stay the caller's and are read after the popup closes.
#include "components/ComponentsExport.h"
#include "components/process/tvnIndexedSheep.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class TfrmValidatedPopup;

class OSTRIVO_COMPONENTS_EXPORT TtvnUserQuestion : public TtvnCustomIndexedSheepComponent {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TtvnUserQuestion(QObject* owner = nullptr);

    QString Caption;
    // Forgotten when the control is freed.
    QWidget* WinControl() const { return winControl_; }
    void SetWinControl(QWidget* control) { winControl_ = control; }
    // Design settings the popup's own stacking does not use; 0 means the controller's.
    int ControlLeftIndent = 0;
    int ControlTopSpacing = 0;

private:
    QPointer<QWidget> winControl_;
};

class OSTRIVO_COMPONENTS_EXPORT TtvnUserInputController : public TtvnCustomIndexedComponentShepherd {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TtvnUserInputController(QObject* owner = nullptr);

    QString GetSheepName() const override { return QStringLiteral("User Question"); }
    const QMetaObject* GetSheepClass() const override { return &TtvnUserQuestion::staticMetaObject; }

    QString Title;
    int ControlLeftIndent = 120;
    int ControlSpacing = 30;
    // Asked before the popup closes; false keeps it open (the process checks its answers here).
    std::function<void(QObject* sender, bool& canClose)> OnFormClose;
    std::function<void(QObject* sender)> OnFormShow;
    // The popup while it is shown.
    TfrmValidatedPopup* InputForm() const { return inputForm_; }

    // Shows the questions that have a control, in Index order. True on OK; any other close ends the
    // run with the silent abort.
    bool Execute();

private:
    TfrmValidatedPopup* inputForm_ = nullptr;
};
