// A headless host: keeps classes, makes objects from box text, delivers messages and
// writes everything a patch or its console would show into one transcript.
#include "maxapi.h"
#include "maxhost.h"
#include "host_core.h"
#include "transcript_format.h"
#include "host_functions.h"

#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#if defined(_WIN32)
#  include <windows.h>
#else
#  include <dlfcn.h>
#endif

namespace core = kelvane::host_core;

struct maxclass {
    core::ClassRecord core;
    std::deque<std::string> descriptions;  // each message's name and type codes, for maxhost_class_message
    std::vector<maxhost_message> typed;     // the messages as the control interface hands them out
};

struct Outlet {
    maxhost_object *owner;
    int creation_index;
};

struct maxhost_object {
    std::string name;
    t_class *cls = nullptr;
    void *record = nullptr;
    std::vector<std::unique_ptr<Outlet>> outlets;
};

namespace {

using Time = std::chrono::steady_clock::time_point;

struct Clock {
    void *owner;
    method function;
    bool set = false;
    Time due{};
    uint64_t order = 0;  // clocks due at the same time run in the order they were set
};

struct Host {
    std::mutex symbols_mutex;
    struct Symbol {
        t_symbol symbol;
        std::string text;
    };
    std::unordered_map<std::string, std::unique_ptr<Symbol>> symbols;

    std::recursive_mutex transcript_mutex;
    maxhost_sink sink = nullptr;
    void *sink_context = nullptr;
    maxhost_outlet_sink outlet_sink = nullptr;
    void *outlet_sink_context = nullptr;

    std::vector<std::unique_ptr<maxclass>> classes;    // every class ever made, never released
    std::map<std::string, t_class *> box_classes;      // registered in the "box" name space
    int registrations = 0;
    std::string externals_dir = ".";

    maxhost_object *constructing = nullptr;  // the object whose constructor is running
    std::string constructing_name;           // its name: handlers may send before the constructor returns

    // Clocks are set from any thread under `clocks_mutex`; their functions run under
    // `run_mutex`, which clock_unset takes too, so that it returns only once none is running.
    std::mutex clocks_mutex;
    std::set<Clock *> clocks;
    uint64_t clock_order = 0;
    std::recursive_mutex run_mutex;

    const std::thread::id main_thread = std::this_thread::get_id();
    std::atomic<std::thread::id> scheduler_thread{};
    std::thread scheduler;
    std::mutex scheduler_mutex;
    std::condition_variable scheduler_wake;
    bool scheduler_stopping = false;
    std::atomic<long> thread_faults{0};

    ~Host() { stop_scheduler(); }
    void stop_scheduler()
    {
        if (!scheduler.joinable())
            return;
        {
            std::lock_guard<std::mutex> lock(scheduler_mutex);
            scheduler_stopping = true;
        }
        scheduler_wake.notify_all();
        scheduler.join();
    }
};

Host &host()
{
    static Host instance;
    return instance;
}

void emit(const std::string &line)
{
    Host &h = host();
    std::lock_guard<std::recursive_mutex> lock(h.transcript_mutex);
    if (h.sink)
        h.sink(line.c_str(), h.sink_context);
    else
        std::printf("%s\n", line.c_str()), std::fflush(stdout);
}

// The console's lines in the transcript: "error: ..." and "warning: ...".
void show(core::Level level, const std::string &text, void *)
{
    emit((level == core::Level::error ? "error: " : "warning: ") + text);
}
const core::Console console{&show, nullptr};

void console_error(const std::string &text) { console.error(text); }

maxhost_object *owner_of(void *record)
{
    return record ? static_cast<maxhost_object *>(static_cast<t_object *>(record)->o_host[1]) : nullptr;
}

std::vector<t_atom> to_atoms(const std::vector<core::Word> &words, size_t first)
{
    std::vector<t_atom> atoms;
    for (size_t i = first; i < words.size(); ++i)
        atoms.push_back(core::word_atom(words[i], console));
    return atoms;
}

void release(maxhost_object *object)
{
    std::free(object->record);
    delete object;
}

// A message's name and its type codes as text: "setInputMode 3".
std::string describe(const core::Message &m)
{
    std::string text = m.name;
    for (short t : m.types)
        text.append(" ").append(std::to_string(t));
    return text;
}

// A box names a class, never a file: only plain names are looked up, and only in the
// externals folder, so that a box cannot load whatever library a path reaches.
bool is_plain_class_name(const std::string &name)
{
    if (name.empty() || name[0] == '.')
        return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.' && c != '-')
            return false;
    return true;
}

t_class *find_or_load_class(const std::string &name)
{
    Host &h = host();
    auto found = h.box_classes.find(name);
    if (found != h.box_classes.end())
        return found->second;
    if (!is_plain_class_name(name)) {
        console_error(name + ": not a class name (letters, digits, '_', '.' and '-' only)");
        return nullptr;
    }
    std::string path = h.externals_dir + "/" + name + maxhost_external_suffix();
    FILE *probe = std::fopen(path.c_str(), "rb");
    if (!probe) {
        console_error(name + ": No such object");
        return nullptr;
    }
    std::fclose(probe);
    if (maxhost_load(path.c_str()) != 0)
        return nullptr;
    found = h.box_classes.find(name);
    if (found == h.box_classes.end()) {
        console_error(path + ": does not register the class " + name);
        return nullptr;
    }
    return found->second;
}

maxclass *loaded_class(const char *name)
{
    auto found = host().box_classes.find(name ? name : "");
    return found == host().box_classes.end() ? nullptr : found->second;
}

}  // namespace

