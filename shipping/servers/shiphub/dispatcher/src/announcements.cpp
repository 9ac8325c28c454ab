#include "announcements.h"

#include <strings.h>

#include <algorithm>

#include "foundation/base/error_table.h"
#include "foundation/ipc/token_stubs.h"
#include "foundation/server/server_log.h"
#include "foundation/server/server_threads.h"
#include "hub_tokens.h"
#include "kmrtoken/token_ids.h"

namespace shiphub {
namespace {

bool reaches(const std::string& machine, const std::vector<std::string>& machines) {
  if (machines.empty()) return true;
  for (const std::string& wanted : machines) {
    if (wanted.find_first_not_of(' ') == std::string::npos) return true;
    if (strcasecmp(wanted.c_str(), machine.c_str()) == 0) return true;
  }
  return false;
}

void add_entry(TokenList* list, const Announcement& entry) {
  add_short(list, TOKEN_ID, entry.kind);
  if (entry.has_text) add_text(list, TOKEN_DATA, entry.text);
}

}  // namespace

void Announcements::start() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (thread_.joinable()) return;
  stopping_ = false;
  thread_ = std::thread([this] { deliver(); });
}

void Announcements::stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void Announcements::add_listener(HubConnection& connection, const std::string& machine) {
  std::lock_guard<std::mutex> lock(mutex_);
  connection.listener = true;
  connection.listener_machine = machine;
  if (std::find(listeners_.begin(), listeners_.end(), &connection) == listeners_.end()) {
    listeners_.push_back(&connection);
  }
}

void Announcements::forget(HubConnection& connection) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::erase(listeners_, &connection);
  connection.listener = false;
  connection.waiting = false;
  connection.queue.clear();
}

void Announcements::stop_waiting(HubConnection& connection) {
  std::lock_guard<std::mutex> lock(mutex_);
  connection.waiting = false;
}

int Announcements::broadcast(int16_t kind, bool has_text, const std::string& text,
                             const std::vector<std::string>& machines) {
  int reached = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (HubConnection* listener : listeners_) {
      if (!reaches(listener->listener_machine, machines)) continue;
      listener->queue.push_back(Announcement{kind, has_text, text});
      ++reached;
    }
  }
  wake_.notify_all();
  return reached;
}

bool Announcements::hand_over(HubConnection& connection, TokenList* reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (connection.queue.empty()) {
    connection.waiting = true;
    return false;
  }
  for (const Announcement& entry : connection.queue) add_entry(reply, entry);
  connection.queue.clear();
  return true;
}

bool Announcements::write_entry(HubConnection& connection, const Announcement& entry) {
  TokenList* list = foundation::tok_init_instance();
  if (list == nullptr) return false;
  add_entry(list, entry);
  add_short(list, foundation::kTokenCode, 0);
  add_text(list, foundation::kTokenMessage, foundation::err_text(0));
  const bool written = foundation::tok_ipc_write(list, &connection.server->connection) == 0;
  foundation::tok_dispose_instance(list);
  return written;
}

void Announcements::deliver() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] {
      return stopping_ || std::any_of(listeners_.begin(), listeners_.end(), [](const HubConnection* listener) {
               return listener->waiting && !listener->queue.empty();
             });
    });
    if (stopping_) return;
    for (HubConnection* listener : listeners_) {
      if (!listener->waiting || listener->queue.empty()) continue;
      // Written under the lock, so that the connection is neither released nor asked again
      // while its reply goes out.
      listener->waiting = false;
      const Announcement entry = listener->queue.front();
      listener->queue.pop_front();
      if (!write_entry(*listener, entry)) {
        foundation::srv_logf(foundation::kLogError, "Unable to Write: Thread %u", listener->number);
      }
    }
  }
}

Announcements& announcements() {
  static Announcements* held = new Announcements;  // connections are released until the end
  return *held;
}

}  // namespace shiphub
