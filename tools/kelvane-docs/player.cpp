/*
 * Plays a patcher against simulated devices: the layout is checked, each box becomes a Node, then
 * message boxes and controls are clicked tab by tab. What the device objects print or send arrives
 * through static sinks, waits in a locked queue tagged with the box that caused it, and is handled
 * by drain, which wait calls at each step of the patch's time. Between boxes a message travels by
 * recursion through output and deliver. The current cause must be set before a click and stay set
 * through the wait after it, or late replies are blamed on no box.
 */
#include "player.h"

#include "class_model.h"
#include "secret_words.h"
#include "text_metrics.h"

#include <kelvane22/simulation.h>
#include <maxhost.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>

namespace kelvane_docs {

// The switch has no default, so a compiler can warn when a new kind is left out. The return after
// it covers a value outside the enum.
const char *kind_name(ProblemKind kind)
{
    switch (kind) {
    case ProblemKind::Malformed: return "malformed";
    case ProblemKind::BoxNotCreated: return "box not created";
    case ProblemKind::NotUnderstood: return "not understood";
    case ProblemKind::Refused: return "refused";
    case ProblemKind::ExpectedFailureMissing: return "expected failure missing";
    case ProblemKind::ConsoleError: return "console error";
    case ProblemKind::NoDisplay: return "no display";
    case ProblemKind::NoAttach: return "no attach";
    case ProblemKind::BadCord: return "bad cord";
    case ProblemKind::PortCount: return "port count";
    case ProblemKind::CordCrossesBox: return "cord crosses box";
    case ProblemKind::BoxTooNarrow: return "box too narrow";
    case ProblemKind::TabTooLarge: return "tab too large";
    case ProblemKind::OutsideTabs: return "outside tabs";
    case ProblemKind::HelpNotFound: return "help not found";
    case ProblemKind::TabSetup: return "tab setup";
    case ProblemKind::DisplayWraps: return "display wraps";
    case ProblemKind::DisplayMixed: return "display mixed";
    case ProblemKind::SetterNoEffect: return "setter without effect";
    case ProblemKind::ConsoleNotAsQuoted: return "console not as quoted";
    case ProblemKind::TextNotShown: return "text not shown";
    case ProblemKind::EventNotShown: return "event not shown";
    }
    return "?";
}

// Parts that are empty are left out: tab "basic", box "obj-3/obj-2" and a text give tab "basic":
// obj-3/obj-2: followed by the text, while a problem of the whole patcher is the text alone.
std::string describe(const PlayProblem &p)
{
    std::string where = p.tab.empty() ? "" : "tab \"" + p.tab + "\": ";
    if (!p.box.empty())
        where += p.box + ": ";
    return where + p.text;
}

namespace {

// ---- Layout -------------------------------------------------------------------------------

std::string number_text(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// Box text is measured by its ink (ink_width), not with box_width and text_width, by which the
// writer sizes boxes: a box passes when what its text covers stays within the room its insets
// leave, a pixel of anti-aliasing aside.
constexpr double INK_SLACK = 1;

// Calls itself for each subpatcher with the same tab name and a longer prefix, so a box inside
// obj-3 is reported as obj-3/obj-7 on the tab the user sees. Cords and crossings are tested within
// one patcher at a time, as each has its own coordinates.
void check_patcher_layout(const Patcher &patcher, const std::string &tab, const std::string &prefix,
                          std::vector<PlayProblem> &problems)
{
    auto problem = [&](ProblemKind kind, const std::string &box, const std::string &text) {
        problems.push_back({kind, tab, box.empty() ? "" : prefix + box, text});
    };
    for (const PatchLine &line : patcher.lines) {
        const PatchBox *from = patcher.box(line.from), *to = patcher.box(line.to);
        std::string cord = "the cord from " + prefix + line.from + " outlet " + std::to_string(line.outlet) + " to " +
                           prefix + line.to + " inlet " + std::to_string(line.inlet);
        // One of the two names has no box. If from was found the missing end is to, else from is
        // blamed, even when both are missing.
        if (!from || !to) {
            problem(ProblemKind::BadCord, from ? line.to : line.from, cord + " ends at no box");
            continue;
        }
        // The counts are those the file draws, since no object exists yet; build tests the cord
        // again against the ports the object really has. This must come before the points are
        // worked out, as a port out of range would give a point beside the box.
        if (line.outlet < 0 || line.outlet >= from->outlets || line.inlet < 0 || line.inlet >= to->inlets) {
            problem(ProblemKind::BadCord, line.from, cord + " ends at a port the file does not draw");
            continue;
        }
        Point a = outlet_point(*from, line.outlet), b = inlet_point(*to, line.inlet);
        // The cord's own two boxes are left out because it starts and ends on their edges, and a
        // panel because it is a backdrop that other boxes and cords lie on.
        for (const PatchBox &other : patcher.boxes)
            if (&other != from && &other != to && other.maxclass != "panel" && segment_crosses(a, b, other.rect))
                problem(ProblemKind::CordCrossesBox, other.id, cord + " crosses it");
    }
    for (const PatchBox &b : patcher.boxes) {
        double room = b.rect.w - 2 * BOX_TEXT_PADDING + INK_SLACK;
        if (b.maxclass == "message" || b.maxclass == "newobj") {
            // The slack is part of room, so it is taken off again for the width in the report. Ink
            // of 50.4 asks for ceil(49.4) = 50 pixels plus the padding on both sides, the smallest
            // whole width that passes.
            double ink = ink_width(b.text);
            if (ink > room + 1e-6)
                problem(ProblemKind::BoxTooNarrow, b.id,
                        "\"" + b.text + "\" needs " + number_text(std::ceil(ink - INK_SLACK) + 2 * BOX_TEXT_PADDING) +
                            " pixels, the box is " + number_text(b.rect.w));
        } else if (b.maxclass == "comment") {
            // Wrapped by ink with the same room the width is judged by, so the two tests agree. A
            // comment fails in two ways: a word that is wider than the room, or more lines than
            // the box is high enough for.
            std::vector<std::string> lines = wrap_text(b.text, room, ink_width);
            double widest = 0;
            for (const std::string &l : lines)
                widest = std::max(widest, ink_width(l));
            int high = box_height(static_cast<int>(lines.size()));
            if (widest > room + 1e-6 || b.rect.h + 1e-6 < high)
                problem(ProblemKind::BoxTooNarrow, b.id,
                        "the comment \"" + b.text + "\" needs " + std::to_string(lines.size()) + " line(s), " +
                            std::to_string(high) + " pixels high and a word up to " + number_text(std::ceil(widest)) +
                            " pixels wide; the box is " + number_text(b.rect.w) + " x " + number_text(b.rect.h));
        }
        if (b.subpatcher)
            check_patcher_layout(*b.subpatcher, tab, prefix + b.id + "/", problems);
    }
}

// ---- Messages -----------------------------------------------------------------------------

struct Atom {
    enum Type { Long, Float, Symbol } type = Long;
    long long l = 0;
    double f = 0;
    std::string s;
    // A symbol counts as 0, so code that has to tell a symbol from a zero looks at type first.
    double number() const { return type == Long ? static_cast<double>(l) : type == Float ? f : 0; }
};

Atom long_atom(long long v) { return {Atom::Long, v, 0, {}}; }
Atom float_atom(double v) { return {Atom::Float, 0, v, {}}; }
Atom symbol_atom(std::string v) { return {Atom::Symbol, 0, 0, std::move(v)}; }

// A message as it travels a cord: "bang", "int", "float", "list", "symbol" or any selector.
struct Message {
    std::string selector;
    std::vector<Atom> args;
};

bool is_numeric_selector(const std::string &s) { return s == "int" || s == "float" || s == "list"; }

// How the host makes a message of atoms: numbers first make int, float or list; a symbol first
// is the selector.
Message message_of(std::vector<Atom> atoms)
{
    if (atoms.empty())
        return {"bang", {}};
    // The selector is copied out before the erase, which would otherwise overwrite the atom it
    // comes from. "foo 1 2" becomes the selector foo with the arguments 1 and 2.
    if (atoms[0].type == Atom::Symbol) {
        std::string selector = atoms[0].s;
        atoms.erase(atoms.begin());
        return {selector, std::move(atoms)};
    }
    // Braced values are evaluated from left to right, so the atom's type is read before the vector
    // is moved into the message.
    if (atoms.size() == 1)
        return {atoms[0].type == Atom::Long ? "int" : "float", std::move(atoms)};
    return {"list", std::move(atoms)};
}

// The way back from message_of: a named selector becomes the first atom again, while for numbers,
// lists and "symbol" the selector is implied and dropped. The round trip is not exact for "symbol
// foo", whose single atom foo would come back as a message named foo.
std::vector<Atom> atoms_of(const Message &m)
{
    if (m.selector == "bang")
        return {};
    if (is_numeric_selector(m.selector) || m.selector == "symbol")
        return m.args;
    std::vector<Atom> atoms{symbol_atom(m.selector)};
    atoms.insert(atoms.end(), m.args.begin(), m.args.end());
    return atoms;
}

std::string float_text(double v)
{
    // As a number box shows a float: up to six significant digits, a whole number with its point.
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v);
    std::string out = text;
    // A whole number gets its point, so 3 reads "3." and 2.5 stays as it is. An exponent, "nan"
    // and "inf" are recognised by their letters and left alone.
    if (out.find_first_of(".eni") == std::string::npos)
        out += ".";
    return out;
}

std::string atom_text(const Atom &a)
{
    switch (a.type) {
    case Atom::Long: return std::to_string(a.l);
    case Atom::Float: return float_text(a.f);
    case Atom::Symbol:
        // Quoted where the bare text would be cut into several words or vanish, so the result can
        // be read back as one word. The symbol a b prints as "a b" with its quotes, and an inner
        // quote or backslash gets a backslash before it.
        if (a.s.empty() || a.s.find_first_of(" ,;\"\\") != std::string::npos) {
            std::string quoted = "\"";
            for (char c : a.s)
                quoted += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
            return quoted + "\"";
        }
        return a.s;
    }
    return {};
}

std::string atoms_text(const std::vector<Atom> &atoms)
{
    std::string out;
    // An empty symbol prints as a pair of quotes, so out is empty before the first atom and not
    // after it, which makes the test for the blank reliable.
    for (const Atom &a : atoms)
        out += (out.empty() ? "" : " ") + atom_text(a);
    return out;
}

// A bang has no atoms and would print as nothing, so it is named. A "symbol" message shows its
// argument without the selector.
std::string message_text(const Message &m)
{
    std::vector<Atom> atoms = atoms_of(m);
    return m.selector == "bang" ? "bang" : atoms_text(atoms);
}

Atom atom_of(const t_atom &a)
{
    if (a.a_type == A_LONG)
        return long_atom(static_cast<long long>(a.a_w.w_long));
    if (a.a_type == A_FLOAT)
        return float_atom(static_cast<double>(a.a_w.w_float));
    // An atom of another type, or one whose symbol pointer is null, becomes an empty symbol, so an
    // odd atom still keeps its place in the message.
    return symbol_atom(a.a_type == A_SYM && a.a_w.w_sym ? a.a_w.w_sym->s_name : "");
}

// A word as the host types it: a message box's, which the player cuts out itself, or a box's.
Atom atom_of_word(const std::string &w, bool quoted)
{
    t_atom a{};
    maxhost_word_atom(w.c_str(), quoted, &a);
    return atom_of(a);
}

// A message box's text in words: "," and ";" are words of their own unless escaped, a quoted
// text is one word.
struct Token {
    std::string text;
    bool quoted = false;
    bool separator = false;  // "," or ";"
};

// Cuts by hand instead of with the host's splitter, because separators must stay apart from
// escaped or quoted commas. The text 1, "a, b"; foo gives five tokens: 1, a separator, the quoted
// a, b, a separator and foo.
std::vector<Token> tokens_of(const std::string &text)
{
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++i;
            continue;
        }
        if (c == ',' || c == ';') {
            tokens.push_back({std::string(1, c), false, true});
            ++i;
            continue;
        }
        Token t;
        // A quote opens a quoted word at the start of a word; further in it is an ordinary
        // character. Without a closing quote the word takes the rest of the text, and the step
        // past the end merely ends the outer loop.
        if (c == '"') {
            t.quoted = true;
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\' && i + 1 < text.size())
                    ++i;
                t.text += text[i];
            }
            ++i;
        } else {
            for (; i < text.size(); ++i) {
                char d = text[i];
                if (d == ' ' || d == '\t' || d == '\n' || d == '\r' || d == ',' || d == ';')
                    break;
                // The character after a backslash is taken as it is, so a\,b is the one word a,b.
                // A backslash that ends the text has nothing to escape and is kept.
                if (d == '\\' && i + 1 < text.size())
                    d = text[++i];
                t.text += d;
            }
        }
        tokens.push_back(t);
    }
    return tokens;
}

