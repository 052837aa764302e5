// ostrivo-mkdb: creates a new, empty database of the system from the schema scripts, optionally with the
// practice sample data.
//
// Exit codes: 0 created, 1 the database could not be created (nothing is left behind), 2 wrong usage.
#include "db/connection/DatabaseClient.h"
#include "db/schema/SchemaBuilder.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

namespace {

// The caller picks the stream: --help sends the text to stdout and exits 0, a usage error sends it
// to stderr and exits 2.
void PrintUsage(FILE* to) {
    std::fputs("Usage: ostrivo-mkdb [--sample] [--schema DIR] FILE.fdb\n"
               "  Creates FILE.fdb (SQL dialect 1, UTF8) from the schema scripts.\n"
               "  --sample      also load the practice sample data\n"
               "  --schema DIR  read the scripts from DIR instead of the built-in schema folder\n"
               "                (the environment variable OSTRIVO_SCHEMA_DIR does the same)\n",
               to);
}

// The text goes in as an argument, not as the format, so a percent sign in a file name prints
// unchanged.
void Print(FILE* to, const QString& text) { std::fprintf(to, "%s\n", text.toLocal8Bit().constData()); }

}  // namespace

int main(int argc, char** argv) {
    // Declared first so that it is destroyed last, after the builder and the application object,
    // on every return from main.
    TDatabaseClientShutdown databaseClient;
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    bool withSample = false;
    QString schemaDir;
    QString file;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            PrintUsage(stdout);
            return 0;
        }
        if (arg == QLatin1String("--sample")) {
            withSample = true;
        } else if (arg == QLatin1String("--schema")) {
            if (i + 1 >= args.size()) {
                Print(stderr, QStringLiteral("ostrivo-mkdb: --schema needs a folder"));
                return 2;
            }
            // Stepping i past the folder keeps the next round from taking it as the database file:
            // in "--schema sql new.fdb" i goes from 0 to 1, and the loop goes on at new.fdb. If
            // the option is repeated, the last folder wins.
            schemaDir = args[++i];
        } else if (arg.startsWith(QLatin1String("--"))) {
            Print(stderr, QStringLiteral("ostrivo-mkdb: unknown option %1").arg(arg));
            PrintUsage(stderr);
            return 2;
        } else if (file.isEmpty()) {
            file = arg;
        } else {
            Print(stderr, QStringLiteral("ostrivo-mkdb: only one database file, please"));
            PrintUsage(stderr);
            return 2;
        }
    }
    if (file.isEmpty()) {
        PrintUsage(stderr);
        return 2;
    }
    // A name with a colon, such as server:/data/new.fdb, is treated as lying on a server, so it
    // skips this local check and is not made absolute below.
    if (!file.contains(QLatin1Char(':')) && QFileInfo::exists(file)) {
        Print(stderr, QStringLiteral("ostrivo-mkdb: %1 already exists; it was not changed").arg(file));
        return 1;
    }
    if (!file.contains(QLatin1Char(':')))
        file = QFileInfo(file).absoluteFilePath();

    try {
        // Without --schema the folder is still empty here and the builder settles it, so the
        // success message asks SchemaDir() for the one used.
        TSchemaBuilder builder(schemaDir);
        builder.CreateDatabase(file, withSample);
        // One arg() call with three strings fills the places in a single pass, so a path
        // containing "%2" is not substituted again.
        Print(stdout, QStringLiteral("Created %1 from %2%3")
                          .arg(file, builder.SchemaDir(), withSample ? QStringLiteral(" with sample data") : QString()));
        return 0;
    } catch (const TSchemaError& error) {
        Print(stderr, QStringLiteral("ostrivo-mkdb: %1").arg(error.Message()));
    } catch (const std::runtime_error& error) {
        // The engine's own failure (no such folder, no server, login refused).
        Print(stderr, QStringLiteral("ostrivo-mkdb: cannot create %1:\n%2").arg(file, QString::fromStdString(error.what())));
    }
    // Reached only through the two handlers, since success returns 0 inside the try.
    return 1;
}
