/*
 * Builds a database from a folder of SQL scripts. Each script is read, given a kind from its first
 * statement and sorted by kind, folder and file name, then moved where its requires lines ask for
 * it. The ordered scripts are split into statements and run through one batching object, which
 * decides when to commit. CreateDatabase orders the scripts once before it makes the file, then
 * runs them, writes the seed rows, and removes the new database again if a step fails. Script and
 * statement failures are reported as TSchemaError with the file path and, for a statement, its
 * line.
 */
#include "db/schema/SchemaBuilder.h"
#include "db/fb/FbAttachment.h"
#include "db/fb/FbError.h"
#include "db/fb/FbStatement.h"
#include "db/fb/FbTransaction.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <map>

namespace {

const QString kSampleFolder = QStringLiteral("sample");

QString ReadScript(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TSchemaError(QStringLiteral("%1: cannot read the script: %2").arg(path, file.errorString()), path);
    return QString::fromUtf8(file.readAll());
}

// Collects the names from every requires line of a script: "-- requires: customer, Orders" gives
// CUSTOMER and ORDERS. Upper case matters, because the names are compared with objectName, which
// ScanFolder makes upper case too. A script without such a line gives an empty list.
QStringList RequiresOf(const QString& text) {
    static const QRegularExpression line(QStringLiteral("^\\s*--\\s*requires\\s*:(.*)$"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::MultilineOption);
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    QStringList names;
    for (auto it = line.globalMatch(text); it.hasNext();) {
        for (const QString& name : it.next().captured(1).split(separators, Qt::SkipEmptyParts))
            names << name.trimmed().toUpper();
    }
    return names;
}

// isql's own session commands: they configure isql, not the database.
bool IsIsqlSessionCommand(const QString& statement) {
    // Only the listed settings are dropped. Another SET statement, such as SET GENERATOR, does not
    // match and still goes to the engine. The match is anchored at the start, so it relies on
    // SplitStatements having trimmed the text.
    static const QRegularExpression command(
        QStringLiteral("^SET\\s+(SQL\\s+DIALECT|NAMES|AUTODDL|ECHO|BAIL|LIST|WARNINGS)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return command.match(statement).hasMatch();
}

bool IsCommit(const QString& statement) {
    // simplified() turns line breaks and runs of spaces into one space, so COMMIT and WORK may
    // stand on separate lines. COMMIT RETAIN does not match and would be sent to the engine as an
    // ordinary statement.
    static const QRegularExpression commit(QStringLiteral("^COMMIT(\\s+WORK)?$"), QRegularExpression::CaseInsensitiveOption);
    return commit.match(statement.simplified()).hasMatch();
}

QString FirstLine(const QString& statement) { return statement.section(QLatin1Char('\n'), 0, 0).trimmed(); }

// Scripts in their base order, then moved only as far as their requires lines demand.
std::vector<TSchemaScript> OrderByRequirements(std::vector<TSchemaScript> scripts,
                                               const std::map<QString, const TSchemaScript*>& outside) {
    // Maps a name to its index in scripts. When two scripts share an object name the later one
    // takes the entry, so a requires line waits for that one.
    std::map<QString, size_t> byName;
    for (size_t i = 0; i < scripts.size(); ++i)
        byName[scripts[i].objectName] = i;

    std::vector<TSchemaScript> ordered;
    std::vector<bool> placed(scripts.size(), false);
    // A script is ready once the scripts of its own kind that it requires are placed. Requirements
    // of an earlier kind need no test: the input is sorted by kind and the scan starts from the
    // top, so a script of a later kind is reached only when no earlier one is ready, which without
    // a circle means they are all placed.
    auto ready = [&](const TSchemaScript& script) {
        for (const QString& name : script.requiredObjects) {
            auto it = byName.find(name);
            if (it == byName.end())
                continue;   // checked below: an object that runs in an earlier group
            const TSchemaScript& other = scripts[it->second];
            if (other.kind == script.kind && !placed[it->second])
                return false;
        }
        return true;
    };
    // Refuses requirements that no order could meet before any script is placed: a name found
    // neither here nor in outside, or an object of a later kind. The loop below can therefore fail
    // for one reason only, a circle.
    for (const TSchemaScript& script : scripts) {
        for (const QString& name : script.requiredObjects) {
            auto it = byName.find(name);
            if (it == byName.end()) {
                if (!outside.count(name))
                    throw TSchemaError(QStringLiteral("%1: requires %2, which no script of the schema creates")
                                           .arg(script.filePath, name),
                                       script.filePath);
                continue;
            }
            const TSchemaScript& other = scripts[it->second];
            if (int(other.kind) > int(script.kind))
                throw TSchemaError(QStringLiteral("%1: requires %2, which is an object of a kind created later (%3)")
                                       .arg(script.filePath, name, other.filePath),
                                   script.filePath);
        }
    }
    // Each pass places one script or throws, so the loop ends. With A, B, C in base order and A
    // requiring C, the passes place B, then C, then A. A script that requires itself is never
    // ready and ends up in the circle error.
    while (ordered.size() < scripts.size()) {
        bool progress = false;
        for (size_t i = 0; i < scripts.size(); ++i) {
            if (placed[i] || !ready(scripts[i]))
                continue;
            placed[i] = true;
            ordered.push_back(scripts[i]);
            progress = true;
            break;   // restart from the top so the base order wins wherever requirements allow
        }
        if (!progress) {
            // The list holds every script left over, so it also names those that merely wait for a
            // member of the circle.
            QStringList stuck;
            for (size_t i = 0; i < scripts.size(); ++i)
                if (!placed[i])
                    stuck << scripts[i].filePath;
            throw TSchemaError(QStringLiteral("The requires lines of these scripts form a circle: %1")
                                   .arg(stuck.join(QStringLiteral(", "))),
                               stuck.value(0));
        }
    }
    return ordered;
}

}  // namespace

// The text is kept twice: what() gives it as UTF-8 bytes for handlers of std::exception, while
// message_ keeps the QString.
TSchemaError::TSchemaError(const QString& message, const QString& filePath, int line)
    : std::runtime_error(message.toStdString()), message_(message), filePath_(filePath), line_(line) {}

TSchemaBuilder::TSchemaBuilder(const QString& schemaDir)
    : schemaDir_(schemaDir.isEmpty() ? DefaultSchemaDir() : schemaDir) {}

// The environment variable is read on each call and wins over the folder compiled into the
// program; an empty value counts as not set.
QString TSchemaBuilder::DefaultSchemaDir() {
    const QString fromEnvironment = qEnvironmentVariable("OSTRIVO_SCHEMA_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStringLiteral(OSTRIVO_SCHEMA_DIR);
}

// No password is filled in here. The dialect matches the 1 that the statements are prepared with
// further down; in dialect 1 double quotes enclose a string, not an identifier.
FbConnectParams TSchemaBuilder::DefaultParams() {
    FbConnectParams params;
    params.userName = QStringLiteral("SYSDBA");
    params.charSet = QStringLiteral("UTF8");
    params.sqlDialect = 1;
    return params;
}

TSchemaObjectKind TSchemaBuilder::KindOfStatement(const QString& statement) {
    // CREATE OR ALTER has to stand before plain CREATE among the alternatives, or the captured
    // word would be OR and the kind Other. The optional parts are skipped, so CREATE GLOBAL
    // TEMPORARY TABLE gives TABLE and DECLARE EXTERNAL FUNCTION gives FUNCTION. CREATE UNIQUE
    // INDEX captures UNIQUE and falls through to Other, as do ALTER and INSERT.
    static const QRegularExpression head(
        QStringLiteral("^(?:CREATE\\s+OR\\s+ALTER|RECREATE|CREATE|DECLARE)\\s+"
                       "(?:GLOBAL\\s+TEMPORARY\\s+)?(?:EXTERNAL\\s+)?(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = head.match(statement.trimmed());
    if (!match.hasMatch())
        return TSchemaObjectKind::Other;
    const QString word = match.captured(1).toUpper();
    if (word == QLatin1String("DOMAIN") || word == QLatin1String("GENERATOR") || word == QLatin1String("SEQUENCE") ||
        word == QLatin1String("EXCEPTION") || word == QLatin1String("ROLE"))
        return TSchemaObjectKind::Support;
    if (word == QLatin1String("TABLE"))
        return TSchemaObjectKind::Table;
    if (word == QLatin1String("VIEW"))
        return TSchemaObjectKind::View;
    if (word == QLatin1String("PROCEDURE") || word == QLatin1String("FUNCTION") || word == QLatin1String("TRIGGER") ||
        word == QLatin1String("PACKAGE"))
        return TSchemaObjectKind::Code;
    return TSchemaObjectKind::Other;
}

// Walks the text once, character by character, and cuts it at the current terminator. Terminators
// inside comments and quotes do not count, because those are stepped over whole. Comments before a
// statement are left out, while comments within it stay in its text. With "SET TERM ^ ;" the cut
// at the semicolon yields "SET TERM ^", which switches the terminator to ^ so that a procedure
// body may contain semicolons; "SET TERM ; ^" switches it back.
std::vector<TSchemaStatement> TSchemaBuilder::SplitStatements(const QString& text) {
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    std::vector<TSchemaStatement> statements;
    QString terminator = QStringLiteral(";");
    qsizetype start = -1;   // first character of the statement's own text
    int startLine = 0;
    int line = 1;
    const qsizetype n = text.size();

    // Ends the statement that began at start, if there is one; two terminators in a row therefore
    // add nothing. SET TERM and isql's session commands are consumed here and never reach the
    // caller.
    auto finish = [&](qsizetype end) {
        if (start < 0)
            return;
        const QString statement = text.mid(start, end - start).trimmed();
        const int statementLine = startLine;
        // Reset before the early returns below, so that the next statement finds its own start
        // even after a SET TERM or a skipped command.
        start = -1;
        if (statement.isEmpty())
            return;
        const auto term = setTerm.match(statement);
        if (term.hasMatch()) {
            terminator = term.captured(1);
            return;
        }
        if (IsIsqlSessionCommand(statement))
            return;
        statements.push_back({statement, statementLine});
    };

    for (qsizetype i = 0; i < n;) {
        const QChar c = text[i];
        if (c == u'\n') {
            ++line;
            ++i;
            continue;
        }
        // Comments are tested before quotes, so the apostrophe in "-- don't" does not open a
        // literal. The skip stops at the line break and leaves it to the branch above, which
        // counts the line.
        if (c == u'-' && i + 1 < n && text[i + 1] == u'-') {
            while (i < n && text[i] != u'\n')
                ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            i += 2;
            while (i < n && !(text[i] == u'*' && i + 1 < n && text[i + 1] == u'/')) {
                if (text[i] == u'\n')
                    ++line;
                ++i;
            }
            // A comment that is never closed runs to the end of the text; the limit keeps i from
            // passing n.
            i = std::min(n, i + 2);
            continue;
        }
        if (QStringView(text).mid(i, terminator.size()) == terminator) {
            const qsizetype length = terminator.size();   // finish() may switch to a new terminator
            finish(i);
            i += length;
            continue;
        }
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (start < 0) {
            start = i;
            startLine = line;
        }
        if (c == u'\'' || c == u'"') {
            // A quoted literal or identifier; a doubled quote inside is the quote itself.
            ++i;
            while (i < n) {
                if (text[i] == u'\n')
                    ++line;
                if (text[i] == c) {
                    // In 'it''s; ok' the pair after "it" is stepped over, so the literal goes on
                    // and its semicolon does not end the statement.
                    if (i + 1 < n && text[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            // Steps past the closing quote. For a literal that is never closed this makes i n + 1,
            // which ends the loop; finish(n) below still cuts at the real end.
            ++i;
            continue;
        }
        ++i;
    }
    // The last statement needs no terminator.
    finish(n);
    return statements;
}

// Reads one folder without descending into it. The object name comes from the file name, not from
// the SQL, so requires lines have to use file names without ".sql". Sample scripts all get the
// same kind, which leaves only file name and requirements to order them.
std::vector<TSchemaScript> TSchemaBuilder::ScanFolder(const QString& dir, bool sample) const {
    std::vector<TSchemaScript> scripts;
    const QFileInfoList files =
        QDir(dir).entryInfoList({QStringLiteral("*.sql")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& file : files) {
        TSchemaScript script;
        script.filePath = file.filePath();
        script.objectName = file.completeBaseName().toUpper();
        script.folder = QFileInfo(dir).fileName();
        const QString text = ReadScript(script.filePath);
        script.requiredObjects = RequiresOf(text);
        if (!sample) {
            const auto statements = SplitStatements(text);
            // The first statement alone decides the kind of the whole script: a file that creates
            // a table and then its triggers runs among the tables.
            script.kind = statements.empty() ? TSchemaObjectKind::Other : KindOfStatement(statements.front().text);
        } else {
            script.kind = TSchemaObjectKind::Other;
        }
        scripts.push_back(std::move(script));
    }
    return scripts;
}

// Only subfolders are scanned; a script lying directly in the schema folder is not picked up. The
// sample folder is left out because its scripts run after all others.
std::vector<TSchemaScript> TSchemaBuilder::OrderedScripts() const {
    std::vector<TSchemaScript> scripts;
    const QStringList folders = QDir(schemaDir_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& folder : folders) {
        if (folder == kSampleFolder)
            continue;
        auto found = ScanFolder(QDir(schemaDir_).filePath(folder), false);
        scripts.insert(scripts.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    }
    // Folders were read in name order and files by name within each, so a stable sort by kind gives
    // kind, folder, file name.
    std::stable_sort(scripts.begin(), scripts.end(),
                     [](const TSchemaScript& a, const TSchemaScript& b) { return int(a.kind) < int(b.kind); });
    return OrderByRequirements(std::move(scripts), {});
}

std::vector<TSchemaScript> TSchemaBuilder::OrderedSampleScripts() const {
    const QString dir = QDir(schemaDir_).filePath(kSampleFolder);
    if (!QFileInfo(dir).isDir())
        return {};
    const std::vector<TSchemaScript> objects = OrderedScripts();
    // A sample script may require a schema object. Such a name counts as met, since RunScripts
    // puts the schema scripts first. The pointers refer to objects, which lives until the ordering
    // is done.
    std::map<QString, const TSchemaScript*> outside;
    for (const TSchemaScript& script : objects)
        outside[script.objectName] = &script;
    return OrderByRequirements(ScanFolder(dir, true), outside);
}

namespace {

// The last two values go in through one arg call, so a "%4" inside the statement's first line, as
// in LIKE '%4', is not mistaken for the place of the message.
TSchemaError StatementError(const TSchemaScript& script, const TSchemaStatement& statement, const FbError& error) {
    return TSchemaError(QStringLiteral("%1, line %2 (%3):\n%4")
                            .arg(script.filePath)
                            .arg(statement.line)
                            .arg(FirstLine(statement.text), error.Message()),
                        script.filePath, statement.line);
}

// Runs the scripts' statements in as few transactions as their dependencies allow. Definitions are
// collected in one transaction until a statement needs what they made: a statement that fails while
// definitions are pending commits them and runs once more, and rows are written only after every
// definition before them is committed (a trigger or a column made in the same transaction would not
// yet act on them). A commit the engine refuses rolls the collected work back and runs it again
// statement by statement, each definition committed on its own, so that the result and its message
// are those of a build that commits after every definition.
class TBatchedScriptRun {
public:
    explicit TBatchedScriptRun(FbAttachment& attachment) : attachment_(attachment), transaction_(attachment) {}

    // A COMMIT in a script is not sent to the engine but goes through Commit, so the list of
    // pending work stays in step with the transaction.
    void Run(const TSchemaScript& script, const TSchemaStatement& statement) {
        if (IsCommit(statement.text)) {
            Commit(script);
            return;
        }
        try {
            Execute(script, statement);
        } catch (const FbError& error) {
            // A second try makes sense only if the commit can make pending definitions visible to
            // the statement. With none pending it would fail the same way, so the error is
            // reported at once.
            if (pending_.empty() || !definitionsPending_)
                throw StatementError(script, statement, error);
            Commit(script);
            try {
                Execute(script, statement);
            } catch (const FbError& again) {
                throw StatementError(script, statement, again);
            }
        }
    }

    // Commits what ran since the last commit; a refused commit runs it again one statement at a time.
    void Commit(const TSchemaScript& script) {
        if (pending_.empty())
            return;
        // The list is taken over and emptied first, because after this point the work is either
        // committed or run again from the local copy.
        std::vector<Pending> work = std::move(pending_);
        pending_.clear();
        definitionsPending_ = false;
        try {
            transaction_.Commit();
        } catch (const FbError&) {
            // The rollback undoes everything in the list, so the replay starts from the state of
            // the last commit and runs no statement twice on top of itself. RunAlone names the
            // exact statement if one fails.
            transaction_.Rollback();
            transaction_.Start(attachment_);
            for (const Pending& one : work)
                RunAlone(*one.script, one.statement);
            try {
                transaction_.Commit();
            } catch (const FbError& error) {
                throw TSchemaError(QStringLiteral("%1: commit failed:\n%2").arg(script.filePath, error.Message()),
                                   script.filePath);
            }
        }
        // Both ways, the direct commit and the replay, arrive here with a finished transaction,
        // and the next statement needs an open one.
        transaction_.Start(attachment_);
    }

private:
    struct Pending {
        // Points into the vector held by RunScripts, which has to stay unchanged for as long as
        // the run lasts. The statement is a copy, because the split result goes away after each
        // script.
        const TSchemaScript* script;
        TSchemaStatement statement;
    };

    // Runs one statement and records it as pending only once it succeeded, so a failed one is not
    // part of a replay. For CREATE TABLE, CREATE TRIGGER, INSERT, INSERT the first INSERT commits
    // the two definitions, and the second finds none pending and joins the same transaction.
    void Execute(const TSchemaScript& script, const TSchemaStatement& statement) {
        FbStatement prepared(attachment_, transaction_, statement.text, 1);
        const bool definition = prepared.Type() == FbStatementType::Ddl;
        if (!definition && definitionsPending_) {
            // The statement had to be prepared to learn its type. It is released before the commit
            // and prepared again in the new transaction, against the committed definitions.
            prepared.Unprepare();
            Commit(script);
            prepared.Prepare(attachment_, transaction_, statement.text, 1);
        }
        prepared.Execute(transaction_);
        prepared.Unprepare();
        pending_.push_back({&script, statement});
        definitionsPending_ = definitionsPending_ || definition;
    }

    // One statement in its own transaction when it is a definition, as a build without batching runs it.
    void RunAlone(const TSchemaScript& script, const TSchemaStatement& statement) {
        try {
            FbStatement prepared(attachment_, transaction_, statement.text, 1);
            prepared.Execute(transaction_);
            const bool definition = prepared.Type() == FbStatementType::Ddl;
            prepared.Unprepare();
            // Rows stay uncommitted here; they go in with the next definition or with the commit
            // that follows the replay.
            if (definition) {
                transaction_.Commit();
                transaction_.Start(attachment_);
            }
        } catch (const FbError& error) {
            throw StatementError(script, statement, error);
        }
    }

    FbAttachment& attachment_;
    FbTransaction transaction_;
    std::vector<Pending> pending_;   // run since the last commit
    bool definitionsPending_ = false;
};

}  // namespace

void TSchemaBuilder::RunScripts(FbAttachment& attachment, bool withSampleData) const {
    if (!QFileInfo(schemaDir_).isDir())
        throw TSchemaError(QStringLiteral("The schema folder %1 does not exist").arg(schemaDir_), schemaDir_);
    // The list is complete before the run starts, since the run keeps pointers to its elements and
    // growing the vector would move them.
    std::vector<TSchemaScript> scripts = OrderedScripts();
    if (withSampleData) {
        std::vector<TSchemaScript> sample = OrderedSampleScripts();
        scripts.insert(scripts.end(), std::make_move_iterator(sample.begin()), std::make_move_iterator(sample.end()));
    }
    TBatchedScriptRun run(attachment);
    for (const TSchemaScript& script : scripts)
        for (const TSchemaStatement& statement : SplitStatements(ReadScript(script.filePath)))
            run.Run(script, statement);
    // Commits what the last scripts left pending; without it those statements would not be kept.
    // An empty script list has no last element to name.
    if (!scripts.empty())
        run.Commit(scripts.back());
}

void TSchemaBuilder::CreateDatabase(const QString& path, bool withSampleData, bool forcedWrites) const {
    CreateDatabase(path, withSampleData, DefaultParams(), forcedWrites);
}

void TSchemaBuilder::CreateDatabase(const QString& path, bool withSampleData, const FbConnectParams& params,
                                    bool forcedWrites) const {
    // Read and order everything first: a broken schema folder should not even create the file.
    OrderedScripts();
    if (withSampleData)
        OrderedSampleScripts();

    FbConnectParams createParams = params;
    // Overrides the caller's dialect, because the scripts and seed rows are prepared with dialect
    // 1.
    createParams.sqlDialect = 1;
    // Built without forced writes, which would wait for the disk at every page of every commit, and
    // given them once it is whole: the engine writes every page out when the last attachment closes.
    FbAttachment attachment;
    attachment.Create(path, createParams, 8192, /*forcedWrites=*/false);
    try {
        RunScripts(attachment, withSampleData);
        // Seed rows are written after the scripts are committed, so triggers and defaults already
        // act on them. They share one transaction: the first that fails ends the build, and its
        // error carries no script path.
        if (!seeds_.empty()) {
            FbTransaction transaction(attachment);
            for (const TSchemaSeedRow& seed : seeds_) {
                try {
                    FbStatement(attachment, transaction, seed.sql, 1).Execute(transaction, seed.values);
                } catch (const FbError& error) {
                    throw TSchemaError(QStringLiteral("A first row of the new database could not be written:\n%1")
                                           .arg(error.Message()));
                }
            }
            transaction.Commit();
        }
        attachment.Close();
        // The switch is made by path, after the attachment has closed.
        if (forcedWrites)
            FbAttachment::SetForcedWrites(path, createParams, true);
    } catch (...) {
        // Leave no half-made database behind.
        try {
            // Dropping removes the database through the engine. If the engine refuses, the
            // attachment is closed first and the file deleted directly, but only for a path
            // without a colon; one like host:/data/x.fdb is left alone.
            attachment.Drop();
        } catch (const FbError&) {
            attachment.Close();
            if (!path.contains(QLatin1Char(':')))
                QFile::remove(path);
        }
        // Passes on the error that stopped the build, not one met while cleaning up.
        throw;
    }
}
