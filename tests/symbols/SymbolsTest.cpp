// No symbol is exported by two of the project's libraries. The loader binds every use of a name to
// the first library that exports it, so a class or function defined in two libraries runs the wrong
// library's code (and its destructor on the other's object) as soon as both are loaded. The libraries
// are built with hidden symbols and export only what their headers mark; this reads what the built
// libraries really export (nm -D) and refuses any strong definition found in two of them.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Symbols the linker defines in every shared library.
const std::set<std::string>& LinkerSymbols() {
    static const std::set<std::string> symbols{"_init", "_fini", "_edata", "_end", "__bss_start"};
    return symbols;
}

// The strong definitions in a listing of `nm -D --defined-only`: text, data, bss and read-only data
// (T D B R). Weak and unique definitions (W V u: inline functions, templates, their statics) are
// merged by the loader and are no fault.
std::set<std::string> StrongExports(const std::string& listing) {
    std::set<std::string> symbols;
    std::istringstream lines(listing);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string address, type, name;
        if (!(fields >> address >> type >> name))
            continue;
        if (type.size() == 1 && std::string("TDBR").find(type[0]) != std::string::npos && !LinkerSymbols().count(name))
            symbols.insert(name);
    }
    return symbols;
}

std::string Demangled(const std::string& symbol) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? std::string(name.get()) : symbol;
}

// One line per symbol exported by more than one library: the symbol and the libraries.
std::vector<std::string> ExportedTwice(const std::map<std::string, std::set<std::string>>& exportsByLibrary) {
    std::map<std::string, std::vector<std::string>> owners;
    for (const auto& [library, symbols] : exportsByLibrary)
        for (const std::string& symbol : symbols)
            owners[symbol].push_back(library);
    std::vector<std::string> faults;
    for (const auto& [symbol, libraries] : owners) {
        if (libraries.size() < 2)
            continue;
        std::string line = Demangled(symbol) + " (" + symbol + ") is exported by";
        for (const std::string& library : libraries)
            line += " " + library;
        faults.push_back(line);
    }
    return faults;
}

std::string Listing(const fs::path& library) {
    const std::string command = std::string("'") + OSTRIVO_NM + "' -D --defined-only '" + library.string() + "'";
    std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), &pclose);
    if (!pipe)
        return {};
    std::string listing;
    char buffer[4096];
    for (size_t read; (read = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
        listing.append(buffer, read);
    return listing;
}

std::vector<std::string> ProjectLibraries() {
    std::vector<std::string> files;
    std::istringstream names(OSTRIVO_LIBRARY_FILES);
    for (std::string name; std::getline(names, name, ':');)
        if (!name.empty())
            files.push_back(name);
    return files;
}

}  // namespace

TEST(ExportedSymbols, OnlyStrongDefinitionsOfTheLibraryCount) {
    struct Case {
        const char* line;
        bool counted;
    };
    const Case cases[] = {
        {"0000000000012340 T _Z8BoolToTFb", true},            // a function
        {"0000000000051000 D _ZTV10TtvnWidget", true},        // a vtable
        {"0000000000052000 B DataModelRebuildPending", true},  // a global in bss
        {"0000000000030000 R _ZTS10TtvnWidget", true},        // a type name
        {"0000000000012340 W _ZN7QStringD1Ev", false},        // an inline function
        {"0000000000051000 V _ZTV7QVectorIiE", false},        // a template's vtable
        {"0000000000052000 u _ZZN4dues4ListEvE4list", false},  // a static of an inline function
        {"0000000000012340 t _ZL6Helperv", false},            // a local one
        {"                 U _Z3Foov", false},                // used, not defined
        {"0000000000001000 T _init", false},                  // the linker's own
        {"0000000000053000 B __bss_start", false},
    };
    for (const Case& c : cases) {
        const std::set<std::string> found = StrongExports(c.line);
        EXPECT_EQ(found.size(), c.counted ? 1u : 0u) << c.line;
    }
}

TEST(ExportedSymbols, ASymbolOfTwoLibrariesIsReportedWithBoth) {
    const std::map<std::string, std::set<std::string>> exports{
        {"libostrivo_framework.so", StrongExports("0000000000001230 T _Z8BoolToTFb\n"
                                                  "0000000000001240 T _Z9FrameworkOnlyv\n"
                                                  "0000000000001250 W _ZN7QStringD1Ev\n")},
        {"libostrivo_shell.so", StrongExports("0000000000004560 T _Z8BoolToTFb\n"
                                              "0000000000004570 W _ZN7QStringD1Ev\n")},
        {"libostrivo_db.so", StrongExports("0000000000007890 T _Z6DbOnlyv\n")},
    };
    const std::vector<std::string> faults = ExportedTwice(exports);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0], "BoolToTF(bool) (_Z8BoolToTFb) is exported by libostrivo_framework.so libostrivo_shell.so");
}

TEST(ExportedSymbols, NoSymbolIsExportedByTwoLibraries) {
    const std::vector<std::string> libraries = ProjectLibraries();
    ASSERT_GE(libraries.size(), 8u) << "the build names fewer libraries than the project has";
    std::map<std::string, std::set<std::string>> exports;
    for (const std::string& name : libraries) {
        const fs::path library = fs::path(OSTRIVO_LIBRARY_DIR) / name;
        ASSERT_TRUE(fs::exists(library)) << library << " is not built";
        exports[name] = StrongExports(Listing(library));
        EXPECT_FALSE(exports[name].empty()) << name << " exports nothing (or " << OSTRIVO_NM << " did not read it)";
    }
    for (const std::string& fault : ExportedTwice(exports))
        ADD_FAILURE() << fault;
}
