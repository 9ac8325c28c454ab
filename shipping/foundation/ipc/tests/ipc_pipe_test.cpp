// The pipe kinds of the connection layer on real pipes in a private pipe directory: listening,
// taking clients, message reads, closing either end, peeking, opening with retries.
#include "foundation/ipc/ipc_pipe.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "foundation/ipc/ipc_connection.h"
#include "foundation/ipc/ipc_retry.h"
#include "platform/ipc.h"
#include "platform/win_errors.h"
#include "scratch_files.h"

namespace {

using namespace foundation;
namespace win = platform::win;

// The name carries no machine part, so both ends here mean a pipe on this machine.
constexpr const char* kPipe = "\\pipe\\IPCTEST";

// Each test runs once for every pipe kind given at the suite's instantiation, and GetParam() goes
// to both the listening and the opening end. connect_pair() does the whole handshake on one
// thread, which works because accepting does not block and a client can open the pipe before it is
// accepted. The tests then work on client_ and server_.
class PipeConnection : public ::testing::TestWithParam<uint16_t> {
 protected:
  // A listening instance, a client, and the accepted server end.
  void connect_pair() {
    uint16_t port = 0;
    ASSERT_EQ(ipc_listen(GetParam(), &listener_, kPipe, &port, 0), 0u);
    EXPECT_EQ(listener_.server_end, 1);
    IpcConnection nobody;
    // This has to come before the open: with no client yet, accepting returns at once with
    // ERROR_PIPE_LISTENING, and the same listener can still be asked again afterwards.
    EXPECT_EQ(ipc_accept(&listener_, &nobody), win::ERROR_PIPE_LISTENING);
    // A time-out of 0 gives a single attempt, so the listening instance must already exist at this
    // point.
    ASSERT_EQ(ipc_open(GetParam(), kPipe, 0, &client_, 0), 0u);
    EXPECT_EQ(client_.kind, GetParam());
    EXPECT_EQ(client_.server_end, 0);
    ASSERT_EQ(ipc_accept(&listener_, &server_), 0u);
    EXPECT_EQ(server_.kind, GetParam());
    EXPECT_EQ(server_.server_end, 1);
    // From here listener_ and server_ hold the same handle. The tests therefore close server_ and
    // leave listener_ alone; closing both would close one handle twice.
    EXPECT_EQ(server_.handle, listener_.handle) << "the accepted client takes over the instance";
  }

