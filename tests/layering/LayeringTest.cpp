// The order of the code, as the build declares it: a file includes headers only of its own target and
// of the libraries its target links, with what those pass on to their users (the CMake dependency
// order, written by the build into Layers.txt). So platform <- db <- framework <- components <- shell
// <- records, dues <- entry hold as the libraries link, a test executable sees only what it links (the
// test helpers of tests/support, never another test folder's files), and the Firebird driver
// (db/fb/), which only the db library, the driver's own tests, the test database helpers and the
// benchmarks' bare side link, stays out of everything else: nothing else includes its headers or
// names its classes. The SQL parser's internals stay inside the db library and its tests. The checked
// tree is the checkout itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kDriver = "ostrivo_dbdriver";

// The include roots of the project's targets, in the order the compiler searches them after the
// including file's own folder.
const char* const kIncludeRoots[] = {"src", "driver", "tests"};

struct Target {
    std::string folder;            // where it is declared, relative to the checkout
    std::set<std::string> links;   // the project's libraries it links itself
    std::set<std::string> passes;  // those of them its users see too
};

// The targets of the build as Layers.txt lists them: "target NAME FOLDER" followed by its "file",
// "links" and "passes" lines.
class Layers {
public:
    static Layers Read(const std::string& path) {
        Layers layers;
        std::ifstream in(path);
        std::string line, current;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string kind, name, folder;
            words >> kind >> name;
            if (kind == "target") {
                words >> folder;
                current = name;
                layers.targets_[current].folder = folder == "." ? std::string() : folder;
            } else if (current.empty()) {
                continue;
            } else if (kind == "file") {
                layers.compiledBy_[name].insert(current);
            } else if (kind == "links") {
                layers.targets_[current].links.insert(name);
            } else if (kind == "passes") {
                layers.targets_[current].passes.insert(name);
            }
        }
        return layers;
    }

    bool Empty() const { return targets_.empty(); }
    bool Has(const std::string& target) const { return targets_.count(target) > 0; }

    // The targets whose headers the files of `target` may include: itself, what it links, and what
    // those pass on, all the way down.
    std::set<std::string> Sees(const std::string& target) const {
        std::set<std::string> seen{target};
        std::vector<std::string> work;
        if (auto it = targets_.find(target); it != targets_.end())
            work.assign(it->second.links.begin(), it->second.links.end());
        while (!work.empty()) {
            const std::string next = work.back();
            work.pop_back();
            if (!seen.insert(next).second)
                continue;
            if (auto it = targets_.find(next); it != targets_.end())
                work.insert(work.end(), it->second.passes.begin(), it->second.passes.end());
        }
        return seen;
    }

    // The targets a file (relative to the checkout) belongs to: those that compile it, else the target
    // declared in the nearest folder above it. Empty for a file outside every target's folder.
    std::set<std::string> OwnersOf(const std::string& file) const {
        std::set<std::string> owners;
        if (auto it = compiledBy_.find(file); it != compiledBy_.end())
            return it->second;
        size_t longest = 0;
        for (const auto& [name, target] : targets_) {
            if (target.folder.empty() || !InFolder(file, target.folder) || target.folder.size() < longest)
                continue;
            if (target.folder.size() > longest)
                owners.clear();
            longest = target.folder.size();
            owners.insert(name);
        }
        return owners;
    }

    // Whether the build has a target in `folder` or below it (the benchmarks may be left out).
    bool Builds(const std::string& folder) const {
        for (const auto& [name, target] : targets_)
            if (target.folder == folder || InFolder(target.folder, folder))
                return true;
        return false;
    }

    static bool InFolder(const std::string& file, const std::string& folder) {
        return file.size() > folder.size() && file.compare(0, folder.size(), folder) == 0 && file[folder.size()] == '/';
    }

private:
    std::map<std::string, Target> targets_;
    std::map<std::string, std::set<std::string>> compiledBy_;
};

const Layers& BuildLayers() {
    static const Layers layers = Layers::Read(OSTRIVO_LAYERS_FILE);
    return layers;
}

// Headers of db/sql/ that only the db library and its tests work with; everything above uses the
// parsing service and the query component.
const std::set<std::string>& SqlParserInternals() {
    static const std::set<std::string> internals{"db/sql/SqlAst.h", "db/sql/SqlSelectParser.h",
                                                 "db/sql/SqlTokenizer.h", "db/sql/tvnsqlparse.h"};
    return internals;
}
const std::set<std::string>& SqlParserUsers() {
    static const std::set<std::string> users{"ostrivo_db", "test_db"};
    return users;
}

