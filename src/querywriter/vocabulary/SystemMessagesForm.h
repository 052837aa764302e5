#pragma once
// The "System Messages" window: a read-only list of messages that can be saved to a text file and
// kept above other windows.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/dialogs/MrwScaledForm.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

class OSTRIVO_QUERYWRITER_EXPORT TfrmMpqError : public TMrwScaledForm {
    Q_OBJECT
public:
    explicit TfrmMpqError(QWidget* parent = nullptr);

    QPlainTextEdit* memLines;
    QPushButton* btnClose;
    QPushButton* btnSave;
    QCheckBox* chkStayOnTop;

    // Asks for a file ("Save Messages", text files) and writes the lines to it.
    void SaveClick();
    void StayOnTopClick();
};