// ---- Nodes --------------------------------------------------------------------------------

enum class Kind {
    External, Route, Print, Number, Flonum, MessageBox, Send, Receive, Trigger, Prepend, Subpatcher, Inlet, Outlet,
    Loadbang, Delay, Pcontrol, Inert, Toggle, Menu, ToSymbol
};

struct Node;
struct Connection {
    Node *to;
    int inlet;
};

// One box as the player runs it. Nodes point at each other and at their PatchBox without owning
// them: nodes_ holds each in a unique_ptr, so addresses stay put while the list grows, and the
// Patcher must outlive the play. Which of the later fields have a meaning depends on kind.
struct Node {
    Kind kind = Kind::Inert;
    const PatchBox *box = nullptr;
    size_t tab = 0;                   // the index of the tab it is on
    std::string path;                 // as PlayProblem::box names it
    std::vector<std::string> args;    // the words of the box text after the class name
    std::vector<Atom> arg_atoms;      // a route's or trigger's: the same words as the host's atoms
    int inlets = 0, outlets = 0;      // what the object has
    // Indexed by outlet. The outer size is fixed when the object's ports are known, and build then
    // fills the lists and sorts them into sending order.
    std::vector<std::vector<Connection>> outs;
    bool created = true;
    // A device object.
    maxhost_object *external = nullptr;
    std::string host_name, class_name;
    // channel says that making the object opened a channel in the simulated library, so an
    // "attach" is awaited from it; attached is set by from_device when that message comes.
    bool channel = false, attached = false;
    int channel_id = 0;  // the simulated library's, for a look at an LCD's screen
    // A message box: its text, whether it was ever set, the failures its click may cause.
    std::string content;
    bool set_once = false;
    bool told = false;  // of a display problem, once
    bool showed = false;  // a display given a value a user can see
    std::string caused_elsewhere;  // a data event's display: the message of another tab its event waits on
    // A message box with a comment beside it that quotes what its click posts; what it posted.
    bool quotes_console = false;
    std::vector<std::string> quoted, posted;
    bool pass = false;  // a routepass
    bool fed = false;   // a message box a control feeds: played through the control
    // A menu's items; a number box's range.
    std::vector<std::string> items;
    bool ranged = false;
    double minimum = 0, maximum = 0;
    std::vector<std::string> expected_failures;
    bool expected_failure_seen = false;
    std::vector<std::string> possible_failures;
    // What its clicks delivered to objects whose class has secret arguments, masked.
    std::vector<std::string> secret_deliveries;
    // A number box.
    double value = 0;
    // A prepend's atoms.
    std::vector<Atom> prefix;
    // A message box's $1..$9: each keeps the last item it was given, 0 at first.
    std::vector<Atom> dollars = std::vector<Atom>(9, Atom{});
    // A subpatcher's inlet boxes by inlet; an outlet box's subpatcher box and outlet there.
    std::vector<Node *> inner_inlets;
    Node *outer = nullptr;
    int outer_outlet = 0;
    // A delay's time.
    double delay_ms = 0;
};

// A box's words as the host splits its text.
struct BoxWord {
    std::string text;
    bool quoted;
};

// The host's splitter takes a plain function pointer, so the lambda cannot capture and reaches the
// text and the list through the context pointer. The word arrives without its quotes; whether it
// had them is read from the original text at the word's start.
std::vector<BoxWord> words_of(const std::string &text)
{
    struct Reading {
        const std::string &text;
        std::vector<BoxWord> words;
    } reading{text, {}};
    maxhost_split_words(
        text.c_str(),
        [](const char *word, size_t start, size_t, short, void *context) {
            auto *r = static_cast<Reading *>(context);
            r->words.push_back({word, r->text[start] == '"'});
        },
        &reading);
    return reading.words;
}

std::vector<std::string> texts_of(const std::vector<BoxWord> &words)
{
    std::vector<std::string> texts;
    for (const BoxWord &w : words)
        texts.push_back(w.text);
    return texts;
}

// ---- Player -------------------------------------------------------------------------------

// The player's time moves on in steps of the host's scheduler interval, the simulated library's
// with it: a wait is a number of steps, never a sleep.
constexpr double kStepMs = 1;
// What a number box's triangle takes of its width.
constexpr double NUMBER_TRIANGLE = 10;

// The sinks it installs are shared by the whole process, so two players must not be alive at once.
// Nodes, receivers, timers and the clock are not emptied between plays, so a play needs a Player
// of its own.
class Player {
public:
    Player(const PlayOptions &options, PlayResult &result) : options_(options), result_(result)
    {
        // The old line sink is fetched before it is replaced, for the destructor to put back. The
        // outlet sink and the trace are simply cleared there.
        maxhost_get_sink(&saved_sink_, &saved_context_);
        if (!options.externals_dir.empty())
            maxhost_set_externals_dir(options.externals_dir.c_str());
        maxhost_set_sink(&Player::line_sink, this);
        maxhost_set_outlet_sink(&Player::outlet_sink, this);
        kvsim_set_trace(&Player::trace_sink, this);
    }

    ~Player()
    {
        // The trace goes first, so that resetting the library cannot call into a player that is
        // being destroyed. play_tabs resets the library at its own end as well; doing it here
        // covers a play that was left by an exception.
        kvsim_set_trace(nullptr, nullptr);
        kvsim_set_stepped(0);
        kvsim_reset();
        maxhost_set_outlet_sink(nullptr, nullptr);
        maxhost_set_sink(saved_sink_, saved_context_);
    }

    // As the host opens a patcher: every tab's boxes made and live at once, so that a tab can
    // talk to another's objects through send and receive; then each tab clicked in turn.
    void play(const Patcher &patcher)
    {
        // An assignment, so it has to come before anything that calls problem, whose entries it
        // would wipe out.
        result_.problems = check_layout(patcher, options_.max_tabs);
        std::vector<Tab> tabs = tabs_of(patcher);
        result_.tabs.reserve(tabs.size());  // current_ points into it
        for (const Tab &t : tabs)
            result_.tabs.push_back({t.name, {}, {}, {}, {}});
        play_tabs(tabs);
    }

private:
    struct Event {
        bool outlet;        // an outlet message, else a console line
        std::string object; // the host name of the sender
        int port = 0;
        Message message;
        std::string line;
        Node *cause = nullptr;  // the box whose creation or click was being played
    };

    static void line_sink(const char *line, void *context)
    {
        auto *self = static_cast<Player *>(context);
        Event e{false, {}, 0, {}, line ? line : "", nullptr};
        self->push(std::move(e));
    }

    static void outlet_sink(const char *object, int outlet, t_symbol *selector, long argc, const t_atom *argv,
                            void *context)
    {
        auto *self = static_cast<Player *>(context);
        Message m{selector && selector->s_name ? selector->s_name : "", {}};
        // The atoms are copied into the message here, because the event is handled after this call
        // has returned and the host's array may be gone by then.
        for (long i = 0; i < argc; ++i)
            m.args.push_back(atom_of(argv[i]));
        Event e{true, object ? object : "", outlet, std::move(m), {}, nullptr};
        self->push(std::move(e));
    }

    // The device calls, for the check of a text field: the library's own threads make some.
    static void trace_sink(const char *line, void *context)
    {
        auto *self = static_cast<Player *>(context);
        std::lock_guard<std::mutex> lock(self->mutex_);
        // Kept while a text field's click is being played and dropped otherwise, so the check sees
        // the calls of that click alone.
        if (self->tracing_)
            self->calls_.push_back(line ? line : "");
    }

