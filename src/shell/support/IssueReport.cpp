/*
 * Reports an issue to the tracker over its REST interface and provides the dialog that collects
 * it. The dialog checks its input with MissingField and hands it to Report, which posts the JSON,
 * takes the new issue's key from the reply and uploads the attachment under that key. Each request
 * uses a client of its own, prepared by SignIn, and an address built on TrackerRoot. Failures to
 * load components or upload the file are swallowed; a failure to post the issue reaches the user
 * and leaves the dialog open.
 */
#include "shell/support/IssueReport.h"

#include "platform/dialogs/MessageDialogs.h"
#include "platform/http/HttpClient.h"
#include "platform/settings/SecretSettings.h"
#include "shell/support/ServiceEndpoints.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Throws when the setting is empty, so no request goes out to a bare path.
QString TrackerRoot() {
    QString root = TServiceEndpoints::Current().IssueTrackerRoot;
    if (root.isEmpty())
        throw EHttpError(EndpointNotConfiguredText(QStringLiteral("IssueTrackerRoot")));
    // The callers append paths that begin with "/", so every closing slash is removed:
    // "host/tracker//" becomes "host/tracker".
    while (root.endsWith(u'/'))
        root.chop(1);
    return root;
}

// Prepares a new client with the reply limit, the credentials and the Accept header. Call it on
// each client before its request; nothing is carried over from one client to another.
void SignIn(THttpClient& http) {
    // The tracker answers with a component list or an issue's key and links.
    http.SetMaxReplyBytes(1024 * 1024);
    http.SetBasicAuthentication(TSecretSettings::Value(QStringLiteral("IssueTrackerUser")),
                                TSecretSettings::Value(QStringLiteral("IssueTrackerPassword")));
    http.AddHeader(QStringLiteral("Accept"), QStringLiteral("text/html, */*"));
}

}  // namespace

// Builds the body of the request that creates an issue. The local number and the contact details
// have no fields of their own in it, so they go ahead of the user's description as lines of text.
// Local "12" with the summary "Crash" gives the summary "LU12:Crash".
QByteArray TIssueReport::IssueJson(const TIssueFields& fields) {
    const QString lineBreak = QStringLiteral("\r\n");
    const QString description = QStringLiteral("REPORTED BY ORVU LOCAL# ") + fields.localNumber + lineBreak +
                                QStringLiteral("Contact Name: ") + fields.contactName + lineBreak +
                                QStringLiteral("Contact E-Mail: ") + fields.contactEmail + lineBreak + fields.description;
    const QJsonObject issue{
        {QStringLiteral("fields"),
         QJsonObject{{QStringLiteral("project"), QJsonObject{{QStringLiteral("key"), QString::fromLatin1(ProjectKey)}}},
                     {QStringLiteral("summary"), QStringLiteral("LU") + fields.localNumber + u':' + fields.summary},
                     {QStringLiteral("description"), description},
                     {QStringLiteral("issuetype"), QJsonObject{{QStringLiteral("name"), fields.issueType}}}}}};
    return QJsonDocument(issue).toJson(QJsonDocument::Compact);
}

// Returns the message for the first blank field in the table's order, with its name in `which`
// when that is given. An empty result means that nothing is missing, and `which` is then left as
// it was. Spaces alone count as blank; the e-mail address and the local number are not checked.
QString TIssueReport::MissingField(const TIssueFields& fields, QString* which) {
    // ReportClick compares these names to find the field to mark, so a name changed here must
    // change there too.
    const std::tuple<const char*, QString, const char*> checks[] = {
        {"IssueType", fields.issueType, "Issue Type must be filled in"},
        {"Summary", fields.summary, "Summary must be filled in"},
        {"Description", fields.description, "Description must be filled in"},
        {"ContactName", fields.contactName, "Contact Name must be filled in"},
    };
    for (const auto& [name, value, message] : checks)
        if (value.trimmed().isEmpty()) {
            if (which)
                *which = QString::fromLatin1(name);
            return QString::fromLatin1(message);
        }
    return {};
}

