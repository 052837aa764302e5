// The layout check of the communications screens (see support/screens/ScreenLayoutCheck.h): each row
// builds one screen on the stage, shows it at its default size and hands it to the check.
#include "support/screens/ScreenLayoutCheck.h"

#include "comms/forms/CustOVAutoEmail.h"
#include "comms/forms/CusttvnEmail.h"
#include "comms/forms/EMailCreation.h"
#include "comms/forms/MailSettings.h"
#include "comms/framework/FileChoiceDialogs.h"
#include "comms/gateways/PushGateway.h"
#include "comms/gateways/SmsGateways.h"
#include "comms/gateways/SmtpGateways.h"
#include "comms/screens/CustTvnCommunicationsGateway.h"
#include "comms/screens/EmailSync.h"
#include "comms/screens/MessageHubContactSyncForm.h"
#include "platform/http/HttpClient.h"
#include "shell/support/ServiceEndpoints.h"
#include "support/LocalResponder.h"
#include "support/SelfSignedCertificate.h"
#include "comms/letters/editor/RTFEditor.h"
#include "comms/letters/merge/MergeProcess.h"
#include "components/prompts/ValidatedPopup.h"
#include "platform/data/DatabaseError.h"
#include "comms/letters/pdfforms/pdfFormFiller.h"
#include "platform/data/ClientDataSet.h"
#include "support/FactorySecrets.h"
#include "support/ModalDialogDriver.h"

#include <QFile>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QListWidget>

