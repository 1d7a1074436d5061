// Our host functions on Pure Data's interface: one shared library (libkelvane_pd.so) beside the
// externals, which every external built for Pure Data links, so that the state of Pure Data's
// lock and thread is one per process, whatever file an event, a message or a post comes
// through. The external's calls reach these functions through the names of kelvane_pd_names.h.
#include "kelvane_pd_names.h"

// Our host's types under their names for Pure Data's build (host_types.h); the host functions'
// names are the layer's own from here on: Pure Data's header declares functions of the same names.
#include "host_types.h"
#undef class_new
#undef class_addmethod
#undef class_register
#undef object_alloc
#undef outlet_new
#undef outlet_anything
#undef atom_setlong
#undef atom_setfloat
#undef atom_setsym
#undef atom_getsym
#undef gensym
#undef object_post
#undef object_error
#undef main

#include <m_pd.h>

#include "kelvane_pd_layer.h"
#include "host_core.h"
#include "host_functions.h"

#include <pthread.h>

#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

// Our symbols are Pure Data's: the externals read only the name text, which both keep first.
static_assert(offsetof(kv_t_symbol, s_name) == 0 && offsetof(t_symbol, s_name) == 0);
static_assert(sizeof(((kv_t_symbol *)nullptr)->s_name) == sizeof(((t_symbol *)nullptr)->s_name));
static_assert(sizeof(kv_t_symbol) <= sizeof(t_symbol));

namespace core = kelvane::host_core;

struct kv_maxclass {
    core::ClassRecord core;
    t_class *pd = nullptr;
};

namespace {

constexpr int kMaxOutlets = 8;

struct PdObject;

// An outlet as the external holds it. Pure Data's outlet is made once the constructor has
// returned, when the number of outlets is known: ours are placed right to left.
struct Slot {
    PdObject *owner;
    t_outlet *outlet;
};

// Pure Data's object header first, then the layer's own fields, then our record.
struct PdObject {
    t_object pd;
    kv_maxclass *cls;
    bool constructed;  // the constructor returned the record: the destructor is owed
    bool closing;      // being freed: late events from the library are dropped
    int outlet_count;
    Slot slots[kMaxOutlets];
};

constexpr size_t kRecordOffset = (sizeof(PdObject) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);

void *record_of(PdObject *x) { return reinterpret_cast<char *>(x) + kRecordOffset; }
PdObject *object_of(void *record) { return reinterpret_cast<PdObject *>(static_cast<char *>(record) - kRecordOffset); }

std::vector<kv_maxclass *> &classes()
{
    static std::vector<kv_maxclass *> all;  // never released: Pure Data keeps classes for good
    return all;
}

// Pure Data's thread, and whether it has let go of Pure Data's lock (while an object is freed).
// Recorded once for the process, by the first external's setup: no Kelvane object exists
// before it, so no device event can have run it on another thread.
pthread_t pd_thread;
bool pd_thread_recorded = false;
bool pd_thread_released = false;
thread_local int lock_depth = 0;
thread_local PdObject *allocated = nullptr;  // the object whose constructor runs on this thread

// The object whose message, constructor or destructor runs on this thread: errors are posted
// against it, so that Pure Data's "Find last error" shows its box. A message that an event sends
// on to another object runs on the library's thread, hence one per thread.
thread_local PdObject *current_object = nullptr;

class CurrentObject {
public:
    explicit CurrentObject(PdObject *x) : saved_(current_object) { current_object = x; }
    ~CurrentObject() { current_object = saved_; }
    CurrentObject(const CurrentObject &) = delete;
    CurrentObject &operator=(const CurrentObject &) = delete;

private:
    PdObject *saved_;
};

// Holds Pure Data's lock for a call into Pure Data from a thread of the device library; on
// Pure Data's own thread, which holds it already, does nothing (taking it again would hang).
class PdLock {
public:
    PdLock()
    {
        bool on_pd_thread = pd_thread_recorded && pthread_equal(pthread_self(), pd_thread) && !pd_thread_released;
        taken_ = !on_pd_thread && lock_depth == 0;
        if (taken_)
            sys_lock();
        ++lock_depth;
    }
    ~PdLock()
    {
        --lock_depth;
        if (taken_)
            sys_unlock();
    }
    PdLock(const PdLock &) = delete;
    PdLock &operator=(const PdLock &) = delete;

private:
    bool taken_;
};

// Lets go of Pure Data's lock on its own thread while a constructor or destructor runs: either
// may create or delete a channel, which waits for the library's running handlers, and those
// may be waiting for the lock. Calls into Pure Data meanwhile take the lock like any thread's.
class PdRelease {
public:
    PdRelease() : released_(pd_thread_recorded && pthread_equal(pthread_self(), pd_thread) && !pd_thread_released && lock_depth == 0)
    {
        if (released_) {
            pd_thread_released = true;
            sys_unlock();
        }
    }
    ~PdRelease()
    {
        if (released_) {
            sys_lock();
            pd_thread_released = false;
        }
    }
    PdRelease(const PdRelease &) = delete;
    PdRelease &operator=(const PdRelease &) = delete;

private:
    bool released_;
};

t_symbol *pd_symbol(kv_t_symbol *s) { return reinterpret_cast<t_symbol *>(s); }
kv_t_symbol *our_symbol(t_symbol *s) { return reinterpret_cast<kv_t_symbol *>(s); }

// The class a box names. "Kelvane/KelvaneVoltageInput" (the library's folder before the name,
// as with Pure Data's own libraries) makes a KelvaneVoltageInput: Pure Data calls the creator
// with the whole text, but the class is named after the last path component.
kv_maxclass *class_named(t_symbol *name)
{
    const char *slash = std::strrchr(name->s_name, '/');
    const char *bare = slash ? slash + 1 : name->s_name;
    for (kv_maxclass *c : classes())
        if (c->core.name == bare)
            return c;
    return nullptr;
}

// The host core's lines. An error is against the object it concerns (null: none), so that Pure
// Data's "Find last error" shows its box; a warning is a plain line, as Pure Data's own are.
void show(core::Level level, const std::string &text, void *object)
{
    PdLock lock;
    if (level == core::Level::error)
        pd_error(object, "%s", text.c_str());
    else
        post("warning: %s", text.c_str());
}
core::Console console_of(PdObject *x) { return {&show, x}; }

// An atom as text: a symbol's own, a number as Pure Data prints it ("42", "0.5"), except that a
// whole number a float holds exactly keeps all its digits ("12345678", where Pure Data prints
// 1.23457e+07): a numeric password or label arrives as it was typed.
void append_text(std::string &out, const t_atom &a)
{
    if (a.a_type == A_SYMBOL) {
        out += a.a_w.w_symbol->s_name;
        return;
    }
    const double v = a.a_w.w_float;
    char text[MAXPDSTRING];
    if (std::trunc(v) == v && std::fabs(v) <= std::ldexp(1.0, std::numeric_limits<float>::digits))
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(v));
    else
        atom_string(&a, text, sizeof text);
    out += text;
}

