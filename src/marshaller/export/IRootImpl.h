// A container of the host's, shown to a plug-in as the root of a tree.

#pragma once

#include <cstdint>

#include "marshaller/export/IGroupImpl.h"

namespace marshaller {

class IRootImpl final : public IBaseImpl<IRootImpl, korvex::IRoot> {
 public:
  // Both give null for any failure. The host's library is in use until the root and all that it
  // handed out are gone.
  static ComPtr<IRootImpl> Create(ComPtr<zel::IZelContainer> container) noexcept;
  static ComPtr<IRootImpl> CreateFromEnvironment(ComPtr<zel::IZelEnvironment> environment,
                                                 const WideString& fileName) noexcept;

  // There is nothing to open: the container stays the same.
  HRESULT Open(const BSTR*) override { return S_OK; }
  HRESULT GetGroupCount(uint32_t* out) override;
  HRESULT GetGroup(uint32_t index, korvex::IGroup** out) override;
  HRESULT GetTitle(BSTR* out) override { return ServeText(L"title", out); }
  HRESULT GetAuthor(BSTR* out) override { return ServeText(L"author", out); }
  HRESULT GetDateTime(double* out) override;

 private:
  IRootImpl(SharedLibraryGuard guard, ComPtr<zel::IZelContainer> container);

  template <typename GetContainer>
  static ComPtr<IRootImpl> Make(GetContainer getContainer) noexcept;

  const Children<IGroupImpl>& GetGroups();

  ComPtr<zel::IZelContainer> container_;
  Children<IGroupImpl> groups_;
};

// A root with one reference over the container that `source` offers. Null when it offers none or
// the root cannot be made.
korvex::IRoot* CreateRootFromHost(IUnknown& source);

// What any root's GetGroup delivers, whatever its HRESULT says.
ComPtr<korvex::IGroup> FetchGroup(korvex::IRoot& root, uint32_t index);

}  // namespace marshaller
