// What each external registers after the common messages, "start" and "stop": its own
// messages in their documented order, with their argument type codes.
#include "console_capture.h"

#include <maxhost.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int COMMON_AND_START_STOP = 35;

struct ClassMessages {
    const char *name;
    std::vector<std::string> messages;
};

const ClassMessages classes[] = {
    {"KelvaneAccelerometer",
     {"getDataInterval", "setDataInterval 1", "getTimestamp", "getMaxDataInterval", "getMaxAcceleration",
      "getMaxAccelerationChangeTrigger", "getMinDataInterval", "getMinAcceleration", "getMinAccelerationChangeTrigger",
      "getAcceleration", "getAccelerationChangeTrigger", "setAccelerationChangeTrigger 2", "getAxisCount",
      "getHeatingEnabled", "setHeatingEnabled 1"}},
    {"KelvaneGyroscope",
     {"getDataInterval", "setDataInterval 1", "getMaxDataInterval", "getMaxAngularRate", "getMinDataInterval",
      "getMinAngularRate", "getAngularRate", "getAxisCount", "getTimestamp", "getHeatingEnabled", "setHeatingEnabled 1",
      "zeroGyro"}},
    {"KelvaneMagnetometer",
     {"getDataInterval", "setDataInterval 1", "getMaxDataInterval", "getMaxMagneticField",
      "getMaxMagneticFieldChangeTrigger", "getMinDataInterval", "getMinMagneticField", "getMinMagneticFieldChangeTrigger",
      "getMagneticField", "getMagneticFieldChangeTrigger", "setMagneticFieldChangeTrigger 2", "getAxisCount",
      "getTimestamp", "getHeatingEnabled", "setHeatingEnabled 1"}},
    {"KelvaneSoundSensor",
     {"getDataInterval", "setDataInterval 1", "getMaxDataInterval", "getMaxdB", "getMaxSPLChangeTrigger",
      "getMinDataInterval", "getNoiseFloor", "getMinSPLChangeTrigger", "getdB", "getdBA", "getdBC", "getOctaves",
      "getSPLRange", "setSPLRange 3", "getSPLChangeTrigger", "setSPLChangeTrigger 2"}},
    {"KelvaneDistanceSensor",
     {"getDataInterval", "setDataInterval 1", "getMaxDataInterval", "getMaxDistance", "getMaxDistanceChangeTrigger",
      "getMinDataInterval", "getMinDistance", "getMinDistanceChangeTrigger", "getDistance", "getDistanceChangeTrigger",
      "setDistanceChangeTrigger 1", "getSonarQuietMode", "setSonarQuietMode 1", "getSonarReflections"}},
};

}  // namespace

TEST(ClassMessages, OwnMessagesFollowStartAndStopInTheirOrder)
{
    ConsoleCapture console;
    for (const ClassMessages &cls : classes) {
        SCOPED_TRACE(cls.name);
        std::string file = std::string(KELVANE_EXTERNALS_DIR) + "/" + cls.name + maxhost_external_suffix();
        ASSERT_EQ(maxhost_load(file.c_str()), 0);
        EXPECT_STREQ(maxhost_class_message(cls.name, COMMON_AND_START_STOP - 1), "stop");
        std::vector<std::string> registered;
        for (int i = COMMON_AND_START_STOP; const char *message = maxhost_class_message(cls.name, i); ++i)
            registered.push_back(message);
        EXPECT_EQ(registered, cls.messages);
    }
    EXPECT_TRUE(console.lines.empty());
}
