// The folder order of the code: a folder includes headers only of its own folder and of the folders
// below it (platform <- db <- framework <- components <- shell <- the feature subsystems, which may use
// each other's public headers), and the Firebird driver (db/fb/) and the SQL parser's internals stay
// inside the db library: nothing else includes them or names the driver's classes. Tests follow the
// folder they test; the driver's own tests, the test database helpers and the benchmarks' bare side
// may use the driver. The checked tree is the checkout itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kTop = 100;  // app/, tools/, bench/: they may use every library

const std::map<std::string, int>& Ranks() {
    static const std::map<std::string, int> ranks = [] {
        std::map<std::string, int> r{{"platform", 0}, {"db", 1}, {"framework", 2}, {"components", 3}, {"shell", 4}};
        for (const char* feature : {"records", "dues", "entry", "activities", "referral", "percapita", "affairs",
                                    "comms", "querywriter", "reports", "integrations"})
            r[feature] = 5;
        return r;
    }();
    return ranks;
}

// Headers of db/sql/ that only the db library itself works with; everything above uses the parsing
// service and the query component.
const std::set<std::string>& SqlParserInternals() {
    static const std::set<std::string> internals{"db/sql/SqlAst.h", "db/sql/SqlSelectParser.h",
                                                 "db/sql/SqlTokenizer.h", "db/sql/tvnsqlparse.h"};
    return internals;
}

std::vector<std::string> Parts(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1)
        parts.push_back(path.substr(start, slash - start));
    parts.push_back(path.substr(start));
    return parts;
}

struct Owner {
    int rank = kTop;
    bool dbInternals = false;  // may include db/fb/ and the parser's internals
};

// Who a file of the checkout (a path relative to its root) is, or nothing for files outside the
// checked folders.
std::optional<Owner> OwnerOf(const std::string& file) {
    const std::vector<std::string> parts = Parts(file);
    if (parts.size() < 2)
        return std::nullopt;
    const std::string& top = parts[0];
    if (top == "app" || top == "tools")
        return Owner{};
    // The benchmarks measure the db layer against bare calls of the driver.
    if (top == "bench")
        return Owner{kTop, true};
    if (top != "src" && top != "tests")
        return std::nullopt;
    if (parts.size() < 3)
        return std::nullopt;
    const std::string& folder = parts[1];
    // The layout check of the screens stands on the screen libraries it checks.
    if (top == "tests" && folder == "support" && parts.size() > 3 && parts[2] == "screens")
        return Owner{Ranks().at("components"), false};
    // The shared test helpers create and reach the test databases through the driver.
    if (top == "tests" && folder == "support")
        return Owner{Ranks().at("db"), true};
    auto rank = Ranks().find(folder);
    if (rank == Ranks().end())
        return std::nullopt;
    return Owner{rank->second, folder == "db"};
}

// Why including `header` (as written in the #include line) from `file` breaks the order; empty when
// it does not.
std::string Violation(const std::string& file, const std::string& header) {
    std::optional<Owner> owner = OwnerOf(file);
    if (!owner)
        return {};
    const std::string folder = Parts(header).front();
    auto rank = Ranks().find(folder);
    if (rank == Ranks().end())
        return {};  // a header beside the file, a test helper of support/, a generated file
    if (rank->second > owner->rank)
        return "includes " + header + " from a folder above its own";
    if (header.rfind("db/fb/", 0) == 0 && !owner->dbInternals)
        return "includes the db library's Firebird driver " + header;
    if (SqlParserInternals().count(header) && !owner->dbInternals)
        return "includes the SQL parser's internal " + header + " (use db/sql/SqlParsingService.h)";
    return {};
}

// True when a line of code names one of the driver's classes (reaching it through a header of the db
// layer is as private as including it).
bool NamesTheDriver(const std::string& line) {
    static const std::regex driverClass(
        R"re(\bFb(Attachment|Transaction|TransactionOptions|Statement|Cursor|Error|Column|ConnectParams|Isolation)\b(?!\.h))re");
    return line.find("#include") == std::string::npos && std::regex_search(line, driverClass);
}

