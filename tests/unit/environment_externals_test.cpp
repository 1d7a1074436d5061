// The humidity, pressure, light, pH and capacitive touch externals: their own messages in
// registration order with their argument types, and the outlets of their variants.
#include "console_capture.h"

#include <kelvane22/simulation.h>
#include <maxhost.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ClassTable {
    const char *name;
    int outlets;
    std::vector<std::string> messages;  // after the common messages, "start" and "stop"
};

// The eleven messages every sensor of one quantity answers, in their order.
std::vector<std::string> quantity_messages(const std::string &q)
{
    return {"getDataInterval",
            "setDataInterval 1",
            "getMaxDataInterval",
            "getMax" + q,
            "getMax" + q + "ChangeTrigger",
            "getMinDataInterval",
            "getMin" + q,
            "getMin" + q + "ChangeTrigger",
            "get" + q,
            "get" + q + "ChangeTrigger",
            "set" + q + "ChangeTrigger 2"};
}

std::vector<std::string> ph_messages()
{
    std::vector<std::string> messages = quantity_messages("PH");
    for (const char *m : {"getCorrectionTemperature", "setCorrectionTemperature 2", "getMinCorrectionTemperature",
                          "getMaxCorrectionTemperature"})
        messages.push_back(m);
    return messages;
}

const ClassTable tables[] = {
    {"KelvaneHumiditySensor", 2, quantity_messages("Humidity")},
    {"KelvanePressureSensor", 2, quantity_messages("Pressure")},
    {"KelvaneLightSensor", 2, quantity_messages("Illuminance")},
    {"KelvanePHSensor", 2, ph_messages()},
    {"KelvaneCapacitiveTouch", 1,
     {"getTouchValueChangeTrigger", "setTouchValueChangeTrigger 2", "getMinTouchValueChangeTrigger",
      "getMaxTouchValueChangeTrigger", "getDataInterval", "setDataInterval 1", "getMinDataInterval", "getMaxDataInterval",
      "getSensitivity", "setSensitivity 2", "getMinSensitivity", "getMaxSensitivity", "getMaxTouchValue",
      "getMinTouchValue", "getTouchValue", "getIsTouched"}},
};

constexpr int common_and_start_stop = 35;

}  // namespace

TEST(EnvironmentExternals, RegisterTheirOwnMessagesInOrderAfterStartAndStop)
{
    ConsoleCapture console;
    for (const ClassTable &table : tables) {
        std::string file = std::string(KELVANE_EXTERNALS_DIR) + "/" + table.name + maxhost_external_suffix();
        ASSERT_EQ(maxhost_load(file.c_str()), 0) << table.name;
        EXPECT_STREQ(maxhost_class_message(table.name, common_and_start_stop - 2), "start") << table.name;
        EXPECT_STREQ(maxhost_class_message(table.name, common_and_start_stop - 1), "stop") << table.name;
        std::vector<std::string> own;
        for (int i = common_and_start_stop; const char *message = maxhost_class_message(table.name, i); ++i)
            own.push_back(message);
        EXPECT_EQ(own, table.messages) << table.name;
    }
    EXPECT_TRUE(console.lines.empty());
}

TEST(EnvironmentExternals, TheTouchInputHasOneOutletTheSensorsTwo)
{
    ConsoleCapture console;
    maxhost_set_externals_dir(KELVANE_EXTERNALS_DIR);
    for (const ClassTable &table : tables) {
        kvsim_reset();
        maxhost_object *object = maxhost_create("x", table.name);
        ASSERT_NE(object, nullptr) << table.name;
        EXPECT_EQ(maxhost_outlet_count(object), table.outlets) << table.name;
        maxhost_free(object);
    }
    kvsim_reset();
    EXPECT_TRUE(console.lines.empty());
}
