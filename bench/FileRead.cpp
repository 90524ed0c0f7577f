// The row that reads the channel file.

#include <filesystem>

#include "bench/Bench.h"
#include "lum/osdep/Owners.h"
#include "standins/Guards.h"
#include "util/binaryfiles/IFile.h"

namespace bench {
namespace {

using namespace ky::util::file::bin;
using ky::lum::WideString;

// 268,435,456 bytes / 8 = 33,554,432 values, which is exactly 128 blocks, so the last block is as
// full as the others.
constexpr uint32_t kTotal = (256 << 20) / sizeof(double);
constexpr DWORD kBlockBytes = kBlock * sizeof(double);

ChannelInfo WriteChannel(const WideString& name, const std::vector<double>& block) {
  const auto file = CreateFileInstance(name, ByteOrder::AsStored, false, false);
  IChannel& channel = *file->NewChannel(ValueType::Double, ByteOrder::FileDefault);
  for (uint32_t start = 0; start < kTotal; start += kBlock) {
    channel.Write(ValueType::Double, start, kBlock, block.data());
  }
  // The layout is taken while the file object still exists; the reader needs it to find the
  // channel again.
  return channel.GetInfo();
}

double CompareReads(const WideString& name) {
  // Both sides read into this one buffer, so neither pays for memory of its own.
  std::vector<double> block(kBlock, 1.5);
  const ChannelInfo layout = WriteChannel(name, block);
  const auto file = CreateFileInstance(name, ByteOrder::AsStored, true, true);
  IChannel& channel = *file->CreateChannel(layout);
  const ky::lum::osdep::UniqueHandle<HANDLE, CloseHandle> handle(
      CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));

  const auto ours = [&](uint32_t start) {
    uint64_t read = 0;
    channel.Read(ValueType::Double, start, kBlock, read, block.data());
    standins::Require(read == kBlock, "a block came short");
  };
  const auto bare = [&](uint32_t start) {
    // The handle keeps its position from block to block, so only the start of a trial has to
    // rewind it. Without this, the second round would begin at the end of the file and read
    // nothing.
    if (start == 0) SetFilePointer(handle.get(), 0, nullptr, FILE_BEGIN);
    DWORD read = 0;
    ReadFile(handle.get(), block.data(), kBlockBytes, &read, nullptr);
    standins::Require(read == kBlockBytes, "a block came short");
  };
  return Ratio(InBlocks(kTotal, ours), InBlocks(kTotal, bare));
}

}  // namespace

double FileRead() {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / L"vxr_bench.bin";
  // The file object and the handle are locals of CompareReads and are gone here; Windows would
  // refuse to delete the file while that handle was open.
  const double ratio = CompareReads(path.c_str());
  std::filesystem::remove(path);
  return ratio;
}

}  // namespace bench