std::vector<std::string> IncludesOf(const fs::path& file) {
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> headers;
    std::ifstream in(file);
    std::string line;
    std::smatch match;
    while (std::getline(in, line))
        if (std::regex_search(line, match, include))
            headers.push_back(match[1]);
    return headers;
}

}  // namespace

TEST(Layering, TheRuleRefusesUpwardAndPrivateIncludes) {
    struct Case {
        const char* file;
        const char* header;
        bool allowed;
    };
    const Case cases[] = {
        {"src/framework/forms/Entry.cpp", "db/access/NoBDE.h", true},
        {"src/framework/forms/Entry.cpp", "framework/scaling/DPIUtil.h", true},
        {"src/framework/forms/Entry.cpp", "components/grid/tvnDBGrid.h", false},
        {"src/db/access/NoBDEDatabase.h", "framework/genutil/GenUtil.h", false},
        {"src/platform/data/DataSet.cpp", "db/access/NoBDE.h", false},
        {"src/components/search/tvnSearchForm.cpp", "db/fb/FbError.h", false},
        {"src/components/search/tvnSearchForm.cpp", "db/sql/tvnsqlparse.h", false},
        {"src/components/search/tvnSearchForm.cpp", "db/sql/SqlParsingService.h", true},
        {"src/db/access/NoBDEDatabase.h", "db/fb/FbAttachment.h", true},
        {"src/db/datasets/tvnSQLDataset.cpp", "db/sql/SqlAst.h", true},
        {"src/shell/Main.cpp", "records/Member.h", false},
        {"src/records/Member.cpp", "dues/DuesEngine.h", true},
        {"src/records/Member.cpp", "shell/MainForm.h", true},
        {"app/main.cpp", "components/ComponentLibrary.h", true},
        {"app/main.cpp", "db/fb/FbError.h", false},
        {"tools/mkdb.cpp", "db/fb/FbError.h", false},
        {"bench/bench_query.cpp", "db/fb/FbAttachment.h", true},
        {"tests/framework/login/LoginDialogTest.cpp", "db/fb/FbStatement.h", false},
        {"tests/framework/login/LoginDialogTest.cpp", "components/dialogs/GetMeANumber.h", false},
        {"tests/components/grid/tvnDBGridTest.cpp", "components/reconcile/UpdateErrorDialogDriver.h", true},
        {"tests/db/fb/FbErrorTest.cpp", "db/fb/FbError.h", true},
        {"tests/support/TestDatabase.h", "db/fb/FbAttachment.h", true},
        {"tests/support/TestDatabase.h", "framework/genutil/GenUtil.h", false},
        {"src/framework/forms/Entry.cpp", "Entry.moc", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Violation(c.file, c.header).empty(), c.allowed) << c.file << " -> " << c.header;

    EXPECT_TRUE(NamesTheDriver("    FbAttachment& attachment = connection.Attachment();"));
    EXPECT_TRUE(NamesTheDriver("    } catch (const FbError& e) {"));
    EXPECT_FALSE(NamesTheDriver("#include \"db/fb/FbError.h\""));
    EXPECT_FALSE(NamesTheDriver("    TFbErrorLike thing; // FbErrors.h"));
}

TEST(Layering, NoFileIncludesAboveItsFolderOrInsideTheDriver) {
    const fs::path root(OSTRIVO_SOURCE_DIR);
    std::vector<std::string> violations;
    int checked = 0;
    for (const char* top : {"src", "tests", "app", "tools", "bench"}) {
        if (!fs::exists(root / top))
            continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / top)) {
            const fs::path& path = entry.path();
            if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp"))
                continue;
            const std::string file = fs::relative(path, root).generic_string();
            ++checked;
            for (const std::string& header : IncludesOf(path))
                if (std::string why = Violation(file, header); !why.empty())
                    violations.push_back(file + ": " + why);
            if (std::optional<Owner> owner = OwnerOf(file); owner && !owner->dbInternals) {
                std::ifstream in(path);
                std::string line;
                for (int number = 1; std::getline(in, line); ++number)
                    if (NamesTheDriver(line))
                        violations.push_back(file + ":" + std::to_string(number) + ": uses the db library's Firebird driver");
            }
        }
    }
    EXPECT_GT(checked, 400) << "the source tree was not found at " << root;
    for (const std::string& violation : violations)
        ADD_FAILURE() << violation;
}
