#include "platform/ini/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>
#include <cerrno>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace {

enum class TLineKind { Other, Section, Entry };

struct TIniLine {
    QString raw;
    TLineKind kind = TLineKind::Other;
    QString name;   // section name or key, blanks trimmed
    QString value;  // entries only, blanks trimmed
    QString eol;    // the line's own ending as read; empty for a new line, which takes the file's
};

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

// Windows drops spaces and tabs around names and values, nothing else.
QString TrimBlanks(QStringView text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.mid(begin, end - begin).toString();
}

TIniLine ParseLine(const QString& raw) {
    TIniLine line;
    line.raw = raw;
    const QString text = TrimBlanks(raw);
    if (text.isEmpty() || text.startsWith(u';'))
        return line;
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        if (close > 0) {
            line.kind = TLineKind::Section;
            line.name = TrimBlanks(QStringView(text).mid(1, close - 1));
        }
        return line;
    }
    const qsizetype eq = text.indexOf(u'=');
    if (eq > 0) {
        line.name = TrimBlanks(QStringView(text).left(eq));
        if (!line.name.isEmpty()) {
            line.kind = TLineKind::Entry;
            line.value = TrimBlanks(QStringView(text).mid(eq + 1));
        }
    }
    return line;
}

TIniLine MakeEntry(const QString& ident, const QString& value) {
    return ParseLine(ident + u'=' + value);
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool HasLineBreak(const QString& text) { return text.contains(u'\n') || text.contains(u'\r'); }

// The control characters the reader takes for a damaged file (all but tab, CR, LF and form feed):
// written, one would make the whole file unreadable.
bool HasNonTextCharacter(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 32 && c != u'\t' && c != u'\r' && c != u'\n' && c != u'\f')
            return true;
    return false;
}

std::optional<int> ParseIniInteger(const QString& text) {
    QString hex;
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X'))
        hex = text.mid(2);
    else if (text.size() > 1 && text[0] == u'$')
        hex = text.mid(1);
    if (!hex.isNull()) {
        if (hex.size() > 8)
            return std::nullopt;
        bool ok = false;
        const uint bits = hex.toUInt(&ok, 16);
        if (!ok || hex.startsWith(u'+') || hex.startsWith(u'-'))
            return std::nullopt;
        return static_cast<int>(bits);
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!(c.isDigit() && c.unicode() < 128) && !(i == 0 && (c == u'-' || c == u'+')))
            return std::nullopt;
    }
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

constexpr const char* kDateFormat = "MM/dd/yyyy";
constexpr const char* kTimeFormat = "hh:mm:ss";

