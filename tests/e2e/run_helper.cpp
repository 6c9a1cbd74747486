// run_helper.cpp: run_deck, deck_file, text_lines, has_line, result_values: whole runs of vyx4m for the e2e tests.
#include "e2e/run_helper.hpp"

#include <sys/wait.h>

#include <cstring>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "support/framed_records.hpp"

namespace vyx::e2e {

namespace {

// Run a shell command; its exit status (-1 when it did not end normally).
int shell(const std::string& cmd)
{
    const int rc = std::system(cmd.c_str());
    return (rc != -1 && WIFEXITED(rc)) ? WEXITSTATUS(rc) : -1;
}

// Write a file of the run's folder, making its sub-folders first.
void put(const test::TempDir& d, const std::string& name, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(d.file(name)).parent_path());
    test::write_file(d.file(name), text);
}

std::string quote(const std::string& s)
{
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// With VYX_KEEP_RUNS set to a folder, a copy of each run's folder (and its exit status in
// status.txt) is kept there as <suite>.<test>.<k>, to compare the files of two builds.
void keep_run(const test::TempDir& d, int status)
{
    const char* keep = std::getenv("VYX_KEEP_RUNS");
    if (keep == nullptr || *keep == '\0') return;
    static int k = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = info != nullptr
                                 ? std::string(info->test_suite_name()) + "." + info->name()
                                 : std::string("setup");
    const std::filesystem::path to = std::filesystem::path(keep) / (name + "." + std::to_string(++k));
    std::error_code ec;   // a copy that fails (a dangling link of a test) leaves the run alone
    std::filesystem::create_directories(to, ec);
    std::filesystem::copy(d.path(), to,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::copy_symlinks |
                              std::filesystem::copy_options::overwrite_existing,
                          ec);
    test::write_file((to / "status.txt").string(), std::to_string(status) + "\n");
}

}  // namespace

RunResult run_deck(const std::string& plain_deck, const RunOptions& opt)
{
    RunResult r;
    r.dir = std::make_shared<test::TempDir>();
    const test::TempDir& d = *r.dir;

    // 1. Plain deck -> stored deck.
    test::write_file(d.file("deck.txt"), plain_deck);
    if (shell(quote(MKSTORED_EXE) + " " + quote(d.file("deck.txt")) + " " +
              quote(d.file(opt.stored_name)) + " " + std::to_string(opt.keynum)) != 0)
        throw std::runtime_error("mkstored failed");

    // 2. Model data file; 3. run.dat; 4. further files.
    if (opt.write_model_file) {
        std::string first = opt.model_first_line;
        if (first.empty()) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "$ %6d", opt.keynum);
            first = std::string(buf) + " model data";
        }
        put(d, opt.model_name, first + "\r\n");
    }
    test::write_file(d.file("run.dat"), !opt.run_dat.empty() ? opt.run_dat
                                        : opt.model_name + "\r\n" + opt.stored_name + "\r\n" +
                                              opt.listing_name + "\r\n");
    for (const auto& [name, text] : opt.extra_files) put(d, name, text);
    for (const auto& [link, target] : opt.symlinks)
        std::filesystem::create_symlink(target, d.file(link));

    // 5. Run in the folder; the screen goes to screen.txt. The leak checker stays on: a
    //    run that leaks ends with the checker's status, not 0.
    const std::string exe = opt.exe.empty() ? std::string(VYX4M_EXE) : opt.exe;
    r.status = shell("cd " + quote(d.path().string()) + " && " + opt.before_run + quote(exe) + " > screen.txt 2>&1");
    keep_run(d, r.status);
    r.screen = test::read_file(d.file("screen.txt"));
    r.has_listing = std::filesystem::exists(d.file(opt.listing_name));
    if (r.has_listing) r.listing = test::read_file(d.file(opt.listing_name));
    return r;
}

std::string deck_file(const std::string& name)
{
    const std::string path = std::string(VYX_SOURCE_DIR) + "/tests/e2e/decks/" + name;
    if (!std::filesystem::exists(path)) throw std::runtime_error("no deck " + path);
    return test::read_file(path);
}

std::vector<std::string> text_lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t e = text.find('\n', pos);
        if (e == std::string::npos) e = text.size();
        std::string ln = text.substr(pos, e - pos);
        if (!ln.empty() && ln.back() == '\r') ln.pop_back();
        lines.push_back(ln);
        pos = e + 1;
    }
    return lines;
}

bool has_line(const std::vector<std::string>& l, const std::string& s)
{
    for (const std::string& x : l)
        if (x == s) return true;
    return false;
}

std::vector<Node> model_nodes(const RunResult& r)
{
    std::vector<Node> nodes;
    for (const std::string& l : text_lines(test::read_file(r.file("frame.ind.in")))) {
        if (l.size() != 53) continue;
        std::istringstream in(l);
        Node n;
        if (in >> n.id >> n.x[0] >> n.x[1] >> n.x[2]) nodes.push_back(n);
    }
    return nodes;
}

std::string node_records(const std::vector<Node>& nodes)
{
    std::vector<int32_t> ids;
    std::vector<double> coor;
    for (const Node& n : nodes) {
        ids.push_back(n.id);
        coor.insert(coor.end(), n.x, n.x + 3);
    }
    return record(ids) + record(coor);
}

std::vector<float> result_values(const RunResult& r)
{
    std::vector<float> v;
    for (const std::string& rec : test::framed_payloads(test::read_file(r.file("frame.ind.md")))) {
        const size_t at = v.size();
        v.resize(at + rec.size() / 4);
        std::memcpy(v.data() + at, rec.data(), 4 * (rec.size() / 4));
    }
    return v;
}

}  // namespace vyx::e2e
