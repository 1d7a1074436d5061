// Every simulated class declares who it is beside its own code (its channel class and device
// ID with their enumeration names): none may be missing, none shared with another class, its
// device class named as the library's table of device classes names it, and every name of
// every enumeration must stand for one value only, as a setter converts a name without its type.
#include <kelvane22/kelvane22.h>
#include <kelvane22/simulation.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// Walks the index up from 0 until the call returns non-zero, so an identity's place in the vector
// is also its class index. EachActionIsACallOfItsClass depends on this when it passes that place
// to kvsim_class_property and kvsim_class_action.
std::vector<kvsim_identity> library_identities()
{
    std::vector<kvsim_identity> all;
    kvsim_identity id;
    for (int i = 0; kvsim_class_identity(i, &id) == 0; ++i)
        all.push_back(id);
    return all;
}

struct EnumEntry {
    std::string type;
    int32_t value;
    std::string name;
};

// Same walk as library_identities. The type and name are copied into strings, so the entries keep
// their text whatever the two pointers hold on the next turn.
std::vector<EnumEntry> library_enumerations()
{
    std::vector<EnumEntry> all;
    const char *type = nullptr, *name = nullptr;
    int32_t value = 0;
    for (int i = 0; kvsim_enum_entry(i, &type, &value, &name) == 0; ++i)
        all.push_back({type, value, name});
    return all;
}

bool blank(const char *text) { return !text || !*text; }

// Problems come out in the order of the classes and, within one class, in the order of the checks
// below. The tests compare the whole list, so moving a check changes the expected text.
std::vector<std::string> identity_problems(const std::vector<kvsim_identity> &classes)
{
    std::vector<std::string> problems;
    // The key holds the kind as well as the value, so "channel class=31" and "device ID=31" do not
    // clash.
    std::map<std::string, std::string> owner;  // "what=value" -> the class that declared it first
    // emplace leaves an existing entry alone, so a value shared by three classes is reported
    // twice, both times against the first.
    auto unique = [&](const std::string &cls, const std::string &what, const std::string &value) {
        auto [found, added] = owner.emplace(what + "=" + value, cls);
        if (!added)
            problems.push_back(cls + ": " + what + " " + value + " is " + found->second + "'s");
    };
    for (const kvsim_identity &id : classes) {
        // A std::string must not be built from a null pointer, hence the substitute. Two unnamed
        // classes would also clash under it in the "class" check.
        std::string cls = blank(id.class_name) ? "(unnamed class)" : id.class_name;
        // Here the texts need only be present. The device name and device class name are not
        // tested for uniqueness further down, so classes may share them.
        const std::pair<const char *, const char *> texts[] = {
            {"channel class enumeration name", id.channel_class_enum}, {"channel class name", id.channel_class_name},
            {"device class name", id.device_class_name},                {"device ID enumeration name", id.device_id_enum},
            {"device name", id.device_name},                            {"SKU", id.device_sku},
        };
        for (auto [what, text] : texts)
            if (blank(text))
                problems.push_back(cls + ": no " + what);
        // A zero or negative number counts as absent, but still goes through the uniqueness check:
        // two classes left at 0 give both kinds of problem.
        if (id.channel_class <= 0)
            problems.push_back(cls + ": no channel class");
        if (id.device_id <= 0)
            problems.push_back(cls + ": no device ID");
        // The device class is a shared category: its number and name come from one table.
        const char *device_class = kvsim_device_class_name(id.device_class);
        // The second branch skips a blank name because the loop over the texts has already
        // reported it.
        if (!device_class)
            problems.push_back(cls + ": device class " + std::to_string(id.device_class) + " is in no row of the table");
        else if (!blank(id.device_class_name) && std::string(device_class) != id.device_class_name)
            problems.push_back(cls + ": device class " + std::to_string(id.device_class) + " is named " + device_class +
                               ", not " + id.device_class_name);
        unique(cls, "class", cls);
        unique(cls, "channel class", std::to_string(id.channel_class));
        unique(cls, "device ID", std::to_string(id.device_id));
        // A blank name is left out of the uniqueness check: a null could not become a string, and
        // two empty ones would be reported as shared although each is already listed as absent.
        if (!blank(id.channel_class_enum))
            unique(cls, "channel class name", id.channel_class_enum);
        if (!blank(id.device_id_enum))
            unique(cls, "device ID name", id.device_id_enum);
        if (!blank(id.device_sku))
            unique(cls, "SKU", id.device_sku);
    }
    return problems;
}

