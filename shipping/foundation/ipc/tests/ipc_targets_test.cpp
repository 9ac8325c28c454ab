// Form checks of the targets a server hands its clients.
#include "foundation/ipc/ipc_targets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace {

using namespace foundation;

// The first flag is about form only, the second also asks that the machine be this one: none
// named, "." or "localhost". A path to a faraway host is thus well formed but not local.
TEST(IpcTargets, PipePaths) {
  struct Case {
    const char* text;
    bool pipe_path;
    bool local;
  } cases[] = {
      {"\\pipe\\PKGQUOTE", true, true},
      {"\\PIPE\\pkgquote", true, true},
      {"\\\\.\\pipe\\PKGQUOTE", true, true},
      {"\\\\localhost\\pipe\\X", true, true},
      {"\\\\faraway-host\\pipe\\X", true, false},
      {"", false, false},
      {"PKGQUOTE", false, false},
      {"\\pipe\\", false, false},
      {"\\pipe\\a\\b", false, false},
      {"\\pipe\\a/b", false, false},
      {"\\pipe\\a b", false, false},
      {"\\\\\\pipe\\X", false, false},
      {"\\\\host", false, false},
      {"\\\\host\\share\\X", false, false},
      {"/tmp/socket", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ipc_is_pipe_path(c.text), c.pipe_path) << c.text;
    EXPECT_EQ(ipc_is_local_pipe_path(c.text), c.local) << c.text;
  }
  // The buffer is zero-filled and its last byte is kept from gethostname, so the name is
  // terminated even if it was cut.
  char host[256] = {};
  ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
  EXPECT_TRUE(ipc_is_local_pipe_path(std::string("\\\\") + host + "\\pipe\\X"));
}

// A single entry may be a host name or an address, but a list of several must hold full dotted
// addresses split by exactly one space.
TEST(IpcTargets, AddressLists) {
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {
      {"127.0.0.1", true},
      {"10.0.0.1 192.168.1.20", true},
      {"server.example", true},
      {"gw-2", true},
      {"", false},
      {"10.0.0.1  10.0.0.2", false},
      {"10.0.0.1 ", false},
      {" 10.0.0.1", false},
      {"10.0.0.256 10.0.0.1", false},
      {"10.0.0 10.0.0.1", false},
      {"host1 host2", false},
      {"1.2.3.4;rm", false},
      {"bad_name", false},
      {"a..b", false},
      {".a", false},
      {"a.", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ipc_is_address_list(c.text), c.valid) << c.text;
  // DNS allows at most 63 characters between dots, so 64 are refused.
  EXPECT_FALSE(ipc_is_address_list(std::string(64, 'a')));
  EXPECT_FALSE(ipc_is_address_list(std::string(254, 'a')));
}

// A negative value is read as a port kept in a signed 16-bit number: -25536 + 65536 = 40000.
// Values below -32768 do not fit that form and are refused, as are 0 and those above 65535.
TEST(IpcTargets, Ports) {
  struct Case {
    int32_t value;
    bool valid;
    uint16_t port;
  } cases[] = {
      {1, true, 1},          {2525, true, 2525},  {65535, true, 65535}, {-25536, true, 40000},
      {-1, true, 65535},     {0, false, 0},       {65536, false, 0},    {-32769, false, 0},
  };
  for (const Case& c : cases) {
    uint16_t port = 0;
    EXPECT_EQ(ipc_port_from_value(c.value, &port), c.valid) << c.value;
    if (c.valid) {
      EXPECT_EQ(port, c.port) << c.value;
    }
  }
}

}  // namespace
