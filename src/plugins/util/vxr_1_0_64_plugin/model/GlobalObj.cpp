/*
 * Stands between the host's model and the data source: parameters, loading and saving pass through
 * here, and the entities are created in a model that is either given our namespace or must have it
 * already. Load also settles whether a temporary file gets a name. To the outside an instance goes
 * by a key, which KeyOf writes and InstanceByKey reads back.
 */
#include "plugins/util/vxr_1_0_64_plugin/model/GlobalObj.h"

#include <algorithm>

#include "lum/ElementScanner.h"
#include "lum/TextUtilities.h"
#include "plugins/util/vxr_1_0_64_plugin/model/Hooks.h"

namespace vxr_1_0_64 {
namespace {

using DataCache::IZelHostPaths;
using ky::lum::ElementScanner;

constexpr wchar_t kNamespaceUri[] = L"" VXR_NAMESPACE_ORIGIN "/DataModels/ZEL/VXR/1_0";
constexpr wchar_t kModelVersion[] = L"64";

WideString Element(const WideString& name, const WideString& content) {
  return L"<" + name + L">" + content + L"</" + name + L">";
}

bool HasNamespace(IZelModel& model) {
  WideString uri;
  for (int32_t i = 0; i < model.GetNamespaceCount(); ++i) {
    auto* candidate = model.GetNamespaceAt(static_cast<uint32_t>(i));
    // Only the URI is compared, and exactly; the version plays no part.
    if (candidate && candidate->GetUri(uri).view() == kNamespaceUri) return true;
  }
  return false;
}

}  // namespace

GlobalObj::GlobalObj() : dataSource_(CreateRootData()) {}

void GlobalObj::SetParameters(const WideString& text) {
  // The search ends at the first such element, and a later text cannot clear the flag.
  for (ElementScanner scanner(text, false); !modelGiven_ && scanner.NextElement();) {
    modelGiven_ = scanner.TagName() == L"model";
  }
  dataSource_->SetParameters(text);
}

void GlobalObj::CreateModel(IZelModel& model) {
  model.RegisterNamespace(kNamespaceUri, kModelVersion);
  CreateEntities(model);

  ComPtr<IZelHostPaths> paths;
  // A host without these paths is no failure; the data source is then not told the directory.
  if (model.QueryInterface(IZelHostPaths::kIid, &paths) != S_OK || !paths) return;
  WideString directory;
  paths->GetBinDirectory(directory);
  dataSource_->SetParameters(Element(L"zelbindir", EscapeXmlText(directory)));
}

void GlobalObj::AttachModel(IZelModel& model) {
  if (!HasNamespace(model)) throw cErrCodeVy::ModelConflict;
  modelGiven_ = true;
  CreateEntities(model);
}

void GlobalObj::Load(const WideString& configuration) {
  dataSource_->Load(configuration);
  if (!dataSource_->IsReadOnly() && dataSource_->UseExternalCache()) {
    // For a data file `a.vxr` this gives `a.vxr~` in the same directory.
    externalCache_.SetFileName(dataSource_->GetFileName() + L"~");
  }
}

void GlobalObj::Save() {
  // The tree goes into the data source first; when that throws, the source is not asked to save.
  SaveTree();
  dataSource_->Save();
}

WideString& GlobalObj::GetShortFileName(WideString& out) {
  return out = dataSource_->GetShortFileName();
}

WideString& GlobalObj::GetFileName(WideString& out) { return out = dataSource_->GetFileName(); }

WideString& GlobalObj::KeyOf(WideString& out, const InstElem& instance) const {
  const WideString name = NameOf(instance.GetEntity().Definition());
  WideString id;
  return out = Element(name, instance.GetId(id));
}

InstElem& GlobalObj::InstanceByKey(const WideString& key) {
  ElementScanner scanner(key, false);
  if (!scanner.NextElement()) throw cErrCodeVy::InvalidArgument;
  const WideString id = scanner.Content();
  // A temporary id leads to its entity by itself, so the element's name is not looked at. For any
  // other id an unknown name gives the fallback entity, whose Find throws InstanceNotFound.
  return IsTempId(id) ? FindByTempId(id) : FindEntity(scanner.TagName()).Find(id);
}

int32_t GlobalObj::GetValueBlockSize() {
  if (!dataSource_->UseExternalCache()) return IRootData::kDefaultValuesPerBlock;
  // The limit is cut while it still has 64 bits: 5,000,000,000 becomes 2,147,483,647 and does not
  // wrap in the cast.
  return static_cast<int32_t>(std::min<uint64_t>(dataSource_->GetMaxValuesPerBlock(), INT32_MAX));
}

WideString EscapeXmlText(const WideString& text) {
  // The ampersand comes first, or it would be escaped in the other entities too.
  constexpr const wchar_t* kEntities[][2] = {
      {L"&", L"&amp;"}, {L"\"", L"&quot;"}, {L"'", L"&apos;"}, {L"<", L"&lt;"}, {L">", L"&gt;"}};
  WideString escaped(text);
  for (const auto& [character, entity] : kEntities) ReplaceAllInPlace(escaped, character, entity);
  return escaped;
}

}  // namespace vxr_1_0_64
