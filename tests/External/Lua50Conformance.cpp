// Conformance run of the Lua 5.0 chunk loader: every NAME.lub of a folder is loaded through the
// engine's loader into a fresh script state (base library with coroutines, `print` writing
// tab-separated values), run, and what it printed compared with NAME.out.
// Usage: Lua50Conformance FOLDER. Ends with "N passed, M failed"; exit status 0 only when M is 0.

#include <lauxlib.h>
#include <lua.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "External/Lua50BaseLibrary.h"
#include "External/LuaChunkLoader.h"
#include "LowLevel/Core/Log.h"

using Veldra::EngineCore::Log;
using Veldra::EngineCore::Lua50BaseLibrary;
using Veldra::EngineCore::LuaChunkLoader;

namespace {

std::string gPrinted;
std::string gWarnings;

// print: tostring of each argument, tab-separated, then a line end.
int CapturePrint(lua_State* L) {
  int iCount = lua_gettop(L);
  lua_getglobal(L, "tostring");
  for (int k = 1; k <= iCount; ++k) {
    lua_pushvalue(L, -1);
    lua_pushvalue(L, k);
    lua_call(L, 1, 1);
    char const* pText = lua_tostring(L, -1);
    if (!pText) return luaL_error(L, "'tostring' must return a string to 'print'");
    if (k > 1) gPrinted += '\t';
    gPrinted += pText;
    lua_pop(L, 1);
  }
  gPrinted += '\n';
  return 0;
}

void RecordWarning(int, char const* pText) {
  gWarnings += pText;
  gWarnings += '\n';
}

bool ReadFile(std::filesystem::path const& oPath, std::string& oOut) {
  std::ifstream oFile(oPath, std::ios::binary);
  if (!oFile) return false;
  oOut.assign(std::istreambuf_iterator<char>(oFile), std::istreambuf_iterator<char>());
  return true;
}

// The first differing line, for the report.
std::string FirstDifference(std::string const& oExpected, std::string const& oActual) {
  std::istringstream oE(oExpected), oA(oActual);
  std::string oLineE, oLineA;
  for (int iLine = 1;; ++iLine) {
    bool bE = static_cast<bool>(std::getline(oE, oLineE));
    bool bA = static_cast<bool>(std::getline(oA, oLineA));
    if (!bE && !bA) return "output differs in line ends";
    if (!bE || !bA || oLineE != oLineA) {
      return "line " + std::to_string(iLine) + ": expected \"" + (bE ? oLineE : "<end>") + "\", got \"" +
             (bA ? oLineA : "<end>") + "\"";
    }
  }
}

// Runs one chunk; an empty answer means it printed exactly the expected lines.
std::string RunCase(std::filesystem::path const& oChunk) {
  std::string oBytes, oExpected;
  std::filesystem::path oOutPath = oChunk;
  oOutPath.replace_extension(".out");
  if (!ReadFile(oChunk, oBytes)) return "cannot read the chunk";
  if (!ReadFile(oOutPath, oExpected)) return "cannot read " + oOutPath.filename().string();

  lua_State* L = luaL_newstate();
  if (!L) return "no Lua state";
  gPrinted.clear();
  gWarnings.clear();
  std::string oFailure;
  if (lua_cpcall(L, Lua50BaseLibrary::Open, nullptr) != 0) {
    oFailure = "cannot open the base library";
  } else {
    lua_register(L, "print", CapturePrint);
    std::string oName = oChunk.stem().string();
    if (!LuaChunkLoader::Load(L, oBytes.data(), static_cast<unsigned int>(oBytes.size()), oName.c_str())) {
      oFailure = "not loaded: " + gWarnings;
    } else if (lua_pcall(L, 0, 0, 0) != 0) {
      char const* pMessage = lua_tostring(L, -1);
      oFailure = std::string("error: ") + (pMessage ? pMessage : "(no message)");
    } else if (gPrinted != oExpected) {
      oFailure = FirstDifference(oExpected, gPrinted);
    }
  }
  lua_close(L);
  return oFailure;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  Log::SetWarningCallback(RecordWarning);
  std::vector<std::filesystem::path> oChunks;
  std::error_code oError;
  for (auto const& oEntry : std::filesystem::directory_iterator(argv[1], oError)) {
    if (oEntry.is_regular_file() && oEntry.path().extension() == ".lub") oChunks.push_back(oEntry.path());
  }
  if (oError) {
    std::fprintf(stderr, "cannot list %s: %s\n", argv[1], oError.message().c_str());
    return 2;
  }
  std::sort(oChunks.begin(), oChunks.end());
  int iPassed = 0, iFailed = 0;
  for (auto const& oChunk : oChunks) {
    std::string oFailure = RunCase(oChunk);
    if (oFailure.empty()) {
      ++iPassed;
      std::printf("PASS %s\n", oChunk.filename().string().c_str());
    } else {
      ++iFailed;
      std::printf("FAIL %s: %s\n", oChunk.filename().string().c_str(), oFailure.c_str());
    }
  }
  std::printf("%d passed, %d failed\n", iPassed, iFailed);
  return iFailed == 0 && iPassed > 0 ? 0 : 1;
}
