// The order of the layers (layers.txt at the source root) held against every
// #include "..." of the source tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The layers as layers.txt writes them: each folder with the number of its
// line, and the folders that may include anything.
class LayerOrder {
public:
    // Each line that is neither blank nor a comment is one level, counted from 0. Words after
    // "any:" go to m_anyFolders and the rest to m_folders at that level; for example "host/app
    // cli" puts both folders on one level, and the "any:" line still takes a level number.
    explicit LayerOrder(std::istream& text) {
        std::string line;
        int level = 0;
        while (std::getline(text, line)) {
            // Blank and comment lines do not advance the level.
            if (line.empty() || line[0] == '#') continue;
            std::istringstream words(line);
            std::string word;
            bool any = false;
            while (words >> word) {
                if (word == "any:") {
                    any = true;
                    continue;
                }
                (any ? m_anyFolders : m_folders).push_back({word, level});
            }
            ++level;
        }
    }

    // Why `file` may not include `header` (both named from the source root);
    // nothing when it may.
    std::optional<std::string> Refusal(std::string_view file, std::string_view header) const {
        // Only the including file is checked against the any folders; a header under such a folder
        // is looked up in m_folders and so counts as in no layer.
        if (InAnyFolder(file)) return std::nullopt;
        const Folder* from = FolderOf(file);
        const Folder* to = FolderOf(header);
        if (!from) return std::string("the file is in no layer");
        if (!to) return std::string("the header is in no layer");
        // The same folder, or a folder on an earlier line, may be included. For example ui/editors
        // (level 6) may include from ui (level 5), while ui/kit (level 3) including ui/app_state.h
        // gives "ui is above ui/kit".
        if (from == to || to->level < from->level) return std::nullopt;
        // Folders on one line may not include each other, e.g. "cli is beside host/app".
        return to->name + (to->level == from->level ? " is beside " : " is above ") + from->name;
    }

    bool InAnyFolder(std::string_view path) const {
        for (const Folder& f : m_anyFolders)
            if (Holds(f.name, path)) return true;
        return false;
    }

private:
    struct Folder {
        std::string name;
        int level;
    };

    static bool Holds(std::string_view folder, std::string_view path) {
        // A slash must follow the prefix, so "ui" holds "ui/x.h" but neither "uikit/x.h" nor "ui"
        // itself.
        return path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/';
    }

    // The deepest folder holding `path`.
    const Folder* FolderOf(std::string_view path) const {
        // The longest matching name wins, so ui/kit/dialog.cpp belongs to ui/kit rather than ui.
        const Folder* best = nullptr;
        for (const Folder& f : m_folders)
            if (Holds(f.name, path) && (!best || f.name.size() > best->name.size())) best = &f;
        return best;
    }

    std::vector<Folder> m_folders;
    std::vector<Folder> m_anyFolders;
};

LayerOrder ReadLayers(const fs::path& root) {
    std::ifstream text(root / "layers.txt");
    // A missing file only records a failure; reading then yields an empty LayerOrder, and every
    // file is reported as in no layer.
    EXPECT_TRUE(text) << "no layers.txt in " << root;
    return LayerOrder(text);
}

// The header named by an `#include "..."` line, or nothing.
std::optional<std::string> QuotedInclude(std::string_view line) {
    // Leading blanks and tabs are allowed, but "#include" must start the rest, so a commented-out
    // include is ignored.
    const auto start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos || !line.substr(start).starts_with("#include")) return std::nullopt;
    // The first quote after the directive; an angle-bracket include has none and is skipped.
    const auto open = line.find('"', start);
    if (open == std::string_view::npos) return std::nullopt;
    const auto close = line.find('"', open + 1);
    if (close == std::string_view::npos) return std::nullopt;
    // The text between the quotes, e.g. "a/b.h" from `#include "a/b.h"  // why`.
    return std::string(line.substr(open + 1, close - open - 1));
}

bool IsSource(const fs::path& p) {
    const auto ext = p.extension();
    return ext == ".h" || ext == ".cpp";
}

