/*
 * Builds an in-memory catalogue of entities and their attributes and answers lookups in it by name
 * or by position. The constructor fills the catalogue, and callers may then add or remove entries.
 * Lookups give out plain pointers to list elements, which keep their addresses while other
 * elements come and go. The iterator and the value request at the end carry the data itself: one
 * gives away queued records, the other releases the results it was left with.
 */
#include "standins/host/HostModel.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "datacache/Store.h"
#include "lum/osdep/Com.h"

namespace standins {
namespace {

// Returns the first item whose `key` member equals `wanted`, or null when there is none. With
// duplicates, the later ones can be reached by index alone.
template <typename T>
T* FindBy(std::list<T>& items, std::wstring T::*key, const WideString& wanted) {
  const auto found = std::find_if(items.begin(), items.end(),
                                  [&](const T& item) { return item.*key == wanted.view(); });
  return found != items.end() ? &*found : nullptr;
}

template <typename T>
T* ItemAt(std::list<T>& items, uint32_t index) {
  // Has to come before std::next, which is undefined past the end. With three items, 0 to 2 pass
  // and 3 fails; an empty list refuses even 0.
  Require(index < items.size(), "an index is past the count");
  return &*std::next(items.begin(), index);
}

}  // namespace

AttributeDef* EntityDef::GetAttributeAt(uint32_t index) { return ItemAt(attributes, index); }

AttributeDef* EntityDef::FindAttribute(const WideString& wanted) {
  return FindBy(attributes, &AttributeDef::name, wanted);
}

// Gives the same answer as FindAttribute until somebody changes `name` or `baseName` of an
// attribute, since Add sets both to one text.
AttributeDef* EntityDef::FindBaseAttribute(const WideString& wanted) {
  return FindBy(attributes, &AttributeDef::baseName, wanted);
}

AttributeDef& EntityDef::Add(const std::wstring& attribute, DataType type) {
  AttributeDef& added = attributes.emplace_back();
  // Stores the address of this entity, so the entity must stay where it is for as long as it has
  // attributes.
  added.entity = this;
  added.name = added.baseName = attribute;
  added.type = type;
  return added;
}

// Takes out every attribute of that name and does nothing for an unknown one. Pointers to a
// removed attribute dangle afterwards.
void EntityDef::Remove(const std::wstring& attribute) {
  attributes.remove_if([&](const AttributeDef& own) { return own.name == attribute; });
}

HostModel::HostModel() {
  using enum DataCache::DataType;
  using Attributes = std::initializer_list<std::pair<const wchar_t*, DataType>>;
  // Puts "name" first in each entity, so it has index 0 and the listed attributes follow from
  // index 1.
  const auto define = [&](const wchar_t* name, Attributes attributes) -> EntityDef& {
    EntityDef& entity = AddEntity(name);
    entity.Add(L"name", String);
    for (const auto& [attribute, type] : attributes) entity.Add(attribute, type);
    return entity;
  };

  // clang-format off
  define(L"vxr_root", {{L"description", String}, {L"title", String}, {L"author", String},
      {L"datetime", Time}, {L"channelgroups", Id}, {L"registercomments", Id},
      {L"instance_attributes", Id}});
  define(L"vxr_channelgroup", {{L"description", String}, {L"root", Id}, {L"channels", Id},
      {L"submatrices", Id}, {L"instance_attributes", Id}});
  define(L"vxr_channel", {{L"description", String}, {L"unit_string", String},
      {L"datatype", String}, {L"minimum", Double}, {L"maximum", Double}, {L"group", Id},
      {L"local_columns", Id}, {L"instance_attributes", Id}});
  define(L"submatrix", {{L"measurement", Id}, {L"number_of_rows", UInt64}, {L"local_columns", Id}});
  define(L"registercomment", {{L"description", String}, {L"index", Int32}, {L"root", Id}});
  // `define` returns the entity and Add the attribute, so `bulk` is set for "flags" alone. It
  // comes after "name" and the seven listed attributes, at index 8.
  define(L"localcolumn", {{L"measurement_quantity", Id}, {L"submatrix", Id}, {L"values", Id},
      {L"sequence_representation", String}, {L"generation_parameters", Double},
      {L"global_flag", Int16}, {L"independent", Int16}}).Add(L"flags", Int16).bulk = true;
  // clang-format on
  for (const DataType type : {UInt8, Int16, Int32, Float, Double, Time, String}) {
    // Makes one entity per element type, with just "name" and a bulk "values" of that type.
    define(DataTypeSequenceName(type).c_str(), {}).Add(L"values", type).bulk = true;
  }
}

HRESULT HostModel::QueryInterface(REFIID iid, void** out) {
  IUnknown* found = nullptr;
  // The condition is tested at each query, so an option set later is found by the next query.
  // `found` stays null for any other interface.
  if (iid == Settings::kIid && settings.modelOption) found = &settings;
  if (iid == Paths::kIid && !paths.binDirectory.empty()) found = &paths;
  return ky::lum::osdep::AnswerQuery(found, out);
}

EntityDef* HostModel::GetEntity(const WideString& name) {
  return FindBy(entities, &EntityDef::name, name);
}

void HostModel::RegisterNamespace(const WideString& uri, const WideString& version) {
  // Does not look for an earlier entry: registering one URI twice makes the count 2.
  Namespace& added = namespaces.emplace_back();
  added.uri = uri.view();
  added.version = version.view();
}

Namespace* HostModel::GetNamespaceAt(uint32_t index) { return ItemAt(namespaces, index); }

// Starts without attributes, even without "name", which the constructor adds by itself. The
// reference stays good while further entities are added.
EntityDef& HostModel::AddEntity(const std::wstring& name) {
  EntityDef& entity = entities.emplace_back();
  entity.name = name;
  return entity;
}

uint32_t AttributeIterator::Next(DataCache::RangedValueArray& out) {
  // Leaves `out` alone at the end. Two records give 1, 1 and then 0.
  if (records.empty()) return 0;
  // Swapping hands the record over without a copy; what `out` held before goes away with the
  // popped element. Records can thus be read only once.
  out.swap(records.front());
  records.pop_front();
  return 1;
}

ValueRequest::~ValueRequest() {
  // Covers `results` only, since the ranges and properties are not handed over by SetResults.
  for (DataCache::RangedValueArray& result : results) result.ReleaseAll();
}

void ValueRequest::AddCustomProperty(const WideString& name, const ValueArray& values) {
  // Appends a record first and then fills its values in place. A repeated name gives a second
  // record rather than replacing the first.
  StoreCopy(properties.PushBack({name, 0, 0}).Values(), values);
}

}  // namespace standins
