// Saves from the main window under faults of the file system. Each fault is
// set up in a forked child (a file size limit, a user without the right to
// write the folder, a private mount of a small disk), which opens a copy of
// a printer profile in the main window on the headless kit, changes its
// description and saves. The child reports what the user saw and what was
// on disk afterwards; the original file must be intact byte for byte.
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <sstream>

#include "tests/main/main_window_fixture.h"

namespace main_window_test {
namespace {

constexpr const char* kProfile = "argyll/rgb_printer_9.icm";

// What the child saw; "skip" names a fault this machine cannot set up.
struct Outcome {
    std::string skip;
    bool stillModified = false;
    bool intact = false;           // the profile's bytes as before the save
    std::string entries;           // the folder afterwards, names sorted, ' ' between
    std::vector<std::string> boxes;  // caption '|' text of every message box
};

std::string Escape(std::string text) {
    for (std::size_t i = 0; (i = text.find('\n', i)) != std::string::npos; i += 2) text.replace(i, 1, "\\n");
    return text;
}

std::string Entries(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string() + (entry.is_directory() ? "/" : ""));
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : " ") + name;
    return joined;
}

Outcome Parse(const std::string& report) {
    Outcome outcome;
    std::istringstream in(report);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t tab = line.find('\t');
        const std::string key = line.substr(0, tab), value = tab == std::string::npos ? "" : line.substr(tab + 1);
        if (key == "skip") outcome.skip = value;
        if (key == "modified") outcome.stillModified = value == "1";
        if (key == "intact") outcome.intact = value == "1";
        if (key == "entries") outcome.entries = value;
        if (key == "box") outcome.boxes.push_back(value);
    }
    return outcome;
}

// A small tmpfs over `folder`, in a mount namespace of this process alone,
// with room for `freeBytes` beside what is then copied into it.
std::string MountSmallDisk(const fs::path& folder, std::size_t usedBytes, std::size_t freeBytes) {
    if (unshare(CLONE_NEWNS) != 0) return "no private mount namespace here";
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return "mounts cannot be made private";
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    const std::size_t size = (usedBytes + page - 1) / page * page + freeBytes;
    const std::string options = "size=" + std::to_string(size);
    if (mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) return "tmpfs cannot be mounted";
    return "";
}

std::string DropToNobody() {
    const passwd* nobody = getpwnam("nobody");
    if (!nobody) return "no user nobody";
    if (getuid() != 0) return "";  // already without the rights of root
    if (setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0)
        return "cannot become nobody";
    return "";
}

void LimitFileSize(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

class SaveFaultTest : public MainWindowTest {
protected:
    std::vector<uint8_t> original = ReadBytes(Fixture(kProfile));

    // Runs in a child: the profile is copied to disk/Printer.icm, then
    // `arrange` sets up the fault and returns a reason to skip or "";
    // `beforeSave` acts on the file once the window has it open.
    Outcome SaveInChild(const std::function<std::string(const fs::path& folder)>& arrange,
                        const std::function<void(const std::string& path)>& beforeSave = {}) {
        int channel[2];
        Outcome failed;
        failed.skip = "no child process";
        if (pipe(channel) != 0) return failed;
        const pid_t child = fork();
        if (child < 0) return failed;
        if (child == 0) {
            close(channel[0]);
            std::ostringstream report;
            const fs::path folder = dir / "disk";
            const std::string path = (folder / "Printer.icm").string();
            const auto intact = [&] { return fs::is_regular_file(path) && ReadBytes(path) == original; };
            WriteBytes(path, original);
            std::string skip = arrange(folder);
            if (skip.empty() && !intact()) skip = "the profile cannot be copied";
            if (!skip.empty()) {
                report << "skip\t" << skip << "\n";
            } else try {
                OpenLastFile(path);
                Run([&](DialogDriver& d, CProfileEditorDlg& w) {
                    d.Type(kIdDescription, "Saved under a fault");
                    if (beforeSave) beforeSave(path);
                    d.Menu(kCmdSave);
                    report << "modified\t" << (w.Document().modified ? 1 : 0) << "\n";
                    if (w.Document().modified) user.AnswerMessageBox(IDNO);  // Cancel asks first
                    d.Click(IDCANCEL);
                });
                report << "intact\t" << (intact() ? 1 : 0) << "\n";
                report << "entries\t" << Entries(folder) << "\n";
                for (const MessageBoxRecord& box : user.MessageBoxes())
                    if (box.text != "Save data?")  // Cancel's question, not the save's
                        report << "box\t" << box.caption << "|" << Escape(box.text) << "\n";
            } catch (...) {
                _exit(1);  // the child never returns into the test runner
            }
            const std::string text = report.str();
            (void)!write(channel[1], text.data(), text.size());
            _exit(0);
        }
        close(channel[1]);
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(n));
        close(channel[0]);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child ended with status " << status;
        return Parse(text);
    }

    void SetUp() override {
        MainWindowTest::SetUp();
        fs::create_directory(dir / "disk");
    }
};

