/*
 * Checks the text of a mail as it would go on the wire, without sending it. A message is either
 * filled through the component, which builds it in PrepSendMailSMTP, or set up directly, and
 * Render then turns it into bytes. The helpers read those bytes back as a mail reader would: they
 * cut out the header, join folded lines, pick a field and decode its value. So the tests can
 * require both that lines stay short and that nothing is lost or added on the way.
 */
#include "comms/mail/MailMsg.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Ends just after the line break of the last field, so each field in the block, the last included,
// can be matched together with its \r\n. The text must contain the blank line that ends a header.
QByteArray HeaderBlock(const QByteArray& text) { return text.left(text.indexOf("\r\n\r\n") + 2); }

// The header fields of a block, unfolded (a continuation line joins the field before it).
QList<QByteArray> UnfoldedFields(const QByteArray& block) {
    QList<QByteArray> fields;
    for (const QByteArray& line : block.split('\n')) {
        const QByteArray bare = line.endsWith('\r') ? line.chopped(1) : line;
        if (bare.isEmpty())
            continue;
        // The leading blank of a continuation line is kept, as unfolding removes only the line
        // break: "a,\r\n b" becomes "a, b". A continuation with no field before it is taken as a
        // field.
        if ((bare.startsWith(' ') || bare.startsWith('\t')) && !fields.isEmpty())
            fields.last() += bare;
        else
            fields << bare;
    }
    return fields;
}

// The unfolded value of the first field of that name in the block.
QByteArray FieldValue(const QByteArray& block, const QByteArray& name) {
    // The colon is part of the comparison, so "To" does not match a field whose name merely begins
    // that way. Case is ignored. A field that is absent gives the same empty result as one without
    // a value.
    for (const QByteArray& field : UnfoldedFields(block))
        if (field.toLower().startsWith(name.toLower() + ':'))
            return field.mid(name.size() + 1).trimmed();
    return {};
}

// UTF-8 "B" encoded words decoded as a reader does: blanks between two encoded words are dropped.
QString DecodeWords(const QByteArray& value) {
    static const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]*)\\?="),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString text = QString::fromLatin1(value);
    // Collects bytes, not characters, and converts them once at the end, so a character whose
    // UTF-8 bytes are spread over two encoded words still reads back correctly.
    QByteArray out;
    qsizetype at = 0;
    bool lastWasWord = false;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        const QString between = text.mid(at, match.capturedStart() - at);
        // Blanks between two encoded words only separate them and are dropped. Other text, and
        // whatever stands before the first word, belongs to the value and is kept.
        if (!(lastWasWord && between.trimmed().isEmpty()))
            out += between.toUtf8();
        out += QByteArray::fromBase64(match.captured(1).toLatin1());
        at = match.capturedEnd();
        lastWasWord = true;
    }
    // Adds what follows the last encoded word; with no such word at all, this is the whole value.
    out += text.mid(at).toUtf8();
    return QString::fromUtf8(out);
}

// The value of an RFC 2231 parameter, its segments ("name*0*=", "name*1*=" or one "name*=") joined.
QByteArray ExtendedValue(const QByteArray& text, const QByteArray& attribute) {
    // The attribute must follow a blank or a semicolon, so a search for "name" does not also match
    // inside "filename". A value ends at a semicolon or white space, so folded text works without
    // being unfolded first. Segments are joined in the order in which they appear.
    const QRegularExpression segment(QStringLiteral("[; ]%1\\*(\\d*)\\*?=([^;\\s]*)").arg(QString::fromLatin1(attribute)));
    QByteArray value;
    for (auto it = segment.globalMatch(QString::fromLatin1(text)); it.hasNext();)
        value += it.next().captured(2).toLatin1();
    return value;
}

// Every line of the text's header blocks (the message's and its parts') keeps to 78 octets.
void ExpectShortHeaderLines(const QByteArray& text) {
    bool inHeader = true;
    for (const QByteArray& line : text.split('\n')) {
        const QByteArray bare = line.endsWith('\r') ? line.chopped(1) : line;
        // A boundary line opens the header of a part and a blank line closes it. Body lines in
        // between are not measured.
        if (bare.startsWith("--=_ostrivo_"))
            inHeader = true;
        else if (bare.isEmpty())
            inHeader = false;
        else if (inHeader)
            EXPECT_LE(bare.size(), 78) << bare.constData();
    }
}

