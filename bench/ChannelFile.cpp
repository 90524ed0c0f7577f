// The rows of the channel file: reading and overwriting one channel of 256 MiB in blocks.

#include <filesystem>

#include "bench/Bench.h"
#include "lum/osdep/Owners.h"
#include "standins/Guards.h"
#include "util/binaryfiles/IFile.h"

namespace bench {
namespace {

using namespace ky::util::file::bin;
using ky::lum::WideString;
using Handle = ky::lum::osdep::UniqueHandle<HANDLE, CloseHandle>;

constexpr uint32_t kTotal = (256 << 20) / sizeof(double);
constexpr DWORD kBlockBytes = kBlock * sizeof(double);

// A file of the temporary folder that is gone when the row is done.
class ScratchFile {
 public:
  explicit ScratchFile(const wchar_t* leaf)
      : path_(std::filesystem::temp_directory_path() / leaf) {}
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  ~ScratchFile() { std::filesystem::remove(path_); }

  WideString Name() const { return WideString(path_.c_str()); }
  Handle Open(DWORD access, DWORD disposition) const {
    return Handle(
        CreateFileW(path_.c_str(), access, FILE_SHARE_READ, nullptr, disposition, 0, nullptr));
  }

 private:
  std::filesystem::path path_;
};

// A new channel of kTotal values, written block by block.
IChannel& FillChannel(IFile& file, const std::vector<double>& block) {
  IChannel& channel = *file.NewChannel(ValueType::Double, ByteOrder::FileDefault);
  for (uint32_t start = 0; start < kTotal; start += kBlock) {
    channel.Write(ValueType::Double, start, kBlock, block.data());
  }
  return channel;
}

// One system call for each block, the first at the file's start.
template <typename Transfer>
Trial BareBlocks(HANDLE handle, Transfer transfer) {
  return InBlocks(kTotal, [=](uint32_t start) {
    if (start == 0) SetFilePointer(handle, 0, nullptr, FILE_BEGIN);
    DWORD moved = 0;
    standins::Require(transfer(handle, kBlockBytes, &moved) && moved == kBlockBytes,
                      "a block came short");
  });
}

}  // namespace

double FileRead() {
  const ScratchFile scratch(L"vxr_bench.bin");
  std::vector<double> block(kBlock, 1.5);
  const ChannelInfo layout =
      FillChannel(*CreateFileInstance(scratch.Name(), ByteOrder::AsStored, false, false).Get(),
                  block)
          .GetInfo();
  const auto file = CreateFileInstance(scratch.Name(), ByteOrder::AsStored, true, true);
  IChannel& channel = *file->CreateChannel(layout);
  const Handle handle = scratch.Open(GENERIC_READ, OPEN_EXISTING);

  const auto ours = [&](uint32_t start) {
    uint64_t read = 0;
    channel.Read(ValueType::Double, start, kBlock, read, block.data());
    standins::Require(read == kBlock, "a block came short");
  };
  const auto bare = [&](HANDLE bareFile, DWORD bytes, DWORD* read) {
    return ReadFile(bareFile, block.data(), bytes, read, nullptr);
  };
  return Ratio(InBlocks(kTotal, ours), BareBlocks(handle.get(), bare));
}

// Both files hold their values already, so that neither has to grow.
double FileOverwrite() {
  const ScratchFile scratch(L"vxr_bench.bin"), bareScratch(L"vxr_bench_bare.bin");
  const std::vector<double> block(kBlock, 2.5);
  const auto file = CreateFileInstance(scratch.Name(), ByteOrder::AsStored, false, false);
  IChannel& channel = FillChannel(*file.Get(), block);
  const Handle handle = bareScratch.Open(GENERIC_WRITE, CREATE_ALWAYS);

  const auto ours = [&](uint32_t start) {
    channel.Write(ValueType::Double, start, kBlock, block.data());
  };
  const auto bare = [&](HANDLE bareFile, DWORD bytes, DWORD* written) {
    return WriteFile(bareFile, block.data(), bytes, written, nullptr);
  };
  const Trial bareTrial = BareBlocks(handle.get(), bare);
  bareTrial();
  return Ratio(InBlocks(kTotal, ours), bareTrial);
}

}  // namespace bench
