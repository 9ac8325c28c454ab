// The request handlers behind a test server on real connections: clients on sockets send START,
// ITEM, RATE, END, LIST, BAND, QUERY ITEM, VOID, UNBAND and DEL as token lists; each connection is
// served by the server framework's conversation, through its request gate (which BAND and UNBAND
// close); the server's numbers come from a stand-in of the shipping server on a named pipe, asked
// with the handlers' own exchange.
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "foundation/ipc/ipc_connection.h"
#include "foundation/server/server_threads.h"
#include "foundation/tm/tm_request_listings.h"
#include "foundation/tm/tm_request_lists.h"
#include "foundation/tm/tm_request_numbers.h"
#include "foundation/tm/tm_request_query.h"
#include "foundation/tm/tm_request_shipments.h"
#include "foundation/ipc/token_stubs.h"
#include "platform/win_errors.h"
#include "scratch_files.h"
#include "tm_request_fixture.h"

namespace tm_test {
namespace {

using namespace foundation;

// Runs the handlers end to end. A Client writes a token request to a socket; an Acceptor gives the
// connection a thread of its own, where srv_serve_client calls handle, which passes the request to
// dispatch with that connection's chain. dispatch picks the handler by the request's first items,
// and the status comes back as the reply's CODE. A second Acceptor plays the shipping server on a
// pipe, which START asks for list numbers. Shutdown depends on order: a served thread ends when
// its peer has closed, so connections are closed before their Acceptor is stopped.
constexpr int16_t kVerbBand = 2, kVerbItem = 6, kVerbList = 8, kVerbRate = 11, kVerbStart = 13, kVerbVoid = 22,
                  kVerbDelete = 43, kVerbQuery = 158, kVerbEnd = 246, kVerbUnband = 312;
constexpr const char* kHubPipe = "\\pipe\\TMHUB";

// Accepts connections until stopped, each served on a thread of its own.
class Acceptor {
 public:
  // The Acceptor takes over the listener and closes it in stop. With pipe set, the listener is
  // renewed after an accept; serve may run on several threads at once.
  template <typename Serve>
  void start(IpcConnection listener, bool pipe, Serve serve) {
    listener_ = listener;
    thread_ = std::thread([this, pipe, serve] {
      while (!stop_) {
        IpcConnection accepted{};
        const uint32_t error = ipc_accept(&listener_, &accepted);
        // Neither code is a failure: nobody has connected yet. The short sleep brings the loop
        // back to stop_, so stop() is not left waiting for a client. Other errors end the
        // accepting.
        if (error == platform::win::ERROR_PIPE_LISTENING || error == platform::win::WSAEWOULDBLOCK) {
          std::this_thread::sleep_for(std::chrono::milliseconds(2));
          continue;
        }
        if (error != 0) break;
        // With a named pipe the listening instance becomes the connection, so a new one is needed
        // before the next client can get in.
        if (pipe) {
          uint16_t port = 0;
          EXPECT_EQ(ipc_listen(kIpcNamedPipe, &listener_, kHubPipe, &port, 0), 0u);
        }
        std::lock_guard<std::mutex> hold(mutex_);
        // The connection is captured by value because the loop's own variable ends with this turn,
        // while the thread goes on using it and closes it.
        served_.emplace_back([serve, accepted]() mutable {
          serve(accepted);
          ipc_close(&accepted);
        });
      }
    });
  }
  void stop() {
    stop_ = true;
    // The accept thread goes first, so that no thread is added while the others are joined. Those
    // joins wait until the peers have closed their ends, and the listener is closed last, when
    // nobody accepts on it any more.
    if (thread_.joinable()) thread_.join();
    std::lock_guard<std::mutex> hold(mutex_);
    for (std::thread& t : served_) t.join();
    ipc_close(&listener_);
  }

