// What the host collects while it loads an external: the messages with their argument types,
// and the record the external declares (families, descriptions of its messages and events,
// data events with their atoms, secret arguments), read from the loaded file.
#include "built_externals.h"
#include "console_capture.h"

#include <kelvane22/simulation.h>
#include <maxhost.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

struct Event {
    std::string selector;
    std::vector<short> atoms;
    bool operator==(const Event &) const = default;
};

struct Secret {
    std::string message;
    int position;
    bool operator==(const Secret &) const = default;
};

struct Declared {
    const char *external;
    std::vector<std::string> families;
    std::vector<Event> events;
    std::vector<Secret> secrets;
};

constexpr short L = A_LONG, F = A_FLOAT, S = A_SYM;

const Declared declared[] = {
    // Values as the event rows shape them: an enumeration by its name, a count unsigned and 64-bit.
    {"KelvaneRFID", {"Identification and display"}, {{"tag", {S, S}}, {"tagLost", {S, S}}}, {}},
    {"KelvaneFrequencyCounter", {"Inputs and outputs"}, {{"frequencyChange", {F}}, {"countChange", {L, F}}}, {}},
    {"KelvaneEncoder", {"Motors", "Motion"}, {{"positionChange", {L, F, L}}}, {}},
    // A unit the message does not carry; a selector of its own; arrays element by element.
    {"KelvaneVoltageInput", {"Inputs and outputs"}, {{"voltageChange", {F}}, {"sensorChange", {F}}}, {}},
    {"KelvaneMagnetometer", {"Motion"}, {{"fieldStrengthChange", {F, F, F, F}}}, {}},
    {"KelvaneSpatial",
     {"Motion"},
     {{"spatialData", {F, F, F, F, F, F, F, F, F, F}}, {"algorithmData", {F, F, F, F, F}}},
     {}},
    {"KelvaneStepper", {"Motors"}, {{"positionChange", {F}}, {"velocityChange", {F}}, {"stopped", {}}}, {}},
    {"KelvaneNet", {"Network"}, {}, {{"addServer", 4}, {"setServerPassword", 2}}},
};

void load(const std::string &name)
{
    if (!maxhost_class_record(name.c_str())) {
        ASSERT_EQ(maxhost_load(external_file(name).c_str()), 0);
    }
}

// The record of `name`, its external loaded first if need be.
const kelvane_external_record *loaded(const std::string &name)
{
    load(name);
    return maxhost_class_record(name.c_str());
}

// A new object of `name` on channel 0 with its simulated device attached and the attach delivered,
// in a fresh simulated world; null when either fails.
maxhost_object *attached(const std::string &name)
{
    kvsim_reset();
    const int id = kvsim_next_channel_id();
    maxhost_object *o = maxhost_create("attached", (name + " channel=0").c_str());
    if (o && kvsim_attach(id, nullptr, 0) != 0) {
        maxhost_free(o);
        return nullptr;
    }
    maxhost_run_clocks();
    return o;
}

}  // namespace

TEST(ExternalRecord, HoldsWhatEachExternalDeclares)
{
    ConsoleCapture console;
    for (const Declared &d : declared) {
        SCOPED_TRACE(d.external);
        load(d.external);
        const kelvane_external_record *record = maxhost_class_record(d.external);
        ASSERT_NE(record, nullptr);
        EXPECT_GT(std::string(record->digest).size(), 0u);
        EXPECT_GT(std::string(record->description).size(), 0u);
        EXPECT_EQ(std::vector<std::string>(record->families, record->families + record->family_count), d.families);
        std::vector<Event> events;
        for (size_t i = 0; i < record->event_count; ++i) {
            Event e{record->events[i].selector, {}};
            for (const short *t = record->events[i].atom_types; *t != A_NOTHING; ++t)
                e.atoms.push_back(*t);
            events.push_back(e);
        }
        EXPECT_EQ(events, d.events);
        std::vector<Secret> secrets;
        for (size_t i = 0; i < record->secret_count; ++i)
            secrets.push_back({record->secrets[i].message, record->secrets[i].position});
        EXPECT_EQ(secrets, d.secrets);
    }
    EXPECT_TRUE(console.lines.empty());
}

