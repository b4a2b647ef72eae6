#pragma once
// The player's command line. The arguments are joined into one line (an argument holding a blank is
// quoted), which the tokenizer splits as the player has always split its line: at blanks, and at the
// first "=" after an option ("-w=800" and "-w 800" are the same), a quoted text being one token
// whatever it holds, and "--config =URL" keeping every "=" of the URL. The parser then reads the
// tokens: every token but the last is an option followed by its value (an unknown option swallows its
// value too), and the last is the pack, or "-o"/"--options" or "--about" for the panels.

#include "Engine/FrontEndSettings.h"
#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/String.h"

namespace Veldra::ClientCore::FrontEnd {

// At most this many tokens are kept; the rest of the line is not read.
inline constexpr unsigned int kMaxTokens = 30;

// argv[1] to argv[argc - 1] joined with single blanks; an argument that holds a blank, or is empty,
// is put between double quotes.
EngineCore::String JoinArguments(int argc, char const* const* argv);

// Splits the line into at most kMaxTokens tokens (see above). Leading blanks are skipped. A double
// quote opens or closes a quoted run; quote characters are never part of a token, and a closing quote
// ends the token. A quote left open runs to the end of the line.
void TokenizeCommandLine(char const* pLine, EngineCore::Array<EngineCore::String>& aTokens);

// The leading decimal integer of a text (an optional sign, then digits), 0 when there is none;
// limited to the range of int.
int DecimalInteger(char const* pText);

// What the parser found beside the settings.
enum class ParseResult { kRun, kShowUsage };

// Reads the tokens into the settings. "-?" or "--help" met as a token answers kShowUsage at once.
ParseResult ParseCommandLineOptions(EngineCore::Array<EngineCore::String> const& aTokens, FrontEndSettings& oSettings);

// The per-user data folder (the data home, e.g. ~/.local/share) without a final "/"; "." when the
// system names none. The player's own files are under <it>/Morvast/Player/.
EngineCore::String GetUserDataFolder();

}  // namespace Veldra::ClientCore::FrontEnd
