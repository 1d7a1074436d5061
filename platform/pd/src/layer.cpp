// Our host functions on Pure Data's interface: one shared library (libkelvane_pd.so) beside the
// externals, which every external built for Pure Data links, so that the state of Pure Data's
// lock and thread is one per process, whatever file an event, a message or a post comes
// through. The external's calls reach these functions through the names of kelvane_pd_names.h.
#include "kelvane_pd_names.h"

// Our host's types are declared under other names here: Pure Data's header below has types
// and codes of the same names.
#define symbol kv_symbol
#define t_symbol kv_t_symbol
#define object kv_object
#define t_object kv_t_object
#define maxclass kv_maxclass
#define t_class kv_t_class
#define word kv_word
#define atom kv_atom
#define t_atom kv_t_atom
#define method kv_method
#define e_max_atomtypes kv_e_max_atomtypes
#define A_NOTHING KV_A_NOTHING
#define A_LONG KV_A_LONG
#define A_FLOAT KV_A_FLOAT
#define A_SYM KV_A_SYM
#define A_GIMME KV_A_GIMME
#define A_CANT KV_A_CANT
#include <maxapi.h>
#undef symbol
#undef t_symbol
#undef object
#undef t_object
#undef maxclass
#undef t_class
#undef word
#undef atom
#undef t_atom
#undef method
#undef e_max_atomtypes
#undef A_NOTHING
#undef A_LONG
#undef A_FLOAT
#undef A_SYM
#undef A_GIMME
#undef A_CANT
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
#include "host_functions.h"
#include "typed_dispatch.h"

#include <pthread.h>

#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

// Our symbols are Pure Data's: the externals read only the name text, which both keep first.
static_assert(offsetof(kv_t_symbol, s_name) == 0 && offsetof(t_symbol, s_name) == 0);
static_assert(sizeof(((kv_t_symbol *)nullptr)->s_name) == sizeof(((t_symbol *)nullptr)->s_name));
static_assert(sizeof(kv_t_symbol) <= sizeof(t_symbol));

namespace {

constexpr int kMaxOutlets = 8;

struct Message {
    t_symbol *name;
    kv_method function;
    std::vector<short> types;
};

}  // namespace

struct kv_maxclass {
    std::string name;
    kv_method constructor = nullptr;
    kv_method destructor = nullptr;
    long size = 0;
    bool gimme = false;
    bool takes_secrets = false;  // a message carries a password: no console line repeats a selector
    std::vector<Message> messages;
    t_class *pd = nullptr;
};

namespace {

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

struct LayerTypes {
    using Atom = kv_t_atom;
    using Long = t_atom_long;
    using Float = t_atom_float;
    using Symbol = kv_t_symbol;
    static constexpr short kLong = KV_A_LONG, kFloat = KV_A_FLOAT, kSymbol = KV_A_SYM;
};
using Arg = kelvane::TypedArg<LayerTypes>;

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
        if (c->name == bare)
            return c;
    return nullptr;
}

// A long from a Pure Data float (not NaN): truncated and clamped to the long's range, as our
// host does. The line does not repeat the number: it may be a secret a patch sent.
t_atom_long long_of(PdObject *x, t_symbol *message, t_float v)
{
    const double upper = std::ldexp(1.0, std::numeric_limits<t_atom_long>::digits);
    double whole = std::trunc(static_cast<double>(v));
    if (whole >= upper || whole < -upper) {
        t_atom_long clamped = whole > 0 ? std::numeric_limits<t_atom_long>::max() : std::numeric_limits<t_atom_long>::min();
        pd_error(x, "%s: %s: a number out of the range of a long: %lld used instead", x->cls->name.c_str(),
                 message->s_name, static_cast<long long>(clamped));
        return clamped;
    }
    return static_cast<t_atom_long>(whole);
}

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