TEST(ExternalRecord, TypedMessagesAreTheRegisteredOnes)
{
    load("KelvaneLCD");
    int count = -1;
    const maxhost_message *messages = maxhost_class_messages("KelvaneLCD", &count);
    ASSERT_NE(messages, nullptr);
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; ++i) {
        std::string text = messages[i].name;
        for (int t = 0; t < messages[i].type_count; ++t)
            text += " " + std::to_string(messages[i].types[t]);
        EXPECT_EQ(text, maxhost_class_message("KelvaneLCD", i));
    }
    EXPECT_EQ(maxhost_class_message("KelvaneLCD", count), nullptr);
    EXPECT_EQ(maxhost_class_messages("NoSuchClass", &count), nullptr);
    EXPECT_EQ(maxhost_class_record("NoSuchClass"), nullptr);
}

namespace {

// One sentence or more: a capital first, a full stop last, no doubled blank, no word left out
// by an empty part.
bool reads_as_sentences(const char *text)
{
    std::string s = text ? text : "";
    return s.size() > 10 && std::isupper(static_cast<unsigned char>(s.front())) && s.back() == '.' &&
           s.find("  ") == std::string::npos && s.find(" .") == std::string::npos && s.find(" ,") == std::string::npos;
}

}  // namespace

// Every message a class registers is described, in the order registered, with one named
// argument per type code; a message that takes a list names what the list holds. Every event
// is described too.
TEST(ExternalRecord, DescribesEveryMessageAndEvent)
{
    ConsoleCapture console;
    const std::vector<std::string> names = external_names();
    ASSERT_TRUE(one_for_each_folder(names));
    for (const std::string &name : names) {
        SCOPED_TRACE(name);
        const kelvane_external_record *record = loaded(name);
        ASSERT_NE(record, nullptr);
        int count = 0;
        const maxhost_message *registered = maxhost_class_messages(name.c_str(), &count);
        ASSERT_NE(registered, nullptr);
        // The host-only assist comes last and is no message of the record.
        ASSERT_GT(count, 0);
        EXPECT_STREQ(registered[count - 1].name, "assist");
        ASSERT_EQ(registered[count - 1].type_count, 1);
        EXPECT_EQ(registered[count - 1].types[0], A_CANT);
        ASSERT_EQ(record->message_count, static_cast<size_t>(count - 1));
        for (size_t i = 0; i < record->message_count; ++i) {
            const kelvane_message_record &m = record->messages[i];
            const maxhost_message &r = registered[i];
            SCOPED_TRACE(r.name);
            EXPECT_STREQ(m.name, r.name);
            EXPECT_TRUE(reads_as_sentences(m.description)) << (m.description ? m.description : "(none)");
            const bool list = r.type_count == 1 && r.types[0] == A_GIMME;
            if (!list) {
                ASSERT_EQ(m.argument_count, static_cast<size_t>(r.type_count));
            } else {
                EXPECT_GT(m.argument_count, 0u);
            }
            for (size_t a = 0; a < m.argument_count; ++a) {
                const kelvane_argument_record &arg = m.arguments[a];
                EXPECT_TRUE(arg.name && *arg.name && !std::strchr(arg.name, ' ')) << "argument " << a;
                if (!list) {
                    EXPECT_EQ(arg.type, r.types[a]) << arg.name;
                }
                // An enumeration is named by a symbol only; only the last argument of a list
                // may take the rest of it.
                if (arg.enum_type) {
                    EXPECT_EQ(arg.type, A_SYM) << arg.name;
                }
                if (arg.type == A_GIMME) {
                    EXPECT_TRUE(list && a + 1 == m.argument_count) << arg.name;
                }
            }
        }
        for (size_t i = 0; i < record->event_count; ++i)
            EXPECT_TRUE(reads_as_sentences(record->events[i].description)) << record->events[i].selector;
    }
    EXPECT_TRUE(console.lines.empty());
}

