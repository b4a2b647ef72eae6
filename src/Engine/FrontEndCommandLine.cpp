/*
 * Turns the program's arguments, or a whole command line in one text, into a list of tokens, and
 * the tokens into front end settings. Both tokenizers empty the list first, stop at kMaxTokens and
 * drop the "=" between an option and its value, so that option and value become neighbours.
 * ParseCommandLineOptions relies on that: it walks the list two tokens at a time and writes over
 * whatever the settings already hold. The integer and folder helpers also serve the reader of the
 * configuration file.
 */
#include "Engine/FrontEndCommandLine.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "LowLevel/Core/StdString.h"
#include "Platform/UserFolders.h"

namespace Veldra::ClientCore::FrontEnd {

using EngineCore::Array;
using EngineCore::String;

namespace {

// The comparison has to tell upper from lower case, since "-f" (full screen) and "-F" (failsafe)
// are different options.
bool IsOneOf(String const& sToken, std::initializer_list<char const*> aNames) {
  for (char const* pName : aNames) {
    if (sToken == pName) return true;
  }
  return false;
}

// The options that take a value.
bool IsOption(String const& sToken) {
  // Keep this list in step with the chain of tests in ParseCommandLineOptions: a name found only
  // here would be accepted and do nothing, a name found only there would be refused as unknown.
  return IsOneOf(sToken, {"-w", "--width", "-h", "--height", "-fw", "--fullwidth", "-fh", "--fullheight", "-f",
                          "--fullscreen", "-F", "--failsafe", "--forcefailsafe", "-a", "--antialias", "--appaalevel",
                          "-s", "--shadows", "--appshadowlevel", "-p", "--post-render-effects", "--apppostrelevel",
                          "-r", "--reflections", "--appreflectlevel", "-wd", "-uwd", "-c", "--config", "--server"});
}

}  // namespace

void ArgumentsToTokens(int argc, char const* const* argv, Array<String>& aTokens) {
  aTokens.RemoveAll(true);
  // Set after an option given without "=": the next argument is its value.
  bool bValueNext = false;
  for (int i = 1; i < argc && aTokens.GetCount() < kMaxTokens; ++i) {
    char const* pArgument = argv[i] ? argv[i] : "";
    // The argument after an option is taken as its value even when it begins with "-", so it is
    // never split itself.
    if (bValueNext) {
      while (*pArgument == '=') ++pArgument;
      aTokens.Add(String(pArgument));
      bValueNext = false;
      continue;
    }
    // "-w=800" becomes "-w" and "800", and "-c==a=b" becomes "-c" and "a=b". An argument without a
    // leading "-", such as "a=b.zpa", stays whole.
    char const* pEquals = *pArgument == '-' ? std::strchr(pArgument, '=') : nullptr;
    if (!pEquals) {
      aTokens.Add(String(pArgument));
      bValueNext = *pArgument == '-';
      continue;
    }
    String sOption;
    sOption.AddData(static_cast<unsigned int>(pEquals - pArgument), pArgument);
    aTokens.Add(sOption);
    // One argument can give two tokens, so the limit is tested again between them.
    if (aTokens.GetCount() >= kMaxTokens) break;
    while (*pEquals == '=') ++pEquals;
    aTokens.Add(String(pEquals));
  }
}

void TokenizeCommandLine(char const* pLine, Array<String>& aTokens) {
  aTokens.RemoveAll(true);
  if (!pLine) return;
  std::size_t const n = std::strlen(pLine);
  bool bInQuotes = false;
  bool bEqualsSplits = true;
  bool bUnderWay = false;
  String sToken;
  // Stores the token under way; true when no further token is kept.
  auto const End = [&]() {
    aTokens.Add(sToken);
    sToken.Empty();
    bUnderWay = false;
    return aTokens.GetCount() >= kMaxTokens;
  };
  // The separators after a token: blanks, and "=" while "=" no longer splits.
  auto const SkipSeparators = [&](std::size_t& i) {
    while (i + 1 < n && (pLine[i + 1] == ' ' || (pLine[i + 1] == '=' && !bEqualsSplits))) ++i;
  };
  std::size_t i = 0;
  while (i < n && pLine[i] == ' ') ++i;
  for (; i < n; ++i) {
    char const c = pLine[i];
    if (c == '"') {
      bInQuotes = !bInQuotes;
      if (bInQuotes) {
        // A quote can open in the middle of a token and continues it: ab"c d" gives one token, abc
        // d. Setting the flag here also lets a quote that is never closed be stored after the
        // loop.
        bUnderWay = true;
      } else {
        if (End()) return;
        SkipSeparators(i);
      }
      continue;
    }
    if (bInQuotes) {
      sToken += c;
      continue;
    }
    if (!bUnderWay) {
      // Only after a closing quote: what separates it from the next token.
      if (c == ' ' || c == '=') continue;
      bUnderWay = true;
      sToken += c;
      continue;
    }
    if (c != ' ' && !(c == '=' && bEqualsSplits)) {
      sToken += c;
      continue;
    }
    if (End()) return;
    bEqualsSplits = pLine[i + 1] != '=';
    SkipSeparators(i);
  }
  if (bUnderWay) End();
}

int DecimalInteger(char const* pText) {
  if (!pText) return 0;
  // strtol saturates instead of overflowing; its range is then brought to int's.
  long const iValue = std::strtol(pText, nullptr, 10);
  return iValue > INT_MAX ? INT_MAX : iValue < INT_MIN ? INT_MIN : static_cast<int>(iValue);
}

String GetUserDataFolder() {
  std::string sFolder;
  // Callers append a text that brings its own "/", so final slashes are removed below; a folder
  // that is just "/" keeps its one character.
  if (!Platform::UserFolders::GetDataHome(sFolder) || sFolder.empty()) return String(".");
  while (sFolder.size() > 1 && sFolder.back() == '/') sFolder.pop_back();
  return EngineCore::FromStdString(sFolder);
}

ParseResult ParseCommandLineOptions(Array<String> const& aTokens, FrontEndSettings& o, String* pProblem) {
  unsigned int const iCount = aTokens.GetCount();
  // The whole list is searched before anything is stored, so a request for help leaves the
  // settings untouched, even where it stands in the place of a value.
  for (unsigned int i = 0; i < iCount; ++i) {
    if (IsOneOf(aTokens[i], {"-?", "--help"})) return ParseResult::kShowUsage;
  }
  auto const Refuse = [&](char const* pFormat, String const& sToken) {
    if (pProblem) pProblem->Format(pFormat, sToken.GetBuffer());
    return ParseResult::kBadOption;
  };
  // "-w 800 game.zpa" is read as a pair at 0 and the last token at 2. With an even count, as in
  // "-w 800", the loop ends without meeting a pack.
  for (unsigned int i = 0; i < iCount; i += 2) {
    String const& sToken = aTokens[i];
    if (i + 1 == iCount) {
      if (IsOneOf(sToken, {"-o", "--options"})) {
        o.iMode = FrontEndSettings::kModeOptions;
      } else if (sToken == "--about") {
        o.iMode = FrontEndSettings::kModeAbout;
      } else if (IsOption(sToken)) {
        return Refuse("option \"%s\" needs a value", sToken);
      } else if (sToken.BeginsBy("-")) {
        // A pack whose name begins with "-" is named with its folder ("./-x.zpa").
        return Refuse("unknown option \"%s\"", sToken);
      } else {
        o.bHasPack = true;
        o.sPack = sToken;
      }
      break;
    }
    // "game.zpa -w 800" is refused here, because a pack is accepted only as the last token. Pairs
    // read before the refusal have already been stored.
    if (!IsOption(sToken)) return Refuse("unknown option \"%s\"", sToken);
    String const& sValue = aTokens[i + 1];
    int const iValue = DecimalInteger(sValue.GetBuffer());
    if (IsOneOf(sToken, {"-w", "--width"})) o.iWindowWidth = iValue;
    else if (IsOneOf(sToken, {"-h", "--height"})) o.iWindowHeight = iValue;
    else if (IsOneOf(sToken, {"-fw", "--fullwidth"})) o.iFullScreenWidth = iValue;
    else if (IsOneOf(sToken, {"-fh", "--fullheight"})) o.iFullScreenHeight = iValue;
    else if (IsOneOf(sToken, {"-f", "--fullscreen"})) o.bFullScreen = iValue > 0;
    else if (IsOneOf(sToken, {"-F", "--failsafe", "--forcefailsafe"})) o.iForceFailsafe = iValue;
    else if (IsOneOf(sToken, {"-a", "--antialias", "--appaalevel"})) o.iAntialiasLevel = iValue;
    else if (IsOneOf(sToken, {"-s", "--shadows", "--appshadowlevel"})) o.iShadowLevel = iValue;
    else if (IsOneOf(sToken, {"-p", "--post-render-effects", "--apppostrelevel"})) o.iPostRenderEffectsLevel = iValue;
    else if (IsOneOf(sToken, {"-r", "--reflections", "--appreflectlevel"})) o.iReflectionLevel = iValue;
    else if (sToken == "-wd") o.sWorkingFolder = sValue;
    else if (sToken == "-uwd") o.sWorkingFolder = GetUserDataFolder() + sValue;
    else if (IsOneOf(sToken, {"-c", "--config", "--server"})) {
      o.bHasConfiguration = true;
      o.sConfiguration = sValue;
    }
  }
  return ParseResult::kRun;
}

}  // namespace Veldra::ClientCore::FrontEnd
