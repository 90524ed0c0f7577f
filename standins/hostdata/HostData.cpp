/*
 * Builds the tree of instances that the data objects show, cuts ranges from shared values and sets
 * up faults.
 */
#include "standins/hostdata/HostData.h"

#include <algorithm>
#include <utility>

#include "standins/Guards.h"

namespace standins {
namespace {

// The reference lasts until `list` grows.
HostInstance& AddNamed(std::vector<HostInstance>& list, const wchar_t* name) {
  HostInstance& instance = list.emplace_back();
  instance.attributes[L"name"] = TextOf(name);
  return instance;
}

}  // namespace

HostValues HostValues::Range(uint64_t start, uint64_t most) const {
  // Limiting `start` first keeps `count - start` from wrapping. Of 10 values, start 8 and most 5
  // give 2; start 12 gives none.
  start = std::min(start, count);
  const void* from = static_cast<const std::byte*>(first.get()) + start * width;
  // The pointer aliases `first`: it points into the block and keeps all of it alive.
  return {type, width, std::min(most, count - start), {first, from}};
}

HostInstance& HostInstance::AddGroup(const wchar_t* name) {
  return AddNamed(related[L"children"], name);
}

HostInstance& HostInstance::AddChannel(const wchar_t* name, HostValues channelValues) {
  HostInstance& channel = AddNamed(related[L"measurement_quantities"], name);
  channel.values = std::move(channelValues);
  channel.related[L"local_columns"].emplace_back().attributes = {
      {L"flags", {}}, {L"sequence_representation", TextOf(L"explicit")}};
  return channel;
}

void HostInstance::AddProperty(const wchar_t* name, HostValues value) {
  propertyNames.emplace_back(name);
  attributes[name] = std::move(value);
}

HostData::~HostData() { Require(liveObjects == 0, "an object of the host's was never released"); }

void HostData::Fail(std::string_view call, Fault fault) {
  // Copies the name, since the view may not outlive this call.
  intercept = [name = std::string(call), fault](std::string_view asked) {
    return asked == name ? fault : Fault::None;
  };
}

}  // namespace standins
