/*
 * Registers the one script that the plug-in DLL looks up, and builds the functions that serve its
 * values. Those functions capture their data by value, so they outlive the arguments they were
 * made from. Ranges go through NewArray, which cuts a request down to what is there.
 */
#include "standins/plugin/PluginScript.h"

#include <algorithm>
#include <utility>

#include "lum/osdep/Owners.h"
#include "standins/Guards.h"
#include "standins/host/MarshallerDll.h"

namespace standins {
namespace {

PluginScript* current = nullptr;

// An array for as many of `count` elements from `start` on as there are.
HRESULT NewArray(VARTYPE type, size_t total, uint64_t start, uint32_t count, VARIANT* out) {
  // Of 10 elements, start 8 and count 5 give 2, and start 12 gives 0. Testing start first keeps
  // the unsigned subtraction from wrapping.
  const auto n = static_cast<ULONG>(std::min<uint64_t>(count, start < total ? total - start : 0));
  out->parray = SafeArrayCreateVector(type, 0, n);
  // The type is not set yet, so the VARIANT stays empty on failure.
  if (!out->parray) return E_OUTOFMEMORY;
  out->vt = VT_ARRAY | type;
  return S_OK;
}

}  // namespace

extern "C" __declspec(dllexport) PluginScript* CurrentPluginScript() { return current; }

Channel& Group::AddChannel(const std::wstring& channelName, Series values) {
  Channel& channel = channels.emplace_back();
  channel.name = channelName;
  channel.values = std::move(values);
  return channel;
}

Group& Tree::AddGroup(const std::wstring& groupName) {
  Group& group = groups.emplace_back();
  group.name = groupName;
  return group;
}

PluginScript::PluginScript() { current = this; }

PluginScript::~PluginScript() {
  // The plug-in's objects hold references to this script, so none may be left.
  Require(liveObjects == 0, "an object of the plug-in was never released");
  current = nullptr;
}

std::wstring PluginScript::Configuration() {
  return L"<dllpath>" + BesideProgram(kDllName) + L"</dllpath>";
}

void PluginScript::Answer(std::string_view call, HRESULT result) {
  // Replaces any earlier intercept, so only the last Answer counts. The name is copied because the
  // view may not last.
  intercept = [name = std::string(call), result](std::string_view asked) {
    return asked == name ? std::optional(result) : std::nullopt;
  };
}

Value Text(const std::wstring& text) {
  return [=](VARIANT* out) {
    out->bstrVal = SysAllocString(text.c_str());
    out->vt = VT_BSTR;
    return out->bstrVal ? S_OK : E_OUTOFMEMORY;
  };
}

HRESULT CopyToArray(VARTYPE type, const void* elements, size_t width, size_t total, uint64_t start,
                    uint32_t count, VARIANT* out) {
  if (const HRESULT result = NewArray(type, total, start, count, out); FAILED(result))
    return result;
  // With nothing to copy, start may lie past the end, and no pointer is formed from it.
  if (const size_t n = out->parray->rgsabound[0].cElements; n > 0) {
    std::memcpy(out->parray->pvData, static_cast<const char*>(elements) + start * width, n * width);
  }
  return S_OK;
}

Series Strings(std::vector<std::wstring> texts) {
  const auto read = [=](uint64_t start, uint32_t count, VARIANT* out) {
    if (FAILED(NewArray(VT_BSTR, texts.size(), start, count, out))) return E_OUTOFMEMORY;
    auto* elements = static_cast<BSTR*>(out->parray->pvData);
    for (ULONG i = 0; i < out->parray->rgsabound[0].cElements; ++i) {
      const std::wstring& text = texts[start + i];
      if (text.empty()) continue;  // a null BSTR is an empty one
      elements[i] = SysAllocString(text.c_str());
      // The array stays in `out` with the strings made so far, for the caller to clear.
      if (!elements[i]) return E_OUTOFMEMORY;
    }
    return S_OK;
  };
  return {VT_BSTR, texts.size(), read};
}

Series Always(VARTYPE type, Value value) {
  // The count is 1 whatever `value` holds, and the requested range is ignored.
  return {type, 1, [=](uint64_t, uint32_t, VARIANT* out) { return value(out); }};
}

Value Whole(Series series) {
  return [=](VARIANT* out) { return series.read(0, UINT32_MAX, out); };
}

}  // namespace standins
