#include "docs.h"

#include <maxhost.h>
#include <script.h>

#include <dlfcn.h>

#include <cctype>
#include <sstream>
#include <stdexcept>

namespace kelvane_docs {

namespace {

struct ExternalInfo {
    const char *digest;
    const char *description;
    const char *events;
};

Message parse_message(const std::string &text)
{
    std::istringstream in(text);
    Message m;
    in >> m.name;
    for (int code; in >> code;)
        m.types.push_back(code);
    return m;
}

// "DataInterval" -> "data interval"; an all-capital word ("RFID", "PH") keeps its capitals.
std::string words_of(const std::string &camel)
{
    auto up = [](char ch) { return std::isupper(static_cast<unsigned char>(ch)) != 0; };
    std::vector<std::string> words;
    for (size_t i = 0; i < camel.size(); ++i) {
        bool split = i > 0 && up(camel[i]) && (!up(camel[i - 1]) || (i + 1 < camel.size() && !up(camel[i + 1])));
        // "dB", "dBA": a unit, not two words.
        if (split && camel[i - 1] == 'd' && camel[i] == 'B' && (i + 1 == camel.size() || up(camel[i + 1]) || camel[i + 1] == 'A'))
            split = false;
        if (words.empty() || split)
            words.emplace_back();
        words.back() += camel[i];
    }
    std::string out;
    for (std::string &w : words) {
        bool acronym = w.size() > 1 && up(w[1]);
        if (!acronym)
            w[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(w[0])));
        out += (out.empty() ? "" : " ") + w;
    }
    return out;
}

bool starts_with(const std::string &s, const char *prefix) { return s.rfind(prefix, 0) == 0; }
bool ends_with(const std::string &s, const std::string &suffix)
{
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

std::vector<Message> ClassInfo::all() const
{
    std::vector<Message> out = common;
    out.insert(out.end(), own.begin(), own.end());
    return out;
}

ClassInfo load_class(const std::string &externals_dir, const std::string &name)
{
    std::string path = externals_dir + "/" + name + maxhost_external_suffix();
    if (maxhost_class_message(name.c_str(), 0) == nullptr && maxhost_load(path.c_str()) != 0)
        throw std::runtime_error("cannot load " + path);
    ClassInfo c;
    c.name = name;
    void *library = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    auto *info = library ? static_cast<const ExternalInfo *>(dlsym(library, "kelvane_external_info")) : nullptr;
    if (!info)
        throw std::runtime_error(path + " has no kelvane_external_info");
    c.digest = info->digest ? info->digest : "";
    c.description = info->description ? info->description : "";
    std::istringstream events(info->events ? info->events : "");
    for (std::string e; events >> e;)
        c.events.push_back(e);
    dlclose(library);
    std::vector<Message> messages;
    for (int i = 0; const char *m = maxhost_class_message(name.c_str(), i); ++i)
        messages.push_back(parse_message(m));
    size_t start = 0;
    while (start < messages.size() && messages[start].name != "start")
        ++start;
    c.channel = start < messages.size();
    if (c.channel) {
        c.common.assign(messages.begin(), messages.begin() + static_cast<long>(start));
        c.own.assign(messages.begin() + static_cast<long>(start), messages.end());
    } else {
        c.own = messages;
    }
    if (maxhost_object *o = maxhost_create("probe", typical_box_text(c).c_str())) {
        c.outlets = maxhost_outlet_count(o);
        maxhost_free(o);
    }
    return c;
}

std::string typical_box_text(const ClassInfo &c) { return c.channel ? c.name + " hubport=0" : c.name; }

std::vector<std::string> play(const std::string &script, const std::string &name, const std::string &externals_dir,
                              bool *played)
{
    std::istringstream in(script);
    kelvane_host::Options options;
    options.externals_dir = externals_dir;
    kelvane_host::Output output(false);
    bool ok = kelvane_host::run_script(in, name, options, output) == 0;
    if (played)
        *played = ok;
    return output.lines();
}

Probe probe(const ClassInfo &c, const std::string &externals_dir)
{
    Probe probed;
    if (!c.channel)
        return probed;
    auto run = [&](const std::string &commands) {
        return play("create o " + typical_box_text(c) + "\nattach o\n" + commands, c.name + " probe", externals_dir);
    };
    std::string getters;
    for (const Message &m : c.all())
        if (starts_with(m.name, "get") && m.types.empty())
            getters += "send o " + m.name + "\n";
    std::string asking;
    for (const std::string &line : run(getters)) {
        if (starts_with(line, "> send o "))
            asking = line.substr(9);
        else if (!asking.empty() && starts_with(line, "o[0]: ")) {
            std::istringstream words(line.substr(6));
            std::string selector, value;
            words >> selector;
            std::getline(words >> std::ws, value);
            // One value only, a symbol without quotes as a message box takes it.
            if (value.empty() || value.find(' ') != std::string::npos)
                continue;
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            if (!value.empty())
                probed.values[asking] = value;
        }
    }
    // Each setter once, with what its getter read: one that is refused even so is refused for
    // the channel's state, not for the value.
    std::string setters;
    for (const Message &m : c.all()) {
        std::string text;
        if (starts_with(m.name, "set") && example(c, m, probed, text))
            setters += "send o " + text + "\n";
    }
    std::string sent;
    for (const std::string &line : run(setters)) {
        if (starts_with(line, "> send o "))
            sent = line.substr(9, line.find(' ', 9) - 9);
        else if (!sent.empty() && line.find(" failed: (0x1) ") != std::string::npos)
            probed.refused_while_open.push_back(sent);
    }
    return probed;
}

std::string message_text(const ClassInfo &, const Message &m)
{
    const std::string &n = m.name;
    if (n == "start")
        return "Starts sending the channel's data events out of the left outlet.";
    if (n == "stop")
        return "Stops sending data events; replies to messages still go out.";
    if (starts_with(n, "get") && n.size() > 3) {
        std::string subject = n.substr(3);
        // As the core names replies: the first letter lowered unless the second is a capital too.
        std::string selector = subject;
        if (selector.size() < 2 || !std::isupper(static_cast<unsigned char>(selector[1])))
            selector[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(selector[0])));
        std::string of = m.types.empty() ? "" : " for the given argument";
        return "Asks the device for the " + words_of(subject) + of + " and sends \"" + selector +
               "\" with the answer out of the left outlet; a failure is posted on the console.";
    }
    if (starts_with(n, "set") && ends_with(n, "Async") && n.size() > 8)
        return "Sets the " + words_of(n.substr(3, n.size() - 8)) +
               " without waiting: the call returns at once and a failure, at once or on completion, is posted on "
               "the console.";
    if (starts_with(n, "set") && n.size() > 3)
        return "Sets the " + words_of(n.substr(3)) +
               "; the device refuses a value outside its limits, and the failure is posted on the console.";
    return "Makes the device " + words_of(n) + "; a failure is posted on the console.";
}

}  // namespace kelvane_docs