 private:
  IpcConnection listener_{};
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::vector<std::thread> served_;
};

// Reads requests and writes replies on one connection until the peer goes.
template <typename Handle>
void converse(IpcConnection& connection, Handle handle) {
  for (;;) {
    // Both token lists are new on each turn, so nothing from one request reaches the next reply.
    Tokens request, reply;
    if (tok_ipc_read(request, &connection) != 0) return;
    handle(request, reply);
    if (tok_ipc_write(reply, &connection) != 0) return;
  }
}

class TmServer : public RequestTest {
 protected:
  void SetUp() override {
    RequestTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(ipc_startup(kIpcSocket, 0), 0u);
    // The shipping server's stand-in draws numbers from 1000.
    IpcConnection hub_listener{};
    uint16_t no_port = 0;
    ASSERT_EQ(ipc_listen(kIpcNamedPipe, &hub_listener, kHubPipe, &no_port, 0), 0u);
    hub_.start(hub_listener, true, [](IpcConnection& connection) {
      converse(connection, [](Tokens& request, Tokens& reply) { NumberServer::exchange(nullptr, request, reply); });
    });
    ASSERT_EQ(ipc_open(kIpcNamedPipe, kHubPipe, 0, &hub_connection_, 2000), 0u);
    trn_set_server_hooks(TrnServerHooks{});  // the framework's gate and worker pool
    IpcConnection listener{};
    // Port 0 lets the system choose a free port, which comes back in port_ for the clients.
    ASSERT_EQ(ipc_listen(kIpcSocket, &listener, nullptr, &port_, 0), 0u);
    server_.start(listener, false, [this](IpcConnection& connection) {
      // The conversation lives on the served thread's stack as long as the connection does: its
      // open lists go with it, and two clients may use the same list id. The counter is atomic
      // because these threads run side by side.
      Conversation conversation{this, {}};
      srv_serve_client(&connection, ++connections_, handle, &conversation);
    });
  }
  void TearDown() override {
    // By now the test's clients have been destroyed, so the served threads can end. The hub's
    // connection must be closed before hub_.stop(), which would otherwise wait for a thread still
    // reading from it.
    server_.stop();
    ipc_close(&hub_connection_);
    hub_.stop();
    ipc_cleanup(kIpcSocket);
    RequestTest::TearDown();
  }

  struct Conversation {
    TmServer* server;
    ShipmentListChain chain;  // the connection's open lists
  };
  static int16_t handle(TokenList* request, TokenList* reply, uint32_t, void* user) {
    auto* conversation = static_cast<Conversation*>(user);
    return static_cast<int16_t>(conversation->server->dispatch(request, reply, conversation->chain));
  }

  uint16_t dispatch(TokenList* request, TokenList* reply, ShipmentListChain& chain) {
    const char* text = nullptr;
    const int16_t verb = trn_tokens::item_at(request, 0, &text);
    const int16_t object = trn_tokens::item_at(request, 1, &text);
    // This starting value answers unknown verbs, and also a LIST or QUERY whose object is not
    // handled below.
    uint16_t status = kTrnInvalidCommand;
    TrnCarrierCallbacks carrier = carrier_.callbacks();
    // Held for the whole request, so connections also take turns on the transactions file and on
    // the one hub connection, where requests and answers must not mix.
    std::lock_guard<std::mutex> one_carrier(carrier_mutex_);  // the fake carrier keeps no state per call
    switch (verb) {
      case kVerbStart:
        status = trn_start_list(request, reply, chain, 620, nullptr, &hub_connection_);
        break;
      case kVerbItem: {
        int32_t list_id = 0, msn = 0, day = 0;
        ShipmentList* list = trn_tokens::long_value(request, trn_tokens::kListId, 0, 0, list_id)
                                 ? trn_find_list(chain, list_id)
                                 : nullptr;
        // Answers an ITEM without a list id, with an unknown one, or without an MSN.
        status = kTrnInvalidShipmentId;
        if (list && trn_tokens::long_value(request, trn_tokens::kMsn, 0, 0, msn)) {
          trn_tokens::long_value(request, trn_tokens::kShipDate, 0, 0, day);
          // The ship date holds the day in its upper 16 bits, so shifting kDay << 16 down by 16
          // gives kDay.
          status = trn_list_add_package(*list, shipment(msn, kShipper, static_cast<int16_t>(day >> 16)), carrier);
        }
        break;
      }
      case kVerbRate:
        status = trn_rate_list(request, reply, chain, carrier);
        break;
      case kVerbEnd:
        status = trn_end_list(request, reply, chain, trans_, carrier);
        break;
      case kVerbBand:
        status = trn_process(request, reply, place_, kShipper, carrier, kTrnCloseOutAlone);
        break;
      case kVerbList:
        if (object == kVerbBand) status = trn_list_bands(trans_, kShipper, -1, reply);
        if (object == kVerbUnband) {
          TrnCloseOutSelection selection;
          selection.carrier = place_.carrier;
          selection.shipper = kShipper;
          status = trn_list_unbanded(selection, place_.directory, ups_types(), false, reply);
        }
        break;
      case kVerbQuery:
        if (object == kVerbItem) status = trn_query_item(request, reply, trans_, rows_, place_.directory, ups_types());
        break;
      case kVerbVoid:
        status = trn_void_record(request, trans_, nullptr);
        break;
      case kVerbUnband:
        status = trn_unband(request, place_, nullptr);
        break;
      case kVerbDelete:
        status = trn_delete_id_files(request, place_.directory);
        break;
      default:
        break;
    }
    return status;
  }

