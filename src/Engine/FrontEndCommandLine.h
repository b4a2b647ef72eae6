#pragma once
// The player's command line. The program's arguments are its tokens as they stand (a path keeps its
// blanks, "=" signs and quotes), but for the option forms the player has always read: "-w=800" is
// the option and its value as "-w 800" is, and "--config =URL" keeps every "=" of the URL. A whole
// command line in one text (a launcher's) is split by the tokenizer the same way: at blanks and at
// the first "=" after an option, a quoted text being one token whatever it holds. The parser then
// reads the tokens: every token but the last is a known option followed by its value, and the last is
// the pack, or "-o"/"--options" or "--about" for the panels. An option the player does not know, or
// one left without its value, ends the start with the usage text.

#include "Engine/FrontEndSettings.h"
#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/String.h"

namespace Veldra::ClientCore::FrontEnd {

// At most this many tokens are kept; the rest of the line is not read.
inline constexpr unsigned int kMaxTokens = 30;

// The tokens of argv[1] to argv[argc - 1], at most kMaxTokens: each argument whole, except that an
// argument that begins with "-" and holds "=" is split at its first "=" into the option and its value,
// and that the "=" signs that begin the value of an option ("--config =URL", "-c==a=b") are dropped.
void ArgumentsToTokens(int argc, char const* const* argv, EngineCore::Array<EngineCore::String>& aTokens);

// Splits the line into at most kMaxTokens tokens (see above). Leading blanks are skipped. A double
// quote opens or closes a quoted run; quote characters are never part of a token, and a closing quote
// ends the token. A quote left open runs to the end of the line.
void TokenizeCommandLine(char const* pLine, EngineCore::Array<EngineCore::String>& aTokens);

// The leading decimal integer of a text (an optional sign, then digits), 0 when there is none;
// limited to the range of int.
int DecimalInteger(char const* pText);

// What the parser found beside the settings.
enum class ParseResult { kRun, kShowUsage, kBadOption };

// Reads the tokens into the settings. "-?" or "--help" met as a token answers kShowUsage at once. A
// token in an option's place that names no option, or an option as the last token (its value
// missing), answers kBadOption, with what is wrong in pProblem when given ("unknown option \"-x\"").
ParseResult ParseCommandLineOptions(EngineCore::Array<EngineCore::String> const& aTokens, FrontEndSettings& oSettings,
                                    EngineCore::String* pProblem = nullptr);

// The per-user data folder (the data home, e.g. ~/.local/share) without a final "/"; "." when the
// system names none. The player's own files are under <it>/Morvast/Player/.
EngineCore::String GetUserDataFolder();

}  // namespace Veldra::ClientCore::FrontEnd