extern "C" {

t_class *class_new(const char *name, method mnew, method mfree, long size, method /*mmenu*/, short type, ...)
{
    va_list args;
    // The ABI puts a short before the list; the calling conventions we build for pass it in a
    // full argument slot, which is all va_start needs.
#if defined(__clang__)
#  pragma clang diagnostic push
#  pragma clang diagnostic ignored "-Wvarargs"
#endif
    va_start(args, type);
#if defined(__clang__)
#  pragma clang diagnostic pop
#endif
    std::optional<core::ClassRecord> made = core::new_class(name, mnew, mfree, size, type, args, console);
    va_end(args);
    if (!made)
        return nullptr;
    host().classes.push_back(std::make_unique<maxclass>(maxclass{std::move(*made), {}, {}}));
    return host().classes.back().get();
}

t_max_err class_addmethod(t_class *c, method m, const char *name, ...)
{
    va_list codes;
    va_start(codes, name);
    bool added = core::add_message(c ? &c->core : nullptr, m, name, codes, console);
    va_end(codes);
    return added ? 0 : 1;
}

t_max_err class_register(t_symbol *name_space, t_class *c)
{
    if (!c || !name_space)
        return 1;
    if (std::strcmp(name_space->s_name, "box") == 0) {
        host().box_classes[c->core.name] = c;
        ++host().registrations;
    }
    return 0;
}

void *object_alloc(t_class *c)
{
    Host &h = host();
    if (!c)
        return nullptr;
    void *record = std::calloc(1, static_cast<size_t>(c->core.size));
    auto *object = new maxhost_object;
    object->name = h.constructing_name.empty() ? c->core.name : h.constructing_name;
    object->cls = c;
    object->record = record;
    auto *header = static_cast<t_object *>(record);
    header->o_host[0] = c;
    header->o_host[1] = object;
    if (!h.constructing)
        h.constructing = object;
    return record;
}

void *outlet_new(void *x, const char * /*type*/)
{
    maxhost_object *object = owner_of(x);
    if (!object)
        return nullptr;
    auto outlet = std::make_unique<Outlet>(Outlet{object, static_cast<int>(object->outlets.size())});
    object->outlets.push_back(std::move(outlet));
    return object->outlets.back().get();
}

void *outlet_anything(void *outlet_pointer, t_symbol *s, short ac, t_atom *av)
{
    auto *outlet = static_cast<Outlet *>(outlet_pointer);
    if (!outlet || !s)
        return nullptr;
    // Outlets are placed right to left as they are made: the first one made is the rightmost.
    int from_left = static_cast<int>(outlet->owner->outlets.size()) - 1 - outlet->creation_index;
    Host &h = host();
    // The host's patch is not for other threads: a message sent from one is a fault of the
    // external, told and counted (it still goes, so that the transcript shows what it was).
    if (!systhread_ismainthread() && !systhread_istimerthread()) {
        h.thread_faults.fetch_add(1);
        console_error(outlet->owner->name + ": outlet_anything called on a thread that is neither the main thread nor the "
                                            "scheduler (" + s->s_name + ")");
    }
    {
        std::lock_guard<std::recursive_mutex> lock(h.transcript_mutex);
        if (h.outlet_sink) {
            h.outlet_sink(outlet->owner->name.c_str(), from_left, s, ac, av, h.outlet_sink_context);
            return nullptr;
        }
    }
    std::string line = outlet->owner->name + "[" + std::to_string(from_left) + "]: " + s->s_name;
    for (short i = 0; i < ac; ++i)
        line.append(" ").append(kelvane::format_atom(av[i]));
    emit(line);
    return nullptr;
}

t_symbol *gensym(const char *text)
{
    Host &h = host();
    std::lock_guard<std::mutex> lock(h.symbols_mutex);
    std::string key = text ? text : "";
    auto &slot = h.symbols[key];
    if (!slot) {
        // The key's storage moves with rehashing; the symbol keeps a text of its own.
        slot = std::make_unique<Host::Symbol>();
        slot->text = key;
        slot->symbol.s_name = slot->text.data();
        slot->symbol.s_thing = nullptr;
    }
    return &slot->symbol;
}

void object_post(t_object * /*x*/, const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string text = kelvane::vformat(fmt, args);
    va_end(args);
    emit("post: " + text);
}

void object_error(t_object * /*x*/, const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string text = kelvane::vformat(fmt, args);
    va_end(args);
    console_error(text);
}

void *clock_new(void *obj, method fn)
{
    Host &h = host();
    auto *clock = new Clock{obj, fn};
    std::lock_guard<std::mutex> lock(h.clocks_mutex);
    h.clocks.insert(clock);
    return clock;
}

void clock_fdelay(void *clock_pointer, double ms)
{
    auto *clock = static_cast<Clock *>(clock_pointer);
    if (!clock)
        return;
    Host &h = host();
    const auto delay = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double, std::milli>(ms > 0 ? ms : 0));
    std::lock_guard<std::mutex> lock(h.clocks_mutex);
    clock->set = true;
    clock->due = std::chrono::steady_clock::now() + delay;
    clock->order = ++h.clock_order;
}

