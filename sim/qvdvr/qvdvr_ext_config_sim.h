// The stand-in's text-parameter settings of the extended configuration: every device
// keeps an IP filter (requests 257/258), talk encoding (261/262), type and value
// (263/264), message receivers, senders and callers (271 to 276), sniffer groups
// (283/284), the download rate (285/286), the video format (270/17), intelligent
// channel settings (287/288), the overlay port (289/290), channel margins (292 by
// number / 293), vehicle power settings (295/296), the ATM overlay choices and setting
// (297, 298/299), display-channel tours (306/307), SIP settings (316/317) and its
// stream-media protocol (318). Gets answer from the kept settings; Sets change them
// (blocks read as config's parameter blocks, built texts as "Key:value" lines), so a
// Set is read back by the next Get. A reply or responder a test set for an id takes
// precedence. Each id is taken only in its own form, as a device's engine reads it:
// a query of an engine-formatted command with a body, a query text other than the
// expected one, or a Set text of another method or parameter is refused (status -1)
// and changes nothing.
#ifndef QVDVR_EXT_CONFIG_SIM_H
#define QVDVR_EXT_CONFIG_SIM_H

#include <string>

#include "qvdvr/qvdvr_sim.h"

namespace qvsim {

// The protocol text the device reports for "ProtocolType:" (default "SIP").
QVSIM_API void set_stream_media_protocol(DeviceId id, const std::string& protocol);

}  // namespace qvsim

#endif  // QVDVR_EXT_CONFIG_SIM_H
