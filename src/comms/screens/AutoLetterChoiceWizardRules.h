#pragma once
// What the bulk message wizard decides without a window: the letter type, captions and address column
// of each wizard type and recipient kind, the working copy's code, the text counter, the template
// list, and the store that keeps the working copy and the templates in the letter table.
#include "comms/CommsExport.h"
#include "comms/screens/AutoLetterRules.h"
#include "shell/mainwindow/ScreenInterfaces.h"

#include <QString>
#include <QStringList>
#include <stdexcept>

using TWizardType = IBulkMessageWizard::TWizardType;

// The column RECIPIENTS: 'M' members, 'E' employers, anything else neither.
enum class TBulkRecipientKind { Members = 0, Employers = 1, Other = 2 };

OSTRIVO_COMMS_EXPORT TBulkRecipientKind BulkRecipientKindOf(const QString& recipients);
OSTRIVO_COMMS_EXPORT QString BulkRecipientsCode(TBulkRecipientKind kind);
// "Members", "Employers" or empty.
OSTRIVO_COMMS_EXPORT QString BulkRecipientCaption(TBulkRecipientKind kind);

// "M", "EM", "SMS" or "PUSH_NOTIFICATION".
OSTRIVO_COMMS_EXPORT QString WizardLetterTypeCode(TWizardType type);

// The captions the wizard type gives the screen.
struct OSTRIVO_COMMS_EXPORT TWizardCaptions {
    QString Window, SendButton, NewChoice, ExistingChoice, DeleteChoice, SaveWord;
};
OSTRIVO_COMMS_EXPORT TWizardCaptions WizardCaptions(TWizardType type);

// The column of the recipient query that holds each recipient's address.
OSTRIVO_COMMS_EXPORT QString WizardDestinationFieldName(TBulkRecipientKind kind, TWizardType type);

// The tables and fields a new group of recipients must have.
struct OSTRIVO_COMMS_EXPORT TRecipientQueryNeeds {
    QStringList Tables, Fields;
};
OSTRIVO_COMMS_EXPORT TRecipientQueryNeeds WizardRecipientQueryNeeds(TBulkRecipientKind kind, TWizardType type);

// A person's working copy: "TEMP_" and the login, cut to 30 characters so the code fits its 35.
OSTRIVO_COMMS_EXPORT QString WorkingCopyCode(const QString& login);
// Any person's working copy: never offered as a template, never saved over.
OSTRIVO_COMMS_EXPORT bool IsWorkingCopyCode(const QString& code);

// The text counter: up to 160 characters one message, above it a message per 160 begun.
struct OSTRIVO_COMMS_EXPORT TTextCount {
    QString Text;
    bool OverLimit = false;
    int Messages = 1;
};
OSTRIVO_COMMS_EXPORT TTextCount TextCharacterCount(int characters);

// The templates of the wizard's letter type, without anybody's working copy; values are parameters.
OSTRIVO_COMMS_EXPORT TAutoLetterListQuery WizardTemplateListQuery(const QString& workingCode, const QString& typeCode);

// Whether some item of the statement's select list contains the column name (letter case ignored).
OSTRIVO_COMMS_EXPORT bool SelectListMentions(const QString& sql, const QString& column);

// A check of the wizard that ends the action with its message.
class OSTRIVO_COMMS_EXPORT EWizardError : public std::runtime_error {
public:
    explicit EWizardError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// The working copy as the pages edit it.
struct OSTRIVO_COMMS_EXPORT TBulkWorkingCopy {
    QString Code, TypeCode, QueryFile, Subject, Message, Recipients, AddressField, SourceFile;
};

// The letter table as the wizard writes it: each operation is one transaction of its own.
class OSTRIVO_COMMS_EXPORT TBulkWizardStore {
public:
    explicit TBulkWizardStore(QString databaseName) : databaseName_(std::move(databaseName)) {}

    QStringList Templates(const QString& workingCode, const QString& typeCode) const;
    bool TemplateExists(const QString& code) const;
    // Replaces the working copy by a new row (`templateCode` empty) or a copy of the template. A
    // template gone meanwhile raises "Problem locating template" and leaves the old copy as it was.
    void RebuildWorkingCopy(const QString& workingCode, const QString& templateCode, TWizardType type);
    // Raises when the row is not there.
    TBulkWorkingCopy ReadWorkingCopy(const QString& workingCode) const;
    // A field longer than its column is refused with its name, and nothing is written.
    void PostWorkingCopy(const TBulkWorkingCopy& copy);
    void DeleteTemplate(const QString& code);
    void DeleteWorkingCopy(const QString& workingCode);
    // Writes the working copy under `name` (over the template of that name when `overwrite`) and
    // deletes the working copy, together. A new name that another workstation took meanwhile is
    // refused and nothing changes.
    void SaveAsTemplate(const QString& workingCode, const QString& name, bool overwrite);

private:
    QString databaseName_;
};