// An enumeration setter names the enumeration whose names it takes, the one its getter answers from.
TEST(ExternalRecord, EnumerationSettersNameTheirType)
{
    struct Case {
        const char *external;
        const char *message;
        size_t argument;
        const char *enum_type;
    };
    const Case cases[] = {
        {"KelvaneDCMotor", "setFanMode", 0, "FanMode"},
        {"KelvaneEncoder", "setIOMode", 0, "EncoderIOMode"},
        {"KelvaneVoltageInput", "setSensorType", 0, "VoltageSensorType"},
        {"KelvaneLCD", "drawPixel", 2, "LCDPixelState"},
        {"KelvaneLCD", "writeText", 0, "LCDFont"},
        {"KelvaneLCD", "setCharacterBitmap", 0, "LCDFont"},
        {"KelvaneRFID", "write", 1, "RFIDProtocol"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.external) + " " + c.message);
        load(c.external);
        const kelvane_external_record *record = maxhost_class_record(c.external);
        ASSERT_NE(record, nullptr);
        const kelvane_message_record *found = nullptr;
        for (size_t i = 0; i < record->message_count; ++i)
            if (std::string(record->messages[i].name) == c.message)
                found = &record->messages[i];
        ASSERT_NE(found, nullptr);
        ASSERT_GT(found->argument_count, c.argument);
        ASSERT_NE(found->arguments[c.argument].enum_type, nullptr);
        EXPECT_STREQ(found->arguments[c.argument].enum_type, c.enum_type);
    }
}

namespace {

const kelvane_message_record *recorded_message(const kelvane_external_record &record, const std::string &name)
{
    for (size_t i = 0; i < record.message_count; ++i)
        if (name == record.messages[i].name)
            return &record.messages[i];
    return nullptr;
}

}  // namespace

// Each message's kind is the handler the row made, whatever its name says: limits declared as
// limits, drawing that flushes, a hand-written row's own word.
TEST(ExternalRecord, SaysWhatKindEachMessageIs)
{
    struct Case {
        const char *external;
        const char *message;
        int kind;
    };
    const Case cases[] = {
        {"KelvaneDCMotor", "getTargetVelocity", KELVANE_MESSAGE_GETTER},
        {"KelvaneDCMotor", "getMaxVelocity", KELVANE_MESSAGE_LIMIT},
        {"KelvaneDCMotor", "setFanMode", KELVANE_MESSAGE_SETTER},
        {"KelvaneDCMotor", "setTargetVelocityAsync", KELVANE_MESSAGE_ASYNC_SETTER},
        {"KelvaneDCMotor", "start", KELVANE_MESSAGE_ACTION},
        {"KelvaneDCMotor", "getDeviceSerialNumber", KELVANE_MESSAGE_GETTER},
        {"KelvaneDCMotor", "setChannel", KELVANE_MESSAGE_SETTER},
        {"KelvaneSoundSensor", "getMaxdB", KELVANE_MESSAGE_LIMIT},
        {"KelvaneSoundSensor", "getOctaves", KELVANE_MESSAGE_GETTER},
        {"KelvaneAccelerometer", "getMinAcceleration", KELVANE_MESSAGE_LIMIT},
        {"KelvaneRFID", "getLastTag", KELVANE_MESSAGE_GETTER},
        {"KelvaneRFID", "write", KELVANE_MESSAGE_ACTION},
        {"KelvaneGyroscope", "zeroGyro", KELVANE_MESSAGE_ACTION},
        {"KelvaneStepper", "addPositionOffset", KELVANE_MESSAGE_ACTION},
        {"KelvaneLCD", "drawLine", KELVANE_MESSAGE_DRAWING},
        {"KelvaneLCD", "saveFrameBuffer", KELVANE_MESSAGE_ACTION},
        {"KelvaneLCD", "getFontSize", KELVANE_MESSAGE_GETTER_WITH_ARGUMENT},
        {"KelvaneLCD", "setAutoFlush", KELVANE_MESSAGE_SETTER},
        {"KelvaneNet", "addServer", KELVANE_MESSAGE_ACTION},
        {"KelvaneNet", "setServerPassword", KELVANE_MESSAGE_SETTER},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.external) + " " + c.message);
        load(c.external);
        const kelvane_external_record *record = maxhost_class_record(c.external);
        ASSERT_NE(record, nullptr);
        const kelvane_message_record *m = recorded_message(*record, c.message);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->kind, c.kind);
    }
    // Every message of every external has a kind, and the kinds that take no value take no argument.
    for (const std::string &name : external_names()) {
        const kelvane_external_record *record = loaded(name);
        ASSERT_NE(record, nullptr);
        for (size_t i = 0; i < record->message_count; ++i) {
            const kelvane_message_record &m = record->messages[i];
            SCOPED_TRACE(name + " " + m.name);
            EXPECT_GE(m.kind, KELVANE_MESSAGE_GETTER);
            EXPECT_LE(m.kind, KELVANE_MESSAGE_DRAWING);
            if (m.kind == KELVANE_MESSAGE_GETTER || m.kind == KELVANE_MESSAGE_LIMIT) {
                EXPECT_EQ(m.argument_count, 0u);
            }
            if (m.kind == KELVANE_MESSAGE_SETTER || m.kind == KELVANE_MESSAGE_ASYNC_SETTER ||
                m.kind == KELVANE_MESSAGE_GETTER_WITH_ARGUMENT) {
                EXPECT_GT(m.argument_count, 0u);
            }
        }
    }
}