    // Reached from the sinks, possibly on another thread. The cause is stamped on arrival and not
    // when the event is handled, so the event stays tied to the click that was being played when
    // it was sent.
    void push(Event e)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        e.cause = cause_;
        queue_.push_back(std::move(e));
    }

    void set_cause(Node *cause)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        cause_ = cause;
    }

    // A problem of a box is told on its own tab; one without a box on the tab being played.
    void problem(ProblemKind kind, const Node *box, const std::string &text)
    {
        result_.problems.push_back({kind, box ? result_.tabs[box->tab].name : tab_name_, box ? box->path : "", text});
    }

    // Sets the three together: problems without a box use the name, new nodes the index, and
    // console lines and prints go to current_.
    void enter_tab(size_t index)
    {
        tab_index_ = index;
        tab_name_ = result_.tabs[index].name;
        current_ = &result_.tabs[index];
    }

    // Runs the whole play in a fixed order: boxes and cords of every tab, the messages held back
    // meanwhile, the loadbangs, the wait for attach, then the clicks tab by tab, and at last the
    // freeing of the objects. The cords must be complete before the first message moves, since a
    // receiver on a later tab would otherwise miss it.
    void play_tabs(const std::vector<Tab> &tabs)
    {
        kvsim_set_stepped(1);
        kvsim_reset();
        // What an object sends while later boxes are still being made waits for the cords, as
        // the host makes a patcher's boxes and cords before anything runs.
        building_ = true;
        for (size_t i = 0; i < tabs.size(); ++i) {
            enter_tab(i);
            build(*tabs[i].patcher, "", nullptr);
        }
        // Cleared before the drain, which leaves the held-back messages where they are as long as
        // the flag is set.
        building_ = false;
        drain();
        for (auto &n : nodes_)
            if (n->kind == Kind::Loadbang && n->created) {
                // A loadbang may print at once, so its own tab is entered first and the line lands
                // there.
                enter_tab(n->tab);
                set_cause(n.get());
                output(*n, 0, {"bang", {}}, 0);
            }
        set_cause(nullptr);
        // Ends as soon as the last channel has attached, so a patch without devices spends no time
        // here. The flags change inside wait, as drain hands the messages to from_device.
        wait(options_.attach_timeout_ms, [this] {
            for (auto &n : nodes_)
                if (n->channel && !n->attached)
                    return false;
            return true;
        });
        for (auto &n : nodes_)
            if (n->channel && !n->attached)
                problem(ProblemKind::NoAttach, n.get(),
                        "\"" + n->box->text + "\" sent no \"attach\" within " + std::to_string(options_.attach_timeout_ms) + " ms");

        for (size_t i = 0; i < tabs.size(); ++i) {
            enter_tab(i);
            // The first tab shows the device at work: its data events, however late the device
            // sends them, reach their displays before stop ends them.
            std::vector<std::pair<Node *, std::string>> events = i == 0 && tabs[i].box ? event_displays(i) : decltype(events){};
            bool started = false, waited = false;
            // Waits at most once for a tab: before the first stop, or after the last click when no
            // stop came. Without a start clicked before it, or without events to show, it returns
            // at once.
            auto wait_for_events = [&] {
                if (!started || waited || events.empty())
                    return;
                waited = true;
                // Ends early when the last display has shown a value. If one stays empty the full
                // time passes, and the check after the clicks names it.
                wait(options_.event_wait_ms, [&] {
                    return std::all_of(events.begin(), events.end(), [](const auto &e) { return e.first->showed; });
                });
            };
            for (Node *box : clicking_order(i)) {
                if (box->kind == Kind::MessageBox && box->content == "stop")
                    wait_for_events();
                // For a control this is the message box it feeds, so the checks below read the
                // setter from that box while problems and causes name the control.
                Node *setter = setter_of(*box);
                Node *getter = setter ? getter_for(*setter) : nullptr;
                std::string before;
                // A setter marked with expected or possible failures may rightly leave the value
                // alone, so its getter is not compared.
                bool checked = getter && setter->expected_failures.empty() && setter->possible_failures.empty();
                if (checked)
                    before = ask(*getter);
                // The screens are taken after the getter was asked and before the click, so a
                // difference found later comes from the click or the wait after it.
                const Node *field = text_field(*box);
                std::map<const Node *, std::vector<uint8_t>> screens_before;
                if (field)
                    screens_before = screens();
                {
                    // Emptied and switched on under one lock, so a call made by an earlier click
                    // cannot slip in between and pass for this one's.
                    std::lock_guard<std::mutex> lock(mutex_);
                    calls_.clear();
                    tracing_ = field != nullptr;
                }
                // A box may have been asked as another setter's getter before its own turn. What
                // it posted then would spoil the comparison with the comment beside it.
                box->posted.clear();
                set_cause(box);
                // Covers what travels within the click itself. A reply that comes later brings its
                // own cause with its event, so this is cleared before the wait.
                delivering_cause_ = box;
                std::string played = "clicking \"" + box->content + "\"";
                driven_to_.clear();
                if (box->kind == Kind::MessageBox)
                    send_content(*box, {}, 0);
                else
                    played = play_control(*box, before);
                delivering_cause_ = nullptr;
                // What a user sees before the next click: replies, async completions, events.
                wait(options_.reply_wait_ms, [] { return false; });
                // The cause stays set through the wait above, since a failure or a reply may
                // arrive some steps after the click and has to be charged to this box.
                set_cause(nullptr);
                // expected_failure_seen is set by console when a failure line carries one of the
                // marked codes, so one of several codes is enough.
                if (!box->expected_failures.empty() && !box->expected_failure_seen) {
                    std::string codes;
                    for (const std::string &c : box->expected_failures)
                        codes += (codes.empty() ? "" : " ") + c;
                    problem(ProblemKind::ExpectedFailureMissing, box,
                            "clicking " + clicked(*box) + " caused none of the failures it is marked with (" + codes + ")");
                }
                if (checked) {
                    std::string after = ask(*getter);
                    // An asynchronous setter's value is the device's once it has finished: asked
                    // again until then.
                    for (int waited = 0; is_async(*setter) && !before.empty() && after == before && waited < options_.async_wait_ms;
                         waited += 5) {
                        // The loop counts these steps and not the time ask spends, so with
                        // async_wait_ms at 20 the getter is asked up to four more times, at counts
                        // 0, 5, 10 and 15. It stops at the first answer that differs.
                        wait(5, [] { return false; });
                        after = ask(*getter);
                    }
                    std::string where = getter->tab == box->tab ? "" : " on tab \"" + result_.tabs[getter->tab].name + "\"";
                    // No answer before the click is treated like an unchanged one, because nothing
                    // could then prove the setter's effect. In the other case below, the answer's
                    // last word is compared: "position 120" gives 120, and an answer of one word
                    // is compared whole, as rfind's npos plus one is 0.
                    if (before.empty() || after == before)
                        problem(ProblemKind::SetterNoEffect, box,
                                played + " left what \"" + getter->content + "\"" + where + " answers at \"" + before +
                                    "\"" + (is_async(*setter) ? " once the device had finished" : "") +
                                    ": the example sets the value the device already has, or nothing");
                    // What the device finished is the value sent; a value the world moves (an
                    // encoder's position) only has to have changed.
                    else if (is_async(*setter) && !driven_to_.empty() && !same_value(after.substr(after.rfind(' ') + 1), driven_to_))
                        problem(ProblemKind::SetterNoEffect, box,
                                played + ": \"" + getter->content + "\"" + where + " answers \"" + after +
                                    "\", not the value the control sent");
                }
                // Order and number count as well as the text. posted holds the lines without their
                // "post: ", the form in which the comment quotes them.
                if (box->quotes_console && box->posted != box->quoted) {
                    auto lines = [](const std::vector<std::string> &l) {
                        std::string text;
                        for (const std::string &line : l)
                            text += (text.empty() ? "\"" : ", \"") + line + "\"";
                        return text.empty() ? std::string("nothing") : text;
                    };
                    problem(ProblemKind::ConsoleNotAsQuoted, box,
                            "clicking " + clicked(*box) + " posted " + lines(box->posted) + "; the comment beside it quotes " +
                                lines(box->quoted));
                }
                if (field)
                    check_text_shown(*box, *field, screens_before);
                started = started || (box->kind == Kind::MessageBox && box->content == "start");
            }
            // For a tab that starts the device and has no stop box, where the loop had no occasion
            // to wait.
            wait_for_events();
            // A display left to another tab names a message that tab has.
            for (auto &n : nodes_)
                if (n->tab == i && i == 0 && tabs[i].box && !n->caused_elsewhere.empty() &&
                    std::none_of(nodes_.begin(), nodes_.end(), [&](const auto &m) {
                        // Compared by the first word, so the box "sensor 2" answers to the mark
                        // sensor. Without a blank find gives npos and substr takes the whole text.
                        return m->tab != i && m->kind == Kind::MessageBox && m->content.substr(0, m->content.find(' ')) == n->caused_elsewhere;
                    }))
                    problem(ProblemKind::EventNotShown, n.get(),
                            "its event is left to \"" + n->caused_elsewhere + "\", which no other tab sends");
            for (const auto &[display, selector] : events)
                if (!display->showed)
                    problem(ProblemKind::EventNotShown, display,
                            "the data event \"" + selector + "\" showed nothing here" +
                                (started ? " within " + std::to_string(options_.event_wait_ms) + " ms of the patch's time before stop"
                                         : ": nothing on the tab sends start") +
                                ": the first tab shows the device at work");
            // What the user sees on leaving the tab.
            for (auto &n : nodes_) {
                if (n->tab != i)
                    continue;
                // Read after the tab's last wait and before another tab is clicked, so late
                // replies are in and another tab's are not. A message box that was not set still
                // shows its own text and is left out. A menu's value is an index that menu has
                // checked, so it can be used directly.
                if (n->kind == Kind::Number)
                    current_->shown[n->path] = std::to_string(static_cast<long long>(n->value));
                else if (n->kind == Kind::Flonum)
                    current_->shown[n->path] = float_text(n->value);
                else if (n->kind == Kind::MessageBox && n->set_once)
                    current_->shown[n->path] = n->content;
                else if (n->kind == Kind::Toggle)
                    current_->shown[n->path] = n->value != 0 ? "1" : "0";
                else if (n->kind == Kind::Menu && !n->items.empty())
                    current_->shown[n->path] = n->items[static_cast<size_t>(n->value)];
            }
        }
        // Closing the patcher frees its objects; what they sent on the way out is of no interest.
        for (auto &n : nodes_)
            if (n->external) {
                maxhost_free(n->external);
                // Nulled so that to_device ignores a message that might still be passed to this
                // node.
                n->external = nullptr;
            }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Dropped unread, as the events hold bare pointers to nodes and tell of objects that
            // are gone.
            queue_.clear();
        }
        kvsim_set_stepped(0);
        kvsim_reset();
        // From here console discards lines, as there is no tab left to keep them.
        current_ = nullptr;
    }

    // The displays of a tab's data events: what a route fed by a device object sends on out of
    // an outlet named after one of the object's data events, through prepend or trigger, to a
    // number box or a message box. An event without atoms has no value to show; a display
    // marked as waiting on another tab's message (a sensor type, a braking strength) is that
    // tab's to cause.
    std::vector<std::pair<Node *, std::string>> event_displays(size_t tab)
    {
        // Found from the built cords, so it must run after build. Cords straight from the object
        // to the route are looked at; a send and receive pair or a subpatcher between them is not
        // followed.
        std::vector<std::pair<Node *, std::string>> out;
        for (auto &n : nodes_) {
            if (n->tab != tab || n->kind != Kind::External || !n->channel)
                continue;
            const kelvane_external_record *record = maxhost_class_record(n->class_name.c_str());
            if (!record)
                continue;
            for (const auto &cords : n->outs)
                for (const Connection &c : cords) {
                    // The route's right inlet carries no messages through, so a cord there leads
                    // to no display.
                    if (c.to->kind != Kind::Route || c.inlet != 0)
                        continue;
                    // Outlet k of a route belongs to its argument k, while the last outlet, for
                    // what matches nothing, has no argument and is passed over. A display reached
                    // by two events is listed once, under the first found, so it is reported once.
                    for (size_t k = 0; k < c.to->args.size() && k < c.to->outs.size(); ++k)
                        for (size_t e = 0; e < record->event_count; ++e)
                            if (record->events[e].selector && c.to->args[k] == record->events[e].selector &&
                                record->events[e].atom_types && record->events[e].atom_types[0] != A_NOTHING)
                                for (Node *d : displays_from(c.to->outs[k]))
                                    if (d->caused_elsewhere.empty() && std::none_of(out.begin(), out.end(), [&](const auto &o) { return o.first == d; }))
                                        out.push_back({d, c.to->args[k]});
                }
        }
        return out;
    }

    // Follows prepend and trigger boxes down to the displays behind them. The depth limit of 8
    // ends the search when such boxes are wired in a loop, which no list of visited nodes would
    // catch here.
    static std::vector<Node *> displays_from(const std::vector<Connection> &cords, int depth = 0)
    {
        std::vector<Node *> out;
        for (const Connection &c : cords) {
            if (c.to->kind == Kind::Number || c.to->kind == Kind::Flonum || c.to->kind == Kind::MessageBox)
                out.push_back(c.to);
            else if ((c.to->kind == Kind::Prepend || c.to->kind == Kind::Trigger) && depth < 8)
                for (const auto &further : c.to->outs) {
                    std::vector<Node *> more = displays_from(further, depth + 1);
                    out.insert(out.end(), more.begin(), more.end());
                }
        }
        return out;
    }

    static bool is_control(const Node &n)
    {
        return n.kind == Kind::Number || n.kind == Kind::Flonum || n.kind == Kind::Toggle || n.kind == Kind::Menu;
    }

    // The "$1" message box a control feeds, if any.
    static Node *fed_box(const Node &control)
    {
        // Relies on the fed mark that build sets, so it finds nothing before the cords are made.
        // With several such boxes the first by outlet and cord order is taken.
        for (const auto &cords : control.outs)
            for (const Connection &c : cords)
                if (c.to->kind == Kind::MessageBox && c.to->fed)
                    return c.to;
        return nullptr;
    }
    static bool feeds_setter(const Node &n) { return fed_box(n) != nullptr; }

    // What the record of a device object says of the message a box sends: of the object the box
    // is wired to, else of any on the patch. Null for a message no device object registers.
    const kelvane_message_record *recorded_message(const Node &box) const
    {
        // The message's name is the content's first word: "speed $1" is looked up as speed.
        const std::string selector = box.content.substr(0, box.content.find(' '));
        auto in = [&](const Node &object) -> const kelvane_message_record * {
            if (object.kind != Kind::External)
                return nullptr;
            const kelvane_external_record *record = maxhost_class_record(object.class_name.c_str());
            for (size_t i = 0; record && i < record->message_count; ++i)
                if (record->messages[i].name && selector == record->messages[i].name)
                    return &record->messages[i];
            return nullptr;
        };
        // The wired object comes first because two classes can register the same name with
        // different records. The search over the whole patch is for a box that reaches its object
        // through a send or other boxes between.
        for (const auto &cords : box.outs)
            for (const Connection &c : cords)
                if (const kelvane_message_record *m = in(*c.to))
                    return m;
        for (const auto &n : nodes_)
            if (const kelvane_message_record *m = in(*n))
                return m;
        return nullptr;
    }

    // The setter a click sends: the message box itself, or the one the control feeds, when the
    // device object's record says its message is a setter.
    Node *setter_of(Node &n) const
    {
        // Null for a getter, a command or a message that is not in a record, which switches off
        // the comparison of answers in play_tabs.
        Node *box = n.kind == Kind::MessageBox ? &n : fed_box(n);
        const kelvane_message_record *m = box ? recorded_message(*box) : nullptr;
        return m && (m->kind == KELVANE_MESSAGE_SETTER || m->kind == KELVANE_MESSAGE_ASYNC_SETTER) ? box : nullptr;
    }

    // The box of the getter that reads back what a setter sets, as the record names it: on the
    // setter's tab, else on another.
    Node *getter_for(const Node &setter)
    {
        const kelvane_message_record *m = recorded_message(setter);
        if (!m || !m->reads_back)
            return nullptr;
        Node *elsewhere = nullptr;
        // The content must equal the getter's name exactly, so a box that adds arguments is not
        // used. The setter's own tab wins even when a box on an earlier tab was met first, which
        // is why the other one is merely remembered.
        for (auto &n : nodes_)
            if (n->kind == Kind::MessageBox && n->content == m->reads_back) {
                if (n->tab == setter.tab)
                    return n.get();
                if (!elsewhere)
                    elsewhere = n.get();
            }
        return elsewhere;
    }

    // A getter's word for the value a control sent: the same number (a float as the device keeps
    // it, to a millionth), or the same name.
    static bool same_value(const std::string &answered, const std::string &sent)
    {
        char *a_end = nullptr, *s_end = nullptr;
        // Both texts must be numbers to their last character, and the test for empty ones is
        // needed because strtod leaves its end at the terminator for those too. "3." and "3" are
        // equal this way. The tolerance grows with the value sent: 0.000001 up to 1, and 0.005 for
        // 5000.
        double a = std::strtod(answered.c_str(), &a_end), v = std::strtod(sent.c_str(), &s_end);
        if (a_end && *a_end == '\0' && s_end && *s_end == '\0' && !answered.empty() && !sent.empty())
            return std::fabs(a - v) <= 1e-6 * std::max(1.0, std::fabs(v));
        return answered == sent;
    }

    bool is_async(const Node &setter) const
    {
        const kelvane_message_record *m = recorded_message(setter);
        return m && m->kind == KELVANE_MESSAGE_ASYNC_SETTER;
    }

    // The [tosymbol] a message box feeds: the box is a text field a user edits, whose text goes
    // to a device as one symbol.
    static const Node *text_field(const Node &box)
    {
        // A control is no text field, even if its outlet leads to a tosymbol.
        if (box.kind != Kind::MessageBox)
            return nullptr;
        for (const auto &cords : box.outs)
            for (const Connection &c : cords)
                if (c.to->kind == Kind::ToSymbol)
                    return c.to;
        return nullptr;
    }

    // What each LCD's screen shows now.
    std::map<const Node *, std::vector<uint8_t>> screens()
    {
        std::map<const Node *, std::vector<uint8_t>> out;
        for (auto &n : nodes_) {
            // The library is asked twice: once without a buffer for the size, then with one of
            // width times height bytes. An object for which either call fails is left out, so the
            // map holds the ones that have a screen.
            int width = 0, height = 0;
            if (!n->external || !n->channel_id || kvsim_screen(n->channel_id, &width, &height, nullptr, 0, nullptr, 0) != 0)
                continue;
            std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
            if (kvsim_screen(n->channel_id, &width, &height, pixels.data(), pixels.size(), nullptr, 0) == 0)
                out[n.get()] = std::move(pixels);
        }
        return out;
    }

    // The text field's text must have reached a device call whole, as one text, and the call
    // succeeded; an LCD must show something it did not show before.
    void check_text_shown(const Node &box, const Node &field, const std::map<const Node *, std::vector<uint8_t>> &before)
    {
        std::vector<std::string> calls;
        {
            // The calls are taken and the tracing stopped under one lock, so nothing is added to
            // the list while it is searched.
            std::lock_guard<std::mutex> lock(mutex_);
            calls.swap(calls_);
            tracing_ = false;
        }
        const std::string quoted = "\"" + field.content + "\"";  // as the library's trace shows a text
        // A call counts when its line holds the quoted text unbroken and ends in " = 0". A line
        // ending in " = 10" fails, since its last four characters are "= 10". A text that was
        // split into words fails as well, because the quotes would not surround the whole.
        bool called = std::any_of(calls.begin(), calls.end(), [&](const std::string &call) {
            return call.find(quoted) != std::string::npos && call.size() > 4 && call.compare(call.size() - 4, 4, " = 0") == 0;
        });
        if (!called) {
            problem(ProblemKind::TextNotShown, &box,
                    "clicking " + clicked(box) + " made no device call that took the text " + quoted + " and succeeded");
            return;
        }
        std::map<const Node *, std::vector<uint8_t>> after = screens();
        // Without a screen beforehand the successful call is proof enough. A screen that has
        // appeared since the click counts as a change, as does one whose pixels differ.
        bool changed = before.empty();
        for (const auto &[node, pixels] : after) {
            auto was = before.find(node);
            changed = changed || was == before.end() || was->second != pixels;
        }
        if (!changed)
            problem(ProblemKind::TextNotShown, &box,
                    "clicking " + clicked(box) + " wrote " + quoted + " but left every LCD's screen as it was");
    }

    // Clicks a getter and returns its answer ("" without one).
    std::string ask(Node &getter)
    {
        // Worked out from the getter's first word and compared by from_device with each message
        // that follows, so only a reply of that name is taken for the answer.
        answer_selector_ = kelvane_model::reply_selector(getter.content.substr(0, getter.content.find(' ')));
        answer_.clear();
        // Set before the content is sent, together with the cause, as from_device takes an answer
        // only when its event carries this getter as its cause. A data event that arrives from an
        // earlier click is passed on to the displays but not mistaken for the reply.
        asking_ = &getter;
        set_cause(&getter);
        delivering_cause_ = &getter;
        send_content(getter, {}, 0);
        delivering_cause_ = nullptr;
        // Ends at the first answer. The getter is clicked over its real cords, so its displays are
        // filled as they would be for a user.
        wait(options_.reply_wait_ms, [this] { return !answer_.empty(); });
        set_cause(nullptr);
        asking_ = nullptr;
        return answer_;
    }

    // Drags or clicks a control as a user would, to a value other than `answer` (what the getter
    // answered: its last word is the value); says what it did.
    std::string play_control(Node &n, const std::string &answer)
    {
        // An answer such as "speed 40" leaves 40. An empty answer leaves an empty value, which
        // equals no item of text and counts as 0 for a number box.
        std::string value = answer.substr(answer.rfind(' ') + 1);
        std::string what = "playing the control of \"" + (fed_box(n) ? fed_box(n)->content : std::string()) + "\"";
        if (n.kind == Kind::Toggle) {
            // One click flips the toggle. If the toggle shows 0 and the device has 1, the first
            // click sends 1 and changes nothing, so a second one sends 0 and gives the getter
            // something new to report.
            deliver(n, 0, {"bang", {}}, 0);
            if (std::to_string(static_cast<long long>(n.value)) == value)  // the device had it: a user clicks again
                deliver(n, 0, {"bang", {}}, 0);
            driven_to_ = std::to_string(static_cast<long long>(n.value));
            return what + " (toggled to " + driven_to_ + ")";
        }
        if (n.kind == Kind::Menu) {
            // The first item that differs from the answer is chosen, and its index is delivered,
            // since that is what a menu takes.
            for (size_t i = 0; i < n.items.size(); ++i)
                if (n.items[i] != value) {
                    deliver(n, 0, {"int", {long_atom(static_cast<long long>(i))}}, 0);
                    driven_to_ = n.items[i];
                    return what + " (chose " + n.items[i] + ")";
                }
            return what + " (a menu with nothing else to choose)";
        }
        bool whole = n.kind == Kind::Number;
        double step = whole ? 1 : 0.1, had = std::atof(value.c_str());
        // Tried in order until one differs from what the device has. With the box at 0, the device
        // at 1 and a range of 0 to 1, the candidates 1 and 2 both end at 1 after clamping, and -1
        // is clamped to 0 and chosen. If none differs, the last one tried is sent.
        std::vector<double> candidates = {n.value + step, had + step, n.value - step};
        if (n.ranged)
            candidates.insert(candidates.end(), {n.maximum, n.minimum});
        double to = candidates.front();
        for (double c : candidates) {
            // Clamped before it is cut to a whole number and before it is compared, so the
            // comparison is made with the value that would really be sent.
            if (n.ranged)
                c = std::clamp(c, n.minimum, n.maximum);
            if (whole)
                c = std::trunc(c);
            to = c;
            if (std::fabs(c - had) > 1e-9)
                break;
        }
        deliver(n, 0, whole ? Message{"int", {long_atom(static_cast<long long>(to))}} : Message{"float", {float_atom(to)}}, 0);
        driven_to_ = whole ? std::to_string(static_cast<long long>(to)) : float_text(to);
        return what + " (dragged to " + (whole ? std::to_string(static_cast<long long>(to)) : float_text(to)) + ")";
    }

    // Message boxes of the tab's own patcher top to bottom, left to right; then those of each
    // subpatcher in the order of their boxes.
    std::vector<Node *> clicking_order(size_t tab)
    {
        std::vector<Node *> order;
        // The map sorts by text and would put obj-10/ before obj-2/, so prefixes keeps the order
        // in which the patchers were met.
        std::map<std::string, std::vector<Node *>> by_patcher;  // path prefix -> message boxes
        std::vector<std::string> prefixes;
        for (auto &n : nodes_) {
            // A message box fed by a control is played through that control and would be clicked
            // twice if it were listed too. A control that feeds no message box is a display and is
            // not clicked.
            bool clicked = (n->kind == Kind::MessageBox && !n->fed) || (is_control(*n) && feeds_setter(*n));
            if (!clicked || !n->created || n->tab != tab)
                continue;
            // The part up to the last slash: obj-3/obj-5 gives obj-3/, and obj-5 alone gives an
            // empty prefix, because npos plus one is 0.
            std::string prefix = n->path.substr(0, n->path.rfind('/') + 1);
            if (!by_patcher.count(prefix))
                prefixes.push_back(prefix);
            by_patcher[prefix].push_back(n.get());
        }
        // The number of slashes is the depth, so outer patchers come before inner ones. The sort
        // is stable and keeps the order of the boxes among patchers of the same depth.
        std::stable_sort(prefixes.begin(), prefixes.end(), [](const std::string &a, const std::string &b) {
            return std::count(a.begin(), a.end(), '/') < std::count(b.begin(), b.end(), '/');
        });
        for (const std::string &prefix : prefixes) {
            std::vector<Node *> boxes = by_patcher[prefix];
            std::stable_sort(boxes.begin(), boxes.end(), [](const Node *a, const Node *b) {
                if (a->box->rect.y != b->box->rect.y)
                    return a->box->rect.y < b->box->rect.y;
                return a->box->rect.x < b->box->rect.x;
            });
            order.insert(order.end(), boxes.begin(), boxes.end());
        }
        return order;
    }

    // -- Creating the boxes

    void build(const Patcher &patcher, const std::string &prefix, Node *outer)
    {
        // Ids are unique within one patcher and repeat in others, so each call looks them up in a
        // map of its own.
        std::map<std::string, Node *> here;
        std::vector<Node *> inlet_boxes, outlet_boxes;
        for (const PatchBox &b : patcher.boxes) {
            auto node = std::make_unique<Node>();
            node->box = &b;
            node->path = prefix + b.id;
            node->tab = tab_index_;
            Node &n = *node;
            // Handed over before create, which calls build again for a subpatcher and so adds
            // further nodes. The reference n stays valid, as the list moves the pointers and not
            // the nodes.
            nodes_.push_back(std::move(node));
            here[b.id] = &n;
            create(n, prefix);
            if (n.kind == Kind::Inlet)
                inlet_boxes.push_back(&n);
            if (n.kind == Kind::Outlet)
                outlet_boxes.push_back(&n);
        }
        // A comment beside a message box, on its row, that quotes what the box's click posts.
        for (auto &[id, n] : here) {
            if (n->kind != Kind::MessageBox)
                continue;
            // The nearest comment to the right of the box whose top is less than a pixel off. A
            // comment further along the row belongs to something else, even if it holds a
            // quotation.
            const Node *beside = nullptr;
            for (auto &[other_id, c] : here)
                if (c->box->maxclass == "comment" && std::fabs(c->box->rect.y - n->box->rect.y) < 1 &&
                    c->box->rect.x >= n->box->rect.x + n->box->rect.w && (!beside || c->box->rect.x < beside->box->rect.x))
                    beside = c;
            size_t at = beside ? beside->box->text.find(CONSOLE_SHOWS) : std::string::npos;
            if (at == std::string::npos)
                continue;
            n->quotes_console = true;
            const std::string &text = beside->box->text;
            // Collects the quoted pieces that follow the marker text, so a quotation before it is
            // ignored. Two pieces "a" and "b" give two expected lines, in that order, and a quote
            // without its partner ends the search.
            for (size_t open = text.find('"', at); open != std::string::npos; open = text.find('"', open)) {
                size_t close = text.find('"', open + 1);
                if (close == std::string::npos)
                    break;
                n->quoted.push_back(text.substr(open + 1, close - open - 1));
                open = close + 1;
            }
        }
        // Inlets and outlets of a subpatcher are numbered by where their boxes lie from left to
        // right, and not by the order in the file.
        auto left_to_right = [](const Node *a, const Node *b) { return a->box->rect.x < b->box->rect.x; };
        std::stable_sort(inlet_boxes.begin(), inlet_boxes.end(), left_to_right);
        std::stable_sort(outlet_boxes.begin(), outlet_boxes.end(), left_to_right);
        // Done before the outer patcher connects its cords, because those are tested against these
        // counts and need outs to have its size. A tab's own patcher has no outer box, so its
        // outlet boxes lead nowhere.
        if (outer) {
            outer->inner_inlets = inlet_boxes;
            outer->inlets = static_cast<int>(inlet_boxes.size());
            outer->outlets = static_cast<int>(outlet_boxes.size());
            outer->outs.assign(outlet_boxes.size(), {});
            for (size_t i = 0; i < outlet_boxes.size(); ++i) {
                outlet_boxes[i]->outer = outer;
                outlet_boxes[i]->outer_outlet = static_cast<int>(i);
            }
        }
        for (const PatchLine &line : patcher.lines) {
            auto from = here.find(line.from), to = here.find(line.to);
            if (from == here.end() || to == here.end())
                continue;  // the layout check names it
            Node &a = *from->second, &b = *to->second;
            // The box that could not be made is reported already, and a problem for each of its
            // cords would bury that.
            if (!a.created || !b.created)
                continue;
            // Tested against the ports of the object that was made, while check_patcher_layout
            // tests those the file draws. This catches a cord to an outlet that is drawn but does
            // not exist, and keeps the index into outs within range.
            if (line.outlet < 0 || line.outlet >= a.outlets || line.inlet < 0 || line.inlet >= b.inlets) {
                problem(ProblemKind::BadCord, &a,
                        "the cord from outlet " + std::to_string(line.outlet) + " to " + b.path + " inlet " +
                            std::to_string(line.inlet) + ": \"" + a.box->text + "\" has " + std::to_string(a.outlets) +
                            " outlet(s), \"" + b.box->text + "\" " + std::to_string(b.inlets) + " inlet(s)");
                continue;
            }
            a.outs[static_cast<size_t>(line.outlet)].push_back({&b, line.inlet});
            // The left inlet is meant here, where a control's value fills in $1 and sends the box.
            // A cord into the right inlet replaces the text, so such a box is still clicked by
            // itself.
            if (is_control(a) && b.kind == Kind::MessageBox && line.inlet == 0)
                b.fed = true;
        }
        // One outlet feeds its cords right to left, as the host does.
        for (auto &[id, n] : here)
            for (auto &cords : n->outs)
                std::stable_sort(cords.begin(), cords.end(), [](const Connection &a, const Connection &b) {
                    return a.to->box->rect.x > b.to->box->rect.x;
                });
    }

    void create(Node &n, const std::string &prefix)
    {
        const PatchBox &b = *n.box;
        const std::string &mc = b.maxclass;
        auto ports = [&](int inlets, int outlets) {
            n.inlets = inlets;
            n.outlets = outlets;
            n.outs.assign(static_cast<size_t>(std::max(outlets, 0)), {});
        };
        // A mark in the box's own record wins over one kept outside. The kept ones are found by
        // tab name and path, so for obj-5 inside obj-3 on the tab basic the key is
        // basic/obj-3/obj-5.
        if (auto mark = b.record.find(EVENT_CAUSED_ELSEWHERE_ATTRIBUTE); mark != b.record.end() && mark->is_string())
            n.caused_elsewhere = mark->get<std::string>();
        else if (auto kept = options_.marks.find(tab_name_ + "/" + prefix + b.id);
                 kept != options_.marks.end() && kept->is_object() && kept->contains(EVENT_CAUSED_ELSEWHERE_ATTRIBUTE) &&
                 kept->at(EVENT_CAUSED_ELSEWHERE_ATTRIBUTE).is_string())
            n.caused_elsewhere = kept->at(EVENT_CAUSED_ELSEWHERE_ATTRIBUTE).get<std::string>();
        if (mc == "comment" || mc == "panel") {
            n.kind = Kind::Inert;
            ports(1, 0);
        } else if (mc == "message") {
            n.kind = Kind::MessageBox;
            n.content = b.text;
            // Gives the codes of a mark as separate words, looked for in the same two places and
            // order as the mark above. Without a mark the list is empty and a failure counts as a
            // problem.
            auto marked = [&](const char *attribute) {
                auto mark = b.record.find(attribute);
                if (mark != b.record.end() && mark->is_string())
                    return texts_of(words_of(mark->get<std::string>()));
                auto kept = options_.marks.find(tab_name_ + "/" + prefix + b.id);
                if (kept != options_.marks.end() && kept->is_object() && kept->contains(attribute) && kept->at(attribute).is_string())
                    return texts_of(words_of(kept->at(attribute).get<std::string>()));
                return std::vector<std::string>{};
            };
            n.expected_failures = marked(EXPECTED_FAILURE_ATTRIBUTE);
            n.possible_failures = marked(POSSIBLE_FAILURE_ATTRIBUTE);
            ports(2, 1);
        } else if (mc == "number" || mc == "flonum") {
            n.kind = mc == "number" ? Kind::Number : Kind::Flonum;
            ports(1, 2);
            // Both ends are needed; with one alone the box stays without a range and play_control
            // does not clamp.
            if (b.record.contains("minimum") && b.record.contains("maximum") && b.record["minimum"].is_number() &&
                b.record["maximum"].is_number()) {
                n.ranged = true;
                n.minimum = b.record["minimum"].get<double>();
                n.maximum = b.record["maximum"].get<double>();
            }
        } else if (mc == "toggle") {
            n.kind = Kind::Toggle;
            ports(1, 1);
        } else if (mc == "umenu") {
            n.kind = Kind::Menu;
            ports(1, 3);
            // The file stores the items with a "," entry between them, so a, "," and b are two
            // choices. Leaving the commas in would shift the indexes a menu takes and sends.
            for (const auto &item : b.record.value("items", nlohmann::json::array()))
                if (item.is_string() && item.get<std::string>() != ",")
                    n.items.push_back(item.get<std::string>());
        } else if (mc == "inlet") {
            n.kind = Kind::Inlet;
            ports(0, 1);
        } else if (mc == "outlet") {
            n.kind = Kind::Outlet;
            ports(1, 0);
        } else if (mc == "newobj") {
            create_object(n, prefix);
        } else {
            // The node stays in the list, marked as not made, so that cords to it can be
            // recognised and skipped.
            n.created = false;
            problem(ProblemKind::BoxNotCreated, &n, "no box of the class \"" + mc + "\"");
        }
    }

    void create_object(Node &n, const std::string &prefix)
    {
        const PatchBox &b = *n.box;
        std::vector<BoxWord> words = words_of(b.text);
        std::string cls = words.empty() ? "" : words[0].text;
        for (size_t i = 1; i < words.size(); ++i)
            n.args.push_back(words[i].text);
        // Only for the objects that take their arguments as atoms: the host types an external's.
        auto arg_atoms = [&] {
            std::vector<Atom> atoms;
            set_cause(&n);  // a number the long cannot hold is said, of this box
            for (size_t i = 1; i < words.size(); ++i)
                atoms.push_back(atom_of_word(words[i].text, words[i].quoted));
            set_cause(nullptr);
            return atoms;
        };
        auto ports = [&](int inlets, int outlets) {
            n.inlets = inlets;
            n.outlets = outlets;
            n.outs.assign(static_cast<size_t>(outlets), {});
        };
        // Compares the drawn ports with the real ones. An inlet count of -1 means that the inlets
        // are not compared, which route and trigger make use of.
        auto drawn = [&](int inlets, int outlets) {
            if (b.outlets != outlets || (inlets >= 0 && b.inlets != inlets))
                problem(ProblemKind::PortCount, &n,
                        "\"" + b.text + "\" is drawn with " + std::to_string(b.inlets) + " inlet(s) and " +
                            std::to_string(b.outlets) + " outlet(s); it has " +
                            (inlets >= 0 ? std::to_string(inlets) + " inlet(s) and " : "") + std::to_string(outlets) +
                            " outlet(s)");
        };
        if (cls == "route" || cls == "routepass") {
            n.kind = Kind::Route;
            n.pass = cls == "routepass";
            n.arg_atoms = arg_atoms();
            // One outlet for each argument and one more for what matches none, so route a b has
            // three.
            ports(2, static_cast<int>(n.args.size()) + 1);
            drawn(-1, n.outlets);
        } else if (cls == "print") {
            n.kind = Kind::Print;
            ports(1, 0);
        } else if (cls == "t" || cls == "trigger") {
            n.kind = Kind::Trigger;
            n.arg_atoms = arg_atoms();
            // Without arguments the object acts as if written t i i. Both lists are filled because
            // trigger reads them side by side.
            if (n.args.empty()) {
                n.args = {"i", "i"};
                n.arg_atoms = {symbol_atom("i"), symbol_atom("i")};
            }
            ports(1, static_cast<int>(n.args.size()));
            drawn(-1, n.outlets);
        } else if (cls == "s" || cls == "send") {
            n.kind = Kind::Send;
            ports(1, 0);
        } else if (cls == "r" || cls == "receive") {
            n.kind = Kind::Receive;
            ports(0, 1);
            // Several receivers may share a name, on different tabs too, so the table is a
            // multimap for the whole patch.
            receivers_.insert({n.args.empty() ? "" : n.args[0], &n});
        } else if (cls == "tosymbol") {
            n.kind = Kind::ToSymbol;
            ports(1, 1);
        } else if (cls == "prepend") {
            n.kind = Kind::Prepend;
            n.prefix = arg_atoms();
            ports(2, 1);
        } else if (cls == "loadbang") {
            n.kind = Kind::Loadbang;
            ports(1, 1);
        } else if (cls == "delay" || cls == "del") {
            n.kind = Kind::Delay;
            n.delay_ms = n.args.empty() ? 5 : std::atof(n.args[0].c_str());
            ports(2, 1);
        } else if (cls == "pcontrol") {
            n.kind = Kind::Pcontrol;
            ports(1, 1);
            drawn(1, 1);
        } else if (cls == "p" || cls == "patcher") {
            n.kind = Kind::Subpatcher;
            if (!b.subpatcher) {
                n.created = false;
                problem(ProblemKind::BoxNotCreated, &n, "\"" + b.text + "\" has no patcher inside");
                return;
            }
            // Fills in n's inlets, outlets and outs from the boxes inside, so the comparison with
            // the drawn ports has to come after it.
            build(*b.subpatcher, prefix + b.id + "/", &n);
            drawn(n.inlets, n.outlets);
        } else {
            // A first word that none of the branches above knows is taken for an external. A
            // built-in object the player is to imitate needs a branch before this one, or the host
            // is asked to create it.
            create_external(n, cls);
        }
    }

    void create_external(Node &n, const std::string &cls)
    {
        n.kind = Kind::External;
        n.class_name = cls;
        // Ids repeat between tabs, so the tab's number goes in front: obj-3 on the second tab is
        // tab2.obj-3. Messages from the host are matched to their node by this name, so it must be
        // unique in the play.
        n.host_name = "tab" + std::to_string(tab_index_ + 1) + "." + n.path;
        std::vector<std::string> errors;
        // While this is set, console gathers error and warning lines here and reports none of
        // them. A failed creation can then be told as one problem with the first line as its
        // reason.
        collecting_ = &errors;
        set_cause(&n);
        // Read before the object is made: if a channel with this number exists afterwards, the
        // object has opened it. That tells a device object from an external without a device.
        int channel = kvsim_next_channel_id();
        n.external = maxhost_create(n.host_name.c_str(), n.box->text.c_str());
        // Brings the creation's console lines into errors, so it must run while collecting_ and
        // the cause are still set. Outlet messages are put aside by drain, as the patch is still
        // being built.
        drain();
        set_cause(nullptr);
        collecting_ = nullptr;
        if (!n.external) {
            n.created = false;
            problem(ProblemKind::BoxNotCreated, &n,
                    "\"" + n.box->text + "\": " + (errors.empty() ? std::string("not created") : errors.front()));
            return;
        }
        for (const std::string &e : errors)
            problem(ProblemKind::ConsoleError, &n, "creating \"" + n.box->text + "\": " + e);
        n.channel = channel != 0 && kvsim_channel_exists(channel);
        n.channel_id = n.channel ? channel : 0;
        by_host_name_[n.host_name] = &n;
        int outlets = maxhost_outlet_count(n.external);
        n.inlets = 1;
        n.outlets = outlets;
        n.outs.assign(static_cast<size_t>(outlets), {});
        if (n.box->inlets != 1 || n.box->outlets != outlets)
            problem(ProblemKind::PortCount, &n,
                    "\"" + n.box->text + "\" is drawn with " + std::to_string(n.box->inlets) + " inlet(s) and " +
                        std::to_string(n.box->outlets) + " outlet(s); " + cls + " has 1 inlet and " + std::to_string(outlets) +
                        " outlet(s)");
    }

    // -- Waiting on the devices

    // `ms` of the patch's time, or less once `done`. Each step the simulated devices do what they
    // would have done meanwhile (stepped mode), then the host's scheduler runs on its main thread,
    // as with Overdrive off: the objects' clocks send what their devices reported, then the patch
    // acts on it. A busy machine plays the same.
    template <class Done>
    void wait(int ms, Done done)
    {
        // The test comes after the work and before the step, so a wait of 0 still runs the clocks
        // and drains once. A wait of 5 takes five steps and looks six times, unless done ends it
        // sooner.
        for (double waited = 0;; waited += kStepMs) {
            maxhost_run_clocks();
            drain();
            fire_timers();
            if (done() || waited >= ms)
                return;
            // The library's time and the player's move on together, which keeps a delay box in
            // step with what the devices do.
            kvsim_step(kStepMs);
            now_ms_ += kStepMs;
        }
    }

    void fire_timers()
    {
        for (size_t i = 0; i < timers_.size();) {
            if (timers_[i].first <= now_ms_) {
                Node *n = timers_[i].second;
                // Removed before its bang goes out, because the bang may reach this delay again
                // and start a new timer. The index is not moved on, since the next entry has
                // slipped into this place, and an index survives changes to the list where an
                // iterator would not.
                timers_.erase(timers_.begin() + static_cast<long>(i));
                output(*n, 0, {"bang", {}}, 0);
            } else {
                ++i;
            }
        }
    }

    void drain()
    {
        for (;;) {
            // A batch is taken under the lock and handled without it. Handling an event can call
            // into the host, whose sinks lock the same mutex, so holding it here would block the
            // thread on itself. The loop goes round again for what the batch itself set off.
            std::deque<Event> events;
            // Messages held back during building go in front of the queue, as they were sent
            // before anything that waits there now.
            if (!building_)
                events.swap(deferred_);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                events.insert(events.end(), std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
                queue_.clear();
            }
            if (events.empty())
                return;
            for (Event &e : events) {
                // The sender's cords may not exist yet. Console lines are handled at once, so that
                // the errors of a creation are known when it ends.
                if (e.outlet && building_)
                    deferred_.push_back(std::move(e));
                else if (e.outlet)
                    from_device(e);
                else
                    console(e);
            }
        }
    }

    void from_device(const Event &e)
    {
        auto found = by_host_name_.find(e.object);
        // A sender that was not registered, or an outlet it does not have, has no cords to follow.
        if (found == by_host_name_.end() || e.port < 0 || e.port >= found->second->outlets)
            return;
        Node &n = *found->second;
        if (e.message.selector == "attach")
            n.attached = true;
        // Cause, name and an empty answer_ are required together, so the first matching reply wins
        // and a second one does not replace it. The message goes on to the displays either way.
        if (asking_ && e.cause == asking_ && answer_.empty() && e.message.selector == answer_selector_)
            answer_ = message_text(e.message);
        // Cleared before the message is passed on and set by a number or message box that takes
        // it. Output returns after the whole walk, so the flag then tells whether a display was
        // reached. A print box does not set it.
        displayed_ = false;
        delivering_cause_ = e.cause;
        output(n, e.port, e.message, 0);
        delivering_cause_ = nullptr;
        // The insert runs only when nothing was displayed, and its result limits the report to one
        // for each box, outlet and message name, however often the device repeats it.
        if (!displayed_ && no_display_.insert({std::to_string(n.tab) + ":" + n.path, std::to_string(e.port) + " " + e.message.selector}).second)
            problem(ProblemKind::NoDisplay, &n,
                    "\"" + e.message.selector + "\" out of outlet " + std::to_string(e.port) + " reaches no display (" +
                        message_text(e.message) + ")");
    }

    void console(const Event &e)
    {
        const std::string &line = e.line;
        if (!current_)
            return;
        current_->console.push_back(line);
        // Cuts off the six characters of "post: ", which leaves the text in the form a comment
        // quotes.
        if (e.cause && line.rfind("post: ", 0) == 0)
            e.cause->posted.push_back(line.substr(6));
        const Node *box = e.cause;
        std::string doing = e.cause && e.cause->kind == Kind::MessageBox ? "clicking " + clicked(*e.cause) + ": " : "";
        // These lines and the failures below are reported even while an object is being made,
        // since both return before the test of collecting_.
        if (line.find("doesn't understand \"") != std::string::npos ||
            line.find("bad arguments for message \"") != std::string::npos ||
            line.find("extra arguments for message \"") != std::string::npos) {
            problem(ProblemKind::NotUnderstood, box, doing + line);
            return;
        }
        size_t failed = line.find("() failed: (");
        if (failed != std::string::npos) {
            // The searched text is twelve characters long and ends in the opening bracket, so
            // start lies on the code: "open() failed: (3) busy" gives 3. Without a closing bracket
            // the rest of the line is taken.
            size_t start = failed + 12, end = line.find(')', start);
            std::string code = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
            // An expected code is noted and must turn up, a possible one is let pass without a
            // trace, and one that is in neither list is a refusal.
            if (e.cause && std::find(e.cause->expected_failures.begin(), e.cause->expected_failures.end(), code) !=
                               e.cause->expected_failures.end()) {
                e.cause->expected_failure_seen = true;
                return;
            }
            if (e.cause && std::find(e.cause->possible_failures.begin(), e.cause->possible_failures.end(), code) !=
                               e.cause->possible_failures.end())
                return;
            problem(ProblemKind::Refused, box, doing + line);
            return;
        }
        if (line.rfind("error:", 0) == 0 || line.rfind("warning:", 0) == 0) {
            if (collecting_)
                collecting_->push_back(line);
            else
                problem(ProblemKind::ConsoleError, box, doing + line);
        }
    }

    // -- Messages between boxes

    void output(Node &from, int outlet, const Message &m, int depth)
    {
        // Each cord adds one to depth, so a loop of boxes stops here before the program's own
        // stack runs out. It is reported once for the whole play, as overflowed_ is not cleared.
        if (depth > 200) {
            if (!overflowed_)
                problem(ProblemKind::ConsoleError, &from, "stack overflow: the cords make a loop");
            overflowed_ = true;
            return;
        }
        if (outlet < 0 || static_cast<size_t>(outlet) >= from.outs.size())
            return;
        // Sent in list order, which build has sorted from the rightmost target to the leftmost.
        // Each branch runs to its end before the next one begins.
        std::vector<Connection> cords = from.outs[static_cast<size_t>(outlet)];
        for (const Connection &c : cords)
            deliver(*c.to, c.inlet, m, depth + 1);
    }

    void not_understood(Node &n, const Message &m)
    {
        problem(ProblemKind::NotUnderstood, &n,
                "\"" + n.box->text + "\" (" + n.box->maxclass + ") doesn't understand \"" + m.selector + "\"");
    }

    void deliver(Node &n, int inlet, const Message &m, int depth)
    {
        switch (n.kind) {
        case Kind::External: to_device(n, m); break;
        case Kind::Route: route(n, inlet, m, depth); break;
        case Kind::Print: current_->console.push_back((n.args.empty() ? "print" : n.args[0]) + ": " + message_text(m)); break;
        case Kind::Number:
        case Kind::Flonum: number_box(n, m, depth); break;
        case Kind::MessageBox: message_box(n, inlet, m, depth); break;
        case Kind::Send: send(n.args.empty() ? "" : n.args[0], m, depth); break;
        case Kind::Trigger: trigger(n, m, depth); break;
        case Kind::Prepend:
            // The right inlet replaces the words to put in front and sends nothing.
            if (inlet == 1) {
                n.prefix = atoms_of(m);
            } else {
                std::vector<Atom> atoms = n.prefix;
                // A bang has no atoms of its own and is written out as a word: prepend set turns
                // it into "set bang". A 5 turns into "set 5", whose selector is now set.
                std::vector<Atom> rest = m.selector == "bang" ? std::vector<Atom>{symbol_atom("bang")} : atoms_of(m);
                atoms.insert(atoms.end(), rest.begin(), rest.end());
                output(n, 0, message_of(atoms), depth);
            }
            break;
        case Kind::Subpatcher:
            // A message into a subpatcher leaves the matching inlet box inside, and one that
            // reaches an outlet box leaves the outer box's outlet. The two cases thus join the
            // cords of both patchers.
            if (inlet >= 0 && static_cast<size_t>(inlet) < n.inner_inlets.size())
                output(*n.inner_inlets[static_cast<size_t>(inlet)], 0, m, depth);
            break;
        case Kind::Outlet:
            if (n.outer)
                output(*n.outer, n.outer_outlet, m, depth);
            break;
        case Kind::Loadbang: output(n, 0, {"bang", {}}, depth); break;
        case Kind::Delay: delay(n, inlet, m); break;
        case Kind::Pcontrol:
            if (m.selector == "help" && m.args.size() == 1 && m.args[0].type == Atom::Symbol)
                open_help(n, m.args[0].s);
            else
                not_understood(n, m);
            break;
        case Kind::ToSymbol: {  // its input's words, blank-separated, as one symbol
            std::string text;
            // Symbols are added without the quotes atom_text would give them, as the result is
            // itself one symbol. It is also kept in content, where check_text_shown reads what the
            // field sent.
            for (const Atom &a : atoms_of(m))
                text += (text.empty() ? "" : " ") + (a.type == Atom::Symbol ? a.s : atom_text(a));
            n.content = text;
            output(n, 0, {"symbol", {symbol_atom(text)}}, depth);
            break;
        }
        case Kind::Toggle: toggle(n, m, depth); break;
        case Kind::Menu: menu(n, m, depth); break;
        // Receive and inlet boxes have no inlets, so no cord is ever connected to them, and
        // comments and panels take a message without doing anything.
        case Kind::Receive:
        case Kind::Inlet:
        case Kind::Inert: break;
        }
    }

    void toggle(Node &n, const Message &m, int depth)
    {
        bool number_in = is_numeric_selector(m.selector) && !m.args.empty() && m.args[0].type != Atom::Symbol;
        if (m.selector == "bang")
            n.value = n.value != 0 ? 0 : 1;
        else if (number_in || (m.selector == "set" && !m.args.empty() && m.args[0].type != Atom::Symbol))
            n.value = m.args[0].number() != 0 ? 1 : 0;
        else {
            not_understood(n, m);
            return;
        }
        if (m.selector != "set")
            output(n, 0, {"int", {long_atom(static_cast<long long>(n.value))}}, depth);
    }

    // A menu's choice goes out as its text (middle outlet), then as its index (left), right to left.
    void menu(Node &n, const Message &m, int depth)
    {
        bool number_in = is_numeric_selector(m.selector) && !m.args.empty() && m.args[0].type != Atom::Symbol;
        bool set = m.selector == "set" && !m.args.empty() && m.args[0].type != Atom::Symbol;
        if (!number_in && !set) {
            not_understood(n, m);
            return;
        }
        long long i = static_cast<long long>(m.args[0].number());
        // An index outside the items is ignored and the choice stays, which keeps value usable as
        // an index.
        if (i < 0 || static_cast<size_t>(i) >= n.items.size())
            return;
        n.value = static_cast<double>(i);
        if (set)
            return;
        // The item goes out as the atom the host would make of its word, so an item that reads as
        // a number leaves as a number and a name leaves as a message of that name.
        output(n, 1, message_of({atom_of_word(n.items[static_cast<size_t>(i)], false)}), depth);
        output(n, 0, {"int", {long_atom(i)}}, depth);
    }

    void to_device(Node &n, const Message &m)
    {
        if (!n.external)
            return;
        std::vector<t_atom> atoms(m.args.size());
        for (size_t i = 0; i < m.args.size(); ++i) {
            const Atom &a = m.args[i];
            if (a.type == Atom::Long)
                atom_setlong(&atoms[i], static_cast<t_atom_long>(a.l));
            else if (a.type == Atom::Float)
                atom_setfloat(&atoms[i], a.f);
            else
                atom_setsym(&atoms[i], gensym(a.s.c_str()));
        }
        // Noted before the message is sent, so a report about this message already finds the
        // masked form for the box.
        note_secret_delivery(n, m);
        maxhost_send_atoms(n.external, m.selector.c_str(), static_cast<long>(atoms.size()), atoms.empty() ? nullptr : atoms.data());
    }

    // A click that reaches an object whose class has secret arguments is reported by the
    // messages it delivered there, each word masked by its place as the class declares it: the
    // box's own text may hold a password anywhere, in a form no search would find.
    void note_secret_delivery(const Node &n, const Message &m)
    {
        Node *box = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Copied under the lock that set_cause uses. The node it points to stays alive for the
            // whole play.
            box = cause_;
        }
        if (!box || box->kind != Kind::MessageBox || !kelvane_secrets::has_secrets(n.class_name.c_str()))
            return;
        // The selector is word 0 and the arguments follow, in the order the class counts its
        // secret places. The flags come back in the same order, so word i is hidden by flag i.
        std::vector<kelvane_secrets::Word> words{{m.selector, 0, 0, A_SYM, false}};
        for (const Atom &a : m.args)
            words.push_back({atom_text(a), 0, 0, static_cast<short>(a.type == Atom::Long ? A_LONG : a.type == Atom::Float ? A_FLOAT : A_SYM), false});
        const std::vector<bool> hidden = kelvane_secrets::hidden(n.class_name.c_str(), words);
        std::string text;
        for (size_t i = 0; i < words.size(); ++i)
            text += (i ? " " : "") + (hidden[i] ? std::string("***") : i == 0 ? atom_text(symbol_atom(m.selector)) : words[i].text);
        box->secret_deliveries.push_back(text);
    }

    // A clicked box as a report names it: its text, or what it delivered where secrets go.
    static std::string clicked(const Node &box)
    {
        // With a masked delivery on record the content is not shown at all. The masked messages
        // from all the box's clicks so far stand in for it, separated by commas.
        if (box.secret_deliveries.empty())
            return "\"" + box.content + "\"";
        std::string text;
        for (const std::string &d : box.secret_deliveries)
            text += (text.empty() ? "" : ", ") + d;
        return "the box that sent \"" + text + "\"";
    }

    void route(Node &n, int inlet, const Message &m, int depth)
    {
        if (inlet != 0)
            return;
        std::vector<Atom> atoms = atoms_of(m);
        for (size_t i = 0; i < n.args.size(); ++i) {
            const Atom &key = n.arg_atoms[i];
            bool match = false;
            // A word is compared with the message's name, and a number with the first item by
            // value, so the argument 1 also matches 1.0. A word does not match a plain number or
            // list.
            if (key.type == Atom::Symbol)
                match = !is_numeric_selector(m.selector) && m.selector == key.s;
            else
                match = is_numeric_selector(m.selector) && !m.args.empty() && m.args[0].type != Atom::Symbol &&
                        m.args[0].number() == key.number();
            if (!match)
                continue;
            // What matched is taken off and the rest becomes a new message: with the argument foo,
            // "foo 1 2" leaves as the list 1 2 and foo alone as a bang. The test for empty atoms
            // is for a matched bang, which has none to take off. A routepass sends the message
            // whole.
            std::vector<Atom> rest(atoms.begin() + (atoms.empty() ? 0 : 1), atoms.end());
            output(n, static_cast<int>(i), n.pass ? m : message_of(rest), depth);
            return;
        }
        // The last outlet passes on what matched nothing, unchanged.
        output(n, n.outlets - 1, m, depth);
    }

    void number_box(Node &n, const Message &m, int depth)
    {
        auto out = [&] {
            if (n.kind == Kind::Number)
                output(n, 0, {"int", {long_atom(static_cast<long long>(n.value))}}, depth);
            else
                output(n, 0, {"float", {float_atom(n.value)}}, depth);
        };
        // A number box drops the fraction, so 3.9 is kept and shown as 3. The value is marked as
        // displayed before shown judges its width, so a value that does not fit is not also
        // reported as reaching no display.
        auto take = [&](const Atom &a) {
            n.value = n.kind == Kind::Number ? std::trunc(a.number()) : a.number();
            displayed_ = true;
            n.showed = true;
            shown(n, n.kind == Kind::Number ? std::to_string(static_cast<long long>(n.value)) : float_text(n.value));
        };
        if (m.selector == "bang") {
            out();
        } else if (is_numeric_selector(m.selector) && !m.args.empty() && m.args[0].type != Atom::Symbol) {
            take(m.args[0]);
            // A number is stored first and then sent on, while "set" below stores it and sends
            // nothing, and a bang sends what is stored.
            out();
        } else if (m.selector == "set" && !m.args.empty() && m.args[0].type != Atom::Symbol) {
            take(m.args[0]);
        } else {
            not_understood(n, m);
        }
    }

    void message_box(Node &n, int inlet, const Message &m, int depth)
    {
        if (inlet == 1 || m.selector == "set") {
            // The right inlet takes the whole message as new text, and "set" takes what follows
            // the word: "foo 1" at the right and "set foo 1" at the left both leave foo 1. Neither
            // sends anything.
            n.content = atoms_text(inlet == 1 ? atoms_of(m) : m.args);
            n.set_once = true;
            // An empty text counts as displayed but gives the user no value to see, so a data
            // event that blanks its box has not been shown.
            n.showed = n.showed || !n.content.empty();
            displayed_ = true;
            shown(n, n.content);
            return;
        }
        // Any other message acts as a click, with its items filling $1 and the places after it.
        send_content(n, m.selector == "bang" ? std::vector<Atom>{} : atoms_of(m), depth);
    }

    // A display given `text`: it must hold it on one line, and show either its own tab's answers
    // or another's, never both. A number box keeps room for its triangle.
    void shown(Node &n, const std::string &text)
    {
        // One problem for each display is enough; a stream of values would repeat it.
        if (n.told)
            return;
        // A message box wraps its text at blanks and grows downwards over whatever is there.
        double needed = std::ceil(text_width(text)) + 2 * BOX_TEXT_PADDING + NUMBER_TRIANGLE;
        bool wraps = n.box->rect.w + 1e-6 < needed;
        if (n.kind == Kind::MessageBox) {
            // A message box may use several lines if it is high enough for them. It fails when one
            // word is wider than its room or the lines need more height than it has, and the
            // report then gives the width that would hold the text on one line.
            std::vector<std::string> lines = wrap_text(text, n.box->rect.w - 2 * BOX_TEXT_PADDING);
            double widest = 0;
            for (const std::string &l : lines)
                widest = std::max(widest, text_width(l));
            needed = box_width(text);
            wraps = widest > n.box->rect.w - 2 * BOX_TEXT_PADDING + 1e-6 || n.box->rect.h + 1e-6 < box_height(static_cast<int>(lines.size()));
        }
        if (wraps) {
            n.told = true;
            problem(ProblemKind::DisplayWraps, &n,
                    "shows \"" + text + "\", " + number_text(needed) + " pixels wide, in a box of " + number_text(n.box->rect.w) +
                        " x " + number_text(n.box->rect.h) + ": the host wraps it over the boxes below");
            return;
        }
        const Node *cause = delivering_cause_;
        if (!cause || cause->tab == n.tab)
            return;  // what the devices sent by themselves (attach) belongs to no tab
        n.told = true;
        std::string what = cause->kind == Kind::MessageBox ? "clicking " + clicked(*cause)
                                                           : "playing the control of \"" + (fed_box(*cause) ? fed_box(*cause)->content : std::string()) + "\"";
        problem(ProblemKind::DisplayMixed, &n,
                "shows \"" + text + "\", what " + what + " on tab \"" + result_.tabs[cause->tab].name +
                    "\" caused: a tab's displays show that tab's replies only");
    }

    // Sends a message box's content with $1..$9 replaced by what they keep, `input` stored first:
    // the messages between commas out of its outlet, those after a ";" NAME to the receivers of NAME.
    void send_content(Node &n, const std::vector<Atom> &input, int depth)
    {
        // Places the input does not reach keep their last value. With the content "go $1 $2", an
        // input of 5 6 sends go 5 6, and a later 7 sends go 7 6. A plain click passes no input and
        // repeats what is kept.
        for (size_t i = 0; i < input.size() && i < n.dollars.size(); ++i)
            n.dollars[i] = input[i];
        std::vector<Atom> atoms;
        std::string target;  // after a ";": the receivers' name, once read
        bool to_receivers = false, need_target = false;
        // Sends what has been gathered and empties it. Two separators in a row gather nothing and
        // send nothing, where message_of would make a bang of it.
        auto flush = [&] {
            if (!atoms.empty()) {
                if (to_receivers)
                    send(target, message_of(atoms), depth);
                else
                    output(n, 0, message_of(atoms), depth);
            }
            atoms.clear();
        };
        // The text is cut into tokens before the first message leaves, so a cord that sets this
        // box's content on the way does not disturb the click that is running.
        for (const Token &t : tokens_of(n.content)) {
            if (t.separator) {
                flush();
                if (t.text == ";") {
                    // Stays true to the end of the text, and a comma keeps the receiver's name.
                    // The content 1, 2; foo 3, 4; bar 5 sends 1 and 2 out of the outlet, 3 and 4
                    // to foo and 5 to bar.
                    to_receivers = true;
                    need_target = true;
                }
                continue;
            }
            Atom a = atom_of_word(t.text, t.quoted);
            // The word must be exactly a dollar sign and a digit from 1 to 9. A quoted one stays
            // text, and so does a longer word such as $1x.
            if (!t.quoted && t.text.size() == 2 && t.text[0] == '$' && t.text[1] >= '1' && t.text[1] <= '9') {
                a = n.dollars[static_cast<size_t>(t.text[1] - '1')];
            }
            // The first word after a ";" names the receiver and is not part of the message. It is
            // read after the replacement, so $1 can name it too.
            if (need_target) {
                target = a.type == Atom::Symbol ? a.s : atom_text(a);
                need_target = false;
                continue;
            }
            atoms.push_back(a);
        }
        // The last message has no separator behind it.
        flush();
    }

    void send(const std::string &name, const Message &m, int depth)
    {
        // A receive box named max in the patch takes the message itself; otherwise it goes to the
        // host. Another name without a receiver is dropped silently.
        if (name == "max" && !receivers_.count(name)) {
            to_host(m);
            return;
        }
        auto range = receivers_.equal_range(name);
        std::vector<Node *> targets;
        for (auto it = range.first; it != range.second; ++it)
            targets.push_back(it->second);
        // Receivers of one name are served in the order they were made, as a multimap keeps equal
        // keys in insertion order. The depth grows here too, so a loop through send and receive is
        // stopped like one of cords.
        for (Node *r : targets)
            output(*r, 0, m, depth + 1);
    }

    void trigger(Node &n, const Message &m, int depth)
    {
        std::vector<Atom> atoms = atoms_of(m);
        // Counts down because a trigger sends from right to left, and the test before the
        // decrement keeps the unsigned index from wrapping below 0. For t b i and an input of 3.7,
        // outlet 1 sends the int 3 first and outlet 0 then sends a bang. An argument that names no
        // type is sent as a constant.
        for (size_t k = n.args.size(); k-- > 0;) {
            const std::string &a = n.args[k];
            Message out;
            // A bang or a symbol counts as 0 for the number outlets.
            double first = atoms.empty() ? 0 : atoms[0].number();
            if (a == "b" || a == "bang")
                out = {"bang", {}};
            else if (a == "i" || a == "int")
                out = {"int", {long_atom(static_cast<long long>(std::trunc(first)))}};
            else if (a == "f" || a == "float")
                out = {"float", {float_atom(first)}};
            else if (a == "s" || a == "symbol")
                out = {"symbol", {symbol_atom(!atoms.empty() && atoms[0].type == Atom::Symbol ? atoms[0].s : "")}};
            else if (a == "l" || a == "list")
                out = message_of(atoms);
            else if (a == "a" || a == "anything")
                out = m;
            else
                out = message_of({n.arg_atoms[k]});
            output(n, static_cast<int>(k), out, depth);
        }
    }

    // The host's own receiver: "showdoc FILE" opens a reference page of the search path.
    void to_host(const Message &m)
    {
        namespace fs = std::filesystem;
        // The box whose click led here, which may be null, in which case the problem is told on
        // the tab being played.
        const Node *cause = delivering_cause_;
        if (m.selector != "showdoc" || m.args.size() != 1 || m.args[0].type != Atom::Symbol) {
            problem(ProblemKind::NotUnderstood, cause, "max doesn't understand \"" + message_text(m) + "\"");
            return;
        }
        const std::string &file = m.args[0].s;
        bool found = options_.search_path.empty();  // nowhere to look: taken as found
        for (const std::string &dir : options_.search_path) {
            std::error_code error;
            // The forms that take an error code do not throw: a folder that is missing or cannot
            // be read ends its own search and the next one is tried.
            for (fs::recursive_directory_iterator it(dir, error), end; !found && !error && it != end; it.increment(error))
                found = it->path().filename() == file;
        }
        if (found)
            current_->opened_docs.push_back(file);
        else
            problem(ProblemKind::HelpNotFound, cause, "no reference page \"" + file + "\" on the search path");
    }

    // As the host does for "help NAME": NAME.maxhelp, the first found under the search path.
    void open_help(Node &n, const std::string &name)
    {
        namespace fs = std::filesystem;
        const std::string file = name + ".maxhelp";
        for (const std::string &dir : options_.search_path) {
            std::error_code error;
            for (fs::recursive_directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
                if (it->path().filename() != file)
                    continue;
                try {
                    // Loaded to prove that it can be read, with the result thrown away. The patch
                    // counts as opened only if this does not throw.
                    load_patcher(it->path().string());
                    current_->opened_help.push_back(name);
                } catch (const std::exception &e) {
                    problem(ProblemKind::HelpNotFound, &n, "the help patch of \"" + name + "\" cannot be read: " + e.what());
                }
                // The first file of that name decides, even if it is broken, so a later one does
                // not hide the problem.
                return;
            }
        }
        problem(ProblemKind::HelpNotFound, &n, "no help patch \"" + file + "\" on the search path");
    }

    void delay(Node &n, int inlet, const Message &m)
    {
        bool number_in = is_numeric_selector(m.selector) && !m.args.empty() && m.args[0].type != Atom::Symbol;
        // The right inlet changes the time for the next start and leaves a running timer as it is.
        if (inlet == 1) {
            if (number_in)
                n.delay_ms = m.args[0].number();
            return;
        }
        // A new start replaces the pending one, so a delay that is banged twice sends one bang,
        // counted from the second. "stop" needs nothing more than this removal.
        timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [&](const auto &t) { return t.second == &n; }),
                      timers_.end());
        if (m.selector == "stop")
            return;
        if (number_in)
            n.delay_ms = m.args[0].number();
        else if (m.selector != "bang") {
            not_understood(n, m);
            return;
        }
        // The due time is absolute: at 100 ms with a delay of 50, fire_timers sends the bang once
        // the clock reads 150 or more. A negative time counts as 0.
        timers_.push_back({now_ms_ + std::max(0.0, n.delay_ms), &n});
    }

    // Both are references to the caller's objects and must outlive the player. problem and the
    // tabs write straight into the result.
    const PlayOptions &options_;
    PlayResult &result_;
    maxhost_sink saved_sink_ = nullptr;
    void *saved_context_ = nullptr;

    // Guards queue_, cause_, tracing_ and calls_, the fields the sinks touch from whatever thread
    // calls them. The others belong to the thread that runs play.
    std::mutex mutex_;
    std::deque<Event> queue_;
    // Stamped on events as they arrive, whereas delivering_cause_ goes with the message now
    // passing through the boxes. The two differ when a reply to an earlier click is handled late.
    Node *cause_ = nullptr;
    bool tracing_ = false;            // the device calls of a text field's click
    std::string driven_to_;           // the value a control sent, as its getter would answer it
    std::vector<std::string> calls_;  // as the library traced them

    std::string tab_name_;
    size_t tab_index_ = 0;
    TabPlay *current_ = nullptr;
    std::vector<std::unique_ptr<Node>> nodes_;
    std::map<std::string, Node *> by_host_name_;
    std::multimap<std::string, Node *> receivers_;
    std::vector<std::pair<double, Node *>> timers_;  // a delay's bang, due at the player's time
    double now_ms_ = 0;
    std::set<std::pair<std::string, std::string>> no_display_;  // (box, "OUTLET selector") reported once
    // Points at a local list of create_external and is null outside it.
    std::vector<std::string> *collecting_ = nullptr;           // errors while an object is made
    bool building_ = false;
    std::deque<Event> deferred_;  // outlet messages that came while the boxes were being made
    // Valid for the one device message from_device is passing on.
    bool displayed_ = false;
    bool overflowed_ = false;
    const Node *delivering_cause_ = nullptr;  // the box whose click the message being passed on follows
    // A getter asked before and after its setter: the box, the selector of its answer, the answer.
    const Node *asking_ = nullptr;
    std::string answer_selector_, answer_;
};

}  // namespace