void clock_delay(void *clock, long ms) { clock_fdelay(clock, static_cast<double>(ms)); }

void clock_unset(void *clock_pointer)
{
    auto *clock = static_cast<Clock *>(clock_pointer);
    if (!clock)
        return;
    Host &h = host();
    std::lock_guard<std::recursive_mutex> running(h.run_mutex);
    std::lock_guard<std::mutex> lock(h.clocks_mutex);
    clock->set = false;
}

t_max_err object_free(void *obj)
{
    Host &h = host();
    auto *clock = static_cast<Clock *>(obj);
    std::lock_guard<std::recursive_mutex> running(h.run_mutex);
    std::lock_guard<std::mutex> lock(h.clocks_mutex);
    if (!obj || h.clocks.erase(clock) == 0)
        return 1;  // only clocks are freed this way here
    delete clock;
    return 0;
}

short systhread_ismainthread(void) { return std::this_thread::get_id() == host().main_thread; }

short systhread_istimerthread(void) { return std::this_thread::get_id() == host().scheduler_thread.load(); }

namespace {

// Runs, one by one in the order they fell due, the clocks due when the pass began. The running
// lock is held for one function at a time, so that a clock_unset waits for one, not for a
// scheduler that devices keep busy.
int run_clock_pass()
{
    Host &h = host();
    const Time began = std::chrono::steady_clock::now();
    int ran = 0;
    for (;;) {
        std::lock_guard<std::recursive_mutex> running(h.run_mutex);
        Clock *next = nullptr;
        {
            std::lock_guard<std::mutex> lock(h.clocks_mutex);
            for (Clock *c : h.clocks)
                if (c->set && c->due <= began && (!next || c->due < next->due || (c->due == next->due && c->order < next->order)))
                    next = c;
            if (next)
                next->set = false;
        }
        if (!next)
            return ran;
        // The function takes its object as a plain pointer, and is called with its own type.
        reinterpret_cast<void (*)(void *)>(reinterpret_cast<void (*)()>(next->function))(next->owner);
        ++ran;
    }
}

}  // namespace

int maxhost_run_clocks(void)
{
    // What the functions set due at once runs too, in further passes; a clock that kept setting
    // itself at once would otherwise never let the call end.
    constexpr int kMostPasses = 1000;
    int ran = 0;
    for (int pass = 0; pass < kMostPasses; ++pass) {
        int this_pass = run_clock_pass();
        if (this_pass == 0)
            break;
        ran += this_pass;
    }
    return ran;
}

