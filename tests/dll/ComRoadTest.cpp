// Creating a plug-in that is a COM component, and what the host sees of its answers.

#include "standins/HeapUse.h"
#include "standins/com/ComRegistration.h"
#include "tests/dll/TreeCases.h"

namespace standins {
namespace {

// Runs the shared tree cases once more, with the COM server as the plug-in.
INSTANTIATE_TEST_SUITE_P(Com, TreeCases, testing::Values(ComServer::Configuration));

// An empty path names no manifest, so the class must then be known to COM by other means.
std::wstring Naming(const std::wstring& progId, const std::wstring& dllPath = L"") {
  return L"<progid>" + progId + L"</progid><dllpath>" + dllPath + L"</dllpath>";
}

// The number in brackets is part of the expected text, so an edit that moves the throwing lines of
// ComImpl has to be followed here.
auto Says(int line, const std::wstring& words) {
  return ThrowsText(25, L"ComImpl(" + std::to_wstring(line) + L"): ERROR(25): " + words);
}

auto CannotCreate(const std::wstring& progId) {
  return Says(410, L"Unable to create object with progid '" + progId + L"'");
}

// The call also succeeds when no context is active and then gives a null handle, so both answers
// are needed.
bool IsAnyContextActive() {
  HANDLE context = nullptr;
  return GetCurrentActCtx(&context) && context;
}

// Windows keeps activation contexts on the process heap.
int ProcessHeapBlocks() { return static_cast<int>(InUse(GetProcessHeap()).blocks); }

class ComRoad : public ImportTest {
 protected:
  ComRoad() { script_.tree.name = L"run"; }

  std::wstring Configuration() const override { return ComServer::Configuration(); }

  static std::wstring RootName(HostDriver& driver) {
    return driver.Text(driver.Find(L"vxr_root", L"0"), L"name");
  }

