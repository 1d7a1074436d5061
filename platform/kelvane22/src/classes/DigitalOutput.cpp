// Simulated digital output: state, PWM duty cycle and frequency, LED current limit and forward
// voltage, all kept as set. It reports no data events.
#include "../sim.h"
#include "kelvane22/DigitalOutput.h"

using namespace kvsim;

namespace {

const EnumRegistration led_forward_voltage_enum{{"LEDForwardVoltage",
                                                 {{1, "LED_FORWARD_VOLTAGE_1_7V"},
                                                  {2, "LED_FORWARD_VOLTAGE_2_75V"},
                                                  {3, "LED_FORWARD_VOLTAGE_3_2V"},
                                                  {4, "LED_FORWARD_VOLTAGE_3_9V"},
                                                  {5, "LED_FORWARD_VOLTAGE_4_0V"},
                                                  {6, "LED_FORWARD_VOLTAGE_4_8V"},
                                                  {7, "LED_FORWARD_VOLTAGE_5_0V"},
                                                  {8, "LED_FORWARD_VOLTAGE_5_6V"}}}};

const ClassModel model{
    "DigitalOutput",
    {2, "CHANNEL_CLASS_DIGITAL_OUTPUT", "Digital Output", "Digital Output", 2, "I/O", 102, "DEVICE_ID_KV_DOUT4", "4x Digital Output", "KV-DOUT4", 120, 480102},
    {
        {"DutyCycle", Kind::F64, 0.0, nullptr, Limits{0, 1}, true},
        {"LEDCurrentLimit", Kind::F64, 0.02, nullptr, Limits{0, 0.08}, true},
        {"LEDForwardVoltage", Kind::Enum, int64_t{3}, "LEDForwardVoltage", {}, true},
        {"State", Kind::I32, int64_t{0}, nullptr, Limits{0, 1}, true},
        {"MinFailsafeTime", Kind::U32, int64_t{500}},
        {"MaxFailsafeTime", Kind::U32, int64_t{30000}},
        {"Frequency", Kind::F64, 1000.0, nullptr, Limits{100, 20000}, true},
    },
    {},
};

}  // namespace

KV_CREATE_DELETE(DigitalOutput, model)
KV_GET(DigitalOutput, DutyCycle)
KV_SET(DigitalOutput, DutyCycle)
KV_SET_ASYNC(DigitalOutput, DutyCycle)
KV_GET(DigitalOutput, MaxDutyCycle)
KV_GET(DigitalOutput, MinDutyCycle)
KV_GET(DigitalOutput, LEDCurrentLimit)
KV_SET(DigitalOutput, LEDCurrentLimit)
KV_SET_ASYNC(DigitalOutput, LEDCurrentLimit)
KV_GET(DigitalOutput, MinLEDCurrentLimit)
KV_GET(DigitalOutput, MaxLEDCurrentLimit)
KV_GET(DigitalOutput, LEDForwardVoltage)
KV_SET(DigitalOutput, LEDForwardVoltage)
KV_GET(DigitalOutput, State)
KV_SET(DigitalOutput, State)
KV_SET_ASYNC(DigitalOutput, State)
KV_GET(DigitalOutput, MaxFailsafeTime)
KV_GET(DigitalOutput, MinFailsafeTime)
KV_GET(DigitalOutput, Frequency)
KV_SET(DigitalOutput, Frequency)
KV_GET(DigitalOutput, MaxFrequency)
KV_GET(DigitalOutput, MinFrequency)
