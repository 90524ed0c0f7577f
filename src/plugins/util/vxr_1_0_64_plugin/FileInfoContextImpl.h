// A context that tells the host which files make up the data.

#pragma once

#include <cstdint>

#include "lum/osdep/Com.h"
#include "plugins/util/vxr_1_0_64_plugin/host/IInterface.h"

namespace DataCache::util {

class FileInfoContextImpl final
    : public ky::lum::osdep::RefCounted<FileInfoContextImpl, plugin::IContext> {
 public:
  using FileNames = ky::lum::TaskVector<WideString>;

  explicit FileInfoContextImpl(const FileNames& fileNames) : fileNames_(fileNames) {}

  HRESULT QueryInterface(REFIID iid, void** out) override;
  void GetNames(ValueArray& out) override;
  void Unsupported4() override { throw cErrCodeVy::NotSupported; }
  void GetValues(int32_t n, NamedValueArray* const* items) override;
  void Unsupported6() override { throw cErrCodeVy::NotSupported; }

 private:
  FileNames fileNames_;
};

}  // namespace DataCache::util
