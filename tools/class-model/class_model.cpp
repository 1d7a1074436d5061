/*
 * Turns an external's own record and registrations into a ClassModel, then finds out by running it
 * in the simulation what the record cannot say. load_class pairs registered messages with recorded
 * ones; probe then makes an object of the class, sends it messages and gathers replies, posts and
 * refusals into a Probe. The catalogue's example functions read that Probe while it is still being
 * filled, so getters are probed before setters. The simulation, the host's sinks and the
 * enumeration cache are shared by the whole process, so probes must not overlap. The remaining
 * functions derive texts, ranges and related classes from a loaded model.
 */
#include "class_model.h"

#include "handler_kinds.h"

#include <kelvane22/kelvane22.h>
#include <kelvane22/simulation.h>
#include <maxhost.h>
#include <number_text.h>
#include <script.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace kelvane_model {

namespace {

bool has(const std::vector<std::string> &list, const std::string &item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// A value as a message box of either host holds it: one word, none of the characters that
// a box would read as a separator, a quote or an argument.
bool plain_word(const std::string &s)
{
    // An empty text fails too. Listener leaves the value empty for a reply of no atoms or several,
    // so such a reply never becomes a probed value.
    return !s.empty() && s.find_first_of(" \"\\,;${}") == std::string::npos;
}

}  // namespace

// A limit counts as a getter, so probe reads the limits along with the rest and probed_range finds
// their values.
bool Message::is_getter() const { return kind == KELVANE_MESSAGE_GETTER || kind == KELVANE_MESSAGE_LIMIT; }
bool Message::is_limit() const { return kind == KELVANE_MESSAGE_LIMIT; }
bool Message::is_setter() const { return kind == KELVANE_MESSAGE_SETTER || kind == KELVANE_MESSAGE_ASYNC_SETTER; }
bool Message::is_async() const { return kind == KELVANE_MESSAGE_ASYNC_SETTER; }
bool Message::is_action() const { return kind == KELVANE_MESSAGE_ACTION || kind == KELVANE_MESSAGE_DRAWING; }
// Wider than is_getter: a getter with an argument answers as well, but probe, which sends its
// getters bare, passes it over.
bool Message::answers() const { return is_getter() || kind == KELVANE_MESSAGE_GETTER_WITH_ARGUMENT; }

// Common messages come first, then the class's own, which is the order probe sends them in. The
// result is a copy, so a pointer into it does not outlive it.
std::vector<Message> ClassModel::all() const
{
    std::vector<Message> out = common;
    out.insert(out.end(), own.begin(), own.end());
    return out;
}

// The limit of `c` that bounds what `getter` reports from below (or, with `highest`, from
// above), as the record says; null when it has none.
static const Message *limit_of(const ClassModel &c, const std::string &getter, bool highest)
{
    // A message that bounds nothing has an empty `bounds`, which an empty getter name would match.
    if (getter.empty())
        return nullptr;
    // Walks the two lists in place instead of all(), because the pointer returned must stay good
    // after the call. It holds as long as the lists of `c` are unchanged.
    for (const std::vector<Message> *part : {&c.common, &c.own})
        for (const Message &m : *part)
            if (m.is_limit() && m.bounds == getter && (highest ? m.highest : m.lowest))
                return &m;
    return nullptr;
}

// Goes from the setter to the getter that reads it back, from there to the two limits that bound
// this getter, and then to what those limits answered when probed. Limits that read "8" and "1000"
// give the range 8 to 1000. Without both limits, or without a probed value for each, there is no
// range.
std::optional<ProbedRange> probed_range(const ClassModel &c, const Probe &probed, const Message &setter)
{
    const Message *lowest = limit_of(c, setter.reads_back, false), *highest = limit_of(c, setter.reads_back, true);
    if (!lowest || !highest)
        return std::nullopt;
    auto low = probed.values.find(lowest->name), high = probed.values.find(highest->name);
    if (low == probed.values.end() || high == probed.values.end())
        return std::nullopt;
    return ProbedRange{std::atof(low->second.c_str()), std::atof(high->second.c_str())};
}

// The first family recorded stands for the class; related() uses it to pick one channel class for
// each.
std::string ClassModel::family() const { return families.empty() ? std::string() : families.front(); }

bool ClassModel::has_secrets() const
{
    for (const Message &m : all())
        if (!m.secret.empty())
            return true;
    return false;
}

std::vector<std::string> enumeration_names(const std::string &type)
{
    // The library's values of every enumeration lie well within this range.
    constexpr int32_t values = 4096;
    // Kept for the whole process, as one type may serve many arguments and each fill asks the
    // library about 4096 values. There is no lock, so calls must come from one thread at a time.
    static std::map<std::string, std::vector<std::string>> known;
    auto found = known.find(type);
    if (found != known.end())
        return found->second;
    // The library gives a text for any value; a value of the type gets a name that converts back to it.
    std::vector<std::string> names;
    for (int32_t value = 0; value < values; ++value) {
        const char *text = Kelvane_enumString(type.c_str(), value);
        if (text && *text && Kelvane_enumFromString(text) == value)
            names.emplace_back(text);
    }
    // A type without names is remembered as well, with an empty list, and is not searched again.
    known[type] = names;
    return names;
}

namespace {

std::vector<std::string> texts_of(const char *const *texts, size_t count)
{
    std::vector<std::string> out;
    // A null text becomes an empty one instead of being skipped, so that each index still matches
    // its inlet or outlet.
    for (size_t i = 0; i < count; ++i)
        out.emplace_back(texts[i] ? texts[i] : "");
    return out;
}

Argument argument_of(const kelvane_argument_record &a)
{
    Argument out{a.name ? a.name : "", a.type, a.enum_type ? a.enum_type : "", {}};
    if (!out.enum_type.empty())
        out.enum_names = enumeration_names(out.enum_type);
    return out;
}

}  // namespace

// Throws std::runtime_error when the external does not load, has no record, or registers messages
// that differ from the recorded ones in name, number or order.
ClassModel load_class(const std::string &externals_dir, const std::string &name)
{
    std::string path = externals_dir + "/" + name + maxhost_external_suffix();
    // A class the host already knows is not loaded a second time.
    if (!maxhost_class_messages(name.c_str(), nullptr) && maxhost_load(path.c_str()) != 0)
        throw std::runtime_error("cannot load " + path);
    const kelvane_external_record *record = maxhost_class_record(name.c_str());
    if (!record)
        throw std::runtime_error(path + " exports no kelvane_external_info");
    ClassModel c;
    c.name = name;
    c.digest = record->digest ? record->digest : "";
    c.description = record->description ? record->description : "";
    for (size_t i = 0; i < record->family_count; ++i)
        c.families.emplace_back(record->families[i]);
    for (size_t i = 0; i < record->event_count; ++i) {
        const char *description = record->events[i].description;
        const char *reported_by = record->events[i].reported_by;
        Event e{record->events[i].selector, {}, description ? description : "", reported_by ? reported_by : ""};
        // The list of atom types has no count: it ends at A_NOTHING, and may be empty.
        for (const short *t = record->events[i].atom_types; *t != A_NOTHING; ++t)
            e.atoms.push_back(*t);
        c.events.push_back(e);
    }
    c.inlet_texts = texts_of(record->inlets, record->inlet_count);
    c.outlet_texts = texts_of(record->outlets, record->outlet_count);
    int count = 0;
    const maxhost_message *registered = maxhost_class_messages(name.c_str(), &count);
    std::vector<Message> messages;
    for (int i = 0; i < count; ++i) {
        Message m{registered[i].name, {registered[i].types, registered[i].types + registered[i].type_count}, {}, {}, {}};
        if (m.types.size() == 1 && m.types[0] == A_CANT)
            continue;  // the host's to call ("assist"), not a message
        // The record describes the messages in the order registered.
        size_t described = messages.size();
        // `described` counts the messages kept so far, not the registrations. If registration 0 is
        // skipped as A_CANT, registration 1 is held against record entry 0. A name out of step
        // stops the load, since every later description would land on the wrong message.
        if (described >= record->message_count || m.name != record->messages[described].name)
            throw std::runtime_error(path + " registers " + m.name + ", which its record does not describe in turn");
        const kelvane_message_record &r = record->messages[described];
        m.description = r.description ? r.description : "";
        m.kind = r.kind;
        m.reads_back = r.reads_back ? r.reads_back : "";
        m.network_only = r.flags & KELVANE_MESSAGE_NETWORK_ONLY;
        m.bounds = r.bounds ? r.bounds : "";
        m.lowest = r.flags & KELVANE_MESSAGE_LOWEST;
        m.highest = r.flags & KELVANE_MESSAGE_HIGHEST;
        m.on_off = r.flags & KELVANE_MESSAGE_SWITCH;
        for (size_t a = 0; a < r.argument_count; ++a)
            m.arguments.push_back(argument_of(r.arguments[a]));
        // The record holds one entry for each secret position, so a message with two secret
        // arguments gathers both here.
        for (size_t s = 0; s < record->secret_count; ++s)
            if (m.name == record->secrets[s].message)
                m.secret.push_back(record->secrets[s].position);
        messages.push_back(m);
    }
    // The loop catches a registration the record lacks; this catches entries left over at the
    // record's end.
    if (messages.size() != record->message_count)
        throw std::runtime_error(path + "'s record describes messages it does not register");
    // "start" marks a channel class and divides its messages: those registered before it are
    // common, "start" and the rest are its own. A class without "start" has no common messages,
    // and all of them count as its own.
    auto start = std::find_if(messages.begin(), messages.end(), [](const Message &m) { return m.name == "start"; });
    c.channel = start != messages.end();
    c.common.assign(messages.begin(), c.channel ? start : messages.begin());
    c.own.assign(c.channel ? start : messages.begin(), messages.end());
    // One assist text for each outlet.
    c.outlets = static_cast<int>(record->outlet_count);
    c.variant = record->variant;
    c.hub_port = record->variant & KELVANE_VARIANT_HUB_PORT;
    for (size_t i = 0; i < record->creation_argument_count; ++i) {
        const kelvane_creation_argument &a = record->creation_arguments[i];
        c.creation_arguments.push_back({a.key, a.type, a.form, a.description});
    }
    return c;
}

// probe creates its objects from this same text.
std::string box_text(const ClassModel &c) { return c.channel ? c.name + " channel=0" : c.name; }

std::vector<CreationArgument> creation_arguments(const ClassModel &c) { return c.creation_arguments; }

std::string when_reports_leave(const ClassModel &c, const std::string &scheduler)
{
    // More than one outlet means there is an error outlet, hence the errorevent.
    std::string reports = c.outlets > 1 ? "Attach, detach, errorevent" : "Attach, detach";
    if (c.events.empty())
        reports.replace(reports.rfind(", "), 2, " and ");
    else
        reports += " and the data events";
    return reports + " leave the object on " + scheduler + ", in order, at most one scheduler tick after the device "
                                                           "reported them.";
}

std::string reply_selector(const std::string &getter)
{
    // Room for the whole message name and its closing NUL.
    std::vector<char> selector(getter.size() + 1);
    kelvane::selector_from_message(getter.c_str(), selector.data(), selector.size());
    return selector.data();
}

// For a channel class, lists the other channels that share a family, in the order of its own
// families, and then the classes that are no channels. With families a and b, a class in a comes
// before one in b, whatever their order in `all`.
std::vector<std::string> related(const ClassModel &c, const std::vector<ClassModel> &all)
{
    std::vector<std::string> out;
    auto add = [&](const ClassModel &other) {
        // Leaves out the class itself, and keeps a class that shares two families from being
        // listed twice.
        if (other.name != c.name && !has(out, other.name))
            out.push_back(other.name);
    };
    if (!c.channel) {  // any channel can be opened through it: one of each family
        std::vector<std::string> seen;
        for (const ClassModel &other : all)
            if (other.channel && !other.families.empty() && !has(seen, other.family())) {
                seen.push_back(other.family());
                add(other);
            }
        return out;
    }
    for (const std::string &family : c.families)
        for (const ClassModel &other : all)
            if (other.channel && has(other.families, family))
                add(other);
    for (const ClassModel &other : all)
        if (!other.channel)
            add(other);
    return out;
}

// The transcript comes back whether or not the script succeeded; `played` tells which, and may be
// null.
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

namespace {

// What a probed object says, as the player hears it: replies with their atoms, console lines as text.
class Listener {
public:
    struct Reply {
        std::string selector;
        std::string value;  // a single atom as a message box holds it; empty for none or several
    };

