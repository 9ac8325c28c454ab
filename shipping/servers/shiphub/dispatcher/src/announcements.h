// Announcements to the registered listeners (program 64): a broadcast queues one entry for every
// listener, or for those on the machines named, and wakes the delivery thread. A listener asks
// with START ANNOUNCE: it gets what is queued at once, or, when nothing is, no answer until the
// delivery thread writes the next entry as the reply (ID, DATA, CODE 0 and its text). Only one
// writer ever has a listener's connection: the framework while a request is answered, the
// delivery thread while the listener waits.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "shiphub/dispatcher/hub_connection.h"

struct TokenList;

namespace shiphub {

class Announcements {
 public:
  void start();
  void stop();

  void add_listener(HubConnection& connection, const std::string& machine);
  // A released connection: it is no listener and gets nothing more.
  void forget(HubConnection& connection);
  void stop_waiting(HubConnection& connection);

  // Queues the entry for the listeners (on the machines given; none or a blank one: all) and
  // wakes the delivery thread; the number of listeners reached.
  int broadcast(int16_t kind, bool has_text, const std::string& text, const std::vector<std::string>& machines);

  // START ANNOUNCE: adds the queued entries to the reply (ID, and DATA for an entry with text)
  // and true; false when none is queued, the connection then waiting for the delivery thread.
  [[nodiscard]] bool hand_over(HubConnection& connection, TokenList* reply);

 private:
  void deliver();
  [[nodiscard]] static bool write_entry(HubConnection& connection, const Announcement& entry);

  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
  std::vector<HubConnection*> listeners_;
};

Announcements& announcements();

}  // namespace shiphub
