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
    FLOAT_GETTER(KelvaneDigitalOutput, DutyCycle),
    FLOAT_SETTER(KelvaneDigitalOutput, DutyCycle),
    ASYNC_FLOAT_SETTER(KelvaneDigitalOutput, DutyCycle),
    FLOAT_GETTER(KelvaneDigitalOutput, MaxDutyCycle),
    FLOAT_GETTER(KelvaneDigitalOutput, MinDutyCycle),
    FLOAT_GETTER(KelvaneDigitalOutput, LEDCurrentLimit),
    FLOAT_SETTER(KelvaneDigitalOutput, LEDCurrentLimit),
    ASYNC_FLOAT_SETTER(KelvaneDigitalOutput, LEDCurrentLimit),
    FLOAT_GETTER(KelvaneDigitalOutput, MinLEDCurrentLimit),
    FLOAT_GETTER(KelvaneDigitalOutput, MaxLEDCurrentLimit),
    ENUM_GETTER(KelvaneDigitalOutput, LEDForwardVoltage, "LEDForwardVoltage"),
    ENUM_SETTER(KelvaneDigitalOutput, LEDForwardVoltage),
    INTEGER_GETTER(KelvaneDigitalOutput, State),
    INTEGER_SETTER(KelvaneDigitalOutput, State),
    ASYNC_INTEGER_SETTER(KelvaneDigitalOutput, State),
    INTEGER_GETTER(KelvaneDigitalOutput, MaxFailsafeTime),
    INTEGER_GETTER(KelvaneDigitalOutput, MinFailsafeTime),
    FLOAT_GETTER(KelvaneDigitalOutput, Frequency),
    FLOAT_SETTER(KelvaneDigitalOutput, Frequency),
    FLOAT_GETTER(KelvaneDigitalOutput, MaxFrequency),
    FLOAT_GETTER(KelvaneDigitalOutput, MinFrequency),
};

}  // namespace

// No data events: nothing is registered after the open.
KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(digital_output, messages);
}
