// A headless host: keeps classes, makes objects from box text, delivers messages and
// writes everything a patch or its console would show into one transcript.
#include "maxapi.h"
#include "maxhost.h"
#include "transcript_format.h"
#include "host_functions.h"
#include "typed_dispatch.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#if defined(_WIN32)
#  include <windows.h>
#else
#  include <dlfcn.h>
#endif

struct maxclass {
    std::string name;
    method constructor = nullptr;
    method destructor = nullptr;
    long size = 0;
    std::vector<short> constructor_types;
    struct Message {
        std::string name;
        method function;
        std::vector<short> types;
        std::string description;
    };
    std::vector<Message> messages;
    std::vector<maxhost_message> typed;  // `messages` as the control interface hands them out
    const kelvane_external_record *record = nullptr;  // its file's, read once its main has run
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

void console_error(const std::string &text) { emit("error: " + text); }
void console_warning(const std::string &text) { emit("warning: " + text); }

constexpr t_atom_long kLongMax = std::numeric_limits<t_atom_long>::max();
constexpr t_atom_long kLongMin = std::numeric_limits<t_atom_long>::min();

// A number the host's long cannot hold is clamped to the nearest long, as Max does, and the
// console says so: a silent 0 or wrap would switch an output off or move a motor elsewhere.
// The warning does not repeat the number: it may be any text a patch sent, a secret included.
t_atom_long clamped_long(double v)
{
    const double upper = std::ldexp(1.0, std::numeric_limits<t_atom_long>::digits);  // 2^31 or 2^63
    const double whole = std::trunc(v);
    t_atom_long result;
    if (std::isnan(v))
        result = 0;
    else if (whole >= upper)
        result = kLongMax;
    else if (whole < -upper)
        result = kLongMin;
    else
        return static_cast<t_atom_long>(whole);
    console_warning("a number out of the range of a long: " + std::to_string(result) + " used instead");
    return result;
}

// An integer word of a box or message, clamped like a float when the long cannot hold it.
t_atom_long integer_word_value(const std::string &w)
{
    errno = 0;
    long long v = std::strtoll(w.c_str(), nullptr, 10);
    if (errno != ERANGE && v >= kLongMin && v <= kLongMax)
        return static_cast<t_atom_long>(v);
    t_atom_long result = (w[0] == '-') ? kLongMin : kLongMax;
    console_warning("a number out of the range of a long: " + std::to_string(result) + " used instead");
    return result;
}


maxhost_object *owner_of(void *record)
{
    return record ? static_cast<maxhost_object *>(static_cast<t_object *>(record)->o_host[1]) : nullptr;
}

struct HostTypes {
    using Atom = t_atom;
    using Long = t_atom_long;
    using Float = t_atom_float;
    using Symbol = t_symbol;
    static constexpr short kLong = A_LONG, kFloat = A_FLOAT, kSymbol = A_SYM;
};
using Arg = kelvane::TypedArg<HostTypes>;
using kelvane::kMaxTypedArgs;

std::vector<short> read_type_codes(va_list args, short first)
{
    std::vector<short> codes;
    for (int code = first; code != A_NOTHING; code = va_arg(args, int))
        codes.push_back(static_cast<short>(code));
    return codes;
}

bool valid_type_list(const std::vector<short> &codes)
{
    if (codes.size() == 1 && (codes[0] == A_GIMME || codes[0] == A_CANT))
        return true;
    if (codes.size() > static_cast<size_t>(kMaxTypedArgs))
        return false;
    for (short code : codes)
        if (code != A_LONG && code != A_FLOAT && code != A_SYM)
            return false;
    return true;
}

bool is_integer_word(const std::string &w)
{
    size_t i = (w[0] == '-' || w[0] == '+') ? 1 : 0;
    if (i == w.size())
        return false;
    for (; i < w.size(); ++i)
        if (w[i] < '0' || w[i] > '9')
            return false;
    return true;
}

bool is_float_word(const std::string &w)
{
    char first = w[0];
    if (!((first >= '0' && first <= '9') || first == '-' || first == '+' || first == '.'))
        return false;
    if (w.find_first_of("0123456789") == std::string::npos || w.find_first_of("xXpP") != std::string::npos)
        return false;
    char *end = nullptr;
    std::strtod(w.c_str(), &end);
    return *end == '\0';
}

struct Word {
    std::string text;
    bool quoted;
    size_t start = 0, end = 0;  // where it lies in the text split, its quotes included
};

std::vector<Word> split_words(const char *text)
{
    std::vector<Word> words;
    const char *const begin = text ? text : "";
    const char *p = begin;
    // Every blank separates words, as in the command-line host's reading of a script line.
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; };
    while (*p) {
        while (blank(*p))
            ++p;
        if (!*p)
            break;
        Word word{{}, false, static_cast<size_t>(p - begin)};
        if (*p == '"') {
            word.quoted = true;
            for (++p; *p && *p != '"'; ++p) {
                if (*p == '\\' && p[1])
                    ++p;
                word.text += *p;
            }
            if (*p == '"')
                ++p;
        } else {
            while (*p && !blank(*p))
                word.text += *p++;
        }
        word.end = static_cast<size_t>(p - begin);
        words.push_back(word);
    }
    return words;
}

