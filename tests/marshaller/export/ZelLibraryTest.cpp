#include "marshaller/export/ZelLibrary.h"

#include "marshaller/export/IRootImpl.h"
#include "standins/hostdata/HostData.h"
#include "standins/hostdata/HostLibrary.h"
#include "tests/Matchers.h"

namespace marshaller {
namespace {

using ky::lum::Exact;
using standins::HostLibrary;

auto ThrowsZel(int32_t code, const std::wstring& message) {
  return testing::Throws<zel::Exception>(testing::AllOf(
      testing::Property(&zel::Exception::Code, code),
      testing::ResultOf([](const zel::Exception& e) { return Exact(e.Message()); }, message)));
}

class Loader : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(InitZelLibraryMutex()); }

  standins::PrivateRegistry registry_;
};

TEST_F(Loader, ThePathHasOneBackslashOrIsTheBareName) {
  EXPECT_EQ(Exact(ZelLibraryPath()), L"zelex.dll");
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"C:\\x", L"C:\\x\\zelex.dll"}, {L"C:\\x\\", L"C:\\x\\zelex.dll"}, {L"", L"zelex.dll"}};
  for (const auto& [directory, path] : cases) {
    registry_.SetHostValue(L"binDir", directory);
    EXPECT_EQ(Exact(ZelLibraryPath()), path);
  }
}

TEST_F(Loader, AFailedLoadIsTriedAgainOnlyAfterItsLastUse) {
  EXPECT_FALSE(ZelLibrary::Startup());
  HostLibrary library(registry_);
  EXPECT_FALSE(ZelLibrary::Load());
  ZelLibrary::Unload();
  ZelLibrary::Shutdown();

  EXPECT_TRUE(ZelLibrary::Startup());
  EXPECT_TRUE(ZelLibrary::Startup());
  ZelLibrary::Shutdown();
  EXPECT_TRUE(HostLibrary::IsDllLoaded());
  ZelLibrary::Shutdown();
  EXPECT_EQ(library.loads, 1);
  EXPECT_EQ(library.inits, 2);
  EXPECT_EQ(library.cleanups, 2);
}

TEST_F(Loader, TheFactoriesGiveTheirObjectOrThrow) {
  HostLibrary library(registry_);
  char environment[] = "zelGetEnvironment";
  const std::pair<std::function<void*()>, const char*> factories[] = {
      {[&] { return ZelLibrary::GetEnvironment(1, environment, 2); }, "zelGetEnvironment"},
      {ZelLibrary::CreateContainer, "zelCreateContainer"},
      {ZelLibrary::CreateInstList, "zelCreateInstList"},
      {ZelLibrary::CreateContainerList, "zelCreateContainerList"},
  };
  for (const auto& [factory, name] : factories) {
    EXPECT_THAT(factory, ThrowsZel(-1006, L"zel not correctly initialized"));
    const zel::LibraryGuard guard;
    library.factoryError = 0;
    EXPECT_STREQ(static_cast<const char*>(factory()), name);
    library.factoryError = 7;
    EXPECT_THAT(factory, ThrowsZel(7, L""));
  }
}

TEST_F(Loader, ARootFromAnEnvironmentLetsGoOfItBeforeCleanup) {
  HostLibrary library(registry_);
  standins::HostData data;
  data.root.AddGroup(L"group").AddChannel(L"channel", {});
  library.onCleanup = [&] { EXPECT_EQ(data.liveObjects, 0); };

  EXPECT_FALSE(IRootImpl::CreateFromEnvironment(data.NewEnvironment(L"run.vxr"), L"other.vxr"));
  const auto root = IRootImpl::CreateFromEnvironment(data.NewEnvironment(L"run.vxr"), L"run.vxr");
  ASSERT_TRUE(root);
  EXPECT_TRUE(FetchChannel(*FetchGroup(*root.Get(), 0).Get(), 0));
  EXPECT_FALSE(FetchGroup(*root.Get(), 1));
  EXPECT_EQ(library.cleanups, 1);
}

}  // namespace
}  // namespace marshaller
