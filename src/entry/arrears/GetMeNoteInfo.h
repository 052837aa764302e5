#pragma once
// The note prompt of the arrears runs: a note text with its date, type and Hot and Priority flags,
// answered with Yes/No (or OK) and Cancel. With ForceInputString an empty text is refused on Yes and
// OK; a note type typed that is not in the list may be added to the list there and then.
#include "entry/EntryExport.h"

#include <QDate>
#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class OSTRIVO_ENTRY_EXPORT TGetMeANoteDlg : public QDialog {
    Q_OBJECT
public:
    explicit TGetMeANoteDlg(QWidget* parent = nullptr);

    static const QString kRequiredText;

    bool ForceInputString = false;
    // Shows Yes and No instead of OK.
    void SetYesNo(bool yesNo);
    // Yes and OK: refuses an empty text when input is forced, offers to add an unknown note type,
    // then closes with the result.
    void Answer(int result);

    QLabel* PromptLabel;
    QLineEdit* Edit1;
    QDateEdit* NoteDateEdit;
    QComboBox* NoteTypeLookupCombo;
    QCheckBox *cbHot, *cbPriority;
    QPushButton *YesButton, *NoButton, *OKButton, *CancelButton;

private:
    void OpenNoteTypes();
    bool AcceptNoteType();
};

// Shows the prompt modally; returns its modal result (mrCancel leaves the values as they were,
// otherwise they receive the dialog's values).
OSTRIVO_ENTRY_EXPORT int GetMeANote(const QString& caption, const QString& prompt, QString& noteText, bool upperCase,
                                    bool yesNo, bool forceInput, bool& priority, bool& hot, QDate& noteDate,
                                    QString& noteType);
