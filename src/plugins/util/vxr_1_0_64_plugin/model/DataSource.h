// The tree that the model reads and writes: a root, its groups and their channels.
//
// Indices count from 0. The root owns everything below it. Failures are thrown: OutOfRange for an
// index that is not there, NotSupported for what a source cannot do.

#pragma once

#include <cstdint>
#include <memory>

#include "plugins/util/vxr_1_0_64_plugin/model/HostTypes.h"

namespace vxr_1_0_64 {

class IVxrBase {
 public:
  virtual ~IVxrBase() = default;

  virtual WideString GetName() = 0;
  // An attribute of the model, by its exact name. Without one, `out` stays as it came.
  virtual void GetProperty(const WideString& name, ValueArray& out) = 0;

  // The custom properties. GetPropertyAt gives false behind the last, which may lie beyond the
  // count.
  virtual uint32_t GetPropertyCount() = 0;
  virtual bool GetPropertyAt(uint32_t index, WideString& name, ValueArray& out) = 0;

  virtual void SetProperty(const WideString& /*name*/, const ValueArray& /*values*/) {}
  virtual void SetCustomProperty(const WideString& /*name*/, const ValueArray& /*values*/) {}
  // Tells a channel the row count of its submatrix.
  virtual void SetModelAttribute(const WideString& /*name*/, const ValueArray& /*values*/) {}
};

class IChannelData : public IVxrBase {
 public:
  virtual uint64_t GetValueCount() = 0;
  // Whether the values follow from a start and an increment, which GetValues then delivers.
  virtual bool IsImplicit() = 0;
  virtual DataType GetDataType() = 0;
  virtual void GetValues(int64_t skip, uint32_t count, ValueVector& out) = 0;
  virtual uint64_t GetFlagCount() = 0;
  virtual void GetFlags(int64_t skip, uint32_t count, ValueVector& out) = 0;
  virtual void SetValues(uint32_t start, uint32_t count, const RangedValueArray& record) = 0;
  virtual void SetFlags(uint32_t start, uint32_t count, const RangedValueArray& record) = 0;

  virtual bool GetLinearScaling(double& offset, double& factor) {
    offset = 0.0;
    factor = 1.0;
    return false;
  }
};

class IGroupData : public IVxrBase {
 public:
  // Null when nothing was added.
  virtual IChannelData* AddChannel(const WideString& name, DataType type, uint32_t reserved) = 0;
  virtual uint32_t GetChannelCount() = 0;
  virtual IChannelData& GetChannel(uint32_t index) = 0;
  virtual const IChannelData& GetChannel(uint32_t index) const = 0;
};

class IRegisterCommentData {
 public:
  virtual ~IRegisterCommentData() = default;
  virtual WideString GetName() = 0;
  virtual WideString GetDescription() = 0;
  virtual int32_t GetIndex() = 0;
};

class IRootData : public IVxrBase {
 public:
  static constexpr int32_t kDefaultValuesPerBlock = 0x40000;

  // Deletes the data source.
  virtual void Release() = 0;
  // Called once, ahead of any question about groups.
  virtual void Load(const WideString& configuration) = 0;
  virtual void SetParameters(const WideString& /*text*/) {}
  virtual void SetModelOption(double /*value*/) {}
  virtual void Reserved12() = 0;
  virtual void Save() = 0;

  virtual uint32_t GetGroupCount() = 0;
  virtual IGroupData& GetGroup(uint32_t index) = 0;
  virtual const IGroupData& GetGroup(uint32_t index) const = 0;
  // Null when nothing was added.
  virtual IGroupData* AddGroup(const WideString& name, uint32_t reserved) = 0;

  // The data file, without and with its directory.
  virtual WideString GetShortFileName() = 0;
  virtual WideString GetFileName() = 0;

  virtual const IRegisterCommentData* GetRegisterComment(uint32_t) const { return nullptr; }
  virtual IRegisterCommentData* GetRegisterComment(uint32_t) { return nullptr; }
  virtual uint32_t GetRegisterCommentCount() { return 0; }

  virtual bool IsReadOnly() { return true; }
  // Whether the bulk values of new instances are to wait in a temporary file, and how many of them
  // a channel then takes in one SetValues.
  virtual bool UseExternalCache() { return false; }
  virtual uint64_t GetMaxValuesPerBlock() { return kDefaultValuesPerBlock; }
};

struct RootDataReleaser {
  void operator()(IRootData* root) const { root->Release(); }
};

using UniqueRootData = std::unique_ptr<IRootData, RootDataReleaser>;

}  // namespace vxr_1_0_64
