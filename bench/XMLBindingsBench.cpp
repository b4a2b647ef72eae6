// xml.createFromString and xml.toString of the root element called from Lua on a 1 MiB document, as a
// script calls them (the document found through the running game's temporary handles, the text read
// by the binding rules, the root element handed back as a new handle), against the same work on
// XMLObject directly: parse the text, write the root element with the engine's display options.
// The figure to watch is "time engine/baseline" (goal: at most 1.11, that is at least 0.9 of the
// direct speed; about 1.05 here).

#include <benchmark/benchmark.h>

#include <lauxlib.h>
#include <lua.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "External/Lua50BaseLibrary.h"
#include "External/LuaMemoryPools.h"
#include "HighLevel/AI/AIStack.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Scripting/XML/AIScriptAPI_XML.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Xml/DisplayOptions.h"
#include "HighLevel/Xml/XMLDoc.h"
#include "HighLevel/Xml/XMLObject.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Memory.h"
#include "BenchGame.h"
#include "SideBySide.h"

using namespace Veldra::EngineCore;

namespace {

// About 1 MiB: records with attributes, values that need entities, and nested children.
std::string MakeDocument() {
  std::string s = "<catalogue version=\"2\">";
  for (int i = 0; s.size() < (1u << 20); ++i) {
    s += "<item id=\"" + std::to_string(i) + "\" kind=\"tool &amp; part\"><name>Item " + std::to_string(i) +
         "</name><price currency=\"EUR\">" + std::to_string(i % 97) + ".50</price><note>a &lt; b</note></item>";
  }
  return s + "</catalogue>";
}

void CreateFromStringAndToStringOfAMebibyte(benchmark::State& oState) {
  LuaMemoryPools::Create();
  Game* pGame = nullptr;
  if (!NewObject(pGame)) {
    oState.SkipWithError("no game");
    return;
  }
  Kernel::GetInstance()->SetCurrentGame(pGame);
  std::string const sText = MakeDocument();
  XMLObject oScriptDocument;
  XMLObject oDirectDocument;
  unsigned int const iHandle = pGame->GetAIStack()->CreateTemporaryHandle(Handle::kKindXMLObject, &oScriptDocument);

  lua_State* L = luaL_newstate();
  lua_cpcall(L, &Lua50BaseLibrary::Open, nullptr);
  lua_newtable(L);
  for (char const* pName : {"createFromString", "toString", "getRootElement"}) {
    lua_pushcfunction(L, Veldra::Bench::FindBinding(AIScriptAPI_XML::oThePackage, pName));
    lua_setfield(L, -2, pName);
  }
  lua_setglobal(L, "xml");
  lua_pushlightuserdata(L, reinterpret_cast<void*>(static_cast<std::uintptr_t>(iHandle)));
  lua_setglobal(L, "h");
  lua_pushlstring(L, sText.data(), sText.size());
  lua_setglobal(L, "text");
  luaL_dostring(L,
                "function engine ( ) "
                "  if not xml.createFromString ( h, text ) then return 0 end "
                "  return string_length ( xml.toString ( xml.getRootElement ( h ) ) ) "
                "end\n");
  // The written text's length, so that both sides are checked to have written it.
  lua_pushcfunction(L, [](lua_State* S) {
    size_t iLength = 0;
    lua_tolstring(S, 1, &iLength);
    lua_pushnumber(S, static_cast<lua_Number>(iLength));
    return 1;
  });
  lua_setglobal(L, "string_length");
  std::size_t iDirectLength = 0;
  auto Engine = [&] {
    lua_getglobal(L, "engine");
    if (lua_pcall(L, 0, 1, 0) != 0) {
      lua_pop(L, 1);
      return false;
    }
    bool const bWritten = lua_tonumber(L, -1) > 0;
    lua_pop(L, 1);
    return bWritten;
  };
  auto Direct = [&] {
    if (!oDirectDocument.CreateFromString(sText.c_str())) return false;
    XMLNode* pRoot = oDirectDocument.GetDocument().RootElement();
    iDirectLength = pRoot ? pRoot->GetXML(&DisplayOptions::GetDefault()).GetLength() : 0;
    return iDirectLength > 0;
  };
  Veldra::Bench::SideBySide(oState, Engine, Direct);
  oState.SetBytesProcessed(oState.iterations() * static_cast<std::int64_t>(sText.size()));
  lua_close(L);
  Kernel::GetInstance()->SetCurrentGame(nullptr);
  pGame->Release();
  LuaMemoryPools::Destroy();
}

}  // namespace

BENCHMARK(CreateFromStringAndToStringOfAMebibyte)->Unit(benchmark::kMillisecond);
