#include "local_announcer.h"

#include <dirent.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/atom.h"
#include "platform/ipc.h"
#include "platform/shared_memory.h"

namespace platform::hosts {
namespace {

constexpr const char* kAtomName = "KESMOOR_ANNOUNCE";
constexpr const char* kSocketPrefix = ".announce-";
constexpr size_t kTextSize = 2049;

void put32(uint8_t* out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

int send_to_servers(const uint8_t (&datagram)[12]) {
  const std::string directory = pipe_directory();
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return 0;
  int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  int reached = 0;
  while (dirent* entry = fd >= 0 ? ::readdir(dir) : nullptr) {
    if (std::strncmp(entry->d_name, kSocketPrefix, std::strlen(kSocketPrefix)) != 0) continue;
    const std::string path = directory + "/" + entry->d_name;
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) continue;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    if (::sendto(fd, datagram, sizeof datagram, 0, reinterpret_cast<const sockaddr*>(&address), sizeof address) ==
        static_cast<ssize_t>(sizeof datagram)) {
      ++reached;
    }
  }
  if (fd >= 0) ::close(fd);
  ::closedir(dir);
  return reached;
}

}  // namespace

LocalAnnouncer::LocalAnnouncer() {
  atom_ = global_find_atom(kAtomName);
  if (atom_ == 0) atom_ = global_add_atom(kAtomName);  // before any server: they find the same
}

LocalAnnouncer::~LocalAnnouncer() = default;

int LocalAnnouncer::post(uint32_t kind, const std::string* text) {
  uint32_t number = 0;
  if (text != nullptr) {
    const uint32_t slot = next_++ % kKeptTexts;
    number = slot + 1;
    char name[48];
    std::snprintf(name, sizeof name, "%s%u", kAtomName, number);
    long error = 0;
    texts_[slot] = FileMapping::create(name, kTextSize, &error);
    MappedView view = texts_[slot] ? texts_[slot]->map() : MappedView();
    if (!view) return -1;
    const size_t length = text->size() < kTextSize - 1 ? text->size() : kTextSize - 1;
    std::memcpy(view.data(), text->data(), length);
    static_cast<char*>(view.data())[length] = '\0';
  }
  uint8_t datagram[12];
  put32(datagram, atom_);
  put32(datagram + 4, kind);
  put32(datagram + 8, number);
  return send_to_servers(datagram);
}

}  // namespace platform::hosts
