// The automation client stand-in (see CMakeLists.txt).
#include <cstdio>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/com/activation.h"
#include "platform/com/ansi.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"
#include "platform/module.h"

using namespace platform::com;

namespace {

std::vector<Variant> parse_arguments(std::istringstream& line) {
  std::vector<Variant> args;
  std::string word;
  while (line >> word) {
    if (word.rfind("i:", 0) == 0) {
      args.push_back(Variant::i4(std::stol(word.substr(2))));
    } else if (word.rfind("b:", 0) == 0) {
      args.push_back(Variant::boolean(word.substr(2) == "true"));
    } else if (word.rfind("s:", 0) == 0) {
      std::string rest;
      std::getline(line, rest);
      args.push_back(Variant::ansi(word.substr(2) + rest));
    }
  }
  return args;
}

std::string shown(const VARIANT& v) {
  Variant text;
  if (v.vt == VT_EMPTY) return "(empty)";
  if (FAILED(VariantChangeType(&text, &v, VARIANT_ALPHABOOL, VT_BSTR))) return "(object)";
  std::string out = ansi_from_bstr(text.bstrVal);
  while (!out.empty() && out.back() == '\n') out.pop_back();  // lines each end with one
  std::string printable;
  for (const char c : out) printable += c == '\n' ? std::string("\n    ") : c == '\xd7' ? std::string("|") : std::string(1, c);
  return printable;
}

void invoke(IDispatch* object, const std::string& member, WORD kind, std::vector<Variant> args) {
  const std::u16string wide = ansi_to_wide(member);
  LPOLESTR names[] = {const_cast<LPOLESTR>(reinterpret_cast<LPCOLESTR>(wide.c_str()))};
  DISPID id = 0;
  if (FAILED(object->GetIDsOfNames(IID_NULL, names, 1, 0, &id))) {
    std::printf("  %s: no such member\n", member.c_str());
    return;
  }
  std::vector<VARIANT> reversed(args.rbegin(), args.rend());
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS params{reversed.data(), kind == DISPATCH_PROPERTYPUT ? &put : nullptr,
                    static_cast<UINT>(reversed.size()), kind == DISPATCH_PROPERTYPUT ? 1u : 0u};
  Variant result;
  EXCEPINFO exception{};
  UINT argument_error = 0;
  const HRESULT hr = object->Invoke(id, IID_NULL, 0, kind, &params, &result, &exception, &argument_error);
  if (FAILED(hr)) {
    std::printf("  %s: error 0x%08X %s\n", member.c_str(),
                static_cast<unsigned>(hr == DISP_E_EXCEPTION ? exception.scode : hr),
                exception.bstrDescription ? ansi_from_bstr(exception.bstrDescription).c_str() : "");
  } else if (kind != DISPATCH_PROPERTYPUT && result.vt != VT_EMPTY) {
    std::printf("  %s = %s\n", member.c_str(), shown(result).c_str());
  }
  SysFreeString(exception.bstrSource);
  SysFreeString(exception.bstrDescription);
  SysFreeString(exception.bstrHelpFile);
}

}  // namespace

int main() {
  std::map<std::string, ComPtr<IDispatch>> objects;
  std::vector<platform::Module> servers;
  std::string text;
  while (std::getline(std::cin, text)) {
    std::istringstream line(text);
    std::string verb, name, what;
    line >> verb;
    if (verb.empty() || verb[0] == '#') continue;
    if (verb == "register") {
      line >> name;
      platform::Module& server = servers.emplace_back();
      auto registrar = server.load(name) ? server.function<HRESULT()>("DllRegisterServer") : nullptr;
      const HRESULT hr = registrar ? registrar() : E_FAIL;
      std::printf("registered %s: 0x%08X\n", name.c_str(), static_cast<unsigned>(hr));
      continue;
    }
    line >> name >> what;
    if (verb == "create") {
      CLSID clsid{};
      ComPtr<IDispatch> object;
      HRESULT hr = clsid_from_progid(what, &clsid);
      if (SUCCEEDED(hr)) hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, object.put_void());
      std::printf("%s = CreateObject(\"%s\"): 0x%08X\n", name.c_str(), what.c_str(), static_cast<unsigned>(hr));
      if (SUCCEEDED(hr)) objects[name] = object;
      continue;
    }
    const auto found = objects.find(name);
    if (found == objects.end()) {
      std::printf("  %s: no such object\n", name.c_str());
      continue;
    }
    const WORD kind = verb == "put" ? DISPATCH_PROPERTYPUT : verb == "get" ? DISPATCH_PROPERTYGET : DISPATCH_METHOD;
    invoke(found->second.get(), what, kind, parse_arguments(line));
  }
  return 0;
}
