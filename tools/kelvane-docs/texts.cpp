// The reference page's text of each message, made from its name and arguments.
#include "docs.h"

#include <cctype>

namespace kelvane_docs {

namespace {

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

std::string message_text(const Message &m)
{
    const std::string &n = m.name;
    if (n == "start")
        return "Starts sending the channel's data events out of the left outlet.";
    if (n == "stop")
        return "Stops sending data events; replies to messages still go out.";
    if (starts_with(n, "get") && n.size() > 3) {
        std::string of = m.types.empty() ? "" : " for the given argument";
        return "Asks the device for the " + words_of(n.substr(3)) + of + " and sends \"" +
               kelvane_model::reply_selector(n) + "\" with the answer out of the left outlet; a failure is posted on the console.";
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