namespace {

// Stores the gateway as the XML it yields at the moment of the call, so callers set its fields
// first; later changes to the object do not reach the table. The three values are bound to the
// placeholders in column order, which spares quotes in the XML any escaping.
void AddChannel(TScreenStage& stage, const QString& code, const TCommunicationsGateway& gateway, const QString& type) {
    stage.Db().Exec(QStringLiteral("insert into COMMUNICATION_CHANNEL (COMMUNICATION_CHANNEL_CODE, COMMUNICATION_CHANNEL_CONFIG, "
                                   "COMMUNICATION_CHANNEL_TYPE) values (?, ?, ?)"),
                    {code, gateway.AsXML(), type});
}

// A row's lambda runs only when its test does. It prepares the data, opens the window and calls
// inspect while the window is up. What the screen works on is mostly local to the lambda, so the
// inspection has to be over before the lambda returns.
const TScreenCase kCommsScreens[] = {
    {"AutoEmailSettings",
     {},
     [](TScreenStage& stage, const TInspectScreen& inspect) {
         UseFactorySecrets();
         // The options go in before the form exists, so they are there whenever the form reads
         // them.
         stage.Db().Exec(QStringLiteral("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE, USER_CAN_OVERRIDE) "
                                        "values ('AutoEmailHost', 'smtp.local-union-1247.example.org', 'F')"));
         // Each string supplies the first two of the three columns: the second one turns into
         // values ('AutoEmailPort', '587', 'F'). The times mix quoted and bare entries in one
         // list.
         for (const char* row : {"'AutoEmailMethod', '2'", "'AutoEmailPort', '587'",
                                 "'AutoEmailTimes', '\"3:00 AM\", 13:00, \"11:30 PM\"'"})
             stage.Db().Exec(QStringLiteral("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE, USER_CAN_OVERRIDE) "
                                            "values (%1, 'F')")
                                 .arg(QString::fromLatin1(row)));
         TCustomOVAutoEmailForm form(nullptr, &stage.Application());
         // Has to be set up before exec(), which blocks until the dialog closes. The callback runs
         // while the dialog is open, and its reject() is what lets exec() return; without it the
         // test would hang.
         modal_dialogs::WhenModal<TCustomOVAutoEmailForm>([&](TCustomOVAutoEmailForm* dialog) {
             inspect(dialog);
             dialog->reject();
         });
         form.exec();
     }},
    // The plain form has the program's form's layout; its settings file is the one place a screen
    // case can fill without the option store.
    {"EmailSettings",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         UseFactorySecrets();
         TMailSettings settings;
         settings.mailMethod = 2;
         settings.mailHost = QStringLiteral("smtp.local-union-1247.example.org");
         settings.port = 587;
         settings.useEncryption = true;
         settings.userName = QStringLiteral("office.clerk@local-union-1247.example.org");
         settings.password = QStringLiteral("not-shown");
         settings.from = QStringLiteral("office@local-union-1247.example.org");
         settings.replyToName = QStringLiteral("Local Union 1247 Office");
         settings.replyToEmail = QStringLiteral("replies@local-union-1247.example.org");
         // The form is handed no settings and no path, so the values can reach it only through the
         // default file, which must be written before the form is built.
         mail_info_file::Save(mail_info_file::DefaultFileName(), settings);
         TCusttvnEmailForm form;
         modal_dialogs::WhenModal<TCusttvnEmailForm>([&](TCusttvnEmailForm* dialog) {
             inspect(dialog);
             dialog->reject();
         });
         form.exec();
         // The default file outlives the form, so it is removed here; otherwise a later test using
         // the same name would start with these settings.
         QFile::remove(mail_info_file::DefaultFileName());
     }},
    {"EditMergeDocument",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         QTemporaryDir folder;
         // Declared before the editor, which gets only a pointer to it: locals are destroyed in
         // reverse order, so the dataset outlives the editor.
         TClientDataSet fields;
         for (const char* name : {"MEMBER_TABLE_ID", "FIRST_NAME", "LAST_NAME", "ADDRESS_1", "CITY", "STATE", "ZIP"})
             fields.FieldDefs().Add(QString::fromLatin1(name), TFieldType::ftString, 40);
         // The dataset is made from the definitions added above, so they have to be complete by
         // now. No record is added; the editor gets field names without data.
         fields.CreateDataSet();
         TRTFEditorForm editor(nullptr);
         editor.SetDataset(&fields);
         // Only a path is handed over. The folder is new and this case writes no file of that name
         // into it.
         editor.SetFileName(folder.filePath(QStringLiteral("Dues Reminder Letter.rtf")));
         modal_dialogs::WhenModal<TRTFEditorForm>([&](TRTFEditorForm* shown) {
             inspect(shown);
             shown->reject();
         });
         editor.ShowEditor();
     }},
    {"LetterChoices",
     {},
     [](TScreenStage& stage, const TInspectScreen& inspect) {
         // The type code 'D' is the one the list is set up with below; a letter with another code
         // would not belong to the choice being shown.
         stage.Db().Exec(QStringLiteral(
             "insert into AUTO_LETTER (AUTO_LETTER_CODE, DESCRIPTION, AUTO_LETTER_TYPE_CODE, SELECT_QUERY, CREATE_NOTE) values "
             "('DUES_REMINDER_LETTER', 'Second reminder of dues owed for the quarter', 'D', 'select * from MEMBER', 'T')"));
         TMergeProcessForm form;
         form.SetDatabaseName(QString::fromLatin1(TScreenStage::kDatabaseName));
         form.SetupAutoLetterList(QStringLiteral("D"));
         // The window under inspection is the popup that the merge questions open, not the merge
         // form, which is built here but never shown by this case.
         modal_dialogs::WhenModal<TfrmValidatedPopup>([&](TfrmValidatedPopup* shown) {
             inspect(shown);
             shown->reject();
         });
         // Rejecting the popup cancels the questions, and the cancellation may arrive as EAbort.
         // It is the expected end of this case and is swallowed; other exceptions still fail the
         // test.
         try {
             form.AskIndividualMergeQuestions(true, false, false);
         } catch (const EAbort&) {
         }
     }},
    {"CreateAPdfForm",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         TPDFFormFillerForm form;
         form.SetMemberTAbleID(7);
         // This window is not modal: show() returns at once, so it can be inspected directly, with
         // no callback and no reject(). It goes away with the local variable.
         form.show();
         inspect(&form);
     }},
    {"CreateEMail",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         TEMailCreationDlg dialog;
         // The values go in by position. The two recipients share one string, parted by a
         // semicolon, while the attachments are a list; the attachment is just a path, for which
         // this case creates no file.
         dialog.SetMail({QStringLiteral("steward@local-union-1247.example.org; treasurer@local-union-1247.example.org"), true,
                         QStringLiteral("office@local-union-1247.example.org"), QString(),
                         QStringLiteral("Your dues statement for the second quarter"),
                         QStringLiteral("Dear member,\n\nplease find your dues statement attached."),
                         {QStringLiteral("/home/office/statements/dues-statement-2026-q2.pdf")}});
         modal_dialogs::WhenModal<TEMailCreationDlg>([&](TEMailCreationDlg* shown) {
             inspect(shown);
             shown->reject();
         });
         dialog.exec();
     }},
    {"SelectQueryFile",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         QTemporaryDir folder;
         for (const char* name : {"members with late dues.mpq", "stewards by worksite.mpq"}) {
             QFile file(folder.filePath(QString::fromLatin1(name)));
             // Opening for writing is enough to create an empty file, and the destructor closes it
             // at the end of each turn. The dialog is therefore pointed at a folder with two
             // finished files.
             file.open(QIODevice::WriteOnly);
         }
         TSelectQueryFileDlg dialog;
         dialog.SetFolder(folder.path());
         modal_dialogs::WhenModal<TSelectQueryFileDlg>([&](TSelectQueryFileDlg* shown) {
             inspect(shown);
             shown->reject();
         });
         dialog.exec();
     }},
    {"AttachmentFiles",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         QTemporaryDir folder;
         const QString path = folder.filePath(QStringLiteral("dues-statement-2026-q2.pdf"));
         {
             // The inner block closes the new, empty file before the dialog receives its path.
             QFile file(path);
             file.open(QIODevice::WriteOnly);
         }
         TGetMeOneOrMOreFilesDlg dialog;
         dialog.SetFiles({path});
         modal_dialogs::WhenModal<TGetMeOneOrMOreFilesDlg>([&](TGetMeOneOrMOreFilesDlg* shown) {
             inspect(shown);
             shown->reject();
         });
         dialog.exec();
     }},
    // A text channel of the office's, selected, with its settings and the job it serves.
    {"CommunicationsChannels",
     {},
     [](TScreenStage& stage, const TInspectScreen& inspect) {
         UseFactorySecrets();
         TExchangeGateway exchange;
         exchange.Host = QStringLiteral("smtp.local-union-1247.example.org");
         exchange.Port = 587;
         exchange.Encryption = true;
         exchange.UserId = QStringLiteral("office.clerk@local-union-1247.example.org");
         exchange.Password = QStringLiteral("not-shown");
         exchange.DefaultFrom = QStringLiteral("office@local-union-1247.example.org");
         AddChannel(stage, QStringLiteral("Office Mail"), exchange, QStringLiteral("Email"));
         TTvnSmsGateway texts;
         texts.AuthorizationId = QStringLiteral("local1247");
         texts.AuthorizationKey = QStringLiteral("not-shown");
         texts.NumberFrom = QStringLiteral("+15035550000");
         AddChannel(stage, QStringLiteral("Member Texts"), texts, QStringLiteral("SMS"));
         // The second value has to equal the code of the channel added just above. The statement
         // names no columns, so the values depend on the table's column order.
         stage.Db().Exec(QStringLiteral("insert into COMMUNICATION_SOURCE_CHANNEL values ('Bulk Text', 'Member Texts')"));
         TCustTvnCommunicationsGateway form;
         modal_dialogs::WhenModal<TCustTvnCommunicationsGateway>([&](TCustTvnCommunicationsGateway* dialog) {
             // Sending the signal by hand runs whatever is connected to a click, which merely
             // changing the current row would not do. Row 1 is the second entry, so both channels
             // must be in the list; for a missing row item() returns null.
             emit dialog->ChannelList->itemClicked(dialog->ChannelList->item(1));
             // Filled in after the click, so that the handling of the selection cannot overwrite
             // the number.
             dialog->SendToEdit->setText(QStringLiteral("503-555-1001"));
             inspect(dialog);
             dialog->reject();
         });
         form.exec();
     }},
    // The hub's contacts of the first page beside the members they belong to.
    {"MessageHubContactSync",
     {},
     [](TScreenStage& stage, const TInspectScreen& inspect) {
         UseFactorySecrets();
         TSelfSignedCertificate certificate;
         // ASSERT_TRUE leaves only this lambda. It stands before the static settings below are
         // changed, so an early return leaves nothing to undo.
         ASSERT_TRUE(certificate.Made()) << certificate.Error().toStdString();
         TLocalResponder responder(&certificate);
         // The responder presents the certificate made here, which no system authority knows. The
         // client is told to accept it as an authority, or its requests to the responder would
         // fail.
         THttpClient::SetDefaultCertificateAuthorities(certificate.CertificateFile());
         TServiceEndpoints endpoints;
         // The prefix is part of the paths the responder sees: the login arrives as
         // /hub/auth/login, which the handler below compares in full.
         endpoints.MessageHubRoot = responder.Root() + QStringLiteral("/hub");
         TServiceEndpoints::SetCurrent(&endpoints);
         responder.Reply([](const TRecordedRequest& request) {
             if (request.path == QStringLiteral("/hub/auth/login"))
                 return TScriptedReply(200, QStringLiteral("application/json"),
                                       R"({"token": "t", "user": {"_id": "u1", "name": "Office Clerk", "organization": {"_id": "o1", "name": "Local Union 1247", "union": "UA", "local": "1247"}}})");
             // Any path other than the login gets this page. Its two contacts differ on purpose of
             // the check: the first has an entityId, a device and the consent flags, the second an
             // empty entityId and none of the others, so filled and sparse rows stand side by
             // side.
             return TScriptedReply(200, QStringLiteral("application/json"),
                                   R"({"objects": [{"_id": "64f1c2a9e3", "entityId": "ENT-1001", "name": "Maria Lopez", "email": "maria.lopez@members.example.org", "approved": false, "smsOptIn": true,
                                       "devices": [{"identifier": "Pixel 7", "token": "fcm-token-for-layout"}]},
                                      {"_id": "64f1c2a9e4", "entityId": "", "name": "J. Chen", "email": "j.chen@members.example.org"}]})");
         });
         TTvrPushNotificationGateway push;
         push.UserName = QStringLiteral("local1247");
         push.Password = QStringLiteral("not-shown");
         push.MessageSenderId = QStringLiteral("sender-1247");
         AddChannel(stage, QStringLiteral("Mobile App"), push, QStringLiteral("PUSH"));
         stage.Db().Exec(QStringLiteral("insert into COMMUNICATION_SOURCE_CHANNEL values ('Bulk Push Notification', 'Mobile App')"));
         {
             // The inner block destroys the form while the responder and the endpoints are still
             // in place, and before the settings are taken back.
             TMessageHubContactSyncForm form;
             form.show();
             inspect(&form);
             form.hide();
         }
         // SetCurrent was given the address of a local object, so it must be cleared before this
         // lambda ends, or later code would follow a dangling pointer. The certificate setting is
         // static too and would carry over into other tests.
         TServiceEndpoints::SetCurrent(nullptr);
         THttpClient::SetDefaultCertificateAuthorities(QString());
     }},
    // The provider's lists beside the local rows (the factory provider, SendGrid).
    {"EmailSyncManagement",
     {},
     [](TScreenStage& stage, const TInspectScreen& inspect) {
         UseFactorySecrets();
         TSelfSignedCertificate certificate;
         ASSERT_TRUE(certificate.Made()) << certificate.Error().toStdString();
         TLocalResponder responder(&certificate);
         THttpClient::SetDefaultCertificateAuthorities(certificate.CertificateFile());
         // Names the provider whose API root is turned to the local responder below; the two have
         // to go together, or the form's requests would not reach the scripted replies.
         stage.Db().Exec(QStringLiteral("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('ExternalEmailProvider', 'SendGrid')"));
         TServiceEndpoints endpoints;
         endpoints.SendGridApiRoot = responder.Root();
         TServiceEndpoints::SetCurrent(&endpoints);
         responder.Reply([](const TRecordedRequest& request) {
             // Matched by prefix, so a longer path that begins this way gets the field definitions
             // as well. Everything else receives the two lists.
             if (request.path.startsWith(QStringLiteral("/v3/marketing/field_definitions")))
                 return TScriptedReply(200, QStringLiteral("application/json"),
                                       R"({"custom_fields": [{"id": "e2_N", "name": "member_table_id"}]})");
             return TScriptedReply(200, QStringLiteral("application/json"),
                                   R"({"result": [{"id": "4f1a-members", "name": "All Members", "contact_count": 1240},
                                                  {"id": "4f1a-stewards", "name": "Stewards", "contact_count": 38}]})");
         });
         {
             // Built only after the option, the endpoints and the replies are ready, and destroyed
             // before the endpoints are withdrawn.
             TEmailSyncForm form;
             form.show();
             inspect(&form);
             form.hide();
         }
         TServiceEndpoints::SetCurrent(nullptr);
         THttpClient::SetDefaultCertificateAuthorities(QString());
     }},
};

// The fixture is itself the stage, so the test can pass *this on to the row's lambda. The test
// framework makes a new fixture object for each row.
class CommsScreens : public TScreenStage, public ::testing::WithParamInterface<TScreenCase> {};

TEST_P(CommsScreens, FitTheirTextAndRights) { RunScreenCase(*this, GetParam()); }

// The last argument supplies the name of each instance. The framework demands that these names be
// unique and consist of letters, digits and underscores, which a new row in the table has to
// respect.
INSTANTIATE_TEST_SUITE_P(Layout, CommsScreens, ::testing::ValuesIn(kCommsScreens), ScreenCaseName());

}  // namespace
