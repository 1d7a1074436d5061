// The humidity, pressure, light, pH and capacitive touch externals: the outlets of their variants.
#include "console_capture.h"

#include <kelvane22/simulation.h>
#include <maxhost.h>

#include <gtest/gtest.h>

namespace {

struct ClassOutlets {
    const char *name;
    int outlets;
};

const ClassOutlets classes[] = {
    {"KelvaneHumiditySensor", 2}, {"KelvanePressureSensor", 2}, {"KelvaneLightSensor", 2},
    {"KelvanePHSensor", 2},       {"KelvaneCapacitiveTouch", 1},
};

}  // namespace

TEST(EnvironmentExternals, TheTouchInputHasOneOutletTheSensorsTwo)
{
    ConsoleCapture console;
    maxhost_set_externals_dir(KELVANE_EXTERNALS_DIR);
    for (const ClassOutlets &cls : classes) {
        kvsim_reset();
        maxhost_object *object = maxhost_create("x", cls.name);
        ASSERT_NE(object, nullptr) << cls.name;
        EXPECT_EQ(maxhost_outlet_count(object), cls.outlets) << cls.name;
        maxhost_free(object);
    }
    kvsim_reset();
    EXPECT_TRUE(console.lines.empty());
}