  ScratchFiles scratch_;
  IpcConnection listener_{}, client_{}, server_{};
};

TEST_P(PipeConnection, MessagesBothWays) {
  connect_pair();
  ASSERT_EQ(ipc_write(&client_, "hello", 5), 0u);
  ASSERT_EQ(ipc_write(&client_, "second", 6), 0u);
  char buffer[16] = {};
  // The count goes in as the room in the buffer and comes back as the bytes read. With room for 3
  // of the 5 bytes of "hello" the read gives "hel", and "lo" stays in the pipe for the next read.
  uint32_t count = 3;
  EXPECT_EQ(ipc_read(&server_, buffer, &count), win::ERROR_MORE_DATA) << "a short buffer takes the message's start";
  EXPECT_EQ(std::string(buffer, count), "hel");
  // The last read left the count at 3, so it must be set to the full room again before every read.
  count = sizeof buffer;
  EXPECT_EQ(ipc_read(&server_, buffer, &count), 0u);
  EXPECT_EQ(std::string(buffer, count), "lo");
  count = sizeof buffer;
  EXPECT_EQ(ipc_read(&server_, buffer, &count), 0u);
  EXPECT_EQ(std::string(buffer, count), "second") << "one read returns one message";

  ASSERT_EQ(ipc_write(&server_, "reply", 5), 0u);
  count = sizeof buffer;
  EXPECT_EQ(ipc_read(&client_, buffer, &count), 0u);
  EXPECT_EQ(std::string(buffer, count), "reply");

  uint16_t output = 0, input = 0;
  // connect_pair() listened with a buffer size of 0, which selects the default for both
  // directions.
  EXPECT_EQ(ipc_get_buffer_sizes(&server_, &output, &input), 0u);
  EXPECT_EQ(output, kPipeDefaultBufferSize);
  EXPECT_EQ(input, kPipeDefaultBufferSize);
  // A size the caller does not want may be passed as null.
  EXPECT_EQ(ipc_get_buffer_sizes(&client_, nullptr, &input), 0u);
  EXPECT_EQ(ipc_close(&client_), 0u);
  EXPECT_EQ(ipc_close(&server_), 0u);
}

TEST_P(PipeConnection, ClosingTheServerEndDisconnectsTheClient) {
  connect_pair();
  EXPECT_EQ(ipc_peek(&client_), 0u);
  ASSERT_EQ(ipc_write(&server_, "x", 1), 0u);
  EXPECT_EQ(ipc_peek(&client_), 1u) << "data waits";
  char buffer[4];
  uint32_t count = sizeof buffer;
  // The waiting byte is taken before the server closes, so the 1 that the later peek gives can
  // only come from the broken pipe and not from data.
  ASSERT_EQ(ipc_read(&client_, buffer, &count), 0u);

  EXPECT_EQ(ipc_close(&server_), 0u);
  EXPECT_EQ(ipc_peek(&client_), 1u) << "a broken pipe peeks as 1";
  count = sizeof buffer;
  // The end of the connection is no error here: the call returns 0 and only the count tells. A
  // reader that looks at the return value alone would go on forever.
  EXPECT_EQ(ipc_read(&client_, buffer, &count), 0u);
  EXPECT_EQ(count, 0u) << "a broken pipe reads as 0 bytes";
  EXPECT_EQ(ipc_close(&client_), 0u);
}

TEST_P(PipeConnection, ClosingTheClientEndOnlyCloses) {
  connect_pair();
  // The client's close does not release the server's end, which still has to be closed by its own
  // call below.
  EXPECT_EQ(ipc_close(&client_), 0u);
  EXPECT_EQ(ipc_peek(&server_), 1u);
  char buffer[4];
  uint32_t count = sizeof buffer;
  EXPECT_EQ(ipc_read(&server_, buffer, &count), 0u);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(ipc_close(&server_), 0u);
}

TEST_P(PipeConnection, AServerTakesOneClientPerInstance) {
  connect_pair();
  IpcConnection next_listener{}, second_client{}, second_server{};
  uint16_t port = 0;
  // The first client used up the only instance, so a second one is listened for under the same
  // name before the next client opens it. Its buffer size of 8192 is given explicitly and must
  // come back from the accepted end.
  ASSERT_EQ(ipc_listen(GetParam(), &next_listener, kPipe, &port, 8192), 0u);
  ASSERT_EQ(ipc_open(GetParam(), kPipe, 0, &second_client, 100), 0u);
  ASSERT_EQ(ipc_accept(&next_listener, &second_server), 0u);
  uint16_t output = 0;
  EXPECT_EQ(ipc_get_buffer_sizes(&second_server, &output, nullptr), 0u);
  EXPECT_EQ(output, 8192);
  // The second client writes first, against the order of connecting, so that a mix-up of the two
  // instances would show in the reads.
  ASSERT_EQ(ipc_write(&second_client, "two", 3), 0u);
  ASSERT_EQ(ipc_write(&client_, "one", 3), 0u);
  char buffer[8];
  uint32_t count = sizeof buffer;
  ASSERT_EQ(ipc_read(&second_server, buffer, &count), 0u);
  EXPECT_EQ(std::string(buffer, count), "two");
  count = sizeof buffer;
  ASSERT_EQ(ipc_read(&server_, buffer, &count), 0u);
  EXPECT_EQ(std::string(buffer, count), "one");
  // The two listeners are left out because their handles now belong to server_ and second_server.
  for (IpcConnection* c : {&client_, &second_client, &server_, &second_server}) EXPECT_EQ(ipc_close(c), 0u);
}

TEST_P(PipeConnection, TransactionsWriteOneMessageAndReadOne) {
  connect_pair();
  // A transaction writes and then waits for the reply in the same call, so the answering side
  // needs a thread of its own. It serves two requests, one for each transaction below.
  std::thread server([this] {
    char request[32];
    for (int i = 0; i < 2; ++i) {
      uint32_t count = sizeof request;
      if (ipc_read(&server_, request, &count) != 0) return;
      std::string reply = "re:" + std::string(request, count);
      EXPECT_EQ(ipc_write(&server_, reply.data(), static_cast<uint32_t>(reply.size())), 0u);
    }
  });
  char reply[32];
  uint16_t reply_size = sizeof reply;
  EXPECT_EQ(ipc_pipe_transact(client_.handle, "ping", 4, reply, &reply_size), 0u);
  EXPECT_EQ(std::string(reply, reply_size), "re:ping");
  // The reply to "second" is "re:second", 9 bytes. With room for 4 the caller gets "re:s", a size
  // of 4 and ERROR_MORE_DATA.
  reply_size = 4;
  EXPECT_EQ(ipc_pipe_transact(client_.handle, "second", 6, reply, &reply_size), win::ERROR_MORE_DATA);
  EXPECT_EQ(std::string(reply, reply_size), "re:s") << "a reply cut to the buffer";
  server.join();
}

TEST(PipeCall, OpensTransactsAndCloses) {
  ScratchFiles scratch;
  IpcConnection listener{}, server{};
  uint16_t port = 0;
  ASSERT_EQ(ipc_listen(kIpcNamedPipe, &listener, "\\pipe\\CALL", &port, 0), 0u);
  std::thread serving([&] {
    // The client's open and this loop run side by side in no fixed order, so accepting is tried up
    // to 400 times, 5 ms apart, about two seconds in all.
    for (int i = 0; i < 400 && ipc_accept(&listener, &server) != 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    char request[16];
    uint32_t count = sizeof request;
    if (ipc_read(&server, request, &count) == 0) {
      EXPECT_EQ(ipc_write(&server, "answer", 6), 0u);
    }
  });
  char reply[16];
  uint32_t reply_size = sizeof reply;
  // One call opens the pipe, sends the request, takes the reply and closes again, so the client
  // side holds no connection record. Its reply size is 32 bits wide, while ipc_pipe_transact takes
  // 16.
  EXPECT_EQ(ipc_pipe_call("\\pipe\\CALL", "question", 8, reply, &reply_size, 1000), 0u);
  EXPECT_EQ(std::string(reply, reply_size), "answer");
  serving.join();
  // The server record is filled in by the thread, so it is used here only after the join.
  EXPECT_EQ(ipc_close(&server), 0u);
}

INSTANTIATE_TEST_SUITE_P(NamedAndLocal, PipeConnection, ::testing::Values(kIpcNamedPipe, kIpcLocal));

TEST(PipeOpen, AnAbsentServerIsTriedUntilTheTimeOut) {
  ScratchFiles scratch;
  // No listener has run in this scratch directory, so the test makes the pipe directory itself;
  // what is missing is then just the pipe's own file.
  ASSERT_EQ(mkdir((scratch.dir() + "/pipes").c_str(), 0700), 0);
  IpcConnection client;
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ipc_open(kIpcNamedPipe, "\\pipe\\NOBODY", 0, &client, 250), win::ERROR_FILE_NOT_FOUND);
  auto elapsed = std::chrono::steady_clock::now() - start;
  // Each failed attempt is followed by a pause, the last one too. The lower bound of 3 * 92 = 276
  // ms is thus above the 250 ms asked for: the time-out sets the number of attempts and is not a
  // limit on the time spent.
  EXPECT_GE(elapsed, std::chrono::milliseconds(3 * kPipeOpenPauseMs)) << "three attempts, 92 ms apart";
}

TEST(PipeOpen, NamesAreCompletedUnlessTheyNameAMachine) {
  EXPECT_EQ(ipc_pipe_full_name("\\pipe\\PKGQUOTE"), "\\\\.\\pipe\\PKGQUOTE");
  EXPECT_EQ(ipc_pipe_full_name("\\\\server\\pipe\\PKGQUOTE"), "\\\\server\\pipe\\PKGQUOTE");
  ScratchFiles scratch;
  IpcConnection client;
  // The name has a valid form, but its machine part is neither "." nor this host, so the open ends
  // with ERROR_BAD_NETPATH.
  EXPECT_EQ(ipc_open(kIpcNamedPipe, "\\\\faraway-host\\pipe\\PKGQUOTE", 0, &client, 0), win::ERROR_BAD_NETPATH)
      << "a pipe on another machine cannot be reached from here";
}

TEST(PipeOpen, SocketFilesAreForOwnerAndGroup) {
  ScratchFiles scratch;
  IpcConnection listener;
  uint16_t port = 0;
  ASSERT_EQ(ipc_listen(kIpcNamedPipe, &listener, "\\pipe\\MODES", &port, 0), 0u);
  struct stat st;
  // Listening creates both the "pipes" directory and the socket file, and the file name is the
  // pipe's name in lower case: MODES becomes "modes".
  ASSERT_EQ(stat((scratch.dir() + "/pipes/modes").c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also holds, leaving the permissions to compare.
  EXPECT_EQ(st.st_mode & 0777, 0660u);
  ASSERT_EQ(stat((scratch.dir() + "/pipes").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(ipc_pipe_close(listener.handle), 0u);
}

TEST(IpcConnectionLayer, UnknownKindsAreRefused) {
  IpcConnection connection;
  // The record starts with every byte set, so the zeros checked below must have been written by
  // the refused ipc_listen.
  std::memset(&connection, 0xAB, sizeof connection);
  uint16_t port = 0;
  EXPECT_EQ(ipc_listen(3, &connection, kPipe, &port, 0), kIpcUnavailable);
  EXPECT_EQ(connection.kind, 0) << "the output record is zero-filled";
  EXPECT_EQ(connection.handle, 0u);
  EXPECT_EQ(ipc_open(8, kPipe, 0, &connection, 0), kIpcUnavailable);
  EXPECT_EQ(ipc_startup(0, 0), kIpcUnavailable);
  EXPECT_EQ(ipc_startup(kIpcNamedPipe, 0), 0u);
  // The calls from here on take no kind argument and go by the one in the record, so an unknown
  // value there must be refused by each of them.
  connection.kind = 3;
  char buffer[4];
  uint32_t count = sizeof buffer;
  EXPECT_EQ(ipc_read(&connection, buffer, &count), kIpcUnavailable);
  EXPECT_EQ(ipc_write(&connection, buffer, 1), kIpcUnavailable);
  EXPECT_EQ(ipc_close(&connection), kIpcUnavailable);
  EXPECT_EQ(ipc_peek(&connection), kIpcUnavailable);
}

}  // namespace