std::vector<PlayProblem> check_layout(const Patcher &patcher, size_t max_tabs)
{
    // Works from the file alone, without making an object, so it can be run without a play.
    std::vector<PlayProblem> problems;
    std::vector<Tab> tabs = tabs_of(patcher);
    for (const Tab &tab : tabs) {
        check_patcher_layout(*tab.patcher, tab.name, "", problems);
        Point corner = extent(*tab.patcher);
        if (corner.x > TAB_MAX_WIDTH || corner.y > TAB_MAX_HEIGHT)
            problems.push_back({ProblemKind::TabTooLarge, tab.name, "",
                                "its boxes reach " + number_text(corner.x) + " x " + number_text(corner.y) +
                                    ", more than " + number_text(TAB_MAX_WIDTH) + " x " + number_text(TAB_MAX_HEIGHT)});
    }
    // front() exists because tabs_of gives at least one entry, and a null box there means the
    // patcher has no tabs, which makes the tab checks below pointless.
    if (tabs.front().box && tab_bar_width(tabs) > TAB_MAX_WIDTH)
        problems.push_back({ProblemKind::TabTooLarge, "", "",
                            "its tab bar is " + number_text(tab_bar_width(tabs)) + " wide, more than " + number_text(TAB_MAX_WIDTH)});
    if (tabs.front().box) {
        if (patcher.root_on_tab)
            problems.push_back({ProblemKind::TabSetup, "", "",
                                "its root patcher is shown as a tab before \"" + tabs.front().name +
                                    "\": set \"showrootpatcherontab\" to 0"});
        // A name with a blank is refused along with an empty one: "p my tab" gives the name my
        // tab, two symbols where one is wanted.
        for (const Tab &tab : tabs)
            if (tab.name.empty() || tab.name.find_first_of(" \t") != std::string::npos)
                problems.push_back({ProblemKind::TabSetup, tab.name, tab.box->id,
                                    "\"" + tab.box->text + "\" names its tab with " +
                                        (tab.name.empty() ? "nothing" : "more than one symbol")});
        if (tabs.size() > max_tabs)
            problems.push_back({ProblemKind::TabSetup, "", "",
                                std::to_string(tabs.size()) + " tabs, more than " + std::to_string(max_tabs) +
                                    ": a tab for each idea, the whole list on the reference page"});
    }
    if (tabs.front().box)
        for (const PatchBox &b : patcher.boxes)
            if (!b.on_tab)
                problems.push_back({ProblemKind::OutsideTabs, "", b.id, "\"" + b.text + "\" is on no tab"});
    return problems;
}

PlayResult play_patcher(const Patcher &patcher, const PlayOptions &options)
{
    PlayResult result;
    {
        // In a scope of its own, so the player is destroyed and the sinks are restored before the
        // result is returned.
        Player player(options, result);
        player.play(patcher);
    }
    return result;
}

PlayResult play_patcher_file(const std::string &path, const PlayOptions &options)
{
    Patcher patcher;
    // Covers the loading alone. A file that cannot be read gives one problem and no tabs, while an
    // exception during the play reaches the caller.
    try {
        patcher = load_patcher(path);
    } catch (const std::exception &e) {
        PlayResult result;
        result.problems.push_back({ProblemKind::Malformed, "", "", e.what()});
        return result;
    }
    return play_patcher(patcher, options);
}

}  // namespace kelvane_docs
