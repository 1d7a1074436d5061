#include "docs.h"
#include "render.h"


#include <nlohmann/json.hpp>
#include <tinyxml2.h>

#include <fstream>
#include <set>
#include <sstream>

namespace kelvane_docs {

namespace {

using nlohmann::json;

struct Box {
    std::string id, maxclass, text;
    int x, y, w, h;
};

std::vector<Box> boxes_of(const json &doc)
{
    std::vector<Box> out;
    for (const json &b : doc.at("patcher").at("boxes")) {
        const json &box = b.at("box");
        const json &r = box.at("patching_rect");
        out.push_back({box.at("id").get<std::string>(), box.at("maxclass").get<std::string>(),
                       box.value("text", std::string()), r.at(0).get<int>(), r.at(1).get<int>(), r.at(2).get<int>(),
                       r.at(3).get<int>()});
    }
    return out;
}

bool overlap(const Box &a, const Box &b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

json read_json(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return json::parse(in);  // throws on malformed JSON
}

}  // namespace

std::vector<std::string> check_help(const std::string &help_path, const std::string &externals_dir,
                                    std::map<std::string, std::string> &replies)
{
    std::vector<std::string> problems;
    json doc;
    try {
        doc = read_json(help_path);
    } catch (const std::exception &e) {
        return {help_path + ": not JSON: " + e.what()};
    }
    std::vector<Box> boxes = boxes_of(doc);
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            if (overlap(boxes[i], boxes[j]))
                problems.push_back(help_path + ": " + boxes[i].id + " overlaps " + boxes[j].id);

    // Each external's box is created, attached, then every message box with a cord to it is clicked.
    std::map<std::string, const Box *> by_id;
    for (const Box &b : boxes)
        by_id[b.id] = &b;
    std::ostringstream script;
    std::set<std::string> externals;
    for (const Box &b : boxes)
        if (b.maxclass == "newobj" && b.text.rfind("Kelvane", 0) == 0) {
            externals.insert(b.id);
            script << "create " << b.id << " " << b.text << "\n";
            if (kelvane_model::load_class(externals_dir, b.text.substr(0, b.text.find(' '))).channel)
                script << "attach " << b.id << "\n";
        }
    int clicks = 0;
    for (const json &l : doc.at("patcher").at("lines")) {
        std::string from = l.at("patchline").at("source").at(0), to = l.at("patchline").at("destination").at(0);
        if (!externals.count(to))
            continue;
        const Box *source = by_id.count(from) ? by_id[from] : nullptr;
        if (!source || source->maxclass != "message") {
            problems.push_back(help_path + ": " + from + " into " + to + " is not a message box");
            continue;
        }
        script << "send " << to << " " << source->text << "\n";
        ++clicks;
    }
    if (externals.empty())
        problems.push_back(help_path + ": no external's box");
    bool played = true;
    std::vector<std::string> lines = kelvane_model::play(script.str(), help_path, externals_dir, &played);
    if (!played)
        problems.push_back(help_path + ": the clicks could not be played");
    std::string last, message;  // the command played last, and the message it sent if any
    for (const std::string &line : lines) {
        if (line.rfind("> ", 0) == 0) {
            last = line.substr(2);
            std::istringstream clicked(last);
            std::string command, object;
            message.clear();
            if (clicked >> command >> object && command == "send")
                clicked >> message;
        }
        else if (!message.empty() && line.find("[0]: ") != std::string::npos) {
            std::istringstream reply(line.substr(line.find("[0]: ") + 5));
            std::string selector;
            reply >> selector;
            if (message.rfind("get", 0) == 0)
                replies[message] = selector;
        }
        else if (line.rfind("error:", 0) == 0 || line.find(" failed") != std::string::npos) {
            // A freshly attached device may have nothing to answer or act on yet (no fix, no tag
            // on the reader), and a local channel no server to name: a getter or an action may
            // say so. Setters must be accepted.
            bool setter = message.rfind("set", 0) == 0;
            bool nothing_there = line.find("(0x3c)") != std::string::npos || line.find("(0x2)") != std::string::npos;
            bool no_server = message.rfind("getServer", 0) == 0 && line.find("(0x14)") != std::string::npos;
            if (setter || !(nothing_there || no_server))
                problems.push_back(help_path + ": " + last + " -> " + line);
        }
    }
    if (clicks == 0)
        problems.push_back(help_path + ": no message box is connected to an external");
    return problems;
}

std::vector<std::string> check_refpage(const std::string &path, const ClassModel &c)
{
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS)
        return {path + ": not XML: " + (doc.ErrorStr() ? doc.ErrorStr() : "")};
    std::vector<std::string> problems;
    const tinyxml2::XMLElement *root = doc.FirstChildElement("c74object");
    if (!root || !root->Attribute("name", c.name.c_str()))
        return {path + ": no c74object named " + c.name};
    std::map<std::string, size_t> documented;
    std::map<std::string, std::vector<std::string>> arg_digests;  // of each documented method's arguments
    if (const tinyxml2::XMLElement *list = root->FirstChildElement("methodlist"))
        for (auto *m = list->FirstChildElement("method"); m; m = m->NextSiblingElement("method")) {
            const std::string name = m->Attribute("name") ? m->Attribute("name") : "";
            size_t args = 0;
            if (auto *arglist = m->FirstChildElement("arglist"))
                for (auto *a = arglist->FirstChildElement("arg"); a; a = a->NextSiblingElement("arg")) {
                    ++args;
                    auto *digest = a->FirstChildElement("digest");
                    arg_digests[name].emplace_back(digest && digest->GetText() ? digest->GetText() : "");
                }
            if (!documented.emplace(name, args).second)
                problems.push_back(path + ": " + name + " documented twice");
        }
    for (const Message &m : c.all()) {
        // An argument that names an enumeration value lists the names it takes.
        for (size_t i = 0; i < m.arguments.size(); ++i) {
            const kelvane_model::Argument &a = m.arguments[i];
            if (a.enum_type.empty())
                continue;
            if (a.enum_names.empty()) {
                problems.push_back(path + ": " + m.name + "'s " + a.name + " names the enumeration " + a.enum_type +
                                   ", of which the device library gives no names");
                continue;
            }
            const std::vector<std::string> &digests = arg_digests[m.name];
            for (const std::string &n : a.enum_names)
                if (i >= digests.size() || digests[i].find(n) == std::string::npos) {
                    problems.push_back(path + ": " + m.name + " does not list " + n + " among the names its " + a.name +
                                       " takes");
                    break;
                }
        }
        auto found = documented.find(m.name);
        if (found == documented.end())
            problems.push_back(path + ": registered message " + m.name + " is not documented");
        else {
            if (found->second != m.arguments.size())
                problems.push_back(path + ": " + m.name + " documents " + std::to_string(found->second) +
                                   " arguments, described with " + std::to_string(m.arguments.size()));
            documented.erase(found);
        }
    }
    for (const auto &[name, args] : documented)
        problems.push_back(path + ": documents " + name + ", which is not registered");
    // The output entries: the core's own, then each data event the external declares, no other.
    std::set<std::string> outputs;
    for (auto *misc = root->FirstChildElement("misc"); misc; misc = misc->NextSiblingElement("misc"))
        for (auto *e = misc->FirstChildElement("entry"); e; e = e->NextSiblingElement("entry"))
            if (const char *name = e->Attribute("name"))
                outputs.insert(name);
    for (const char *core : {"attach", "detach", "errorevent", "console"})
        outputs.erase(core);
    for (const kelvane_model::Event &e : c.events)
        if (!outputs.erase(e.selector))
            problems.push_back(path + ": data event " + e.selector + " is not documented");
    for (const std::string &name : outputs)
        problems.push_back(path + ": documents the output " + name + ", which the external does not send");
    if (!root->FirstChildElement("digest") || !root->FirstChildElement("digest")->GetText())
        problems.push_back(path + ": no digest");
    return problems;
}

std::vector<std::string> check_replies(const std::string &path, const std::map<std::string, std::string> &replies)
{
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS)
        return {};  // check_refpage says so
    std::vector<std::string> problems;
    const tinyxml2::XMLElement *list = doc.FirstChildElement("c74object") ? doc.FirstChildElement("c74object")->FirstChildElement("methodlist") : nullptr;
    for (const auto &[message, selector] : replies) {
        const char *text = nullptr;
        for (auto *m = list ? list->FirstChildElement("method") : nullptr; m; m = m->NextSiblingElement("method"))
            if (m->Attribute("name", message.c_str()) && m->FirstChildElement("description"))
                text = m->FirstChildElement("description")->GetText();
        if (text && std::string(text).find("sends \"" + selector + "\"") == std::string::npos)
            problems.push_back(path + ": " + message + " is answered with \"" + selector + "\", not as documented");
    }
    return problems;
}

bool render_help(const std::string &help_path, const std::string &png_path)
{
    try {
        render_patcher(load_patcher(help_path), png_path);
        return true;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return false;
    }
}

}  // namespace kelvane_docs
