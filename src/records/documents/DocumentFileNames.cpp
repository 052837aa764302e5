/*
 * Works out the names documents are stored under, as string work plus existence checks on the
 * disk. DocumentNamePrefix picks the record's fields by the owner key, joins them and passes the
 * result through CleanDocumentFileName. The two searches for a free name put the folder through
 * WithTrailingSeparator and test one candidate after another. They create and reserve nothing, so
 * a name is free only as of the moment it was tested.
 */
#include "records/documents/DocumentFileNames.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace records::documents {

namespace {

bool NotAllowedInFileName(QChar c) {
    static const QString kForbidden = QStringLiteral("\"*/:<>?\\|");
    return c.unicode() < 0x20 || c.unicode() == 0x7f || kForbidden.contains(c);
}

// The non-empty values of the record's fields, joined by single blanks.
QString JoinFields(const TDataSet* master, const QStringList& names) {
    QStringList parts;
    for (const QString& name : names) {
        // A null master counts as a record without fields, so the joined text is then empty.
        const TField* field = master ? master->FindField(name) : nullptr;
        if (!field)
            continue;
        const QString value = field->AsString();
        if (!value.isEmpty())
            parts << value;
    }
    return parts.join(u' ');
}

QString TrimLeft(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    return text.mid(start);
}

} // namespace

QString CleanDocumentFileName(const QString& text, int maxLength) {
    QString cleaned;
    cleaned.reserve(text.size());
    for (QChar c : text)
        if (!NotAllowedInFileName(c))
            cleaned.append(c);
    // The cut comes after the cleaning, so dropped characters do not use up length: "a/b:c" cut to
    // 3 gives "abc". A negative length must become 0 because QString::left returns the whole text
    // for it.
    cleaned = cleaned.left(qMax(0, maxLength));
    // Tested last because cleaning and cutting can produce these names: "..x" cut to 2 is "..".
    if (cleaned == QLatin1String(".") || cleaned == QLatin1String(".."))
        return {};
    return cleaned;
}

QString DocumentNamePrefix(const TDocumentNamePrefixSource& source) {
    const QString key = source.keyFieldName.toUpper();
    QString prefix;
    if (key == QLatin1String("MEMBER_TABLE_ID")) {
        // The tag is tested before skipPrefix, so tag 134 gets its prefix even when skipPrefix is
        // set.
        if (source.tag == 134)
            prefix = JoinFields(source.master, {QStringLiteral("LAST_NAME_MIXED"), QStringLiteral("CARD_NUMBER")});
        else if (!source.skipPrefix) {
            prefix = JoinFields(source.master, {QStringLiteral("LAST_NAME_MIXED"), QStringLiteral("FIRST_NAME_MIXED"),
                                                QStringLiteral("MI")});
            // The plain name fields are tried only when all three fields above are missing or
            // empty.
            if (prefix.isEmpty())
                prefix = JoinFields(source.master,
                                    {QStringLiteral("LAST_NAME"), QStringLiteral("FIRST_NAME"), QStringLiteral("MI")});
        }
    } else if (key == QLatin1String("EMPLOYER_CODE") || key == QLatin1String("JOB_REQUEST_TABLE_ID")) {
        prefix = JoinFields(source.master, {QStringLiteral("EMPLOYER_NAME")});
    } else if (key == QLatin1String("PROJECT_ID")) {
        prefix = JoinFields(source.master, {QStringLiteral("PROJECT_NAME"), QStringLiteral("PROJECT_CODE"),
                                            QStringLiteral("PROJECT_NUMBER")});
    } else if (key == QLatin1String("GRIEVANCE_TABLE_ID")) {
        prefix = JoinFields(source.master, {QStringLiteral("LAST_NAME"), QStringLiteral("FIRST_NAME"),
                                            QStringLiteral("MI"), QStringLiteral("GRIEVANCE_CODE")});
    } else {
        prefix = JoinFields(source.master, {QStringLiteral("LAST_NAME"), QStringLiteral("FIRST_NAME"), QStringLiteral("MI")});
    }
    return TrimLeft(CleanDocumentFileName(prefix, source.fileNameLength));
}

// With length 12 and ".pdf" the room is 8, so a taken "contract" becomes "contra_1". The name
// stays shortened from one n to the next, which works because the suffix never gets shorter.
QString UniqueDocumentFileName(const QString& storagePath, bool directoryPresent, const QString& value,
                               const QString& extension, int fileNameLength) {
    if (!directoryPresent)
        return value;
    const int room = fileNameLength - int(extension.size());
    QString name = value;
    // A value that already carries the extension loses it, in whatever case, so that it is not
    // doubled when the caller appends it: "Plan.PDF" with ".pdf" gives "Plan".
    if (!extension.isEmpty() && name.endsWith(extension, Qt::CaseInsensitive)) {
        name.chop(extension.size());
        name = name.left(qMax(0, room));
    }
    const QString folder = WithTrailingSeparator(storagePath);
    if (!QFileInfo::exists(folder + name + extension))
        return name;
    for (int n = 1;; ++n) {
        const QString suffix = u'_' + QString::number(n);
        while (!name.isEmpty() && name.size() + suffix.size() > room)
            name.chop(1);
        if (!QFileInfo::exists(folder + name + suffix + extension))
            return name + suffix;
    }
}

std::optional<QString> FreeStoredFileName(const QString& folder, const QString& fileName) {
    const QString path = WithTrailingSeparator(folder);
    if (!QFileInfo::exists(path + fileName))
        return fileName;
    const QFileInfo info(fileName);
    const QString suffix = info.suffix();
    // Only the part after the last dot counts as the extension, and the extra 1 takes off the dot:
    // a taken "plan.tar.gz" becomes "plan.tar_1.gz".
    const QString base = suffix.isEmpty() ? fileName : fileName.left(fileName.size() - suffix.size() - 1);
    const QString extension = suffix.isEmpty() ? QString() : u'.' + suffix;
    for (int n = 1; n <= 10; ++n) {
        const QString candidate = base + u'_' + QString::number(n) + extension;
        if (!QFileInfo::exists(path + candidate))
            return candidate;
    }
    return std::nullopt;
}

QString WithTrailingSeparator(const QString& folder) {
    // Empty must stay empty: a lone "/" would name the root folder, and callers could no longer
    // tell that no folder is set.
    if (folder.isEmpty() || folder.endsWith(u'/'))
        return folder;
    return folder + u'/';
}

} // namespace records::documents
