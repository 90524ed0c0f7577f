#include "plugins/util/vxr_1_0_64_plugin/FileInfoContextImpl.h"

#include "datacache/Store.h"

namespace DataCache::util {
namespace {

constexpr wchar_t kFiles[] = L"FILES";

}  // namespace

HRESULT FileInfoContextImpl::QueryInterface(REFIID iid, void** out) {
  return ky::lum::osdep::AnswerQuery(iid == kIid || iid == IID_IUnknown ? this : nullptr, out);
}

void FileInfoContextImpl::GetNames(ValueArray& out) { Store(out, WideString(kFiles)); }

void FileInfoContextImpl::GetValues(int32_t n, NamedValueArray* const* items) {
  const auto count = static_cast<int32_t>(fileNames_.Size());
  for (int32_t i = 0; i < n && count > 0; ++i) {
    if (items[i]->Name().view() != kFiles) continue;
    Store(items[i]->Values(), DataType::String, fileNames_.Begin(), count);
  }
}

}  // namespace DataCache::util
