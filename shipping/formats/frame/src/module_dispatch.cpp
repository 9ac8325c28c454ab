// The table-driven answer to a module's messages.
#include "formats/frame/module_dispatch.h"

#include "formats/frame/frame_status.h"

namespace fmtframe {
namespace {

// Answers a message for a module from its table. The list, validate, build, output and free
// messages go to the module's own handlers, and a handler left null counts as success. The
// describing messages are answered from the table's data, and the init message goes to the frame's
// own initialisation.
int16_t run(ModuleHandler handler, const ModuleCall& call) { return handler != nullptr ? handler(call) : 0; }

}  // namespace

int16_t frame_dispatch(const ModuleDispatch& module, int16_t message, TokenList* request, TokenList* reply,
                       void** slot, void* host_data) {
  // The handlers see the host data under its type, while frame_init below takes the pointer as it
  // came.
  const ModuleCall call{module.variant, request, reply, slot, static_cast<const foundation::FormatHostData*>(host_data)};
  switch (message) {
    case foundation::FMT_LIST:
      return run(module.list, call);
    case foundation::FMT_VALIDATE:
      return run(module.validate, call);
    case foundation::FMT_BUILD:
      return run(module.build, call);
    case foundation::FMT_OUTPUT:
      return run(module.output, call);
    case foundation::FMT_FREE:
      return run(module.free, call);
    case foundation::FMT_DESCRIBE:
      frame_describe(reply, module.document);
      return 0;
    case foundation::FMT_STOCKS:
      frame_add_stocks(reply, module.stocks);
      return 0;
    case foundation::FMT_VARIANT:
      frame_add_variant(reply, module.variant_name);
      return 0;
    case foundation::FMT_INIT:
      return frame_init(host_data, module.init_order);
    default:
      // An unknown message gets a status, unlike a known one whose handler is null, which returns
      // 0.
      return kStatusInvalidCommand;
  }
}

}  // namespace fmtframe
