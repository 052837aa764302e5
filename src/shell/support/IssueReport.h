#pragma once
// The issue report to the maker's issue tracker: the rule (components list, the issue's JSON, the
// attachment) and its dialog "Report Issue to TVN". The tracker's login lives in the owner-only
// settings file (IssueTrackerUser, IssueTrackerPassword) and is never shown or logged.
#include "shell/ShellExport.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

struct OSTRIVO_SHELL_EXPORT TIssueFields {
    QString localNumber;
    QString summary;
    QString description;
    QString contactName;
    QString contactEmail;
    QString issueType;   // "Bug" or "Improvement"
};

class OSTRIVO_SHELL_EXPORT TIssueReport {
public:
    static constexpr const char* ProjectKey = "OVEXP";

    // The issue's JSON ({"fields": {...}}), every text escaped as JSON, line breaks as \r\n.
    static QByteArray IssueJson(const TIssueFields& fields);
    // The first missing field's message ("Issue Type must be filled in", ...), empty when complete;
    // `which` names it: "IssueType", "Summary", "Description" or "ContactName".
    static QString MissingField(const TIssueFields& fields, QString* which = nullptr);

    // The names of the project's components (GET .../project/OVEXP/components).
    QStringList Components();
    // Creates the issue and attaches the file when one is given (errors of the attachment are
    // ignored); returns the issue's key, empty when the tracker refused it.
    QString Report(const TIssueFields& fields, const QString& attachmentPath = {});
};

class OSTRIVO_SHELL_EXPORT TMakeJiraIssueForm : public QDialog {
    Q_OBJECT
public:
    explicit TMakeJiraIssueForm(const QString& localNumber, QWidget* parent = nullptr);

    QLineEdit* SummaryEdit = nullptr;
    QPlainTextEdit* DescriptionMemo = nullptr;
    QLineEdit* ContactNameEdit = nullptr;
    QLineEdit* ContactEmailEdit = nullptr;
    QComboBox* IssueTypeCombo = nullptr;
    QComboBox* ComponentList = nullptr;
    QPushButton* AttachButton = nullptr;
    QLabel* AttachLabel = nullptr;
    QPushButton* ReportButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // The key of the issue reported, empty until one is.
    const QString& IssueKey() const { return issueKey_; }
    // Sets the file to attach (the button's choice); tests set it directly.
    void SetAttachment(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ReportClick();
    void AttachClick();
    QString localNumber_;
    QString attachment_;
    QString issueKey_;
};
