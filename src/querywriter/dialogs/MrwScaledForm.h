#pragma once
// The base of the writer's dialogs: each time one is shown it follows the user's zoom setting.
// Designed at 96 pixels per inch in Segoe UI 9 points; descendants with a show handler of their own
// call FormShow of the base first.
#include "querywriter/QuerywriterExport.h"

#include <QDialog>

class OSTRIVO_QUERYWRITER_EXPORT TMrwScaledForm : public QDialog {
    Q_OBJECT
public:
    explicit TMrwScaledForm(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    // Scales the whole form to the zoom setting.
    virtual void FormShow();
};
