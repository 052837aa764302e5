#pragma once
// Work of a test that must run in processes of its own (so that the database engine, not the test,
// decides the order of their writes): the test executable is started again and runs one registered
// child routine instead of the tests.
//
//   int CounterChild(const QStringList& args) { ...; return 0; }
//   const TestChildRegistration counterChild("sql-counter", CounterChild);
//   QProcess& p = ...; StartTestChild(p, "sql-counter", {"a", "b"});
#include <QProcess>
#include <QStringList>

using TestChildRoutine = int (*)(const QStringList& args);

struct TestChildRegistration {
    TestChildRegistration(const char* name, TestChildRoutine routine);
};

// Called by the test main before the tests: the routine's exit code when the executable was started
// as a child, -1 otherwise.
int RunTestChildIfAsked(int argc, char** argv);

// Starts this executable as the child `name` with `args`; the environment is the test's, plus `extra`.
void StartTestChild(QProcess& process, const QString& name, const QStringList& args,
                    const QProcessEnvironment& extra = QProcessEnvironment());
