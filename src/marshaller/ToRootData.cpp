#include "marshaller/ToRootData.h"

#include <utility>

#include "marshaller/ComImpl/IRootComImpl.h"
#include "marshaller/LoadPlugin.h"
#include "marshaller/Paths.h"

namespace marshaller {
namespace {

using korvex::IRoot;
using ky::lum::ErrorSite;
using ky::lum::osdep::MakeBstr;

constexpr ErrorSite kLoadLibrarySite{"ToRootData", 257};
constexpr ErrorSite kEntryPointSite{"ToRootData", 263};
constexpr ErrorSite kNoRootSite{"ToRootData", 269};
constexpr ErrorSite kNothingToLoadSite{"ToRootData", 275};

constexpr uint32_t kSwitchOption = 0;

constexpr std::pair<HRESULT, cErrCodeVy> kHostCodes[] = {
    {static_cast<HRESULT>(0x8000402A), cErrCodeVy::PluginRejected},
    {E_ACCESSDENIED, cErrCodeVy::PluginAccessDenied},
    {E_OUTOFMEMORY, cErrCodeVy::OutOfMemory},
    {E_INVALIDARG, cErrCodeVy::PluginInvalidArgument},
};

HRESULT PassText(IRoot& root, HRESULT (IRoot::*take)(const BSTR*), const WideString& text) {
  const UniqueBstr owner = MakeBstr(text.c_str());
  const BSTR argument = owner.get();
  return (root.*take)(&argument);
}

}  // namespace

void ToRootData::SetParameters(const WideString& text) {
  config_.Read(text);
  if (root_) {
    SendText(text);
  } else {
    pendingTexts_.push_back(text);
  }
}

void ToRootData::Load(const WideString& configuration) {
  if (root_) throw cErrCodeVy::Failed;
  config_.Read(configuration);
  root_ = config_.ProgId().empty()
              ? CreateRootFromLibrary()
              : ComImpl::IRootComImpl::Create(config_.ProgId().c_str(), config_.DllPath().c_str());
  IRoot& root = GetKorvexRoot();

  for (const WideString& text : pendingTexts_) SendText(text);
  pendingTexts_.clear();
  if (config_.SwitchOn()) CheckResult(root.SetOption(&kSwitchOption), root);
  CheckResult(PassText(root, &IRoot::Open, config_.FileName()), root);

  uint32_t count = 0;
  CheckResult(root.GetGroupCount(&count), root);
  groups_.Build(count, *this);
}

IRoot& ToRootData::GetKorvexRoot() {
  if (!root_) throw cErrCodeVy::NoSource;
  return *root_.Get();
}

void ToRootData::GetProperty(const WideString& name, ValueArray& out) {
  if (name.view() == L"description") {
    ReadTextProperty(GetKorvexRoot(), &IRoot::GetDescription, out);
  } else if (name.view() == L"author") {
    ReadTextProperty(GetKorvexRoot(), &IRoot::GetAuthor, out);
  } else if (name.view() == L"title") {
    ReadTextProperty(GetKorvexRoot(), &IRoot::GetTitle, out);
  } else if (name.view() == L"datetime") {
    double date = 0.0;
    if (!HasValue(GetKorvexRoot().GetDateTime(&date))) return;
    DataCache::TimeValue time;
    time.SetOleDate(date);
    Store(out, time);
  }
}

WideString ToRootData::GetShortFileName() {
  WideString name;
  SplitDirAndName(GetFileName(), nullptr, &name);
  return name;
}

void ToRootData::CheckResult(HRESULT result, IRoot& root) {
  if (SUCCEEDED(result)) return;
  const cErrCodeVy code = MapHResult(result);
  const auto source = ky::lum::osdep::Query<korvex::IErrorSource>(root);
  UniqueBstr text;
  if (!source || FAILED(source->GetErrorText(OutParam(text)))) throw code;
  throw DataCache::ToIntMsgVy(code, text.get());
}

ComPtr<IRoot> ToRootData::CreateRootFromLibrary() {
  if (config_.DllPath().empty()) {
    Raise(kNothingToLoadSite, cErrCodeVy::LoadFailed, L"config contains nothing to marshall");
  }
  korvex::PluginEntry& entry =
      LoadPlugin(library_, config_.DllPath(), kLoadLibrarySite, kEntryPointSite);
  void* delivered = nullptr;
  const HRESULT result = entry(&IRoot::kIid, &delivered);
  ComPtr<IRoot> root = ky::lum::osdep::Adopt(static_cast<IRoot*>(delivered));
  if (FAILED(result) || !root) Raise(kNoRootSite, cErrCodeVy::LoadFailed, L"IRoot not retrieved!");
  return root;
}

void ToRootData::SendText(const WideString& text) {
  Check(PassText(GetKorvexRoot(), &IRoot::SetParameters, text), cErrCodeVy::Failed);
}

cErrCodeVy MapHResult(HRESULT failure) {
  for (const auto& [result, code] : kHostCodes) {
    if (result == failure) return code;
  }
  return cErrCodeVy::Failed;
}

}  // namespace marshaller
