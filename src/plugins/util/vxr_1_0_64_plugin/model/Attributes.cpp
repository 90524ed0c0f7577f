/*
 * Reads an instance's attributes and relations by name. The name is looked up in the entity's
 * definition, and one that is not there gives an empty result, not an error. Relations are read as
 * handles, which are then turned back into instances.
 */
#include "plugins/util/vxr_1_0_64_plugin/model/Attributes.h"

#include "plugins/util/vxr_1_0_64_plugin/model/EntityElem.h"
#include "plugins/util/vxr_1_0_64_plugin/model/Handles.h"
#include "plugins/util/vxr_1_0_64_plugin/model/Names.h"

namespace vxr_1_0_64 {
namespace {

IZelAttributeDef* FindAttribute(InstElem& instance, const WideString& name) {
  return instance.GetEntity().Definition().FindAttribute(name);
}

void ReadFirst(InstElem& instance, IZelAttributeDef* attribute, uint32_t count, ValueArray& out) {
  ValueVector values;
  if (attribute) instance.GetValues(*attribute, 0, count, values);
  // Swapped even when the attribute is null, which leaves `out` empty instead of with its former
  // values.
  values.Swap(out);
}

std::vector<InstElem*> ReadRelation(InstElem& instance, const WideString& name, uint32_t count) {
  OwnedValues handles;
  ReadFirst(instance, FindAttribute(instance, name), count, handles);
  // The type is checked only when there are entries, since the line below reads them as IUnknown
  // pointers.
  if (handles.Count() > 0 && handles.Type() != DataType::Id) throw cErrCodeVy::TypeMismatch;
  return HandlesToInstances(handles.Span<IUnknown*>());
}

}  // namespace

void GetAttributeValues(InstElem& instance, const WideString& name, ValueVector& out) {
  IZelAttributeDef* attribute = FindAttribute(instance, name);
  // Emptied before the test, so that an unknown name does not leave old values behind.
  out.Truncate(0);
  if (attribute) instance.GetValues(*attribute, 0, kAllValues, out);
}

void GetAttributeValues(InstElem& instance, const WideString& name, ValueArray& out) {
  ReadFirst(instance, FindAttribute(instance, name), kAllValues, out);
}

WideString GetInstanceName(InstElem& instance) {
  OwnedValues name;
  // Searches by base name, unlike FindAttribute above, and asks for a single value.
  ReadFirst(instance, instance.GetEntity().Definition().FindBaseAttribute(attributes::kName), 1,
            name);
  return name.Count() > 0 ? name.StringValue() : WideString();
}

InstElem* GetRelatedInstance(InstElem& instance, const WideString& relation) {
  const std::vector<InstElem*> related = ReadRelation(instance, relation, 1);
  // At most one handle was asked for; an empty relation gives null.
  return related.size() == 1 ? related.front() : nullptr;
}

std::vector<InstElem*> GetRelatedInstances(InstElem& instance, const WideString& relation) {
  return ReadRelation(instance, relation, kAllValues);
}

}  // namespace vxr_1_0_64
