// [help_clicker]: plays a help patch as a user clicks it. "play NAME INTERVAL" opens NAME's help
// patch the way Pure Data's Help menu does; when the patch shows attach and detach (a box
// "set attached"), waits until a box of it reads "attached"; then clicks every message box of
// the patch and of its subpatches in turn, INTERVAL ms apart, in the order the file holds them,
// through the same click call the editor makes. Each click is posted first ("click N: TEXT"),
// so that a console line after it can be traced to its box. A see-also box ("open
// OTHER-help.pd") must have opened that help by the time the click returns: it is posted
// ("opened OTHER-help.pd") and closed again at once, before its own objects do anything; a
// click that opened nothing is an error. A while after the last click the outlet sends "done N".
#include <m_pd.h>
extern "C" {  // its declarations are C's, without a guard of their own
#include <m_imp.h>
}
#include <g_canvas.h>

#include <string>
#include <vector>

namespace {

t_class *clicker_class = nullptr;

constexpr double POLL_MS = 10;
constexpr double ATTACH_DEADLINE_MS = 5000;
constexpr double SETTLE_MS = 300;  // after the last click: late answers and failures of async calls

struct Box {
    t_gobj *box;
    t_glist *owner;
};

struct Clicker {
    t_object header;
    t_outlet *out;
    t_clock *clock;
    t_symbol *dir;   // of the patch the clicker is in: where the Help menu would look first
    t_symbol *help;  // "pd-NAME-help.pd", the canvas the help patch binds
    double interval_ms;
    double waited_ms;
    bool attached;  // seen, or nothing to wait for
    std::vector<Box> *boxes;
    size_t next;
};

std::string text_of(t_gobj *g)
{
    char *buf = nullptr;
    int length = 0;
    binbuf_gettext(pd_checkobject(&g->g_pd)->te_binbuf, &buf, &length);
    std::string text(buf ? buf : "", buf ? static_cast<size_t>(length) : 0);
    freebytes(buf, static_cast<size_t>(length));
    return text;
}

bool is_message_box(t_gobj *g)
{
    t_object *o = pd_checkobject(&g->g_pd);
    return o && o->te_type == T_MESSAGE;
}

// In file order, a subpatch's boxes where the subpatch stands.
void collect(t_glist *canvas, std::vector<Box> &out)
{
    for (t_gobj *g = canvas->gl_list; g; g = g->g_next) {
        if (pd_class(&g->g_pd) == canvas_class)
            collect(reinterpret_cast<t_glist *>(g), out);
        else if (is_message_box(g))
            out.push_back({g, canvas});
    }
}

bool any_box_reads(const std::vector<Box> &boxes, const std::string &text)
{
    for (const Box &b : boxes)
        if (text_of(b.box) == text)
            return true;
    return false;
}

// The canvas a see-also box's help binds ("open OTHER-help.pd" -> "pd-OTHER-help.pd"); null for
// any other box.
t_symbol *help_opened_by(const std::string &text)
{
    const std::string verb = "open ", ending = "-help.pd";
    if (text.rfind(verb, 0) != 0 || text.size() <= verb.size() + ending.size() ||
        text.compare(text.size() - ending.size(), ending.size(), ending) != 0 ||
        text.find(' ', verb.size()) != std::string::npos)
        return nullptr;
    return gensym(("pd-" + text.substr(verb.size())).c_str());
}

void check_opened(Clicker *x, const std::string &text, t_symbol *help, bool open_before)
{
    t_pd *opened = pd_findbyclass(help, canvas_class);
    if (!opened || open_before) {
        pd_error(x, "help_clicker: \"%s\" opened no help", text.c_str());
        return;
    }
    post("opened %s", help->s_name + 3);
    t_atom force;
    SETFLOAT(&force, 1);
    pd_typedmess(opened, gensym("menuclose"), 1, &force);
    if (pd_findbyclass(help, canvas_class))
        pd_error(x, "help_clicker: %s stayed open", help->s_name + 3);
}

t_glist *help_canvas(Clicker *x) { return reinterpret_cast<t_glist *>(pd_findbyclass(x->help, canvas_class)); }

void tick(Clicker *x)
{
    t_glist *canvas = help_canvas(x);
    if (!canvas || !x->boxes) {
        pd_error(x, "help_clicker: %s is not open", x->help->s_name);
        return;
    }
    if (!x->attached) {
        std::vector<Box> now;
        collect(canvas, now);
        x->attached = any_box_reads(now, "attached");
        x->waited_ms += POLL_MS;
        if (!x->attached && x->waited_ms > ATTACH_DEADLINE_MS)
            pd_error(x, "help_clicker: %s never showed \"attached\"", x->help->s_name);
        else
            clock_delay(x->clock, x->attached ? 0 : POLL_MS);
        return;
    }
    if (x->next == x->boxes->size()) {
        t_atom count;
        SETFLOAT(&count, static_cast<t_float>(x->boxes->size()));
        outlet_anything(x->out, gensym("done"), 1, &count);
        return;
    }
    const Box &b = (*x->boxes)[x->next++];
    t_text *t = pd_checkobject(&b.box->g_pd);
    const char *where = b.owner == canvas ? "" : b.owner->gl_name->s_name;
    const std::string text = text_of(b.box);
    t_symbol *other_help = help_opened_by(text);
    const bool open_before = other_help && pd_findbyclass(other_help, canvas_class);
    post("click %zu: %s%s%s", x->next, text.c_str(), *where ? " in " : "", where);
    gobj_click(b.box, b.owner, text_xpix(t, b.owner) + 2, text_ypix(t, b.owner) + 2, 0, 0, 0, 1);
    if (other_help)
        check_opened(x, text, other_help, open_before);
    clock_delay(x->clock, x->next == x->boxes->size() ? SETTLE_MS : x->interval_ms);
}

void play(Clicker *x, t_symbol *name, t_floatarg interval)
{
    open_via_helppath(name->s_name, x->dir->s_name);
    x->help = gensym(("pd-" + std::string(name->s_name) + "-help.pd").c_str());
    x->interval_ms = interval > 0 ? interval : 100;
    x->waited_ms = 0;
    delete x->boxes;
    x->boxes = nullptr;
    t_glist *canvas = help_canvas(x);
    if (!canvas) {
        pd_error(x, "help_clicker: no help patch opened for %s", name->s_name);
        return;
    }
    x->boxes = new std::vector<Box>;
    collect(canvas, *x->boxes);
    x->next = 0;
    x->attached = !any_box_reads(*x->boxes, "set attached");
    clock_delay(x->clock, 0);
}

void *clicker_new()
{
    auto *x = reinterpret_cast<Clicker *>(pd_new(clicker_class));
    x->out = outlet_new(&x->header, nullptr);
    x->clock = clock_new(x, reinterpret_cast<t_method>(reinterpret_cast<void (*)()>(&tick)));
    t_glist *owner = canvas_getcurrent();  // the patch being loaded
    x->dir = owner ? canvas_getdir(owner) : &s_;
    x->help = &s_;
    x->boxes = nullptr;
    return x;
}

void clicker_free(Clicker *x)
{
    clock_free(x->clock);
    delete x->boxes;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void help_clicker_setup(void)
{
    clicker_class = class_new(gensym("help_clicker"),
                              reinterpret_cast<t_newmethod>(reinterpret_cast<void (*)()>(&clicker_new)),
                              reinterpret_cast<t_method>(reinterpret_cast<void (*)()>(&clicker_free)), sizeof(Clicker),
                              CLASS_DEFAULT, A_NULL);
    class_addmethod(clicker_class, reinterpret_cast<t_method>(reinterpret_cast<void (*)()>(&play)), gensym("play"),
                    A_SYMBOL, A_DEFFLOAT, A_NULL);
}