// Looks for clashes both ways: one name for two entries, whatever their enumerations, and two
// names for one value within an enumeration. An entry listed twice unchanged is reported by both
// checks.
std::vector<std::string> enumeration_problems(const std::vector<EnumEntry> &entries)
{
    std::vector<std::string> problems;
    // The maps point into the caller's vector, which stays unchanged for the length of the call.
    std::map<std::string, const EnumEntry *> by_name, by_value;
    for (const EnumEntry &e : entries) {
        // The type is not part of the key, so a name repeated in another enumeration is a problem
        // even if both values are equal.
        auto [named, new_name] = by_name.emplace(e.name, &e);
        if (!new_name)
            problems.push_back(e.name + " names " + named->second->type + " " + std::to_string(named->second->value) +
                               " and " + e.type + " " + std::to_string(e.value));
        // Here the type is part of the key, since different enumerations may well use the same
        // number.
        auto [valued, new_value] = by_value.emplace(e.type + " " + std::to_string(e.value), &e);
        if (!new_value)
            problems.push_back(e.type + " " + std::to_string(e.value) + " is both " + valued->second->name + " and " + e.name);
    }
    return problems;
}

const std::vector<std::string> none;

}  // namespace

TEST(SimulatedIdentities, EveryClassDeclaresItsOwn)
{
    std::vector<kvsim_identity> classes = library_identities();
    // An empty or shortened list would pass the checks below with nothing to find, so a minimum
    // size is required first.
    ASSERT_GE(classes.size(), 29u);
    EXPECT_EQ(identity_problems(classes), none);
    // The library answers each class's identity with the names it declared.
    for (const kvsim_identity &id : classes) {
        SCOPED_TRACE(id.class_name);
        EXPECT_STREQ(Kelvane_enumString("ChannelClass", id.channel_class), id.channel_class_enum);
        EXPECT_STREQ(Kelvane_enumString("DeviceID", id.device_id), id.device_id_enum);
        EXPECT_STRNE(Kelvane_enumString("DeviceClass", id.device_class), "UNKNOWN");
        // The way back takes the name alone, so it depends on names being unique across all
        // enumerations, which EveryEnumerationNameStandsForOneValue checks.
        EXPECT_EQ(Kelvane_enumFromString(id.channel_class_enum), id.channel_class);
        EXPECT_EQ(Kelvane_enumFromString(id.device_id_enum), id.device_id);
    }
}

TEST(SimulatedIdentities, ACopiedOrIncompleteIdentityIsFound)
{
    std::vector<kvsim_identity> classes = library_identities();
    // Points into the vector, so the copies must be made before the push_back calls below: growth
    // may move the elements and leave the pointer dangling.
    const kvsim_identity *stepper = nullptr;
    for (const kvsim_identity &id : classes)
        if (std::string(id.class_name) == "Stepper")
            stepper = &id;
    ASSERT_NE(stepper, nullptr);
    kvsim_identity copied = *stepper;  // a new class that took the stepper's identity as it stood
    copied.class_name = "Winch";
    kvsim_identity unnamed = *stepper;  // one that gave itself new numbers but no names
    unnamed.class_name = "Pump";
    unnamed.channel_class = 90, unnamed.device_id = 190, unnamed.device_sku = "KV-PMP1";
    // One name is null and the other empty, so both forms of a blank text are tried.
    unnamed.channel_class_enum = nullptr, unnamed.device_id_enum = "";
    kvsim_identity misnamed = *stepper;  // one of its own whose device class names another's number
    misnamed.class_name = "Hoist";
    misnamed.channel_class = 91, misnamed.device_id = 191, misnamed.device_sku = "KV-HST1";
    misnamed.channel_class_enum = "CHANNEL_CLASS_HOIST", misnamed.device_id_enum = "DEVICE_ID_KV_HST1";
    // The name copied from the stepper, "Motor", stays while the number changes, so the table's
    // name for 4 no longer matches it.
    misnamed.device_class = 4;
    // Starts from the hoist, so each number, name and SKU that must be unique is replaced again;
    // otherwise clashes with Hoist would join the one problem wanted here.
    kvsim_identity unknown = misnamed;  // and one whose device class has no row
    unknown.class_name = "Crane";
    unknown.channel_class = 92, unknown.device_id = 192, unknown.device_sku = "KV-CRN1";
    unknown.channel_class_enum = "CHANNEL_CLASS_CRANE", unknown.device_id_enum = "DEVICE_ID_KV_CRN1";
    unknown.device_class = 99;
    classes.push_back(copied);
    classes.push_back(unnamed);
    classes.push_back(misnamed);
    classes.push_back(unknown);
    const std::vector<std::string> expected = {
        "Winch: channel class 31 is Stepper's",
        "Winch: device ID 131 is Stepper's",
        "Winch: channel class name CHANNEL_CLASS_STEPPER is Stepper's",
        "Winch: device ID name DEVICE_ID_KV_STC1 is Stepper's",
        "Winch: SKU KV-STC1 is Stepper's",
        "Pump: no channel class enumeration name",
        "Pump: no device ID enumeration name",
        "Hoist: device class 4 is named Sensor, not Motor",
        "Crane: device class 99 is in no row of the table",
    };
    // The real classes are in the list too, so this also shows that they add no problem and that
    // the first owner of each copied value is Stepper.
    EXPECT_EQ(identity_problems(classes), expected);
}