TEST(MessageBuild, CarriesTheProgramsHeadersAndReplyTo) {
    TtvnMailMsg mail;
    mail.SetMailMethod(MailMethods::SmtpServer);
    mail.SetFrom("office@local.example.org");
    mail.SetEmailTo("a@x.org, b@x.org");
    mail.SetCC("c@x.org");
    mail.SetBCC("hidden@x.org");
    mail.SetReplyToEmail("reply@local.example.org");
    mail.ReplyToName = "Local 12 Office";
    mail.SenderEmail = "sender@local.example.org";
    mail.TVNData = "batch=7";
    mail.LocalNum = "12";
    mail.AppAgent = "Ostrivo";
    mail.Subject = "Dues notice";
    mail.SetMessageBody("Line one\nLine two");
    // Builds the message inside the component; no connection is made, so no host is needed.
    mail.PrepSendMailSMTP();
    const QByteArray text = mail.MailMessage().Render();
    const QByteArray head = HeaderBlock(text);
    // The name given for replies is shown with the sender address as well.
    EXPECT_TRUE(head.contains("From: \"Local 12 Office\" <office@local.example.org>\r\n")) << head.constData();
    EXPECT_TRUE(head.contains("Reply-To: \"Local 12 Office\" <reply@local.example.org>\r\n"));
    EXPECT_TRUE(head.contains("Sender: sender@local.example.org\r\n"));
    EXPECT_TRUE(head.contains("To: a@x.org, b@x.org\r\n"));
    EXPECT_TRUE(head.contains("Cc: c@x.org\r\n"));
    // The Bcc address must not be in any header. It appears only among the envelope recipients,
    // checked at the end.
    EXPECT_FALSE(head.contains("hidden@x.org"));
    EXPECT_TRUE(head.contains("X-TVN-Data: batch=7\r\n"));
    EXPECT_TRUE(head.contains("X-Local-Num: 12\r\n"));
    // This header was given no value here, so it is left out and not written empty.
    EXPECT_FALSE(head.contains("X-Union-Code"));
    EXPECT_TRUE(head.contains("X-Mailer: Ostrivo\r\n"));
    EXPECT_TRUE(head.contains("X-TVN-ID: " + mail.EmailGUID().toString().toLatin1() + "\r\n"));
    // The single \n of the body becomes \r\n, and the text ends with a line break that the body
    // did not have.
    EXPECT_TRUE(text.endsWith("Line one\r\nLine two\r\n"));
    EXPECT_EQ(mail.MailMessage().EnvelopeRecipients(), (QStringList{"a@x.org", "b@x.org", "c@x.org", "hidden@x.org"}));
}