// Every fault: the save is refused with the system's message, the window
// keeps the changes, the file keeps its bytes and no temporary file stays.
struct FaultCase {
    const char* fault;
    std::function<std::string(const fs::path& folder)> arrange;
    std::function<void(const std::string& path)> beforeSave;
    std::string message;       // the box text; a trailing '*' matches any rest
    bool fileRemains = true;   // false: a directory stands in its place
};

bool Matches(const std::string& text, const std::string& pattern) {
    if (!pattern.empty() && pattern.back() == '*') return text.rfind(pattern.substr(0, pattern.size() - 1), 0) == 0;
    return text == pattern;
}

TEST_F(SaveFaultTest, FailedSavesKeepTheFileByteForByteAndTellTheUser) {
    const std::size_t size = original.size();
    // The profile store's message holds 80 characters; longer ones are cut.
    const std::string cantOpen =
        Escape(("Error opening file: " + (dir / "disk" / "Printer.icm").string() + "\n\n").substr(0, 80));
    const std::string folderNotWritable =
        Escape(("The folder is not writable: " + (dir / "disk").string() + "\n\n").substr(0, 80));
    const FaultCase cases[] = {
        {"file size limit reached in the middle of the write",
         [&](const fs::path&) { LimitFileSize(size / 2); return std::string(); }, {}, "Error writing tag #*"},
        {"no byte can be written (a full disk simulated by a size limit of zero)",
         [&](const fs::path&) { LimitFileSize(0); return std::string(); }, {}, "Error writing header\\n"},
        {"folder without write permission, file still writable",
         [&](const fs::path& folder) {
             // Root ignores permission bits: the save runs as nobody, who owns
             // the file but may not create a file in its folder.
             const passwd* nobody = getpwnam("nobody");
             if (!nobody || chown((folder / "Printer.icm").c_str(), nobody->pw_uid, nobody->pw_gid) != 0 ||
                 chmod(folder.c_str(), 0555) != 0)
                 return std::string("the folder cannot be protected");
             return DropToNobody();
         },
         {}, folderNotWritable},
        {"file replaced by a directory while open",
         [&](const fs::path&) { return std::string(); },
         [](const std::string& path) {
             fs::remove(path);
             fs::create_directory(path);
         },
         cantOpen, false},
        {"disk full in the middle of the write (a small tmpfs)",
         [&](const fs::path& folder) {
             std::string skip = MountSmallDisk(folder, size, 3 * 4096);
             if (skip.empty()) WriteBytes((folder / "Printer.icm").string(), original);
             return skip;
         },
         {}, "Error writing tag #*"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.fault);
        fs::remove_all(dir / "disk");
        fs::create_directory(dir / "disk");
        const Outcome outcome = SaveInChild(c.arrange, c.beforeSave);
        if (!outcome.skip.empty()) {
            std::printf("[ SKIPPED  ] %s: %s\n", c.fault, outcome.skip.c_str());
            continue;
        }
        std::printf("[ FAULT    ] %s: \"%s\"; afterwards on disk: %s%s\n", c.fault,
                    outcome.boxes.empty() ? "" : outcome.boxes[0].c_str(), outcome.entries.c_str(),
                    outcome.intact ? " (the original bytes)" : "");
        EXPECT_TRUE(outcome.stillModified);
        ASSERT_EQ(1u, outcome.boxes.size());
        EXPECT_TRUE(Matches(outcome.boxes[0], "Save|" + c.message)) << outcome.boxes[0];
        if (c.fileRemains) {
            EXPECT_TRUE(outcome.intact);
            EXPECT_EQ("Printer.icm", outcome.entries);
        } else {
            EXPECT_EQ("Printer.icm/", outcome.entries);
        }
    }
}

}  // namespace
}  // namespace main_window_test
