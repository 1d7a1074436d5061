// The reference page of an external: what its record says of each message, event and creation
// argument, what this host shows of them (a getter's reply, the names an enumeration argument
// takes), and what a freshly attached device refuses.
#include "docs.h"

#include <nlohmann/json.hpp>
#include <tinyxml2.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace kelvane_docs {

namespace {

// Message arguments and creation arguments both go through this mapping; any code other than 1, 2
// or 3 falls to "list".
const char *type_name(int code)
{
    switch (code) {
    case 1: return "int";
    case 2: return "float";
    case 3: return "symbol";
    default: return "list";
    }
}

// Writes a child holding only text. PushText escapes characters such as & and <, so callers pass
// plain text. The child seals its parent's start tag, so a parent's attributes must be pushed
// before the first call.
void element(tinyxml2::XMLPrinter &p, const char *name, const std::string &text)
{
    p.OpenElement(name);
    p.PushText(text.c_str());
    p.CloseElement();
}

std::string joined(const std::vector<std::string> &names)
{
    std::string out;
    // The separator depends on what has been gathered so far, so nothing leads or trails: {"a",
    // "b"} gives "a, b" and an empty list gives "".
    for (const std::string &n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out;
}

// The first sentence of a text.
std::string first_sentence(const std::string &text)
{
    size_t end = text.find(". ");
    // Keeps the period and drops the blank: in "Sets it. Then" the match is at 7, so 8 characters
    // remain. A text of one sentence has no period followed by a blank and comes back whole.
    return end == std::string::npos ? text : text.substr(0, end + 1);
}

// What the device refuses of a message, and a text argument's one rule, as the probe of a
// freshly attached device found them.
std::string refusals(const Message &m, const Probe &probed)
{
    // Each sentence added here begins with a blank, because method() appends the result straight
    // to the end of the description. Nothing to say gives "".
    std::string text;
    if (std::find(probed.refused_while_open.begin(), probed.refused_while_open.end(), m.name) != probed.refused_while_open.end())
        text += " It addresses the next open: an open channel refuses it with (0x1), whatever the value.";
    // The map's value is the refusal code as text and goes into the sentence as it is. Messages
    // marked network_only get another reason than getters that merely have nothing to report yet.
    if (auto refused = probed.refused_getters.find(m.name); refused != probed.refused_getters.end()) {
        if (m.network_only)
            text += " A local channel refuses it with " + refused->second + ": only a channel opened through a network "
                    "server (remote=1) has one.";
        else
            text += " The device refuses it with " + refused->second + " until it has something to report.";
    }
    for (const kelvane_model::Argument &a : m.arguments)
        if (a.type == 3 && a.enum_names.empty() && a.name == "text")
            text += " The text is one symbol: quote a text of several words, as in \"Hello World\"; unquoted, each "
                    "further word is an extra argument.";
    // The cases above are independent, so one message can collect several sentences, in this
    // order.
    return text;
}

// start and stop of a class without data events say what they do there.
const char *without_events(const ClassModel &c, const Message &m)
{
    // Null means "no special text", and method() then falls back to message_text(). A class that
    // is no channel, or has data events, gets null for every message.
    if (!c.channel || !c.events.empty())
        return nullptr;
    if (m.name == "start")
        return "Starts the channel's data events, of which this object has none: only replies, attach and detach "
               "leave its outlet, with or without start.";
    if (m.name == "stop")
        return "Stops the channel's data events, of which this object has none: replies, attach and detach still go out.";
    return nullptr;
}

// Writes one message as name, arglist, digest and description. The text in `more` comes from
// refusals() and must bring its own leading blank.
void method(tinyxml2::XMLPrinter &p, const ClassModel &c, const Message &m, const std::string &more)
{
    p.OpenElement("method");
    p.PushAttribute("name", m.name.c_str());
    p.OpenElement("arglist");
    for (const kelvane_model::Argument &a : m.arguments) {
        p.OpenElement("arg");
        p.PushAttribute("name", a.name.c_str());
        p.PushAttribute("type", type_name(a.type));
        // Message arguments are all written as required, while write_refpage marks creation
        // arguments as optional.
        p.PushAttribute("optional", "0");
        if (!a.enum_names.empty())
            element(p, "digest", accepted_names(a));
        p.CloseElement();
    }
    p.CloseElement();
    element(p, "digest", first_sentence(m.description));
    // The text of without_events() replaces the whole description, including what message_text()
    // would add about replies and names; the refusals follow in both cases. The digest above still
    // comes from the record's own description.
    element(p, "description", (without_events(c, m) ? without_events(c, m) : message_text(m)) + more);
    p.CloseElement();
}

// What the object's assist says of an inlet or outlet, or `otherwise` where it says nothing.
std::string assist_text(const std::vector<std::string> &texts, int index, const char *otherwise)
{
    // An empty text counts as missing, just like an index past the end, so a partly filled list
    // still gives every port a digest.
    return index < static_cast<int>(texts.size()) && !texts[static_cast<size_t>(index)].empty()
               ? texts[static_cast<size_t>(index)]
               : otherwise;
}

// The line an object posts after its queue was full, after a blank; none without data events.
std::string queue_full_line(const ClassModel &c)
{
    // The caller appends this to the console entry without a separator, hence the empty string
    // here and the leading blank below.
    if (c.events.empty())
        return "";
    return " When the host's scheduler falls so far behind that the object's queue fills, the newest data events are "
           "dropped and, once sending resumes, one line says how many: \"" +
           c.name + ": N events dropped: the host's scheduler fell behind the device\".";
}

// The device library reports on threads of its own, where no outlet may be called: the object
// queues what it reports and sends it on the host's scheduler.
std::string when_events_arrive(const ClassModel &c)
{
    std::string text = kelvane_model::when_reports_leave(c, "the host's scheduler");
    if (!c.events.empty())
        text += " A stop drops the data events not yet sent; " +
                std::string(c.outlets > 1 ? "attach, detach and errorevent are" : "attach and detach are") +
                " never dropped by it.";
    return text;
}

}  // namespace

// Gives "one of a, b" for the names a and b, and "" for an argument without names. Callers test
// enum_names themselves before building a sentence around it.
std::string accepted_names(const kelvane_model::Argument &a)
{
    return a.enum_names.empty() ? std::string() : "one of " + joined(a.enum_names);
}

// Builds the description from the record, then the reply selector for a message that answers, then
// one sentence for each argument with fixed names.
std::string message_text(const Message &m)
{
    std::string text = m.description;
    if (m.answers())
        text += " The object sends \"" + kelvane_model::reply_selector(m.name) +
                "\" with the answer out of the left outlet.";
    for (const kelvane_model::Argument &a : m.arguments)
        if (!a.enum_names.empty())
            text += " The " + a.name + " is " + accepted_names(a) + ".";
    return text;
}

// Builds the whole page in memory and writes it to `path` at the end, so an exception while
// building leaves an existing file untouched. The printer only streams what it is told: each
// OpenElement needs its CloseElement, and the order of calls is the order in the page.
void write_refpage(const ClassModel &c, const Probe &probed, const std::vector<std::string> &see_also, const std::string &path)
{
    tinyxml2::XMLPrinter p;
    // Writes the XML declaration without a byte order mark; it has to come before the first
    // element.
    p.PushHeader(false, true);
    p.OpenElement("c74object");
    p.PushAttribute("name", c.name.c_str());
    p.PushAttribute("category", "Kelvane");
    element(p, "digest", c.digest);
    element(p, "description", c.channel ? c.description + " " + when_events_arrive(c) : c.description);
    p.OpenElement("metadatalist");
    // Kept in a local because the list below holds only a pointer into it.
    const std::string family = c.family();
    for (auto [name, value] : {std::pair{"author", "Kelvane"}, {"tag", "Kelvane"}, {"tag", family.c_str()}}) {
        p.OpenElement("metadata");
        p.PushAttribute("name", name);
        p.PushText(value);
        p.CloseElement();
    }
    p.CloseElement();
    p.OpenElement("inletlist");
    p.OpenElement("inlet");
    p.PushAttribute("id", 0);
    p.PushAttribute("type", "message");
    element(p, "digest", assist_text(c.inlet_texts, 0, "Messages to the object"));
    p.CloseElement();
    p.CloseElement();
    p.OpenElement("outletlist");
    for (int i = 0; i < c.outlets; ++i) {
        p.OpenElement("outlet");
        p.PushAttribute("id", i);
        p.PushAttribute("type", "message");
        element(p, "digest", assist_text(c.outlet_texts, i, i == 0 ? "Replies to getters, data events, attach and detach"
                                                                   : "Error events of the device library: errorevent CODE TEXT"));
        p.CloseElement();
    }
    p.CloseElement();
    p.OpenElement("objarglist");
    for (const kelvane_model::CreationArgument &a : kelvane_model::creation_arguments(c)) {
        // The digest is this text alone; the description repeats it and adds a sample such as
        // [NAME serialnumber=370123], or KEY=1 for any other key.
        const std::string text = a.form + ": " + a.text;
        p.OpenElement("objarg");
        p.PushAttribute("name", a.key.c_str());
        p.PushAttribute("optional", "1");
        p.PushAttribute("type", type_name(a.type));
        element(p, "digest", text);
        element(p, "description", text + " Written as one word, key=value: [" + c.name + " " + a.key + "=" +
                                      (a.key == "serialnumber" ? "370123" : "1") + "].");
        p.CloseElement();
    }
    p.CloseElement();
    p.OpenElement("methodlist");
    for (const Message &m : c.all())
        method(p, c, m, refusals(m, probed));
    p.CloseElement();
    p.OpenElement("misc");
    p.PushAttribute("name", "Output");
    // Takes plain pointers, so callers may pass c_str() of a temporary: it lives until the call
    // has returned.
    auto entry = [&p](const char *name, const char *text) {
        p.OpenElement("entry");
        p.PushAttribute("name", name);
        element(p, "description", text);
        p.CloseElement();
    };
    for (int i = 0; i < c.outlets; ++i)
        entry(i == 0 ? "Left outlet" : "Right outlet",
              assist_text(c.outlet_texts, i, i == 0 ? "Replies to getters, data events, attach and detach"
                                                    : "Error events of the device library: errorevent CODE TEXT").c_str());
    // Only a channel has attach, detach and events to describe; other objects get a single console
    // entry instead.
    if (c.channel) {
        entry("attach", "Sent out of the left outlet, on the host's scheduler, at most one scheduler tick after the "
                        "device channel attaches; a stop never drops it.");
        entry("detach", "Sent out of the left outlet, on the host's scheduler, at most one scheduler tick after the "
                        "device channel detaches; a stop never drops it.");
        if (c.outlets > 1)
            entry("errorevent", "errorevent CODE TEXT, out of the right outlet, on the host's scheduler, at most one "
                                "scheduler tick after the device library reports an error; a stop never drops it.");
        for (const kelvane_model::Event &e : c.events)
            entry(e.selector.c_str(), (e.description + " A data event of the channel: sent out of the left outlet while "
                                                       "started, on the host's scheduler, at most one scheduler tick "
                                                       "after the device reported it; dropped while stopped, and by a "
                                                       "stop that comes before it is sent.").c_str());
        entry("console", ("A refused call posts \"CALL() failed: (0xCODE) DESCRIPTION\" on the console; an "
                          "asynchronous setter's failure is posted when the device has finished, from the device "
                          "library's thread: no outlet sends anything for it." +
                          queue_full_line(c))
                             .c_str());
    } else {
        entry("console", "Each message posts what it does; a failed call posts its code.");
    }
    p.CloseElement();
    p.OpenElement("seealsolist");
    for (const std::string &other : see_also) {
        p.OpenElement("seealso");
        p.PushAttribute("name", other.c_str());
        p.CloseElement();
    }
    p.CloseElement();
    p.CloseElement();
    // Binary mode keeps the printer's line ends as they are on every platform.
    std::ofstream out(path, std::ios::binary);
    out << p.CStr();
    // A file that could not be opened is caught here too, since writing to a failed stream leaves
    // it failed.
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

}  // namespace kelvane_docs