void maxhost_start_scheduler(double interval_ms)
{
    Host &h = host();
    if (h.scheduler.joinable())
        return;
    h.scheduler_stopping = false;
    const auto interval = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double, std::milli>(interval_ms > 0 ? interval_ms : 1));
    h.scheduler = std::thread([&h, interval] {
        h.scheduler_thread = std::this_thread::get_id();
        std::unique_lock<std::mutex> lock(h.scheduler_mutex);
        while (!h.scheduler_stopping) {
            lock.unlock();
            run_clock_pass();
            lock.lock();
            h.scheduler_wake.wait_for(lock, interval, [&h] { return h.scheduler_stopping; });
        }
        h.scheduler_thread = std::thread::id();
    });
}

void maxhost_stop_scheduler(void) { host().stop_scheduler(); }

long maxhost_thread_faults(void) { return host().thread_faults.load(); }

void maxhost_set_sink(maxhost_sink sink, void *context)
{
    Host &h = host();
    std::lock_guard<std::recursive_mutex> lock(h.transcript_mutex);
    h.sink = sink;
    h.sink_context = context;
}

void maxhost_get_sink(maxhost_sink *sink, void **context)
{
    Host &h = host();
    std::lock_guard<std::recursive_mutex> lock(h.transcript_mutex);
    if (sink)
        *sink = h.sink;
    if (context)
        *context = h.sink_context;
}

void maxhost_set_outlet_sink(maxhost_outlet_sink sink, void *context)
{
    Host &h = host();
    std::lock_guard<std::recursive_mutex> lock(h.transcript_mutex);
    h.outlet_sink = sink;
    h.outlet_sink_context = context;
}

void maxhost_set_externals_dir(const char *dir) { host().externals_dir = dir ? dir : "."; }

const char *maxhost_external_suffix(void)
{
#if defined(_WIN32)
    return MAXAPI_64BIT ? ".mxe64" : ".mxe";
#else
    return ".so";
#endif
}

int maxhost_load(const char *path)
{
    Host &h = host();
    using entry_point = int (*)(void);
    entry_point entry = nullptr;
#if defined(_WIN32)
    HMODULE module = LoadLibraryA(path);
    if (!module) {
        console_error(std::string(path) + ": cannot load (error " + std::to_string(GetLastError()) + ")");
        return -1;
    }
    entry = reinterpret_cast<entry_point>(reinterpret_cast<void (*)()>(GetProcAddress(module, "main")));
#else
    void *module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char *why = dlerror();
        console_error(std::string(path) + ": cannot load: " + (why ? why : "unknown reason"));
        return -1;
    }
    entry = reinterpret_cast<entry_point>(dlsym(module, "main"));
#endif
    if (!entry) {
        console_error(std::string(path) + ": has no main");
        return -1;
    }
    int before = h.registrations;
    size_t classes_before = h.classes.size();
    entry();
    if (h.registrations == before) {
        console_error(std::string(path) + ": registers no class");
        return -1;
    }
    // The record is filled in by main: only now is it worth reading.
#if defined(_WIN32)
    auto *record = reinterpret_cast<const kelvane_external_record *>(
        reinterpret_cast<void (*)()>(GetProcAddress(module, "kelvane_external_info")));
#else
    auto *record = static_cast<const kelvane_external_record *>(dlsym(module, "kelvane_external_info"));
#endif
    for (size_t i = classes_before; i < h.classes.size(); ++i)
        h.classes[i]->core.record = record;
    return 0;
}

maxhost_object *maxhost_create(const char *name, const char *box_text)
{
    std::vector<core::Word> words = core::split_words(box_text);
    if (words.empty()) {
        console_error("empty box");
        return nullptr;
    }
    std::vector<t_atom> atoms = to_atoms(words, 1);
    return maxhost_create_atoms(name, words[0].text.c_str(), static_cast<long>(atoms.size()),
                                atoms.empty() ? nullptr : atoms.data());
}

maxhost_object *maxhost_create_atoms(const char *name, const char *class_name, long argc, const t_atom *argv)
{
    Host &h = host();
    t_class *cls = find_or_load_class(class_name ? class_name : "");
    if (!cls)
        return nullptr;
    h.constructing = nullptr;
    h.constructing_name = name ? name : "";
    void *record = core::construct(cls->core, gensym(cls->core.name.c_str()), argc, argv, console);
    maxhost_object *allocated = h.constructing;
    h.constructing = nullptr;
    h.constructing_name.clear();
    if (!record) {
        if (allocated)
            release(allocated);
        console_error(cls->core.name + ": could not create object");
        return nullptr;
    }
    return owner_of(record);
}

