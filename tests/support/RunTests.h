#pragma once
// What every test executable's main does: a QApplication on the offscreen platform, so that screen
// tests can build real widgets, a private lock folder for the embedded database engine, then every
// test. `install` runs once the application exists: the libraries under test install their handlers
// there, as the program's main does.
#include <functional>

int RunTests(int argc, char** argv, const std::function<void()>& install = {});