  // With a driver of its own.
  auto Reading(const std::wstring& configuration = ComServer::Configuration()) {
    // The driver is made inside the returned callable, so each run goes through a whole creation
    // and closes it again. The configuration is captured by copy because the callable may outlive
    // the argument.
    return [=, this] {
      HostDriver driver(dll_.Create<plugin::IInterface>());
      driver.Open(configuration);
      EXPECT_EQ(RootName(driver), L"run");
      EXPECT_TRUE(ComServer::IsDllLoaded());
    };
  }
};

TEST_F(ComRoad, AManifestMakesItsClassKnownByProgIdAndByClsid) {
  for (const wchar_t* name : {ComServer::kProgId, ComServer::kClsid}) {
    Reading(Naming(name, ComServer::DllPath()))();
    // The same name without the path fails right after it worked, so the manifest counts only for
    // the driver that named it.
    EXPECT_THAT(Reading(Naming(name)), CannotCreate(name));
  }
}

TEST_F(ComRoad, ARegisteredClassNeedsNoManifest) {
  // Looks in on the calls that reach the server. Returning nullopt gives no answer of its own, and
  // the reading goes on as usual.
  script_.intercept = [](std::string_view) {
    EXPECT_FALSE(IsAnyContextActive());
    return std::nullopt;
  };
  std::vector<std::wstring> names;
  {
    // The class is found without a path only while this object lives, so the names are copied out
    // and tried again after the scope.
    const ComRegistration registration;
    names = {registration.ProgId(), registration.Clsid()};
    for (const std::wstring& name : names) Reading(Naming(name))();
  }
  for (const std::wstring& name : names) EXPECT_THAT(Reading(Naming(name)), CannotCreate(name));
}

TEST_F(ComRoad, ThePathIsTakenAsWrittenAndMustLeadToAManifest) {
  // The placeholder has a value here, yet the expected message shows it unreplaced.
  registry_.SetHostValue(L"pluginDirEx", BesideProgram(L""));
  for (const std::wstring& path : {L"@ZELPLUGINDIREX@" + std::wstring(ComServer::kDllName),
                                   BesideProgram(PluginScript::kDllName)}) {
    EXPECT_THAT(Reading(Naming(ComServer::kProgId, path)),
                Says(399, L"Unable to create activation context for '" + path + L"'"));
  }
}

TEST_F(ComRoad, EachStepOfTheCreationHasItsMessage) {
  const auto noFactory = CannotCreate(ComServer::kProgId);
  const auto noRoot = Says(415, L"Factory did not return IRoot object");
  const auto noProperties = Says(421, L"Root has no IPROPERTIES interface");
  EXPECT_THAT(Reading(Naming(L"{no CLSID}")), CannotCreate(L"{no CLSID}"));
  script_.Answer("Factory.Run", E_FAIL);
  EXPECT_THAT(Reading(), noFactory);

  // A success that brings no object must be treated like an error, so each step is tried with both
  // results.
  for (const HRESULT withoutAnObject : {E_ACCESSDENIED, S_OK}) {
    for (const auto& [call, message] :
         {std::pair("Factory.CreateInstance", noFactory),
          std::pair("Factory.QueryInterface", noFactory), std::pair("Factory.CreateRoot", noRoot),
          std::pair("Root.QueryProperties", noProperties)}) {
      script_.Answer(call, withoutAnObject);
      EXPECT_THAT(Reading(), message) << call;
    }
  }

  // Clears the last scripted answer, so that the failure comes from entryResult alone.
  script_.intercept = nullptr;
  script_.entryResult = E_FAIL;
  EXPECT_THAT(Reading(), noRoot);
}

TEST_F(ComRoad, EveryFailureAfterTheCreationIsABareFailed) {
  script_.errorText = L"for the debugger only";
  script_.tree.AddGroup(L"group").channels.resize(1);
  // A denied access, a lack of memory and a success without an object all end in the same code 65.
  const std::pair<const char*, HRESULT> cases[] = {
      {"Root.Open", E_ACCESSDENIED},
      {"Root.GetGroupCount", E_OUTOFMEMORY},
      {"Root.GetGroup", S_OK},
      {"Group.GetChannel", S_OK},
  };
  for (const auto& [call, result] : cases) {
    script_.Answer(call, result);
    EXPECT_THAT(Reading(), ThrowsCode(65)) << call;
  }
}

// The server itself ends the process when it is entered without its context.
TEST_F(ComRoad, DriversOfOneThreadMayGoInTheOrderTheyCame) {
  Open();
  HostDriver second(dll_.Create<plugin::IInterface>());
  second.Open(Configuration());
  EXPECT_EQ(RootName(driver_), L"run");
  EXPECT_FALSE(IsAnyContextActive());
  // The older driver closes first, which is not the reverse of the order of opening. That works
  // because no context stays active between calls, as checked just before.
  driver_.Close();
  EXPECT_EQ(RootName(second), L"run");
}

TEST_F(ComRoad, NoContextIsLeftBehindWhetherTheCreationFailsOrNot) {
  constexpr int kRounds = 20;
  script_.tree.AddGroup(L"group").channels.resize(1);
  Open();  // keeps COM and the server loaded, whose own blocks would blur the count
  const int before = ProcessHeapBlocks();
  for (int round = 0; round < kRounds; ++round) {
    for (const char* call : {"Factory.Run", "Factory.CreateRoot", "Root.QueryProperties"}) {
      script_.Answer(call, E_FAIL);
      EXPECT_THROW(Reading()(), ToIntMsgVy);
    }
    script_.intercept = nullptr;
    Reading()();
  }
  // Each round makes three failing creations and one good one. A single block lost per round would
  // add up to at least 20, while a few stray blocks do not matter.
  EXPECT_LT(ProcessHeapBlocks() - before, kRounds);
  EXPECT_FALSE(IsAnyContextActive());
}

}  // namespace
}  // namespace standins