int maxhost_send_atoms(maxhost_object *object, const char *message, long argc, const t_atom *argv)
{
    if (!object || !message)
        return -1;
    const core::ClassRecord &c = object->cls->core;
    // A message box's $1, or a prepend, makes a selector of data here as in Pure Data.
    bool delivered = core::deliver(c, core::find_message(c, message), message, object->record, argc, argv,
                                   core::Selectors::from_data, console);
    return delivered ? 0 : -1;
}

int maxhost_send(maxhost_object *object, const char *message, const char *args)
{
    std::vector<t_atom> atoms = to_atoms(core::split_words(args), 0);
    return maxhost_send_atoms(object, message, static_cast<long>(atoms.size()), atoms.empty() ? nullptr : atoms.data());
}

void maxhost_free(maxhost_object *object)
{
    if (!object)
        return;
    core::destruct(object->cls->core, object->record);
    release(object);
}

void *maxhost_record(maxhost_object *object) { return object ? object->record : nullptr; }

int maxhost_outlet_count(maxhost_object *object) { return object ? static_cast<int>(object->outlets.size()) : 0; }

const char *maxhost_class_message(const char *class_name, int index)
{
    maxclass *cls = loaded_class(class_name);
    if (!cls || index < 0 || static_cast<size_t>(index) >= cls->core.messages.size())
        return nullptr;
    // Made once asked for; a deque, so that the texts already handed out stay where they are.
    for (size_t i = cls->descriptions.size(); i < cls->core.messages.size(); ++i)
        cls->descriptions.push_back(describe(cls->core.messages[i]));
    return cls->descriptions[static_cast<size_t>(index)].c_str();
}

const maxhost_message *maxhost_class_messages(const char *class_name, int *count)
{
    maxclass *cls = loaded_class(class_name);
    if (!cls)
        return nullptr;
    // Remade whenever asked: the names and codes move with the messages as more are added.
    cls->typed.clear();
    for (const core::Message &m : cls->core.messages)
        cls->typed.push_back({m.name.c_str(), m.types.data(), static_cast<int>(m.types.size())});
    if (count)
        *count = static_cast<int>(cls->typed.size());
    return cls->typed.data();
}

const kelvane_external_record *maxhost_class_record(const char *class_name)
{
    const maxclass *cls = loaded_class(class_name);
    return cls ? cls->core.record : nullptr;
}

int maxhost_assist(maxhost_object *object, long io, long index, char *text, size_t size)
{
    if (!object || !text || size == 0)
        return -1;
    text[0] = '\0';
    const core::Message *assist = core::find_host_method(object->cls->core, "assist");
    if (!assist)
        return -1;
    // The method may write up to the host's bound; a guard behind it shows one that writes more.
    constexpr size_t kGuard = 64;
    char buffer[MAXAPI_ASSIST_SIZE + kGuard];
    std::memset(buffer, 0, MAXAPI_ASSIST_SIZE);
    std::memset(buffer + MAXAPI_ASSIST_SIZE, 0x5a, kGuard);
    using assist_method = void (*)(void *, void *, long, long, char *);
    reinterpret_cast<assist_method>(reinterpret_cast<void (*)()>(assist->function))(object->record, nullptr, io, index,
                                                                                       buffer);
    for (size_t i = MAXAPI_ASSIST_SIZE; i < sizeof buffer; ++i)
        if (buffer[i] != 0x5a) {
            console_error(object->cls->core.name + ": assist wrote more than " + std::to_string(MAXAPI_ASSIST_SIZE) + " bytes");
            return -1;
        }
    if (std::memchr(buffer, '\0', MAXAPI_ASSIST_SIZE) == nullptr) {
        console_error(object->cls->core.name + ": assist wrote a text without its terminator");
        return -1;
    }
    size_t length = std::strlen(buffer);
    std::snprintf(text, size, "%s", buffer);
    return static_cast<int>(length);
}

void maxhost_note(const char *line) { emit(line ? line : ""); }

void maxhost_split_words(const char *text, maxhost_word_sink sink, void *context)
{
    if (!sink)
        return;
    for (const core::Word &w : core::split_words(text))
        sink(w.text.c_str(), w.start, w.end, core::word_type(w), context);
}

short maxhost_word_atom(const char *word, int quoted, t_atom *atom)
{
    t_atom a = core::word_atom({word ? word : "", quoted != 0, 0, 0}, console);
    if (atom)
        *atom = a;
    return a.a_type;
}

}  // extern "C"
