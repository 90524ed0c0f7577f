// What the stand-in data plug-in serves and how it misbehaves.
//
// The script lives in the program, and the plug-in DLL finds it through an export of the program's.
// So the program never holds the DLL, and can see whether the marshaller has freed it.

#pragma once

#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "marshaller/Korvex.h"
#include "standins/FromProgram.h"

namespace standins {

// Fills an empty VARIANT.
using Value = std::function<HRESULT(VARIANT* out)>;

// The values or the flags of a channel.
struct Series {
  VARTYPE type = VT_EMPTY;
  uint64_t count = 0;
  std::function<HRESULT(uint64_t start, uint32_t count, VARIANT* out)> read = {};
};

struct Property {
  std::wstring name;
  Value value;
};

// Whatever is optional here and absent is answered with S_FALSE.
struct Node {
  std::wstring name;
  std::optional<std::wstring> description;
  std::vector<Property> properties;
  std::optional<uint32_t> announcedPropertyCount;  // in place of the true one
  bool endlessProperties = false;                  // S_OK and nothing behind the last
};

struct Channel : Node {
  Series values;
  Series flags;
  std::optional<std::wstring> unit;
  std::optional<double> minimum;
  std::optional<double> maximum;
  bool implicit = false;
  std::optional<std::pair<double, double>> scaling;  // offset and factor
};

struct Group : Node {
  // The reference is good until the next call.
  Channel& AddChannel(const std::wstring& channelName, Series values);

  std::vector<Channel> channels;
};

struct Tree : Node {
  // The reference is good until the next call.
  Group& AddGroup(const std::wstring& groupName);

  std::optional<std::wstring> title;
  std::optional<std::wstring> author;
  std::optional<double> dateTime;
  std::vector<Group> groups;
};

// One at a time. The process ends if an object of the plug-in's outlives it.
struct PluginScript {
  static constexpr wchar_t kDllName[] = L"standin_plugin.dll";

  PluginScript();
  PluginScript(const PluginScript&) = delete;
  PluginScript& operator=(const PluginScript&) = delete;
  ~PluginScript();

  // For the DLL's side.
  static PluginScript& Current() { return FromProgram<PluginScript>("CurrentPluginScript"); }

  // A configuration text that names the DLL.
  static std::wstring Configuration();
  static bool IsDllLoaded() { return GetModuleHandleW(kDllName) != nullptr; }

  // From now on `call` does nothing but answer `result`.
  void Answer(std::string_view call, HRESULT result);

  Tree tree;

  // Is asked ahead of every call, by a name such as "Entry", "Root.Open" or "Channel.GetName". When
  // it gives a result, the call does nothing but answer that.
  std::function<std::optional<HRESULT>(std::string_view call)> intercept;

  // What the entry point answers along with its object.
  HRESULT entryResult = S_OK;
  // With one, the root offers IErrorSource.
  std::optional<std::wstring> errorText;
  // Whether the COM server's objects say that they describe their failures. They do either way.
  bool claimsErrorInfo = true;
  // The body of the plug-in's IVxrMarshaller.
  std::function<HRESULT(BSTR* first, BSTR* second, ky::korvex::IRoot* root, BSTR* errorText)>
      marshal;
  // What the DLL's own code throws in place of running that body.
  enum class Throw { Nothing, BadAlloc, RuntimeError } throwInMarshal = Throw::Nothing;

  // What roots were told, in order: "SetParameters <text>", "SetOption <value>", "Open <file>".
  std::vector<std::wstring> received;
  std::mutex receivedMutex;
  std::atomic<int> liveObjects = 0;
};

// `T` must be as wide as an element of `type`.
template <typename T>
Value Scalar(VARTYPE type, T number) {
  return [=](VARIANT* out) {
    std::memcpy(&out->llVal, &number, sizeof number);
    out->vt = type;
    return S_OK;
  };
}

Value Text(const std::wstring& text);

// Copies a range of `total` elements of `width` bytes into a new array; past the end it is empty.
HRESULT CopyToArray(VARTYPE type, const void* elements, size_t width, size_t total, uint64_t start,
                    uint32_t count, VARIANT* out);

template <typename T>
Series Numbers(VARTYPE type, std::vector<T> numbers) {
  const uint64_t total = numbers.size();
  return {type, total,
          [type, all = std::move(numbers)](uint64_t start, uint32_t count, VARIANT* out) {
            return CopyToArray(type, all.data(), sizeof(T), all.size(), start, count, out);
          }};
}

Series Strings(std::vector<std::wstring> texts);

// A series whose every range is `value`.
Series Always(VARTYPE type, Value value);

// All the values of `series`.
Value Whole(Series series);

}  // namespace standins
