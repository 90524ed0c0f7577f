// A save walks the instance tree from its roots. Each instance is committed after its children.
// A group or a channel that the host made is added to the data source and committed under the id of
// its new place there; any other keeps its own id, wherever the host has put it. A data source
// that declines to add one stops the save there, as a write that it refuses does: the instance
// stays as the host made it, for a later save to add.

#include <cmath>
#include <limits>
#include <map>

#include "plugins/util/vxr_1_0_64_plugin/GenerateValues.h"
#include "plugins/util/vxr_1_0_64_plugin/model/Attributes.h"
#include "plugins/util/vxr_1_0_64_plugin/model/GlobalObj.h"
#include "plugins/util/vxr_1_0_64_plugin/model/Handles.h"
#include "plugins/util/vxr_1_0_64_plugin/model/InstanceIds.h"
#include "plugins/util/vxr_1_0_64_plugin/model/Names.h"

namespace vxr_1_0_64 {
namespace {

constexpr uint32_t kReserved = 0;

IZelAttributeDef* BaseAttribute(InstElem& instance, const wchar_t* baseName) {
  return instance.GetEntity().Definition().FindBaseAttribute(baseName);
}

template <DataCache::Element T>
void SetValue(InstElem& instance, const wchar_t* baseName, const T& value) {
  RangedValueArray record(BaseAttribute(instance, baseName), 1, 1);
  Store(record.Values(), value);
  instance.SetValues(record);
}

IChannelData* AddChannel(IGroupData& group, InstElem& channel) {
  OwnedValues typeName;
  GetAttributeValues(channel, attributes::kDataType, typeName);
  if (typeName.Count() == 0) throw cErrCodeVy::Failed;
  const DataType type = DataCache::DataTypeFromName(typeName.StringValue());
  return group.AddChannel(GetInstanceName(channel), type, kReserved);
}

// `add` gives what it made in the data source for `instance`, and `added` then keeps `id` for the
// instance. A null answer throws NotSupported.
template <typename Add>
auto& AddToSource(std::map<const InstElem*, WideString>& added, const InstElem& instance,
                  WideString id, Add add) {
  WideString& kept = added[&instance];  // made first, so that nothing can fail once it is there
  auto* made = add();
  if (!made) {
    added.erase(&instance);
    throw cErrCodeVy::NotSupported;
  }
  kept.swap(id);
  return *made;
}

// A data source cannot be told about a scaling, so only one that changes nothing can be saved.
void RequireNeutralScaling(InstElem& column) {
  OwnedValues parameters;
  GetAttributeValues(column, attributes::kGenerationParameters, parameters);
  if (parameters.Count() != 2) throw cErrCodeVy::Failed;

  const double offset = parameters.DoubleAt(0);
  if (offset != 0 || std::signbit(offset)) throw cErrCodeVy::Failed;
  const double factor = parameters.DoubleAt(1);
  const double tolerance = factor * std::numeric_limits<double>::epsilon();
  if (!std::isnormal(factor) || std::abs(factor - 1) > tolerance) throw cErrCodeVy::Failed;
}

// 0 for a column without a submatrix.
int32_t RowCount(InstElem& column) {
  InstElem* submatrix = GetRelatedInstance(column, attributes::kSubmatrix);
  if (!submatrix) return 0;
  OwnedValues rows;
  GetAttributeValues(*submatrix, attributes::kNumberOfRows, rows);
  if (rows.DoubleValue() > INT32_MAX) throw cErrCodeVy::OutOfRange;
  return rows.DoubleValue() > 0 ? rows.Int32Value() : 0;
}

// For parameters that are about to be overwritten in their sequence. Should the save fail then, the
// next one must not take the first two values for them.
void KeepParameters(InstElem& column, const ValueArray& parameters) {
  IZelEntityDef& definition = column.GetEntity().Definition();
  if (IZelAttributeDef* attribute = definition.FindAttribute(attributes::kGenerationParameters)) {
    column.SetValues({attribute, 1, parameters});
  }
}

void WriteGeneratedValues(InstElem& sequence, int32_t rows, const ValueArray& parameters) {
  ValueArray values;
  GenerateValues(rows, parameters, values);
  values.Truncate(rows);
  RangedValueArray record(BaseAttribute(sequence, attributes::kValues), 1,
                          static_cast<uint32_t>(values.Count()));
  record.Swap(values);
  sequence.SetValues(record);

  // The sequence may have held the parameters, and more of them than there are rows.
  if (sequence.ValueCount(record.Source()) > static_cast<uint64_t>(rows)) {
    sequence.TruncateValues(record.Source(), rows);
  }
}

}  // namespace

void GlobalObj::SaveTree() {
  const EntityElem::Instances& roots = FindEntity(entities::kRoot).List();
  for (uint32_t r = 0; r < roots.size(); ++r) {
    for (InstElem* group : GetRelatedInstances(*roots[r], attributes::kChannelGroups)) {
      SaveGroup(*group);
    }
    roots[r]->Commit(MakeInstanceId1(r));
  }
}

void GlobalObj::SaveGroup(InstElem& group) {
  uint32_t groupIndex = 0;
  IGroupData* target = nullptr;
  if (const WideString id = SourceId(group); !id.empty()) {
    ParseInstanceId1(id, groupIndex);
    target = &dataSource_->GetGroup(groupIndex);
  } else {
    groupIndex = dataSource_->GetGroupCount();
    target = &AddToSource(addedIds_, group, MakeInstanceId1(groupIndex),
                          [&] { return dataSource_->AddGroup(GetInstanceName(group), kReserved); });
  }
  for (InstElem* channel : GetRelatedInstances(group, attributes::kChannels)) {
    SaveChannel(*channel, ChannelId(*channel, *target, groupIndex));
  }
  group.Commit(MakeInstanceId1(groupIndex));
  addedIds_.erase(&group);
}

// The channel's id in the data source. A new one is added to `group` first.
WideString GlobalObj::ChannelId(InstElem& channel, IGroupData& group, uint32_t groupIndex) {
  WideString id = SourceId(channel);
  if (!id.empty()) return id;
  id = MakeInstanceId2(groupIndex, group.GetChannelCount());
  AddToSource(addedIds_, channel, id, [&] { return AddChannel(group, channel); });
  return id;
}

void GlobalObj::SaveChannel(InstElem& channel, const WideString& id) {
  for (InstElem* column : GetRelatedInstances(channel, attributes::kLocalColumns)) {
    ImplicitToExplicit(*column);
    for (const wchar_t* relation : {+attributes::kValues, +attributes::kSubmatrix}) {
      if (InstElem* related = GetRelatedInstance(*column, relation)) related->Commit(id);
    }
    column->Commit(id);
  }
  channel.Commit(id);
  addedIds_.erase(&channel);
}

// Empty for a group or channel of the host's that is not in the data source yet.
WideString GlobalObj::SourceId(const InstElem& instance) const {
  WideString id;
  if (!IsTempId(instance.GetId(id))) return id;
  const auto added = addedIds_.find(&instance);
  return added != addedIds_.end() ? added->second : WideString();
}

void GlobalObj::ImplicitToExplicit(InstElem& column) {
  OwnedValues values;
  GetAttributeValues(column, attributes::kSequenceRepresentation, values);
  if (values.Count() != 1 && values.Type() != DataType::String) return;

  const WideString representation = values.StringValue();
  if (representation.view() == representations::kRawLinear) {
    RequireNeutralScaling(column);
  } else if (representation.view() == representations::kImplicitLinear ||
             representation.view() == representations::kImplicitConstant) {
    ExpandImplicitColumn(column);
  }
}

void GlobalObj::ExpandImplicitColumn(InstElem& column) {
  InstElem* sequence = GetRelatedInstance(column, attributes::kValues);
  OwnedValues parameters;
  GetAttributeValues(column, attributes::kGenerationParameters, parameters);
  const bool inSequence = parameters.Count() == 0 && sequence;
  if (inSequence) GetAttributeValues(*sequence, attributes::kValues, parameters);
  if (parameters.Count() == 0) return;
  const int32_t rows = RowCount(column);
  if (rows == 0) return;

  if (inSequence) KeepParameters(column, parameters);
  WriteGeneratedValues(sequence ? *sequence : AddSequenceTo(column), rows, parameters);
  SetValue(column, attributes::kSequenceRepresentation, WideString(representations::kExplicit));
}

InstElem& GlobalObj::AddSequenceTo(InstElem& column) {
  InstElem& sequence = FindEntity(DataTypeSequenceName(DataType::Double)).Create(nullptr);
  keptHandles_.push_back(CreateInstanceHandle(sequence));
  SetValue<IUnknown*>(column, attributes::kValues, keptHandles_.back().Get());
  return sequence;
}

}  // namespace vxr_1_0_64