  // A client on its own connection.
  class Client {
   public:
    // EXPECT is used because a fatal assertion contains a return and does not compile in a
    // constructor.
    explicit Client(uint16_t port) { EXPECT_EQ(ipc_open(kIpcSocket, "127.0.0.1", port, &connection_, 2000), 0u); }
    // Closing ends the conversation on the server's side; without it server_.stop() would keep
    // waiting for the served thread.
    ~Client() { ipc_close(&connection_); }
    // Sends the request; the reply's CODE.
    int32_t send(Tokens& request, Tokens& reply) {
      // -1 marks a broken connection, as opposed to a status from a handler.
      if (tok_ipc_write(request, &connection_) != 0 || tok_ipc_read(reply, &connection_) != 0) return -1;
      return reply.get_number(kTokenCode);
    }

   private:
    IpcConnection connection_{};
  };

  int32_t add_item(Client& client, int32_t list_id, int32_t msn, uint32_t date = kDate) {
    Tokens request, reply;
    request.verb(kVerbItem).number(trn_tokens::kListId, list_id).number(trn_tokens::kMsn, msn);
    request.number(trn_tokens::kShipDate, static_cast<int32_t>(date));
    return client.send(request, reply);
  }
  // START, ITEM for each MSN, END of a MANIFEST list with the given id (0: the hub's number).
  int32_t manifest(Client& client, int32_t list_id, std::initializer_list<int32_t> msns, uint32_t date = kDate) {
    Tokens start, started, end, ended;
    start.verb(kVerbStart).flag(trn_tokens::kManifest, true);
    if (list_id != 0) start.number(trn_tokens::kListId, list_id);
    EXPECT_EQ(client.send(start, started), 0);
    // The id is taken from the reply, since with a list_id of 0 the hub has chosen it.
    const int32_t id = started.get_number(trn_tokens::kListId);
    for (int32_t msn : msns) EXPECT_EQ(add_item(client, id, msn, date), 0);
    end.verb(kVerbEnd).number(trn_tokens::kListId, id);
    EXPECT_EQ(client.send(end, ended), 0);
    return id;
  }