// The creation arguments and variant bits in the record are what the object does: each argument
// listed makes an object, ishubport= is refused where it is not listed, and the error outlet is
// there exactly where the bit says.
TEST(ExternalRecord, CreationArgumentsAndVariantAreWhatTheObjectTakes)
{
    ConsoleCapture console;
    for (const std::string &name : external_names()) {
        SCOPED_TRACE(name);
        const kelvane_external_record *record = loaded(name);
        ASSERT_NE(record, nullptr);
        const bool channel = recorded_message(*record, "start") != nullptr;
        std::vector<std::string> keys;
        for (size_t i = 0; i < record->creation_argument_count; ++i) {
            const kelvane_creation_argument &a = record->creation_arguments[i];
            keys.emplace_back(a.key);
            EXPECT_EQ(a.type, A_LONG) << a.key;
            EXPECT_EQ(std::string(a.form).rfind(std::string(a.key) + "=", 0), 0u) << a.form;
            EXPECT_TRUE(a.description && *a.description && !std::strchr(a.description, ';')) << a.key;
        }
        if (!channel) {
            EXPECT_TRUE(keys.empty());
            EXPECT_EQ(record->variant, 0u);
            continue;
        }
        const bool hub_port = record->variant & KELVANE_VARIANT_HUB_PORT;
        const std::vector<std::string> every = {"serialnumber", "hubport", "channel", "ishubport",
                                                "remote",       "local",   "verbose"};
        std::vector<std::string> expected;
        for (const std::string &key : every)
            if (key != "ishubport" || hub_port)
                expected.push_back(key);
        EXPECT_EQ(keys, expected);
        for (const std::string &key : every) {
            SCOPED_TRACE(key);
            maxhost_object *o = maxhost_create("made", (name + " " + key + "=1").c_str());
            EXPECT_EQ(o != nullptr, key != "ishubport" || hub_port);
            if (!o)
                continue;
            EXPECT_EQ(maxhost_outlet_count(o), record->variant & KELVANE_VARIANT_ERROR_OUTLET ? 2 : 1);
            EXPECT_EQ(static_cast<size_t>(maxhost_outlet_count(o)), record->outlet_count);
            maxhost_free(o);
        }
    }
}

namespace {

bool is_plain_getter(const kelvane_message_record *m)
{
    return m && (m->kind == KELVANE_MESSAGE_GETTER || m->kind == KELVANE_MESSAGE_LIMIT);
}

}  // namespace

// Each setter names the getter that reads its value back, and each data event the getter that
// reports what it carries: a getter of the same class. The setters that name none are those that
// have no getter.
TEST(ExternalRecord, NamesTheGetterThatReadsEachValueBack)
{
    const std::vector<std::string> unread = {"KelvaneLCD setAutoFlush", "KelvaneLCD setCharacterBitmap",
                                             "KelvaneNet setServerPassword"};
    std::vector<std::string> without_getter;
    for (const std::string &name : external_names()) {
        const kelvane_external_record *record = loaded(name);
        ASSERT_NE(record, nullptr);
        for (size_t i = 0; i < record->message_count; ++i) {
            const kelvane_message_record &m = record->messages[i];
            SCOPED_TRACE(name + " " + m.name);
            const bool setter = m.kind == KELVANE_MESSAGE_SETTER || m.kind == KELVANE_MESSAGE_ASYNC_SETTER;
            if (!setter) {
                EXPECT_EQ(m.reads_back, nullptr);
                continue;
            }
            if (!m.reads_back) {
                without_getter.push_back(name + " " + m.name);
                continue;
            }
            EXPECT_TRUE(is_plain_getter(recorded_message(*record, m.reads_back))) << m.reads_back;
        }
        for (size_t i = 0; i < record->event_count; ++i)
            if (const char *getter = record->events[i].reported_by) {
                SCOPED_TRACE(name + " " + record->events[i].selector);
                EXPECT_TRUE(is_plain_getter(recorded_message(*record, getter))) << getter;
            }
    }
    EXPECT_EQ(without_getter, unread);
    // A synchronous setter and its async form read back the same value.
    load("KelvaneDCMotor");
    const kelvane_external_record *motor = maxhost_class_record("KelvaneDCMotor");
    ASSERT_NE(motor, nullptr);
    for (const char *setter : {"setTargetVelocity", "setTargetVelocityAsync"}) {
        const kelvane_message_record *m = recorded_message(*motor, setter);
        ASSERT_NE(m, nullptr);
        ASSERT_NE(m->reads_back, nullptr);
        EXPECT_STREQ(m->reads_back, "getTargetVelocity") << setter;
    }
}

