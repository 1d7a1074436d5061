// What the host collects while it loads an external: the messages with their argument types,
// and the record the external declares (families, data events with their atoms, secret
// arguments), read from the loaded file.
#include "console_capture.h"

#include <maxhost.h>

#include <gtest/gtest.h>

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
        ASSERT_EQ(maxhost_load((std::string(KELVANE_EXTERNALS_DIR) + "/" + name + maxhost_external_suffix()).c_str()), 0);
    }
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
