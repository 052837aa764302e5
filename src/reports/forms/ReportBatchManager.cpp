/*
 * Gives the automatic report batches a small interface onto the report manager window, using an
 * open window before asking the main window to show a new one. An adapter object, a named child of
 * the window, forwards loading and printing to the window's own methods and buttons. createdByRun
 * tells the caller whether this call opened the window.
 */
#include "reports/forms/ReportBatchManager.h"

#include "activities/reportbatch/AutoReportRun.h"
#include "reports/forms/ReportManager.h"
#include "shell/mainwindow/CustMAIN.h"

#include <QApplication>
#include <QPushButton>
#include <stdexcept>

namespace {

// Lives as a child of its window, so that it goes with it.
class TReportManagerBatchFace : public QObject, public activities::IReportBatchManager {
public:
    explicit TReportManagerBatchFace(TCustomReportManagerForm* form) : QObject(form), form_(form) {
        setObjectName(QStringLiteral("ReportBatchFace"));
    }
    void LoadBatchFromFile(const QString& fileName) override { form_->LoadBatchFromFile(fileName); }
    // Goes through the button, so a batch prints by the same path as a person's click; click()
    // does nothing on a disabled button.
    void PrintBatch() override { form_->BatchPrintButton->click(); }
    void ShowForUser() override {
        form_->show();
        form_->raise();
        form_->activateWindow();
    }
    // Deleting the window also deletes this object, its child, so the pointer must not be used
    // after this call.
    void Free() override { delete form_; }

private:
    TCustomReportManagerForm* form_;
};

TCustomReportManagerForm* OpenManager() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* form = qobject_cast<TCustomReportManagerForm*>(top))
            return form;
        if (auto* form = top->findChild<TCustomReportManagerForm*>())
            return form;
    }
    return nullptr;
}

}  // namespace

activities::IReportBatchManager* ReportBatchManager(bool& createdByRun) {
    createdByRun = false;
    TCustomReportManagerForm* form = OpenManager();
    if (!form) {
        TCustomMainForm* main = TCustomMainForm::Instance();
        if (!main)
            throw std::runtime_error("The report manager opens only from the main window.");
        form = qobject_cast<TCustomReportManagerForm*>(main->ShowScreen(QStringLiteral("TReportManagerForm"),
                                                                        QStringLiteral("Standard Reports")));
        if (!form)
            throw std::runtime_error("The report manager could not be opened.");
        createdByRun = true;
    }
    // The object name identifies the adapter, since its class declares no Q_OBJECT for findChild
    // to match on.
    if (auto* face = form->findChild<TReportManagerBatchFace*>(QStringLiteral("ReportBatchFace"), Qt::FindDirectChildrenOnly))
        return face;
    return new TReportManagerBatchFace(form);
}