// The file an include line names, relative to the checkout: beside the including file, else under the
// first include root that holds it. A header that exists nowhere (a generated file, or the name in a
// case of the rule's own table) is placed in the first root whose folder it names; empty when it names
// none (a library header, a generated .moc).
std::string Resolve(const fs::path& root, const std::string& file, const std::string& header) {
    const fs::path beside = fs::path(file).parent_path() / header;
    if (fs::exists(root / beside))
        return beside.lexically_normal().generic_string();
    for (const char* includeRoot : kIncludeRoots)
        if (fs::exists(root / includeRoot / header))
            return (fs::path(includeRoot) / header).lexically_normal().generic_string();
    const std::string folder = fs::path(header).parent_path().generic_string();
    if (folder.empty())
        return {};
    for (const char* includeRoot : kIncludeRoots)
        if (fs::is_directory(root / includeRoot / folder))
            return (fs::path(includeRoot) / header).lexically_normal().generic_string();
    return {};
}

// Why including `header` (as written in the #include line) from `file` breaks the order; empty when
// it does not.
std::string Violation(const Layers& layers, const fs::path& root, const std::string& file, const std::string& header) {
    const std::set<std::string> including = layers.OwnersOf(file);
    const std::string resolved = Resolve(root, file, header);
    if (including.empty() || resolved.empty())
        return {};
    const std::set<std::string> owners = layers.OwnersOf(resolved);
    if (owners.empty())
        return {};
    for (const std::string& target : including) {
        const std::set<std::string> sees = layers.Sees(target);
        bool seen = false;
        for (const std::string& owner : owners)
            seen = seen || sees.count(owner) > 0;
        if (!seen) {
            if (owners.count(kDriver))
                return "includes the db library's Firebird driver " + header + " (" + target + " does not link it)";
            return "includes " + header + " of " + *owners.begin() + ", which " + target + " does not link";
        }
        if (SqlParserInternals().count(header) && !SqlParserUsers().count(target))
            return "includes the SQL parser's internal " + header + " (use db/sql/SqlParsingService.h)";
    }
    return {};
}

// True when a line of code names one of the driver's classes (reaching it through a header of the db
// layer is as private as including it).
bool NamesTheDriver(const std::string& line) {
    static const std::regex driverClass(
        R"re(\bFb(Attachment|Transaction|TransactionOptions|Statement|Cursor|Error|Column|ConnectParams|Isolation)\b(?!\.h))re");
    return line.find("#include") == std::string::npos && std::regex_search(line, driverClass);
}

// Whether every target a file belongs to links the driver.
bool SeesTheDriver(const Layers& layers, const std::string& file) {
    const std::set<std::string> owners = layers.OwnersOf(file);
    for (const std::string& target : owners)
        if (!layers.Sees(target).count(kDriver))
            return false;
    return !owners.empty();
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

class Layering : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(BuildLayers().Empty()) << "the build wrote no layers to " << OSTRIVO_LAYERS_FILE; }
    static bool Allowed(const char* file, const char* header) {
        return Violation(BuildLayers(), fs::path(OSTRIVO_SOURCE_DIR), file, header).empty();
    }
};

TEST_F(Layering, TheRuleRefusesUpwardAndPrivateIncludes) {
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
        // The feature libraries are ordered as they link: records stands below dues and entry.
        {"src/records/Member.cpp", "dues/DuesEngine.h", false},
        {"src/records/Member.cpp", "shell/MainForm.h", true},
        {"src/records/member/MemberForm.cpp", "entry/PaymentScreen.h", false},
        {"src/dues/activity/CustDuesActivityDataForm.cpp", "shell/mainwindow/MainForm.h", false},
        {"src/dues/activity/CustDuesActivityDataForm.cpp", "components/grid/tvnDBGrid.h", true},
        {"src/entry/PaymentScreen.cpp", "dues/activity/CustDuesActivityDataForm.h", true},
        {"src/entry/PaymentScreen.cpp", "records/member/MemberForm.h", true},
        // The integrations stand above the records and the activities, whose screens and runs reach the
        // corrector only through the factories the integrations install.
        {"src/integrations/address/EwsLabelService.cpp", "records/entry/AddressCorrector.h", true},
        {"src/integrations/address/BatchCorrectorAdapter.cpp", "activities/verify/BatchAddressCorrector.h", true},
        {"src/records/entry/AddressCorrector.cpp", "integrations/address/EwsLabelService.h", false},
        {"src/activities/verify/AutoVerifyRun.cpp", "integrations/address/BatchCorrectorAdapter.h", false},
        {"src/integrations/address/EwsLabelService.cpp", "referral/ReferralLibrary.h", false},
        {"app/main.cpp", "components/ComponentLibrary.h", true},
        {"app/main.cpp", "db/fb/FbError.h", false},
        {"tools/mkdb.cpp", "db/fb/FbError.h", false},
        {"bench/bench_query.cpp", "db/fb/FbAttachment.h", true},
        {"bench/bench_dataset.cpp", "db/fb/FbAttachment.h", false},
        {"tests/framework/login/LoginDialogTest.cpp", "db/fb/FbStatement.h", false},
        {"tests/framework/login/LoginDialogTest.cpp", "components/dialogs/GetMeANumber.h", false},
        {"tests/components/grid/tvnDBGridTest.cpp", "components/reconcile/UpdateErrorDialogDriver.h", true},
        {"tests/db/fb/FbErrorTest.cpp", "db/fb/FbError.h", true},
        {"tests/db/access/NoBDEDataSetTest.cpp", "db/fb/FbError.h", false},
        {"tests/db/sql/SqlParserTest.cpp", "db/sql/tvnsqlparse.h", true},
        {"tests/app/FirstStartTest.cpp", "db/fb/FbAttachment.h", false},
        {"tests/app/FirstStartTest.cpp", "support/SecondAttachment.h", true},
        {"tests/entry/PaymentScreenTest.cpp", "db/fb/FbCursor.h", false},
        {"tests/support/TestDatabase.h", "db/fb/FbAttachment.h", true},
        {"tests/support/TestDatabase.h", "framework/genutil/GenUtil.h", false},
        // A test folder's own helpers are its own; the shared ones are in tests/support.
        {"tests/entry/PaymentScreenTest.cpp", "shell/fixtures/DuesRows.h", false},
        {"tests/entry/PaymentScreenTest.cpp", "support/shell/ShellFixture.h", true},
        {"tests/entry/PaymentScreenTest.cpp", "support/NoBDEFixture.h", true},
        {"src/framework/forms/Entry.cpp", "Entry.moc", true},
    };
    for (const Case& c : cases) {
        if (std::string(c.file).rfind("bench/", 0) == 0 && !BuildLayers().Builds("bench"))
            continue;  // a build without the benchmarks
        EXPECT_EQ(Allowed(c.file, c.header), c.allowed) << c.file << " -> " << c.header;
    }

    EXPECT_TRUE(NamesTheDriver("    FbAttachment& attachment = connection.Attachment();"));
    EXPECT_TRUE(NamesTheDriver("    } catch (const FbError& e) {"));
    EXPECT_FALSE(NamesTheDriver("#include \"db/fb/FbError.h\""));
    EXPECT_FALSE(NamesTheDriver("    TFbErrorLike thing; // FbErrors.h"));
}