QStringList TIssueReport::Components() {
    THttpClient http;
    SignIn(http);
    const THttpReply reply =
        http.Get(TrackerRoot() + QStringLiteral("/rest/api/2/project/%1/components").arg(QString::fromLatin1(ProjectKey)));
    QStringList names;
    // Another status gives an empty list, not an error.
    if (reply.status != 200)
        return names;
    // A body that is not a JSON array reads as an empty one, so the loop does nothing.
    for (const QJsonValue& element : QJsonDocument::fromJson(reply.body).array())
        names << element.toObject().value(QStringLiteral("name")).toString();
    return names;
}

// The issue is posted first because the address for the attachment contains its key. The result is
// the key, or an empty string when the reply holds none.
QString TIssueReport::Report(const TIssueFields& fields, const QString& attachmentPath) {
    const QString root = TrackerRoot();
    THttpClient http;
    SignIn(http);
    const THttpReply reply =
        http.Post(root + QStringLiteral("/rest/api/2/issue"), IssueJson(fields), QStringLiteral("application/json"));
    // Each step gives an empty value when the reply is not JSON or lacks the member, so the one
    // test of the key covers those cases.
    const QString key = QJsonDocument::fromJson(reply.body).object().value(QStringLiteral("key")).toString();
    if (key.isEmpty() || attachmentPath.isEmpty())
        return key;
    try {
        // A second client keeps the extra header off the request that creates the issue.
        THttpClient upload;
        SignIn(upload);
        upload.AddHeader(QStringLiteral("X-Atlassian-Token"), QStringLiteral("nocheck"));
        upload.PostFile(root + QStringLiteral("/rest/api/2/issue/") + key + QStringLiteral("/attachments"),
                        QStringLiteral("file"), attachmentPath, QStringLiteral("application/octet-stream"));
    } catch (const std::exception&) {
        // The issue is reported; a file that did not follow it is not worth failing the report for.
    }
    return key;
}

// Builds the dialog with a fixed local number, which the user neither sees nor edits here. The
// choices of the two combo boxes are loaded in showEvent.
TMakeJiraIssueForm::TMakeJiraIssueForm(const QString& localNumber, QWidget* parent)
    : QDialog(parent), localNumber_(localNumber) {
    setObjectName(QStringLiteral("MakeJiraIssueForm"));
    setWindowTitle(QStringLiteral("Report Issue to TVN"));
    auto* form = new QFormLayout;
    SummaryEdit = new QLineEdit(this);
    SummaryEdit->setObjectName(QStringLiteral("SummaryEdit"));
    DescriptionMemo = new QPlainTextEdit(this);
    DescriptionMemo->setObjectName(QStringLiteral("DescriptionMemo"));
    ContactNameEdit = new QLineEdit(this);
    ContactNameEdit->setObjectName(QStringLiteral("ContactNameEdit"));
    ContactEmailEdit = new QLineEdit(this);
    ContactEmailEdit->setObjectName(QStringLiteral("ContactEmailEdit"));
    IssueTypeCombo = new QComboBox(this);
    IssueTypeCombo->setObjectName(QStringLiteral("IssueTypeCombo"));
    ComponentList = new QComboBox(this);
    ComponentList->setObjectName(QStringLiteral("ComponentList"));
    ComponentList->hide();
    form->addRow(QStringLiteral("Summary:"), SummaryEdit);
    form->addRow(QStringLiteral("Description: "), DescriptionMemo);
    form->addRow(QStringLiteral("Contact Name:"), ContactNameEdit);
    form->addRow(QStringLiteral("Contact E-Mail:"), ContactEmailEdit);
    form->addRow(QStringLiteral("Issue Type:"), IssueTypeCombo);
    AttachButton = new QPushButton(QStringLiteral("Attach a File:"), this);
    AttachButton->setObjectName(QStringLiteral("AttachButton"));
    AttachLabel = new QLabel(this);
    AttachLabel->setObjectName(QStringLiteral("AttachLabel"));
    form->addRow(AttachButton, AttachLabel);
    ReportButton = new QPushButton(QStringLiteral("Report Issue"), this);
    ReportButton->setObjectName(QStringLiteral("ReportButton"));
    // Enter in a one-line field presses this button.
    ReportButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ReportButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(ComponentList);
    layout->addLayout(buttons);
    // Connected to ReportClick and not to accept, so the dialog stays open until the issue has
    // been reported.
    connect(ReportButton, &QPushButton::clicked, this, &TMakeJiraIssueForm::ReportClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(AttachButton, &QPushButton::clicked, this, &TMakeJiraIssueForm::AttachClick);
}

// Keeps only the path, which is handed on when the issue is reported; the label shows the file
// name without its folder.
void TMakeJiraIssueForm::SetAttachment(const QString& path) {
    attachment_ = path;
    AttachLabel->setText(QFileInfo(path).fileName());
}

void TMakeJiraIssueForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The dialog can be shown more than once, and the items would double without the clearing.
    IssueTypeCombo->clear();
    IssueTypeCombo->addItems({QStringLiteral("Bug"), QStringLiteral("Improvement")});
    // No type is chosen beforehand. ReportClick turns the index -1 into an empty text, which
    // MissingField then reports, so the user has to choose.
    IssueTypeCombo->setCurrentIndex(-1);
    ComponentList->clear();
    try {
        ComponentList->addItems(TIssueReport().Components());
    } catch (const std::exception&) {
        // The component list is a help to the tracker, not needed to report.
    }
}

