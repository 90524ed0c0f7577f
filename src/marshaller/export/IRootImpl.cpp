#include "marshaller/export/IRootImpl.h"

namespace marshaller {

using zel::IZelContainer;

IRootImpl::IRootImpl(SharedLibraryGuard guard, ComPtr<IZelContainer> container)
    : IBaseImpl(std::move(guard), Take(NavigationOf(*container.Get())->GetRelated(L"/##vxr_root"))),
      container_(std::move(container)) {}

// `getContainer` gives up the host's objects that it holds, so that after a failure they are gone
// before the guard is. So is the exception, whose code may be the library's too.
template <typename GetContainer>
ComPtr<IRootImpl> IRootImpl::Make(GetContainer getContainer) noexcept {
  SharedLibraryGuard guard;
  try {
    guard = std::make_shared<zel::LibraryGuard>();
    ComPtr<IZelContainer> container = Take(getContainer());
    return ky::lum::osdep::Adopt(new IRootImpl(guard, std::move(container)));
  } catch (...) {
    return nullptr;
  }
}

ComPtr<IRootImpl> IRootImpl::Create(ComPtr<IZelContainer> container) noexcept {
  return Make([&] { return container.Detach(); });
}

ComPtr<IRootImpl> IRootImpl::CreateFromEnvironment(ComPtr<zel::IZelEnvironment> environment,
                                                   const WideString& fileName) noexcept {
  return Make([&] {
    return Take(environment.Detach())->CreateContainer(fileName, L"VXR", nullptr, L"", nullptr);
  });
}

HRESULT IRootImpl::GetGroupCount(uint32_t* out) {
  return Serve([&] { *out = static_cast<uint32_t>(GetGroups().size()); });
}

HRESULT IRootImpl::GetGroup(uint32_t index, korvex::IGroup** out) {
  return Serve([&] { return HandOut(GetGroups(), index, out); });
}

HRESULT IRootImpl::GetDateTime(double* out) {
  return Serve([&] { return ReadDateAttribute(Instance(), L"datetime", out); });
}

const Children<IGroupImpl>& IRootImpl::GetGroups() { return GetChildren(L"children", groups_); }

korvex::IRoot* CreateRootFromHost(IUnknown& source) {
  auto container = ky::lum::osdep::Query<IZelContainer>(source);
  return container ? IRootImpl::Create(std::move(container)).Detach() : nullptr;
}

ComPtr<korvex::IGroup> FetchGroup(korvex::IRoot& root, uint32_t index) {
  ComPtr<korvex::IGroup> group;
  root.GetGroup(index, group.GetAddressOf());
  return group;
}

}  // namespace marshaller
