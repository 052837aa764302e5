// The charge template of each user, kept as JSON in the user's data folder under a file name made from
// the login id. Templates of the earlier binary format cannot be read: the template starts empty and
// the user is told so once.
#include "dues/edition/ORVUEXPDuesActivityData.h"

#include "dues/activity/DuesFields.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

using namespace dues;

namespace {

const QString kFormat = QStringLiteral("OstrivoChargeTemplate");
const QString kSuffix = QStringLiteral("_ChargeTemplate.json");
const QString kOldSuffix = QStringLiteral("_ChargeTemplate.cds");

// Lower case is not in the set because the caller has already raised the id to upper case. The
// percent sign is left out too: it introduces an encoded byte, so one typed in a login id must
// itself be encoded, as %25, or two ids could share a file name.
bool SafeNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// Without a callback the id is empty, which GetChargeTemplateFileName turns into "no file".
QString CurrentLoginId(const std::function<QString()>& currentUser) {
    return currentUser ? currentUser().trimmed() : QString();
}

}  // namespace

// Ids that differ only in case or outer blanks give the same name, so they share one template.
QString TORVUEXPDuesActivityDataForm::ChargeTemplateFileNameFor(const QString& loginId) {
    const QByteArray bytes = loginId.trimmed().toUpper().toUtf8();
    QString name;
    for (char c : bytes) {
        // Works on UTF-8 bytes, not characters: "ada.b" becomes ADA%2EB, and an accented capital
        // such as É becomes the two groups %C3%89. The uchar cast keeps bytes above 127 from
        // turning negative before they are written as hex.
        if (SafeNameCharacter(c))
            name += QLatin1Char(c);
        else
            name += QStringLiteral("%%1").arg(uchar(c), 2, 16, QLatin1Char('0')).toUpper();
    }
    return name;
}

// An empty result means there is nowhere to keep a template; opening and saving both take it as a
// reason to skip the file.
QString TORVUEXPDuesActivityDataForm::GetChargeTemplateFileName() {
    const QString folder = UserDataFolder ? UserDataFolder() : QString();
    const QString name = ChargeTemplateFileNameFor(CurrentLoginId(CurrentUser));
    if (folder.isEmpty() || name.isEmpty())
        return {};
    return QDir(folder).filePath(name + kSuffix);
}

void TORVUEXPDuesActivityDataForm::OpenTemplateFile() {
    const QString file = GetChargeTemplateFileName();
    // Opening again for the same user and folder keeps the rows in memory, unsaved edits included.
    // A changed login or folder gives another path and falls through to a full reload.
    if (TemplateCDS.Active() && file == templateFile_)
        return;
    if (TemplateCDS.Active())
        TemplateCDS.Close();
    TCustORVUDuesActivityDataForm::OpenTemplateFile();
    // Remembered before the file is read, so a missing or unreadable file is not tried again, nor
    // its message repeated, while the data set stays open.
    templateFile_ = file;
    if (file.isEmpty())
        return;
    QFile source(file);
    if (!source.exists()) {
        // Swaps only the suffix: ADA_ChargeTemplate.json is looked for as ADA_ChargeTemplate.cds.
        // The path is remembered once reported, so each user's old file is mentioned a single
        // time.
        const QString old = file.left(file.size() - kSuffix.size()) + kOldSuffix;
        if (QFileInfo::exists(old) && !oldTemplatesReported_.contains(old)) {
            oldTemplatesReported_ << old;
            Tell(TDuesNote::Information, QStringLiteral("Your charge template was saved by an earlier version and cannot be "
                                                        "read here. The template starts empty; save it again."));
        }
        return;
    }
    // When the file cannot be opened, error stays at NoError; the empty root then fails the Format
    // test below, so that case ends in the same warning as broken JSON.
    QJsonParseError error{};
    const QJsonDocument document =
        source.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(source.readAll(), &error) : QJsonDocument();
    const QJsonObject root = document.object();
    if (error.error != QJsonParseError::NoError || root.value(QStringLiteral("Format")).toString() != kFormat) {
        Tell(TDuesNote::Warning, QStringLiteral("Your charge template could not be read; the template starts empty."));
        return;
    }
    const bool filtered = TemplateCDS.Filtered();
    TemplateCDS.SetFiltered(false);
    for (const QJsonValue& value : root.value(QStringLiteral("Rows")).toArray()) {
        const QJsonObject row = value.toObject();
        TemplateCDS.Append();
        // Driven by the data set's fields, not by the keys in the file: a key with no matching
        // field is ignored, and a field with no key is left as Append made it.
        for (TField* field : TemplateCDS.DataFields()) {
            const QJsonValue stored = row.value(field->FieldName());
            if (stored.isUndefined() || stored.isNull())
                continue;
            // These type branches must match those of SaveTemplateFile. A type handled specially
            // on one side only would be written in one form and read in another.
            if (field->DataType() == TFieldType::ftDate)
                field->SetAsDate(QDate::fromString(stored.toString(), Qt::ISODate));
            else if (field->DataType() == TFieldType::ftString)
                field->SetAsString(stored.toString());
            else if (field->DataType() == TFieldType::ftInteger)
                field->SetAsInteger(stored.toInt());
            else
                field->SetAsFloat(stored.toDouble());
        }
        TemplateCDS.Post();
    }
    TemplateCDS.SetFiltered(filtered);
    TemplateCDS.First();
}

void TORVUEXPDuesActivityDataForm::SaveTemplateFile() {
    TCustORVUDuesActivityDataForm::SaveTemplateFile();
    const QString file = GetChargeTemplateFileName();
    if (file.isEmpty() || !TemplateCDS.Active())
        return;
    QJsonArray rows;
    const bool filtered = TemplateCDS.Filtered();
    // The filter is lifted because the loop sees only the rows it lets through; hidden rows would
    // otherwise be missing from the file.
    TemplateCDS.SetFiltered(false);
    for (TemplateCDS.First(); !TemplateCDS.Eof(); TemplateCDS.Next()) {
        QJsonObject row;
        for (TField* field : TemplateCDS.DataFields()) {
            // Nulls are left out instead of written as 0 or an empty text, so that loading can
            // tell them from real values.
            if (field->IsNull())
                continue;
            if (field->DataType() == TFieldType::ftDate)
                row.insert(field->FieldName(), field->AsDate().toString(Qt::ISODate));
            else if (field->DataType() == TFieldType::ftString)
                row.insert(field->FieldName(), field->AsString());
            else if (field->DataType() == TFieldType::ftInteger)
                row.insert(field->FieldName(), field->AsInteger());
            else
                row.insert(field->FieldName(), field->AsFloat());
        }
        rows.append(row);
    }
    TemplateCDS.SetFiltered(filtered);
    TemplateCDS.First();
    // QSaveFile does not create folders, and the user's data folder may not exist at the first
    // save.
    QDir().mkpath(QFileInfo(file).absolutePath());
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // save leaves the previous template intact.
    QSaveFile target(file);
    const QJsonObject root{{QStringLiteral("Format"), kFormat}, {QStringLiteral("Version"), 1}, {QStringLiteral("Rows"), rows}};
    if (!target.open(QIODevice::WriteOnly) || target.write(QJsonDocument(root).toJson()) < 0 || !target.commit()) {
        Tell(TDuesNote::Warning, QStringLiteral("The charge template could not be saved to ") + file + QLatin1Char('.'));
        return;
    }
    // Reached only after a successful commit; from here OpenTemplateFile treats the rows in memory
    // as those of this file.
    templateFile_ = file;
}
