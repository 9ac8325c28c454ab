// The frame channels of the transports: a bare pipe handle, and a connection of any kind.
#pragma once

#include <cstdint>

#include "foundation/ipc/ipc_connection.h"
#include "foundation/ipc/ipc_frame.h"

namespace foundation {

// Blocking reads and writes on a pipe handle; more data (234) is no error.
class PipeFrameChannel final : public FrameChannel {
 public:
  explicit PipeFrameChannel(uint32_t handle) : handle_(handle) {}
  [[nodiscard]] uint32_t read(void* buffer, uint32_t size, uint32_t* got) override;
  [[nodiscard]] uint32_t write(const void* buffer, uint32_t size) override;
  bool read_goes_on(uint32_t error) const override;
  bool read_means_closed(uint32_t error) const override;
  bool takes_whole_messages() const override { return true; }
  [[nodiscard]] uint32_t read_whole(void* buffer, uint32_t size, uint32_t* got) override;
  [[nodiscard]] uint32_t read_whole_split(void* buffer, uint32_t size, void* overflow, uint32_t overflow_size, uint32_t* got) override;
  // The pipe's buffer sizes, the pieces its frames move in: 0 or the error. A pipe that
  // reports 0 moves pieces of the default size.
  [[nodiscard]] uint32_t chunk_sizes(uint32_t* output_size, uint32_t* input_size) const;

 private:
  uint32_t handle_;
};

// ipc_read and ipc_write on the connection: more data is no error on pipe kinds, a reset
// socket while the length is read means the peer has gone, and a socket reads ahead where the
// socket library takes bytes back.
class ConnectionFrameChannel final : public FrameChannel {
 public:
  explicit ConnectionFrameChannel(IpcConnection* connection) : connection_(connection) {}
  [[nodiscard]] uint32_t read(void* buffer, uint32_t size, uint32_t* got) override;
  [[nodiscard]] uint32_t write(const void* buffer, uint32_t size) override;
  bool read_goes_on(uint32_t error) const override;
  bool read_means_closed(uint32_t error) const override;
  bool takes_whole_messages() const override;
  [[nodiscard]] uint32_t read_whole(void* buffer, uint32_t size, uint32_t* got) override;
  [[nodiscard]] uint32_t read_whole_split(void* buffer, uint32_t size, void* overflow, uint32_t overflow_size, uint32_t* got) override;
  [[nodiscard]] uint32_t read_ahead(void* buffer, uint32_t size, uint32_t due, uint32_t* got) override;
  [[nodiscard]] uint32_t give_back(const void* bytes, uint32_t size) override;

 private:
  IpcConnection* connection_;
};

}  // namespace foundation
