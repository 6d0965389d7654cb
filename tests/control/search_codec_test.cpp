// The WS-Discovery probe envelopes: well-formed, under 1000 bytes, the probed type and
// the namespaces a camera looks for, and message ids in the GUID text form.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <regex>
#include <set>

#include "control/device_search_codec.h"

namespace {

TEST(ProbeEnvelope, BothProbesAreWellFormedAndCarryTheirType) {
  const std::string id = qvsearch::NewMessageId();
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"))) << id;
  struct Case {
    int which;
    const char* type;
    const char* prefix;
    const char* ns;
  };
  const Case cases[] = {
      {1, "tds:Device", "xmlns:tds", "http://www.onvif.org/ver10/device/wsdl"},
      {2, "dn:NetworkVideoTransmitter", "xmlns:dn", "http://www.onvif.org/ver10/network/wsdl"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const std::string probe = qvsearch::BuildProbe(id, c.which);
    EXPECT_LT(probe.size(), 1000u);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(probe.c_str()));
    pugi::xml_node env = doc.child("Envelope");
    EXPECT_STREQ(env.attribute("xmlns").value(), "http://www.w3.org/2003/05/soap-envelope");
    EXPECT_STREQ(env.attribute(c.prefix).value(), c.ns);
    pugi::xml_node header = env.child("Header");
    EXPECT_EQ(std::string(header.child("wsa:MessageID").child_value()), "uuid:" + id);
    EXPECT_STREQ(header.child("wsa:MessageID").attribute("xmlns:wsa").value(),
                 "http://schemas.xmlsoap.org/ws/2004/08/addressing");
    EXPECT_STREQ(header.child("wsa:To").child_value(), "urn:schemas-xmlsoap-org:ws:2005:04:discovery");
    EXPECT_STREQ(header.child("wsa:Action").child_value(), "http://schemas.xmlsoap.org/ws/2005/04/discovery/Probe");
    pugi::xml_node probeNode = env.child("Body").child("Probe");
    EXPECT_STREQ(probeNode.attribute("xmlns").value(), "http://schemas.xmlsoap.org/ws/2005/04/discovery");
    EXPECT_STREQ(probeNode.child("Types").child_value(), c.type);
    EXPECT_TRUE(probeNode.child("Scopes"));
  }
  std::set<std::string> ids;
  for (int i = 0; i < 100; ++i) ids.insert(qvsearch::NewMessageId());
  EXPECT_EQ(ids.size(), 100u);
}

}  // namespace
