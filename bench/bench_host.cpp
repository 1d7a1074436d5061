// A host for timing: the calls the core makes, each doing only what the host must (symbols
// found by text, outlets that keep the last message, clocks that are marked set and run when
// the benchmark stands in for the scheduler), so that a handler's own cost shows.
#include "bench_host.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

struct maxclass {
    long size;
};

namespace {

struct Outlet {
    bench_message last;
};

// Symbols live as long as the process; an open-addressed table found by the text's hash.
constexpr size_t SYMBOL_SLOTS = 4096;
t_symbol *symbols[SYMBOL_SLOTS];

size_t hash_text(const char *text)
{
    size_t h = 1469598103934665603u;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; ++p)
        h = (h ^ *p) * 1099511628211u;
    return h;
}

constexpr size_t OUTLET_SLOTS = 256;
Outlet outlets[OUTLET_SLOTS];
size_t next_outlet = 0;
maxclass classes[8];
size_t next_class = 0;
char last_post[512];
bench_message *last_message = nullptr;

// The benchmark runs on one thread: the counts are kept without a locked instruction, so that
// what they add to a timed call is a load and a store.
std::atomic<long> messages_sent{0};
std::atomic<long> clock_sets{0};
void count(std::atomic<long> &n) { n.store(n.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed); }

struct Clock {
    void *owner;
    method function;
    std::atomic<bool> set;
};

}  // namespace

t_symbol *gensym(const char *text)
{
    for (size_t i = hash_text(text) % SYMBOL_SLOTS;; i = (i + 1) % SYMBOL_SLOTS) {
        t_symbol *s = symbols[i];
        if (!s) {
            s = static_cast<t_symbol *>(std::malloc(sizeof(t_symbol)));
            s->s_name = strdup(text);
            s->s_thing = nullptr;
            symbols[i] = s;
            return s;
        }
        if (std::strcmp(s->s_name, text) == 0)
            return s;
    }
}

t_class *class_new(const char *, method, method, long size, method, short, ...)
{
    maxclass *c = &classes[next_class++ % 8];
    c->size = size;
    return c;
}
t_max_err class_addmethod(t_class *, method, const char *, ...) { return 0; }
t_max_err class_register(t_symbol *, t_class *) { return 0; }
void *object_alloc(t_class *c) { return std::calloc(1, static_cast<size_t>(c->size)); }

void *outlet_new(void *, const char *)
{
    Outlet *o = &outlets[next_outlet++ % OUTLET_SLOTS];
    o->last = bench_message{};
    return o;
}

void *outlet_anything(void *outlet, t_symbol *s, short ac, t_atom *av)
{
    bench_message &m = static_cast<Outlet *>(outlet)->last;
    m.selector = s;
    m.count = ac;
    if (ac > 0)
        std::memcpy(m.atoms, av, sizeof(t_atom) * static_cast<size_t>(ac < BENCH_MAX_ATOMS ? ac : BENCH_MAX_ATOMS));
    last_message = &m;
    count(messages_sent);
    return nullptr;
}

t_max_err atom_setlong(t_atom *a, t_atom_long v)
{
    a->a_type = A_LONG;
    a->a_w.w_long = v;
    return 0;
}
t_max_err atom_setfloat(t_atom *a, double v)
{
    a->a_type = A_FLOAT;
    a->a_w.w_float = static_cast<t_atom_float>(v);
    return 0;
}
t_max_err atom_setsym(t_atom *a, t_symbol *s)
{
    a->a_type = A_SYM;
    a->a_w.w_sym = s;
    return 0;
}
t_symbol *atom_getsym(const t_atom *a) { return a->a_type == A_SYM ? a->a_w.w_sym : gensym(""); }

void object_post(t_object *, const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(last_post, sizeof last_post, fmt, args);
    va_end(args);
}
void object_error(t_object *, const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(last_post, sizeof last_post, fmt, args);
    va_end(args);
}

void *clock_new(void *obj, method fn)
{
    auto *clock = static_cast<Clock *>(std::malloc(sizeof(Clock)));
    clock->owner = obj;
    clock->function = fn;
    clock->set.store(false, std::memory_order_relaxed);
    return clock;
}
// Every delay is 0 here: setting a clock marks it for the scheduler's next run.
void clock_fdelay(void *clock, double)
{
    static_cast<Clock *>(clock)->set.store(true, std::memory_order_release);
    count(clock_sets);
}
void clock_delay(void *clock, long) { clock_fdelay(clock, 0); }
void clock_unset(void *clock) { static_cast<Clock *>(clock)->set.store(false, std::memory_order_relaxed); }
t_max_err object_free(void *obj)
{
    std::free(obj);  // only clocks are freed this way
    return 0;
}
// One thread does everything: it is the main thread and the scheduler.
short systhread_ismainthread(void) { return 1; }
short systhread_istimerthread(void) { return 1; }

int bench_run_clock(void *clock_pointer)
{
    auto *clock = static_cast<Clock *>(clock_pointer);
    if (!clock->set.load(std::memory_order_acquire))
        return 0;
    clock->set.store(false, std::memory_order_relaxed);
    reinterpret_cast<void (*)(void *)>(reinterpret_cast<void (*)()>(clock->function))(clock->owner);
    return 1;
}
long bench_clock_sets(void) { return clock_sets.load(std::memory_order_relaxed); }
long bench_messages_sent(void) { return messages_sent.load(std::memory_order_relaxed); }

const bench_message *bench_last_message(void) { return last_message; }
void bench_clear_message(void) { last_message = nullptr; }
const char *bench_last_post(void) { return last_post; }
