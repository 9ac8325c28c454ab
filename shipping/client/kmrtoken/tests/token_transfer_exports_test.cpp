// The transfer exports of the deliverable, bound by ordinal as the family's programs bind them:
// both forms on a pipe handle cut to 16 bits and on a connection, and null arguments.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "foundation/ipc/ipc_connection.h"
#include "kmrtoken/token_list.h"
#include "platform/module.h"
#include "transfer_support.h"

namespace {

using CreateFunction = TokenList*();
using ReleaseFunction = void(TokenList*);
using AddStringFunction = uint32_t(TokenList*, int32_t, const char*);
using GetStringFunction = int16_t(TokenList*, int32_t, uint32_t, const char**);
using PipeTransfer16 = uint16_t(TokenList*, uint32_t);
using PipeTransfer32 = uint32_t(TokenList*, uint32_t);
using IpcTransfer16 = uint16_t(TokenList*, IpcConnection*);
using IpcTransfer32 = uint32_t(TokenList*, IpcConnection*);
using IpcReadAsync = uint16_t(TokenList*, IpcConnection*, uint32_t);

// Sends token lists through connected pairs using only functions bound from the loaded library.
// The fixture loads the library for each test, binds the four functions that create, release, fill
// and read a list, and keeps one list for the test. A transfer test writes the list at one end of
// a pair and reads it back at the other, mixing the 16-bit and 32-bit forms. A transfer returns 0
// when it works and 1 when it fails.
class TransferExports : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("BIN_DIR");
    ASSERT_TRUE(module_.load(std::string(bin != nullptr ? bin : ".") + "/KMRTOKEN.so")) << platform::module_error();
    create_ = module_.function<CreateFunction>(18);
    release_ = module_.function<ReleaseFunction>(19);
    add_string_ = module_.function<AddStringFunction>(22);
    get_string_ = module_.function<GetStringFunction>(29);
    ASSERT_TRUE(create_ && release_ && add_string_ && get_string_);
    list_ = create_();
  }
  // Runs before the members are destroyed, so the library is still loaded when its release
  // function is called.
  void TearDown() override { release_(list_); }

  template <typename Function>
  Function* bind(uint32_t ordinal) {
    auto* function = module_.function<Function>(ordinal);
    EXPECT_NE(function, nullptr) << ordinal;
    return function;
  }

  // Reads occurrence 0 of the id; an absent item gives an empty text, which the tests use to see
  // that a list was emptied.
  std::string text(int32_t id) {
    const char* found = "";
    get_string_(list_, id, 0, &found);
    return found;
  }

  // Declared before module_, so it is set up before the library object and destroyed after it.
  TransferDirectories dirs_;
  platform::Module module_;
  CreateFunction* create_ = nullptr;
  ReleaseFunction* release_ = nullptr;
  AddStringFunction* add_string_ = nullptr;
  GetStringFunction* get_string_ = nullptr;
  TokenList* list_ = nullptr;
};

TEST_F(TransferExports, PipeFormsTakeTheLow16BitsOfTheHandle) {
  ConnectedPair pair;
  ASSERT_EQ(pair.connect(foundation::kIpcNamedPipe), 0u);
  add_string_(list_, 100, "through the pipe");
  auto* read16 = bind<PipeTransfer16>(26);
  auto* write16 = bind<PipeTransfer16>(27);
  auto* read32 = bind<PipeTransfer32>(9);
  auto* write32 = bind<PipeTransfer32>(10);
  ASSERT_TRUE(write16 && read16 && write32 && read32);

  // The added bits lie above the low 16 and must be dropped, or the call would look for a
  // different handle. The 0x70000 in the read does the same for the other end.
  EXPECT_EQ(write16(list_, pair.client.handle | 0x50000), 0);
  EXPECT_EQ(read16(list_, pair.server.handle | 0x70000), 0);
  EXPECT_EQ(text(100), "through the pipe");
  EXPECT_EQ(write32(list_, pair.server.handle), 0u);
  EXPECT_EQ(read32(list_, pair.client.handle), 0u);
  EXPECT_EQ(text(100), "through the pipe");

  pair.close();
  // 0xFFFF passes the mask unchanged, so this reaches the transfer code and fails there, not in
  // the null check.
  EXPECT_EQ(read16(list_, 0xFFFF), 1) << "no such handle";
  EXPECT_EQ(text(100), "") << "a failed read leaves the list empty";
}

TEST_F(TransferExports, ConnectionFormsGiveTheSameResults) {
  ConnectedPair pair;
  ASSERT_EQ(pair.connect(foundation::kIpcLocal), 0u);
  auto* read16 = bind<IpcTransfer16>(35);
  auto* write16 = bind<IpcTransfer16>(36);
  auto* read32 = bind<IpcTransfer32>(135);
  auto* write32 = bind<IpcTransfer32>(136);
  ASSERT_TRUE(read16 && write16 && read32 && write32);
  add_string_(list_, 7, "over the local kind");
  // Each direction pairs one form with the other: 16-bit write with 32-bit read, then the reverse.
  // Both must carry the same bytes and report the same results.
  EXPECT_EQ(write16(list_, &pair.client), 0);
  EXPECT_EQ(read32(list_, &pair.server), 0u);
  EXPECT_EQ(text(7), "over the local kind");
  EXPECT_EQ(write32(list_, &pair.server), 0u);
  EXPECT_EQ(read16(list_, &pair.client), 0);
  pair.close();
  // The connection pointer is still valid here, so the error comes from the transfer itself and
  // has to survive the widening.
  EXPECT_EQ(read32(list_, &pair.client), 1u) << "a closed handle";
}

TEST_F(TransferExports, NullListsAndConnectionsAreErrors) {
  // Never used for a transfer: the null list beside it is answered first. In the same way the pipe
  // number 5 need not exist.
  IpcConnection connection{};
  EXPECT_EQ(bind<PipeTransfer16>(26)(nullptr, 5), 1);
  EXPECT_EQ(bind<PipeTransfer16>(27)(nullptr, 5), 1);
  EXPECT_EQ(bind<IpcTransfer16>(35)(nullptr, &connection), 1);
  EXPECT_EQ(bind<IpcTransfer16>(35)(list_, nullptr), 1);
  EXPECT_EQ(bind<IpcTransfer16>(36)(list_, nullptr), 1);
  // The asynchronous forms are held to the same rule, so nothing is started when either pointer is
  // null.
  EXPECT_EQ(bind<IpcReadAsync>(37)(list_, nullptr, 4), 1);
  EXPECT_EQ(bind<IpcTransfer16>(38)(nullptr, &connection), 1);
}

}  // namespace
