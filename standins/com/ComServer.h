// The stand-in COM data plug-in, seen from the program: an in-process server that serves the
// current PluginScript.
//
// The script's `entryResult` is what CreateRoot answers along with its root, and its `errorText`
// describes every failure. `intercept` is also asked about these:
//
//   Factory.CreateInstance   Factory.Run   Factory.QueryInterface   Factory.CreateRoot
//   Root.QueryProperties     Group.QueryProperties   Channel.QueryProperties   Root.Close
//
// An object that was made under an activation context ends the process if it is called or
// destroyed under any other.

#pragma once

#include <windows.h>

#include <string>

namespace standins {

struct ComServer {
  // As in Server.manifest. No registry knows this class.
  static constexpr wchar_t kDllName[] = L"standin_com_server.dll";
  static constexpr wchar_t kProgId[] = L"VxrStandIn.Plugin";
  static constexpr wchar_t kClsid[] = L"{5D0C7B1E-3F64-4A8D-9B52-71E0C4A6D913}";

  static std::wstring DllPath();
  // A configuration text that reaches the server through its manifest.
  static std::wstring Configuration();

  // COM unloads the server when an apartment that used it ends and none of its objects is left.
  static bool IsDllLoaded() { return GetModuleHandleW(kDllName) != nullptr; }
};

}  // namespace standins
