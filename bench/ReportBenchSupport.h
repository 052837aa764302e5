#pragma once
// Shared by the report benchmarks: the benchmarks run under a Gui application on the offscreen platform
// (pages are drawn with fonts), with the ratio reporter of the other programs.
#include "BenchSupport.h"

#include <QGuiApplication>

inline int RunGuiBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
