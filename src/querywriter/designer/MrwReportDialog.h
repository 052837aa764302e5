#pragma once
// The component a screen opens the report designer through: it holds the window's settings, checks
// them, makes a working copy of the caller's report (or loads a file into one), sets the window up on
// it and shows it modal, modeless or as a sub-window of the main window's MDI area; when the window
// closes it keeps its geometry and the file name the person saved to. The caller's report is never
// changed by the designer.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/designer/MrwReportDesigner.h"
#include "querywriter/vocabulary/mpqTypes.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;
class TmrwReport;


// The geometry of the last closed window.
struct OSTRIVO_QUERYWRITER_EXPORT TmpqForm {
    QString Caption;
    int Height = 0, Left = 0, Top = 0, Width = 0;
    Qt::WindowStates WindowState = Qt::WindowNoState;
};

class OSTRIVO_QUERYWRITER_EXPORT TmrwReportDialog {
public:
    TmrwReportDialog();
    ~TmrwReportDialog();

    QString Name = QStringLiteral("mrwReportDialog1");
    bool EditSQL = true, EnableExport = true, EnablePrint = true, EnableSave = true;
    TmrwReport* Report = nullptr;
    bool ShowQuery = true, ShowLayout = true, ShowCode = true, ShowPreview = true;
    QString WindowCaption = QStringLiteral("Report Wizard");
    Qt::WindowStates WindowState() const { return windowState_; }
    // Minimised or maximised also sets the position and size to -1 (the window's own).
    void SetWindowState(Qt::WindowStates state);
    int WindowTop = -1, WindowLeft = -1, WindowWidth = 740, WindowHeight = 480;
    TmrwWindowStyle WindowStyle = mrwStyleModal;
    TmrwWindowTab WindowTab = mrwTabQuery;
    TmpqSaveMethod SaveMethod = mpqSaveFile;
    std::function<void()> OnBeforeExecute, OnAfterExecute, OnWindowActivate, OnWindowDeactivate, OnWindowMinimize;
    // The owner of the window; for the child style the widget whose MDI area takes it.
    QWidget* ParentForm = nullptr;

    // Opens the designer on the report, or on the file `fileName`; true when the window was set up
    // (modal: after it closed). False with the collected messages shown, or when the report does not
    // validate.
    bool Execute(const QString& fileName = QString());

    QString FileName;  // the file the person saved to when the window closed
    bool IsChanged = false;
    bool IsActive() const { return active_; }
    TmpqForm Form;
    TfrmMrwReportDialog* Window() const { return form_; }
    TmrwReport* EditReport() const { return editReport_.get(); }

private:
    void WindowClosed();

    Qt::WindowStates windowState_ = Qt::WindowNoState;
    QPointer<TfrmMrwReportDialog> form_;
    std::unique_ptr<TmrwReport> editReport_;
    bool active_ = false;
};
