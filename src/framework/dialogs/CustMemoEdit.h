#pragma once
// The editor of a custom SQL text: a large memo, and optionally two buttons that try the statement
// against the database (prepare only, or run it and count its rows). Bracketed prompts in the text
// are asked from the person before a test.
#include "framework/FrameworkExport.h"
#include "framework/forms/tvnScaledForm.h"

#include <memory>

class QPlainTextEdit;
class QPushButton;
class TLiteQuery;

class OSTRIVO_FRAMEWORK_EXPORT TCustMemoEditDlg : public TScaledForm {
    Q_OBJECT
public:
    explicit TCustMemoEditDlg(QWidget* parent = nullptr);
    ~TCustMemoEditDlg() override;

    QPlainTextEdit* Memo1() const { return memo1_; }
    QPushButton* bbTest() const { return bbTest_; }
    QPushButton* bbExecute() const { return bbExecute_; }
    QPushButton* Button1() const { return button1_; }
    QPushButton* Button2() const { return button2_; }
    TLiteQuery& TestQuery() { return *testQuery_; }

    // Prepares the memo's statement; `report` shows the success message and unprepares. Raises
    // EAbort after showing the failure.
    void PrepareTest(bool report);
    void bbTestClick();
    void bbExecuteClick();

private:
    QPlainTextEdit* memo1_ = nullptr;
    QPushButton* bbTest_ = nullptr;
    QPushButton* bbExecute_ = nullptr;
    QPushButton* button1_ = nullptr;
    QPushButton* button2_ = nullptr;
    std::unique_ptr<TLiteQuery> testQuery_;
};

// Edits `text` in the dialog (caption, tests against the alias when asked); true and the new text
// on OK.
OSTRIVO_FRAMEWORK_EXPORT bool EditMemoText(QString& text, const QString& caption, const QString& alias, bool showTests);
