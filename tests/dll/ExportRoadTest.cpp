// The steps of an export, and how long each library stays.

#include <stdexcept>
#include <thread>

#include "tests/dll/ExportTest.h"

namespace standins {
namespace {

using ExportRoad = ExportTest;

TEST_F(ExportRoad, TheDriverMakesExportersTooAndTheyKnowOneId) {
  const auto other = Query<plugin::IExportInterface>(*dll_.Create<plugin::IInterface>().Get());
  ASSERT_TRUE(other);
  EXPECT_NE(other.Get(), exporter_.Get());
  EXPECT_EQ(Query<plugin::IExportInterface>(*other.Get()).Get(), other.Get());
  void* object = this;
  EXPECT_EQ(other->QueryInterface(IID_IUnknown, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(exporter_.Reset(), 0u);
}

TEST_F(ExportRoad, EachStepHasItsMessage) {
  EXPECT_THAT([&] { Export(L"<progid>A.B</progid>"); },
              ThrowsExportError(66, 25, L"No dll name given to marshall!"));
  EXPECT_THAT([&] { Export(L"<dllpath>missing.dll</dllpath>"); },
              ThrowsExportError(72, 25, L"Unable to load dll!"));
  EXPECT_THAT([&] { Export(L"<dllpath>" + BesideProgram(L"vxr_marshaller.dll") + L"</dllpath>"); },
              ThrowsExportError(78, 25, L"Entry point not found!"));
  for (IUnknown* source : std::initializer_list<IUnknown*>{nullptr, &dll_.context}) {
    EXPECT_THAT([&] { ExportFrom(source); }, ThrowsExportError(104, 25, L"Unknown VXR interface!"));
  }

  script_.marshal = [](BSTR*, BSTR*, IRoot*, BSTR* errorText) {
    *errorText = SysAllocString(L"the disk is full");
    return E_FAIL;
  };
  EXPECT_THAT([&] { Export(); }, ThrowsExportError(112, 65, L"Export failed: the disk is full"));
  script_.Answer("Marshaller.Marshal", S_FALSE);
  EXPECT_THAT([&] { Export(); }, ThrowsExportError(112, 65, L"Export failed: "));

  script_.Answer("Entry", S_OK);
  EXPECT_THAT([&] { ExportFrom(nullptr); },
              ThrowsExportError(84, 25, L"Query interface succeeded but returned no interface!"));
}

TEST_F(ExportRoad, TextBWinsAndGoesFirst) {
  script_.entryResult = E_FAIL;  // only the object counts
  const std::wstring missing = L"<dllpath>missing.dll</dllpath>";
  Export(missing, PluginScript::Configuration());
  EXPECT_EQ(recorded_.firstText, PluginScript::Configuration());
  EXPECT_EQ(recorded_.secondText, missing);
  EXPECT_FALSE(PluginScript::IsDllLoaded());

  script_.marshal = [](BSTR* first, BSTR*, IRoot*, BSTR*) {
    SysFreeString(std::exchange(*first, SysAllocString(L"a text in its place")));
    return S_OK;
  };
  Export(PluginScript::Configuration(), L"<filename>out.dat</filename>");
}

TEST_F(ExportRoad, APluginsRootIsHandedOnAsItIs) {
  marshaller::DllHolder plugin;
  PluginEntry* entry = nullptr;
  plugin.Load(BesideProgram(PluginScript::kDllName).c_str()).GetProc(kPluginEntryName, entry);
  ComPtr<IRoot> source;
  entry(&IRoot::kIid, reinterpret_cast<void**>(source.GetAddressOf()));

  script_.marshal = [&](BSTR*, BSTR*, IRoot* root, BSTR*) {
    return root == source.Get() ? S_OK : E_FAIL;
  };
  ExportFrom(source.Get());
  EXPECT_EQ(library_.loads, 0);
}

TEST_F(ExportRoad, CleanupWaitsForTheLastOfTheHostsObjects) {
  FillData(data_);
  library_.onCleanup = [&] { EXPECT_EQ(data_.liveObjects, 0); };
  ComPtr<IRoot> root = KeepRoot();
  ComPtr<IGroup> group;
  ComPtr<IChannel> channel;
  root->GetGroup(1, group.GetAddressOf());
  root.Reset();
  group->GetChannel(0, channel.GetAddressOf());
  group.Reset();

  uint64_t count = 0;
  EXPECT_EQ(channel->GetFlagCount(&count), S_OK);
  EXPECT_EQ(library_.cleanups, 0);
  EXPECT_TRUE(HostLibrary::IsDllLoaded());
  channel.Reset();
  EXPECT_EQ(library_.inits, 1);
  EXPECT_EQ(library_.cleanups, 1);

  library_.onCleanup = [&] { EXPECT_EQ(data_.liveObjects, 1) << "the source alone"; };
  Export();
  EXPECT_EQ(library_.cleanups, 2);
}

TEST_F(ExportRoad, ItDoesWithoutAWholeHostLibrary) {
  registry_.SetHostValue(L"binDir", L"");
  Export();
  EXPECT_EQ(library_.loads, 0);

  const HostLibrary incomplete(registry_, HostLibrary::Variant::WithoutCreateContainerList);
  Export();
  EXPECT_EQ(incomplete.inits, 0);
  EXPECT_EQ(incomplete.cleanups, 1);
}

TEST_F(ExportRoad, AHostLibraryThatThrowsIsStillFreed) {
  library_.onCleanup = [] { throw ky::zel::Exception(L"", 1); };
  Export();
  library_.onInit = library_.onCleanup;
  EXPECT_THAT([&] { Export(); }, ThrowsExportError(104, 25, L"Unknown VXR interface!"));
  EXPECT_FALSE(HostLibrary::IsDllLoaded());
}

TEST_F(ExportRoad, WhatThePluginThrowsOutlivesTheCall) {
  script_.throwInMarshal = PluginScript::Throw::BadAlloc;
  EXPECT_THROW(Export(), std::bad_alloc);
  EXPECT_FALSE(PluginScript::IsDllLoaded());

  script_.throwInMarshal = PluginScript::Throw::RuntimeError;
  EXPECT_THAT([&] { Export(); }, testing::ThrowsMessage<std::runtime_error>("from the plug-in"));
  EXPECT_TRUE(FreeLibrary(GetModuleHandleW(PluginScript::kDllName)));
}

TEST_F(ExportRoad, ThreadsExportAtOnce) {
  constexpr int kThreads = 8, kRounds = 25;
  // Runs inside zelex.dll, which would crash if that were freed meanwhile.
  library_.onCleanup = std::this_thread::yield;
  std::vector<std::jthread> threads;
  script_.marshal = [](BSTR* first, BSTR* second, IRoot* root, BSTR* errorText) {
    EXPECT_TRUE(HostLibrary::IsDllLoaded());
    return RecordingMarshaller()(first, second, root, errorText);
  };
  FillData(data_);
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&] {
      for (int round = 0; round < kRounds; ++round) Export();
    });
  }
  threads.clear();
  EXPECT_EQ(library_.inits, kThreads * kRounds);
  EXPECT_EQ(library_.cleanups, kThreads * kRounds);
}

}  // namespace
}  // namespace standins
