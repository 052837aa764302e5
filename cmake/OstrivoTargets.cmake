# One shared library per folder of src/: every .cpp below the folder is part of it, so adding a
# file needs no edit here. Headers are included from the src/ root: #include "db/access/NoBDE.h".
#
#   ostrivo_subsystem_library(name PUBLIC <what its headers need> PRIVATE <what only its sources need>)
#
# A library links only what it names (--no-undefined): code that calls into a folder above its own
# does not link, and tests/LayeringTest.cpp refuses the include.
#
# Its symbols are hidden: a library exports only what its headers mark with its export macro
# (OSTRIVO_DB_EXPORT from db/DbExport.h, and so on; tools/mark-exports.py marks new headers), so one
# name defined in two libraries cannot resolve to the wrong one (tests/symbols checks none is exported
# twice).
function(ostrivo_subsystem_library name)
  cmake_parse_arguments(ARG "" "PRECOMPILE" "PUBLIC;PRIVATE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} SHARED ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  target_link_options(${name} PRIVATE LINKER:--no-undefined)
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  set_property(GLOBAL APPEND PROPERTY OSTRIVO_LIBRARIES ${name})
  if(ARG_PRECOMPILE)
    target_precompile_headers(${name} PRIVATE ${OSTRIVO_PCH_${ARG_PRECOMPILE}})
  endif()
endfunction()

# The library and Qt headers nearly every unit includes, parsed once per target (PRECOMPILE CORE or
# WIDGETS). Only headers from outside the project: a unit still includes every header of ours it uses.
set(OSTRIVO_PCH_CORE
    <QString> <QStringList> <QVariant> <QObject> <QDate> <QDateTime> <QList> <QPointer>
    <algorithm> <functional> <memory> <optional> <stdexcept> <vector>)
set(OSTRIVO_PCH_WIDGETS ${OSTRIVO_PCH_CORE}
    <QApplication> <QWidget> <QDialog> <QLabel> <QPushButton> <QLineEdit> <QCheckBox> <QComboBox>
    <QPlainTextEdit> <QHBoxLayout> <QVBoxLayout> <QKeyEvent> <QHeaderView> <QTableView>)
set(OSTRIVO_PCH_TESTS ${OSTRIVO_PCH_WIDGETS}
    <QFile> <QFileInfo> <QDir> <QTemporaryDir> <gtest/gtest.h>)

# One test executable per subsystem folder of tests/: every .cpp below it, run through ctest. Its
# main.cpp installs the libraries under test as the program's main does.
# TIMEOUT (seconds) bounds each test of the executable where a library it drives can hang for good:
# SANE's test device cancels its reader thread at any instruction, and now and then that thread dies
# holding a lock of the C library, so the next thread the process makes waits for ever. The test
# preset runs a failed test up to three times, so such a hang costs a minute, not the run.
function(ostrivo_subsystem_tests name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(ARG_TIMEOUT_PROPERTY "")
  if(ARG_TIMEOUT)
    set(ARG_TIMEOUT_PROPERTY TIMEOUT ${ARG_TIMEOUT})
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} ostrivo_testsupport GTest::gtest GTest::gmock)
  target_precompile_headers(${name} PRIVATE ${OSTRIVO_PCH_TESTS})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${ARG_TIMEOUT_PROPERTY})
endfunction()

# Qt's test library hands every unit of a target that links it the target's absolute source and build
# folders (QT_TESTCASE_SOURCEDIR, QT_TESTCASE_BUILDDIR, for QFINDTESTDATA, which no test here uses).
# With those on their compile lines, no unit of a clone in another folder could come from the compiler
# cache: the library is linked with its headers and its own define, without the two folders.
function(ostrivo_link_qt_test target)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  target_link_libraries(${target} PRIVATE $<LINK_ONLY:Qt6::Test>)
  target_include_directories(${target} SYSTEM PRIVATE $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_definitions(${target} PRIVATE QT_TESTLIB_LIB)
endfunction()