short word_type(const Word &w)
{
    if (!w.quoted && is_integer_word(w.text))
        return A_LONG;
    if (!w.quoted && is_float_word(w.text))
        return A_FLOAT;
    return A_SYM;
}

std::vector<t_atom> to_atoms(const std::vector<Word> &words, size_t first)
{
    std::vector<t_atom> atoms;
    for (size_t i = first; i < words.size(); ++i) {
        const Word &w = words[i];
        t_atom a{};
        switch (word_type(w)) {
        case A_LONG: atom_setlong(&a, integer_word_value(w.text)); break;
        case A_FLOAT: atom_setfloat(&a, std::strtod(w.text.c_str(), nullptr)); break;
        default: atom_setsym(&a, gensym(w.text.c_str()));
        }
        atoms.push_back(a);
    }
    return atoms;
}

void release(maxhost_object *object)
{
    std::free(object->record);
    delete object;
}

// A method registered with A_CANT is the host's to call, with a signature of its own: a box
// cannot send it.
bool is_host_method(const maxclass::Message &m) { return m.types.size() == 1 && m.types[0] == A_CANT; }

std::string describe_types(const std::vector<short> &types)
{
    std::string text;
    for (short t : types)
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
    std::vector<short> codes = read_type_codes(args, type);
    va_end(args);
    bool gimme = codes.size() == 1 && codes[0] == A_GIMME;
    if (!name || !mnew || size < static_cast<long>(sizeof(t_object)) || !(gimme || codes.empty())) {
        console_error(std::string("class_new: refused class ") + (name ? name : "(null)"));
        return nullptr;
    }
    auto cls = std::make_unique<maxclass>();
    cls->name = name;
    cls->constructor = mnew;
    cls->destructor = mfree;
    cls->size = size;
    cls->constructor_types = codes;
    host().classes.push_back(std::move(cls));
    return host().classes.back().get();
}

t_max_err class_addmethod(t_class *c, method m, const char *name, ...)
{
    va_list args;
    va_start(args, name);
    std::vector<short> codes = read_type_codes(args, static_cast<short>(va_arg(args, int)));
    va_end(args);
    if (!c || !m || !name || !valid_type_list(codes)) {
        console_error(std::string("class_addmethod: refused message ") + (name ? name : "(null)"));
        return 1;
    }
    c->messages.push_back({name, m, codes, name + describe_types(codes)});
    return 0;
}

t_max_err class_register(t_symbol *name_space, t_class *c)
{
    if (!c || !name_space)
        return 1;
    if (std::strcmp(name_space->s_name, "box") == 0) {
        host().box_classes[c->name] = c;
        ++host().registrations;
    }
    return 0;
}

void *object_alloc(t_class *c)
{
    Host &h = host();
    if (!c)
        return nullptr;
    void *record = std::calloc(1, static_cast<size_t>(c->size));
    auto *object = new maxhost_object;
    object->name = h.constructing_name.empty() ? c->name : h.constructing_name;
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

using Atoms = kelvane::AtomFunctions<HostTypes>;

t_max_err atom_setlong(t_atom *a, t_atom_long v) { return Atoms::set_long(a, v), 0; }
t_max_err atom_setfloat(t_atom *a, double v) { return Atoms::set_float(a, v), 0; }
t_max_err atom_setsym(t_atom *a, t_symbol *s) { return Atoms::set_symbol(a, s), 0; }
t_symbol *atom_getsym(const t_atom *a) { return Atoms::symbol(a, [] { return gensym(""); }); }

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
        h.classes[i]->record = record;
    return 0;
}

maxhost_object *maxhost_create(const char *name, const char *box_text)
{
    std::vector<Word> words = split_words(box_text);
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
    // The constructor may keep or change what it is given: it gets a copy of its own.
    std::vector<t_atom> atoms(argv, argv + (argv && argc > 0 ? argc : 0));
    h.constructing = nullptr;
    h.constructing_name = name ? name : "";
    void *record = nullptr;
    if (cls->constructor_types.empty()) {
        if (!atoms.empty())
            console_error(cls->name + ": extra arguments ignored");
        record = reinterpret_cast<void *(*)()>(reinterpret_cast<void (*)()>(cls->constructor))();
    } else {
        using gimme_new = void *(*)(t_symbol *, long, t_atom *);
        record = reinterpret_cast<gimme_new>(reinterpret_cast<void (*)()>(cls->constructor))(
            gensym(cls->name.c_str()), static_cast<long>(atoms.size()), atoms.empty() ? nullptr : atoms.data());
    }
    maxhost_object *allocated = h.constructing;
    h.constructing = nullptr;
    h.constructing_name.clear();
    if (!record) {
        if (allocated)
            release(allocated);
        console_error(cls->name + ": could not create object");
        return nullptr;
    }
    return owner_of(record);
}

