// Creates a data plug-in that is a COM component, and shows its root as an ordinary plug-in's.

#pragma once

#include <cstdint>

#include "marshaller/ComImpl/IGroupComImpl.h"

namespace ComImpl {

// The whole tree stays on the thread that creates it, where COM must be initialised.
class IRootComImpl final : public IPropertiesComImpl<IRootComImpl, korvex::IRoot, IComRoot> {
 public:
  // `progId` may also be a CLSID in braces. Unless `dllPath` is empty, the manifest of that DLL is
  // in force whenever the component runs. Throws ToIntMsgVy; null when there is no memory.
  static ComPtr<korvex::IRoot> Create(const wchar_t* progId, const wchar_t* dllPath);
  // Closes the component's root.
  ~IRootComImpl();

  HRESULT QueryInterface(REFIID iid, void** out) override;

  // The one slot that passes on a success other than S_OK.
  HRESULT Open(const BSTR* fileName) override;
  HRESULT GetGroupCount(uint32_t* out) override;
  HRESULT GetGroup(uint32_t index, korvex::IGroup** out) override;
  HRESULT GetTitle(BSTR* out) override;
  HRESULT GetAuthor(BSTR* out) override;
  HRESULT GetDateTime(double* out) override;
  HRESULT SetParameters(const BSTR* text) override;
  HRESULT SetOption(const uint32_t* value) override;

 private:
  IRootComImpl(const ActivationContext& context, IComRoot& root);

  // The component gets a copy, so it cannot change the caller's text.
  HRESULT PassText(HRESULT (IComRoot::*take)(BSTR), BSTR text);

  WrapperList<IGroupComImpl> groups_;
};

}  // namespace ComImpl
