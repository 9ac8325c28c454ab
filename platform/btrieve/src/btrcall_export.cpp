// WBTRV32's one export. Nothing thrown inside the engine crosses it.
#include "btrieve/btrieve.h"
#include "engine.h"
#include "platform/export.h"

// Forwards each call unchanged to the process-wide engine, which runs calls one at a time under
// its mutex, and returns its status; an exception becomes kIoError.
extern "C" API_EXPORT int16_t BTRCALL(uint16_t operation, void* position_block, void* data, uint32_t* data_length,
                                      void* key, uint8_t key_length, int8_t key_number) {
  try {
    return btrieve::Engine::instance().call(operation, position_block, data, data_length, key, key_length,
                                            key_number);
  } catch (...) {
    return btrieve::kIoError;
  }
}