// Each limit names the getter of the value it bounds, a getter of the same class, and whether it
// is the lowest or the highest; a getter has at most one of each. Only the failsafe time, which
// no getter reports, has limits that bound nothing readable.
TEST(ExternalRecord, NamesTheValueEachLimitBounds)
{
    std::vector<std::string> unbound;
    size_t bounded = 0;
    for (const std::string &name : external_names()) {
        const kelvane_external_record *record = loaded(name);
        ASSERT_NE(record, nullptr);
        std::map<std::string, int> lowest, highest;
        for (size_t i = 0; i < record->message_count; ++i) {
            const kelvane_message_record &m = record->messages[i];
            SCOPED_TRACE(name + " " + m.name);
            const unsigned which = m.flags & (KELVANE_MESSAGE_LOWEST | KELVANE_MESSAGE_HIGHEST);
            if (m.kind != KELVANE_MESSAGE_LIMIT) {
                EXPECT_EQ(which, 0u);
                EXPECT_EQ(m.bounds, nullptr);
                continue;
            }
            EXPECT_TRUE(which == KELVANE_MESSAGE_LOWEST || which == KELVANE_MESSAGE_HIGHEST) << which;
            if (!m.bounds) {
                unbound.push_back(name + " " + m.name);
                continue;
            }
            ++bounded;
            const kelvane_message_record *getter = recorded_message(*record, m.bounds);
            ASSERT_NE(getter, nullptr) << m.bounds;
            EXPECT_EQ(getter->kind, KELVANE_MESSAGE_GETTER) << m.bounds;
            ++(which == KELVANE_MESSAGE_LOWEST ? lowest : highest)[m.bounds];
        }
        for (const auto *counted : {&lowest, &highest})
            for (const auto &[getter, count] : *counted)
                EXPECT_EQ(count, 1) << name << " " << getter;
    }
    EXPECT_GT(bounded, 0u);
    const std::vector<std::string> failsafe = {
        "KelvaneDCMotor getMaxFailsafeTime",       "KelvaneDCMotor getMinFailsafeTime",
        "KelvaneBLDCMotor getMaxFailsafeTime",     "KelvaneBLDCMotor getMinFailsafeTime",
        "KelvaneStepper getMaxFailsafeTime",       "KelvaneStepper getMinFailsafeTime",
        "KelvaneDigitalOutput getMaxFailsafeTime", "KelvaneDigitalOutput getMinFailsafeTime",
        "KelvaneVoltageOutput getMaxFailsafeTime", "KelvaneVoltageOutput getMinFailsafeTime",
        "KelvanePowerGuard getMaxFailsafeTime",    "KelvanePowerGuard getMinFailsafeTime",
    };
    std::sort(unbound.begin(), unbound.end());
    std::vector<std::string> expected = failsafe;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(unbound, expected);
    // A row of both limits names the lowest and the highest of the same value, whichever comes first.
    load("KelvaneDCMotor");
    const kelvane_external_record *motor = maxhost_class_record("KelvaneDCMotor");
    ASSERT_NE(motor, nullptr);
    const std::pair<const char *, unsigned> limits[] = {{"getMaxCurrentLimit", KELVANE_MESSAGE_HIGHEST},
                                                        {"getMinCurrentLimit", KELVANE_MESSAGE_LOWEST}};
    for (const auto &[limit, which] : limits) {
        const kelvane_message_record *m = recorded_message(*motor, limit);
        ASSERT_NE(m, nullptr);
        ASSERT_NE(m->bounds, nullptr);
        EXPECT_STREQ(m->bounds, "getCurrentLimit") << limit;
        EXPECT_EQ(m->flags & (KELVANE_MESSAGE_LOWEST | KELVANE_MESSAGE_HIGHEST), which) << limit;
    }
}

