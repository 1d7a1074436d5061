// Simulated digital output: state, PWM duty cycle and frequency, LED current limit and forward
// voltage, all kept as set. It reports no data events.
#include "../sim.h"
#include "kelvane22/DigitalOutput.h"

using namespace kvsim;

namespace simulated_DigitalOutput {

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

const SimulatedClass model{
    "DigitalOutput",
    {.channel_class = 2, .channel_class_enum = "CHANNEL_CLASS_DIGITAL_OUTPUT",
     .channel_class_name = "Digital Output", .channel_name = "Digital Output", .device_class = 2,
     .device_class_name = "I/O", .device_id = 102, .device_id_enum = "DEVICE_ID_KV_DOUT4",
     .device_name = "4x Digital Output", .device_sku = "KV-DOUT4", .device_version = 120, .serial_number = 480102},
    {
        {.name = "DutyCycle", .kind = Kind::F64, .initial = 0.0, .limits = Limits{0, 1}, .writable = true},
        {.name = "LEDCurrentLimit", .kind = Kind::F64, .initial = 0.02, .limits = Limits{0, 0.08}, .writable = true},
        {.name = "LEDForwardVoltage", .kind = Kind::Enum, .initial = int64_t{3}, .enum_type = "LEDForwardVoltage",
         .writable = true},
        {.name = "State", .kind = Kind::I32, .initial = int64_t{0}, .limits = Limits{0, 1}, .writable = true},
        {.name = "MinFailsafeTime", .kind = Kind::U32, .initial = int64_t{500}},
        {.name = "MaxFailsafeTime", .kind = Kind::U32, .initial = int64_t{30000}},
        {.name = "Frequency", .kind = Kind::F64, .initial = 1000.0, .limits = Limits{100, 20000}, .writable = true},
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

}  // namespace simulated_DigitalOutput