// The text a text argument takes from atoms [first, end): a number is its text, and several
// words are joined by single blanks (a message box splits a text at its blanks).
t_symbol *text_of(const t_atom *first, const t_atom *end)
{
    if (end - first == 1 && first->a_type == A_SYMBOL)
        return first->a_w.w_symbol;
    std::string text;
    for (const t_atom *a = first; a != end; ++a) {
        if (a != first)
            text += ' ';
        append_text(text, *a);
    }
    return ::gensym(text.c_str());
}

// Pure Data has only floats: a whole number is a long, as our host reads "3" from a box. An atom
// of another kind (a pointer) is the empty symbol in a list of atoms and refused where a typed
// argument belongs (its type is none of ours).
kv_t_atom our_atom(const t_atom &a, bool typed)
{
    kv_t_atom atom{};
    if (a.a_type == A_FLOAT) {
        t_float v = a.a_w.w_float;
        if (std::trunc(v) == v && std::fabs(static_cast<double>(v)) < std::ldexp(1.0, std::numeric_limits<t_atom_long>::digits))
            kelvane_pd_atom_setlong(&atom, static_cast<t_atom_long>(v));
        else
            kelvane_pd_atom_setfloat(&atom, v);
    } else if (a.a_type == A_SYMBOL) {
        kelvane_pd_atom_setsym(&atom, our_symbol(a.a_w.w_symbol));
    } else if (!typed) {
        kelvane_pd_atom_setsym(&atom, our_symbol(gensym("")));
    }
    return atom;
}

std::vector<kv_t_atom> our_atoms(int argc, const t_atom *argv)
{
    std::vector<kv_t_atom> atoms;
    for (int i = 0; i < argc; ++i)
        atoms.push_back(our_atom(argv[i], false));
    return atoms;
}