// A setter declared a switch takes one number; a device's switch takes 1 and 0 and refuses any other.
// Its async form reads back the same value as a synchronous switch.
TEST(ExternalRecord, SwitchesTakeOnlyOnAndOff)
{
    ConsoleCapture console;
    kvsim_set_live(0);
    size_t tried = 0;
    for (const std::string &name : external_names()) {
        SCOPED_TRACE(name);
        const kelvane_external_record *record = loaded(name);
        ASSERT_NE(record, nullptr);
        std::vector<const kelvane_message_record *> switches;
        for (size_t i = 0; i < record->message_count; ++i) {
            const kelvane_message_record &m = record->messages[i];
            if (!(m.flags & KELVANE_MESSAGE_SWITCH))
                continue;
            SCOPED_TRACE(m.name);
            EXPECT_TRUE(m.kind == KELVANE_MESSAGE_SETTER || m.kind == KELVANE_MESSAGE_ASYNC_SETTER);
            ASSERT_EQ(m.argument_count, 1u);
            EXPECT_EQ(m.arguments[0].type, A_LONG);
            switches.push_back(&m);
        }
        if (switches.empty() || !recorded_message(*record, "start"))
            continue;
        maxhost_object *o = attached(name);
        ASSERT_NE(o, nullptr);
        for (const kelvane_message_record *m : switches) {
            SCOPED_TRACE(m->name);
            if (!m->reads_back)
                continue;  // the object's own (setAutoFlush): no device decides what it takes
            if (m->kind == KELVANE_MESSAGE_ASYNC_SETTER) {
                bool paired = false;
                for (const kelvane_message_record *other : switches)
                    paired |= other->kind == KELVANE_MESSAGE_SETTER && std::strcmp(other->reads_back, m->reads_back) == 0;
                EXPECT_TRUE(paired);
                continue;
            }
            for (const char *value : {"1", "0", "2", "-1"}) {
                console.lines.clear();
                maxhost_send(o, m->name, value);
                const bool on_or_off = value[0] == '0' || value[0] == '1';
                EXPECT_EQ(console.has("() failed"), !on_or_off) << value;
            }
            ++tried;
        }
        maxhost_free(o);
    }
    kvsim_reset();
    EXPECT_GT(tried, 0u);
}

// The getters marked network-only are exactly those a freshly attached local device refuses as
// unsupported by its channel.
TEST(ExternalRecord, NetworkOnlyGettersAreThoseALocalChannelRefuses)
{
    ConsoleCapture console;
    kvsim_set_live(0);
    size_t marked = 0;
    for (const std::string &name : external_names()) {
        SCOPED_TRACE(name);
        const kelvane_external_record *record = loaded(name);
        ASSERT_NE(record, nullptr);
        if (!recorded_message(*record, "start")) {
            for (size_t i = 0; i < record->message_count; ++i)
                EXPECT_EQ(record->messages[i].flags & KELVANE_MESSAGE_NETWORK_ONLY, 0u) << record->messages[i].name;
            continue;
        }
        maxhost_object *o = attached(name);
        ASSERT_NE(o, nullptr);
        for (size_t i = 0; i < record->message_count; ++i) {
            const kelvane_message_record &m = record->messages[i];
            if (m.kind != KELVANE_MESSAGE_GETTER && m.kind != KELVANE_MESSAGE_LIMIT) {
                EXPECT_EQ(m.flags & KELVANE_MESSAGE_NETWORK_ONLY, 0u) << m.name;
                continue;
            }
            console.lines.clear();
            maxhost_send(o, m.name, "");
            const bool network_only = m.flags & KELVANE_MESSAGE_NETWORK_ONLY;
            marked += network_only;
            EXPECT_EQ(console.has("() failed: (0x14)"), network_only) << m.name;
        }
        maxhost_free(o);
    }
    kvsim_reset();
    EXPECT_GT(marked, 0u);
}