TEST(SimulatedIdentities, EveryEnumerationNameStandsForOneValue)
{
    std::vector<EnumEntry> entries = library_enumerations();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(enumeration_problems(entries), none);
    // Each added entry breaks one rule: the first reuses a name under a free FanMode value, the
    // second gives a taken value a new name.
    entries.push_back({"FanMode", 7, "POWER_SUPPLY_12V"});
    entries.push_back({"FanMode", 1, "FAN_MODE_SLOW"});
    const std::vector<std::string> expected = {"POWER_SUPPLY_12V names PowerSupply 2 and FanMode 7",
                                               "FanMode 1 is both FAN_MODE_OFF and FAN_MODE_SLOW"};
    EXPECT_EQ(enumeration_problems(entries), expected);
}

// Each class's actions are calls the library exports under the class's name, none of them a
// property's getter or setter, each listed once; past either end of the list there is none.
TEST(SimulatedIdentities, EachActionIsACallOfItsClass)
{
    std::map<std::string, std::vector<std::string>> actions;
    std::vector<kvsim_identity> classes = library_identities();
    for (int c = 0; c < static_cast<int>(classes.size()); ++c) {
        const std::string class_name = classes[static_cast<size_t>(c)].class_name;
        SCOPED_TRACE(class_name);
        std::vector<std::string> properties;
        const char *name = nullptr;
        for (int i = 0; kvsim_class_property(c, i, &name) == 0; ++i)
            properties.emplace_back(name);
        // Makes the class's entry even when it has no actions. A std::map keeps its elements in
        // place, so the reference stays valid.
        std::vector<std::string> &listed = actions[class_name];
        for (int i = 0; kvsim_class_action(c, i, &name) == 0; ++i) {
            SCOPED_TRACE(name);
            const std::string action = name;
            // For the stepper's addPositionOffset the symbol looked up is
            // "KelvaneStepper_addPositionOffset".
            EXPECT_TRUE(kvsim_library_exports(("Kelvane" + class_name + "_" + action).c_str()));
            for (const std::string &p : properties) {
                EXPECT_NE(action, "get" + p);
                EXPECT_NE(action, "set" + p);
            }
            // Counted before the action is added; the other way round each action would find
            // itself.
            EXPECT_EQ(std::count(listed.begin(), listed.end(), action), 0);
            listed.push_back(action);
        }
        EXPECT_EQ(kvsim_class_action(c, -1, &name), -1);
    }
    // The size is one past the last class index, and must be refused even with nowhere to put a
    // name.
    EXPECT_EQ(kvsim_class_action(static_cast<int>(classes.size()), 0, nullptr), -1);
    EXPECT_EQ(actions["Stepper"], std::vector<std::string>{"addPositionOffset"});
    EXPECT_EQ(actions["Gyroscope"], std::vector<std::string>{"zero"});
    EXPECT_EQ(actions["DigitalInput"], none);
}