TEST_F(Layering, TheBuildOrdersTheLibrariesAsTheyLink) {
    const Layers& layers = BuildLayers();
    for (const char* library : {"ostrivo_platform", "ostrivo_db", "ostrivo_framework", "ostrivo_components",
                                "ostrivo_shell", "ostrivo_records", "ostrivo_dues", "ostrivo_entry", kDriver})
        ASSERT_TRUE(layers.Has(library)) << library;
    // Each library sees the ones below it and none above.
    const char* const order[] = {"ostrivo_platform", "ostrivo_db", "ostrivo_framework", "ostrivo_components", "ostrivo_shell"};
    for (size_t i = 0; i < std::size(order); ++i)
        for (size_t j = 0; j < std::size(order); ++j)
            EXPECT_EQ(layers.Sees(order[i]).count(order[j]) > 0, j <= i) << order[i] << " sees " << order[j];
    EXPECT_FALSE(layers.Sees("ostrivo_dues").count("ostrivo_shell"));
    EXPECT_FALSE(layers.Sees("ostrivo_records").count("ostrivo_entry"));
    EXPECT_FALSE(layers.Sees("ostrivo_records").count("ostrivo_dues"));
    EXPECT_TRUE(layers.Sees("ostrivo_entry").count("ostrivo_dues"));
    EXPECT_TRUE(layers.Sees("ostrivo_integrations").count("ostrivo_records"));
    EXPECT_FALSE(layers.Sees("ostrivo_records").count("ostrivo_integrations"));
    EXPECT_TRUE(layers.Sees("ostrivo_integrations").count("ostrivo_activities"));
    EXPECT_FALSE(layers.Sees("ostrivo_activities").count("ostrivo_integrations"));
    // The driver is the db library's alone: it links it privately, so nothing above sees it.
    EXPECT_TRUE(layers.Sees("ostrivo_db").count(kDriver));
    for (const char* above : {"ostrivo_framework", "ostrivo_entry", "ostrivo", "ostrivo-mkdb", "test_entry", "test_app"})
        if (layers.Has(above))
            EXPECT_FALSE(layers.Sees(above).count(kDriver)) << above;
}

TEST_F(Layering, NoFileIncludesAboveItsTargetOrInsideTheDriver) {
    const Layers& layers = BuildLayers();
    const fs::path root(OSTRIVO_SOURCE_DIR);
    std::vector<std::string> violations;
    int checked = 0;
    for (const char* top : {"src", "driver", "tests", "app", "tools", "bench"}) {
        if (!fs::exists(root / top) || !layers.Builds(top))
            continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / top)) {
            const fs::path& path = entry.path();
            if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp"))
                continue;
            const std::string file = fs::relative(path, root).generic_string();
            if (file.rfind("tests/layering/", 0) == 0)
                continue;  // this test's own table names the refused includes
            ++checked;
            if (layers.OwnersOf(file).empty()) {
                violations.push_back(file + ": belongs to no target of the build");
                continue;
            }
            for (const std::string& header : IncludesOf(path))
                if (std::string why = Violation(layers, root, file, header); !why.empty())
                    violations.push_back(file + ": " + why);
            if (!SeesTheDriver(layers, file)) {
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

}  // namespace
