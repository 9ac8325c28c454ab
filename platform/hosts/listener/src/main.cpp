// announce_listener: stands in for the announcement listener program (64). It registers with the
// shipping server through DRAVENPO (which reads -s and -a from this command line), then asks
// START ANNOUNCE again and again; each entry of a reply (an ID, and a DATA for one with text)
// is posted to the servers of this machine. It ends when the server goes or on SIGTERM/SIGINT.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "local_announcer.h"
#include "platform/hosts/hub_registration.h"
#include "platform/hosts/token_frames.h"

namespace {

constexpr int16_t kListenerProgram = 64;
constexpr int16_t kStart = 13, kAnnounce = 298, kId = 118, kData = 153;

std::atomic<bool> g_stop{false};

void on_stop(int) { g_stop = true; }

void catch_stop() {
  struct sigaction action = {};
  action.sa_handler = on_stop;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

void post(platform::hosts::LocalAnnouncer& announcer, int16_t kind, const std::string* text) {
  const int reached = announcer.post(static_cast<uint32_t>(kind), text);
  std::fprintf(stderr, "announce_listener: posted %hd \"%s\" to %d server(s)\n", kind,
               text != nullptr ? text->c_str() : "", reached);
}

// Posts the entries of one reply in their order.
void post_entries(platform::hosts::LocalAnnouncer& announcer, const platform::hosts::TokenItems& items) {
  bool open = false;
  int16_t kind = 0;
  for (const auto& [id, text] : items) {
    if (id == kData && open) {
      post(announcer, kind, &text);
      open = false;
    } else if (id == kId) {
      if (open) post(announcer, kind, nullptr);
      kind = static_cast<int16_t>(std::atoi(text.c_str()));
      open = true;
    }
  }
  if (open) post(announcer, kind, nullptr);
}

}  // namespace

int main() {
  catch_stop();
  platform::hosts::FrameLink link;
  std::string message;
  if (!platform::hosts::register_with_hub(kListenerProgram, &link, &message)) {
    std::fprintf(stderr, "announce_listener: %s\n", message.c_str());
    return 1;
  }
  std::fprintf(stderr, "announce_listener: registered with the shipping server\n");
  platform::hosts::LocalAnnouncer announcer;
  const std::string ask = platform::hosts::encode_items({{kStart, ""}, {kAnnounce, ""}});
  std::string reply;
  while (!g_stop && link.write(ask) && link.read(&reply, &g_stop)) {
    platform::hosts::TokenItems items;
    if (!platform::hosts::decode_items(reply, &items)) break;
    post_entries(announcer, items);
  }
  link.close();
  std::fprintf(stderr, "announce_listener: %s\n", g_stop ? "stopped" : "the shipping server has gone");
  return 0;
}
