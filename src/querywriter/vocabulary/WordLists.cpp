/*
 * Reads word lists from binary Qt resources and builds a keyword table from one of them. The
 * loader walks the records in sequence, either collecting every word or stopping at one id. The
 * table is made on first use and then shared by the lookups by position and by word. A keyword's
 * position therefore follows from the record order in the resource and the order of the words
 * appended in code.
 */
#include "querywriter/vocabulary/WordLists.h"

#include "querywriter/vocabulary/MessageBoxes.h"
#include "querywriter/vocabulary/mpqTypes.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>

namespace {

QString ResourcePath(const QString& name) { return QStringLiteral(":/querywriter/words/") + name.toUpper() + QStringLiteral(".bin"); }

QString Ansi(const QByteArray& bytes) {
    // Latin-1 stands in where Qt has no Windows-1252 decoder; the two differ only for bytes 0x80
    // to 0x9F.
    QStringDecoder decoder("Windows-1252");
    return decoder.isValid() ? decoder.decode(bytes) : QString::fromLatin1(bytes);
}

}  // namespace

// A record is a two-byte id with the low byte first, a length byte and that many bytes of text; id
// 0 ends the list. The bytes 05 00 02 4F 52 are word 5, "OR". When a list is given, `wordNumber`
// and `word` are ignored.
void LoadWordList(const QString& resourceName, int wordNumber, QStringList* list, QString* word) {
    QFile file(ResourcePath(resourceName));
    if (!file.exists())
        throw EmpqError(QStringLiteral("Error: Cannot find string resource [%1]").arg(resourceName));
    if (!file.open(QIODevice::ReadOnly))
        throw EmpqError(QStringLiteral("Error: Cannot load string resource [%1]").arg(resourceName));
    const QByteArray data = file.readAll();
    QString found;
    bool foundIt = false;
    try {
        qsizetype at = 0;
        for (;;) {
            if (at + 2 > data.size())
                throw EmpqError(QStringLiteral("Error: String resource [%1] ends without its last record").arg(resourceName));
            const int id = quint8(data[at]) | (quint8(data[at + 1]) << 8);
            at += 2;
            if (id == 0)
                break;
            if (at + 1 > data.size())
                throw EmpqError(QStringLiteral("Error: String resource [%1] ends without its last record").arg(resourceName));
            const int length = quint8(data[at]);
            ++at;
            if (at + length > data.size())
                throw EmpqError(QStringLiteral("Error: String resource [%1] ends without its last record").arg(resourceName));
            const QString text = Ansi(data.mid(at, length));
            at += length;
            if (list)
                list->append(text);
            else if (id == wordNumber) {
                found = text;
                foundIt = true;
                break;
            }
        }
    } catch (const EmpqError& e) {
        // The error is shown and not passed on, so a caller asking for a single word gets no
        // exception here and finds its string as it was.
        MessageDlgOnTop(e.Message(), mtError, TMsgDlgButtons(mbOK));
        return;
    }
    if (list)
        return;
    if (!foundIt || found.isEmpty())
        throw EmpqError(QStringLiteral("Error: String [%1] does not exist in resource [%2]").arg(wordNumber).arg(resourceName));
    if (word)
        *word = found;
}

namespace {

// `words` leads from position to text and `reserved` from upper-case text back to position.
// QHash::insert replaces an entry, so a word occurring twice is found at its later position. Words
// from position 364 on are not entered.
struct KeywordTable {
    QStringList words;
    QHash<QString, int> reserved;  // upper-case words of two or more characters (and the letters)
};

const KeywordTable& Table() {
    static const KeywordTable table = [] {
        KeywordTable t;
        LoadWordList(QString::fromLatin1(kKeywordsResource), 0, &t.words, nullptr);
        // The kw constants 364 to 379 index these words in this order, which fits only when the
        // resource has delivered exactly 364 words before them.
        t.words << QStringLiteral("@BLANK") << QStringLiteral("@NULL") << QStringLiteral("@BLANK_OR_NULL")
                << QStringLiteral("IS DISTINCT FROM") << QStringLiteral("IS NOT DISTINCT FROM")
                << QStringLiteral("@FIELD(") << QStringLiteral("@LITERAL(") << QStringLiteral("CUSTOM: ")
                << QStringLiteral("TOMORROW") << QStringLiteral("YESTERDAY") << QStringLiteral("NOT CONTAINING")
                << QStringLiteral("STARTING WITH") << QStringLiteral("NOT STARTING WITH")
                << QStringLiteral("SIMILAR TO") << QStringLiteral("NOT SIMILAR TO") << QStringLiteral("@EMPTY");
        // The reserved words are the resource's words that are not one-character symbols.
        for (int i = 0; i < 364 && i < t.words.size(); ++i)
            if (t.words.at(i).size() > 1)
                t.reserved.insert(t.words.at(i).toUpper(), i);
        return t;
    }();
    return table;
}

}  // namespace

const QStringList& Keywords() { return Table().words; }

const QString& Keyword(int position) {
    // The function returns a reference, so a position out of range needs an empty string that
    // outlives the call.
    static const QString none;
    const QStringList& words = Table().words;
    return position >= 0 && position < words.size() ? words.at(position) : none;
}

int ReservedWordPosition(QStringView word) {
    return Table().reserved.value(word.toString().toUpper(), -1);
}