void TMakeJiraIssueForm::AttachClick() {
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Attach a File"), QCoreApplication::applicationDirPath());
    // A cancelled file dialog returns an empty path, and a file attached earlier is then kept.
    if (!path.isEmpty())
        SetAttachment(path);
}

void TMakeJiraIssueForm::ReportClick() {
    // The values are matched to the members of TIssueFields by position, so the order here must
    // follow the declaration.
    TIssueFields fields{localNumber_,
                        SummaryEdit->text(),
                        DescriptionMemo->toPlainText(),
                        ContactNameEdit->text(),
                        ContactEmailEdit->text(),
                        IssueTypeCombo->currentIndex() >= 0 ? IssueTypeCombo->currentText() : QString()};
    // Marks from an earlier try are removed first; a field filled in since then would otherwise
    // stay red.
    for (QWidget* w : {static_cast<QWidget*>(IssueTypeCombo), static_cast<QWidget*>(SummaryEdit),
                       static_cast<QWidget*>(DescriptionMemo), static_cast<QWidget*>(ContactNameEdit)})
        w->setStyleSheet(QString());
    QString which;
    const QString missing = TIssueReport::MissingField(fields, &which);
    if (!missing.isEmpty()) {
        // The contact name is the last case and takes any name not listed above it, so a new check
        // in MissingField needs a branch here to mark its own field.
        QWidget* field = which == QLatin1String("IssueType")     ? static_cast<QWidget*>(IssueTypeCombo)
                         : which == QLatin1String("Summary")     ? static_cast<QWidget*>(SummaryEdit)
                         : which == QLatin1String("Description") ? static_cast<QWidget*>(DescriptionMemo)
                                                                 : static_cast<QWidget*>(ContactNameEdit);
        field->setStyleSheet(QStringLiteral("background-color: red;"));
        field->setFocus();
        ShowMessage(missing);
        return;
    }
    // On an error the dialog keeps what was typed, and the user can try again.
    try {
        issueKey_ = TIssueReport().Report(fields, attachment_);
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()), mtError, TMsgDlgButtons(mbOK));
        return;
    }
    // The reference number shown is the tracker's key, and the dialog is accepted only when there
    // is one.
    if (!issueKey_.isEmpty()) {
        ShowMessage(QStringLiteral("You have successfully reported this issue to TVN and the reference # is ") + issueKey_ +
                    QStringLiteral(". Thank you for your time in reporting this issue."));
        accept();
    }
}
