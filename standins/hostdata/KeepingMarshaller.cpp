/*
 * Walks the whole tree under a root and copies it into `tree`, so that it can be read after the
 * source objects are gone. KeepTree goes through groups and channels, KeepNode takes what they
 * have in common, and KeepSeries takes the arrays. Values are kept as functions that write a fresh
 * VARIANT at each call.
 */
#include "standins/hostdata/KeepingMarshaller.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lum/osdep/Com.h"
#include "lum/osdep/Owners.h"
#include "standins/Guards.h"
#include "standins/hostdata/TreeWalk.h"

namespace standins {
namespace {

using namespace ky::korvex;
using namespace ky::lum::osdep;

// A null BSTR counts as empty text. Taking the length from SysStringLen keeps any null characters
// inside the text.
std::wstring TextOf(BSTR text) { return {text ? text : L"", SysStringLen(text)}; }

// Nothing where the object answered S_FALSE.
template <typename Object>
std::optional<std::wstring> KeepText(Object& object, HRESULT (Object::*get)(BSTR*)) {
  UniqueBstr text;
  if (Check((object.*get)(OutParam(text))) != S_OK) return std::nullopt;
  return TextOf(text.get());
}

template <typename Object>
std::optional<double> KeepNumber(Object& object, HRESULT (Object::*get)(double*)) {
  double number = 0;
  if (Check((object.*get)(&number)) != S_OK) return std::nullopt;
  return number;
}

Value KeepValue(VARIANT& value) {
  // Held by a shared pointer so that copies of the returned function use one VARIANT. VariantCopy
  // clears its target first, so `out` must be initialised.
  auto kept = std::make_shared<UniqueVariant>();
  Check(VariantCopy(kept.get(), &value));
  return [kept](VARIANT* out) { return VariantCopy(out, kept.get()); };
}

// All the values or all the flags, served again range by range. The type is that of the elements.
Series KeepSeries(IChannel& channel, HRESULT (IChannel::*getCount)(uint64_t*),
                  HRESULT (IChannel::*get)(uint64_t, uint32_t, VARIANT*)) {
  uint64_t count = 0;
  Check((channel.*getCount)(&count));
  UniqueVariant all;
  // Asks for everything at once, from 0 with the largest possible limit.
  Check((channel.*get)(0, UINT32_MAX, &all));
  Series series;
  const VARTYPE element = all.vt & VT_TYPEMASK;
  // VT_EMPTY means that no array came, so `parray` must not be touched and `read` stays unset.
  if (element != VT_EMPTY) {
    const SAFEARRAY* array = all.parray;
    // The type is tested first, as `parray` is meaningful only for an array.
    Require(all.vt == (VT_ARRAY | element) && array->cDims == 1, "an array is malformed");
    const ULONG n = array->rgsabound[0].cElements;
    // Strings need a copy of each text: the array holds only pointers, which die with `all`.
    if (element == VT_BSTR) {
      std::vector<std::wstring> texts;
      for (ULONG i = 0; i < n; ++i) texts.push_back(TextOf(static_cast<BSTR*>(array->pvData)[i]));
      series = Strings(std::move(texts));
    } else {
      const size_t width = array->cbElements;
      const auto* first = static_cast<const char*>(array->pvData);
      // The function owns the bytes; three doubles make 3 * 8 = 24.
      series.read = [element, width, n, bytes = std::vector<char>(first, first + n * width)](
                        uint64_t start, uint32_t most, VARIANT* out) {
        return CopyToArray(element, bytes.data(), width, n, start, most, out);
      };
    }
  }
  // Set only now, because assigning the result of Strings replaces the whole series.
  series.type = element;
  series.count = count;
  return series;
}

void KeepNode(IProperties& object, Node& node) {
  node.name = KeepText(object, &IProperties::GetName).value_or(L"");
  node.description = KeepText(object, &IProperties::GetDescription);
  uint32_t count = 0;
  Check(object.GetPropertyCount(&count));
  for (uint32_t index = 0; index < count; ++index) {
    UniqueBstr name;
    UniqueVariant value;
    // The first S_FALSE ends the list, even if `count` promised more.
    if (Check(object.GetProperty(index, OutParam(name), &value)) != S_OK) break;
    node.properties.push_back({TextOf(name.get()), KeepValue(value)});
  }
}

Channel KeepChannel(IChannel& channel) {
  Channel kept;
  KeepNode(channel, kept);
  kept.values = KeepSeries(channel, &IChannel::GetValueCount, &IChannel::GetValues);
  // Must follow KeepSeries, whose element type it replaces. A channel without values thus still
  // has its type.
  Check(channel.GetDataType(&kept.values.type));
  kept.flags = KeepSeries(channel, &IChannel::GetFlagCount, &IChannel::GetFlags);
  kept.unit = KeepText(channel, &IChannel::GetUnit);
  kept.minimum = KeepNumber(channel, &IChannel::GetMinimum);
  kept.maximum = KeepNumber(channel, &IChannel::GetMaximum);
  uint32_t implicit = 0, kind = 0;
  double offset = 0, factor = 1;
  Check(channel.IsImplicit(&implicit));
  Check(channel.GetScaling(&kind, &offset, &factor));
  kept.implicit = implicit != 0;
  // Kind 0 leaves `scaling` unset, which differs from a scaling of 0 and 1.
  if (kind != 0) kept.scaling = {offset, factor};
  return kept;
}

Tree KeepTree(IRoot& root) {
  Tree kept;
  KeepNode(root, kept);
  kept.title = KeepText(root, &IRoot::GetTitle);
  kept.author = KeepText(root, &IRoot::GetAuthor);
  kept.dateTime = KeepNumber(root, &IRoot::GetDateTime);
  for (const auto& group : Children(root, &IRoot::GetGroupCount, &IRoot::GetGroup)) {
    Group& keptGroup = kept.groups.emplace_back();
    KeepNode(*group.Get(), keptGroup);
    for (const auto& channel :
         Children(*group.Get(), &IGroup::GetChannelCount, &IGroup::GetChannel)) {
      keptGroup.channels.push_back(KeepChannel(*channel.Get()));
    }
  }
  return kept;
}

}  // namespace

HRESULT KeepingMarshaller::operator()(BSTR*, BSTR*, IRoot* root, BSTR*) {
  // `tree` is assigned only once the walk is complete, so an exception on the way leaves the
  // earlier one in place.
  return Walked([&] { tree = KeepTree(*root); });
}

}  // namespace standins