// Pure Data has only floats: a whole number is a long, as our host reads "3" from a box.
std::vector<kv_t_atom> our_atoms(int argc, const t_atom *argv)
{
    std::vector<kv_t_atom> atoms(static_cast<size_t>(argc > 0 ? argc : 0));
    for (int i = 0; i < argc; ++i) {
        kv_t_atom &a = atoms[static_cast<size_t>(i)];
        if (argv[i].a_type == A_FLOAT) {
            t_float v = argv[i].a_w.w_float;
            if (std::trunc(v) == v && std::fabs(static_cast<double>(v)) < std::ldexp(1.0, std::numeric_limits<t_atom_long>::digits))
                kelvane_pd_atom_setlong(&a, static_cast<t_atom_long>(v));
            else
                kelvane_pd_atom_setfloat(&a, v);
        } else if (argv[i].a_type == A_SYMBOL) {
            kelvane_pd_atom_setsym(&a, our_symbol(argv[i].a_w.w_symbol));
        } else {
            kelvane_pd_atom_setsym(&a, our_symbol(gensym("")));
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
    if (!c->gimme && argc > 0)
        pd_error(nullptr, "%s: extra arguments ignored", c->name.c_str());
    allocated = nullptr;
    CurrentObject scope(nullptr);  // the object, once allocated
    void *record;
    {
        PdRelease release;
        if (c->gimme) {
            using gimme_new = void *(*)(kv_t_symbol *, long, kv_t_atom *);
            record = reinterpret_cast<gimme_new>(reinterpret_cast<void (*)()>(c->constructor))(
                our_symbol(s), static_cast<long>(atoms.size()), atoms.empty() ? nullptr : atoms.data());
        } else {
            record = reinterpret_cast<void *(*)()>(reinterpret_cast<void (*)()>(c->constructor))();
        }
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
    if (!x->constructed || !x->cls->destructor)
        return;
    x->closing = true;  // set under the lock: a handler that takes it next drops its event
    CurrentObject scope(x);
    PdRelease release;
    reinterpret_cast<void (*)(void *)>(reinterpret_cast<void (*)()>(x->cls->destructor))(record_of(x));
}

void bad_arguments(PdObject *x, t_symbol *s)
{
    pd_error(x, "Bad arguments for message '%s' to object '%s'", s->s_name, x->cls->name.c_str());
}

// Arguments as Pure Data users send them: only floats and symbols. A number where a text
// belongs is taken as its text, and the words after a message's last text argument join it,
// so that a text of several words is not cut to its first. NaN where a long belongs is refused
// (truncated it would be 0: an output switched off, a motor sent home).
void method_trampoline(PdObject *x, t_symbol *s, int argc, t_atom *argv)
{
    const Message *target = nullptr;
    for (const Message &m : x->cls->messages)
        if (m.name == s)
            target = &m;
    if (!target)
        return;
    CurrentObject scope(x);
    if (target->types.size() == 1 && target->types[0] == KV_A_GIMME) {
        std::vector<kv_t_atom> atoms = our_atoms(argc, argv);
        using gimme_method = void (*)(void *, kv_t_symbol *, long, kv_t_atom *);
        reinterpret_cast<gimme_method>(reinterpret_cast<void (*)()>(target->function))(
            record_of(x), our_symbol(s), static_cast<long>(atoms.size()), atoms.empty() ? nullptr : atoms.data());
        return;
    }
    Arg args[kelvane::kMaxTypedArgs] = {};
    const size_t expected = target->types.size();
    if (static_cast<size_t>(argc) < expected)
        return bad_arguments(x, s);
    for (size_t i = 0; i < expected; ++i) {
        const t_atom &a = argv[i];
        short code = target->types[i];
        if (a.a_type != A_SYMBOL && a.a_type != A_FLOAT)
            return bad_arguments(x, s);
        if (code == KV_A_SYM) {
            const t_atom *end = i + 1 == expected ? argv + argc : &a + 1;
            args[i].s = our_symbol(text_of(&a, end));
            continue;
        }
        if (a.a_type == A_SYMBOL)
            return bad_arguments(x, s);
        t_float v = a.a_w.w_float;
        if (code == KV_A_LONG && std::isnan(v)) {
            pd_error(x, "%s: %s: not a number (NaN) where an integer belongs: not sent", x->cls->name.c_str(), s->s_name);
            return;
        }
        if (code == KV_A_LONG)
            args[i].l = long_of(x, s, v);
        else
            args[i].d = static_cast<double>(v);
    }
    kelvane::dispatch_typed<LayerTypes>(target->function, target->types.data(), static_cast<int>(expected), args,
                                        record_of(x));
}

// Pure Data's own line for an unknown message names it; a class that takes passwords gets a
// line that does not, as a password sent alone would be the message's name.
void unknown_message(PdObject *x, t_symbol *s, int, t_atom *)
{
    if (x->cls->takes_secrets)
        pd_error(x, "%s: no method for this message (its name is not shown: it may be a password)", x->cls->name.c_str());
    else
        pd_error(x, "%s: no method for '%s'", x->cls->name.c_str(), s->s_name);
}

std::vector<short> read_type_codes(va_list args, int first)
{
    std::vector<short> codes;
    for (int code = first; code != KV_A_NOTHING; code = va_arg(args, int))
        codes.push_back(static_cast<short>(code));
    return codes;
}

}  // namespace

KELVANE_PD_LAYER_API void kelvane_pd_setup(void)
{
    // Pure Data loads externals on its own thread: the one that holds its lock already.
    if (!pd_thread_recorded) {
        pd_thread = pthread_self();
        pd_thread_recorded = true;
    }
}

extern "C" {

kv_t_class *kelvane_pd_class_new(const char *name, kv_method mnew, kv_method mfree, long size, kv_method, short type, ...)
{
    va_list args;
    va_start(args, type);
    std::vector<short> codes = read_type_codes(args, type);
    va_end(args);
    bool gimme = codes.size() == 1 && codes[0] == KV_A_GIMME;
    if (!name || !mnew || size < static_cast<long>(sizeof(kv_t_object)) || !(gimme || codes.empty())) {
        pd_error(nullptr, "class_new: refused class %s", name ? name : "(null)");
        return nullptr;
    }
    auto *c = new kv_maxclass;
    c->name = name;
    c->constructor = mnew;
    c->destructor = mfree;
    c->size = size;
    c->gimme = gimme;
    c->pd = ::class_new(::gensym(name), reinterpret_cast<t_newmethod>(reinterpret_cast<void (*)()>(&new_trampoline)),
                        reinterpret_cast<t_method>(reinterpret_cast<void (*)()>(&free_trampoline)),
                        kRecordOffset + static_cast<size_t>(size), CLASS_DEFAULT, A_GIMME, A_NULL);
    ::class_addanything(c->pd, reinterpret_cast<t_method>(reinterpret_cast<void (*)()>(&unknown_message)));
    classes().push_back(c);
    return c;
}

t_max_err kelvane_pd_class_addmethod(kv_t_class *c, kv_method m, const char *name, ...)
{
    va_list args;
    va_start(args, name);
    std::vector<short> codes = read_type_codes(args, va_arg(args, int));
    va_end(args);
    // A method only a host calls ("assist"): Pure Data has no use for it, and no patch may send it.
    if (c && m && name && codes.size() == 1 && codes[0] == KV_A_CANT)
        return 0;
    bool valid = codes.size() <= static_cast<size_t>(kelvane::kMaxTypedArgs);
    for (short code : codes)
        valid = valid && (code == KV_A_LONG || code == KV_A_FLOAT || code == KV_A_SYM || (code == KV_A_GIMME && codes.size() == 1));
    if (!c || !m || !name || !valid) {
        pd_error(nullptr, "class_addmethod: refused message %s", name ? name : "(null)");
        return 1;
    }
    t_symbol *selector = ::gensym(name);
    c->messages.push_back({selector, m, codes});
    // For now a class takes secrets when a message of it names a password.
    if (std::strstr(name, "Password"))
        c->takes_secrets = true;
    ::class_addmethod(c->pd, reinterpret_cast<t_method>(reinterpret_cast<void (*)()>(&method_trampoline)), selector,
                      A_GIMME, A_NULL);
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
        pd_error(x, "%s: too many outlets", x->cls->name.c_str());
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

using Atoms = kelvane::AtomFunctions<LayerTypes>;

t_max_err kelvane_pd_atom_setlong(kv_t_atom *a, t_atom_long v) { return Atoms::set_long(a, v), 0; }
t_max_err kelvane_pd_atom_setfloat(kv_t_atom *a, double v) { return Atoms::set_float(a, v), 0; }
t_max_err kelvane_pd_atom_setsym(kv_t_atom *a, kv_t_symbol *s) { return Atoms::set_symbol(a, s), 0; }
kv_t_symbol *kelvane_pd_atom_getsym(const kv_t_atom *a) { return Atoms::symbol(a, [] { return kelvane_pd_gensym(""); }); }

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
