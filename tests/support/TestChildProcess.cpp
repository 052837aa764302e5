/*
 * Lets the test executable serve as its own helper process. Registration objects file routines by
 * name in one shared map; StartTestChild starts the same program with the name in its first
 * argument, and RunTestChildIfAsked finds the routine there and runs it.
 */
#include "support/TestChildProcess.h"

#include <QCoreApplication>
#include <cstdio>
#include <map>
#include <string>

namespace {

const QString ChildOption = QStringLiteral("--ostrivo-test-child=");

// The map is a function-local static because registrations are built during static initialisation,
// in no fixed order between source files; the first one to arrive creates it.
std::map<std::string, TestChildRoutine>& Routines() {
    static std::map<std::string, TestChildRoutine> routines;
    return routines;
}

}  // namespace

TestChildRegistration::TestChildRegistration(const char* name, TestChildRoutine routine) {
    Routines()[name] = routine;
}

int RunTestChildIfAsked(int argc, char** argv) {
    if (argc < 2)
        return -1;
    const QString first = QString::fromLocal8Bit(argv[1]);
    if (!first.startsWith(ChildOption))
        return -1;
    const std::string name = first.mid(ChildOption.size()).toStdString();
    auto found = Routines().find(name);
    if (found == Routines().end()) {
        std::fprintf(stderr, "no test child named %s\n", name.c_str());
        return 2;
    }
    QStringList args;
    for (int i = 2; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return found->second(args);
}

void StartTestChild(QProcess& process, const QString& name, const QStringList& args,
                    const QProcessEnvironment& extra) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Inserted after the system environment, so a variable in `extra` replaces the inherited one.
    environment.insert(extra);
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationFilePath(), QStringList{ChildOption + name} + args);
}