// Folders that hold no source of the tree: build output, fixtures.
bool Skipped(const fs::path& relative) {
    // Only the first component of the relative path counts, e.g. ".git" or "build-debug".
    const std::string first = relative.begin()->string();
    return first.starts_with(".") || first.starts_with("build");
}

}  // namespace

TEST(LayerOrder, EveryIncludeFollowsTheOrderOfTheLayers) {
    const fs::path root = VELMORA_SOURCE_DIR;
    const LayerOrder layers = ReadLayers(root);
    int files = 0;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path relative = fs::relative(it->path(), root);
        if (it->is_directory()) {
            // Stops the iterator from descending into the directory just visited.
            if (Skipped(relative)) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || !IsSource(relative)) continue;
        const std::string file = relative.generic_string();
        // Files in an any folder are neither checked nor counted.
        if (layers.InAnyFolder(file)) continue;
        ++files;
        std::ifstream text(it->path());
        std::string line;
        // Line numbers start at 1 so failures read as file:line.
        for (int number = 1; std::getline(text, line); ++number) {
            const auto header = QuotedInclude(line);
            if (!header) continue;
            if (const auto why = layers.Refusal(file, *header))
                ADD_FAILURE() << file << ":" << number << ": includes \"" << *header << "\": " << *why;
        }
    }
    // Guards against a wrong root: with no sources found, the loop would otherwise pass with no
    // checks at all.
    EXPECT_GT(files, 100) << "the source tree was not found at " << root;
}

TEST(LayerOrder, RefusesIncludesUpwardAndBetweenFoldersBeside) {
    std::istringstream text(
        "# comment\n"
        "hostapi\nprofile\ncolour\nui/kit\nresources\nui\nui/editors\nui/main\nmodule\n"
        "host/app cli\n"
        "any: tests\n");
    // In this text hostapi is level 0, ui/kit 3, ui 5, ui/editors 6, module 8, and host/app with
    // cli share level 9.
    const LayerOrder layers(text);
    struct Case {
        const char* file;
        const char* header;
        bool allowed;
    };
    const Case cases[] = {
        {"colour/lut_editing.h", "hostapi/color_services_info.h", true},
        {"colour/colour_card.cpp", "module/tintwell_app.h", false},
        {"profile/icc_profile.h", "colour/lut_tag.h", false},
        {"ui/kit/dialog.cpp", "resources/resources.h", false},
        {"resources/resources.cpp", "ui/kit/dialog_template.h", true},
        {"ui/kit/wx/dialog_window.cpp", "ui/kit/dialog.h", true},
        {"ui/kit/dialog.cpp", "ui/kit/wx/wx_backend.h", true},
        {"ui/kit/cursor.h", "ui/app_state.h", false},
        {"ui/editors/graph_dialog.cpp", "ui/app_state.h", true},
        {"ui/editors/graph_dialog.cpp", "ui/main/about_dialog.h", false},
        {"ui/main/editor_launches.cpp", "ui/editors/graph_dialog.h", true},
        {"host/app/main.cpp", "cli/commands.h", false},
        {"cli/main.cpp", "profile/icc_profile.h", true},
        {"tests/module/test_host.h", "module/tintwell_app.h", true},
        {"colour/colour_card.cpp", "nowhere/x.h", false},
        {"nowhere/x.cpp", "colour/colour_card.h", false},
    };
    // A case is allowed exactly when Refusal gives no reason.
    for (const Case& c : cases)
        EXPECT_EQ(c.allowed, !layers.Refusal(c.file, c.header).has_value()) << c.file << " -> " << c.header;
}

TEST(LayerOrder, ReadsOnlyQuotedIncludeLines) {
    EXPECT_EQ("ui/kit/wnd.h", QuotedInclude("#include \"ui/kit/wnd.h\"").value_or(""));
    EXPECT_EQ("a/b.h", QuotedInclude("  #include \"a/b.h\"  // why").value_or(""));
    EXPECT_FALSE(QuotedInclude("#include <vector>"));
    EXPECT_FALSE(QuotedInclude("// #include \"a/b.h\""));
    EXPECT_FALSE(QuotedInclude("const char* s = \"#include\";"));
}
