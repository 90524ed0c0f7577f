// What the adapters of a plug-in's root, groups and channels share: a name, properties, and the
// refusal to be written to.

#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "lum/osdep/Owners.h"
#include "marshaller/Korvex.h"
#include "marshaller/VariantConversion.h"
#include "plugins/util/vxr_1_0_64_plugin/model/DataSource.h"

namespace marshaller {

namespace korvex = ky::korvex;
using DataCache::cErrCodeVy;
using DataCache::ValueArray;
using ky::lum::WideString;
using ky::lum::osdep::ComPtr;
using ky::lum::osdep::OutParam;
using ky::lum::osdep::UniqueBstr;
using ky::lum::osdep::UniqueVariant;

inline void Check(HRESULT result, cErrCodeVy failure) {
  if (FAILED(result)) throw failure;
}

// For the answer to a question about a fixed property.
inline bool HasValue(HRESULT result) {
  Check(result, cErrCodeVy::OutOfRange);
  return result == S_OK;
}

template <typename Object, std::derived_from<Object> Actual>
void ReadTextProperty(Actual& object, HRESULT (Object::*get)(BSTR*), ValueArray& out) {
  UniqueBstr text;
  if (HasValue((object.*get)(OutParam(text)))) Store(out, WideString(text.get()));
}

// The groups of a root, or the channels of a group.
template <typename Child>
class ChildList {
 public:
  // Adds the children 0 to `count` - 1 of `parent`. Those that were made before a failure stay.
  template <typename Parent>
  void Build(uint32_t count, Parent& parent) {
    for (uint32_t index = 0; index < count; ++index) {
      std::unique_ptr<Child> child(new (std::nothrow) Child(index, parent));
      if (!child) throw cErrCodeVy::OutOfMemory;
      children_.push_back(std::move(child));
    }
  }

  uint32_t Count() const { return static_cast<uint32_t>(children_.size()); }

  Child& At(uint32_t index) const {
    if (index >= Count()) throw cErrCodeVy::OutOfRange;
    return *children_[index];
  }

 private:
  std::vector<std::unique_ptr<Child>> children_;
};

template <std::derived_from<vxr_1_0_64::IVxrBase> Interface>
class ToVxrBase : public Interface {
 public:
  WideString GetName() final {
    UniqueBstr name;
    Check(GetKorvexObject()->GetName(OutParam(name)), cErrCodeVy::Failed);
    return name.get();
  }

  uint32_t GetPropertyCount() final {
    uint32_t count = 0;
    Check(GetKorvexObject()->GetPropertyCount(&count), cErrCodeVy::Failed);
    return count;
  }

  // A value that cannot be converted leaves `out` as it came.
  bool GetPropertyAt(uint32_t index, WideString& name, ValueArray& out) final {
    UniqueBstr rawName;
    UniqueVariant value;
    const HRESULT result = GetKorvexObject()->GetProperty(index, OutParam(rawName), &value);
    Check(result, cErrCodeVy::PropertyUnreadable);
    if (result == S_FALSE) return false;
    SanitizePropertyName(name = rawName.get());
    VariantToPropertyValue(value, out);
    return true;
  }

  void SetProperty(const WideString&, const ValueArray&) final { Refuse(); }
  void SetCustomProperty(const WideString&, const ValueArray&) final { Refuse(); }

 protected:
  [[noreturn]] static void Refuse() { throw cErrCodeVy::NotSupported; }

 private:
  // Throws NoSource rather than give null.
  virtual ComPtr<korvex::IProperties> GetKorvexObject() = 0;
};

}  // namespace marshaller
