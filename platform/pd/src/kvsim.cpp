// [kvsim]: switches the simulated device library from a Pure Data patch, for tests and trials
// (it is not part of the externals' folder). [kvsim live] turns live mode on when created, so
// that the objects after it in the patch open channels the library attaches and streams.
// Messages: "live 0|1"; "storm N" starts N threads firing events at every open channel,
// "calm" stops them and prints how many handler calls they made.
#include <m_pd.h>

#include <kelvane22/simulation.h>

#include <cstring>

namespace {

t_class *kvsim_class = nullptr;

struct Kvsim {
    t_object header;
};

// The library's threads may be waiting for Pure Data's lock in a handler: joining them must
// not hold it.
template <class F>
void without_lock(F f)
{
    sys_unlock();
    f();
    sys_lock();
}

void kvsim_live(Kvsim *, t_floatarg on)
{
    without_lock([on] { kvsim_set_live(on != 0); });
}

void kvsim_storm(Kvsim *, t_floatarg threads)
{
    if (kvsim_storm_start(static_cast<int>(threads)) != 0)
        pd_error(nullptr, "kvsim: a storm is blowing already");
}

void kvsim_calm(Kvsim *)
{
    unsigned long long calls = 0;
    without_lock([&calls] { calls = kvsim_storm_stop(); });
    post("kvsim: storm made %llu handler calls", calls);
}

void *kvsim_new(t_symbol *, int argc, t_atom *argv)
{
    auto *x = reinterpret_cast<Kvsim *>(pd_new(kvsim_class));
    for (int i = 0; i < argc; ++i)
        if (argv[i].a_type == A_SYMBOL && std::strcmp(argv[i].a_w.w_symbol->s_name, "live") == 0)
            without_lock([] { kvsim_set_live(1); });
    return x;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void kvsim_setup(void)
{
    kvsim_class = class_new(gensym("kvsim"), reinterpret_cast<t_newmethod>(reinterpret_cast<void (*)()>(&kvsim_new)),
                            nullptr, sizeof(Kvsim), CLASS_DEFAULT, A_GIMME, A_NULL);
    class_addmethod(kvsim_class, reinterpret_cast<t_method>(reinterpret_cast<void (*)()>(&kvsim_live)), gensym("live"),
                    A_FLOAT, A_NULL);
    class_addmethod(kvsim_class, reinterpret_cast<t_method>(reinterpret_cast<void (*)()>(&kvsim_storm)),
                    gensym("storm"), A_FLOAT, A_NULL);
    class_addmethod(kvsim_class, reinterpret_cast<t_method>(reinterpret_cast<void (*)()>(&kvsim_calm)), gensym("calm"),
                    A_NULL);
}
