/*
 * Registers a digital output that can be switched fully on or off, pulsed at a duty cycle, or set
 * up to drive an LED. It works through messages alone: a patch learns the output's state by asking
 * for it.
 */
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

// Frequency and duty cycle together give the pulse: at 100 hertz a period lasts 10 milliseconds,
// and a duty cycle of 0.25 keeps the output on for 2.5 of them. The asynchronous State row needs
// as_switch() to be treated as the on/off value that SWITCH_PROPERTY makes of the plain one; the
// duty cycle and LED current rows take fractions and go without it.
const MessageRow messages[] = {
    PROPERTY(KelvaneDigitalOutput, DutyCycle, "dutyCycle",
             "the share of time the output is on, from 0 (always off) to 1 (always on)"),
    ASYNC_SETTER(KelvaneDigitalOutput, DutyCycle, "dutyCycle", "the share of time the output is on"),
    LIMITS_MAX_FIRST(KelvaneDigitalOutput, DutyCycle, "the duty cycle"),
    PROPERTY(KelvaneDigitalOutput, LEDCurrentLimit, "limit", "the current an LED on the output is driven with, in amperes"),
    ASYNC_SETTER(KelvaneDigitalOutput, LEDCurrentLimit, "limit", "the current an LED on the output is driven with"),
    LIMITS(KelvaneDigitalOutput, LEDCurrentLimit, "the LED current limit, in amperes"),
    ENUM_PROPERTY(KelvaneDigitalOutput, LEDForwardVoltage, "LEDForwardVoltage", "voltage",
                  "the voltage an LED on the output is driven with"),
    SWITCH_PROPERTY(KelvaneDigitalOutput, State, "state", "the state of the output, 1 (on) or 0 (off)"),
    ASYNC_SETTER(KelvaneDigitalOutput, State, "state", "the state of the output").as_switch(),
    UNREAD_LIMITS_MAX_FIRST(KelvaneDigitalOutput, FailsafeTime, "the failsafe time, in milliseconds: how long the device waits to hear from the computer before it falls back to a safe state"),
    PROPERTY(KelvaneDigitalOutput, Frequency, "frequency", "the frequency at which the output is switched, in hertz"),
    LIMITS_MAX_FIRST(KelvaneDigitalOutput, Frequency, "the switching frequency, in hertz"),
};

}  // namespace

// No data events: nothing is registered after the open.
KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(digital_output, messages);
}
