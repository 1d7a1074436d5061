// kelvane-docs play EXTERNALS_DIR [--pictures DIR] [--search DIR]... [--marks DIR] [--console] [--reply-wait MS] PATCHER...
// --marks: the folder of the marks the generator kept out of each patch (NAME.json for NAME.maxhelp).
// Plays each patcher as a user would and prints its problems; with --pictures, draws each tab
// as the play left it; with --console, prints each tab's console lines after its problems.
#include "play_command.h"

#include "player.h"
#include "render.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace kelvane_docs {

int play_command(const std::vector<std::string> &arguments)
{
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::string pictures, marks;
    PlayOptions options;
    bool console = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--pictures" && i + 1 < arguments.size())
            pictures = arguments[++i];
        else if (arguments[i] == "--marks" && i + 1 < arguments.size())
            marks = arguments[++i];
        else if (arguments[i] == "--search" && i + 1 < arguments.size())
            options.search_path.push_back(arguments[++i]);
        else if (arguments[i] == "--console")
            console = true;
        else if (arguments[i] == "--reply-wait" && i + 1 < arguments.size())
            options.reply_wait_ms = std::atoi(arguments[++i].c_str());
        else if (options.externals_dir.empty())
            options.externals_dir = arguments[i];
        else
            files.push_back(arguments[i]);
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: kelvane-docs play EXTERNALS_DIR [--pictures DIR] [--search DIR]... [--marks DIR] [--console] "
                             "[--reply-wait MS] PATCHER...\n");
        return 2;
    }
    if (!pictures.empty())
        fs::create_directories(pictures);
    size_t problems = 0;
    for (const std::string &file : files) {
        options.marks = nlohmann::json::object();
        if (!marks.empty()) {
            std::ifstream in(marks + "/" + fs::path(file).stem().string() + ".json");
            if (in)
                options.marks = nlohmann::json::parse(in, nullptr, false);
            if (!options.marks.is_object()) {
                std::printf("%s: its marks in %s are no JSON object\n", file.c_str(), marks.c_str());
                ++problems;
                options.marks = nlohmann::json::object();
            }
        }
        PlayResult result = play_patcher_file(file, options);
        for (const PlayProblem &p : result.problems)
            std::printf("%s: %s (%s)\n", file.c_str(), describe(p).c_str(), kind_name(p.kind));
        problems += result.problems.size();
        if (console)
            for (const TabPlay &tab : result.tabs)
                for (const std::string &line : tab.console)
                    std::printf("%s: tab \"%s\": console: %s\n", file.c_str(), tab.name.c_str(), line.c_str());
        if (!pictures.empty() && !result.tabs.empty()) {
            try {
                render_patcher(load_patcher(file), pictures + "/" + fs::path(file).stem().string() + ".png", &result);
            } catch (const std::exception &e) {
                std::printf("%s: %s\n", file.c_str(), e.what());
                ++problems;
            }
        }
    }
    std::printf("%zu patchers played, %zu problems\n", files.size(), problems);
    return problems == 0 ? 0 : 1;
}

}  // namespace kelvane_docs