TEST(MessageBuild, AttachmentsMakeItMultipartWithTheBodyFirst) {
    QTemporaryDir dir;
    QFile file(dir.filePath("minutes.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("minutes of the meeting");
    file.close();
    TtvnMailMsg mail;
    mail.SetMailMethod(MailMethods::SmtpServer);
    mail.SetFrom("office@local.example.org");
    mail.SetEmailTo("a@x.org");
    mail.SetMessageBody("See the attachments.");
    mail.AttachmentFileList << file.fileName();
    // The length is given because the data starts with a zero byte, which would otherwise end the
    // string at once.
    const QByteArray card = QByteArray("\x00\x01\x02", 3) + "card";
    mail.AddStreamAttachment("card.bin", &card);
    mail.PrepSendMailSMTP();
    const QByteArray text = mail.MailMessage().Render();
    EXPECT_TRUE(text.contains("Content-Type: multipart/mixed; boundary="));
    const qsizetype body = text.indexOf("See the attachments.");
    const qsizetype first = text.indexOf("filename=\"minutes.txt\"");
    const qsizetype second = text.indexOf("filename=\"card.bin\"");
    // Searching gives -1 when nothing is found, so the order checks below mean something only once
    // the body is known to be there.
    EXPECT_GT(body, 0);
    EXPECT_GT(first, body);
    EXPECT_GT(second, first);
    // The 22 bytes of the file make 32 base64 characters, which fit on one line, so they can be
    // searched for as a whole.
    EXPECT_TRUE(text.contains(QByteArray("minutes of the meeting").toBase64()));
    EXPECT_TRUE(text.contains(card.toBase64()));

    // A missing file is said by name, not left out.
    mail.AttachmentFileList << dir.filePath("gone.pdf");
    // Preparing again takes up the longer list of files and does not throw. The missing file is
    // noticed only when the message is rendered.
    mail.PrepSendMailSMTP();
    EXPECT_THROW(mail.MailMessage().Render(), EtvnMailException);
}

TEST(MessageBuild, NonAsciiTextIsEncodedAndALineBreakNeverStartsAHeader) {
    // Set up without the component, whose setters would be a first filter, so this shows what
    // Render does by itself.
    TMailMessage message;
    message.from = "office@local.example.org";
    message.to = {"a@x.org"};
    message.subject = "Réunion\r\nBcc: evil@y.org";
    message.body = "Café";
    const QByteArray text = message.Render();
    // The break in the subject must not survive as a real line break, or the rest of the subject
    // would become a Bcc field.
    EXPECT_FALSE(text.contains("\r\nBcc:"));
    EXPECT_TRUE(text.contains("Subject: =?UTF-8?B?"));
    EXPECT_TRUE(text.contains("Content-Transfer-Encoding: base64"));
}

// A display name is one name whatever it holds: its line breaks become blanks before it is quoted,
// so an address written into it never becomes a second sender or reply address.
TEST(MessageBuild, AHostileDisplayNameStaysOneQuotedName) {
    TtvnMailMsg mail;
    mail.SetMailMethod(MailMethods::SmtpServer);
    mail.SetFrom("office@local.example.org");
    mail.SetEmailTo("a@x.org");
    mail.SetReplyToEmail("reply@local.example.org");
    // Tries the ways out of a quoted name: a line break, an address in angle brackets, a comma,
    // quotes, and a final backslash that could escape the closing quote.
    mail.ReplyToName = "Office\r\n<evil@attacker.example>, Clerk \"Boss\" \\";
    mail.SetMessageBody("Hello");
    mail.PrepSendMailSMTP();
    const QByteArray head = HeaderBlock(mail.MailMessage().Render());
    // The \r\n becomes one blank, each inner quote gains a backslash, and the final backslash is
    // doubled so that the closing quote still closes.
    const QByteArray quoted = "\"Office <evil@attacker.example>, Clerk \\\"Boss\\\" \\\\\"";
    EXPECT_EQ(FieldValue(head, "From"), quoted + " <office@local.example.org>") << head.constData();
    EXPECT_EQ(FieldValue(head, "Reply-To"), quoted + " <reply@local.example.org>");

    // A name that is not ASCII is encoded, and reads back as given.
    TMailMessage message;
    message.from = "office@local.example.org";
    message.fromName = QString::fromUtf8("Zo\u00eb's Office \u2013 Local 12");
    message.to = {"a@x.org"};
    const QByteArray from = FieldValue(HeaderBlock(message.Render()), "From");
    EXPECT_TRUE(from.startsWith("=?UTF-8?B?")) << from.constData();
    EXPECT_TRUE(from.endsWith(" <office@local.example.org>"));
    // Cutting at the first " <" is enough to separate the name, since base64 has no such
    // character.
    EXPECT_EQ(DecodeWords(from.left(from.indexOf(" <"))), message.fromName);
}

// A file name is one parameter value: its quotes and backslashes are escaped, and a name that is not
// ASCII travels encoded (RFC 2231), never raw in a header.
TEST(MessageBuild, AttachmentNamesAreOneEscapedOrEncodedValue) {
    TtvnMailMsg mail;
    mail.SetMailMethod(MailMethods::SmtpServer);
    mail.SetFrom("office@local.example.org");
    mail.SetEmailTo("a@x.org");
    mail.SetMessageBody("Attached.");
    const QByteArray data = "payload";
    // Unescaped, the quote in this name would end the value and start a second filename parameter.
    mail.AddStreamAttachment("a\"; filename=\"payload.exe", &data);
    // Percent-encoded, this name takes 71 characters, and with the prefix UTF-8'' it takes 78.
    // Together with the attribute it cannot fit on a line of 78, so it has to be split into
    // segments.
    const QString cyrillic = QString::fromUtf8("\u041a\u0432\u0438\u0442\u0430\u043d\u0446\u0438\u044f \u21165.rtf");
    mail.AddStreamAttachment(cyrillic, &data);
    mail.PrepSendMailSMTP();
    const QByteArray text = mail.MailMessage().Render();
    ExpectShortHeaderLines(text);

    QList<QByteArray> dispositions;
    // Works over the whole text, parts included. Body lines come through as fields as well, but
    // the prefix leaves them out.
    for (const QByteArray& field : UnfoldedFields(text))
        if (field.startsWith("Content-Disposition:"))
            dispositions << field;
    ASSERT_EQ(dispositions.size(), 2) << text.constData();
    EXPECT_EQ(dispositions[0], "Content-Disposition: attachment; filename=\"a\\\"; filename=\\\"payload.exe\"");
    // The plain form must be absent; only the extended form with the asterisk may carry this name.
    EXPECT_FALSE(dispositions[1].contains("filename=")) << dispositions[1].constData();
    EXPECT_EQ(ExtendedValue(dispositions[1], "filename"), "UTF-8''" + QUrl::toPercentEncoding(cyrillic));
    // The name is also given as a parameter called name, and must read back the same there.
    EXPECT_EQ(ExtendedValue(text, "name"), "UTF-8''" + QUrl::toPercentEncoding(cyrillic));
    // No octet of a header line is outside ASCII.
    for (const QByteArray& field : UnfoldedFields(HeaderBlock(text)))
        for (const char c : field)
            EXPECT_GT(static_cast<unsigned char>(c), 31u) << field.constData();
}

// Long fields are folded at their blanks (RFC 5322): 49 addresses and a subject of 2,000 octets keep
// their lines to 78 octets and read back whole; a subject that is not ASCII is encoded words that do.
TEST(MessageBuild, LongFieldsAreFoldedAndReadBackWhole) {
    QStringList to;
    // Each address has 36 octets, so three of them cannot share a line and the To field of 49 must
    // be folded many times.
    for (int i = 0; i < 49; ++i)
        to << QStringLiteral("member.number%1@members.example.org").arg(i, 3, 10, QChar(u'0'));
    QStringList words;
    // Adds words until the joined subject reaches at least 2,000 characters, with a blank at every
    // place where it may be folded.
    for (int i = 0; words.join(u' ').size() < 2000; ++i)
        words << QStringLiteral("word%1").arg(i);
    // The 300 letters have no blank to fold at, so they can meet the limit only in encoded form.
    // The last subject is plain ASCII, but sent as it stands a reader would decode it into
    // something else. The second one ends in a blank, which must also read back.
    const struct {
        const char* what;
        QString subject;
    } cases[] = {
        {"a long ASCII subject", words.join(u' ')},
        {"a long subject that is not ASCII", QString::fromUtf8("R\u00e9union des d\u00e9l\u00e9gu\u00e9s ").repeated(40)},
        {"one word too long for a line", QStringLiteral("x").repeated(300)},
        {"an ASCII subject that looks like an encoded word", QStringLiteral("=?UTF-8?B?SGk=?=")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TMailMessage message;
        message.from = "office@local.example.org";
        message.to = to;
        message.subject = c.subject;
        message.body = "Body";
        const QByteArray text = message.Render();
        ExpectShortHeaderLines(text);
        const QByteArray head = HeaderBlock(text);
        const QByteArray subject = FieldValue(head, "Subject");
        // Render may choose either form, so the value is decoded only if it starts as an encoded
        // word. In both cases it must equal the subject that was given.
        EXPECT_EQ(subject.startsWith("=?UTF-8?B?") ? DecodeWords(subject) : QString::fromLatin1(subject), c.subject);
        // Splitting at comma and blank works only if folding keeps the blank after each comma, so
        // this also catches lost or doubled blanks.
        const QStringList readTo = QString::fromLatin1(FieldValue(head, "To")).split(QStringLiteral(", "));
        EXPECT_EQ(readTo, to);
    }
}

}  // namespace