// A message's arguments as our atoms. Pure Data has no quoted words: where a typed message takes
// a text, a number is taken as its text, and the words after its last text argument join it, so
// that a text of several words is not cut to its first.
std::vector<kv_t_atom> arguments_for(const core::Message *message, int argc, const t_atom *argv)
{
    if (!message || (message->types.size() == 1 && message->types[0] == core::kGimme))
        return our_atoms(argc, argv);
    const std::vector<short> &types = message->types;
    std::vector<kv_t_atom> atoms;
    for (int i = 0; i < argc; ++i) {
        const size_t position = atoms.size();
        const bool word = argv[i].a_type == A_SYMBOL || argv[i].a_type == A_FLOAT;
        if (position < types.size() && types[position] == core::kSymbol && word) {
            const t_atom *end = position + 1 == types.size() ? argv + argc : argv + i + 1;
            kv_t_atom &text = atoms.emplace_back();
            kelvane_pd_atom_setsym(&text, our_symbol(text_of(argv + i, end)));
            i = static_cast<int>(end - argv) - 1;
        } else {
            atoms.push_back(our_atom(argv[i], true));
        }
    }
    return atoms;
}

void make_pd_outlets(PdObject *x)
{
    // Pure Data adds outlets left to right: the last one the external made goes first.
    for (int i = x->outlet_count - 1; i >= 0; --i)
        x->slots[i].outlet = ::outlet_new(&x->pd, nullptr);
}

void *new_trampoline(t_symbol *s, int argc, t_atom *argv)
{
    kv_maxclass *c = class_named(s);
    if (!c)
        return nullptr;
    std::vector<kv_t_atom> atoms = our_atoms(argc, argv);
    allocated = nullptr;
    CurrentObject scope(nullptr);  // the object, once allocated
    void *record;
    {
        PdRelease release;
        record = core::construct(c->core, our_symbol(s), static_cast<long>(atoms.size()), atoms.data(), console_of(nullptr));
    }
    if (!record) {
        if (allocated)
            pd_free(&allocated->pd.te_g.g_pd);  // never constructed: no destructor runs
        allocated = nullptr;
        return nullptr;
    }
    allocated = nullptr;
    PdObject *x = object_of(record);
    x->constructed = true;
    make_pd_outlets(x);
    return x;
}

void free_trampoline(PdObject *x)
{
    if (!x->constructed || !x->cls->core.destructor)
        return;
    x->closing = true;  // set under the lock: a handler that takes it next drops its event
    CurrentObject scope(x);
    PdRelease release;
    core::destruct(x->cls->core, record_of(x));
}

// Every message to our objects, those the class registered and any other.
void receive(PdObject *x, t_symbol *s, int argc, t_atom *argv)
{
    CurrentObject scope(x);
    const core::Message *message = core::find_message(x->cls->core, s->s_name);
    std::vector<kv_t_atom> atoms = arguments_for(message, argc, argv);
    core::deliver(x->cls->core, message, s->s_name, record_of(x), static_cast<long>(atoms.size()), atoms.data(),
                  core::Selectors::from_data, console_of(x));
}

}  // namespace

KELVANE_PD_LAYER_API void kelvane_pd_setup(int (*entry)(void), const kelvane_external_record *record)
{
    // Pure Data loads externals on its own thread: the one that holds its lock already.
    if (!pd_thread_recorded) {
        pd_thread = pthread_self();
        pd_thread_recorded = true;
    }
    size_t before = classes().size();
    entry();
    // The record is filled in by the entry: only now is it worth reading.
    for (size_t i = before; i < classes().size(); ++i)
        classes()[i]->core.record = record;
}