    // From here until destruction the host's console lines and outlet calls come to this object.
    // The sinks hold its address, which is why it cannot be copied.
    Listener()
    {
        maxhost_get_sink(&saved_sink_, &saved_context_);
        maxhost_set_sink(&Listener::line, this);
        maxhost_set_outlet_sink(&Listener::outlet, this);
    }
    ~Listener()
    {
        // The console sink that was set before is put back, but the outlet sink is only cleared,
        // so two Listeners must not be nested.
        maxhost_set_outlet_sink(nullptr, nullptr);
        maxhost_set_sink(saved_sink_, saved_context_);
    }
    Listener(const Listener &) = delete;
    Listener &operator=(const Listener &) = delete;

    std::vector<Reply> replies;
    std::vector<std::string> console;

    void clear()
    {
        replies.clear();
        console.clear();
    }

private:
    static void line(const char *text, void *context)
    {
        static_cast<Listener *>(context)->console.emplace_back(text ? text : "");
    }
    static void outlet(const char *, int outlet, t_symbol *selector, long argc, const t_atom *argv, void *context)
    {
        if (outlet != 0)
            return;  // the error outlet: its errorevent is no reply
        Reply r{selector ? selector->s_name : "", {}};
        // A lone long 250 is kept as "250". With two atoms the value stays empty, but the reply
        // still counts and its selector is recorded.
        if (argc == 1) {
            const t_atom &a = argv[0];
            r.value = a.a_type == A_LONG    ? std::to_string(static_cast<long long>(a.a_w.w_long))
                      : a.a_type == A_FLOAT ? kelvane::number_text(a.a_w.w_float)
                      : a.a_type == A_SYM && a.a_w.w_sym ? a.a_w.w_sym->s_name
                                                           : "";
        }
        static_cast<Listener *>(context)->replies.push_back(std::move(r));
    }