QDate ParseIniDate(const QString& text) {
    for (const char* format : {kDateFormat, "M/d/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(text, QString::fromLatin1(format));
        if (d.isValid())
            return d;
    }
    return {};
}

QTime ParseIniTime(const QString& text) {
    for (const char* format : {kTimeFormat, "h:mm:ss", "hh:mm", "h:mm", "hh:mm:ss.zzz"}) {
        const QTime t = QTime::fromString(text, QString::fromLatin1(format));
        if (t.isValid())
            return t;
    }
    return {};
}

// Writers of one file, in this process or another, take turns: each re-reads the file under the lock
// and changes only its own lines, so that no writer's keys are lost to another's rewrite. The lock is
// on the file's folder, since the file itself is replaced by each write.
class TWriteLock {
public:
    explicit TWriteLock(const QString& fileName) {
        const QByteArray folder = QFile::encodeName(QFileInfo(fileName).absolutePath());
        fd_ = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // Without a folder there is nothing to lock; the write itself then fails and says so.
        if (fd_ >= 0)
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~TWriteLock() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    TWriteLock(const TWriteLock&) = delete;
    TWriteLock& operator=(const TWriteLock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace

struct TIniFile::Content {
    std::vector<TIniLine> lines;
    bool bom = false;
    bool latin1 = false;
    QString eol = QStringLiteral("\n");

    // Index of the first header of the section, or -1.
    qsizetype FindSection(const QString& section) const {
        const QString name = TrimBlanks(section);
        for (qsizetype i = 0; i < qsizetype(lines.size()); ++i)
            if (lines[i].kind == TLineKind::Section && SameName(lines[i].name, name))
                return i;
        return -1;
    }
    // One past the last line of the section whose header is at `header`.
    qsizetype SectionEnd(qsizetype header) const {
        qsizetype i = header + 1;
        while (i < qsizetype(lines.size()) && lines[i].kind != TLineKind::Section) ++i;
        return i;
    }
    qsizetype FindEntry(qsizetype header, const QString& ident) const {
        if (header < 0)
            return -1;
        const QString name = TrimBlanks(ident);
        const qsizetype end = SectionEnd(header);
        for (qsizetype i = header + 1; i < end; ++i)
            if (lines[i].kind == TLineKind::Entry && SameName(lines[i].name, name))
                return i;
        return -1;
    }
    qsizetype FindEntry(const QString& section, const QString& ident) const {
        return FindEntry(FindSection(section), ident);
    }
};

TIniFile::TIniFile(const QString& fileName) : fileName_(fileName) {}
TIniFile::~TIniFile() = default;

// The file is read afresh for every call: a modification time and size do not tell two quick writes
// of one length apart, and a stale copy would give old values and write them back over others'.
const TIniFile::Content& TIniFile::Loaded() const {
    auto content = std::make_unique<Content>();
    if (QFileInfo::exists(fileName_)) {
        // A file that is there but cannot be read is not an empty file: reading it as one would give
        // defaults for what it holds, and the next write would replace it with those alone.
        QFile file(fileName_);
        if (!file.open(QIODevice::ReadOnly))
            throw EIniFileError(QStringLiteral("The INI file \"%1\" exists but cannot be read (%2). It is left as it "
                                               "is; check that this user may read it.")
                                    .arg(fileName_, file.errorString()));
        QByteArray data = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw EIniFileError(QStringLiteral("The INI file \"%1\" could not be read (%2). It is left as it is.")
                                    .arg(fileName_, file.errorString()));
        if (data.startsWith("\xEF\xBB\xBF")) {
            content->bom = true;
            data.remove(0, 3);
        }
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8(data);
        if (utf8.hasError()) {
            content->latin1 = true;
            text = QString::fromLatin1(data);
        }
        // Bytes that are no text (a NUL, other control characters) mean a damaged or foreign file: read
        // as INI its sections would go unseen, and the next write would add to the damage.
        for (qsizetype i = 0, line = 1; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            if (c == u'\n')
                ++line;
            else if (c < 32 && c != u'\t' && c != u'\r' && c != u'\f')
                throw EIniFileError(QStringLiteral("The INI file \"%1\" holds bytes that are not text (line %2). It is "
                                                   "not read as settings and left as it is; restore it or remove it.")
                                        .arg(fileName_)
                                        .arg(line));
        }
        const qsizetype firstBreak = text.indexOf(u'\n');
        if (firstBreak > 0 && text[firstBreak - 1] == u'\r')
            content->eol = QStringLiteral("\r\n");
        QStringList rawLines = text.split(u'\n');
        const bool lastEnded = !rawLines.isEmpty() && rawLines.last().isEmpty();
        if (lastEnded)
            rawLines.removeLast();
        content->lines.reserve(rawLines.size());
        for (qsizetype i = 0; i < rawLines.size(); ++i) {
            QString& raw = rawLines[i];
            const bool ended = i + 1 < rawLines.size() || lastEnded;
            const bool cr = raw.endsWith(u'\r');
            if (cr)
                raw.chop(1);
            TIniLine line = ParseLine(raw);
            // Each line keeps its ending when the file is rewritten.
            if (ended)
                line.eol = cr ? QStringLiteral("\r\n") : QStringLiteral("\n");
            content->lines.push_back(std::move(line));
        }
    }
    content_ = std::move(content);
    return *content_;
}

TIniFile::Content& TIniFile::LoadedForWrite() {
    Loaded();
    return *content_;
}

void TIniFile::Save(Content& content) {
    QString text;
    for (const TIniLine& line : content.lines) {
        text += line.raw;
        text += line.eol.isEmpty() ? content.eol : line.eol;
    }
    // A value outside Latin-1 cannot go into a Latin-1 file; the whole text moves to UTF-8 instead.
    bool latin1 = content.latin1;
    if (latin1)
        for (QChar c : text)
            if (c.unicode() > 0xFF) {
                latin1 = false;
                break;
            }
    QByteArray bytes = latin1 ? text.toLatin1() : text.toUtf8();
    if (content.bom)
        bytes.prepend("\xEF\xBB\xBF");

    QSaveFile file(fileName_);
    // A file that may be changed in a folder that may not (a shared folder) is written in place.
    file.setDirectWriteFallback(true);
    const auto fail = [&](const QString& reason) {
        throw EIniFileError(QStringLiteral("Could not write the INI file \"%1\": %2").arg(fileName_, reason));
    };
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString());
    // The commit does not notice every failed flush: a full disk would leave an empty file reported as
    // saved. The data are flushed and synced here, and a failure drops the new file, keeping the old.
    if (file.write(bytes) != bytes.size() || !file.flush())
        fail(file.errorString());
    if (::fsync(file.handle()) != 0)
        fail(QString::fromLocal8Bit(std::strerror(errno)));
    if (!file.commit())
        fail(file.errorString());

    content.latin1 = latin1;
}

QString TIniFile::ReadString(const QString& section, const QString& ident, const QString& defaultValue) const {
    const Content& c = Loaded();
    const qsizetype i = c.FindEntry(section, ident);
    return i < 0 ? defaultValue : c.lines[i].value;
}

int TIniFile::ReadInteger(const QString& section, const QString& ident, int defaultValue) const {
    return ParseIniInteger(ReadString(section, ident, QString())).value_or(defaultValue);
}

bool TIniFile::ReadBool(const QString& section, const QString& ident, bool defaultValue) const {
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(const QString& section, const QString& ident, double defaultValue) const {
    bool ok = false;
    const double value = QLocale::c().toDouble(ReadString(section, ident, QString()), &ok);
    return ok ? value : defaultValue;
}

QDate TIniFile::ReadDate(const QString& section, const QString& ident, const QDate& defaultValue) const {
    const QDate d = ParseIniDate(ReadString(section, ident, QString()));
    return d.isValid() ? d : defaultValue;
}

QTime TIniFile::ReadTime(const QString& section, const QString& ident, const QTime& defaultValue) const {
    const QTime t = ParseIniTime(ReadString(section, ident, QString()));
    return t.isValid() ? t : defaultValue;
}

QDateTime TIniFile::ReadDateTime(const QString& section, const QString& ident,
                                 const QDateTime& defaultValue) const {
    const QString text = ReadString(section, ident, QString());
    const qsizetype blank = text.indexOf(u' ');
    const QDate d = ParseIniDate(blank < 0 ? text : text.left(blank));
    if (!d.isValid())
        return defaultValue;
    if (blank < 0)
        return QDateTime(d, QTime(0, 0), Qt::UTC);
    const QTime t = ParseIniTime(TrimBlanks(QStringView(text).mid(blank + 1)));
    return t.isValid() ? QDateTime(d, t, Qt::UTC) : defaultValue;
}

void TIniFile::WriteString(const QString& section, const QString& ident, const QString& value) {
    const QString sectionName = TrimBlanks(section);
    const QString key = TrimBlanks(ident);
    const auto refuse = [&](const char* what) {
        throw EIniFileError(QStringLiteral("The %1 cannot be written to the INI file \"%2\" (section \"%3\", key \"%4\")")
                                .arg(QString::fromLatin1(what), fileName_, section, ident));
    };
    if (sectionName.isEmpty() || HasLineBreak(section) || HasNonTextCharacter(section) || sectionName.contains(u']'))
        refuse("section name");
    if (key.isEmpty() || HasLineBreak(ident) || HasNonTextCharacter(ident) || key.contains(u'=') || key.startsWith(u';') ||
        key.startsWith(u'['))
        refuse("key name");
    if (HasLineBreak(value))
        refuse("value (it holds a line break)");
    if (HasNonTextCharacter(value))
        refuse("value (it holds a control character such as NUL, which a settings file cannot carry)");
    // The reader drops blanks around a value, as every other reader of these files does.
    if (!value.isEmpty() && (IsBlank(value.front()) || IsBlank(value.back())))
        refuse("value (it begins or ends with a blank, which would not be read back)");

    const TWriteLock lock(fileName_);
    Content updated = LoadedForWrite();
    const qsizetype header = updated.FindSection(sectionName);
    if (header < 0) {
        if (!updated.lines.empty() && !TrimBlanks(updated.lines.back().raw).isEmpty())
            updated.lines.push_back(TIniLine{});
        updated.lines.push_back(ParseLine(u'[' + sectionName + u']'));
        updated.lines.push_back(MakeEntry(key, value));
    } else if (const qsizetype entry = updated.FindEntry(header, key); entry >= 0) {
        // The key keeps its spelling in the file.
        TIniLine replaced = MakeEntry(updated.lines[entry].name, value);
        replaced.eol = updated.lines[entry].eol;
        updated.lines[entry] = std::move(replaced);
    } else {
        qsizetype insertAt = header + 1;
        const qsizetype end = updated.SectionEnd(header);
        for (qsizetype i = header + 1; i < end; ++i)
            if (updated.lines[i].kind == TLineKind::Entry)
                insertAt = i + 1;
        updated.lines.insert(updated.lines.begin() + insertAt, MakeEntry(key, value));
    }
    Save(updated);
    *content_ = std::move(updated);
}

void TIniFile::WriteInteger(const QString& section, const QString& ident, int value) {
    WriteString(section, ident, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& ident, bool value) {
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::WriteFloat(const QString& section, const QString& ident, double value) {
    WriteString(section, ident, QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest));
}

void TIniFile::WriteDate(const QString& section, const QString& ident, const QDate& value) {
    WriteString(section, ident, value.toString(QString::fromLatin1(kDateFormat)));
}

void TIniFile::WriteTime(const QString& section, const QString& ident, const QTime& value) {
    WriteString(section, ident, value.toString(QString::fromLatin1(kTimeFormat)));
}

void TIniFile::WriteDateTime(const QString& section, const QString& ident, const QDateTime& value) {
    WriteString(section, ident,
                value.date().toString(QString::fromLatin1(kDateFormat)) + u' ' +
                    value.time().toString(QString::fromLatin1(kTimeFormat)));
}

// The first line of each key of the section, in file order. Works on one loaded content, so that a
// caller never mixes two versions of the file (a reload frees the content it replaces).
static std::vector<qsizetype> FirstEntriesOfSection(const std::vector<TIniLine>& lines, qsizetype header,
                                                    qsizetype end) {
    std::vector<qsizetype> entries;
    if (header < 0)
        return entries;
    QStringList seen;
    for (qsizetype i = header + 1; i < end; ++i)
        if (lines[i].kind == TLineKind::Entry && !seen.contains(lines[i].name, Qt::CaseInsensitive)) {
            seen << lines[i].name;
            entries.push_back(i);
        }
    return entries;
}

QStringList TIniFile::ReadSection(const QString& section) const {
    const Content& c = Loaded();
    const qsizetype header = c.FindSection(section);
    QStringList names;
    for (qsizetype i : FirstEntriesOfSection(c.lines, header, header < 0 ? 0 : c.SectionEnd(header)))
        names << c.lines[i].name;
    return names;
}

QStringList TIniFile::ReadSections() const {
    QStringList names;
    for (const TIniLine& line : Loaded().lines)
        if (line.kind == TLineKind::Section && !names.contains(line.name, Qt::CaseInsensitive))
            names << line.name;
    return names;
}

QStringList TIniFile::ReadSectionValues(const QString& section) const {
    const Content& c = Loaded();
    const qsizetype header = c.FindSection(section);
    QStringList result;
    for (qsizetype i : FirstEntriesOfSection(c.lines, header, header < 0 ? 0 : c.SectionEnd(header)))
        result << c.lines[i].name + u'=' + c.lines[i].value;
    return result;
}

bool TIniFile::SectionExists(const QString& section) const { return !ReadSection(section).isEmpty(); }

bool TIniFile::ValueExists(const QString& section, const QString& ident) const {
    return Loaded().FindEntry(section, ident) >= 0;
}

void TIniFile::EraseSection(const QString& section) {
    const TWriteLock lock(fileName_);
    Content updated = LoadedForWrite();
    bool changed = false;
    for (qsizetype header; (header = updated.FindSection(section)) >= 0;) {
        updated.lines.erase(updated.lines.begin() + header, updated.lines.begin() + updated.SectionEnd(header));
        changed = true;
    }
    if (!changed)
        return;
    Save(updated);
    *content_ = std::move(updated);
}

void TIniFile::DeleteKey(const QString& section, const QString& ident) {
    const TWriteLock lock(fileName_);
    Content updated = LoadedForWrite();
    const qsizetype header = updated.FindSection(section);
    bool changed = false;
    for (qsizetype entry; (entry = updated.FindEntry(header, ident)) >= 0;) {
        updated.lines.erase(updated.lines.begin() + entry);
        changed = true;
    }
    if (!changed)
        return;
    Save(updated);
    *content_ = std::move(updated);
}