int maxhost_send_atoms(maxhost_object *object, const char *message, long argc, const t_atom *argv)
{
    if (!object || !message)
        return -1;
    const maxclass *cls = object->cls;
    const maxclass::Message *target = nullptr;
    for (const auto &m : cls->messages)
        if (m.name == message && !is_host_method(m))
            target = &m;
    if (!target) {
        console_error(cls->name + ": doesn't understand \"" + message + "\"");
        return -1;
    }
    if (target->types.size() == 1 && target->types[0] == A_GIMME) {
        std::vector<t_atom> copy(argv, argv + argc);
        using gimme_method = void (*)(void *, t_symbol *, long, t_atom *);
        reinterpret_cast<gimme_method>(reinterpret_cast<void (*)()>(target->function))(
            object->record, gensym(message), argc, copy.empty() ? nullptr : copy.data());
        return 0;
    }
    Arg args[kMaxTypedArgs] = {};
    const size_t expected = target->types.size();
    for (size_t i = 0; i < expected; ++i) {
        short code = target->types[i];
        if (static_cast<long>(i) >= argc) {
            if (code == A_SYM)
                args[i].s = gensym("");
            continue;
        }
        const t_atom &a = argv[i];
        bool number = a.a_type == A_LONG || a.a_type == A_FLOAT;
        if ((code == A_SYM) == number) {
            console_error(cls->name + ": bad arguments for message \"" + message + "\"");
            return -1;
        }
        if (code == A_LONG)
            args[i].l = a.a_type == A_LONG ? a.a_w.w_long : clamped_long(a.a_w.w_float);
        else if (code == A_FLOAT)
            args[i].d = a.a_type == A_FLOAT ? static_cast<double>(a.a_w.w_float) : static_cast<double>(a.a_w.w_long);
        else
            args[i].s = a.a_w.w_sym;
    }
    if (static_cast<size_t>(argc) > expected)
        console_error(cls->name + ": extra arguments for message \"" + message + "\"");
    kelvane::dispatch_typed<HostTypes>(target->function, target->types.data(), static_cast<int>(expected), args, object->record);
    return 0;
}

int maxhost_send(maxhost_object *object, const char *message, const char *args)
{
    std::vector<t_atom> atoms = to_atoms(split_words(args), 0);
    return maxhost_send_atoms(object, message, static_cast<long>(atoms.size()), atoms.empty() ? nullptr : atoms.data());
}

void maxhost_free(maxhost_object *object)
{
    if (!object)
        return;
    if (object->cls->destructor)
        reinterpret_cast<void (*)(void *)>(reinterpret_cast<void (*)()>(object->cls->destructor))(object->record);
    release(object);
}

void *maxhost_record(maxhost_object *object) { return object ? object->record : nullptr; }

int maxhost_outlet_count(maxhost_object *object) { return object ? static_cast<int>(object->outlets.size()) : 0; }

const char *maxhost_class_message(const char *class_name, int index)
{
    auto found = host().box_classes.find(class_name ? class_name : "");
    if (found == host().box_classes.end() || index < 0 || static_cast<size_t>(index) >= found->second->messages.size())
        return nullptr;
    return found->second->messages[static_cast<size_t>(index)].description.c_str();
}

const maxhost_message *maxhost_class_messages(const char *class_name, int *count)
{
    auto found = host().box_classes.find(class_name ? class_name : "");
    if (found == host().box_classes.end())
        return nullptr;
    maxclass &cls = *found->second;
    // Remade whenever asked: the names and codes move with the messages as more are added.
    cls.typed.clear();
    for (const maxclass::Message &m : cls.messages)
        cls.typed.push_back({m.name.c_str(), m.types.data(), static_cast<int>(m.types.size())});
    if (count)
        *count = static_cast<int>(cls.typed.size());
    return cls.typed.data();
}

const kelvane_external_record *maxhost_class_record(const char *class_name)
{
    auto found = host().box_classes.find(class_name ? class_name : "");
    return found == host().box_classes.end() ? nullptr : found->second->record;
}

int maxhost_assist(maxhost_object *object, long io, long index, char *text, size_t size)
{
    if (!object || !text || size == 0)
        return -1;
    text[0] = '\0';
    const maxclass::Message *assist = nullptr;
    for (const auto &m : object->cls->messages)
        if (m.name == "assist" && is_host_method(m))
            assist = &m;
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
            console_error(object->cls->name + ": assist wrote more than " + std::to_string(MAXAPI_ASSIST_SIZE) + " bytes");
            return -1;
        }
    if (std::memchr(buffer, '\0', MAXAPI_ASSIST_SIZE) == nullptr) {
        console_error(object->cls->name + ": assist wrote a text without its terminator");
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
    for (const Word &w : split_words(text))
        sink(w.text.c_str(), w.start, w.end, word_type(w), context);
}

}  // extern "C"
