// The listening address setting: every interface without it, the address it names, and no
// address at all (so that the listener fails) for a value that is none.
#include "foundation/ipc/ipc_listen_address.h"

#include <arpa/inet.h>

#include <gtest/gtest.h>

#include "platform/registry.h"
#include "scratch_files.h"

namespace {

using namespace foundation;

void set_listen_address(const char* text) {
  platform::RegKey key;
  ASSERT_EQ(key.create(platform::HKEY_LOCAL_MACHINE, "Software\\Dravenport"), 0);
  ASSERT_EQ(key.set_string("LISTENADDR", text), 0);
}

TEST(ListenAddress, EveryInterfaceUnlessOneIsNamed) {
  ScratchFiles scratch;
  uint32_t address = 1;
  EXPECT_TRUE(ipc_listen_address(&address));
  EXPECT_EQ(address, kListenAnyAddress);
  set_listen_address("");
  EXPECT_TRUE(ipc_listen_address(&address));
  EXPECT_EQ(address, kListenAnyAddress);
  set_listen_address("127.0.0.1");
  EXPECT_TRUE(ipc_listen_address(&address));
  EXPECT_EQ(address, htonl(0x7F000001));
  set_listen_address("10.1.2.3");
  EXPECT_TRUE(ipc_listen_address(&address));
  EXPECT_EQ(address, htonl(0x0A010203));
  for (const char* wrong : {"localhost", "10.1.2", "300.1.1.1", "10.1.2.3 "}) {
    set_listen_address(wrong);
    EXPECT_FALSE(ipc_listen_address(&address)) << wrong;
  }
}

}  // namespace
