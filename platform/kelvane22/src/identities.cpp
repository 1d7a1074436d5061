// The simulated classes as they registered, each with the identity it declares beside its own
// code: its channel class and device ID become names of the library's enumerations here.
#include "sim.h"

namespace kvsim {

namespace {

std::vector<const SimulatedClass *> &classes()
{
    static auto *instance = new std::vector<const SimulatedClass *>;  // filled before main, never freed
    return *instance;
}

}  // namespace

void add_class(const SimulatedClass &model)
{
    classes().push_back(&model);
    const Identity &id = model.identity;
    add_enum({"ChannelClass", {{id.channel_class, id.channel_class_enum}}});
    add_enum({"DeviceID", {{id.device_id, id.device_id_enum}}});
}

}  // namespace kvsim

KV_EXPORT int kvsim_class_identity(int index, kvsim_identity *out)
{
    const auto &all = kvsim::classes();
    if (index < 0 || static_cast<size_t>(index) >= all.size() || !out)
        return -1;
    const kvsim::SimulatedClass &model = *all[static_cast<size_t>(index)];
    const kvsim::Identity &id = model.identity;
    *out = {model.name,       id.channel_class, id.channel_class_enum, id.channel_class_name,
            id.device_class,  id.device_class_name, id.device_id, id.device_id_enum,
            id.device_name,   id.device_sku};
    return 0;
}

namespace {

const kvsim::SimulatedClass *class_at(int index)
{
    const auto &all = kvsim::classes();
    return index < 0 || static_cast<size_t>(index) >= all.size() ? nullptr : all[static_cast<size_t>(index)];
}

}  // namespace

KV_EXPORT int kvsim_class_property(int class_index, int index, const char **name)
{
    const kvsim::SimulatedClass *model = class_at(class_index);
    if (!model || !name)
        return -1;
    for (const kvsim::Property &p : model->properties)
        if (!p.internal && index-- == 0)
            return *name = p.name, 0;
    return -1;
}

KV_EXPORT int kvsim_class_event(int class_index, int index, const char **name)
{
    const kvsim::SimulatedClass *model = class_at(class_index);
    if (!model || !name || index < 0 || static_cast<size_t>(index) >= model->events.size())
        return -1;
    *name = model->events[static_cast<size_t>(index)].name;
    return 0;
}

KV_EXPORT int kvsim_class_action(int class_index, int index, const char **name)
{
    const kvsim::SimulatedClass *model = class_at(class_index);
    if (!model || !name || index < 0 || static_cast<size_t>(index) >= model->actions.size())
        return -1;
    *name = model->actions[static_cast<size_t>(index)];
    return 0;
}

KV_EXPORT int kvsim_library_exports(const char *function) { return kvsim::library_exports(function) ? 1 : 0; }
