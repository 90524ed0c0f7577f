// What the stand-in host has to export, and how its data objects misbehave.

#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lum/osdep/Com.h"
#include "marshaller/export/ZelData.h"

namespace standins {

using ky::lum::osdep::ComPtr;
using ky::zel::ZelValueType;

// clang-format off
template <typename T> inline constexpr ZelValueType kZelTypeOf{};
template <> inline constexpr ZelValueType kZelTypeOf<int16_t> = ZelValueType{2};
template <> inline constexpr ZelValueType kZelTypeOf<int32_t> = ZelValueType{3};
template <> inline constexpr ZelValueType kZelTypeOf<int64_t> = ZelValueType{4};
template <> inline constexpr ZelValueType kZelTypeOf<uint8_t> = ZelValueType{5};
template <> inline constexpr ZelValueType kZelTypeOf<float> = ZelValueType{9};
template <> inline constexpr ZelValueType kZelTypeOf<double> = ZelValueType{10};
template <> inline constexpr ZelValueType kZelTypeOf<ky::zel::WideString> = ZelValueType{23};
template <> inline constexpr ZelValueType kZelTypeOf<ky::zel::TimeValue> = ZelValueType{30};
// clang-format on

// Values of one type. Copies and ranges share the elements, so both cost next to nothing.
struct HostValues {
  // As much of the range as there is.
  HostValues Range(uint64_t start, uint64_t most) const;

  ZelValueType type{};
  size_t width = 0;
  uint64_t count = 0;
  std::shared_ptr<const void> first;
};

// Any `T` without a type code makes values of a type that the library does not know.
template <typename T>
HostValues ValuesOf(std::vector<T> elements) {
  const auto all = std::make_shared<const std::vector<T>>(std::move(elements));
  return {kZelTypeOf<T>, sizeof(T), all->size(), {all, all->data()}};
}

inline HostValues TextOf(const wchar_t* text) { return ValuesOf<ky::zel::WideString>({text}); }

// A root, a group, a channel or a local column.
struct HostInstance {
  // Both references are good until the next call. A new channel has one local column, without
  // flags.
  HostInstance& AddGroup(const wchar_t* name);
  HostInstance& AddChannel(const wchar_t* name, HostValues channelValues);
  HostInstance& Column() { return related.at(L"local_columns").at(0); }

  void AddProperty(const wchar_t* name, HostValues value);

  std::map<std::wstring, HostValues> attributes;
  std::vector<ky::zel::WideString> propertyNames;
  std::map<std::wstring, std::vector<HostInstance>> related;
  HostValues values;  // of a channel
};

enum class Fault {
  None,
  Throw,           // a ky::zel::Exception
  DeliverNothing,  // null in place of an object or an array; other calls work as ever
};

// While nobody changes it, any number of threads may export from it. The process ends if one of its
// objects outlives it, or is called in a way that no host would have to bear.
struct HostData {
  HostData() = default;
  HostData(const HostData&) = delete;
  HostData& operator=(const HostData&) = delete;
  ~HostData();

  // The source of an export.
  ComPtr<ky::zel::IZelContainer> NewContainer();
  // Makes such containers for the file `fileName`, and throws for any other.
  ComPtr<ky::zel::IZelEnvironment> NewEnvironment(std::wstring fileName);

  // From now on `call` has that fault, and no other call has any.
  void Fail(std::string_view call, Fault fault);

  HostInstance root;

  // Is asked ahead of every call but AddRef and Release, by a name such as "List.GetItem" or
  // "Values.GetArray". It may also throw something of its own.
  std::function<Fault(std::string_view call)> intercept;

  std::atomic<int> liveObjects = 0;
};

}  // namespace standins
