// What the root, the groups and the channels that show the host's data to a plug-in share: a host
// instance, its name and its properties.
//
// A tree serves one thread at a time, though any thread may take and drop references. A failure of
// the host's is E_FAIL; other exceptions, std::bad_alloc among them, leave through the methods.
// Whatever BSTR or VARIANT a caller passes in to be filled is freed.

#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "marshaller/Korvex.h"
#include "marshaller/export/AttributeReaders.h"
#include "marshaller/export/LibraryGuard.h"
#include "marshaller/export/VariantArrays.h"

namespace marshaller {

namespace korvex = ky::korvex;

// One for each tree. Every adapter has a share, since a plug-in may keep any of them the longest.
using SharedLibraryGuard = std::shared_ptr<const zel::LibraryGuard>;

template <typename Child>
using Children = std::vector<ComPtr<Child>>;

// Runs the body of a method. One that gives no answer of its own has succeeded.
template <std::invocable Body>
HRESULT Serve(Body body) {
  try {
    if constexpr (std::is_void_v<decltype(body())>) {
      body();
      return S_OK;
    } else {
      return body();
    }
  } catch (const zel::Exception&) {
    return E_FAIL;
  }
}

template <typename Derived, std::derived_from<korvex::IProperties> Interface>
class IBaseImpl : public ky::lum::osdep::AtomicRefCounted<Derived, Interface> {
 public:
  IBaseImpl(SharedLibraryGuard guard, ComPtr<zel::IZelInstance> instance)
      : guard_(std::move(guard)), instance_(std::move(instance)) {}
  // Its slot follows all of the interface's.
  virtual ~IBaseImpl() = default;

  // Refuses every ID, even that of IUnknown.
  HRESULT QueryInterface(REFIID, void** out) final {
    return ky::lum::osdep::AnswerQuery(nullptr, out);
  }

  HRESULT GetName(BSTR* out) final { return ServeText(L"name", out); }
  HRESULT GetDescription(BSTR* out) final { return ServeText(L"description", out); }

  HRESULT GetPropertyCount(uint32_t* out) final {
    return Serve([&] { *out = GetPropertyNames().GetCount(); });
  }

  HRESULT GetProperty(uint32_t index, BSTR* name, VARIANT* value) final {
    return Serve([&] {
      FreeText(name);
      EmptyVariant(value);
      zel::IZelValues& names = GetPropertyNames();
      if (index >= names.GetCount()) return S_FALSE;
      const WideString& found = Delivered(names.GetStringArray())[index];
      *name = ky::lum::osdep::MakeBstr(found.c_str()).release();
      ReadPropertyValue(*instance_.Get(), found, value);
      return S_OK;
    });
  }

 protected:
  const ComPtr<zel::IZelInstance>& Instance() const { return instance_; }
  ComPtr<zel::IZelNavigation> GetNavigation() const { return NavigationOf(*instance_.Get()); }

  HRESULT ServeText(const wchar_t* attribute, BSTR* out) const {
    return Serve([&] { return ReadStringAttribute(instance_, attribute, out); });
  }

  ComPtr<zel::IZelInstanceList> GetRelatedList(const wchar_t* relation) const {
    return Take(GetNavigation()->GetRelatedList(relation));
  }

  // The adapters for the instances at the end of `relation`, which are kept in `children`. They
  // are all kept or none is, and while there are none the host is asked anew.
  template <typename Child>
  const Children<Child>& GetChildren(const wchar_t* relation, Children<Child>& children) const {
    if (!children.empty()) return children;
    const auto list = GetRelatedList(relation);
    Children<Child> all;
    for (uint32_t index = 0; index < list->GetCount(); ++index) {
      all.push_back(Take(new (std::nothrow) Child(guard_, Take(list->GetItem(index)))));
    }
    return children = std::move(all);
  }

  template <typename Child, typename ChildInterface>
  static HRESULT HandOut(const Children<Child>& children, uint32_t index, ChildInterface** out) {
    *out = index < children.size() ? ComPtr<Child>(children[index]).Detach() : nullptr;
    return *out ? S_OK : E_FAIL;
  }

 private:
  zel::IZelValues& GetPropertyNames() {
    if (!propertyNames_) propertyNames_ = Take(instance_->GetPropertyNames());
    return *propertyNames_.Get();
  }

  SharedLibraryGuard guard_;  // first, since the host's objects need the library's code to the end
  ComPtr<zel::IZelInstance> instance_;
  ComPtr<zel::IZelValues> propertyNames_;
};

}  // namespace marshaller
