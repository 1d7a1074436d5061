// An event row may name its selector outright: the text goes out as it stands, where the
// selector rule would have lower-cased its first letter.
#include "channel_object.h"
#include "console_capture.h"

#include <kelvane22/Magnetometer.h>
#include <kelvane22/simulation.h>

#include <gtest/gtest.h>

using namespace kelvane;

namespace {

const ChannelClass named_event_class{"TestNamedEvent", KelvaneMagnetometer_create, KelvaneMagnetometer_delete, ONE_OUTLET, "", "", {}};
const EventRow named_event_rows[] = {
    NAMED_EVENT(KelvaneMagnetometer, MagneticFieldChange, "FieldStrength", "Sent with the field.", Elements<3>, AsIs),
};

}  // namespace

TEST(HandlerKinds, NamedEventSendsItsSelectorAsGiven)
{
    kvsim_reset();
    register_channel_class(named_event_class, nullptr, 0, named_event_rows, 1);
    ConsoleCapture console;
    maxhost_object *object = maxhost_create("t", "TestNamedEvent");
    ASSERT_NE(object, nullptr);
    char why[128] = {};
    ASSERT_EQ(kvsim_attach(1, why, sizeof why), 0) << why;
    ASSERT_EQ(maxhost_send(object, "start", ""), 0);
    ASSERT_EQ(kvsim_data_event(1, "MagneticFieldChange", "0.5 -1 2 10", why, sizeof why), 0) << why;
    maxhost_run_clocks();
    maxhost_free(object);
    kvsim_reset();
    const std::vector<std::string> expected = {"t[0]: attach", "t[0]: FieldStrength 0.5 -1.0 2.0 10.0"};
    EXPECT_EQ(console.lines, expected);
}
