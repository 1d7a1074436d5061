// Checks that every external of the build is complete in every place docs/adding-an-external.md
// names, so that an external added by following it cannot come out silently wrong:
//
//   kelvane-places SOURCE_DIR EXTERNALS_DIR NAME...
//
// For each NAME (the build's list): its README row with its three files and its live example,
// which exists and makes the object; scenarios that make it, each with its transcript; its
// record (digest, description, a family that other externals share); an example for every
// message a help patch shows, none showing a secret argument; an identity of its own on the
// simulated device. And every folder of externals/ is in the list. Prints one line per problem.
#include <class_model.h>
#include <maxhost.h>
#include <script.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using kelvane_model::ClassModel;
using kelvane_model::Message;

namespace {

std::vector<std::string> problems;

void problem(const std::string &name, const std::string &text) { problems.push_back(name + ": " + text); }

std::string read_text(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool creates(const std::string &script, const std::string &name)
{
    return std::regex_search(script, std::regex("(^|\n)[ \t]*create[ \t]+[^ \t\n]+[ \t]+" + name + "([ \t\r\n]|$)"));
}

// A word as the text writes it, its quotes included.
std::string as_written(const std::string &text, const kelvane_host::MessageWord &w)
{
    return text.substr(w.start, w.end - w.start);
}

void check_readme(const fs::path &source, const std::string &name)
{
    std::istringstream readme(read_text(source / "README.md"));
    std::string row;
    for (std::string line; std::getline(readme, line);)
        if (line.rfind("| `" + name + "` |", 0) == 0)
            row = line;
    if (row.empty())
        return problem(name, "no row in README.md's table of externals");
    for (const char *suffix : {".so", ".mxe", ".mxe64"})
        if (row.find("`" + name + suffix + "`") == std::string::npos)
            problem(name, std::string("README.md's row names no ") + name + suffix);
    std::smatch example;
    if (!std::regex_search(row, example, std::regex("`(examples/[^`]+\\.scn)`")))
        return problem(name, "README.md's row names no live example (examples/NAME.scn)");
    fs::path script = source / example[1].str();
    if (!fs::exists(script))
        problem(name, "its live example " + example[1].str() + " does not exist");
    else if (!creates(read_text(script), name))
        problem(name, "its live example " + example[1].str() + " makes no " + name);
}

void check_scenarios(const fs::path &source, const std::string &name)
{
    std::vector<fs::path> scripts;
    if (fs::is_directory(source / "tests/scenarios"))
        for (const auto &entry : fs::directory_iterator(source / "tests/scenarios"))
            if (entry.path().extension() == ".scn" && creates(read_text(entry.path()), name))
                scripts.push_back(entry.path());
    std::sort(scripts.begin(), scripts.end());
    if (scripts.empty())
        problem(name, "no scenario in tests/scenarios makes it");
    for (const fs::path &script : scripts) {
        fs::path expected = script;
        if (!fs::exists(expected.replace_extension(".expected")))
            problem(name, "tests/scenarios/" + script.filename().string() + " has no " + expected.filename().string());
    }
}

void check_record(const ClassModel &c, const std::vector<ClassModel> &all)
{
    if (c.digest.empty() || c.description.empty())
        problem(c.name, "declares no digest or no description");
    if (c.families.empty())
        return problem(c.name, "declares no family");
    if (!c.channel)
        return;
    bool shared = std::any_of(all.begin(), all.end(), [&](const ClassModel &other) {
        return other.name != c.name && other.channel && std::count(other.families.begin(), other.families.end(), c.family());
    });
    if (!shared)
        problem(c.name, "no other external of the build is of its family \"" + c.family() + "\" (misspelt?)");
}

void check_examples(const ClassModel &c, const kelvane_model::Probe &probed)
{
    const auto &refused = probed.refused_while_open;
    for (const Message &m : c.all()) {
        std::string text;
        if (!kelvane_model::example(c, m, probed, text) && std::find(refused.begin(), refused.end(), m.name) == refused.end())
            problem(c.name, m.name + " gets no example in the help patches: write one in tools/class-model/catalogue.cpp");
    }
    for (const kelvane_model::WrittenExample &e : kelvane_model::written_examples()) {
        if (e.external ? c.name != e.external : !c.channel)
            continue;
        const std::string text = e.text;
        std::vector<kelvane_host::MessageWord> words = kelvane_host::message_words(text);
        if (words.empty())
            continue;
        std::vector<Message> all = c.all();
        auto found = std::find_if(all.begin(), all.end(), [&](const Message &m) { return m.name == words[0].text; });
        if (found == all.end()) {
            problem(c.name, "the catalogue's example \"" + std::string(e.text) + "\" names a message it does not register");
            continue;
        }
        for (int position : found->secret)
            if (static_cast<size_t>(position) >= words.size() ||
                as_written(text, words[static_cast<size_t>(position)]) != "\"\"")
                problem(c.name, "the catalogue's example of " + found->name + " writes argument " +
                                    std::to_string(position) + ", a secret, other than as \"\"");
    }
}

// Two externals on one simulated class, or a class that declares no names, would answer these
// alike or with "UNKNOWN".
void check_identities(const std::vector<ClassModel> &all, const std::map<std::string, kelvane_model::Probe> &probes)
{
    for (const char *getter : {"getChannelClass", "getDeviceID"}) {
        std::map<std::string, std::string> first;
        for (const ClassModel &c : all) {
            if (!c.channel)
                continue;
            const auto &values = probes.at(c.name).values;
            auto answer = values.find(getter);
            if (answer == values.end() || answer->second == "UNKNOWN") {
                problem(c.name, std::string("its simulated device answers ") + getter +
                                    " with no name: declare its identity beside its class in platform/kelvane22");
                continue;
            }
            auto [owner, added] = first.emplace(answer->second, c.name);
            if (!added)
                problem(c.name, std::string(getter) + " answers " + answer->second + ", as " + owner->second + "'s does");
        }
    }
}

void check_folders(const fs::path &source, const std::vector<std::string> &names)
{
    std::vector<std::string> folders;
    if (fs::is_directory(source / "externals"))
        for (const auto &entry : fs::directory_iterator(source / "externals"))
            if (entry.is_directory())
                folders.push_back(entry.path().filename().string());
    std::sort(folders.begin(), folders.end());
    for (const std::string &folder : folders)
        if (std::find(names.begin(), names.end(), folder) == names.end())
            problem("externals/" + folder, "not in the build's list of externals (externals/CMakeLists.txt)");
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: kelvane-places SOURCE_DIR EXTERNALS_DIR NAME...\n");
        return 2;
    }
    fs::path source = argv[1];
    std::string externals = argv[2];
    std::vector<std::string> names(argv + 3, argv + argc);
    kelvane_host::Options options;
    options.externals_dir = externals;
    kelvane_host::install(options);
    maxhost_set_externals_dir(externals.c_str());
    try {
        std::vector<ClassModel> models;
        std::map<std::string, kelvane_model::Probe> probes;
        for (const std::string &name : names) {
            models.push_back(kelvane_model::load_class(externals, name));
            probes[name] = kelvane_model::probe(models.back(), externals);
        }
        for (const ClassModel &c : models) {
            check_readme(source, c.name);
            check_scenarios(source, c.name);
            check_record(c, models);
            check_examples(c, probes[c.name]);
        }
        check_identities(models, probes);
        check_folders(source, names);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "kelvane-places: %s\n", e.what());
        return 1;
    }
    for (const std::string &p : problems)
        std::printf("%s\n", p.c_str());
    std::printf("%zu externals checked, %zu problems\n", names.size(), problems.size());
    return problems.empty() ? 0 : 1;
}
