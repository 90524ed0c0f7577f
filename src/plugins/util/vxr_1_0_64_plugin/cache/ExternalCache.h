// The temporary file in which a model keeps the bulk values of its new instances.

#pragma once

#include <cstdint>
#include <optional>

#include "plugins/util/vxr_1_0_64_plugin/model/HostTypes.h"
#include "util/binaryfiles/Exception.h"
#include "util/binaryfiles/IChannel.h"
#include "util/binaryfiles/IFile.h"

namespace vxr_1_0_64 {

namespace bin = ky::util::file::bin;

// The file is made on first use and is deleted with this object. It takes its name where no file
// has that name yet, else the first free one of the name followed by a number up to 99, so that
// no file of someone else's is ever touched. Its columns belong to it. Failures of the file come
// out as ToIntMsgVy.
class ExternalCache {
 public:
  ExternalCache() = default;
  ExternalCache(const ExternalCache&) = delete;
  ExternalCache& operator=(const ExternalCache&) = delete;
  ~ExternalCache();

  void SetFileName(const WideString& name) { fileName_ = name; }
  const WideString& GetFileName() const { return fileName_; }
  // The name that the file was made with; empty until then.
  const WideString& GetMadeName() const { return madeName_; }

  bin::IFile& OpenFile();
  bool CanStore(DataType type);

  // A new column. Values that the file cannot store fail with UnsupportedType.
  bin::IChannel& Append(const ValueArray& values);
  // Over what is there and beyond, but leaving no gap. Values of another type than the column's
  // fail with UnsupportedType.
  void Write(const RangedValueArray& record, bin::IChannel& column);

  // Both throw UnsupportedType for a code that they do not know. Handles and Unknown have no file
  // type, and strings and blobs have one that the file refuses.
  static std::optional<bin::ValueType> ToFileType(DataType type);
  static DataType FromFileType(bin::ValueType type);

  // Runs a call into the file library.
  template <typename Call>
  static decltype(auto) WithHostErrors(Call call) {
    try {
      return call();
    } catch (const ky::util::file::Exception& error) {
      ThrowFileError(error);
    }
  }

  [[noreturn]] static void ThrowFileError(const ky::util::file::Exception& error);

 private:
  using FileRef = ComPtr<bin::IFile>;

  FileRef file_;
  WideString fileName_;
  WideString madeName_;
};

}  // namespace vxr_1_0_64
