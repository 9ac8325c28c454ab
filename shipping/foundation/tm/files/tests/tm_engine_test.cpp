// Binding the record manager: the messages of each failure, the wait for Version, and the bound
// engine answering.
#include <string>
#include <utility>
#include <vector>

#include "../src/tm_engine_binding.h"
#include "foundation/server/server_log.h"
#include "foundation/tm/tm_log.h"
#include "foundation/tm/tm_step.h"
#include "tm_fixture.h"

namespace tm_test {
namespace {

// These binding tests use plain TEST, without the fixture, as they expect a failure or bring their
// own engine function.
TEST(TrnEngineBinding, AMissingLibraryNamesItselfAndTheError) {
  char message[128] = {};
  EXPECT_EQ(trn_bind_library("NOSUCHLIB", message, sizeof message), 0);
  EXPECT_STREQ(message, "Unable to load NOSUCHLIB.DLL (126).");
}

TEST(TrnEngineBinding, ALibraryWithoutTheEntryPoint) {
  char message[128] = {};
  // Any shared library beside the program or on the loader's path that has no BTRCALL.
  EXPECT_EQ(trn_bind_library("libsqlite3", message, sizeof message), 0);
  // The library loads here and only the lookup of the function fails, hence a different text and
  // number from the missing library.
  EXPECT_STREQ(message, "Unable to link to libsqlite3.DLL function (127).");
}

int g_version_calls = 0;
// Stands in for an engine that is slow to start: 20 for the first two proper Version calls, 0 from
// the third on. A wrong operation, a missing buffer or one under 5 bytes gets 1 and is not
// counted.
int16_t late_engine(uint16_t op, void*, void* data, uint32_t* length, void*, uint8_t, int8_t) {
  if (op != trn_btrieve::kVersion || *length < 5 || data == nullptr) return 1;
  return ++g_version_calls < 3 ? 20 : 0;
}

TEST(TrnEngineBinding, VersionIsAskedUntilItAnswers) {
  g_version_calls = 0;
  // Five tries are allowed but the count must stop at 3, so asking ends with the first good
  // answer. With two tries both get 20 and the wait gives up.
  EXPECT_TRUE(trn_wait_for_engine(late_engine, 5, std::chrono::milliseconds(1)));
  EXPECT_EQ(g_version_calls, 3);
  g_version_calls = 0;
  EXPECT_FALSE(trn_wait_for_engine(late_engine, 2, std::chrono::milliseconds(1)));
  EXPECT_EQ(g_version_calls, 2);
}

class Engine : public TmTest {};

TEST_F(Engine, BindingLogsTheEngineAndStepsWork) {
  char message[128] = {};
  ASSERT_EQ(trn_bind_engine(message, sizeof message, true), 1);
  // SetUp emptied the captured lines, so these two come from this binding alone.
  ASSERT_EQ(log_lines().size(), 2u);
  EXPECT_EQ(log_lines()[0], "");
  EXPECT_EQ(log_lines()[1], "Record manager WBTRV32, on SQLite");
  EXPECT_NE(trn_token_list(), nullptr);

  TransactionFile file;
  uint16_t status = 0;
  ASSERT_EQ(trn_open(trans().c_str(), kTrnTransactionsFile, ups_types(), file, status, true, {}), 1);
  ASSERT_EQ(trn_begin_step(), 1);
  // A second begin is refused and leaves the first step open, which the write and the abort below
  // rely on.
  EXPECT_EQ(trn_begin_step(), 0);
  ASSERT_EQ(trn_write(file, *package(1), nullptr), 1);
  trn_abort_step();
  // The aborted write must leave no record behind; the same shipment is then written again and
  // kept.
  EXPECT_EQ(trn_count(file), 0);
  ASSERT_EQ(trn_begin_step(), 1);
  ASSERT_EQ(trn_write(file, *package(1), nullptr), 1);
  ASSERT_EQ(trn_end_step(), 1);
  // With the step already closed, another end has nothing to finish and returns 0.
  EXPECT_EQ(trn_end_step(), 0);
  EXPECT_EQ(trn_count(file), 1);
}

// Shows the process's server log lines here for the life of the scope.
class ServerLogLines {
 public:
  ServerLogLines() {
    // The callback holds a pointer to this object, so the object must stay where it is until the
    // destructor takes the callback away.
    foundation::ServerLog::instance().set_display(
        true, [this](const char* text, uint8_t colour) { lines.emplace_back(text, colour); });
  }
  ~ServerLogLines() { foundation::ServerLog::instance().set_display(false, nullptr); }
  std::vector<std::pair<std::string, uint8_t>> lines;
};

TEST_F(Engine, WithoutASinkLinesGoToTheServerLog) {
  // Undoes the sink that SetUp installed; the empty log_lines at the end shows that no line went
  // to both places.
  trn_set_log_sink(nullptr);
  ServerLogLines server;
  char message[128] = {};
  ASSERT_EQ(trn_bind_engine(message, sizeof message, true), 1);
  ASSERT_EQ(server.lines.size(), 2u);
  EXPECT_EQ(server.lines[0].first, "");
  EXPECT_EQ(server.lines[1].first, "Record manager WBTRV32, on SQLite");
  EXPECT_EQ(server.lines[1].second, foundation::kLogPlain);
  EXPECT_TRUE(log_lines().empty());
}

TEST_F(Engine, StoppingFreesTheTokenListAndBindingMakesItAgain) {
  char message[128] = {};
  ASSERT_EQ(trn_bind_engine(message, sizeof message, false), 1);
  // Kept to compare addresses: binding again must not replace the list, since pointers handed out
  // earlier would then be stale.
  TokenList* list = trn_token_list();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(trn_bind_engine(message, sizeof message, false), 1);
  EXPECT_EQ(trn_token_list(), list) << "binding again keeps the one list";
  trn_stop_engine();
  EXPECT_EQ(trn_token_list(), nullptr);
  ASSERT_EQ(trn_bind_engine(message, sizeof message, false), 1);
  // Only presence is checked after the restart, because a new list could be given the old address.
  EXPECT_NE(trn_token_list(), nullptr);
}

}  // namespace
}  // namespace tm_test
