#include "marshaller/ComImpl/IRootComImpl.h"

#include <ole2.h>

namespace ComImpl {
namespace {

using DataCache::Raise;
using ky::lum::osdep::Adopt;

constexpr ErrorSite kNoContextSite{"ComImpl", 399};
constexpr ErrorSite kActivationSite{"ComImpl", 403};
constexpr ErrorSite kNoFactorySite{"ComImpl", 410};
constexpr ErrorSite kNoRootSite{"ComImpl", 415};
constexpr ErrorSite kNoPropertiesSite{"ComImpl", 421};

ActivationContext LoadContext(const wchar_t* dllPath) {
  if (*dllPath == L'\0') return {};
  ActivationContext context(dllPath);
  if (!context) {
    Raise(kNoContextSite, cErrCodeVy::LoadFailed, L"Unable to create activation context for '",
          dllPath, L"'");
  }
  return context;
}

// Null when any step fails.
ComPtr<IComRootFactory> CreateFactory(const wchar_t* progId) {
  CLSID clsid = {};
  const auto resolve = *progId == L'{' ? CLSIDFromString : CLSIDFromProgID;
  if (FAILED(resolve(progId, &clsid))) return nullptr;

  void* created = nullptr;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IUnknown, &created))) return nullptr;
  const ComPtr<IUnknown> object = Adopt(static_cast<IUnknown*>(created));
  if (!object || FAILED(OleRun(object.Get()))) return nullptr;
  return TryQuery<IComRootFactory>(*object.Get());
}

}  // namespace

ComPtr<korvex::IRoot> IRootComImpl::Create(const wchar_t* progId, const wchar_t* dllPath) {
  const ActivationContext context = LoadContext(dllPath);
  const Activation activation(context);
  if (activation.Failed()) {
    Raise(kActivationSite, cErrCodeVy::LoadFailed, L"Unable to activate COM interface in '",
          dllPath, L"'");
  }
  const ComPtr<IComRootFactory> factory = CreateFactory(progId);
  if (!factory) {
    Raise(kNoFactorySite, cErrCodeVy::LoadFailed, L"Unable to create object with progid '", progId,
          L"'");
  }
  ComPtr<IComRoot> root;
  if (FAILED(factory->CreateRoot(root.GetAddressOf())) || !root) {
    Raise(kNoRootSite, cErrCodeVy::LoadFailed, L"Factory did not return IRoot object");
  }
  return Adopt<korvex::IRoot>(new (std::nothrow) IRootComImpl(context, *root.Get()));
}

IRootComImpl::IRootComImpl(const ActivationContext& context, IComRoot& root)
    : IPropertiesComImpl(context, root, kNoPropertiesSite, L"Root has no IPROPERTIES interface") {}

IRootComImpl::~IRootComImpl() {
  // Not by way of Enter: the file is to be closed even if the activation fails.
  const Activation activation(Context());
  groups_.Clear();
  Guarded([this] { return Call(Object(), &IComRoot::Close); });
}

HRESULT IRootComImpl::QueryInterface(REFIID iid, void** out) {
  return IPropertiesComImpl::QueryInterface(iid == kSecondIid ? kIid : iid, out);
}

HRESULT IRootComImpl::Open(const BSTR* fileName) { return PassText(&IComRoot::Open, *fileName); }

HRESULT IRootComImpl::GetGroupCount(uint32_t* out) {
  return Enter([&] {
    return groups_.Count(Context(), Object(), &IComRoot::GetGroupCount, &IComRoot::GetGroup, out);
  });
}

HRESULT IRootComImpl::GetGroup(uint32_t index, korvex::IGroup** out) {
  uint32_t count = 0;
  return groups_.Get(GetGroupCount(&count), index, out);
}

HRESULT IRootComImpl::GetTitle(BSTR* out) { return Get(Object(), &IComRoot::GetTitle, out); }

HRESULT IRootComImpl::GetAuthor(BSTR* out) { return Get(Object(), &IComRoot::GetAuthor, out); }

HRESULT IRootComImpl::GetDateTime(double* out) {
  return Get(Object(), &IComRoot::GetDateTime, out);
}

HRESULT IRootComImpl::SetParameters(const BSTR* text) {
  const HRESULT result = PassText(&IComRoot::SetParameters, *text);
  return FAILED(result) ? result : S_OK;
}

HRESULT IRootComImpl::SetOption(const uint32_t* value) {
  return Forward(&IComRoot::SetOption, *value);
}

HRESULT IRootComImpl::PassText(HRESULT (IComRoot::*take)(BSTR), BSTR text) {
  return Enter([&] { return Call(Object(), take, ky::lum::osdep::MakeBstr(text).get()); });
}

}  // namespace ComImpl