    maxhost_sink saved_sink_ = nullptr;
    void *saved_context_ = nullptr;
};

// A device of the class, freshly attached, in the deterministic simulation; null when the
// object could not be made.
maxhost_object *attached_object(const ClassModel &c)
{
    kvsim_set_live(0);
    kvsim_reset();
    // Asked for before the object is made, because the channel created with it takes this id, and
    // the attach below needs it.
    int id = kvsim_next_channel_id();
    maxhost_object *o = maxhost_create("probe", box_text(c).c_str());
    if (o && kvsim_attach(id, nullptr, 0) == 0)
        maxhost_run_clocks();
    return o;
}

// The failure a console line tells of a device call, "(0x14) Not supported"; empty for another line.
std::string failure_in(const std::string &line)
{
    size_t at = line.find("() failed: (");
    // The text searched for is 12 characters long; skipping 11 keeps its last one, the opening
    // parenthesis of "(0x14)".
    return at == std::string::npos ? std::string() : line.substr(at + 11);
}

}  // namespace

// A class that is no channel only has its examples played for what they post. A channel class gets
// two passes, each on a fresh device: the getters first, then the setters with the values just
// read.
Probe probe(const ClassModel &c, const std::string &externals_dir)
{
    Probe probed;
    maxhost_set_externals_dir(externals_dir.c_str());
    Listener heard;
    if (!c.channel) {
        // What each example posts, as the help quotes it.
        kvsim_set_live(0);
        kvsim_reset();
        if (maxhost_object *o = maxhost_create("probe", box_text(c).c_str())) {
            // All examples go to one object in the catalogue's order, since a later one may need
            // what an earlier one made. `probed` is still without values here, so a setter has an
            // example only if one is written for it.
            for (const std::string &text : examples_in_order(c, c.own, probed)) {
                heard.clear();
                // "removeServer studio" splits into the name "removeServer" and the arguments
                // "studio"; an example of one word has no arguments.
                size_t space = text.find(' ');
                std::string name = text.substr(0, space);
                maxhost_send(o, name.c_str(), space == std::string::npos ? "" : text.c_str() + space + 1);
                // Runs deferred work now, so that its posts are heard before the next example
                // clears the list.
                maxhost_run_clocks();
                for (const std::string &line : heard.console)
                    if (line.starts_with("post: "))
                        probed.posts[name].push_back(line.substr(6));
            }
            maxhost_free(o);
        }
        kvsim_reset();
        return probed;
    }
    if (maxhost_object *o = attached_object(c)) {
        for (const Message &m : c.all()) {
            if (!m.is_getter())
                continue;
            heard.clear();
            maxhost_send(o, m.name.c_str(), "");
            for (const std::string &line : heard.console)
                if (std::string failure = failure_in(line); !failure.empty())
                    probed.refused_getters[m.name] = failure;
            if (heard.replies.empty())
                continue;
            // The last reply counts if several came.
            const Listener::Reply &r = heard.replies.back();
            // Recorded even when the value is not a plain word and is left out below.
            probed.replies[m.name] = r.selector;
            if (plain_word(r.value))
                probed.values[m.name] = r.value;
        }
        maxhost_free(o);
    }
    // Each setter once, with what its getter read, on a fresh device: one that is refused even
    // so is refused for the channel's state, not for the value.
    if (maxhost_object *o = attached_object(c)) {
        for (const Message &m : c.all()) {
            std::string text;
            // The example is the written one if there is one, otherwise the value read by the
            // first pass. A setter with neither is not tried.
            if (!m.is_setter() || !example(c, m, probed, text))
                continue;
            heard.clear();
            std::string args = text.size() > m.name.size() ? text.substr(m.name.size() + 1) : "";
            maxhost_send(o, m.name.c_str(), args.c_str());
            // The closing parenthesis is part of the search, so that code 0x14 is not taken for
            // 0x1.
            for (const std::string &line : heard.console)
                if (line.find(" failed: (0x1) ") != std::string::npos) {
                    probed.refused_while_open.push_back(m.name);
                    // One such line is enough; going on could list the setter twice.
                    break;
                }
        }
        maxhost_free(o);
    }
    kvsim_reset();
    return probed;
}

}  // namespace kelvane_model
