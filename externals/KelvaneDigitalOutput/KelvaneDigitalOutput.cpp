#include "channel_object.h"

#include <kelvane22/DigitalOutput.h>

using namespace kelvane;

namespace {

const ChannelClass digital_output{
    "KelvaneDigitalOutput",
    KelvaneDigitalOutput_create,
    KelvaneDigitalOutput_delete,
    ERROR_OUTLET | HUB_PORT_CAPABLE,
    "Drive a digital output",
    "Sets the state, duty cycle and other settings of a digital output channel and reads them back.",
    {"Inputs and outputs"},
};

const MessageRow messages[] = {
    PROPERTY(KelvaneDigitalOutput, DutyCycle),
    ASYNC_SETTER(KelvaneDigitalOutput, DutyCycle),
    LIMITS_MAX_FIRST(KelvaneDigitalOutput, DutyCycle),
    PROPERTY(KelvaneDigitalOutput, LEDCurrentLimit),
    ASYNC_SETTER(KelvaneDigitalOutput, LEDCurrentLimit),
    LIMITS(KelvaneDigitalOutput, LEDCurrentLimit),
    ENUM_PROPERTY(KelvaneDigitalOutput, LEDForwardVoltage, "LEDForwardVoltage"),
    PROPERTY(KelvaneDigitalOutput, State),
    ASYNC_SETTER(KelvaneDigitalOutput, State),
    LIMITS_MAX_FIRST(KelvaneDigitalOutput, FailsafeTime),
    PROPERTY(KelvaneDigitalOutput, Frequency),
    LIMITS_MAX_FIRST(KelvaneDigitalOutput, Frequency),
};

}  // namespace

// No data events: nothing is registered after the open.
KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(digital_output, messages);
}
