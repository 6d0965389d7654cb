// Control of the stand-in's analytics devices.
//
// An analytics device is a device whose type text (engine attribute 12) is one of
// "QV_IVA", "QV_IVA_SSB", "QV_IVA_BZS", "QV_IVA_FACE", "QV_IVA_ATM_SSB", and whose JSON
// store holds the analytics configurations: alarm associations and weekday
// worksheets (08:00 to 18:00, days 0 to 4) for every scenario, with the objects of
// some alarm types kept apart ("BZS_ALARMASSC/101"); ATM areas around a keypad; face
// areas; BZS rules of a bank hall; SSB polygons; plate regions; a counting line
// across a door; an audio-upload list with one channel beyond the alarm inputs; and
// the device settings. Counts scale with the device's channels and alarm inputs.
// The default device keeps the same objects (beside its own) so that the demo and the
// tests of a single device find them.
#ifndef QVDVR_IVA_SIM_H
#define QVDVR_IVA_SIM_H

#include <cstdint>
#include <string>

#include "qvdvr/qvdvr_sim.h"

namespace qvsim {

// Adds an analytics device at 127.0.0.1:port with that type text, channel and
// alarm-input count, its store seeded as above.
QVSIM_API DeviceId add_iva_device(const std::string& type_text, uint16_t port, int32_t channels = 4,
                                  int32_t alarm_inputs = 4);
// Seeds a device's store with the analytics objects for these counts.
QVSIM_API void seed_iva_store(DeviceId id, int32_t channels, int32_t alarm_inputs);

}  // namespace qvsim

#endif  // QVDVR_IVA_SIM_H
