// Running a component on an order file.
#include "orderpipe/runner.h"

#include <cstdio>

#include "orderpipe/component_host.h"
#include "txserver/object_context.h"

namespace orderpipe {

bool RunComponent(const RunOptions& options, const OrderFile& file, RunOutcome* outcome, std::string* error) {
  ComponentHost host;
  if (!host.Create(options.module_path, options.clsid, error)) return false;
  for (const auto& [name, value] : file.component) {
    if (const HRESULT hr = host.SetProperty(name, value); FAILED(hr)) {
      char code[16];
      std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
      *error = "the component refused the setting " + name + " (" + code + ")";
      return false;
    }
  }
  ComPtr<Dictionary> order = MakeOrderForm(file.order);
  ComPtr<Dictionary> context = MakePipelineContext(file.messages);
  if (!order || !context) {
    *error = "out of memory";
    return false;
  }
  if (options.in_transaction) TxServerEnterTransaction();
  outcome->result = host.Execute(order.get(), context.get(), &outcome->error_level);
  if (options.in_transaction) {
    txserver::TxVotes votes{};
    TxServerVotes(&votes);
    TxServerLeaveTransaction();
    outcome->complete_votes = votes.complete;
    outcome->abort_votes = votes.abort;
  }
  outcome->order = std::move(order);
  return true;
}

std::string FormatOutcome(const RunOutcome& outcome, bool in_transaction) {
  char line[96];
  std::snprintf(line, sizeof line, "result=0x%08X\nerror_level=%d\n", static_cast<unsigned>(outcome.result),
                static_cast<int>(outcome.error_level));
  std::string text = line;
  if (in_transaction) {
    std::snprintf(line, sizeof line, "votes=complete %d, abort %d\n", static_cast<int>(outcome.complete_votes),
                  static_cast<int>(outcome.abort_votes));
    text += line;
  }
  if (outcome.order) text += "[order]\n" + FormatOrderForm(*outcome.order.get());
  return text;
}

}  // namespace orderpipe