extern "C" {

kv_t_class *kelvane_pd_class_new(const char *name, kv_method mnew, kv_method mfree, long size, kv_method, short type, ...)
{
    va_list args;
    va_start(args, type);
    std::optional<core::ClassRecord> made = core::new_class(name, mnew, mfree, size, type, args, console_of(nullptr));
    va_end(args);
    if (!made)
        return nullptr;
    auto *c = new kv_maxclass{std::move(*made), nullptr};
    c->pd = ::class_new(::gensym(name), reinterpret_cast<t_newmethod>(reinterpret_cast<void (*)()>(&new_trampoline)),
                        reinterpret_cast<t_method>(reinterpret_cast<void (*)()>(&free_trampoline)),
                        kRecordOffset + static_cast<size_t>(size), CLASS_DEFAULT, A_GIMME, A_NULL);
    ::class_addanything(c->pd, reinterpret_cast<t_method>(reinterpret_cast<void (*)()>(&receive)));
    classes().push_back(c);
    return c;
}

t_max_err kelvane_pd_class_addmethod(kv_t_class *c, kv_method m, const char *name, ...)
{
    va_list codes;
    va_start(codes, name);
    bool added = core::add_message(c ? &c->core : nullptr, m, name, codes, console_of(nullptr));
    va_end(codes);
    if (!added)
        return 1;
    // A method only a host calls ("assist"): Pure Data has no use for it, and no patch may send it.
    if (core::is_host_method(c->core.messages.back()))
        return 0;
    ::class_addmethod(c->pd, reinterpret_cast<t_method>(reinterpret_cast<void (*)()>(&receive)), ::gensym(name), A_GIMME,
                      A_NULL);
    return 0;
}

t_max_err kelvane_pd_class_register(kv_t_symbol *name_space, kv_t_class *c)
{
    return (c && name_space) ? 0 : 1;  // Pure Data knows the class from its creation on
}

void *kelvane_pd_object_alloc(kv_t_class *c)
{
    if (!c)
        return nullptr;
    PdLock lock;
    auto *x = reinterpret_cast<PdObject *>(pd_new(c->pd));  // zeroed, record included
    x->cls = c;
    if (!allocated) {
        allocated = x;
        current_object = x;  // the constructor's errors are this object's
    }
    return record_of(x);
}

void *kelvane_pd_outlet_new(void *record, const char *)
{
    if (!record)
        return nullptr;
    PdObject *x = object_of(record);
    if (x->outlet_count == kMaxOutlets) {
        pd_error(x, "%s: too many outlets", x->cls->core.name.c_str());
        return nullptr;
    }
    Slot &slot = x->slots[x->outlet_count++];
    slot.owner = x;
    slot.outlet = nullptr;
    return &slot;
}

void *kelvane_pd_outlet_anything(void *outlet, kv_t_symbol *s, short ac, kv_t_atom *av)
{
    auto *slot = static_cast<Slot *>(outlet);
    if (!slot || !s)
        return nullptr;
    PdLock lock;
    if (slot->owner->closing || !slot->outlet)
        return nullptr;
    // Events and answers carry a few atoms: those go on the stack, so an event allocates nothing.
    constexpr short kOnStack = 32;
    t_atom on_stack[kOnStack];
    std::vector<t_atom> on_heap(static_cast<size_t>(ac > kOnStack ? ac : 0));
    t_atom *atoms = ac > kOnStack ? on_heap.data() : on_stack;
    for (short i = 0; i < ac; ++i) {
        t_atom &a = atoms[i];
        switch (av[i].a_type) {
        case KV_A_LONG: SETFLOAT(&a, static_cast<t_float>(av[i].a_w.w_long)); break;
        case KV_A_FLOAT: SETFLOAT(&a, static_cast<t_float>(av[i].a_w.w_float)); break;
        case KV_A_SYM: SETSYMBOL(&a, pd_symbol(av[i].a_w.w_sym ? av[i].a_w.w_sym : our_symbol(::gensym("")))); break;
        default: SETSYMBOL(&a, ::gensym("")); break;
        }
    }
    ::outlet_anything(slot->outlet, pd_symbol(s), ac > 0 ? ac : 0, atoms);
    return nullptr;
}

kv_t_symbol *kelvane_pd_gensym(const char *text)
{
    PdLock lock;  // Pure Data's symbol table is not for threads
    return our_symbol(::gensym(text ? text : ""));
}

void kelvane_pd_object_post(kv_t_object *, const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string text = kelvane::vformat(fmt, args);
    va_end(args);
    PdLock lock;
    post("%s", text.c_str());
}

// Also the failure lines of the core (see kelvane_pd_failures.h): an error against the object
// whose message or constructor runs on this thread, or none (an async call's completion).
void kelvane_pd_object_error(kv_t_object *record, const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string text = kelvane::vformat(fmt, args);
    va_end(args);
    PdLock lock;
    pd_error(record ? object_of(record) : current_object, "%s", text.c_str());
}

}  // extern "C"