  std::vector<FieldRow> rows_{field_row(256, 12, 4, 14, false), field_row(80, 24, 4, 14, false), FieldRow{}};
  ScratchFiles environment_;  // pipes in a directory of the test's own
  Acceptor hub_, server_;
  IpcConnection hub_connection_{};
  uint16_t port_ = 0;
  std::atomic<uint32_t> connections_{0};
  std::mutex carrier_mutex_;
};

TEST_F(TmServer, ShipmentsGoThroughTheirWholeDayOverConnections) {
  Client client(port_);
  const int32_t before = NumberServer::numbers().count(kTrnNumberMli) ? NumberServer::numbers()[kTrnNumberMli] : 999;
  Tokens start, started;
  start.verb(kVerbStart).flag(trn_tokens::kManifest, true);
  ASSERT_EQ(client.send(start, started), 0);
  const int32_t list_id = started.get_number(trn_tokens::kListId);
  EXPECT_EQ(list_id, before + 1) << "the MLI of a MANIFEST list comes from the shipping server";
  for (int32_t msn : {1, 2, 3}) ASSERT_EQ(add_item(client, list_id, msn), 0);
  Tokens rate, rated;
  rate.verb(kVerbRate).number(trn_tokens::kListId, list_id);
  ASSERT_EQ(client.send(rate, rated), 0);
  EXPECT_EQ(rated.get_number(kTotalToken, 0, 2), 3 * 2100);
  Tokens end, ended;
  end.verb(kVerbEnd).number(trn_tokens::kListId, list_id);
  ASSERT_EQ(client.send(end, ended), 0);
  // Adding 1 << 16 to kDate gives the next day, and the given id 77 needs no number from the hub.
  manifest(client, 77, {4}, kDate + (1 << 16));

  Tokens list_bands, bands;
  list_bands.verb(kVerbList).verb(kVerbBand);
  ASSERT_EQ(client.send(list_bands, bands), 0);
  ASSERT_EQ(bands.count(trn_tokens::kId), 2u);
  // The newest day comes first, so shipment 4's day is entry 0 and kDate is entry 1.
  EXPECT_EQ(bands.get_number(trn_tokens::kId, 1), static_cast<int32_t>(kDate));

  Tokens band, banded;
  // Closes out kDate alone, for 3 * 2100 = 6300, while 4 stays in the transactions file to be
  // voided below.
  band.verb(kVerbBand).number(trn_tokens::kId, kDate);
  ASSERT_EQ(client.send(band, banded), 0);
  EXPECT_EQ(banded.get_number(kTotalToken, 0, 2), 3 * 2100);
  const std::string close_out = banded.get_text(trn_tokens::kId);

  Tokens list_unband, unbandable;
  list_unband.verb(kVerbList).verb(kVerbUnband);
  ASSERT_EQ(client.send(list_unband, unbandable), 0);
  ASSERT_EQ(unbandable.count(trn_tokens::kId), 1u);
  EXPECT_EQ(unbandable.get_text(trn_tokens::kId), close_out);

  Tokens query, found;
  query.verb(kVerbQuery).verb(kVerbItem).text(trn_tokens::kFileName, close_out.c_str()).number(80, kDate);
  query.number(trn_tokens::kId, 256);
  ASSERT_EQ(client.send(query, found), 0);
  EXPECT_EQ(found.count(256), 3u);

  Tokens void_request, voided, again;
  void_request.verb(kVerbVoid).number(trn_tokens::kId, 4);
  EXPECT_EQ(client.send(void_request, voided), 0);
  EXPECT_EQ(client.send(void_request, again), kTrnUnknownPackage);
  EXPECT_EQ(again.get_text(kTokenMessage), "Unknown package");

  Tokens refused, refusal;
  // A path outside the shipping directory is answered as a missing file.
  refused.verb(kVerbUnband).text(trn_tokens::kId, "/etc/passwd");
  EXPECT_EQ(client.send(refused, refusal), kTrnFileMissing);
  Tokens unband, unbanded;
  unband.verb(kVerbUnband).text(trn_tokens::kId, close_out.c_str());
  ASSERT_EQ(client.send(unband, unbanded), 0);
  // UNBAND puts the three shipments back; 4 does not return, as it was voided.
  EXPECT_EQ(in_trans(), (std::set<int32_t>{1, 2, 3}));

  Tokens delete_request, deleted;
  // The request also names the transactions file, which must survive the refusal.
  delete_request.verb(kVerbDelete).text(trn_tokens::kId, close_out.c_str()).text(trn_tokens::kId, trans().c_str());
  EXPECT_EQ(client.send(delete_request, deleted), kTrnFileMissing);
  EXPECT_TRUE(std::filesystem::exists(trans()));
}

TEST_F(TmServer, ClientsAtOnceKeepTheirOwnLists) {
  constexpr int kClients = 4, kEach = 10;
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([this, c] {
      Client client(port_);
      // The same list id on every connection: each connection has its own chain.
      Tokens start, started;
      start.verb(kVerbStart).flag(trn_tokens::kManifest, true).number(trn_tokens::kListId, 5);
      EXPECT_EQ(client.send(start, started), 0);
      // The MSNs must differ between clients, since a duplicate would make an END fail: client 0
      // sends 1 to 10, client 3 sends 301 to 310.
      for (int i = 1; i <= kEach; ++i) EXPECT_EQ(add_item(client, 5, c * 100 + i), 0);
      Tokens end, ended;
      end.verb(kVerbEnd).number(trn_tokens::kListId, 5);
      EXPECT_EQ(client.send(end, ended), 0);
    });
  }
  for (std::thread& t : clients) t.join();
  // Expects 4 * 10 = 40 shipments, counted after the joins so that no END is still writing.
  EXPECT_EQ(in_trans().size(), static_cast<size_t>(kClients * kEach));
  Client client(port_);
  Tokens unknown, reply;
  unknown.verb(kVerbEnd).number(trn_tokens::kListId, 5);
  EXPECT_EQ(client.send(unknown, reply), kTrnInvalidShipmentId) << "a new connection has no lists";
}

}  // namespace
}  // namespace tm_test
